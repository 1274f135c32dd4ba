// The readers of the two word processors' documents: Word's .docx (WordprocessingML) and
// LibreOffice's .odt (OpenDocument text), both a zip archive of XML parts.
#pragma once

#include "data/result.h"
#include "import/document_model.h"
#include "import/zip_archive.h"
#include "wording/import_messages.h"

#include <QXmlStreamReader>
#include <optional>
#include <string>
#include <vector>

namespace import {

// How a piece of text looks, each property unset until a style or the text itself sets it; a
// later setting overrides an earlier one.
struct TextLook {
    std::optional<bool> bold, underline, highlight, colour, hidden;

    void over(const TextLook& o) {
        for (auto [mine, theirs] : {std::pair{&bold, &o.bold},
                                    {&underline, &o.underline},
                                    {&highlight, &o.highlight},
                                    {&colour, &o.colour},
                                    {&hidden, &o.hidden}})
            if (theirs->has_value())
                *mine = *theirs;
    }
    unsigned char marks() const {
        return static_cast<unsigned char>(
            (bold.value_or(false) ? Bold : 0) | (underline.value_or(false) ? Underline : 0) |
            (highlight.value_or(false) ? Highlight : 0) | (colour.value_or(false) ? Colour : 0));
    }
};

// How deep the readers have descended into the elements of a part. A document nests a few
// levels; a hostile one could nest thousands, which would exhaust the stack: past the limit the
// element is skipped and the part refused.
class Nesting {
public:
    static constexpr int limit = 200;

    class Guard {
    public:
        explicit Guard(Nesting& n) : n_(n), ok_(++n.depth_ <= limit) {
            if (!ok_)
                n.tooDeep_ = true;
        }
        ~Guard() { --n_.depth_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        bool ok() const { return ok_; }

    private:
        Nesting& n_;
        bool ok_;
    };

    bool tooDeep() const { return tooDeep_; }

private:
    int depth_ = 0;
    bool tooDeep_ = false;
};

// A part nested past the limit.
DocumentDamage nestingError(const std::string& part);

// The paragraphs of a document, or what is wrong with its parts.
using DocumentRead = data::Result<std::vector<DocParagraph>, DocumentDamage>;

// Tracked changes read as accepted, comments, footnotes and hidden text dropped, fields and
// hyperlinks as the text they show, the lists' numbers and letters worked out.
DocumentRead readDocx(ZipArchive& zip);
DocumentRead readOdt(ZipArchive& zip);

// A part whose reader stopped at bad XML, with the line; a document type declaration is refused
// (a document needs none, and its entities could be made to grow without end).
DocumentDamage xmlError(const QXmlStreamReader& xml, const std::string& part);

// A picture part of the archive: a Picture, or the note of why it stays behind.
void takePicturePart(ZipArchive& zip, const std::string& name, DocParagraph& into);

// A table cell read as its paragraphs: their texts joined by a blank become the row's next cell,
// their pictures the row's.
void addCell(DocParagraph& row, std::vector<DocParagraph>& inside);

// "word/media/image1.png" from "media/image1.png" beside "word/document.xml"; "" when the target
// leaves the archive.
std::string resolvePart(const std::string& base, const std::string& target);

} // namespace import
