#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

// The key-value store of saved progress: int and float values by string key, in
// prefs.sqlite of the data folder. Every write is committed at once; Flush makes it durable.
// A corrupt database is moved aside and replaced (one warning); an unwritable one is kept in
// memory (one error). Nothing here throws.
class Store {
public:
    using Value = std::variant<int, float>;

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
    void DeleteKey(std::string_view key);
    void Flush();

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    bool persistent() const;  // false when running from memory

    struct Db;  // the open database; defined in Store.cpp

private:
    void Open(const std::filesystem::path& dataFolder);
    void Write(std::string_view key, Value value);
    void WriteFailed(const char* what);
    void WarnWrongType(std::string_view key, const char* wanted) const;
    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Db> db_;
    Log& log_;
    mutable std::set<std::string, std::less<>> wrongTypeLogged_;
};

}  // namespace engine
