// The questions of the file in work, numbered from 1 as the wizard counts them.
#pragma once

#include "data/tzapis.h"

#include <array>
#include <span>
#include <vector>

namespace data {

// Slots 1..kLimit hold the stored questions. One slot more, kOverflowSlot, is the place of a
// question entered once kLimit are stored: such a question is never stored (Next refuses it), but
// the editor works on its slot like on any other. Slot 0 is never used.
//
// Copying a question into a slot copies its answers up to its own count: the answers above it keep
// what the slot held, as the question files' readers and writers never look at them.
class QuestionBook {
public:
    static constexpr int kLimit = maxQuestions;
    static constexpr int kOverflowSlot = kLimit + 1;

    // The question in slot number (1..kOverflowSlot); another number gives the unused slot 0.
    TZapis& at(int number);
    const TZapis& at(int number) const;

    // Puts q into slot number (answers above q's count keep what the slot held).
    void store(int number, const TZapis& q);
    // Removes the question in slot number: the questions of slots number+1..last each move up one
    // slot; slot last keeps its question. last is clamped to kOverflowSlot.
    void remove(int number, int last);
    // Inserts q at slot number: the questions of slots number..last each move down one slot. False
    // (nothing changed) when that would push a question beyond kOverflowSlot.
    bool insert(int number, const TZapis& q, int last);
    // Moves the question of slot from to slot to; those between move one slot towards from.
    void move(int from, int to);

    // The questions of a file read whole: slots 1..n; returns the number of the slot after them.
    int assign(const std::vector<TZapis>& questions);
    // The first count stored questions (count clamped to 0..kLimit), as the writer takes them.
    std::span<const TZapis> stored(int count) const;

    bool operator==(const QuestionBook&) const = default;

private:
    static bool inRange(int number) { return number >= 1 && number <= kOverflowSlot; }
    std::array<TZapis, kOverflowSlot + 1> slots_{};
};

} // namespace data
