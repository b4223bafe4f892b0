/*
 * Collects the errors of reading one content file, each with the file and the JSON pointer of the
 * value at fault. Place objects lengthen the pointer as a reader goes down into keys and indices,
 * and cut it back at scope end.
 */
#include "engine/FileLoadContext.h"

#include "engine/JsonFile.h"
#include "engine/Log.h"

namespace engine {

FileLoadContext::FileLoadContext(std::filesystem::path file, Assets& assets)
    : file_(std::move(file)), assets_(assets) {}

void FileLoadContext::ResolveObject(std::string ref, std::function<void(GameObject*)> assign) {
    Fail("object references ('" + ref + "') are not allowed in this file");
    // Still called, with null, so that an ObjectRef field ends up empty.
    assign(nullptr);
}

void FileLoadContext::Fail(std::string message) {
    FailAt(pointer_, std::move(message));
}

void FileLoadContext::FailAt(const std::string& pointer, std::string message) {
    // An empty pointer is the file as a whole (parse errors carry their line and column).
    errors_.push_back(file_.string() + ": " + (pointer.empty() ? "" : pointer + ": ") + message);
}

void FileLoadContext::Report(Log& log) const {
    constexpr std::size_t kShown = 20;
    for (std::size_t i = 0; i < errors_.size() && i < kShown; ++i) {
        log.Error(errors_[i]);
    }
    if (errors_.size() > kShown) {
        // With 23 errors, 20 are logged in full and this line says "3 more errors".
        log.Error(file_.string() + ": " + std::to_string(errors_.size() - kShown) + " more errors");
    }
}

FileLoadContext::Place::Place(FileLoadContext& context, std::string_view key)
    : context_(context), length_(context.pointer_.size()) {
    context_.pointer_ += PointerSegment(key);
}

FileLoadContext::Place::Place(FileLoadContext& context, std::size_t index)
    : context_(context), length_(context.pointer_.size()) {
    context_.pointer_ += '/';
    context_.pointer_ += std::to_string(index);
}

FileLoadContext::Place::~Place() {
    // Places must end in reverse order, as nested scopes do, since each restores only the length
    // it found.
    context_.pointer_.resize(length_);
}

}  // namespace engine
