// The question book: the slots of the file in work and the moves between them.
#include "data/question_book.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using data::QuestionBook;
using data::TZapis;

TZapis question(const std::string& text, int answers) {
    TZapis q;
    q.questionText = text;
    q.answerCount = std::uint8_t(answers);
    for (int j = 1; j <= answers; ++j) {
        q.answers[std::size_t(j)] = text + "/" + std::to_string(j);
        q.points[std::size_t(j)] = std::uint8_t(j);
    }
    return q;
}

// Slots 1..n hold "q1".."qn" with two answers each.
QuestionBook bookOf(int n) {
    QuestionBook b;
    for (int k = 1; k <= n; ++k)
        b.store(k, question("q" + std::to_string(k), 2));
    return b;
}

std::vector<std::string> texts(const QuestionBook& b, int last) {
    std::vector<std::string> out;
    for (int k = 1; k <= last; ++k)
        out.push_back(b.at(k).questionText);
    return out;
}

using Texts = std::vector<std::string>;

TEST(QuestionBookTest, RemoveInsertAndMoveShiftTheSlotsBetween) {
    struct Case {
        const char* what;
        void (*change)(QuestionBook&);
        Texts expected; // slots 1..5 afterwards
    };
    const Case cases[] = {
        {"remove the first of four", [](QuestionBook& b) { b.remove(1, 4); }, {"q2", "q3", "q4", "q4", "q5"}},
        {"remove the middle", [](QuestionBook& b) { b.remove(2, 4); }, {"q1", "q3", "q4", "q4", "q5"}},
        {"remove the last: nothing moves",
         [](QuestionBook& b) { b.remove(4, 4); },
         {"q1", "q2", "q3", "q4", "q5"}},
        {"insert at 2",
         [](QuestionBook& b) { EXPECT_TRUE(b.insert(2, question("new", 1), 4)); },
         {"q1", "new", "q2", "q3", "q4"}},
        {"move 1 to 3", [](QuestionBook& b) { b.move(1, 3); }, {"q2", "q3", "q1", "q4", "q5"}},
        {"move 4 to 2", [](QuestionBook& b) { b.move(4, 2); }, {"q1", "q4", "q2", "q3", "q5"}},
    };
    for (const Case& c : cases) {
        QuestionBook b = bookOf(5);
        c.change(b);
        EXPECT_EQ(texts(b, 5), c.expected) << c.what;
    }
}

TEST(QuestionBookTest, AQuestionCopiedIntoASlotLeavesTheAnswersAboveItsCountAsTheSlotHeldThem) {
    QuestionBook b;
    b.store(1, question("long", 4));
    b.store(2, question("short", 1));
    b.remove(1, 2);
    const TZapis& moved = b.at(1);
    EXPECT_EQ(moved.questionText, "short");
    EXPECT_EQ(moved.answerCount, 1);
    EXPECT_EQ(moved.answers[1], "short/1");
    // The answers the readers and writers never look at: those of the removed question.
    EXPECT_EQ(moved.answers[3], "long/3");
    EXPECT_EQ(moved.points[4], 4);

    b.assign({question("read", 2)});
    EXPECT_EQ(b.at(1).answers[2], "read/2");
    EXPECT_EQ(b.at(1).answers[3], "long/3");
}

TEST(QuestionBookTest, TheLimitKeepsOneOverflowSlotThatIsNeverStored) {
    QuestionBook b = bookOf(QuestionBook::kLimit);
    // The question entered after the limit has a slot of its own ...
    b.at(QuestionBook::kOverflowSlot) = question("over", 1);
    EXPECT_EQ(b.at(QuestionBook::kOverflowSlot).questionText, "over");
    // ... which the writer never takes.
    EXPECT_EQ(b.stored(QuestionBook::kOverflowSlot).size(), std::size_t(QuestionBook::kLimit));
    EXPECT_EQ(b.stored(QuestionBook::kLimit).back().questionText, "q100");
    EXPECT_TRUE(b.stored(-3).empty());
    // A removal takes the overflow slot along; an insertion that would push beyond it is refused.
    b.remove(QuestionBook::kLimit, QuestionBook::kOverflowSlot + 5);
    EXPECT_EQ(b.at(QuestionBook::kLimit).questionText, "over");
    EXPECT_FALSE(b.insert(1, question("no room", 1), QuestionBook::kOverflowSlot));
    EXPECT_EQ(b.at(1).questionText, "q1");
    // Numbers outside the slots reach the unused slot 0, never another question.
    b.at(0).questionText = "zero";
    EXPECT_EQ(b.at(QuestionBook::kOverflowSlot + 1).questionText, "zero");
    EXPECT_EQ(b.at(-1).questionText, "zero");
}

TEST(QuestionBookTest, AFileReadWholeFillsTheFirstSlotsAndNamesTheNextOne) {
    QuestionBook b;
    EXPECT_EQ(b.assign({}), 1);
    EXPECT_EQ(b.assign({question("a", 1), question("b", 3)}), 3);
    const auto stored = b.stored(2);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], question("a", 1));
    EXPECT_EQ(stored[1], question("b", 3));
}

} // namespace
