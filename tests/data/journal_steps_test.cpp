// A journal read back after any batch of changes holds exactly the contents of that moment: a run
// killed right after a question was removed must not bring the question back.
#include "data/journal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace data {
namespace {

TZapis question(const std::string& text) {
    TZapis q;
    q.questionText = text;
    q.answerCount = 2;
    q.answers[1] = "a";
    q.answers[2] = "b";
    q.points[1] = 1;
    return q;
}

std::vector<TZapis> questions(std::initializer_list<const char*> texts) {
    std::vector<TZapis> out;
    for (const char* t : texts)
        out.push_back(question(t));
    return out;
}

TEST(JournalSteps, EveryBatchReplaysToItsOwnMoment) {
    // The questions of the file in work after each step: stored, removed from the middle, from the
    // end, the file finished (none left), the next one begun, removed down to one.
    const std::vector<std::vector<TZapis>> moments = {
        questions({"1", "2", "3", "4"}), questions({"1", "3", "4"}), questions({"1", "3"}), questions({}),
        questions({"5", "6"}),           questions({"6"}),
    };
    JournalContents before;
    std::vector<JournalRecord> records;
    for (std::size_t step = 0; step < moments.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        JournalContents now = before;
        now.folder = "/w";
        now.questions = moments[step];
        const std::vector<JournalRecord> batch = journalChanges(before, now);
        records.insert(records.end(), batch.begin(), batch.end());
        const JournalReplay replay = replayJournal(records);
        EXPECT_TRUE(replay.complete);
        EXPECT_EQ(replay.contents.questions.size(), now.questions.size());
        EXPECT_EQ(replay.contents, now);
        before = now;
    }
}

} // namespace
} // namespace data
