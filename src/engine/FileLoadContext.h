#pragma once
// A LoadContext for one content file: keeps the JSON pointer of the value being read and the
// errors found, each with file and place. Object references are not allowed in plain asset
// files; the scene reader adds them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadContext.h"

namespace engine {

class Log;

class FileLoadContext : public LoadContext {
public:
    FileLoadContext(std::filesystem::path file, Assets& assets);

    Assets& assets() override { return assets_; }
    void ResolveObject(std::string ref, std::function<void(GameObject*)> assign) override;
    void Fail(std::string message) override;

    // Marks the place being read for as long as it lives: a key or an array index below the
    // current place.
    class Place {
    public:
        Place(FileLoadContext& context, std::string_view key);
        Place(FileLoadContext& context, std::size_t index);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        FileLoadContext& context_;
        std::size_t length_;
    };

    const std::filesystem::path& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Every error as its own error line (the first few of a long list).
    void Report(Log& log) const;

protected:
    void FailAt(const std::string& pointer, std::string message);
    std::string pointer_;

private:
    std::filesystem::path file_;
    Assets& assets_;
    std::vector<std::string> errors_;
};

}  // namespace engine
