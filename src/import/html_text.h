// Text written in a learning platform's editor, as the one line of plain text that the quiz
// program shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace files_cli {

struct PlainText {
    std::string text;                  // UTF-8, one line, blanks folded, trimmed
    std::vector<std::string> pictures; // the "src" of every <img>, in order; pictures are not carried
};

// HTML to plain text: tags dropped ("<br>", "<p>", "<div>", "<li>" and the other block tags as one
// blank), comments, scripts and styles dropped, named and numeric character references decoded
// (a no-break space as a blank), every run of blanks folded into one. A "<" that opens no tag and
// an unknown reference stay as they are.
PlainText htmlToText(std::string_view html);

// Markdown emphasis marks ("**", "__", "*", "_" around words, "`") dropped; blanks folded.
std::string markdownToText(std::string_view text);

} // namespace files_cli
