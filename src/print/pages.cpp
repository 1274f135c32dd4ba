// The pages of the test on paper: everything is laid out first (so that every page knows how many
// there are), then painted page by page. A question with its picture and its answers is one block
// that is never split; a picture is scaled into the column and never taller than half a page.
#include "data/cp1251.h"
#include "print/paper_test.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <memory>

namespace print {

namespace {

constexpr int kResolution = 600; // device units per inch of the PDF writer

// Gives device units, in which the layout does its measuring: 20 mm is 20 * 600 / 25.4, about 472
// units.
qreal mm(qreal millimetres) {
    return millimetres * kResolution / 25.4;
}

// A worded text (UTF-8) as the painter takes it.
QString words(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// For text from the test folder, which is in CP1251. Wordings are UTF-8 already and go through
// words(); mixing the two up garbles Cyrillic letters.
QString text(std::string_view cp1251) {
    return QString::fromStdString(data::cp1251ToUtf8(cp1251));
}

// The serif family the windows show as "Times New Roman": the font itself where the system has it,
// else its metric-compatible stand-in, which the Linux package installs.
QString serifFamily() {
    // Asks for the installed families rather than relying on font substitution, so the order of
    // preference below is what decides. With none of the three present, the generic name leaves
    // the choice to the system.
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"Times New Roman", "Liberation Serif", "DejaVu Serif"}) {
        if (installed.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    }
    return QStringLiteral("serif");
}

struct Fonts {
    QFont body, bold, title, variant, note, footer;
};

// Sizes are in points and bound to no device. Whoever measures with these fonts has to name the
// PDF device, or the widths come out for the screen's resolution.
Fonts makeFonts() {
    Fonts f;
    const QString family = serifFamily();
    const auto make = [&](qreal points, bool bold, bool italic) {
        QFont font(family);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    };
    f.body = make(12, false, false);
    f.bold = make(12, true, false);
    f.title = make(16, true, false);
    f.variant = make(14, true, false);
    f.note = make(10.5, false, true);
    f.footer = make(10, false, false);
    return f;
}

// One piece of a block: wrapped text (with a label before it), a picture, the name line or a gap.
struct Piece {
    // The kind decides which fields count: layout for Text, pictureName and size for Picture. The
    // height is what the piece takes up on the page, and a Gap has nothing else.
    enum Kind { Text, Picture, NameLine, Gap } kind = Gap;
    qreal height = 0;
    qreal x = 0;
    // Shared, because a QTextLayout cannot be copied while pieces are, for example when a block is
    // built from a braced list.
    std::shared_ptr<QTextLayout> layout;
    std::string pictureName;
    QSizeF size;
};

// The unit that paginate() tries to keep on one page. newPage starts it on a fresh page;
// keepWithNext moves it along when the block after it would not fit below it.
struct Block {
    std::vector<Piece> pieces;
    bool newPage = false;
    bool keepWithNext = false;

    // Counts gaps too, although paginate() leaves out a gap at the top of a page, so a block may
    // take slightly less than this.
    qreal height() const {
        qreal h = 0;
        for (const Piece& p : pieces)
            h += p.height;
        return h;
    }
};

// The piece belongs to a block inside Layout, so the Layout must outlive the pages and get no new
// blocks once they are made. y is the top of the piece in device units.
struct Placed {
    const Piece* piece;
    qreal y;
};

// Collects blocks in reading order and then divides them into pages: variant() for each variant,
// keys() after them, paginate() last. It measures but paints nothing; pictures that cannot be
// shown add to notes on the way.
class Layout {
public:
    // Margins are 20 mm at the left, right and bottom and 15 mm at the top. On A4, 210 by 297 mm,
    // the column is 170 mm wide and text runs from 15 to 277 mm. The page size given must be the
    // whole sheet, without margins of its own.
    Layout(const data::WorkingFolder& folder, QPaintDevice& device, QSizeF page)
        : folder_(folder), device_(device), fonts_(makeFonts()), left_(mm(20)), width_(page.width() - mm(40)),
          top_(mm(15)), bottom_(page.height() - mm(20)) {}

    void variant(const PaperTest& test, std::size_t v);
    void keys(const PaperTest& test);
    std::vector<std::vector<Placed>> paginate() const;
    qreal bottom() const { return bottom_; }
    std::vector<std::string> notes;

private:
    Piece textPiece(const QString& s, const QFont& font, qreal indent, const QString& label = {},
                    qreal labelWidth = 0, Qt::Alignment align = Qt::AlignLeft) const;
    static Piece gap(qreal height) {
        Piece p;
        p.height = height;
        return p;
    }
    void question(const PaperTest& test, const VariantQuestion& vq, int number);
    std::optional<Piece> picturePiece(const std::string& name, qreal indent, qreal room);
    void line(const QString& s, const QFont& font, bool keepWithNext = false, bool newPage = false);

    const data::WorkingFolder& folder_;
    QPaintDevice& device_;
    Fonts fonts_;
    qreal left_, width_, top_, bottom_;
    std::vector<Block> blocks_;
    std::map<std::string, QSize> pictureSizes_; // by stored name; an invalid size: none to show
};

// The label (a number, a letter) and the text are one layout, so that the text reads on from its
// label as one line (a search, a screen reader, pdftotext): the lines after the first hang under
// the text, at the label's width.
Piece Layout::textPiece(const QString& s, const QFont& font, qreal indent, const QString& label,
                        qreal labelWidth, Qt::Alignment align) const {
    Piece p;
    p.kind = Piece::Text;
    p.x = left_ + indent;
    QString shown = label.isEmpty() ? s : label + QLatin1Char(' ') + s;
    // A QTextLayout holds one paragraph and does not break at a newline; the line separator gives
    // the break. The carriage returns of Windows line ends are removed below, so that they are not
    // drawn.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    shown.remove(QLatin1Char('\r'));
    // Measured against the PDF device, so the line breaks found here are the ones that are
    // painted.
    p.layout = std::make_shared<QTextLayout>(shown, font, &device_);
    QTextOption option(align);
    // A word too long for the column is broken inside rather than run over the margin.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.layout->setTextOption(option);
    p.layout->beginLayout();
    qreal y = 0;
    for (QTextLine l = p.layout->createLine(); l.isValid(); l = p.layout->createLine()) {
        // The first line holds the label and starts at 0; the later ones start at labelWidth and
        // are narrower by as much, so the right edge stays the same. For a question with an 8 mm
        // label on A4, that is 170 mm and then 162 mm.
        const qreal hang = l.lineNumber() == 0 ? 0 : labelWidth;
        l.setLineWidth(width_ - indent - hang);
        l.setPosition(QPointF(hang, y));
        y += l.height();
    }
    p.layout->endLayout();
    p.height = y;
    return p;
}

void Layout::line(const QString& s, const QFont& font, bool keepWithNext, bool newPage) {
    Block b;
    b.newPage = newPage;
    b.keepWithNext = keepWithNext;
    b.pieces.push_back(textPiece(s, font, 0));
    blocks_.push_back(std::move(b));
}

// Gives nothing when the picture is missing, unreadable or of no known format. room is the height
// left on an empty page once the rest of the question is counted.
std::optional<Piece> Layout::picturePiece(const std::string& name, qreal indent, qreal room) {
    auto found = pictureSizes_.find(name);
    // A picture can return in several variants. Its size, even an invalid one, is kept after the
    // first look, so the file is measured once and its note is given once.
    if (found == pictureSizes_.end()) {
        std::string bytes;
        QSize size;
        if (folder_.exists(name) && !folder_.read(name, bytes)) {
            // fromRawData does not copy, so bytes has to live as long as the buffer and the reader
            // do. The reader takes the size without decoding the whole picture where the format
            // allows it.
            QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
            QBuffer buffer(&data);
            QImageReader reader(&buffer);
            size = reader.size();
        }
        if (!size.isValid())
            notes.push_back(wording::picturePrintedWithout(data::cp1251ToUtf8(name)));
        found = pictureSizes_.emplace(name, size).first;
    }
    if (!found->second.isValid())
        return std::nullopt;
    // At 96 dots an inch, as the quiz program shows it, never larger than the column or half a page.
    QSizeF size = QSizeF(found->second) * (kResolution / 96.0);
    const qreal maxWidth = width_ - indent;
    // On A4, half of the 262 mm between the margins is 131 mm; with a room of 100 mm the limit is
    // 98, as 2 mm stay blank below the picture. The floor of 10 mm keeps it visible when the texts
    // fill the page, and paginate() then divides the block.
    const qreal maxHeight = std::max(mm(10), std::min((bottom_ - top_) * 0.5, room - mm(2)));
    // Small pictures are not enlarged: 192 pixels become 192 * 6.25 = 1200 units, 2 inches, and
    // stay so if they fit.
    if (size.width() > maxWidth || size.height() > maxHeight)
        size.scale(maxWidth, maxHeight, Qt::KeepAspectRatio);
    Piece p;
    p.kind = Piece::Picture;
    p.x = left_ + indent;
    p.pictureName = name;
    p.size = size;
    p.height = size.height() + mm(2);
    return p;
}

// True when the question is marked so or when more than one answer earns points: points 1, 0, 1
// count 2. Answers are numbered from 1, and the bound by maxAnswers guards against a larger stored
// count.
bool severalScore(const data::TZapis& q) {
    int scoring = 0;
    for (int k = 1; k <= q.answerCount && k <= data::maxAnswers; ++k)
        scoring += q.points[static_cast<std::size_t>(k)] > 0 ? 1 : 0;
    return q.severalRight != 0 || scoring > 1;
}

void Layout::question(const PaperTest& test, const VariantQuestion& vq, int number) {
    const data::TZapis& q =
        test.pool[static_cast<std::size_t>(vq.file)].questions[static_cast<std::size_t>(vq.question)];
    const qreal numberWidth = mm(8);
    Block b;
    b.pieces.push_back(gap(mm(4)));
    b.pieces.push_back(textPiece(text(q.questionText), fonts_.bold, 0,
                                 QString::number(number) + QLatin1Char('.'), numberWidth));
    if (severalScore(q))
        b.pieces.push_back(textPiece(words(wording::severalRightNote()), fonts_.note, numberWidth));
    // The answers are laid out before the picture, though they are printed after it, because their
    // heights decide how tall it may be.
    std::vector<Piece> answers;
    // The letter follows the printed place and the text follows the shuffled order: with
    // answerOrder 3, 1, 2 the first letter stands before answers[3].
    for (std::size_t k = 0; k < vq.answerOrder.size(); ++k) {
        const QString letter =
            QString::fromStdString(answerLetter(static_cast<int>(k) + 1)) + QLatin1Char(')');
        answers.push_back(textPiece(text(q.answers[static_cast<std::size_t>(vq.answerOrder[k])]), fonts_.body,
                                    numberWidth + mm(1), letter, mm(5.5)));
    }
    if (q.hasPicture && !q.pictureName.empty()) {
        b.pieces.push_back(gap(mm(1.5)));
        // The picture leaves room on one page for the question and its answers.
        qreal room = bottom_ - top_ - b.height();
        for (const Piece& a : answers)
            room -= a.height;
        // Without a usable picture the question is still printed, with just the small gap in its
        // place.
        if (auto picture = picturePiece(q.pictureName, numberWidth, room))
            b.pieces.push_back(std::move(*picture));
    }
    for (Piece& a : answers)
        b.pieces.push_back(std::move(a));
    blocks_.push_back(std::move(b));
}

// The heading, the name line and then the questions, numbered from 1 again in each variant. v
// counts from 0 and the heading shows v + 1.
void Layout::variant(const PaperTest& test, std::size_t v) {
    Block head;
    head.newPage = true;
    head.pieces.push_back(
        textPiece(QString::fromStdString(test.title), fonts_.title, 0, {}, 0, Qt::AlignHCenter));
    head.pieces.push_back(gap(mm(1)));
    head.pieces.push_back(
        textPiece(words(wording::variantHeading(v + 1)), fonts_.variant, 0, {}, 0, Qt::AlignHCenter));
    head.pieces.push_back(gap(mm(5)));
    Piece name;
    name.kind = Piece::NameLine;
    name.x = left_;
    // Fixed room for the name line, which is drawn by Painter::nameLine and not laid out as text.
    name.height = mm(9);
    head.pieces.push_back(name);
    blocks_.push_back(std::move(head));
    const Variant& variant = test.variants[v];
    for (std::size_t i = 0; i < variant.questions.size(); ++i)
        question(test, variant.questions[i], static_cast<int>(i) + 1);
}

// The keys start on a page of their own, so they can be kept apart from the variants handed out.
void Layout::keys(const PaperTest& test) {
    line(words(wording::keysHeading()), fonts_.title, true, true);
    line(words(wording::seedNote(test.seed)), fonts_.note);
    for (std::size_t v = 0; v < test.variants.size(); ++v) {
        // A block with just a gap, kept with the heading after it, as the heading is with its
        // first key. paginate() looks one block ahead, so the heading may still move on alone; the
        // gap then stays behind unseen.
        blocks_.push_back(Block{{gap(mm(5))}, false, true});
        line(words(wording::keyHeading(v + 1)), fonts_.variant, true);
        const Variant& variant = test.variants[v];
        for (std::size_t i = 0; i < variant.questions.size(); ++i) {
            const VariantQuestion& vq = variant.questions[i];
            const data::TZapis& q =
                test.pool[static_cast<std::size_t>(vq.file)].questions[static_cast<std::size_t>(vq.question)];
            // keyLine gets the same answer order that question() printed, so the letters of the
            // key match the ones on the variant's page.
            line(QString::fromStdString(keyLine(static_cast<int>(i) + 1, q, vq.answerOrder)), fonts_.body);
        }
    }
    // Without grade levels from the settings the scale and its heading are left out.
    if (test.levels.empty())
        return;
    blocks_.push_back(Block{{gap(mm(6))}, false, true});
    line(words(wording::scaleHeading()), fonts_.variant, true);
    for (const data::GradeLevel& level : test.levels)
        line(text(level.name) + words(wording::levelFrom(level.percent)), fonts_.body);
}

// Goes through the blocks once, with y as the top of the next piece. The result has at least one
// page, and the pages point into blocks_ instead of copying.
std::vector<std::vector<Placed>> Layout::paginate() const {
    std::vector<std::vector<Placed>> pages(1);
    qreal y = top_;
    const auto newPage = [&] {
        pages.emplace_back();
        y = top_;
    };
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        const Block& b = blocks_[i];
        // The test for an empty page keeps the first variant from leaving a blank sheet before it.
        if (b.newPage && !pages.back().empty())
            newPage();
        qreal needed = b.height();
        if (b.keepWithNext && i + 1 < blocks_.size())
            needed += blocks_[i + 1].height();
        // A block that does not fit moves whole: at 250 mm on A4, one of 40 mm would end at 290,
        // below 277, and goes to the next page. On an empty page it is placed anyway, since a
        // further page would give it no more room.
        if (y + needed > bottom_ && !pages.back().empty())
            newPage();
        for (const Piece& p : b.pieces) {
            // A block taller than a page goes on between its pieces; a gap at the top is left out.
            if (y + p.height > bottom_ && !pages.back().empty())
                newPage();
            if (p.kind == Piece::Gap && pages.back().empty())
                continue;
            pages.back().push_back({&p, y});
            y += p.height;
        }
    }
    return pages;
}

// Paints the pieces of the layout and the page numbers.
class Painter {
public:
    // right is the right edge of the column and bottom its lower edge, both in device units; they
    // must be the layout's own, or the name line and footer drift from the text.
    Painter(QPainter& painter, const data::WorkingFolder& folder, qreal right, qreal bottom)
        : p_(painter), folder_(folder), right_(right), bottom_(bottom) {}

    void piece(const Piece& piece, qreal y);
    void footer(int page, int pages, qreal pageWidth);

private:
    void nameLine(qreal x, qreal y);
    QPainter& p_;
    const data::WorkingFolder& folder_;
    qreal right_, bottom_;
};

void Painter::piece(const Piece& piece, qreal y) {
    switch (piece.kind) {
    case Piece::Text:
        piece.layout->draw(&p_, QPointF(piece.x, y));
        break;
    case Piece::Picture: {
        // Read again for painting, so that only one picture at a time is held decoded.
        std::string bytes;
        // If the file can no longer be read, or does not decode, nothing is drawn and the space
        // measured for it stays blank; the pages after it do not shift.
        if (!folder_.read(piece.pictureName, bytes)) {
            const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                  static_cast<int>(bytes.size()));
            p_.drawImage(QRectF(QPointF(piece.x, y), piece.size), image);
        }
        break;
    }
    case Piece::NameLine:
        nameLine(piece.x, y);
        break;
    case Piece::Gap:
        break;
    }
}

// The label for the form starts 38 mm before the right edge. The rules run 0.8 mm below the
// baseline, one from the name label to 5 mm before the form label, the other from there to the
// margin. The thicker pen set here stays on the painter, so the caller sets it back.
void Painter::nameLine(qreal x, qreal y) {
    const QFont font = makeFonts().body;
    p_.setFont(font);
    // Measured on the painter's device: the rules start where the labels end in PDF units, not in
    // screen pixels.
    const QFontMetricsF metrics(font, p_.device());
    const qreal base = y + metrics.ascent();
    const QString name = words(wording::nameLabel());
    const QString form = words(wording::formLabel());
    const qreal formX = right_ - mm(38);
    p_.drawText(QPointF(x, base), name);
    p_.drawText(QPointF(formX, base), form);
    QPen pen(Qt::black);
    pen.setWidthF(mm(0.25));
    p_.setPen(pen);
    p_.drawLine(QPointF(x + metrics.horizontalAdvance(name) + mm(2), base + mm(0.8)),
                QPointF(formX - mm(5), base + mm(0.8)));
    p_.drawLine(QPointF(formX + metrics.horizontalAdvance(form) + mm(2), base + mm(0.8)),
                QPointF(right_, base + mm(0.8)));
}

void Painter::footer(int page, int pages, qreal pageWidth) {
    const QFont font = makeFonts().footer;
    p_.setFont(font);
    const QString s = words(wording::pageFooter(page, pages));
    const QFontMetricsF metrics(font, p_.device());
    // Centred on the whole sheet. The baseline is 10 mm below the text area, inside the 20 mm
    // bottom margin.
    p_.drawText(QPointF((pageWidth - metrics.horizontalAdvance(s)) / 2, bottom_ + mm(10)), s);
}

} // namespace

// Sets up the writer, lays the whole test out, then paints it. On failure some of the PDF may
// already be in out, so the caller has to discard it.
data::Result<PrintSummary, PrintFailure>
writePaperTest(const PaperTest& test, const data::WorkingFolder& folder, Paper paper, QIODevice& out) {
    QPdfWriter writer(&out);
    // Has to be the resolution that mm() counts with, and has to be set before the page is
    // measured or the layout made.
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4));
    // With no margins in the writer, its width and height are those of the sheet and Layout sets
    // the margins itself; margins in both places would add up.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(QString::fromStdString(test.title));
    writer.setCreator(words(wording::pdfCreator()));
    const QSizeF page(writer.width(), writer.height());

    Layout layout(folder, writer, page);
    for (std::size_t v = 0; v < test.variants.size(); ++v)
        layout.variant(test, v);
    layout.keys(test);
    const std::vector<std::vector<Placed>> pages = layout.paginate();

    QPainter painter;
    if (!painter.begin(&writer))
        return data::fail(printFailure(wording::PrintTrouble::PdfNotBegun, {}));
    Painter paint(painter, folder, page.width() - mm(20), layout.bottom());
    for (std::size_t n = 0; n < pages.size(); ++n) {
        // The writer begins with a page open, so a new one is asked for just between pages; asking
        // before the first would leave it blank.
        if (n > 0)
            writer.newPage();
        painter.setPen(Qt::black);
        for (const Placed& placed : pages[n]) {
            // Set again for each piece, because the name line leaves a thicker pen behind.
            painter.setPen(Qt::black);
            paint.piece(*placed.piece, placed.y);
        }
        painter.setPen(Qt::black);
        paint.footer(static_cast<int>(n) + 1, static_cast<int>(pages.size()), page.width());
    }
    // The end of the PDF is written here, so a failure means the file is not complete.
    if (!painter.end())
        return data::fail(printFailure(wording::PrintTrouble::PdfNotFinished, {}));
    PrintSummary summary;
    summary.pages = static_cast<int>(pages.size());
    for (const Variant& v : test.variants)
        summary.questions.push_back(static_cast<int>(v.questions.size()));
    // Taken after the layout has done its measuring, which is where the notes arise; the layout's
    // own list is not used again.
    summary.notes = std::move(layout.notes);
    return summary;
}

} // namespace print
