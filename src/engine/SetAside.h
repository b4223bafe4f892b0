#pragma once

#include <filesystem>
#include <initializer_list>

namespace engine {

// `file` renamed to `<file>.corrupt-<n>`, n the first number free, with each file named
// `<file><suffix>` for `companions` (journals, say) moved to the same n, so nothing of the old
// file is read again. False when there was nothing to move or `file` itself could not be
// moved; `movedTo` is the new name.
bool SetAside(const std::filesystem::path& file, std::initializer_list<const char*> companions,
              std::filesystem::path& movedTo);

}  // namespace engine
