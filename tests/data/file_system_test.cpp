#include "data/cp1251.h"
#include "data/file_names.h"
#include "data/file_system.h"
#include "data/working_folder.h"
#include "faulty_file_system.h"
#include "test_util.h"
#include "wording/data_messages.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace data {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const fs::path cyrillicFolder = pathFromUtf8("Тесты/Биология 7");

// Only regular files are read: anything else is refused at once (a FIFO without a writer would
// block a plain open, /dev/zero would never end), naming the reason, and the bytes stay empty.
TEST(FileSystem, ReadsOnlyRegularFilesOfBoundedSize) {
    TempFolder dir;
    const WorkingFolder folder(dir.path());
    test::writeBytes(dir / "bio_1.txt", "line\r\n");
    fs::create_directory(dir / "bio_2.txt");
    // Sparse: takes no room on the disk.
    test::writeBytes(dir / "bio_3.txt", "");
    fs::resize_file(dir / "bio_3.txt", maxReadBytes + 1);
    struct Case {
        const char* name;
        std::error_code expected;
    };
    std::vector<Case> cases = {{"bio_1.txt", {}},
                               {"bio_2.txt", FileError::NotRegularFile},
                               {"bio_3.txt", FileError::TooLarge},
                               {"bio_9.txt", std::make_error_code(std::errc::no_such_file_or_directory)}};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir / "bio_4.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "bio_5.txt");
    fs::create_symlink(dir / "bio_1.txt", dir / "bio_6.txt");
    cases.push_back({"bio_4.txt", FileError::NotRegularFile});
    cases.push_back({"bio_5.txt", FileError::NotRegularFile});
    cases.push_back({"bio_6.txt", {}}); // a link to a regular file is read
#endif
    for (const Case& c : cases) {
        std::string bytes = "old";
        EXPECT_EQ(folder.read(c.name, bytes), c.expected) << c.name;
        EXPECT_EQ(bytes, c.expected ? "" : "line\r\n") << c.name;
    }
    EXPECT_EQ(ioErrorCode(make_error_code(FileError::NotRegularFile)), 5);
    std::string bytes;
    EXPECT_EQ(
        wording::describeError("Не удалось прочитать файл", "bio_2.txt", folder.read("bio_2.txt", bytes)),
        "Не удалось прочитать файл «bio_2.txt»: это не обычный файл (папка, устройство или канал)");
    // The layer's own refusals and the system's errors are worded in Russian: the common ones by
    // name, any other with its code, never the system's English.
    const struct {
        std::error_code error;
        const char* reason;
    } reasons[] = {
        {FileError::TooLarge, "файл больше 16 МиБ — это не файл теста"},
        {FileError::NotRepresentable, "имя файла нельзя записать в кодировке Windows-1251"},
        {std::make_error_code(std::errc::no_space_on_device), "на диске нет места"},
        {std::make_error_code(std::errc::no_such_file_or_directory), "нет такого файла или папки"},
        {std::make_error_code(std::errc::permission_denied), "нет доступа"},
        {std::make_error_code(std::errc::read_only_file_system), "диск доступен только для чтения"},
        {std::error_code(ENOENT, std::system_category()), "нет такого файла или папки"},
        {std::make_error_code(std::errc::state_not_recoverable), nullptr},
        {std::error_code(424242, std::system_category()), "системная ошибка 424242"},
    };
    for (const auto& r : reasons) {
        const std::string said = wording::systemReason(r.error);
        if (r.reason != nullptr)
            EXPECT_EQ(said, r.reason) << r.error.message();
        else
            EXPECT_EQ(said, "системная ошибка " + std::to_string(r.error.value()));
    }
    // What cannot be read is not in the catalogue either.
    std::vector<std::string> listed = {"bio_1.txt", "bio_3.txt"};
#ifndef _WIN32
    listed.push_back("bio_6.txt");
#endif
    EXPECT_EQ(folder.scanQuestionFiles(), listed);
}

// The real file system with a hook that runs just before one chosen call is passed on: a test
// plants a link there, after the writer's own checks and removals.
class HookedFileSystem : public FaultyFileSystem {
public:
    using FaultyFileSystem::FaultyFileSystem;
    Op hookOn = Op::Create;
    std::function<void(const fs::path&)> hook;

    std::error_code create(const fs::path& path, Handle& handle) override {
        run(Op::Create, path);
        return FaultyFileSystem::create(path, handle);
    }
    std::error_code setReadOnly(const fs::path& path) override {
        run(Op::SetReadOnly, path);
        return FaultyFileSystem::setReadOnly(path);
    }
    std::error_code clearReadOnly(const fs::path& path) override {
        run(Op::ClearReadOnly, path);
        return FaultyFileSystem::clearReadOnly(path);
    }

private:
    void run(Op op, const fs::path& path) {
        if (op == hookOn && hook) {
            hook(path);
            hook = nullptr;
        }
    }
};

// A link planted at the temporary or the target name at the last moment never lets a write or a
// mode change reach a file outside the folder.
TEST(FileSystem, LinksPlantedAtOurNamesNeverReachOutside) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need a privilege on Windows and are not implemented under Wine";
#else
    using Op = FaultyFileSystem::Op;
    const struct {
        Op op;
        fs::perms outsideMode;
    } cases[] = {{Op::Create, fs::perms::owner_read | fs::perms::owner_write},
                 {Op::ClearReadOnly, fs::perms::owner_read},
                 {Op::SetReadOnly, fs::perms::owner_read | fs::perms::owner_write}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        TempFolder dir;
        TempFolder elsewhere;
        const fs::path outside = elsewhere / "precious.txt";
        test::writeBytes(outside, "keep");
        fs::permissions(outside, c.outsideMode);
        test::writeBytes(dir / "bio_7.txt", "old");
        fs::permissions(dir / "bio_7.txt", fs::perms::owner_read);

        RealFileSystem real;
        HookedFileSystem hooked(real);
        ScopedFileSystem scoped(hooked);
        hooked.hookOn = c.op;
        hooked.hook = [&](const fs::path& at) {
            std::error_code ec;
            fs::remove(at, ec);
            fs::create_symlink(outside, at);
        };
        const ReplaceResult result = WorkingFolder(dir.path()).replace("bio_7.txt", questionTempName, "new");
        EXPECT_FALSE(hooked.hook) << "the hook did not run";
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(test::readBytes(outside), "keep");
        EXPECT_EQ(fs::status(outside).permissions(), c.outsideMode);
    }
#endif
}

// A folder named in Cyrillic with blanks, as a teacher's folder is: every write and read path, the
// scan, and a picture whose Windows-1251 name in a data file is the name on the disk.
TEST(FileSystem, CyrillicFolderAndNames) {
    TempFolder root;
    const fs::path dir = root.path() / cyrillicFolder;
    fs::create_directories(dir);
    const WorkingFolder folder(dir);
    ASSERT_TRUE(folder.replace("bio_0.txt", settingsTempName, "settings").has_value());
    ASSERT_TRUE(folder.replace("bio_1.txt", questionTempName, "questions").has_value());
    ASSERT_TRUE(folder.replace("bio_1.txt", questionTempName, "edited").has_value());
    std::string bytes;
    ASSERT_FALSE(folder.read("bio_1.txt", bytes));
    EXPECT_EQ(bytes, "edited");
    EXPECT_TRUE(test::isReadOnly(dir / "bio_1.txt"));
    EXPECT_EQ(folder.scanQuestionFiles(), std::vector<std::string>{"bio_1.txt"});

    const std::string picture = test::cp("рис 1.jpg");
    test::writeBytes(dir / pathFromUtf8("рис 1.jpg"), "jpeg");
    EXPECT_TRUE(folder.exists(picture));
    ASSERT_FALSE(folder.read(picture, bytes));
    EXPECT_EQ(bytes, "jpeg");
    EXPECT_EQ(folder.pathOf(picture), dir / pathFromUtf8("рис 1.jpg"));
    std::vector<std::string> names;
    ASSERT_FALSE(activeFileSystem().listFiles(dir, names));
    EXPECT_NE(std::find(names.begin(), names.end(), picture), names.end());
}

TEST(FileSystem, NameConversions) {
    EXPECT_EQ(utf8FromPath(pathFromUtf8("Биология 7/рис 1.jpg")), "Биология 7/рис 1.jpg");
    EXPECT_EQ(pathFromCp1251(test::cp("рис 1.jpg")), pathFromUtf8("рис 1.jpg"));
    EXPECT_EQ(cp1251FromPath(pathFromUtf8("Тесты/рис 1.jpg")), test::cp("рис 1.jpg"));
    // A name the code page cannot hold has no Windows-1251 form.
    EXPECT_EQ(cp1251FromPath(pathFromUtf8("日本.jpg")), std::nullopt);
    EXPECT_EQ(cp1251FromPath(fs::path()), std::nullopt);
}

} // namespace
} // namespace data
