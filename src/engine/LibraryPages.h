#pragma once

#include <set>
#include <string>

namespace engine {

// The files mapped into the process now (libraries and others), by path.
std::set<std::string> MappedFiles();

// Hands back to the kernel the pages of the files mapped now that were not in `before`: the
// libraries a closed module brought in and that refuse to unload (linked never to unload, or
// defining C++ symbols shared process-wide) stay mapped, but nothing runs their code again.
// Their contents stay: a later touch reads the pages back in.
void PageOutFilesMappedSince(const std::set<std::string>& before);

}  // namespace engine
