#include "data/working_folder.h"

#include "data/cp1251.h"
#include "data/file_names.h"

namespace data {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Windows file names do not tell upper and lower case apart.
std::string foldCase(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return s;
}
#else
std::string foldCase(std::string s) {
    return s;
}
#endif

} // namespace

std::string questionFileName(std::string_view prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    name += ".txt";
    return name;
}

bool isBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool isPictureName(std::string_view name, std::size_t maxLength) {
    return isBareFileName(name) && (maxLength == 0 || name.size() <= maxLength);
}

int ioErrorCode(std::error_code error) {
    using std::errc;
    if (!error)
        return 0;
    if (error == errc::no_such_file_or_directory)
        return 2;
    if (error == errc::not_a_directory || error == errc::filename_too_long ||
        error == errc::invalid_argument || error == errc::illegal_byte_sequence ||
        error == FileError::NotRepresentable)
        return 3;
    if (error == errc::too_many_files_open || error == errc::too_many_files_open_in_system)
        return 4;
    if (error == errc::permission_denied || error == errc::operation_not_permitted ||
        error == errc::read_only_file_system || error == errc::is_a_directory ||
        error == errc::device_or_resource_busy || error == FileError::NotRegularFile ||
        error == FileError::TooLarge)
        return 5;
    if (error == errc::no_space_on_device)
        return 101;
    if (error == errc::io_error)
        return 106;
    return 0;
}

std::string ioErrorText(int code) {
    switch (code) {
    case 0:
        return "Проблемы";
    case 2:
    case 87:
        return "Файл не найден";
    case 3:
        return "Ошибочное имя файла";
    case 4:
        return "Слишком много открытых файлов";
    case 5:
        return "Файл не доступен";
    case 100:
        return "Достигнут конец файла ";
    case 101:
        return "Диск переполнен при работе с файлом";
    case 106:
        return "Ошибка ввода при работе с файлом";
    default:
        return "";
    }
}

std::string describeError(std::string_view action, std::string_view fileName, std::error_code error) {
    std::string text(action);
    text += " «";
    text += fileName;
    text += "»: ";
    text += error.message();
    return text;
}

fs::path WorkingFolder::pathOf(std::string_view bareName) const {
    return folder_ / pathFromCp1251(bareName);
}

bool WorkingFolder::exists(std::string_view bareName) const {
    return activeFileSystem().exists(pathOf(bareName));
}

std::vector<std::string> WorkingFolder::scanQuestionFiles() const {
    std::vector<std::string> listed;
    std::vector<std::string> found;
    if (activeFileSystem().listFiles(folder_, listed))
        return found;
    // Each name listed is matched once against prefix + number + ".txt" (the number as
    // questionFileName writes it); the catalogue then comes out in its order.
    std::array<std::array<bool, maxFileNumber + 1>, sectionPrefixes.size()> present{};
    for (auto& listedName : listed) {
        const std::string name = foldCase(std::move(listedName));
        const std::string_view view = name;
        for (std::size_t k = 0; k < sectionPrefixes.size(); ++k) {
            const std::string_view prefix = sectionPrefixes[k];
            if (!view.starts_with(prefix) || !view.ends_with(".txt"))
                continue;
            const std::string_view digits = view.substr(prefix.size(), view.size() - prefix.size() - 4);
            if (digits.empty() || digits.size() > 3 || digits.front() == '0')
                continue;
            int n = 0;
            for (const char c : digits)
                n = (c >= '0' && c <= '9' && n >= 0) ? n * 10 + (c - '0') : -1;
            if (n >= 1 && n <= maxFileNumber)
                present[k][static_cast<std::size_t>(n)] = true;
        }
    }
    for (std::size_t k = 0; k < sectionPrefixes.size(); ++k) {
        for (int n = 1; n <= maxFileNumber; ++n) {
            if (present[k][static_cast<std::size_t>(n)])
                found.push_back(questionFileName(sectionPrefixes[k], n));
        }
    }
    return found;
}

std::string WorkingFolder::firstFreeQuestionFile(std::string_view prefix, int& nextFileNum) const {
    if (nextFileNum < 1)
        nextFileNum = 1;
    auto name = questionFileName(prefix, nextFileNum);
    while (exists(name)) {
        ++nextFileNum;
        name = questionFileName(prefix, nextFileNum);
    }
    return name;
}

std::string WorkingFolder::firstFreePicture(int& picNum) const {
    picNum = 0;
    auto name = std::to_string(picNum) + "_ris.jpg";
    while (exists(name)) {
        ++picNum;
        name = std::to_string(picNum) + "_ris.jpg";
    }
    return name;
}

ReplaceResult WorkingFolder::replace(std::string_view targetName, std::string_view tempName,
                                     std::string_view bytes) const {
    const ReplaceResult temp = writeTemporary(tempName, bytes);
    if (!temp.ok())
        return ReplaceResult{false, temp.error};
    return moveOver(tempName, targetName);
}

ReplaceResult WorkingFolder::writeTemporary(std::string_view tempName, std::string_view bytes) const {
    FileSystem& fsys = activeFileSystem();
    const fs::path temp = pathOf(tempName);
    ReplaceResult result;
    auto fail = [&](std::string_view action, std::error_code ec) {
        result.error = describeError(action, cp1251ToUtf8(tempName), ec);
        return result;
    };

    // A temporary file left behind by an earlier run goes first.
    if (fsys.exists(temp)) {
        fsys.clearReadOnly(temp);
        if (auto ec = fsys.remove(temp))
            return fail("Не удалось удалить временный файл", ec);
    }
    FileSystem::Handle handle = -1;
    if (auto ec = fsys.create(temp, handle))
        return fail("Не удалось создать файл", ec);
    if (auto ec = fsys.write(handle, bytes)) {
        fsys.close(handle);
        fsys.remove(temp);
        return fail("Не удалось записать файл", ec);
    }
    if (auto ec = fsys.flush(handle)) {
        fsys.close(handle);
        fsys.remove(temp);
        return fail("Не удалось записать на диск файл", ec);
    }
    if (auto ec = fsys.close(handle)) {
        fsys.remove(temp);
        return fail("Не удалось закрыть файл", ec);
    }
    result.written = true;
    return result;
}

ReplaceResult WorkingFolder::moveOver(std::string_view tempName, std::string_view targetName) const {
    FileSystem& fsys = activeFileSystem();
    const fs::path target = pathOf(targetName);
    const fs::path temp = pathOf(tempName);
    ReplaceResult result;
    auto fail = [&](std::string_view action, std::error_code ec) {
        result.error = describeError(action, cp1251ToUtf8(targetName), ec);
        return result;
    };

    const bool targetExists = fsys.exists(target);
    if (targetExists) {
        if (auto ec = fsys.clearReadOnly(target)) {
            fsys.remove(temp);
            return fail("Не удалось снять пометку «только для чтения» с файла", ec);
        }
    }
    if (auto ec = fsys.rename(temp, target)) {
        if (targetExists)
            fsys.setReadOnly(target);
        fsys.remove(temp);
        return fail("Не удалось заменить файл", ec);
    }
    result.written = true;
    if (auto ec = fsys.setReadOnly(target))
        return fail("Файл записан, но не удалось пометить его только для чтения", ec);
    return result;
}

std::error_code WorkingFolder::read(std::string_view bareName, std::string& bytes) const {
    return activeFileSystem().readAll(pathOf(bareName), bytes);
}

std::error_code WorkingFolder::checkWritable() const {
    // A name no data file of the tool or the quiz program can have.
    const std::filesystem::path probe = pathOf(".lumrada-write-check.tmp");
    FileSystem& fsys = activeFileSystem();
    if (fsys.exists(probe))
        fsys.remove(probe);
    FileSystem::Handle handle = -1;
    if (auto ec = fsys.create(probe, handle))
        return ec;
    const std::error_code closed = fsys.close(handle);
    const std::error_code removed = fsys.remove(probe);
    return closed ? closed : removed;
}

std::error_code WorkingFolder::remove(std::string_view bareName) const {
    return activeFileSystem().remove(pathOf(bareName));
}

std::error_code WorkingFolder::setReadOnly(std::string_view bareName) const {
    return activeFileSystem().setReadOnly(pathOf(bareName));
}

std::error_code WorkingFolder::clearReadOnly(std::string_view bareName) const {
    return activeFileSystem().clearReadOnly(pathOf(bareName));
}

} // namespace data
