// A document as the import reads it: its paragraphs in order, each with its text, how its
// characters are marked (bold, underlined, highlighted, coloured), the label its list gives it and
// its pictures. The Word and LibreOffice readers produce it; a text file gives one paragraph a line.
#pragma once

#include "import/import_source.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace import {

// How a character is marked; a right answer is often marked in a way the other answers are not.
enum Mark : unsigned char { Bold = 1, Underline = 2, Highlight = 4, Colour = 8 };

// The label that a list of the word processor gives a paragraph (the text does not hold it).
struct ListLabel {
    enum class Kind { Number, Letter, Bullet, None };
    Kind kind = Kind::Number;
    int level = 0;    // 0: the outermost
    int value = 0;    // the number or the letter's place, 1-based
    std::string list; // which list: paragraphs of one list count on together
};

struct DocParagraph {
    int number = 0;                   // 1-based, as the reader counts the document's paragraphs
    QString text;                     // blanks folded, trimmed
    std::vector<unsigned char> marks; // one per character of text
    std::optional<ListLabel> list{};
    std::vector<Picture> pictures{};
    std::vector<std::string> lostPictures{}; // pictures it cannot carry, said as the report says them
    std::vector<QString> cells{};            // a table row: the text of each cell
};
// In DocParagraph::text, a line break inside the paragraph.
inline constexpr char16_t lineBreakChar = u'\n';

// Gathers a paragraph's text piece by piece, each piece with its marks; blanks are folded into one
// and the ends trimmed at finish().
class ParagraphText {
public:
    void append(const QString& piece, unsigned char marks);
    void blank() { append(QStringLiteral(" "), 0); }
    // A line break inside the paragraph (Shift+Enter): the layout reads the lines apart, as
    // teachers type answers under a question that way too.
    void lineBreak();
    bool empty() const { return text_.isEmpty(); }
    void finish(DocParagraph& into);

private:
    QString text_;
    std::vector<unsigned char> marks_;
};

// What the layout reader made of the paragraphs; questions in UTF-8, not yet in the code page.
struct LaidOutAnswer {
    std::string text;
    bool right = false;
};

struct LaidOutQuestion {
    Place place;
    std::string text;
    std::vector<LaidOutAnswer> answers;
    std::optional<Picture> picture{};
    std::vector<std::string> notes{};
};

struct LaidOut {
    std::vector<LaidOutQuestion> questions;
    std::vector<Skipped> skipped;
};

// Finds the questions, their answers and the right ones in the paragraphs (see layout.cpp for the
// layouts understood). unit says how places are counted: paragraphs of a document or lines.
LaidOut layOut(const std::vector<DocParagraph>& paragraphs, Place::Unit unit);

// The lines of a text file as paragraphs, without marks or lists.
std::vector<DocParagraph> textParagraphs(std::string_view utf8);

// The format of a picture by its first bytes: "png", "jpeg", "gif", "bmp", "emf", "wmf" or "".
std::string pictureFormat(std::string_view bytes);

} // namespace import
