#include "data/file_names.h"
#include "data/working_folder.h"
#include "faulty_file_system.h"
#include "test_util.h"
#include "wording/data_messages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

TEST(WorkingFolder, ScanListsPrefixesInOrderAndNumbersNumerically) {
    TempFolder dir;
    for (const char* name :
         {"cio_1.txt", "bio_10.txt", "bio_3.txt", "bio_1.txt", "bio_101.txt", "bio_0.txt", "bio_00.txt",
          "bio_01.txt", "nio_100.txt", "aio_1.txt", "BIO_2.txt", "bio_2.TXT"})
        test::writeBytes(dir / name, "");
    fs::create_directory(dir / "bio_4.txt");
    const WorkingFolder folder(dir.path());
#ifdef _WIN32
    // Windows does not tell letter case apart in names: "BIO_2.txt" is "bio_2.txt" there.
    EXPECT_EQ(folder.scanQuestionFiles(),
              (std::vector<std::string>{"bio_1.txt", "bio_2.txt", "bio_3.txt", "bio_10.txt", "cio_1.txt",
                                        "nio_100.txt"}));
#else
    EXPECT_EQ(folder.scanQuestionFiles(),
              (std::vector<std::string>{"bio_1.txt", "bio_3.txt", "bio_10.txt", "cio_1.txt", "nio_100.txt"}));
#endif
    EXPECT_TRUE(WorkingFolder(dir / "missing").scanQuestionFiles().empty());
}

// Each name alone in its folder, so that no other file can make the catalogue come out right: a
// name the writer never gives (a leading zero, a number out of range) is no question file, even
// where it would read as the number of one.
TEST(WorkingFolder, ScanTakesOnlyTheNamesTheWriterGives) {
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"bio_1.txt", true},      {"nio_100.txt", true},  {"fio_42.txt", true},    {"bio_01.txt", false},
        {"bio_001.txt", false},   {"cio_010.txt", false}, {"bio_0.txt", false},    {"bio_00.txt", false},
        {"bio_000.txt", false},   {"bio_101.txt", false}, {"bio_1000.txt", false}, {"bio_+1.txt", false},
        {"bio_-1.txt", false},    {"bio_ 1.txt", false},  {"bio_1a.txt", false},   {"bio_.txt", false},
        {"bio_1.txt.txt", false}, {"bio_1.tx", false},    {"jio_1.txt", false},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        test::writeBytes(dir / c.name, "");
        const std::vector<std::string> catalogue = WorkingFolder(dir.path()).scanQuestionFiles();
        EXPECT_EQ(catalogue, c.listed ? std::vector<std::string>{c.name} : std::vector<std::string>{})
            << c.name;
    }
}

// A link counts as what it points to. A name outside ASCII is never a question file's (not even one
// that reads like it), and names of that kind beside the question files leave the catalogue as it is.
TEST(WorkingFolder, ScanOfLinksAndNamesOutsideAscii) {
    TempFolder dir;
    test::writeBytes(dir / "bio_1.txt", "");
    test::writeBytes(dir.path() / pathFromUtf8("bio_2.tхt"), ""); // a Cyrillic "х"
    test::writeBytes(dir.path() / pathFromUtf8("bіо_3.txt"), ""); // Ukrainian "і", Cyrillic "о"
    test::writeBytes(dir.path() / pathFromUtf8("рис 1.jpg"), "");
    test::writeBytes(dir.path() / pathFromUtf8("日本.txt"), "");
    std::vector<std::string> expected = {"bio_1.txt"};
#ifndef _WIN32
    test::writeBytes(dir / "bio_4\xff.txt", ""); // not UTF-8 at all
    fs::create_directory(dir / "sub");
    fs::create_symlink(dir / "bio_1.txt", dir / "cio_1.txt");
    fs::create_symlink(dir / "sub", dir / "cio_2.txt");
    fs::create_symlink(dir / "missing", dir / "cio_3.txt");
    fs::create_symlink("bio_1.txt", dir / "cio_4.txt");
    expected.insert(expected.end(), {"cio_1.txt", "cio_4.txt"});
#endif
    EXPECT_EQ(WorkingFolder(dir.path()).scanQuestionFiles(), expected);
}

TEST(WorkingFolder, FirstFreeNames) {
    TempFolder dir;
    for (const char* name : {"bio_1.txt", "bio_2.txt", "bio_4.txt", "0_ris.jpg", "1_ris.jpg", "3_ris.jpg"})
        test::writeBytes(dir / name, "");
    const WorkingFolder folder(dir.path());
    int next = 1;
    EXPECT_EQ(folder.firstFreeQuestionFile("bio_", next), "bio_3.txt");
    EXPECT_EQ(next, 3);
    test::writeBytes(dir / "bio_3.txt", "");
    EXPECT_EQ(folder.firstFreeQuestionFile("bio_", next), "bio_5.txt");
    EXPECT_EQ(next, 5);
    // A number below the one reached is not used again.
    fs::remove(dir / "bio_1.txt");
    EXPECT_EQ(folder.firstFreeQuestionFile("bio_", next), "bio_5.txt");
    next = 1;
    EXPECT_EQ(folder.firstFreeQuestionFile("cio_", next), "cio_1.txt");
    int pic = 7;
    EXPECT_EQ(folder.firstFreePicture(pic), "2_ris.jpg");
    EXPECT_EQ(pic, 2);
}

TEST(WorkingFolder, BareFileNames) {
    for (const char* good : {"0_ris.jpg", "a b.jpg", "photo..jpg", "\xC0.jpg", ".hidden"})
        EXPECT_TRUE(isBareFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../a.jpg", "a/b.jpg", "a\\b.jpg", "/etc/passwd", "C:a.jpg",
                            "C:\\a.jpg", "\\\\server\\x", "a\tb", "file.jpg:stream"})
        EXPECT_FALSE(isBareFileName(bad)) << bad;
}

TEST(WorkingFolder, IoErrorCodes) {
    using std::errc;
    const struct {
        errc error;
        int code;
    } cases[] = {{errc::no_such_file_or_directory, 2},
                 {errc::not_a_directory, 3},
                 {errc::filename_too_long, 3},
                 {errc::too_many_files_open, 4},
                 {errc::too_many_files_open_in_system, 4},
                 {errc::permission_denied, 5},
                 {errc::is_a_directory, 5},
                 {errc::no_space_on_device, 101},
                 {errc::io_error, 106},
                 {errc::connection_reset, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ioErrorCode(std::make_error_code(c.error)), c.code) << static_cast<int>(c.error);
    EXPECT_EQ(wording::ioErrorText(2), "Файл не найден");
    EXPECT_EQ(wording::ioErrorText(87), "Файл не найден");
    EXPECT_EQ(wording::ioErrorText(100), "Достигнут конец файла ");
    EXPECT_EQ(wording::ioErrorText(0), "Проблемы");
    EXPECT_EQ(wording::ioErrorText(42), "");

    TempFolder dir;
    std::string bytes;
    EXPECT_EQ(ioErrorCode(WorkingFolder(dir.path()).read("bio_0.txt", bytes)), 2);
    fs::create_directory(dir / "bio_0.txt");
    EXPECT_EQ(ioErrorCode(WorkingFolder(dir.path()).read("bio_0.txt", bytes)), 5);
}

TEST(WorkingFolder, ReplaceWritesReadOnlyFilesAndLeavesNoTemporary) {
    TempFolder dir;
    const WorkingFolder folder(dir.path());
    auto result = folder.replace("bio_0.txt", settingsTempName, "new\r\n");
    ASSERT_TRUE(result.has_value()) << wording::writeErrorText(result.error());
    EXPECT_EQ(test::readBytes(dir / "bio_0.txt"), "new\r\n");
    EXPECT_TRUE(test::isReadOnly(dir / "bio_0.txt"));
    // Over the read-only file, and over a stale temporary file.
    test::writeBytes(dir / std::string(settingsTempName), "stale");
    fs::permissions(dir / std::string(settingsTempName), fs::perms::owner_read);
    result = folder.replace("bio_0.txt", settingsTempName, "newer\r\n");
    ASSERT_TRUE(result.has_value()) << wording::writeErrorText(result.error());
    EXPECT_EQ(test::readBytes(dir / "bio_0.txt"), "newer\r\n");
    EXPECT_TRUE(test::isReadOnly(dir / "bio_0.txt"));
    EXPECT_FALSE(fs::exists(dir / std::string(settingsTempName)));
#ifndef _WIN32 // symbolic links need a privilege on Windows and are not implemented under Wine
    // A temporary name that is a link to a file elsewhere: the link goes, the file is not written.
    TempFolder elsewhere;
    test::writeBytes(elsewhere / "precious.txt", "keep");
    fs::create_symlink(elsewhere / "precious.txt", dir / std::string(settingsTempName));
    ASSERT_TRUE(folder.replace("bio_0.txt", settingsTempName, "third\r\n").has_value());
    EXPECT_EQ(test::readBytes(elsewhere / "precious.txt"), "keep");
    EXPECT_EQ(test::readBytes(dir / "bio_0.txt"), "third\r\n");
#endif
}

// Makes every countable call of a replace fail in turn: the old file must stay byte for byte
// unless the rename has happened, the new content must be whole when it has, and the caller is
// always told.
TEST(WorkingFolder, ReplaceSurvivesEveryFailingCall) {
    struct StepCase {
        FaultyFileSystem::Op op;
        WriteStep step;
        const char* action;
        bool onTarget;
    };
    using Op = FaultyFileSystem::Op;
    const StepCase steps[] = {
        {Op::Create, WriteStep::Create, "Не удалось создать файл", false},
        {Op::Write, WriteStep::Write, "Не удалось записать файл", false},
        {Op::Flush, WriteStep::Flush, "Не удалось записать на диск файл", false},
        {Op::Close, WriteStep::Close, "Не удалось закрыть файл", false},
        {Op::ClearReadOnly, WriteStep::ClearReadOnly, "Не удалось снять пометку «только для чтения» с файла",
         true},
        {Op::Rename, WriteStep::Rename, "Не удалось заменить файл", true},
        {Op::SetReadOnly, WriteStep::SetReadOnly,
         "Файл записан, но не удалось пометить его только для чтения", true},
        {Op::FlushFolder, WriteStep::FlushFolder, nullptr, true},
    };
    for (const bool oldExists : {true, false}) {
        TempFolder dir;
        const WorkingFolder folder(dir.path());
        const fs::path target = dir / "bio_7.txt";
        const std::string oldBytes = "old\r\ncontent\r\n";
        const std::string newBytes(100000, 'n');
        RealFileSystem real;
        FaultyFileSystem faulty(real);
        ScopedFileSystem scoped(faulty);

        auto reset = [&] {
            std::error_code ec;
            fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
            fs::remove(target, ec);
            fs::remove(dir / "bio_000.txt", ec);
            if (oldExists) {
                test::writeBytes(target, oldBytes);
                fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
            }
        };
        reset();
        faulty.failCall(0);
        ASSERT_TRUE(folder.replace("bio_7.txt", questionTempName, newBytes).has_value());
        const int total = faulty.calls();
        ASSERT_GE(total, oldExists ? 7 : 6);

        for (int n = 1; n <= total; ++n) {
            reset();
            faulty.failCall(n, std::make_error_code(std::errc::no_space_on_device));
            const auto result = folder.replace("bio_7.txt", questionTempName, newBytes);
            ASSERT_TRUE(faulty.failed()) << n;
            const auto op = faulty.log()[static_cast<std::size_t>(n - 1)];
            ASSERT_FALSE(result.has_value()) << n;
            const WriteError& error = result.error();
            EXPECT_EQ(error.cause, std::make_error_code(std::errc::no_space_on_device)) << n;
            // The message names what failed, on which file, and the system's reason.
            const auto said = std::find_if(std::begin(steps), std::end(steps),
                                           [&](const StepCase& s) { return s.op == op; });
            ASSERT_NE(said, std::end(steps)) << n;
            EXPECT_EQ(error.step, said->step) << n;
            // A rename whose folder could not be forced to disk is written, never confirmed.
            const std::string expected =
                said->action == nullptr
                    ? "Файл «bio_7.txt» записан, но не удалось подтвердить, что он сохранён на диске: на "
                      "диске нет места. Проверьте диск и файл, прежде чем выключать компьютер."
                    : std::string(said->action) + " «" + (said->onTarget ? "bio_7.txt" : "bio_000.txt") +
                          "»: на диске нет места";
            EXPECT_EQ(wording::writeErrorText(error), expected) << n;
            EXPECT_EQ(error.written, targetWritten(result)) << n;
            if (error.written) {
                EXPECT_TRUE(op == FaultyFileSystem::Op::SetReadOnly ||
                            op == FaultyFileSystem::Op::FlushFolder)
                    << n;
                EXPECT_EQ(test::readBytes(target), newBytes);
                EXPECT_EQ(test::isReadOnly(target), op == FaultyFileSystem::Op::FlushFolder) << n;
            } else if (oldExists) {
                EXPECT_EQ(test::readBytes(target), oldBytes) << n;
                EXPECT_TRUE(test::isReadOnly(target)) << n;
            } else {
                EXPECT_FALSE(fs::exists(target)) << n;
            }
            // The temporary file is gone unless removing it was the call that failed.
            if (op != FaultyFileSystem::Op::Remove) {
                EXPECT_FALSE(fs::exists(dir / "bio_000.txt")) << n;
            }
        }
    }
}

} // namespace
} // namespace data
