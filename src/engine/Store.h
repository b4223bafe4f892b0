#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

class Log;
struct StoreDb;

// The key-value store of saved progress: int and float values by string key, in
// prefs.sqlite of the data folder. Every write is committed at once; one that cannot be (the
// file is locked by someone else, the disk is full) is kept and written at the next chance,
// and a last time, waiting longer, when the store closes. Keys are read from the file when
// first asked for, so a large file costs nothing at start. Flush makes what is written
// durable. A damaged file is moved aside and replaced (one warning); an unwritable one is
// kept in memory (one error). Nothing here throws.
class Store {
public:
    using Value = std::variant<int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    Store(std::filesystem::path dataFolder, Log& log);  // empty path: memory only
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool HasKey(std::string_view key) const;
    // A key of the other type reads as the default (logged once per key).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // Committed together: after a kill either all of them are saved or none.
    void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
    // Writes `value` unless the saved int is higher (a best score never goes down).
    void RaiseInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    // Texts by key, in a table of their own beside the values (kept replays): never among
    // values(). A text the file refuses stays for this session only (said once).
    std::optional<std::string> GetText(std::string_view key) const;
    void SetText(std::string_view key, std::string_view text);
    void DeleteText(std::string_view key);
    void Flush();
    // Called after every write that reached the file (a host that keeps the data folder in
    // memory copies it to lasting storage then: the web page).
    void SetWrittenHook(std::function<void()> hook) { written_ = std::move(hook); }
    // Once a frame: writes what earlier attempts could not, when a retry is due.
    void Update();

    Values values() const;    // every key, read from the file (for the driver)
    bool persistent() const;  // false when running from memory
    bool hasUnwritten() const { return !unwritten_.empty(); }

private:
    struct Unwritten {
        std::optional<Value> value;  // none: delete the key
        bool raise = false;
    };
    using Clock = std::chrono::steady_clock;

    struct Write {
        std::string_view key;
        std::optional<Value> value;  // none: delete the key
        bool raise = false;
    };

    std::optional<Value> Read(std::string_view key) const;
    void Apply(std::span<const Write> writes);
    void Keep(std::span<const Write> writes);
    int Commit(std::span<const Write> writes);
    void CommitFailed(int rc);
    void WarnWrongType(std::string_view key, const char* wanted) const;
    void WriteText(std::string_view key, const std::optional<std::string>& text);

    std::unique_ptr<StoreDb> db_;
    Log& log_;
    // What is known of each key read or written: the file's value, or the memory's when there
    // is no file; none for a key known to be absent.
    mutable std::map<std::string, std::optional<Value>, std::less<>> known_;
    std::map<std::string, Unwritten, std::less<>> unwritten_;
    mutable std::map<std::string, std::optional<std::string>, std::less<>> texts_;
    bool textErrorSaid_ = false;
    Clock::time_point nextRetry_{};
    bool writeErrorSaid_ = false;
    bool busySaid_ = false;
    mutable bool readErrorSaid_ = false;
    mutable std::set<std::string, std::less<>> wrongTypeLogged_;
    std::function<void()> written_;
};

}  // namespace engine
