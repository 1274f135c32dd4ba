/*
 * Checks what is made of the journal an interrupted piece of work leaves behind. The helpers build
 * journal contents in memory and turn them into bytes through the data layer's own writer, so the
 * tests need no files and follow the format by themselves. The tests then take the steps of a
 * restore one by one: deciding what happens to the bytes found, picking out old set-aside
 * journals, describing the offer, and turning recorded settings back into control values.
 */
#include "folder/journal_work.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folder {
namespace {

const std::string kFolder = "/home/teacher/test";

// The header is followed by one line for each change that leads from empty contents to `c`, which
// is how a journal holding just that state would read.
std::string journalBytes(const data::JournalContents& c) {
    std::string bytes = data::journalHeader();
    for (const data::JournalRecord& r : data::journalChanges({}, c))
        bytes += data::journalLine(r);
    return bytes;
}

data::JournalContents chosen(int mode) {
    data::JournalContents c;
    c.folder = kFolder;
    c.state = data::JournalState{};
    c.state->mode = mode;
    return c;
}

// The folder recorded in the journal counts as much as its mode: the same mode 0 is offered for
// kFolder but set aside when the contents name "/elsewhere".
TEST(JournalWork, AJournalFoundIsOfferedSetAsideOrRemoved) {
    data::JournalContents otherFolder = chosen(0);
    otherFolder.folder = "/elsewhere";
    const struct {
        const char* what;
        std::string bytes;
        FoundJournal action;
    } cases[] = {
        {"nothing chosen", journalBytes(chosen(-1)), FoundJournal::Remove},
        {"header alone", data::journalHeader(), FoundJournal::Remove},
        {"unreadable", "not a journal\n", FoundJournal::SetAside},
        {"another folder's", journalBytes(otherFolder), FoundJournal::SetAside},
        {"creating", journalBytes(chosen(0)), FoundJournal::Offer},
        {"editing", journalBytes(chosen(1)), FoundJournal::Offer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FoundWork found = examineJournal(c.bytes, kFolder);
        EXPECT_EQ(found.action, c.action);
        if (c.action == FoundJournal::Offer) {
            // The expected state is rebuilt from the mode that was read, so this compares the
            // remaining state fields with their defaults. An offered journal must hold a state, or
            // the dereference here has nothing to read.
            EXPECT_EQ(found.contents.state, chosen(found.contents.state->mode).state);
        }
    }
}

TEST(JournalWork, OnlyAsidesOlderThanThirtyDaysGo) {
    const std::time_t now = 1766220000;
    const std::string name = data::journalFileName(kFolder);
    // The age is carried by the name itself, in seconds: 31 * 86400 puts this one a day past the
    // thirty-day limit, and 29 * 86400 puts the next a day short of it.
    const std::string old = data::journalAsideName(name, now - 31 * 86400);
    const std::string recent = data::journalAsideName(name, now - 29 * 86400);
    // The journal's own name and a foreign file are in the list too, and neither may come back as
    // expired.
    EXPECT_EQ(expiredAsideJournals({name, old, recent, "other.txt"}, now), std::vector<std::string>{old});
}

TEST(JournalWork, TheOfferNamesTheFileAndAChangeOnDisk) {
    data::JournalContents editing = chosen(1);
    editing.state->editedFile = "cio_2.txt";
    editing.state->editedSize = 10;
    editing.state->editedTime = 20;
    editing.questions.resize(3);
    editing.settings = data::Settings{};
    // The last two arguments are the size and time found on disk now. They equal the recorded 10
    // and 20, so no change is reported; a size of 11 alone is enough to report one.
    const OfferedWork same = offeredWork(editing, 10, 20);
    EXPECT_TRUE(same.editing && same.namesFile && same.settings);
    EXPECT_EQ(same.questions, 3u);
    EXPECT_FALSE(same.changedOnDisk);
    EXPECT_TRUE(offeredWork(editing, 11, 20).changedOnDisk);
    EXPECT_TRUE(offeredWork(editing, -1, 0).changedOnDisk);

    // Editing without a file chosen names no file; creating names its file from the grade page on.
    editing.state->editedFile.clear();
    EXPECT_FALSE(offeredWork(editing, -1, 0).namesFile);
    EXPECT_FALSE(offeredWork(editing, -1, 0).changedOnDisk);
    data::JournalContents creating = chosen(0);
    creating.state->page = data::JournalPage::Appearance;
    EXPECT_FALSE(offeredWork(creating, -1, 0).namesFile);
    creating.state->page = data::JournalPage::Grades;
    creating.state->fileNo = 2;
    EXPECT_TRUE(offeredWork(creating, -1, 0).namesFile);
    EXPECT_EQ(offeredWork(creating, -1, 0).fileNo, 2);
}

// The settings reader gives topics in the sections mode only; a restore puts the others back in
// the topics memo too, and the sections mode's topics exactly once.
TEST(JournalWork, RestoredSettingsGiveEveryTopicOnce) {
    data::Settings s;
    s.topics = {"Botany", "Zoology"};
    s.mainColor = "$00FFFF2B";
    s.barColor = "not a colour";
    // A recorded mode decides on its own, whatever the current mode is; with -1 recorded, the
    // current mode decides instead. The topics are extra when the mode so found is not the
    // sections mode.
    const struct {
        int mode, currentMode;
        bool extra;
    } cases[] = {
        {data::modeSections, data::modeAll, false},
        {data::modeSections, data::modeSections, false},
        {data::modeAll, data::modeSections, true},
        {data::modeQuestions, data::modeAll, true},
        {-1, data::modeSections, false},
        {-1, data::modeAll, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " in " << c.currentMode);
        s.mode = c.mode;
        const RestoredSettings r = restoredSettings(s, c.currentMode);
        // The settings come back as they were recorded, the unreadable bar colour included. Only
        // the derived values differ: "$00FFFF2B" is read as hexadecimal, and "not a colour" falls
        // back to 0xFFFFFF.
        EXPECT_EQ(r.read.settings, s);
        EXPECT_EQ(r.extraTopics, c.extra ? s.topics : std::vector<std::string>{});
        EXPECT_EQ(r.read.mainValue, 0x00FFFF2Bu);
        EXPECT_EQ(r.read.barValue, 0xFFFFFFu);
    }
}

} // namespace
} // namespace folder
