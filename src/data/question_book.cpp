/*
 * Shifts questions between numbered slots, each copy going through store. Since store merges into
 * the slot, leftover answers above a question's count stay with the slot and do not travel with
 * the question.
 */
#include "data/question_book.h"

#include <algorithm>

namespace data {

TZapis& QuestionBook::at(int number) {
    return slots_[std::size_t(inRange(number) ? number : 0)];
}

const TZapis& QuestionBook::at(int number) const {
    return slots_[std::size_t(inRange(number) ? number : 0)];
}

void QuestionBook::store(int number, const TZapis& q) {
    TZapis& to = at(number);
    to.questionText = q.questionText;
    to.answerCount = q.answerCount;
    to.severalRight = q.severalRight;
    to.hasPicture = q.hasPicture;
    to.pictureName = q.pictureName;
    // Bounds the copy even if answerCount exceeds maxAnswers.
    const std::size_t count = std::min<std::size_t>(q.answerCount, maxAnswers);
    for (std::size_t j = 1; j <= count; ++j) {
        to.answers[j] = q.answers[j];
        to.points[j] = q.points[j];
    }
}

void QuestionBook::remove(int number, int last) {
    if (!inRange(number))
        return;
    last = std::min(last, kOverflowSlot);
    // Ascending, so each slot is read before it is overwritten: remove(2, 4) copies 3 to 2, then 4
    // to 3.
    for (int k = number + 1; k <= last; ++k)
        store(k - 1, slots_[std::size_t(k)]);
}

bool QuestionBook::insert(int number, const TZapis& q, int last) {
    if (!inRange(number) || last >= kOverflowSlot)
        return false;
    // Descending for the same reason; with number above last nothing shifts.
    for (int k = last; k >= number; --k)
        store(k + 1, slots_[std::size_t(k)]);
    store(number, q);
    return true;
}

void QuestionBook::move(int from, int to) {
    if (!inRange(from) || !inRange(to) || from == to)
        return;
    // A copy, because the first shift overwrites slot from.
    const TZapis moved = at(from);
    if (from < to)
        for (int k = from; k < to; ++k)
            store(k, slots_[std::size_t(k + 1)]);
    else
        for (int k = from; k > to; --k)
            store(k, slots_[std::size_t(k - 1)]);
    store(to, moved);
}

int QuestionBook::assign(const std::vector<TZapis>& questions) {
    int k = 1;
    for (const TZapis& q : questions) {
        // Further questions are dropped, and the result is then kOverflowSlot + 1, no valid slot.
        if (k > kOverflowSlot)
            break;
        store(k, q);
        ++k;
    }
    return k;
}

std::span<const TZapis> QuestionBook::stored(int count) const {
    // A view, not a copy: later changes to the slots show through it.
    return {slots_.data() + 1, std::size_t(std::clamp(count, 0, kLimit))};
}

} // namespace data
