/*
 * Turns the styles and body of an OpenDocument text archive into a flat list of paragraphs with
 * their text marks, list labels and pictures. The styles are gathered into maps before the body is
 * walked, because paragraphs look them up as they are met. Block elements recurse through blocks,
 * list and rows, and the text of a paragraph through inlines. These methods share the stack of
 * open lists, the counters and the nesting limit, and each must leave the parser on the end tag of
 * the element it was given.
 */
#include "import/document_readers.h"

#include <map>
#include <optional>

namespace import {

namespace {

const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString foNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString drawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString xlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");
const QString xmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Compares the namespace URI and not the prefix, since a document may bind any prefix to these
// namespaces.
bool is(const QXmlStreamReader& x, const QString& ns, QStringView name) {
    return x.namespaceUri() == ns && x.name() == name;
}

// An absent attribute and an empty one both give an empty string, so callers test isEmpty() to
// mean "not set".
QString attr(const QXmlStreamReader& x, const QString& ns, const char* name) {
    return x.attributes().value(ns, QLatin1String(name)).toString();
}

using Look = TextLook;

// Sets only the fields whose attribute is present, so that a style which says nothing about a
// property does not assign it here.
Look readTextProperties(const QXmlStreamReader& x) {
    Look look;
    const QString weight = attr(x, foNs, "font-weight");
    // The weight is a word or a number: "700" passes the 600 limit, while "normal" converts to 0
    // and counts as not bold.
    if (!weight.isEmpty())
        look.bold = weight == QLatin1String("bold") || weight.toInt() >= 600;
    const QString underline = attr(x, styleNs, "text-underline-style");
    if (!underline.isEmpty())
        look.underline = underline != QLatin1String("none");
    const QString background = attr(x, foNs, "background-color");
    if (!background.isEmpty())
        look.highlight =
            background != QLatin1String("transparent") && background.toLower() != QLatin1String("#ffffff");
    const QString colour = attr(x, foNs, "color");
    if (!colour.isEmpty())
        look.colour = colour != QLatin1String("#000000");
    return look;
}

// Parent and list style are kept as names and resolved at lookup, so a style may be read before
// the parent it refers to.
struct Style {
    std::string parent;
    std::string listStyle;
    Look look;
};

// The defaults also serve as the answer for a level that no list style describes: numbered,
// starting at 1.
struct ListLevel {
    ListLabel::Kind kind = ListLabel::Kind::Number;
    int start = 1;
};

ListLabel::Kind kindOfFormat(const QString& format) {
    if (format.isEmpty())
        return ListLabel::Kind::None;
    if (format == QLatin1String("1"))
        return ListLabel::Kind::Number;
    return ListLabel::Kind::Letter; // a, A, i, I and the letters of other alphabets
}

// One list as written: the counters it shares with the lists that continue it.
struct ListFrame {
    std::string style;
    // Key into counters_; lists with the same chain count on from each other.
    std::string chain;
    bool labelled = false; // the current item's first paragraph has had its label
    // Zero-based depth, 0 for an outermost list.
    int level = 0;
    // The number the current item asks for; 0 means that it asks for none and the counter simply
    // goes on.
    int startValue = 0;
};

class OdtReader {
public:
    explicit OdtReader(ZipArchive& zip) : zip_(zip) {}
    DocumentRead read();

private:
    void styles(QXmlStreamReader& x);
    Look lookOf(const std::string& name, int depth = 0) const;
    std::string listStyleOf(const std::string& name, int depth = 0) const;
    void blocks(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    void list(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    DocParagraph paragraph(QXmlStreamReader& x);
    void inlines(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const Look& look);
    void frame(QXmlStreamReader& x, DocParagraph& p);
    void table(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    void rows(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    std::optional<ListLabel> label(const std::string& paragraphStyle);

    ZipArchive& zip_;
    std::map<std::string, Style> styles_; // paragraph and text styles, automatic and common
    std::map<std::string, std::map<int, ListLevel>> listStyles_;
    // One counter per list level for each chain; 0 means that the level has not been counted since
    // it was last reset.
    std::map<std::string, std::vector<int>> counters_;
    std::map<std::string, std::string> chains_; // a list's xml:id → its chain
    std::map<std::string, std::string> lastChainOfStyle_;
    // The lists open at this point, outermost first; empty while a table cell is entered.
    std::vector<ListFrame> lists_;
    int chainCount_ = 0;
    int paragraphs_ = 0;
    // Shared by blocks, list, rows and inlines, so their mixed recursion counts against one limit.
    // Where the limit is hit the element is skipped, and read() then fails the whole document.
    Nesting nesting_;
};

void OdtReader::styles(QXmlStreamReader& x) {
    // Inside office:styles or office:automatic-styles.
    while (x.readNextStartElement()) {
        if (is(x, styleNs, u"style")) {
            Style& s = styles_[attr(x, styleNs, "name").toStdString()];
            s.parent = attr(x, styleNs, "parent-style-name").toStdString();
            s.listStyle = attr(x, styleNs, "list-style-name").toStdString();
            while (x.readNextStartElement()) {
                if (is(x, styleNs, u"text-properties"))
                    s.look = readTextProperties(x);
                x.skipCurrentElement();
            }
        } else if (is(x, textNs, u"list-style")) {
            auto& levels = listStyles_[attr(x, styleNs, "name").toStdString()];
            while (x.readNextStartElement()) {
                // The file counts levels from 1 and the maps from 0: "1" becomes 0 and "10"
                // becomes 9. A missing level converts to 0, gives -1 and is clamped to 0, which
                // keeps the index within the ten counters.
                const int level = std::clamp(attr(x, textNs, "level").toInt() - 1, 0, 9);
                if (is(x, textNs, u"list-level-style-number")) {
                    const QString start = attr(x, textNs, "start-value");
                    levels[level] = {kindOfFormat(attr(x, styleNs, "num-format")),
                                     start.isEmpty() ? 1 : start.toInt()};
                } else {
                    // Every level that is not a numbered one counts as a bullet, picture bullets
                    // included.
                    levels[level] = {ListLabel::Kind::Bullet, 1};
                }
                x.skipCurrentElement();
            }
        } else {
            x.skipCurrentElement();
        }
    }
}

// Resolves the parent first and lays the style's own look over it. The depth limit ends the
// recursion when styles name each other as parents in a circle; an unknown name gives a default
// look.
Look OdtReader::lookOf(const std::string& name, int depth) const {
    const auto s = styles_.find(name);
    if (s == styles_.end() || depth > 20)
        return {};
    Look look = lookOf(s->second.parent, depth + 1);
    look.over(s->second.look);
    return look;
}

// The nearest style up the parent chain that names a list style wins; the result is empty when
// none does.
std::string OdtReader::listStyleOf(const std::string& name, int depth) const {
    const auto s = styles_.find(name);
    if (s == styles_.end() || depth > 20)
        return {};
    return s->second.listStyle.empty() ? listStyleOf(s->second.parent, depth + 1) : s->second.listStyle;
}

// Gives the label of the current list item to the first paragraph that asks, and advances the
// chain's counter on the way. Calling it has side effects, so it must run once per paragraph and
// in document order.
std::optional<ListLabel> OdtReader::label(const std::string& paragraphStyle) {
    if (lists_.empty() || lists_.back().labelled)
        return std::nullopt;
    ListFrame& item = lists_.back();
    // Marked before the format is known, so an item whose level shows no number still uses up its
    // turn, and its second paragraph does not count again.
    item.labelled = true;
    std::string style;
    for (const ListFrame& f : lists_)
        if (style.empty())
            style = f.style;
    if (style.empty())
        style = listStyleOf(paragraphStyle);
    const auto levels = listStyles_.find(style);
    auto levelOf = [&](int l) {
        if (levels != listStyles_.end())
            if (const auto lv = levels->second.find(l); lv != levels->second.end())
                return lv->second;
        return ListLevel{};
    };
    // Counters belong to the outermost list's chain, so nested lists and later lists that continue
    // it work on the same ten numbers. The resize fills new entries with 0 and keeps those already
    // there.
    std::vector<int>& counters = counters_[lists_.front().chain];
    counters.resize(10, 0);
    const int l = std::min(item.level, 9);
    // With a level start of 3 and no start value on the items, the first item finds 0 and takes 3,
    // and the next takes 4. An item with start value 7 takes 7, and the one after it 8.
    if (item.startValue > 0)
        counters[std::size_t(l)] = item.startValue;
    else
        counters[std::size_t(l)] =
            counters[std::size_t(l)] == 0 ? levelOf(l).start : counters[std::size_t(l)] + 1;
    // Deeper levels begin anew under each item: after 1, a, b, the item 2 clears the letters, so
    // its first sub-item is a again.
    for (int d = l + 1; d < 10; ++d)
        counters[std::size_t(d)] = 0;
    ListLabel label;
    label.kind = levelOf(l).kind;
    if (label.kind == ListLabel::Kind::None)
        return std::nullopt;
    label.level = l;
    label.value = counters[std::size_t(l)];
    label.list = lists_.front().chain;
    return label;
}

void OdtReader::frame(QXmlStreamReader& x, DocParagraph& p) {
    bool object = false;
    std::string image;
    while (x.readNextStartElement()) {
        if (is(x, drawNs, u"object") || is(x, drawNs, u"object-ole")) {
            object = true;
        } else if (is(x, drawNs, u"image") && image.empty()) {
            image = attr(x, xlinkNs, "href").toStdString();
        }
        x.skipCurrentElement();
    }
    // The object is tested first because a frame usually holds an embedded object together with a
    // replacement image, and only the object's loss is to be reported.
    if (object)
        p.lostPictures.push_back(wording::embeddedObjectLost());
    else if (!image.empty()) {
        // An empty part name means that the link does not lead into the archive, so the picture is
        // noted as lost instead of being read.
        const std::string part = resolvePart("content.xml", image);
        if (part.empty())
            p.lostPictures.push_back(wording::odtOutsidePictureLost(image));
        else
            takePicturePart(zip_, part, p);
    }
}

// Walks mixed content by hand, since readNextStartElement() would pass over the text between
// elements. Every child is consumed up to its own end tag, so the first end tag seen here closes
// the element this call was given.
void OdtReader::inlines(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const Look& look) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement())
            return;
        if (x.isCharacters()) {
            text.append(x.text().toString(), look.marks());
            continue;
        }
        if (!x.isStartElement())
            continue;
        if (is(x, textNs, u"s")) {
            text.blank();
            x.skipCurrentElement();
        } else if (is(x, textNs, u"tab")) {
            text.blank();
            x.skipCurrentElement();
        } else if (is(x, textNs, u"line-break")) {
            text.lineBreak();
            x.skipCurrentElement();
        } else if (is(x, textNs, u"span")) {
            // The span works on a copy, so text after it returns to the surrounding look.
            Look inner = look;
            inner.over(lookOf(attr(x, textNs, "style-name").toStdString()));
            inlines(x, text, p, inner);
        } else if (is(x, drawNs, u"frame")) {
            frame(x, p);
        } else if (is(x, textNs, u"note") || is(x, officeNs, u"annotation") ||
                   is(x, officeNs, u"annotation-end") || is(x, textNs, u"number") ||
                   is(x, drawNs, u"custom-shape") || is(x, drawNs, u"text-box")) {
            x.skipCurrentElement();
        } else {
            inlines(x, text, p, look); // links, fields, ruby, ...: the text they show
        }
    }
}

DocParagraph OdtReader::paragraph(QXmlStreamReader& x) {
    DocParagraph p;
    p.number = ++paragraphs_;
    const std::string style = attr(x, textNs, "style-name").toStdString();
    const bool heading = x.name() == u"h";
    ParagraphText text;
    inlines(x, text, p, lookOf(style));
    text.finish(p);
    // A heading does not ask for a label, so inside a list item it leaves the label for the next
    // paragraph.
    if (!heading)
        p.list = label(style);
    return p;
}

// Settles which chain an outermost list belongs to, then reads its items with the list on the
// stack. The frame must be complete before it is pushed, as the stack holds a copy.
void OdtReader::list(QXmlStreamReader& x, std::vector<DocParagraph>& out) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    ListFrame frame;
    frame.style = attr(x, textNs, "style-name").toStdString();
    frame.level = int(lists_.size());
    if (lists_.empty()) {
        const std::string id = attr(x, xmlNs, "id").toStdString();
        const std::string continues = attr(x, textNs, "continue-list").toStdString();
        const bool continuing = attr(x, textNs, "continue-numbering") == QLatin1String("true");
        // An explicit reference to an earlier list comes first, then the latest outermost list of
        // the same style, and otherwise a new chain starts. If list "a" ended at 2 and this one
        // continues it, both have chain l1 and the first item here is 3.
        if (!continues.empty() && chains_.count(continues))
            frame.chain = chains_[continues];
        else if (continuing && lastChainOfStyle_.count(frame.style))
            frame.chain = lastChainOfStyle_[frame.style];
        else
            frame.chain = "l" + std::to_string(++chainCount_);
        if (!id.empty())
            chains_[id] = frame.chain;
        lastChainOfStyle_[frame.style] = frame.chain;
    } else {
        frame.chain = lists_.front().chain;
    }
    lists_.push_back(frame);
    while (x.readNextStartElement()) {
        if (is(x, textNs, u"list-item") || is(x, textNs, u"list-header")) {
            // A list header starts out as labelled, so none of its paragraphs takes a number or
            // moves the counter.
            lists_.back().labelled = is(x, textNs, u"list-header");
            const QString start = attr(x, textNs, "start-value");
            lists_.back().startValue = start.isEmpty() ? 0 : start.toInt();
            blocks(x, out);
        } else {
            x.skipCurrentElement();
        }
    }
    lists_.pop_back();
    if (!lists_.empty())
        lists_.back().labelled = true; // the item's later paragraphs carry no label
}

// Makes one paragraph of each table row. Row groups only wrap rows, so they are entered by
// recursion and their rows land in the same output.
void OdtReader::rows(QXmlStreamReader& x, std::vector<DocParagraph>& out) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (x.readNextStartElement()) {
        if (is(x, tableNs, u"table-row")) {
            DocParagraph row;
            // The number the first paragraph in the row is about to get; paragraphs_ itself moves
            // only when paragraph() runs.
            row.number = paragraphs_ + 1;
            while (x.readNextStartElement()) {
                if (!is(x, tableNs, u"table-cell")) {
                    x.skipCurrentElement();
                    continue;
                }
                std::vector<DocParagraph> inside;
                // A cell starts with no open lists, so a list in it begins at level 0 with its own
                // chain. Without this, a table inside a list item would take that item's label and
                // depth. The outer stack is put back after the cell.
                const std::vector<ListFrame> outer = std::exchange(lists_, {});
                blocks(x, inside);
                lists_ = outer;
                addCell(row, inside);
            }
            out.push_back(std::move(row));
        } else if (is(x, tableNs, u"table-header-rows") || is(x, tableNs, u"table-rows") ||
                   is(x, tableNs, u"table-row-group")) {
            rows(x, out);
        } else {
            x.skipCurrentElement();
        }
    }
}

void OdtReader::blocks(QXmlStreamReader& x, std::vector<DocParagraph>& out) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (x.readNextStartElement()) {
        if (is(x, textNs, u"p") || is(x, textNs, u"h"))
            out.push_back(paragraph(x));
        else if (is(x, textNs, u"list"))
            list(x, out);
        else if (is(x, tableNs, u"table"))
            rows(x, out);
        else if (is(x, textNs, u"section"))
            blocks(x, out);
        else
            x.skipCurrentElement(); // tracked changes (the deleted text), indexes, forms, ...
    }
}

DocumentRead OdtReader::read() {
    std::vector<DocParagraph> paragraphs;
    for (const char* name : {"styles.xml", "content.xml"}) {
        ZipPart part = zip_.read(name);
        if (!part.has_value()) {
            // A package without styles.xml is still read, with styles from content.xml alone; any
            // other trouble with that part, or a missing content.xml, ends the reading.
            if (std::string(name) == "content.xml" || part.error().trouble != DocumentTrouble::PartMissing)
                return data::fail(part.error());
            continue;
        }
        const std::string& bytes = part.value();
        // fromRawData() does not copy the bytes, so part must outlive the parser; it does, being
        // declared before it in the same pass.
        QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
        // Wrapper elements are simply walked through until a known one appears. The loop stops at
        // a document type declaration, and the check below turns that into a failure.
        while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid &&
               x.tokenType() != QXmlStreamReader::DTD) {
            if (!x.isStartElement())
                continue;
            if (is(x, officeNs, u"styles") || is(x, officeNs, u"automatic-styles"))
                styles(x);
            else if (is(x, officeNs, u"text"))
                blocks(x, paragraphs);
        }
        if (nesting_.tooDeep())
            return data::fail(nestingError(name));
        if (x.hasError() || x.tokenType() == QXmlStreamReader::DTD)
            return data::fail(xmlError(x, name));
    }
    return paragraphs;
}

} // namespace

DocumentRead readOdt(ZipArchive& zip) {
    return OdtReader(zip).read();
}

} // namespace import
