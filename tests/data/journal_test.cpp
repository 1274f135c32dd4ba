/*
 * Drives the recovery journal from contents to bytes and back: journalChanges turns the difference
 * between two JournalContents into records, a JournalWriter or journalLine puts them behind the
 * header, parseJournal returns the whole records, and replayJournal rebuilds contents to compare
 * with the start. Other tests damage the bytes, make file calls fail one by one, read a stored
 * journal, and check the lock and the file names. Where failures are injected, a ScopedFileSystem
 * puts a FaultyFileSystem in place for its scope, and failCall has to come before the calls it is
 * to count.
 */
#include "data/file_system.h"
#include "data/journal.h"
#include "data/journal_lock.h"
#include "faulty_file_system.h"
#include "test_util.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Builds a question from (answer, points) pairs and derives the count and both flags from them.
// Answers go to slots from 1 up, so slot 0 keeps its default, and the caller must pass no more
// answers than TZapis has slots for.
TZapis question(std::string text, std::vector<std::pair<std::string, int>> answers,
                std::string picture = {}) {
    TZapis q;
    q.questionText = std::move(text);
    q.answerCount = std::uint8_t(answers.size());
    int scoring = 0;
    for (std::size_t j = 0; j < answers.size(); ++j) {
        q.answers[j + 1] = answers[j].first;
        q.points[j + 1] = std::uint8_t(answers[j].second);
        // The comparison binds tighter than +=, so this counts the answers with points and does
        // not add the points up: 3 and 0 give 1.
        scoring += answers[j].second != 0;
    }
    // The flag is 0 for exactly one scoring answer. Two scoring answers give 1, and so does a
    // question where nothing scores.
    q.severalRight = scoring == 1 ? 0 : 1;
    // The name has to be examined before the next line moves it away.
    q.hasPicture = picture.empty() ? 0 : 1;
    q.pictureName = std::move(picture);
    return q;
}

JournalState stateAt(int mode, JournalPage page) {
    JournalState s;
    s.mode = mode;
    s.page = page;
    return s;
}

// Values picked to strain the encoding: empty strings, line breaks, a negative number, and text
// such as "12:34" and "3:" that looks like the length-and-colon marks used inside payloads. A
// reader that searched for separators instead of counting bytes would trip over them.
Settings someSettings() {
    Settings s;
    s.title = test::cp("Клетка: строение");
    s.iconNo = "4";
    s.mainColor = "$002828C8";
    s.barColor = "";
    s.centerColor = "00B4F0FF";
    s.password = test::cp("Ключ7");
    s.fileCount = 3;
    s.description = "a\nb 12:34 \r\n";
    s.levelCount = 3;
    s.levels[1] = {test::cp("Отлично"), "", 90, "0_ris.jpg"};
    s.levels[2] = {"4", "*", 70, ""};
    // Row 10 lies beyond the levelCount of 3, so it shows what happens to a row that is filled but
    // not in use.
    s.levels[10] = {"leftover", "row", -5, "x"};
    s.mode = modeSections;
    s.count = 2;
    s.topics = {test::cp("Ботаника"), "", "3:"};
    return s;
}

// The journal bytes a writer leaves for the records, through the real file system.
std::string written(const TempFolder& dir, const std::vector<std::vector<JournalRecord>>& batches) {
    // The first batch goes through start, which creates the journal, and the rest are appended in
    // order. The list must therefore hold at least one batch, as front() on an empty vector is
    // undefined.
    JournalWriter w(dir / "j.journal");
    EXPECT_FALSE(w.start(batches.front()));
    for (std::size_t i = 1; i < batches.size(); ++i)
        EXPECT_FALSE(w.append(batches[i]));
    w.close();
    return test::readBytes(dir / "j.journal");
}

TEST(Journal, Crc32MatchesTheCommonCheckValue) {
    // 0xCBF43926 is the usual check result of CRC-32 for these nine digits; another polynomial,
    // bit order or final inversion would give a different number.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

// Contents written as the window would (everything, then the changes) read back the same.
TEST(Journal, RoundTripOfContents) {
    // Equal contents yield no records, so this case is a journal made of the header alone, which
    // still has to read as undamaged and complete.
    JournalContents empty;
    JournalContents settingsOnly;
    settingsOnly.folder = "/home/учитель/тест";
    settingsOnly.settings = someSettings();
    // An unset level count must come back unset and not as 0, and a mode of -1 must keep its sign.
    settingsOnly.settings->levelCount.reset();
    settingsOnly.settings->mode = -1;

    JournalContents full = settingsOnly;
    full.settings = someSettings();
    // The numbers differ from one another, so two fields swapped in writing or reading would break
    // the comparison.
    full.state = JournalState{1, JournalPage::Stored, 2, 3, "kio_", 7, 4, 5, "kio_12.txt", 1234, 1766220000};
    // The length 6 is passed explicitly because the text starts with a zero byte, at which a plain
    // C string would end. The last question is a default one, with nothing filled in.
    full.questions = {question(test::cp("Что такое ядро?"), {{"A", 1}, {"B", 0}}),
                      question(std::string("\0\n\xff:7:", 6), {{"", 0}}, "1_ris.jpg"), TZapis{}};
    // Fills a slot without raising answerCount, and gives it the largest value 8 bits can hold.
    full.questions[2].answers[8] = "leftover";
    full.questions[2].points[8] = 255;
    full.draft = {DraftPage::Answers,
                  question(std::string("\0typed\n", 7), {{"x", 3}, {"", 0}}, "2_ris.jpg")};

    JournalContents hundred;
    hundred.state = JournalState{};
    // k % 11 makes the points of the first answer run from 1 to 10 and then 0. Question 11 thus
    // scores through "c" alone and gets severalRight 0, while question 12 scores through "a" and
    // "c" and gets 1.
    for (int k = 1; k <= maxQuestions; ++k)
        hundred.questions.push_back(question("Q" + std::to_string(k), {{"a", k % 11}, {"b", 0}, {"c", 1}}));

    for (const JournalContents* c : {&empty, &settingsOnly, &full, &hundred}) {
        TempFolder dir;
        // The difference from empty contents is the whole contents, written here as a single
        // batch.
        const std::string bytes = written(dir, {journalChanges({}, *c)});
        const JournalReadResult read = parseJournal(bytes);
        EXPECT_TRUE(read.header);
        EXPECT_FALSE(read.damaged);
        const JournalReplay replay = replayJournal(read.records);
        EXPECT_TRUE(replay.complete);
        EXPECT_EQ(replay.contents, *c);
    }
}

// A run of changes, appended batch by batch, replays to the last contents: questions stored,
// changed, removed from the middle, the file finished (none left) and the next one begun.
TEST(Journal, ChangesReplayToTheLastContents) {
    std::vector<JournalContents> steps(1);
    steps[0].folder = "/w";
    steps[0].state = stateAt(0, JournalPage::Appearance);
    steps[0].settings = someSettings();
    // Copies the latest contents, changes the copy and adds it, so earlier steps stay as they were
    // and each batch can later be computed from two neighbours.
    auto next = [&](auto change) {
        JournalContents c = steps.back();
        change(c);
        steps.push_back(c);
    };
    next([](JournalContents& c) {
        c.state->page = JournalPage::Entering;
        c.questions = {question("1", {{"a", 1}}), question("2", {{"b", 1}}), question("3", {{"c", 1}}),
                       question("4", {{"d", 1}})};
    });
    next([](JournalContents& c) { c.questions[1].answers[1] = "changed"; });
    // Removes the second question of four: the third and fourth move down one place, so the replay
    // has to get both the new order and the smaller count right.
    next([](JournalContents& c) { c.questions.erase(c.questions.begin() + 1); });
    next([](JournalContents& c) { c.settings->title = "new title"; });
    // The questions vanish and the file number advances in the same step, so one batch carries
    // both changes.
    next([](JournalContents& c) {
        c.questions.clear();
        c.state->fileNo = 2;
    });
    next([](JournalContents& c) { c.questions = {question("5", {{"e", 2}})}; });
    // A question typed, taken to its answer page, stored; then a stored one changed on screen.
    next([](JournalContents& c) { c.draft = {DraftPage::Question, question("6", {})}; });
    next([](JournalContents& c) { c.draft = {DraftPage::Answers, question("6", {{"f", 1}, {"g", 0}})}; });
    // Storing moves the draft into the list and empties it in one step. The question must be
    // copied before the draft is reset.
    next([](JournalContents& c) {
        c.questions.push_back(c.draft.question);
        c.draft = {};
    });
    next([](JournalContents& c) {
        c.state->page = JournalPage::Stored;
        c.draft = {DraftPage::Answers, question("5", {{"changed", 2}})};
    });

    std::vector<std::vector<JournalRecord>> batches;
    // The first step is compared with empty contents because the replay starts from nothing as
    // well.
    for (std::size_t i = 0; i < steps.size(); ++i)
        batches.push_back(journalChanges(i == 0 ? JournalContents{} : steps[i - 1], steps[i]));
    EXPECT_TRUE(journalChanges(steps.back(), steps.back()).empty());

    TempFolder dir;
    const JournalReadResult read = parseJournal(written(dir, batches));
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(replayJournal(read.records).contents, steps.back());
}

// Cut at every byte, a journal gives exactly the records that end before the cut.
TEST(Journal, EveryCutKeepsExactlyTheWholeRecordsBeforeIt) {
    JournalContents c;
    c.folder = "/w";
    c.settings = someSettings();
    c.state = stateAt(0, JournalPage::Entering);
    c.questions = {question("Q1", {{"a", 1}, {"b", 0}}), question("Q2\n", {{"c", 1}})};
    const std::vector<JournalRecord> records = journalChanges({}, c);
    ASSERT_EQ(records.size(), 6u);

    std::string bytes = journalHeader();
    // ends[i] is the offset just behind record i, line end included.
    std::vector<std::size_t> ends;
    for (const JournalRecord& r : records) {
        bytes += journalLine(r);
        ends.push_back(bytes.size());
    }
    // Both limits count: cut 0 is an empty file, and cut bytes.size() is the journal uncut.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        const JournalReadResult read = parseJournal(std::string_view(bytes).substr(0, cut));
        std::size_t whole = 0;
        // Counts the records that end at or before the cut. With ends at 40 and 70, a cut at 69
        // keeps one record and a cut at 70 keeps two.
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        ASSERT_EQ(read.header, cut >= journalHeader().size()) << "cut at " << cut;
        ASSERT_EQ(read.records, std::vector<JournalRecord>(records.begin(), records.begin() + long(whole)))
            << "cut at " << cut;
        // The offset up to which the bytes are accounted for: the end of the last whole record,
        // else the end of the header, else 0. Damage is expected only when bytes remain beyond it,
        // so a cut exactly between two records is not damage, nor is an empty file, while a
        // partial header is.
        const std::size_t kept = whole > 0 ? ends[whole - 1] : read.header ? journalHeader().size() : 0;
        EXPECT_EQ(read.damaged, kept != cut) << "cut at " << cut;
    }
}

// Any changed byte of a record (length, checksum, payload, line end) ends the reading before it.
TEST(Journal, ADamagedRecordEndsTheReading) {
    const std::vector<JournalRecord> records = {countRecord(0), folderRecord("/work"), countRecord(0)};
    std::string bytes = journalHeader();
    for (const JournalRecord& r : records)
        bytes += journalLine(r);
    // The second record starts behind the header and the first line; the loop below visits its
    // bytes one by one.
    const std::size_t second = journalHeader().size() + journalLine(records[0]).size();
    const std::size_t length = journalLine(records[1]).size();
    for (std::size_t at = second; at < second + length; ++at) {
        std::string damaged = bytes;
        // Flipping the lowest bit changes the byte whatever its value was.
        damaged[at] = char(damaged[at] ^ 0x01);
        const JournalReadResult read = parseJournal(damaged);
        // The third record is intact, yet it must not be returned: the reader does not look for a
        // new start behind damage.
        EXPECT_EQ(read.records, std::vector<JournalRecord>{records[0]}) << "byte " << at;
        EXPECT_TRUE(read.damaged);
    }
    // Another version, or no journal at all, gives nothing.
    std::string other = bytes;
    // Replaces the version digit, which stands just before the last byte of the header.
    other[journalHeader().size() - 2] = '2';
    EXPECT_FALSE(parseJournal(other).header);
    EXPECT_TRUE(parseJournal(other).records.empty());
}

// A record that is whole but does not decode (no writer of ours makes one) ends the replay.
TEST(Journal, ReplayStopsAtARecordThatDoesNotDecode) {
    // Each record is paired with whether it should decode. A count may reach maxQuestions but not
    // pass it, and question numbers start at 1. In the 'N' payloads, "1:3extra" has bytes left
    // over after its one-byte field, and "9:3" announces nine bytes where one follows.
    const std::vector<std::pair<JournalRecord, bool>> cases = {
        {countRecord(maxQuestions), true},
        {countRecord(maxQuestions + 1), false},
        {questionRecord(0, TZapis{}), false},
        {questionRecord(maxQuestions + 1, TZapis{}), false},
        {{'N', "1:3extra"}, false},
        {{'N', "9:3"}, false},
        {{'Z', ""}, false},
        {{'W', stateRecord({}).payload.substr(1)}, false},
        {draftRecord({DraftPage::Answers, TZapis{}}), true},
        {{'D', "1:3" + draftRecord({}).payload.substr(3)}, false},
    };
    for (const auto& [record, good] : cases) {
        // The bad record stands between two good ones: the folder before it must survive, and the
        // count after it must not be applied.
        const std::vector<JournalRecord> records = {folderRecord("/w"), record, countRecord(1)};
        const JournalReplay replay = replayJournal(records);
        EXPECT_EQ(replay.complete, good) << record.payload;
        EXPECT_EQ(replay.contents.folder, "/w");
        if (!good) {
            EXPECT_TRUE(replay.contents.questions.empty()) << record.payload;
        }
    }
}

// Each call of the writer made to fail in turn: the writer reports it, stops, and what is on disk
// is always a journal whose records are a whole prefix of those written.
TEST(Journal, EachFailingCallOfTheWriterIsReportedAndLeavesAWholePrefix) {
    JournalContents a;
    a.folder = "/w";
    a.state = stateAt(0, JournalPage::Entering);
    a.questions = {question("Q1", {{"a", 1}})};
    JournalContents b = a;
    b.questions.push_back(question("Q2", {{"b", 1}}));
    JournalContents c = b;
    c.questions.push_back(question("Q3", {{"c", 1}}));
    const std::vector<std::vector<JournalRecord>> batches = {journalChanges({}, a), journalChanges(a, b),
                                                             journalChanges(b, c)};
    std::vector<JournalRecord> all;
    for (const auto& batch : batches)
        all.insert(all.end(), batch.begin(), batch.end());

    // The order of these three matters: they are destroyed in reverse, so the scope ends before
    // the file system it installed, and that one before the real file system it wraps.
    RealFileSystem real;
    FaultyFileSystem faulty(real);
    ScopedFileSystem scope(faulty);
    int calls = 0;
    {
        // A trial run in which no call fails, to learn how many file calls the whole sequence
        // makes. That number is the upper bound of the loop below.
        TempFolder dir;
        faulty.failCall(0);
        written(dir, batches);
        calls = faulty.calls();
    }
    // Guards against an empty proof: with hardly any calls counted, the loop would pass without
    // testing much.
    ASSERT_GE(calls, 8);
    for (int n = 1; n <= calls; ++n) {
        TempFolder dir;
        faulty.failCall(n);
        JournalWriter w(dir / "j.journal");
        std::error_code first = w.start(batches[0]);
        // Appending stops at the first error, so first keeps the error of the call that failed.
        for (std::size_t i = 1; i < batches.size() && !first; ++i)
            first = w.append(batches[i]);
        // Close is tried only when nothing failed earlier, so its own failures are told apart from
        // those of start and append.
        const bool closeFailed = !first && bool(w.close());
        EXPECT_TRUE(faulty.failed()) << "call " << n;
        EXPECT_TRUE(first || closeFailed) << "call " << n << " failed unreported";
        if (first) {
            // The refusal must last. A later append that succeeded could put a record behind a
            // torn one, where the reader would never reach it.
            EXPECT_TRUE(w.append(batches[2])) << "call " << n << ": the writer went on after a failure";
        }
        EXPECT_FALSE(fs::exists(dir / "j.journal.new")) << "call " << n;
        // No journal at all is acceptable, for instance when start failed early. If there is one,
        // its header must be whole; a torn tail is allowed, so damaged is not checked here.
        if (fs::exists(dir / "j.journal")) {
            const JournalReadResult read = parseJournal(test::readBytes(dir / "j.journal"));
            ASSERT_TRUE(read.header) << "call " << n;
            // Has to hold before the next check, since stepping all.begin() beyond the end is
            // undefined.
            ASSERT_LE(read.records.size(), all.size());
            EXPECT_EQ(read.records,
                      std::vector<JournalRecord>(all.begin(), all.begin() + long(read.records.size())))
                << "call " << n;
        }
    }
}

TEST(Journal, FileIsPrivateAndStartReplacesAnOlderJournalWhole) {
    TempFolder dir;
    const fs::path path = dir / "j.journal";
    // A leftover under the temporary name must neither stop start nor remain afterwards.
    test::writeBytes(dir / "j.journal.new", "left by a crash");
    JournalWriter w(path);
    ASSERT_FALSE(w.start(std::vector<JournalRecord>{countRecord(0)}));
    ASSERT_FALSE(w.append(std::vector<JournalRecord>{folderRecord("/a")}));
#ifndef _WIN32 // Windows has no mode bits: the user's own folder keeps the file private there
    // The mask drops special bits such as setuid; what remains must be exactly reading and writing
    // for the owner.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    // The size covers header, first batch and appended records, so it has to follow each write.
    EXPECT_EQ(w.size(), fs::file_size(path));
    // Beginning afresh (after a restore) replaces what was there.
    ASSERT_FALSE(w.start(std::vector<JournalRecord>{folderRecord("/b")}));
    // Only the record of the second start may be left: neither the old count nor "/a" survives.
    EXPECT_EQ(parseJournal(test::readBytes(path)).records, std::vector<JournalRecord>{folderRecord("/b")});
    EXPECT_FALSE(fs::exists(dir / "j.journal.new"));
    EXPECT_EQ(w.size(), fs::file_size(path));
    ASSERT_FALSE(w.discard());
    EXPECT_FALSE(fs::exists(path));
}

// A journal written by an earlier build still reads whole: the format is fixed by its version.
TEST(Journal, TheStoredJournalReadsWhole) {
    const JournalReadResult read = parseJournal(test::rawFixture("journal.txt"));
    EXPECT_TRUE(read.header);
    EXPECT_FALSE(read.damaged);
    const JournalReplay replay = replayJournal(read.records);
    ASSERT_TRUE(replay.complete);
    const JournalContents& c = replay.contents;
    EXPECT_EQ(c.folder, "/home/учитель/тест");
    // Both are optional and are dereferenced below, so the test has to stop here if either is
    // missing.
    ASSERT_TRUE(c.settings && c.state);
    EXPECT_EQ(c.settings->title, test::cp("Клетка"));
    EXPECT_EQ(c.settings->levels[1], (GradeLevel{test::cp("Отлично"), test::cp("Молодец"), 90, "0_ris.jpg"}));
    EXPECT_EQ(c.state->page, JournalPage::Entering);
    EXPECT_EQ(c.state->fileCount, 2);
    ASSERT_EQ(c.questions.size(), 2u);
    EXPECT_EQ(c.questions[0],
              question(test::cp("Что хранит ядро?"), {{test::cp("Гены"), 1}, {test::cp("Воду"), 0}}));
    EXPECT_EQ(c.questions[1], question(test::cp("Рисунок?"), {{test::cp("Да"), 1}}, "1_ris.jpg"));
    // Built by hand because question() would set severalRight to 1 for a question without a
    // scoring answer. The count is already 3 while the answers are still blank.
    TZapis typed;
    typed.questionText = test::cp("Что такое клетка?");
    typed.answerCount = 3;
    EXPECT_EQ(c.draft, (JournalDraft{DraftPage::Question, typed}));
}

// Appended without waiting for the disk, records are in the file at once (the end of the process
// cannot lose them); sync forces them to disk once, and has nothing to do after that.
TEST(Journal, UnsyncedRecordsAreInTheFileAndSyncForcesThemOnce) {
    TempFolder dir;
    RealFileSystem real;
    FaultyFileSystem faulty(real);
    ScopedFileSystem scope(faulty);
    JournalWriter w(dir / "j.journal");
    ASSERT_FALSE(w.start(std::vector{folderRecord("/w")}));
    EXPECT_FALSE(w.unsynced());
    // No failure is wanted, but the call also clears the log, so the write made by start does not
    // show in the lists below.
    faulty.failCall(0);
    ASSERT_FALSE(w.appendUnsynced(std::vector{countRecord(3)}));
    EXPECT_TRUE(w.unsynced());
    EXPECT_EQ(faulty.log(), std::vector{FaultyFileSystem::Op::Write});
    // Read while the writer is still open, so the records cannot owe their presence to a close.
    EXPECT_EQ(parseJournal(test::readBytes(dir / "j.journal")).records,
              (std::vector{folderRecord("/w"), countRecord(3)}));
    // Two calls, yet the log below gains a single Flush: the second finds nothing unsynced.
    EXPECT_FALSE(w.sync());
    EXPECT_FALSE(w.sync());
    EXPECT_FALSE(w.unsynced());
    EXPECT_EQ(faulty.log(), (std::vector{FaultyFileSystem::Op::Write, FaultyFileSystem::Op::Flush}));
    // A failing flush is reported, and the writer stops.
    ASSERT_FALSE(w.appendUnsynced(std::vector{countRecord(4)}));
    // Armed after the append, so the first call counted is the flush and not the write.
    faulty.failCall(1);
    EXPECT_TRUE(w.sync());
    EXPECT_TRUE(w.appendUnsynced(std::vector{countRecord(5)}));
}

// One holder at a time, within one process too (two windows of one program); a lock given back,
// or dropped with its object, can be taken again, and the lock file stays for the next taker.
TEST(JournalLock, OneHolderAtATimeAndFreeOnceGivenBack) {
    TempFolder dir;
    const fs::path file = dir / "a.journal.lock";
    std::error_code ec;
    JournalLock first;
    EXPECT_EQ(first.tryTake(file, ec), JournalLock::Outcome::Taken) << ec.message();
    // Taking a lock the object already holds succeeds again and does not count as held elsewhere.
    EXPECT_EQ(first.tryTake(file, ec), JournalLock::Outcome::Taken);
    {
        JournalLock second;
        // A lock owned by the process as a whole, as POSIX fcntl record locks are, would let this
        // second object through.
        EXPECT_EQ(second.tryTake(file, ec), JournalLock::Outcome::HeldElsewhere);
        EXPECT_FALSE(second.held());
        first.release();
        EXPECT_EQ(second.tryTake(file, ec), JournalLock::Outcome::Taken);
        EXPECT_EQ(first.tryTake(file, ec), JournalLock::Outcome::HeldElsewhere);
    }
    // The second lock was never released by hand; the end of its block freed it.
    EXPECT_EQ(first.tryTake(file, ec), JournalLock::Outcome::Taken);
    EXPECT_TRUE(fs::is_regular_file(file));
#ifndef _WIN32 // Windows has no mode bits: the user's own folder keeps the file private there
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
    // A missing folder is reported as Failed with an error code, distinct from HeldElsewhere, and
    // is not created on the way.
    JournalLock nowhere;
    EXPECT_EQ(nowhere.tryTake(dir / "missing" / "a.lock", ec), JournalLock::Outcome::Failed);
    EXPECT_TRUE(ec);
}

TEST(Journal, NamesOfJournalsAndOfJournalsKeptAside) {
    EXPECT_EQ(journalFileName("/home/a/test"), journalFileName("/home/a/test"));
    EXPECT_NE(journalFileName("/home/a/test"), journalFileName("/home/a/test2"));
    // The length is fixed, 16 characters and the extension, however long the folder path is.
    EXPECT_EQ(journalFileName("/x").size(), 16u + std::string(".journal").size());

    const std::string name = journalFileName("/home/a/test");
    // Going from time to name and back must give the same second, also at zero and on a leap day.
    for (const std::time_t t : {std::time_t(0), std::time_t(951782400) /* 2000-02-29 */,
                                std::time_t(1797766496), std::time_t(4102444799)}) {
        const std::string aside = journalAsideName(name, t);
        EXPECT_EQ(journalAsideTime(aside), t) << aside;
    }
    // 1797766496 is 11:34:56 UTC on the day named, so the stamp does not depend on the local time
    // zone.
    EXPECT_EQ(journalAsideName(name, 1797766496), name + ".20261220-113456");
    // In turn: no stamp, a date one digit short, a space for the hyphen, a foreign prefix with a
    // short suffix, and a letter among the digits.
    for (const std::string& bad :
         {name, name + ".2026122-113456", name + ".20261220 113456", "x" + name + ".1",
          std::string("0123456789abcdef.journal.2026122x-113456")})
        EXPECT_FALSE(journalAsideTime(bad)) << bad;
}

} // namespace
} // namespace data
