#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Why the shared object at `file` cannot be handed to the dynamic loader, or empty when it
// can. The loader maps the file's segments as they are declared; on a cut file the pages past
// its end fault (SIGBUS) inside dlopen, where no error can be returned. A file that cannot be
// opened here is left for dlopen to report.
std::string ModuleFileDamage(const std::filesystem::path& file);

}  // namespace engine
