/*
 * A folder with a unique name is made on construction and removed with its contents on
 * destruction.
 */
#include "support/TempFolder.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace support {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eggchute-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable string.
    if (char* made = ::mkdtemp(pattern.data())) {
        path_ = made;
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Passing `ec` keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::string& relative,
                                        const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace support
