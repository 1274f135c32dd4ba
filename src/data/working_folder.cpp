/*
 * Turns bare names into paths under one folder and does the file work there, mostly through
 * activeFileSystem(). A new file content takes two steps: writeTemporary puts the bytes into a
 * second file, then moveOver renames it over the target, so the target is not touched until the
 * bytes are complete. The catalogue is built from a single folder listing, sorted into a table by
 * section and number. The object holds no state but the folder path, so each answer reflects the
 * disk at the moment of the call. Failures come back as values that name the step and the cause.
 */
#include "data/working_folder.h"

#include "data/atomic_file.h"
#include "data/file_names.h"

#include <cstdint>

namespace data {

namespace fs = std::filesystem;

namespace {

// Windows file names do not tell upper and lower case apart: a listed name is matched in lower case.
void foldCase([[maybe_unused]] std::string& s) {
#ifdef _WIN32
    // Only the ASCII letters are folded, which is enough because prefixes, digits and ".txt" are
    // ASCII: "BIO_7.TXT" becomes "bio_7.txt", while Windows-1251 letters stay as they are.
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
#endif
}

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
        // Windows-1251 letters lie above 0x7F and are negative where char is signed. Without the
        // cast they would compare below 0x20 and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool isPictureName(std::string_view name, std::size_t maxLength) {
    // The length counts bytes, and the limit itself is allowed: with maxLength 30 a name of 30
    // bytes passes and one of 31 does not.
    return isBareFileName(name) && (maxLength == 0 || name.size() <= maxLength);
}

// The errc values are portable conditions, so a native Windows or POSIX code matches when its
// category maps to them. An error that fits no group gives 0, the same as success, so the result
// alone cannot tell whether the call failed.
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

fs::path WorkingFolder::pathOf(std::string_view bareName) const {
    return folder_ / pathFromCp1251(bareName);
}

bool WorkingFolder::exists(std::string_view bareName) const {
    return activeFileSystem().exists(pathOf(bareName));
}

namespace {

// The number n of a name prefix + n + ".txt" as questionFileName writes it (1..maxFileNumber, no
// leading zero, so "bio_01.txt" is no question file), or 0 for any other name.
int questionFileNumber(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(".txt"))
        return 0;
    // The 4 is the length of ".txt": "bio_12.txt" has 10 characters, less 4 for the prefix and 4
    // for the ending leaves the two digits "12". "bio_.txt" leaves none and is refused below.
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    // The leading zero test also keeps the settings file "bio_0.txt" and the temporary names
    // "bio_00.txt" and "bio_000.txt" out of the catalogue. Three digits at most keep n below 1000,
    // so the sum cannot overflow.
    if (digits.empty() || digits.size() > 3 || digits.front() == '0')
        return 0;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n <= maxFileNumber ? n : 0;
}

// The section whose prefix starts with a byte, or sectionPrefixes.size() for none: a listed name is
// matched against the one prefix it can have.
constexpr auto sectionByFirstByte = [] {
    std::array<std::uint8_t, 256> section{};
    section.fill(static_cast<std::uint8_t>(sectionPrefixes.size()));
    // Should two prefixes share a first byte, the later one overwrites the earlier;
    // firstBytesDiffer detects exactly that.
    for (std::size_t k = 0; k < sectionPrefixes.size(); ++k)
        section[static_cast<unsigned char>(sectionPrefixes[k].front())] = static_cast<std::uint8_t>(k);
    return section;
}();

constexpr bool firstBytesDiffer() {
    for (std::size_t k = 0; k < sectionPrefixes.size(); ++k) {
        // The empty test must come first, since front() needs at least one character.
        if (sectionPrefixes[k].empty() ||
            sectionByFirstByte[static_cast<unsigned char>(sectionPrefixes[k].front())] != k)
            return false;
    }
    return true;
}
static_assert(firstBytesDiffer(), "each section prefix starts with a byte of its own");

} // namespace

std::vector<std::string> WorkingFolder::scanQuestionFiles() const {
    std::vector<std::string> listed;
    std::vector<std::string> found;
    if (activeFileSystem().listFiles(folder_, listed))
        return found;
    // Each name listed is parsed once, against the one prefix it can have. A question file's name is
    // the name questionFileName gives (on Windows once its case is folded), so the listed string
    // itself goes into the catalogue, in the catalogue's order.
    constexpr std::size_t none = 0;
    // A slot holds the index in listed plus one, so that 0 can mean "no file". The second
    // dimension is maxFileNumber + 1 so that the number n is the index itself; slot 0 of each
    // section stays unused.
    std::array<std::array<std::size_t, maxFileNumber + 1>, sectionPrefixes.size()> listedAt{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        std::string& name = listed[i];
        foldCase(name);
        if (name.empty())
            continue;
        const std::size_t k = sectionByFirstByte[static_cast<unsigned char>(name.front())];
        if (k == sectionPrefixes.size())
            continue;
        if (const int n = questionFileNumber(name, sectionPrefixes[k])) {
            std::size_t& at = listedAt[k][static_cast<std::size_t>(n)];
            // This must read the slot before the next line fills it: a name that falls on a slot
            // already taken is counted once, and the later entry stays.
            count += at == none ? 1 : 0;
            at = i + 1;
        }
    }
    found.reserve(count);
    // Walking the table gives the order without a sort, by number and not by letters: "bio_2.txt"
    // comes before "bio_10.txt".
    for (const auto& section : listedAt) {
        for (const std::size_t at : section) {
            // An index sits in at most one slot, so no string is moved from twice.
            if (at != none)
                found.push_back(std::move(listed[at - 1]));
        }
    }
    return found;
}

std::string WorkingFolder::firstFreeQuestionFile(std::string_view prefix, int& nextFileNum) const {
    // Starting at 1 keeps the settings file "bio_0.txt" from being offered as a question file.
    if (nextFileNum < 1)
        nextFileNum = 1;
    auto name = questionFileName(prefix, nextFileNum);
    // With nextFileNum 3 and files 3 and 4 present, the loop stops at 5. The name is free only at
    // the time of the test; nothing reserves it.
    while (exists(name)) {
        ++nextFileNum;
        name = questionFileName(prefix, nextFileNum);
    }
    return name;
}

std::string WorkingFolder::firstFreePicture(int& picNum) const {
    // The value passed in is ignored, so a gap is filled again: with 0 and 2 present the result is
    // "1_ris.jpg".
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
    // A failure here returns before moveOver has touched the target, so its content and its
    // read-only mark stay as they were.
    if (ReplaceResult temp = writeTemporary(tempName, bytes); !temp.has_value())
        return temp;
    return moveOver(tempName, targetName);
}

namespace {

// RemoveTemporary, ClearReadOnly and SetReadOnly have no counterpart here, because WorkingFolder
// reports those steps itself.
WriteStep writeStepOf(AtomicStep step) {
    switch (step) {
    case AtomicStep::Create:
        return WriteStep::Create;
    case AtomicStep::Write:
        return WriteStep::Write;
    case AtomicStep::Flush:
        return WriteStep::Flush;
    case AtomicStep::Close:
        return WriteStep::Close;
    case AtomicStep::Rename:
        return WriteStep::Rename;
    case AtomicStep::FlushFolder:
        return WriteStep::FlushFolder;
    }
    return WriteStep::Write;
}

} // namespace

ReplaceResult WorkingFolder::writeTemporary(std::string_view tempName, std::string_view bytes) const {
    FileSystem& fsys = activeFileSystem();
    const fs::path temp = pathOf(tempName);
    auto failed = [&](const AtomicError& e) -> ReplaceResult {
        return fail(WriteError{writeStepOf(e.step), std::string(tempName), e.cause, false});
    };

    // A temporary file left behind by an earlier run goes first.
    if (fsys.exists(temp)) {
        // The mark may be set on the old file, and Windows refuses to delete a read-only file. The
        // result is not looked at, since remove decides whether the way is free.
        fsys.clearReadOnly(temp);
        if (auto ec = fsys.remove(temp))
            return fail(WriteError{WriteStep::RemoveTemporary, std::string(tempName), ec, false});
    }
    AtomicFile file(temp);
    if (AtomicResult r = file.open(); !r.has_value())
        return failed(r.error());
    if (AtomicResult r = file.write(bytes); !r.has_value())
        return failed(r.error());
    if (AtomicResult r = file.finish(); !r.has_value())
        return failed(r.error());
    return {};
}

ReplaceResult WorkingFolder::moveOver(std::string_view tempName, std::string_view targetName) const {
    FileSystem& fsys = activeFileSystem();
    const fs::path target = pathOf(targetName);
    const fs::path temp = pathOf(tempName);
    auto failed = [&](WriteStep step, std::error_code ec, bool written = false) -> ReplaceResult {
        return fail(WriteError{step, std::string(targetName), ec, written});
    };

    // Remembered for the failure path below: only a target that was there before gets its mark set
    // again.
    const bool targetExists = fsys.exists(target);
    if (targetExists) {
        if (auto ec = fsys.clearReadOnly(target)) {
            fsys.remove(temp);
            return failed(WriteStep::ClearReadOnly, ec);
        }
    }
    const AtomicResult moved = moveInto(temp, target);
    // An error from moveInto has two meanings. When renamed() is false the old target still
    // stands, so the temporary file is dropped; otherwise the new content is in place and only a
    // later step failed.
    if (!moved.has_value() && !moved.error().renamed()) {
        if (targetExists)
            fsys.setReadOnly(target);
        fsys.remove(temp);
        return failed(WriteStep::Rename, moved.error().cause);
    }
    // The target is in place either way and keeps its mark; a folder not confirmed on disk is
    // the graver news.
    const std::error_code marked = fsys.setReadOnly(target);
    if (!moved.has_value())
        return failed(WriteStep::FlushFolder, moved.error().cause, true);
    if (marked)
        return failed(WriteStep::SetReadOnly, marked, true);
    return {};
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
    // The probe is removed even when close failed, and the error from close, the earlier one, is
    // reported first.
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
