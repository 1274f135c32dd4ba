#include "data/atomic_file.h"
#include "data/file_system.h"
#include "faulty_file_system.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace data {
namespace {

namespace fs = std::filesystem;
using Op = FaultyFileSystem::Op;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Each call of a write fails in turn: before the rename the target is exactly as it was and no
// temporary file is left; after it (the folder's flush) the target holds the new bytes, and the
// error says it is not confirmed.
TEST(AtomicFile, EveryFailingCallLeavesTheOldFileOrTheNewOneUnconfirmed) {
    const struct {
        Op op;
        AtomicStep step;
    } steps[] = {{Op::Create, AtomicStep::Create}, {Op::Write, AtomicStep::Write},
                 {Op::Flush, AtomicStep::Flush},   {Op::Close, AtomicStep::Close},
                 {Op::Rename, AtomicStep::Rename}, {Op::FlushFolder, AtomicStep::FlushFolder}};
    TempFolder dir;
    const fs::path target = dir / "out.txt";
    const fs::path temp = dir / "out.txt.tmp";
    RealFileSystem real;
    FaultyFileSystem faulty(real);
    ScopedFileSystem scoped(faulty);
    faulty.failCall(0);
    writeBytes(target, "old");
    ASSERT_TRUE(writeAtomically(temp, target, "new").has_value());
    ASSERT_EQ(faulty.log().size(), std::size(steps));
    for (std::size_t n = 1; n <= std::size(steps); ++n) {
        SCOPED_TRACE(n);
        writeBytes(target, "old");
        faulty.failCall(int(n), std::make_error_code(std::errc::no_space_on_device));
        const AtomicResult result = writeAtomically(temp, target, "new");
        ASSERT_TRUE(faulty.failed());
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().step, steps[n - 1].step);
        EXPECT_EQ(faulty.log()[n - 1], steps[n - 1].op);
        EXPECT_EQ(result.error().cause, std::make_error_code(std::errc::no_space_on_device));
        EXPECT_EQ(result.error().renamed(), steps[n - 1].step == AtomicStep::FlushFolder);
        EXPECT_EQ(readBytes(target), result.error().renamed() ? "new" : "old");
        EXPECT_FALSE(fs::exists(temp));
    }
}

// A temporary file that is neither finished nor committed goes with its writer; a finished one stays
// for the caller to move.
TEST(AtomicFile, AnUnfinishedFileIsRemovedAndAFinishedOneKept) {
    TempFolder dir;
    const fs::path temp = dir / "a.tmp";
    {
        AtomicFile file(temp);
        ASSERT_TRUE(file.open().has_value());
        ASSERT_TRUE(file.write("half").has_value());
        EXPECT_TRUE(fs::exists(temp));
    }
    EXPECT_FALSE(fs::exists(temp));
    {
        AtomicFile file(temp);
        ASSERT_TRUE(file.open().has_value());
        ASSERT_TRUE(file.write("whole").has_value());
        ASSERT_TRUE(file.finish().has_value());
    }
    EXPECT_EQ(readBytes(temp), "whole");
    ASSERT_TRUE(moveInto(temp, dir / "a.txt").has_value());
    EXPECT_EQ(readBytes(dir / "a.txt"), "whole");
    EXPECT_FALSE(fs::exists(temp));
}

#ifndef _WIN32
// Nothing is written through an entry already at the temporary name: a planted link makes the write
// fail, and both the link and what it points to stay as they were. An owner-only file is 0600.
TEST(AtomicFile, NeverWritesThroughAPlantedLinkAndKeepsAPrivateFilePrivate) {
    TempFolder dir;
    const fs::path victim = dir / "victim.txt";
    writeBytes(victim, "mine");
    fs::create_symlink(victim, dir / "out.tmp");
    const AtomicResult planted = writeAtomically(dir / "out.tmp", dir / "out.txt", "hash");
    ASSERT_FALSE(planted.has_value());
    EXPECT_EQ(planted.error().step, AtomicStep::Create);
    EXPECT_EQ(planted.error().cause, std::make_error_code(std::errc::file_exists));
    EXPECT_EQ(readBytes(victim), "mine");
    EXPECT_TRUE(fs::is_symlink(dir / "out.tmp"));
    EXPECT_FALSE(fs::exists(dir / "out.txt"));

    const mode_t mask = ::umask(0);
    const AtomicResult written =
        writeAtomically(dir / "private.tmp", dir / "private.txt", "hash", FileAccess::OwnerOnly);
    ::umask(mask);
    ASSERT_TRUE(written.has_value());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "private.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
#endif

} // namespace
} // namespace data
