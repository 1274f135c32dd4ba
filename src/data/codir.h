// The line scrambler. Every line stored in a data file goes through encodeLine, and every line a
// reader interprets through decodeLine; the quiz program unscrambles the same way, so the layout
// is part of the file formats.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace data {

// A source of draws, each an integer 0..8.
using DrawSource = std::function<int()>;

// Replaces the plain line with its scrambled form, drawing from the process's generator.
void encodeLine(std::string& line);

// The same for the plain line that fills the buffer from `from` to its end: it is scrambled where
// it stands and the buffer grows by the difference; what stands before `from` is left as it is.
// A whole file is built this way in one buffer.
void encodeLineAt(std::string& buffer, std::size_t from);

// The same with the draws taken from the given source, in this order: one for every character
// at an even position, five for the tail, then one filler each for groups 1, 2, 3 and 4.
void encodeLine(std::string& line, const DrawSource& draw);

// Replaces a scrambled line with the plain line. Purely positional: it checks nothing and never
// fails, whatever the input.
void decodeLine(std::string& line);

// Whether a line has the layout encodeLine gives every stored line: 43 + n + n/2 characters for n
// plain ones, the opening marker, a digit 0..8 after every plain pair, five digits 0..8 and the
// closing marker, with twenty filler characters at fixed places (the fillers themselves are not
// looked at: another writer may use fillers of its own). A truncated or tampered line has not.
bool hasScrambledLayout(std::string_view line);

// The number of plain characters a scrambled line of this length holds, or -1 when no plain line
// gives that length.
long plainLength(std::size_t scrambledLength);

// One draw 0..8 from the process's generator (seeded once from the clock at start-up).
int drawDigit();

} // namespace data
