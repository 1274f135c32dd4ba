/*
 * Turns the XML parts of a Word .docx archive into a flat list of DocParagraph values. Styles,
 * numbering and relations are read first into maps, because the walk over word/document.xml looks
 * up looks, list labels and picture targets in them. That walk is a set of recursive methods over
 * one forward-only QXmlStreamReader: each is entered on a start element and must leave the reader
 * on the matching end, or its caller's loop goes wrong. List counters and paragraph numbers build
 * up in document order, so one DocxReader serves one document. XML errors inside the walk are
 * checked once, after it.
 */
#include "import/document_readers.h"

#include <map>
#include <optional>

namespace import {

namespace {

const QString wNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString mathNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math");
const QString rNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Compares the local name only, so w:r and m:r both match; code that must tell them apart looks at
// namespaceUri() as well.
bool named(const QXmlStreamReader& x, QStringView name) {
    return x.name() == name;
}

QString wVal(const QXmlStreamReader& x) {
    return x.attributes().value(wNs, QStringLiteral("val")).toString();
}

// On/off properties: present without a value means on.
bool onOff(const QXmlStreamReader& x) {
    // The value "none" counts as off for w:u and w:highlight, whose value names a kind: "single"
    // or "yellow" gives true, "none" gives false.
    const QString v = wVal(x);
    return v.isEmpty() || !(v == QLatin1String("0") || v == QLatin1String("false") ||
                            v == QLatin1String("off") || v == QLatin1String("none"));
}

// A run's look, and the character style it names.
struct RunLook : TextLook {
    std::string style;
};

// Expects the reader on the start of rPr and leaves it on its end. A property that is not present
// is not assigned, so the look says only what this rPr states and can be laid over an inherited
// one.
RunLook readRunLook(QXmlStreamReader& x) {
    RunLook look;
    while (x.readNextStartElement()) {
        const QString v = wVal(x);
        if (named(x, u"b"))
            look.bold = onOff(x);
        else if (named(x, u"u"))
            look.underline = onOff(x);
        else if (named(x, u"highlight"))
            look.highlight = onOff(x);
        else if (named(x, u"shd")) {
            const QString fill = x.attributes().value(wNs, QStringLiteral("fill")).toString().toLower();
            look.highlight =
                !fill.isEmpty() && fill != QLatin1String("auto") && fill != QLatin1String("ffffff");
        } else if (named(x, u"color"))
            look.colour =
                !v.isEmpty() && v.toLower() != QLatin1String("auto") && v != QLatin1String("000000");
        else if (named(x, u"vanish"))
            look.hidden = onOff(x);
        else if (named(x, u"rStyle"))
            look.style = v.toStdString();
        // Moves past the child's end tag. Without it readNextStartElement() would meet that end
        // tag, return false and end the loop after the first property.
        x.skipCurrentElement();
    }
    return look;
}

struct NumberRef {
    std::string numId;
    int level = 0;
};

struct Style {
    std::string basedOn;
    RunLook run;
    std::optional<NumberRef> number;
};

struct Level {
    int start = 1;
    ListLabel::Kind kind = ListLabel::Kind::Number;
};

// Numbering takes two steps: a paragraph's numId finds a Num, and its abstract id finds the
// levels. startOverride holds the start values that one instance sets for itself, by level.
struct Numbering {
    std::map<std::string, std::map<int, Level>> abstracts;
    struct Num {
        std::string abstract;
        std::map<int, int> startOverride;
    };
    std::map<std::string, Num> nums;
};

ListLabel::Kind kindOf(const QString& fmt) {
    if (fmt == QLatin1String("bullet"))
        return ListLabel::Kind::Bullet;
    if (fmt == QLatin1String("none"))
        return ListLabel::Kind::None;
    if (fmt.startsWith(QLatin1String("decimal")) || fmt.isEmpty())
        return ListLabel::Kind::Number;
    return ListLabel::Kind::Letter; // letters of any alphabet, Roman numbers
}

// The result is engaged even when numId is missing or "0". paragraph() relies on that: a direct
// numPr with numId 0 keeps the style's numbering from being looked up, and label() then gives no
// label.
std::optional<NumberRef> readNumPr(QXmlStreamReader& x) {
    NumberRef ref;
    while (x.readNextStartElement()) {
        if (named(x, u"ilvl"))
            ref.level = std::clamp(wVal(x).toInt(), 0, 8);
        else if (named(x, u"numId"))
            ref.numId = wVal(x).toStdString();
        x.skipCurrentElement();
    }
    return ref;
}

class DocxReader {
public:
    explicit DocxReader(ZipArchive& zip) : zip_(zip) {}
    DocumentRead read();

private:
    using PartRead = data::Result<void, DocumentDamage>;
    data::Result<std::optional<std::string>, DocumentDamage> part(const std::string& name, bool needed);
    PartRead readStyles(const std::string& bytes);
    PartRead readNumbering(const std::string& bytes);
    PartRead readRels(const std::string& bytes);
    PartRead readSideParts();
    void body(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    DocParagraph paragraph(QXmlStreamReader& x);
    void inlines(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const RunLook& base);
    void run(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const RunLook& base);
    void picture(QXmlStreamReader& x, DocParagraph& p);
    void table(QXmlStreamReader& x, std::vector<DocParagraph>& out);
    RunLook styleLook(const std::string& id, int depth = 0) const;
    std::optional<NumberRef> styleNumber(const std::string& id, int depth = 0) const;
    std::optional<ListLabel> label(const NumberRef& ref);

    ZipArchive& zip_;
    std::map<std::string, Style> styles_;
    Numbering numbering_;
    std::map<std::string, std::string> rels_;
    // Nine running values per list, keyed by the list name that label() builds. A value is the
    // last number given at that level, or one less than its start.
    std::map<std::string, std::vector<int>> counters_;
    int paragraphs_ = 0;
    Nesting nesting_;
};

// The part's bytes; nothing for a part the document may lack and does not have; the damage of a
// part that is there but cannot be read, or of a needed part that is missing.
data::Result<std::optional<std::string>, DocumentDamage> DocxReader::part(const std::string& name,
                                                                          bool needed) {
    ZipPart p = zip_.read(name);
    if (p.has_value())
        return std::optional<std::string>(std::move(p).value());
    if (needed || p.error().trouble != DocumentTrouble::PartMissing)
        return data::fail(p.error());
    return std::optional<std::string>();
}

DocxReader::PartRead DocxReader::readStyles(const std::string& bytes) {
    // fromRawData() does not copy, so bytes must outlive the reader.
    QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    // The style being read. Entries of a std::map stay in place when others are added, so the
    // pointer holds. While it is null, an rPr ahead of the first style, such as the document
    // defaults, is passed over.
    Style* current = nullptr;
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid) {
        // Leaving the loop here keeps DTD as the current token, which the test after the loop
        // turns into a failure. A part with a DTD is thus refused before its content is read.
        if (x.tokenType() == QXmlStreamReader::DTD)
            break;
        if (!x.isStartElement())
            continue;
        if (named(x, u"style"))
            current = &styles_[x.attributes().value(wNs, QStringLiteral("styleId")).toString().toStdString()];
        else if (current && named(x, u"basedOn"))
            current->basedOn = wVal(x).toStdString();
        else if (current && named(x, u"numPr"))
            current->number = readNumPr(x);
        else if (current && named(x, u"rPr"))
            current->run = readRunLook(x);
    }
    if (x.hasError() || x.tokenType() == QXmlStreamReader::DTD)
        return data::fail(xmlError(x, "word/styles.xml"));
    return {};
}

DocxReader::PartRead DocxReader::readNumbering(const std::string& bytes) {
    QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    // At most one of abstract and num is set, and it tells which definition an element belongs to.
    // level may still point into an earlier abstract list, so it is used only together with
    // abstract: a start inside an instance's lvlOverride then leaves that list alone.
    std::map<int, Level>* abstract = nullptr;
    Level* level = nullptr;
    Numbering::Num* num = nullptr;
    int overrideLevel = 0;
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid) {
        if (x.tokenType() == QXmlStreamReader::DTD)
            break;
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (named(x, u"abstractNum")) {
            abstract =
                &numbering_.abstracts[a.value(wNs, QStringLiteral("abstractNumId")).toString().toStdString()];
            num = nullptr;
        } else if (named(x, u"num")) {
            num = &numbering_.nums[a.value(wNs, QStringLiteral("numId")).toString().toStdString()];
            abstract = nullptr;
        } else if (named(x, u"lvl") && abstract) {
            level = &(*abstract)[std::clamp(a.value(wNs, QStringLiteral("ilvl")).toInt(), 0, 8)];
        } else if (named(x, u"start") && level && abstract) {
            level->start = wVal(x).toInt();
        } else if (named(x, u"numFmt") && level && abstract) {
            level->kind = kindOf(wVal(x));
        } else if (named(x, u"abstractNumId") && num) {
            num->abstract = wVal(x).toStdString();
        } else if (named(x, u"lvlOverride") && num) {
            overrideLevel = std::clamp(a.value(wNs, QStringLiteral("ilvl")).toInt(), 0, 8);
        } else if (named(x, u"startOverride") && num) {
            num->startOverride[overrideLevel] = wVal(x).toInt();
        }
    }
    if (x.hasError() || x.tokenType() == QXmlStreamReader::DTD)
        return data::fail(xmlError(x, "word/numbering.xml"));
    return {};
}

DocxReader::PartRead DocxReader::readRels(const std::string& bytes) {
    QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid) {
        if (x.tokenType() == QXmlStreamReader::DTD)
            break;
        if (!x.isStartElement() || !named(x, u"Relationship"))
            continue;
        const auto a = x.attributes();
        // A target outside the archive gets no entry, so picture() finds nothing under its id and
        // notes the picture as lost.
        if (a.value(QStringLiteral("TargetMode")) == QLatin1String("External"))
            continue;
        rels_[a.value(QStringLiteral("Id")).toString().toStdString()] =
            resolvePart("word/document.xml", a.value(QStringLiteral("Target")).toString().toStdString());
    }
    if (x.hasError() || x.tokenType() == QXmlStreamReader::DTD)
        return data::fail(xmlError(x, "word/_rels/document.xml.rels"));
    return {};
}

// The styles, the lists' numbering and the relations, each read when the document has it; the
// first damaged part stops the reading.
DocxReader::PartRead DocxReader::readSideParts() {
    using Reader = PartRead (DocxReader::*)(const std::string&);
    const std::pair<const char*, Reader> sides[] = {
        {"word/styles.xml", &DocxReader::readStyles},
        {"word/numbering.xml", &DocxReader::readNumbering},
        {"word/_rels/document.xml.rels", &DocxReader::readRels},
    };
    for (const auto& [name, reader] : sides) {
        const auto bytes = part(name, false);
        if (!bytes.has_value())
            return data::fail(bytes.error());
        if (!bytes.value())
            continue;
        if (const PartRead read = (this->*reader)(*bytes.value()); !read.has_value())
            return read;
    }
    return {};
}

// Builds the look from the root of the basedOn chain down, so a nearer style is laid over the ones
// it derives from. The depth limit ends a chain that loops back on itself.
RunLook DocxReader::styleLook(const std::string& id, int depth) const {
    const auto s = styles_.find(id);
    if (s == styles_.end() || depth > 20)
        return {};
    RunLook look = styleLook(s->second.basedOn, depth + 1);
    look.over(s->second.run);
    return look;
}

// Unlike looks, numbering is not merged: the nearest style in the chain that has a numPr decides
// both list and level.
std::optional<NumberRef> DocxReader::styleNumber(const std::string& id, int depth) const {
    const auto s = styles_.find(id);
    if (s == styles_.end() || depth > 20)
        return std::nullopt;
    return s->second.number ? s->second.number : styleNumber(s->second.basedOn, depth + 1);
}

// The label of a numbered paragraph. Numbering instances of one abstract list count on together
// unless an instance restarts its levels, as Word counts them.
std::optional<ListLabel> DocxReader::label(const NumberRef& ref) {
    const auto num = numbering_.nums.find(ref.numId);
    if (ref.numId.empty() || ref.numId == "0" || num == numbering_.nums.end())
        return std::nullopt;
    const auto abstract = numbering_.abstracts.find(num->second.abstract);
    const std::map<int, Level> noLevels;
    const std::map<int, Level>& levels = abstract == numbering_.abstracts.end() ? noLevels : abstract->second;
    // The letter keeps the two kinds of id apart: instance 4 of abstract list 2 counts as "a2"
    // together with its siblings when it has no overrides, and alone as "n4" when it has one.
    const std::string list = num->second.startOverride.empty() ? "a" + num->second.abstract : "n" + ref.numId;
    auto startOf = [&](int l) {
        if (const auto o = num->second.startOverride.find(l); o != num->second.startOverride.end())
            return o->second;
        const auto lv = levels.find(l);
        return lv == levels.end() ? 1 : lv->second.start;
    };
    std::vector<int>& counters = counters_[list];
    // Set to one below the start, since each use adds one before the value is read: a start of 5
    // is stored as 4, and the first label is 5.
    if (counters.empty())
        for (int l = 0; l < 9; ++l)
            counters.push_back(startOf(l) - 1);
    // Adds one at this level and sets the deeper ones back. With starts of 1, paragraphs at levels
    // 0, 0, 1, 1, 0, 1 get the values 1, 2, 1, 2, 3, 1.
    ++counters[std::size_t(ref.level)];
    for (int l = ref.level + 1; l < 9; ++l)
        counters[std::size_t(l)] = startOf(l) - 1;
    const auto lv = levels.find(ref.level);
    ListLabel label;
    label.kind = lv == levels.end() ? ListLabel::Kind::Number : lv->second.kind;
    // Tested after the counting, so a paragraph without a visible label still moves the counters
    // on.
    if (label.kind == ListLabel::Kind::None)
        return std::nullopt;
    label.level = ref.level;
    label.value = counters[std::size_t(ref.level)];
    label.list = list;
    return label;
}

void DocxReader::picture(QXmlStreamReader& x, DocParagraph& p) {
    // Inside a drawing, VML picture or embedded object: the first picture it refers to.
    bool taken = false;
    // The caller stands on the opening tag, so one element is already open, and the walk ends when
    // that one closes. For a drawing that holds one empty child, depth goes 1, 2, 1, 0. On broken
    // XML atEnd() ends the loop.
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isEndElement()) {
            --depth;
            continue;
        }
        if (!x.isStartElement())
            continue;
        ++depth;
        const auto a = x.attributes();
        QString id;
        if (named(x, u"blip"))
            id = a.value(rNs, QStringLiteral("embed")).toString();
        else if (named(x, u"imagedata"))
            id = a.value(rNs, QStringLiteral("id")).toString();
        // Goes on after the first picture instead of returning, as the rest of the element must
        // still be consumed for the caller.
        if (id.isEmpty() || taken)
            continue;
        // Set before the lookup, so a first picture that cannot be found is noted as lost and a
        // later one does not take its place.
        taken = true;
        const auto rel = rels_.find(id.toStdString());
        if (rel == rels_.end() || rel->second.empty())
            p.lostPictures.push_back(wording::outsidePictureLost(id.toStdString()));
        else
            takePicturePart(zip_, rel->second, p);
    }
}

void DocxReader::run(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const RunLook& base) {
    RunLook look = base;
    while (x.readNextStartElement()) {
        if (named(x, u"rPr")) {
            const RunLook direct = readRunLook(x);
            // From weakest to strongest: paragraph style, then character style, then the run's
            // direct properties.
            if (!direct.style.empty())
                look.over(styleLook(direct.style));
            look.over(direct);
            continue;
        }
        if (named(x, u"t")) {
            const QString t = x.readElementText();
            if (!look.hidden.value_or(false))
                text.append(t, look.marks());
        } else if (named(x, u"tab")) {
            text.blank();
            x.skipCurrentElement();
        } else if (named(x, u"br") || named(x, u"cr")) {
            text.lineBreak();
            x.skipCurrentElement();
        } else if (named(x, u"noBreakHyphen")) {
            text.append(QStringLiteral("-"), look.marks());
            x.skipCurrentElement();
        } else if (named(x, u"drawing") || named(x, u"pict") || named(x, u"object")) {
            picture(x, p);
        } else if (named(x, u"AlternateContent")) {
            // The newer form of the content (the first choice); the fallback repeats it.
            bool chosen = false;
            while (x.readNextStartElement()) {
                if (named(x, u"Choice") && !chosen) {
                    chosen = true;
                    picture(x, p);
                } else {
                    x.skipCurrentElement();
                }
            }
        } else {
            x.skipCurrentElement(); // deleted text, field codes, note and comment references, ...
        }
    }
}

void DocxReader::inlines(QXmlStreamReader& x, ParagraphText& text, DocParagraph& p, const RunLook& base) {
    // The file decides how deep elements nest, so the recursion is bounded. Past the limit the
    // element is skipped to keep the reader in step, and read() then refuses the document rather
    // than return it with text left out.
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (x.readNextStartElement()) {
        if (named(x, u"r")) {
            run(x, text, p, base);
        } else if (named(x, u"ins") || named(x, u"moveTo") || named(x, u"hyperlink") ||
                   named(x, u"smartTag") || named(x, u"fldSimple") || named(x, u"sdt") ||
                   named(x, u"sdtContent") || named(x, u"customXml") || named(x, u"bdo") ||
                   named(x, u"dir") || named(x, u"oMath") || named(x, u"oMathPara") ||
                   (x.namespaceUri() != wNs && !named(x, u"t") && !named(x, u"AlternateContent"))) {
            // Containers whose content shows; formulas' runs, a power after "^" and a
            // fraction's denominator after "/", as the plain forms write them.
            if (x.namespaceUri() == mathNs && (named(x, u"sup") || named(x, u"den")))
                text.append(named(x, u"sup") ? QStringLiteral("^") : QStringLiteral("/"), base.marks());
            // The sign has to be appended before the recursion adds the content. For a fraction,
            // num gives "a", then den adds "/" and its own "b", which makes "a/b"; a power comes
            // out as "x^2" in the same way.
            inlines(x, text, p, base);
        } else if (named(x, u"t")) {
            text.append(x.readElementText(), base.marks()); // a formula's text
        } else {
            x.skipCurrentElement(); // deleted and moved-away text, properties, bookmarks, ...
        }
    }
}

DocParagraph DocxReader::paragraph(QXmlStreamReader& x) {
    DocParagraph p;
    p.number = ++paragraphs_;
    std::string style;
    std::optional<NumberRef> number;
    ParagraphText text;
    RunLook base;
    while (x.readNextStartElement()) {
        if (named(x, u"pPr")) {
            while (x.readNextStartElement()) {
                if (named(x, u"pStyle")) {
                    style = wVal(x).toStdString();
                    x.skipCurrentElement();
                } else if (named(x, u"numPr")) {
                    // readNumPr() already stands on the end of numPr; a skip here would swallow
                    // the rest of pPr.
                    number = readNumPr(x);
                } else {
                    x.skipCurrentElement();
                }
            }
            base = styleLook(style);
            if (!number)
                number = styleNumber(style);
            continue;
        }
        if (named(x, u"r"))
            run(x, text, p, base);
        else if (named(x, u"pPr") || named(x, u"del") || named(x, u"moveFrom"))
            x.skipCurrentElement();
        else
            inlines(x, text, p, base);
    }
    text.finish(p);
    // label() changes the counters, so it is called exactly once for a numbered paragraph, in
    // document order.
    if (number)
        p.list = label(*number);
    return p;
}

void DocxReader::table(QXmlStreamReader& x, std::vector<DocParagraph>& out) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (x.readNextStartElement()) {
        if (!named(x, u"tr")) {
            x.skipCurrentElement();
            continue;
        }
        // One table row becomes one DocParagraph that carries the number of its first inner
        // paragraph. After 7 paragraphs, a row of three one-paragraph cells has number 8, its
        // cells use up 8 to 10, and the next paragraph is 11.
        DocParagraph row;
        row.number = paragraphs_ + 1;
        while (x.readNextStartElement()) {
            if (!named(x, u"tc")) {
                x.skipCurrentElement();
                continue;
            }
            std::vector<DocParagraph> inside;
            // A cell holds block content like the document itself, so nested tables and lists in
            // it go through the same code and the same counters.
            body(x, inside);
            addCell(row, inside);
        }
        out.push_back(std::move(row));
    }
}

void DocxReader::body(QXmlStreamReader& x, std::vector<DocParagraph>& out) {
    const Nesting::Guard guard(nesting_);
    if (!guard.ok()) {
        x.skipCurrentElement();
        return;
    }
    while (x.readNextStartElement()) {
        if (named(x, u"p"))
            out.push_back(paragraph(x));
        else if (named(x, u"tbl"))
            table(x, out);
        else if (named(x, u"sdt") || named(x, u"sdtContent") || named(x, u"customXml") || named(x, u"ins") ||
                 named(x, u"moveTo"))
            body(x, out);
        else
            x.skipCurrentElement();
    }
}

DocumentRead DocxReader::read() {
    // Must come before the main part, whose paragraphs look up styles, numbering and relations as
    // they are read.
    if (const PartRead sides = readSideParts(); !sides.has_value())
        return data::fail(sides.error());
    const auto document = part("word/document.xml", true);
    if (!document.has_value())
        return data::fail(document.error());
    const std::string& bytes = *document.value();
    std::vector<DocParagraph> paragraphs;
    QXmlStreamReader x(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    while (!x.atEnd() && x.readNext() != QXmlStreamReader::Invalid &&
           x.tokenType() != QXmlStreamReader::DTD) {
        if (x.isStartElement() && named(x, u"body"))
            body(x, paragraphs);
    }
    // Skipping elements that lie too deep leaves the XML valid, so only nesting_ knows that
    // content was passed over.
    if (nesting_.tooDeep())
        return data::fail(nestingError("word/document.xml"));
    // An XML error inside body() and the methods under it only ends their loops; it is found here,
    // and the paragraphs read so far are dropped.
    if (x.hasError() || x.tokenType() == QXmlStreamReader::DTD)
        return data::fail(xmlError(x, "word/document.xml"));
    return paragraphs;
}

} // namespace

DocumentRead readDocx(ZipArchive& zip) {
    return DocxReader(zip).read();
}

} // namespace import
