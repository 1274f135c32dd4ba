/*
 * Turns names from one form into another and decides whether an output file may be written. The
 * conversions go through std::u8string, which makes std::filesystem read the bytes as UTF-8
 * whatever the system's code page is; Windows-1251 names pass through UTF-8 on the way to a path
 * and back. A conversion that throws ends in an empty path, an empty text or nothing, so callers
 * test the result.
 */
#include "data/file_names.h"

#include "data/cp1251.h"
#include "data/working_folder.h"

namespace data {

namespace fs = std::filesystem;

fs::path pathFromUtf8(std::string_view utf8) {
    const std::u8string text(utf8.begin(), utf8.end());
    try {
        return fs::path(text);
    } catch (const std::exception&) {
        // Not valid UTF-8 (Windows only converts it): the bytes that are, with the rest dropped, cannot
        // name the file meant either; an empty path is refused by every call.
        return {};
    }
}

std::string utf8FromPath(const fs::path& path) {
    try {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    } catch (const std::exception&) {
        return {};
    }
}

std::string displayPath(const fs::path& path) {
    fs::path preferred = path;
    preferred.make_preferred();
    return utf8FromPath(preferred);
}

fs::path pathFromCp1251(std::string_view name) {
    return pathFromUtf8(cp1251ToUtf8(name));
}

std::optional<std::string> cp1251FromPath(const fs::path& path) {
    const fs::path name = path.filename();
    // A path that ends in a separator, such as "tests/", has an empty last part.
    if (name.empty())
        return std::nullopt;
    try {
        const std::u8string text = name.u8string();
        auto bytes = utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        if (!bytes.has_value())
            return std::nullopt;
        return std::move(bytes).value();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<OutputRefusal> refusedOutput(const std::filesystem::path& target,
                                           const std::filesystem::path& testFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The status of the entry itself, not of what a link points to; the checks below reuse it
    // without asking the disk again.
    const fs::file_status link = fs::symlink_status(target, ec);
    if (fs::is_symlink(link))
        return OutputRefusal::Link;
    if (fs::is_directory(link))
        return OutputRefusal::Folder;
    // Links and dots are resolved in both folders, so that two spellings of one folder compare
    // equal.
    const fs::path targetFolder = fs::weakly_canonical(fs::absolute(target, ec).parent_path(), ec);
    const fs::path dataFolder = fs::weakly_canonical(fs::absolute(testFolder, ec), ec);
    if (targetFolder != dataFolder)
        return std::nullopt;
    if (fs::exists(link))
        return OutputRefusal::TestFile;
    const std::string name = utf8FromPath(target.filename());
    bool dataName = name == settingsFileName || name == settingsTempName || name == questionTempName;
    // rfind from position 0 can match at the start of the name only.
    for (const auto prefix : sectionPrefixes)
        dataName = dataName || (name.rfind(prefix, 0) == 0 && target.extension() == ".txt");
    if (dataName)
        return OutputRefusal::DataFile;
    return std::nullopt;
}

} // namespace data
