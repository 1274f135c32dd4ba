/*
 * Runs a test folder through its whole life on real temporary directories: settings and question
 * files are written, read back, edited, refused, and recovered after an interruption. New content
 * goes under a temporary name first and takes its final name only when complete, so the tests look
 * at both names after each step. Results are sorted into refused by the check, failed in the
 * system, and written but not confirmed. One test puts a file system with a chosen fault in
 * between to reach the system failures.
 */
#include "data/file_system.h"
#include "faulty_file_system.h"
#include "folder/test_folder.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folder {
namespace {

using data::test::TempFolder;
namespace t = data::test;

data::Settings goodSettings() {
    return data::parseSettingsFile(t::scrambledFixture("settings_good.txt"), "bio_0.txt", data::modeAll)
        .value()
        .settings;
}

// Answers and points are filled from index 1. One answer must earn a point for the question to
// pass the check on writing; the refusal cases below take that point away.
data::TZapis question(const std::string& text) {
    data::TZapis q;
    q.questionText = text;
    q.answerCount = 2;
    q.answers[1] = "yes";
    q.points[1] = 1;
    q.answers[2] = "no";
    q.points[2] = 0;
    return q;
}

TEST(TestFolder, SettingsGoUnderTheTemporaryNameAndIntoPlaceAtTheExit) {
    TempFolder dir;
    const TestFolder folder(dir.path());
    const data::Settings s = goodSettings();
    ASSERT_TRUE(folder.writeSettings(s).has_value());
    EXPECT_TRUE(folder.files().exists(data::settingsTempName));
    EXPECT_FALSE(folder.files().exists(data::settingsFileName));
    // The settings take two calls: writeSettings fills the temporary name only, and this one moves
    // it to the final name, so the temporary name is gone afterwards and the final file is
    // read-only.
    ASSERT_TRUE(folder.replaceSettings().has_value());
    EXPECT_FALSE(folder.files().exists(data::settingsTempName));
    EXPECT_TRUE(t::isReadOnly(dir / "bio_0.txt"));
    const auto read = folder.readSettings(data::modeAll);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read.value().settings.title, s.title);
    EXPECT_EQ(read.value().settings.topics, s.topics);

    // Settings the check refuses leave no temporary file of an earlier attempt behind.
    data::Settings bad = s;
    bad.levelCount.reset();
    // A good write first puts a temporary file in place. Without it, the absence checked at the
    // end would hold even if the refused write removed nothing.
    ASSERT_TRUE(folder.writeSettings(s).has_value());
    const SettingsWrite refusedWrite = folder.writeSettings(bad);
    EXPECT_TRUE(refused(refusedWrite));
    EXPECT_FALSE(written(refusedWrite));
    EXPECT_FALSE(failedInSystem(refusedWrite));
    EXPECT_FALSE(folder.files().exists(data::settingsTempName));
}

TEST(TestFolder, AFileNotOpenedAndAFileDamagedAreTwoFailures) {
    TempFolder dir;
    const TestFolder folder(dir.path());
    const auto missing = folder.readSettings(data::modeAll);
    ASSERT_FALSE(missing.has_value());
    // A failure carries either a system cause or a description of the damage. A file that could
    // not be opened has the cause only; a file that was read but made no sense has the damage
    // only.
    EXPECT_TRUE(missing.error().cause);
    EXPECT_FALSE(missing.error().damage);
    EXPECT_EQ(missing.error().fileName, "bio_0.txt");

    t::writeBytes(dir / "bio_0.txt", t::scrambledFixture("settings_bad_levels.txt"));
    t::writeBytes(dir / "bio_1.txt", t::rawFixture("questions_truncated.txt"));
    const auto damagedSettings = folder.readSettings(data::modeAll);
    const auto damagedQuestions = folder.readQuestions("bio_1.txt");
    for (const auto* failure : {&damagedSettings.error(), &damagedQuestions.error()}) {
        EXPECT_FALSE(failure->cause);
        EXPECT_TRUE(failure->damage);
    }
    EXPECT_EQ(damagedQuestions.error().damage->fileName, "bio_1.txt");
}

TEST(TestFolder, QuestionFilesAreWrittenWholeOrNotAtAll) {
    TempFolder dir;
    const TestFolder folder(dir.path());
    const std::vector<data::TZapis> questions{question("One"), question("Two")};
    // Unlike the settings, a question file written under its own name is finished in one call: it
    // ends up in place, read-only, with the temporary name free again.
    ASSERT_TRUE(folder.writeQuestions("bio_1.txt", questions).has_value());
    EXPECT_TRUE(t::isReadOnly(dir / "bio_1.txt"));
    EXPECT_FALSE(folder.files().exists(data::questionTempName));
    EXPECT_EQ(folder.readQuestions("bio_1.txt").value().size(), 2u);
    EXPECT_EQ(folder.scan(), std::vector<std::string>{"bio_1.txt"});
    // The search starts at 1 and finds bio_1.txt taken, so it gives bio_2.txt with the number 2.
    EXPECT_EQ(folder.firstFreeQuestionFile("bio_", 1).name, "bio_2.txt");
    EXPECT_EQ(folder.firstFreeQuestionFile("bio_", 1).number, 2);

    // An edit: the temporary file, then over the edited file at the end of the edit.
    const std::vector<data::TZapis> edited{question("Edited")};
    // Here the temporary name is itself the target, so the edit stays there until replaceEdited
    // moves it over bio_1.txt. That file is read-only from the first write, and the move has to
    // succeed all the same.
    ASSERT_TRUE(folder.writeQuestions(data::questionTempName, edited).has_value());
    ASSERT_TRUE(folder.replaceEdited("bio_1.txt").has_value());
    EXPECT_EQ(folder.readQuestions("bio_1.txt").value().at(0).questionText, "Edited");
    EXPECT_TRUE(t::isReadOnly(dir / "bio_1.txt"));
    EXPECT_FALSE(folder.files().exists(data::questionTempName));
    // A name that is not a bare name is never moved over.
    EXPECT_FALSE(data::targetWritten(folder.replaceEdited("../bio_1.txt")));

    // A refused edit leaves no temporary file; a refused new file leaves its name free.
    data::TZapis noRight = question("None right");
    // This removes the question's only point, which is what makes the check refuse it.
    noRight.points[1] = 0;
    ASSERT_TRUE(folder.writeQuestions(data::questionTempName, edited).has_value());
    EXPECT_TRUE(refused(folder.writeQuestions(data::questionTempName, std::vector<data::TZapis>{noRight})));
    EXPECT_FALSE(folder.files().exists(data::questionTempName));
    EXPECT_TRUE(refused(folder.writeQuestions("bio_2.txt", std::vector<data::TZapis>{noRight})));
    EXPECT_FALSE(folder.files().exists("bio_2.txt"));
}

TEST(TestFolder, ASystemFailureSaysWhetherTheFileIsInPlace) {
    TempFolder dir;
    const TestFolder folder(dir.path());
    const std::vector<data::TZapis> questions{question("One")};
    // Both file systems are declared before the scope object and so outlive it; FaultyFileSystem
    // keeps a reference to the real one.
    data::RealFileSystem real;
    data::FaultyFileSystem faulty(real);
    data::ScopedFileSystem scoped(faulty);
    // Create, write, flush, close, rename, the folder's flush, the read-only mark.
    const struct {
        int call;
        bool written, confirmed;
    } cases[] = {{1, false, false}, {4, false, false}, {5, false, false}, {6, true, false}, {7, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The cases from the sixth call on leave the file in place, so it is removed before the
        // next one. This comes before failCall, which sets the count back to zero, so the clean-up
        // cannot use up the calls being numbered.
        if (folder.files().exists("bio_1.txt")) {
            ASSERT_FALSE(folder.files().clearReadOnly("bio_1.txt"));
            ASSERT_FALSE(folder.files().remove("bio_1.txt"));
        }
        faulty.failCall(c.call, std::make_error_code(std::errc::no_space_on_device));
        const QuestionsWrite w = folder.writeQuestions("bio_1.txt", questions);
        ASSERT_TRUE(faulty.failed());
        ASSERT_FALSE(w.has_value());
        EXPECT_FALSE(refused(w));
        EXPECT_EQ(written(w), c.written);
        // A write that fails after the rename is not called a system failure, although it returns
        // an error: the new content already stands under its name.
        EXPECT_EQ(failedInSystem(w), !c.written);
        EXPECT_EQ(confirmed(w), c.confirmed);
        EXPECT_EQ(folder.files().exists("bio_1.txt"), c.written);
    }
}

// What a file left under a temporary name holds decides what is offered: one with nothing in it is
// removed, a readable one may be kept under its name, a damaged one may only be removed.
TEST(TestFolder, LeftoversAreOfferedByWhatTheyHold) {
    // The whole contents are made by the same functions that give the file bytes, and the cut ones
    // are a prefix of them, as an interrupted write would leave.
    const std::string settings = data::settingsFileBytes(goodSettings());
    const std::string questions =
        data::questionFileBytes(std::vector<data::TZapis>{question("A"), question("B")});
    const struct {
        const char* what;
        std::string_view name;
        std::string bytes;
        LeftoverKind kind;
        const char* target;
    } cases[] = {
        {"settings, empty", data::settingsTempName, "", LeftoverKind::Empty, ""},
        {"settings, whole", data::settingsTempName, settings, LeftoverKind::Readable, "bio_0.txt"},
        {"settings, cut", data::settingsTempName, settings.substr(0, settings.size() / 2),
         LeftoverKind::Damaged, ""},
        {"edit, empty", data::questionTempName, "", LeftoverKind::Empty, ""},
        {"edit, whole", data::questionTempName, questions, LeftoverKind::Readable, "bio_2.txt"},
        {"edit, cut", data::questionTempName, questions.substr(0, questions.size() / 2 + 1),
         LeftoverKind::Damaged, ""},
        {"edit, not scrambled", data::questionTempName, "^\r\nQ\r\n", LeftoverKind::Damaged, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const TestFolder folder(dir.path());
        // With bio_1.txt taken, a whole edit is offered the next free name, which is why the table
        // expects bio_2.txt.
        t::writeBytes(dir / "bio_1.txt", questions);
        // With nothing under the temporary name there is no leftover at all, which is different
        // from an empty one.
        EXPECT_FALSE(folder.leftover(c.name));
        t::writeBytes(dir / std::string(c.name), c.bytes);
        const std::optional<Leftover> l = folder.leftover(c.name);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->kind, c.kind);
        EXPECT_EQ(l->settings, c.name == data::settingsTempName);
        EXPECT_EQ(l->target, c.target);
        if (l->kind == LeftoverKind::Readable) {
            EXPECT_EQ(l->targetExists, false);
            // Keeping moves the bytes unchanged to the offered name and marks the file read-only.
            ASSERT_TRUE(folder.keep(*l).has_value());
            EXPECT_EQ(t::readBytes(dir / c.target), c.bytes);
            EXPECT_TRUE(t::isReadOnly(dir / c.target));
        } else {
            // The mark is set first to show that remove also gets rid of a read-only leftover.
            ASSERT_FALSE(folder.files().setReadOnly(c.name));
            EXPECT_TRUE(folder.remove(*l).has_value());
        }
        EXPECT_FALSE(folder.files().exists(c.name));
    }
}

TEST(TestFolder, WritableFolderCheck) {
    TempFolder dir;
    EXPECT_TRUE(TestFolder(dir.path()).checkWritable().has_value());
    // A folder that does not exist fails the check with the system's error, not with a plain "no".
    const auto missing = TestFolder(dir / "missing").checkWritable();
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error());
}

} // namespace
} // namespace folder
