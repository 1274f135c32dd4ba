/*
 * Folder names combine the process id with a counter shared by all instances, so test processes
 * running side by side, and several folders in one test, stay apart.
 */
#include "temp_folder.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("lumrada-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An ended process may have had the same id and left its folder behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    // A missing or empty file inserts nothing, so both give an empty string.
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool isReadOnly(const fs::path& p) {
    const auto perms = fs::status(p).permissions();
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

} // namespace testing_support
