#include "widgets/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QSet>
#include <QStyleOption>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <vector>

namespace widgets {

namespace {

// The style keeps the pictures it draws for buttons and number fields in a cache keyed by the
// palette's identity, and every control on a coloured panel holds its own copy of the panel's
// palette. Equal palettes are handed to the style as one shared copy, so that a control that looks
// like one drawn before takes the picture already drawn: the colours, and so the pixels, are the
// same. The copies are few (one per colour scheme of a panel) and kept for the program's life.
// Equality of palettes leaves out the colour group in use (the control's state: enabled, active),
// which the copy handed out takes from the control's own.
QPalette sharedPalette(const QPalette& palette) {
    static auto* const shared = new std::vector<QPalette>;
    for (const QPalette& p : *shared) {
        if (p == palette) {
            QPalette same = p;
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    if (shared->size() < 64)
        shared->push_back(palette);
    return palette;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Tab positions

namespace {

// The tab positions given, per control: the widget layer's own table. A control leaves it when it
// is destroyed.
QHash<const QWidget*, int>& tabTable() {
    static QHash<const QWidget*, int> table;
    return table;
}

void storePosition(QWidget* w, int position) {
    auto& table = tabTable();
    const auto it = table.find(w);
    if (it != table.end()) {
        *it = position;
        return;
    }
    table.insert(w, position);
    QObject::connect(w, &QObject::destroyed, [w] { tabTable().remove(w); });
}

// The controls kept right after an anchor in the tab order, per anchor (few: the icon strip).
using Followers = QList<QPointer<QWidget>>;
QHash<const QWidget*, Followers>& followersTable() {
    static QHash<const QWidget*, Followers> table;
    return table;
}

QList<QWidget*> tabSiblings(QWidget* parent) {
    // Controls never given a position keep their creation order, after those that have one.
    const auto& table = tabTable();
    std::vector<std::pair<int, QWidget*>> keyed;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w != nullptr && !w->isWindow())
            keyed.emplace_back(table.value(w, INT_MAX), w);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QWidget*> list;
    list.reserve(qsizetype(keyed.size()));
    for (const auto& k : keyed)
        list << k.second;
    return list;
}

bool isContainer(QWidget* w) {
    return qobject_cast<Panel*>(w) != nullptr || qobject_cast<QGroupBox*>(w) != nullptr;
}

void collectChain(QWidget* parent, QList<QWidget*>& chain) {
    for (QWidget* w : tabSiblings(parent)) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr)
            chain << w;
        if (isContainer(w))
            collectChain(w, chain);
    }
}

// Links the controls in the order given. A pair already in order (nothing of the chain between
// them in the focus ring) is left alone, so only what changed is relinked.
void linkChain(const QList<QWidget*>& chain) {
    const QSet<QWidget*> members(chain.begin(), chain.end());
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget* next = chain[i - 1]->nextInFocusChain();
        while (next != chain[i - 1] && !members.contains(next))
            next = next->nextInFocusChain();
        if (next != chain[i])
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// The windows inside a TabChainBatch: how many batches are open and whether a position moved.
struct HeldChain {
    int depth = 0;
    bool moved = false;
};
QHash<const QWidget*, HeldChain>& heldChains() {
    static QHash<const QWidget*, HeldChain> table;
    return table;
}

// A position moved: the chain is rebuilt now, or at the end of the window's batch.
void positionMoved(QWidget* window) {
    const auto held = heldChains().find(window);
    if (held != heldChains().end())
        held->moved = true;
    else
        rebuildTabChain(window);
}

} // namespace

TabChainBatch::TabChainBatch(QWidget* window) : key_(window), window_(window) {
    ++heldChains()[key_].depth;
}

TabChainBatch::~TabChainBatch() {
    const auto held = heldChains().find(key_);
    if (held == heldChains().end() || --held->depth > 0)
        return;
    const bool moved = held->moved;
    heldChains().erase(held);
    if (moved && !window_.isNull())
        rebuildTabChain(window_.data());
}

void setTabPosition(QWidget* w, int position) {
    QWidget* parent = w->parentWidget();
    if (parent == nullptr)
        return;
    QList<QWidget*> list = tabSiblings(parent);
    const qsizetype was = list.indexOf(w);
    list.removeOne(w);
    position = std::clamp(position, 0, int(list.size()));
    list.insert(position, w);
    for (int i = 0; i < list.size(); ++i)
        storePosition(list[i], i);
    // The same place as before: the tab chain is as it was.
    if (was != position)
        positionMoved(w->window());
}

int tabPosition(QWidget* w) {
    QWidget* parent = w->parentWidget();
    return parent == nullptr ? 0 : int(tabSiblings(parent).indexOf(w));
}

void setTabFollowers(QWidget* anchor, const QList<QWidget*>& followers) {
    Followers list;
    for (QWidget* w : followers)
        list << QPointer<QWidget>(w);
    auto& table = followersTable();
    if (!table.contains(anchor))
        QObject::connect(anchor, &QObject::destroyed, [anchor] { followersTable().remove(anchor); });
    table.insert(anchor, list);
    rebuildTabChain(anchor->window());
}

namespace {

// The window's tab stops in tab order.
QList<QWidget*> tabChainOf(QWidget* window) {
    QList<QWidget*> chain;
    collectChain(window, chain);
    // Followers move right after their anchors.
    for (auto it = followersTable().cbegin(); it != followersTable().cend(); ++it) {
        QWidget* previous = const_cast<QWidget*>(it.key());
        if (!chain.contains(previous))
            continue;
        for (const QPointer<QWidget>& f : it.value()) {
            if (f.isNull() || f.data() == previous || !chain.removeOne(f.data()))
                continue;
            chain.insert(chain.indexOf(previous) + 1, f.data());
            previous = f.data();
        }
    }
    return chain;
}

} // namespace

void rebuildTabChain(QWidget* window) {
    linkChain(tabChainOf(window));
}

void focusFirstControl(QWidget* window) {
    for (QWidget* w : tabChainOf(window)) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void focusNextControl(QWidget* w) {
    QWidget* window = w->window();
    QWidget* cur = w;
    // The focus chain is a ring; one pass over it finds the next tab stop or comes back to w.
    for (int guard = 0; guard < 100000; ++guard) {
        cur = cur->nextInFocusChain();
        if (cur == w)
            return;
        if (cur->window() != window || cur->focusProxy() != nullptr || w->isAncestorOf(cur))
            continue;
        if ((cur->focusPolicy() & Qt::TabFocus) != 0 && cur->isVisible() && cur->isEnabled()) {
            cur->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {

int keyCode(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    default:
        return e->key();
    }
}

// The character a key press types, with Enter as 13; a null character for keys that type nothing.
QChar typedChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return QChar(13);
    const QString t = e->text();
    return t.isEmpty() ? QChar() : t.at(0);
}

} // namespace

void showNotice(QWidget* near, const QString& text) {
    if (text.isEmpty())
        return;
    QToolTip::showText(near->mapToGlobal(QPoint(0, near->height())), text, near, QRect(), 8000);
}

namespace {

// A converter that drops what the acceptor refuses, without a notice.
TextConverter droppingConverter(CharAcceptor accept) {
    return [accept = std::move(accept)](const QString& text) {
        IncomingText out;
        out.text.reserve(text.size());
        for (const QChar c : text) {
            if (accept(c))
                out.text += c;
        }
        return out;
    };
}

// Passes an edit's new text through its converter; the caret stays behind what stood before it.
class ConverterValidator : public QValidator {
public:
    ConverterValidator(TextConverter c, Edit* edit) : QValidator(edit), convert_(std::move(c)), edit_(edit) {}
    State validate(QString& input, int& pos) const override {
        const IncomingText all = convert_(input);
        if (all.text == input)
            return Acceptable;
        pos = std::min(int(convert_(input.left(pos)).text.size()), int(all.text.size()));
        input = all.text;
        if (!all.notice.isEmpty())
            emit edit_->textConverted(all.notice);
        return Acceptable;
    }

private:
    TextConverter convert_;
    Edit* edit_;
};

// A new control is shown by its own flag at once; it appears when its parent does. It keeps the size
// it has (the window gives every control its size): shown unsized, Qt would first size it to its
// contents in the default font, measuring text in a font the window never uses.
void showOwn(QWidget* w) {
    if (!w->testAttribute(Qt::WA_Resized))
        w->resize(w->size());
    w->show();
}

} // namespace

namespace {

// One line of a frame as the style's one-pixel pen draws it: both ends included, horizontal or
// vertical, as a filled strip of the same pixels.
void fillLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
    p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
               c);
}

// The shaded panel of the style's frame drawing: light top and left lines, dark bottom and right
// ones (the other way round when sunken), lineWidth of each.
void fillShadedPanel(QPainter& p, const QRect& r, const QPalette& pal, bool sunken, int lineWidth) {
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QColor shade = pal.dark().color();
    const QColor light = pal.light().color();
    const QColor& topLeft = sunken ? shade : light;
    const QColor& bottomRight = sunken ? light : shade;
    for (int i = 0; i < lineWidth; ++i)
        fillLine(p, x, y + i, x + w - 2 - i, y + i, topLeft);
    for (int i = 0; i < lineWidth; ++i)
        fillLine(p, x + i, y + h - 2, x + i, y + lineWidth - i, topLeft);
    for (int i = 0; i < lineWidth; ++i)
        fillLine(p, x + i, y + h - 1 - i, x + w - 1, y + h - 1 - i, bottomRight);
    for (int i = 0; i < lineWidth; ++i)
        fillLine(p, x + w - 1 - i, y + i, x + w - 1 - i, y + h - lineWidth - 1, bottomRight);
}

// The shaded box with one middle line of the style's frame drawing, for a line width of 1.
void fillShadedBox(QPainter& p, const QRect& r, const QPalette& pal, bool sunken) {
    const int x1 = r.x(), y1 = r.y(), x2 = r.x() + r.width() - 1, y2 = r.y() + r.height() - 1;
    const QColor first = sunken ? pal.dark().color() : pal.light().color();
    const QColor second = sunken ? pal.light().color() : pal.dark().color();
    const int k = 2;
    fillLine(p, x1, y2, x1, y1, first);
    fillLine(p, x1, y1, x2, y1, first);
    fillLine(p, x1 + k, y2 - k, x2 - k, y2 - k, first);
    fillLine(p, x2 - k, y2 - k, x2 - k, y1 + k, first);
    // The middle line: a rectangle outlined from (x1 + 1, y1 + 1) to (x2 - 1, y2 - 1).
    const QColor mid = pal.mid().color();
    fillLine(p, x1 + 1, y1 + 1, x2 - 1, y1 + 1, mid);
    fillLine(p, x1 + 1, y2 - 1, x2 - 1, y2 - 1, mid);
    fillLine(p, x1 + 1, y1 + 1, x1 + 1, y2 - 1, mid);
    fillLine(p, x2 - 1, y1 + 1, x2 - 1, y2 - 1, mid);
    fillLine(p, x1 + 1, y2, x2, y2, second);
    fillLine(p, x2, y2, x2, y1 + 1, second);
    fillLine(p, x1 + k, y2 - k, x1 + k, y1 + k, second);
    fillLine(p, x1 + k, y1 + k, x2 - k, y1 + k, second);
}

// Draws the frame of opt as strips where the application's look would draw the same pixels with
// its one-pixel pen; false (nothing drawn) for any other frame, look or scale, which the frame
// draws itself.
bool fillShadedFrame(QWidget* frame, const QStyleOptionFrame& opt) {
    const bool sunken = (opt.state & QStyle::State_Sunken) != 0;
    const bool raised = (opt.state & QStyle::State_Raised) != 0;
    const QRect& r = opt.rect;
    if (!(sunken || raised) || frame->devicePixelRatioF() != 1.0 ||
        qstrcmp(frame->style()->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    const int lw = opt.lineWidth;
    if (opt.frameShape == QFrame::Panel && lw >= 1 && r.width() > 2 * lw + 1 && r.height() > 2 * lw + 1) {
        QPainter p(frame);
        fillShadedPanel(p, r, opt.palette, sunken, lw);
        return true;
    }
    if (opt.frameShape == QFrame::Box && lw == 1 && opt.midLineWidth == 1 && r.width() > 5 &&
        r.height() > 5) {
        QPainter p(frame);
        fillShadedBox(p, r, opt.palette, sunken);
        return true;
    }
    return false;
}

} // namespace

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    showOwn(this);
}

void Panel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Panel::paintEvent(QPaintEvent* e) {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    if (!fillShadedFrame(this, opt))
        QFrame::paintEvent(e);
}

QColor Panel::color() const {
    return palette().color(QPalette::Window);
}

Bevel::Bevel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    showOwn(this);
}

PageScroller::PageScroller(QWidget* parent, const QString& name, QWidget* page) : QScrollArea(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const bool shown = page->isVisibleTo(parent);
    setWidget(page); // shows the page
    page->setVisible(shown);
    setVisible(shown);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || widget() == nullptr || !widget()->isAncestorOf(now))
            return;
        // The whole control, not only its text cursor as ensureWidgetVisible would.
        const QRect r(now->mapTo(widget(), QPoint(0, 0)), now->size());
        ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
    });
}

bool PageScroller::eventFilter(QObject* watched, QEvent* e) {
    if (watched == widget() && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        setVisible(e->type() == QEvent::ShowToParent);
    return QScrollArea::eventFilter(watched, e);
}

void Bevel::paintEvent(QPaintEvent* e) {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    if (!fillShadedFrame(this, opt))
        QFrame::paintEvent(e);
}

Label::Label(QWidget* parent, const QString& name, const QString& caption, bool autoSize)
    : QLabel(caption, parent), autoSize_(autoSize) {
    setObjectName(name);
    // Text starts at the top left; a word-wrapped label fills downwards from its top.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (autoSize_)
        adjustSize();
    showOwn(this);
}

void Label::setCaption(const QString& caption) {
    if (elide_) {
        full_ = caption;
        showElided();
    } else {
        setText(caption);
        if (autoSize_)
            adjustSize();
    }
    emit captionChanged(caption);
}

void Label::setElidedInTheMiddle(bool on) {
    if (on == elide_)
        return;
    const QString c = caption();
    elide_ = on;
    if (on) {
        autoSize_ = false;
        setWordWrap(false);
    } else {
        setToolTip(QString());
    }
    setCaption(c);
}

void Label::showElided() {
    const QString shown =
        fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(0, contentsRect().width()));
    setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

void Label::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (elide_)
        showElided();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_)
        adjustSize();
}

void Label::setTextColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void Label::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && elide_)
        showElided();
    else if (e->type() == QEvent::FontChange && autoSize_)
        adjustSize();
}

Edit::Edit(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    showOwn(this);
}

void Edit::setText(const QString& text) {
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void Edit::setCharAcceptor(CharAcceptor a) {
    setTextConverter(droppingConverter(std::move(a)));
}

void Edit::setTextConverter(TextConverter c) {
    const bool first = validator() == nullptr;
    setValidator(new ConverterValidator(std::move(c), this));
    if (!first)
        return;
    // Typing, pasting and input methods go through the validator; text set directly (by the
    // program, or by an accessibility tool) is converted once it has changed.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        QString fixed = t;
        int pos = cursorPosition();
        validator()->validate(fixed, pos);
        if (fixed != t) {
            QLineEdit::setText(fixed);
            setCursorPosition(pos);
        }
    });
}

namespace {

// An edit's look beyond the application style: "*" for hidden characters and, where asked, a flat
// single-line grey border on white. Owned by its edit.
class EditStyle : public QProxyStyle {
public:
    bool flat = false;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (flat && metric == PM_DefaultFrameWidth)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (flat && element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, Qt::white);
            painter->setPen(QColor(0x80, 0x80, 0x80));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

EditStyle* editStyle(QLineEdit* edit) {
    auto* style = dynamic_cast<EditStyle*>(edit->style());
    if (style == nullptr) {
        style = new EditStyle;
        style->setParent(edit);
        edit->setStyle(style);
    }
    return style;
}

} // namespace

void Edit::setPasswordChar(bool on) {
    if (on)
        editStyle(this);
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void Edit::setFlatFrame(bool on) {
    editStyle(this)->flat = on;
    setTextMargins(on ? 2 : 0, 0, on ? 2 : 0, 0);
    update();
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (keyDown_)
        keyDown_(keyCode(e));
    if (keyPress_) {
        QChar c = typedChar(e);
        if (!c.isNull()) {
            const QChar before = c;
            keyPress_(c);
            if (c.isNull()) {
                e->accept();
                return;
            }
            if (c != before && c.unicode() >= 32) {
                insert(QString(c));
                e->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(e);
}

void Edit::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMoved();
    QLineEdit::mouseMoveEvent(e);
}

Memo::Memo(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
    setObjectName(name);
    // A memo neither takes drops nor starts a drag: pressing into a selection starts a new one.
    setAcceptDrops(false);
    setTabChangesFocus(true);
    setScrollBars(false, false);
    showOwn(this);
}

QString Memo::text() const {
    // The plain-text export turns a no-break space into a blank; the raw text keeps every character,
    // with its paragraph separators for the line breaks.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void Memo::setText(const QString& text) {
    // The text is converted here already: the change it makes needs no second look.
    const bool wasSetting = settingText_;
    settingText_ = true;
    setPlainText(filtered(text, maxLength_ > 0 ? maxLength_ : -1).text);
    settingText_ = wasSetting;
}

void Memo::setCharAcceptor(CharAcceptor a) {
    setTextConverter(droppingConverter(std::move(a)));
}

void Memo::setTextConverter(TextConverter c) {
    const bool first = !convert_;
    convert_ = std::move(c);
    if (!first)
        return;
    // Keys, paste and input methods are converted as the text comes in; text put into the document
    // by other means (an accessibility tool) is converted once it is there.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (settingText_)
            return;
        const QString t = text();
        const IncomingText in = filtered(t, maxLength_ > 0 ? maxLength_ : -1);
        if (in.text == t)
            return;
        const int position = textCursor().position();
        setText(in.text);
        QTextCursor c = textCursor();
        c.setPosition(std::min(position, document()->characterCount() - 1));
        setTextCursor(c);
        if (!in.notice.isEmpty())
            emit textConverted(in.notice);
    });
}

QStringList Memo::lines() const {
    const QString t = text();
    if (t.isEmpty())
        return {};
    return t.split(QLatin1Char('\n'));
}

void Memo::setLines(const QStringList& lines) {
    setText(lines.join(QLatin1Char('\n')));
}

void Memo::addLine(const QString& line) {
    QStringList l = lines();
    l << line;
    setLines(l);
}

int Memo::lineCount() const {
    return int(lines().size());
}

QString Memo::line(int i) const {
    const QStringList l = lines();
    return i >= 0 && i < l.size() ? l.at(i) : QString();
}

void Memo::setLine(int i, const QString& text) {
    QStringList l = lines();
    if (i >= 0 && i < l.size()) {
        l[i] = text;
        setLines(l);
    }
}

int Memo::selLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

int Memo::selEndLine() const {
    return document()->findBlock(textCursor().selectionEnd()).blockNumber();
}

void Memo::setScrollBars(bool horizontal, bool vertical) {
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void Memo::keyPressEvent(QKeyEvent* e) {
    QChar c = typedChar(e);
    if (!c.isNull() && keyPress_) {
        keyPress_(c);
        if (c.isNull()) {
            e->accept();
            return;
        }
    }
    if (!c.isNull() && c.unicode() >= 32) {
        const QString typed(c);
        if (room() == 0 || (convert_ && convert_(typed).text != typed)) {
            // The converter sees what stands before the caret on its line, so that a character
            // typed after others can go on in what they became.
            QTextCursor at = textCursor();
            at.setPosition(at.selectionStart());
            const QString before = at.block().text().left(at.positionInBlock());
            IncomingText in = convert_ ? convert_(before + typed) : IncomingText{before + typed, {}};
            in.text = in.text.startsWith(before) ? in.text.mid(before.size()) : convert_(typed).text;
            if (room() >= 0)
                in.text.truncate(room());
            if (!in.text.isEmpty())
                insertPlainText(in.text);
            if (!in.notice.isEmpty())
                emit textConverted(in.notice);
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

IncomingText Memo::filtered(const QString& s, int room) const {
    IncomingText in;
    if (!convert_) {
        in.text = s;
    } else {
        // A line break is the memo's own; the converter sees the lines between.
        const QStringList parts = s.split(QLatin1Char('\n'));
        QStringList notices;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const IncomingText one = convert_(parts.at(i));
            if (i > 0)
                in.text += QLatin1Char('\n');
            in.text += one.text;
            if (!one.notice.isEmpty() && !notices.contains(one.notice))
                notices << one.notice;
        }
        in.notice = notices.join(QLatin1Char(' '));
    }
    if (room >= 0 && in.text.size() > room)
        in.text.truncate(room);
    return in;
}

void Memo::insertConverted(const QString& s) {
    const IncomingText in = filtered(s, room());
    if (!in.text.isEmpty())
        insertPlainText(in.text);
    if (!in.notice.isEmpty())
        emit textConverted(in.notice);
}

void Memo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && textCursor().hasSelection()) {
        const int at = cursorForPosition(e->position().toPoint()).position();
        QTextCursor c = textCursor();
        if (at >= c.selectionStart() && at <= c.selectionEnd()) {
            // Qt would start dragging the selected text; the selection starts anew at the press instead.
            c.setPosition(at);
            setTextCursor(c);
        }
    }
    QPlainTextEdit::mousePressEvent(e);
}

int Memo::room() const {
    if (maxLength_ <= 0)
        return -1;
    return std::max(0, maxLength_ - (document()->characterCount() - 1 - selLength()));
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (source->hasText())
        insertConverted(source->text());
}

void Memo::inputMethodEvent(QInputMethodEvent* e) {
    // Text an input method commits passes the same converter as typed text.
    const IncomingText commit = filtered(e->commitString(), room());
    if (commit.text == e->commitString()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent fixed(e->preeditString(), e->attributes());
    fixed.setCommitString(commit.text, e->replacementStart(), e->replacementLength());
    QPlainTextEdit::inputMethodEvent(&fixed);
    e->accept();
    if (!commit.notice.isEmpty())
        emit textConverted(commit.notice);
}

SpinEdit::SpinEdit(QWidget* parent, const QString& name, int minValue, int maxValue, int value,
                   bool zeroUntilSet)
    : QAbstractSpinBox(parent), min_(minValue), max_(maxValue) {
    setObjectName(name);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    if (zeroUntilSet)
        lineEdit()->setText(QStringLiteral("0"));
    else
        setValue(value);
    lineEdit()->installEventFilter(this);
    // The value a screen reader reads follows the text.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent changed(this, this->value());
            QAccessible::updateAccessibility(&changed);
        }
        emit textChanged();
    });
    showOwn(this);
}

int SpinEdit::value() const {
    bool ok = false;
    const int v = lineEdit()->text().trimmed().toInt(&ok);
    return ok ? v : min_;
}

void SpinEdit::setValue(int v) {
    lineEdit()->setText(QString::number(std::clamp(v, min_, max_)));
}

QString SpinEdit::text() const {
    return lineEdit()->text();
}

void SpinEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps) {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(value() + steps);
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString& input, int& /*pos*/) const {
    // An optional sign, then ASCII digits only (possibly none yet).
    qsizetype i = !input.isEmpty() && (input.front() == u'+' || input.front() == u'-') ? 1 : 0;
    for (; i < input.size(); ++i)
        if (input.at(i) < u'0' || input.at(i) > u'9')
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& /*input*/) const {}

void SpinEdit::initStyleOption(QStyleOptionSpinBox* option) const {
    QAbstractSpinBox::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
}

void SpinEdit::focusOutEvent(QFocusEvent* e) {
    if (!isReadOnly()) {
        const QString clamped = QString::number(std::clamp(value(), min_, max_));
        if (clamped != lineEdit()->text())
            lineEdit()->setText(clamped);
    }
    QAbstractSpinBox::focusOutEvent(e);
}

void SpinEdit::keyPressEvent(QKeyEvent* e) {
    const int key = keyCode(e);
    if (key == 13) {
        // The box's own Enter handling selects its text; done first, so that a handler that moves the
        // focus on leaves no highlight behind.
        QAbstractSpinBox::keyPressEvent(e);
        if (keyDown_)
            keyDown_(key);
        return;
    }
    if (keyDown_)
        keyDown_(key);
    QAbstractSpinBox::keyPressEvent(e);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lineEdit() && e->type() == QEvent::MouseButtonPress)
        emit fieldClicked();
    return QAbstractSpinBox::eventFilter(watched, e);
}

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent) {
    setObjectName(name);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        b->setObjectName(name + QStringLiteral("_item%1").arg(i));
        group->addButton(b, i);
        buttons_.push_back(b);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int) { emit clicked(); });
    placeItems();
    showOwn(this);
}

int RadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked())
            return int(i);
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        // An exclusive group cannot uncheck its last button; lift the rule for the moment.
        auto* group = buttons_.empty() ? nullptr : buttons_.front()->group();
        if (group != nullptr)
            group->setExclusive(false);
        for (auto* b : buttons_)
            b->setChecked(false);
        if (group != nullptr)
            group->setExclusive(true);
        return;
    }
    buttons_.at(std::size_t(index))->setChecked(true);
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    placeItems();
}

void RadioGroup::changeEvent(QEvent* e) {
    QGroupBox::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        placeItems();
}

// The height of the caption with the frame line below it, where the items begin.
int RadioGroup::captionHeight() const {
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    const QRect contents =
        style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, this);
    return std::max(fontMetrics().height(), contents.top());
}

int RadioGroup::itemHeight() const {
    int h = 0;
    for (const QRadioButton* b : buttons_)
        h = std::max(h, b->sizeHint().height());
    return h;
}

int RadioGroup::heightForItems() const {
    return captionHeight() + 5 + count() * itemHeight();
}

int RadioGroup::widthForItems() const {
    int w = 0;
    for (const QRadioButton* b : buttons_)
        w = std::max(w, b->sizeHint().width());
    return w + itemMargins;
}

// The space below the caption is divided evenly among the items, top to bottom, the remainder split
// above and below; an item is never lower than its text, so a group too low for its items lets them
// run on at their own height.
void RadioGroup::placeItems() {
    if (buttons_.empty())
        return;
    const int n = count();
    const int space = height() - captionHeight() - 5;
    const int share = std::max(0, space) / n;
    const int h = std::max(share, itemHeight());
    const int top = captionHeight() + 1 + (share >= itemHeight() ? (space % n) / 2 : 0);
    const int w = std::max(6, width() - itemMargins);
    for (int i = 0; i < n; ++i)
        buttons_[std::size_t(i)]->setGeometry(8, top + i * h, w, h);
}

ListBox::ListBox(QWidget* parent, const QString& name) : QListWidget(parent) {
    setObjectName(name);
    // Every item is one line of the same font: the list measures one item, not each of a thousand.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (hasFocus() || underMouse())
            emit clicked();
    });
    connect(this, &QListWidget::itemPressed, this, [this](QListWidgetItem*) { emit clicked(); });
    showOwn(this);
}

void ListBox::focusInEvent(QFocusEvent* e) {
    QListWidget::focusInEvent(e);
    if (currentRow() < 0 && count() > 0) {
        const QList<QListWidgetItem*> chosen = selectedItems();
        setCurrentRow(chosen.isEmpty() ? 0 : row(chosen.front()), QItemSelectionModel::NoUpdate);
    }
    // The list's own focus event is sent after this; the item's follows it, so that the item is the
    // one read.
    QTimer::singleShot(0, this, [this] {
        if (!QAccessible::isActive() || !hasFocus() || currentRow() < 0)
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
    });
}

QString ListBox::itemText(int i) const {
    const QListWidgetItem* it = item(i);
    return it == nullptr ? QString() : it->text();
}

Shape::Shape(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    showOwn(this);
}

void Shape::setBrushColor(const QColor& c) {
    brush_ = c;
    update();
    // A screen reader reads the sample's colour in its description.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    p.setBrush(brush_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Image::Image(QWidget* parent, const QString& name, bool stretch, bool autoSize)
    : QWidget(parent), stretch_(stretch), autoSize_(autoSize) {
    setObjectName(name);
    stackBeneathControls();
    showOwn(this);
}

// Pictures are painted beneath every other kind of control of their parent, whatever the order they
// were made in; among themselves the later one lies on top.
void Image::stackBeneathControls() {
    const QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w != nullptr && w != this && !w->isWindow() && qobject_cast<Image*>(w) == nullptr) {
            // The lowest control that is not a picture: the pictures all lie beneath it.
            stackUnder(w);
            return;
        }
    }
}

bool Image::event(QEvent* e) {
    // Put back beneath the controls when raised (or given another parent).
    const bool restack = e->type() == QEvent::ZOrderChange || e->type() == QEvent::ParentChange;
    const bool handled = QWidget::event(e);
    if (restack && !restacking_) {
        restacking_ = true;
        stackBeneathControls();
        restacking_ = false;
    }
    return handled;
}

bool Image::loadFromFile(const QString& path, QString* error) {
    // Only a regular file of a size a picture can have is read: a FIFO would block the open, a link
    // to a device would never end (the same limit as the data files').
    constexpr qint64 maxBytes = 16 * 1024 * 1024;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        if (error != nullptr)
            *error = QStringLiteral("это не обычный файл (папка, устройство или канал)");
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Qt's own texts are English: the teacher reads why in Russian.
        if (error != nullptr)
            *error = !info.exists()       ? QStringLiteral("нет такого файла или папки")
                     : !info.isReadable() ? QStringLiteral("нет доступа")
                                          : QStringLiteral("файл не открывается");
        return false;
    }
    QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        if (error != nullptr)
            *error = QStringLiteral("файл больше 16 МиБ — это не рисунок теста");
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QImage img = reader.read();
    if (img.isNull()) {
        if (error != nullptr)
            *error = reader.error() == QImageReader::UnsupportedFormatError
                         ? QStringLiteral("это не рисунок или его формат не поддерживается")
                         : QStringLiteral("рисунок повреждён и не читается");
        return false;
    }
    image_ = std::move(img);
    bytes_ = std::move(bytes);
    format_ = format;
    fitToPicture();
    return true;
}

void Image::setPicture(const QImage& image) {
    image_ = image;
    bytes_.clear();
    format_.clear();
    fitToPicture();
}

void Image::assignFrom(const Image& other) {
    image_ = other.image_;
    bytes_ = other.bytes_;
    format_ = other.format_;
    fitToPicture();
}

void Image::clear() {
    image_ = QImage();
    bytes_.clear();
    format_.clear();
    update();
}

QByteArray Image::encoded() const {
    if (!bytes_.isEmpty())
        return bytes_;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "PNG");
    return out;
}

void Image::fitToPicture() {
    if (autoSize_ && !image_.isNull())
        resize(image_.size());
    update();
}

void Image::paintEvent(QPaintEvent*) {
    if (image_.isNull()) // a focused empty picture shows only the focus ring (own_look.h)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_)
        p.drawImage(rect(), image_);
    else
        p.drawImage(0, 0, image_);
}

BitBtn::BitBtn(QWidget* parent, const QString& name, const QString& caption) : QPushButton(caption, parent) {
    setObjectName(name);
    setAutoDefault(false);
    showOwn(this);
}

namespace {

bool isEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void BitBtn::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    option->palette = sharedPalette(option->palette);
}

void BitBtn::keyPressEvent(QKeyEvent* e) {
    if (isEnter(e) && !e->isAutoRepeat()) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void BitBtn::setGlyph(const QPixmap& glyph) {
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
}

void BitBtn::setGlyphRight(bool right) {
    setLayoutDirection(right ? Qt::RightToLeft : Qt::LeftToRight);
}

SpeedButton::SpeedButton(QWidget* parent, const QString& name) : QToolButton(parent) {
    setObjectName(name);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
    showOwn(this);
}

void SpeedButton::keyPressEvent(QKeyEvent* e) {
    if (isEnter(e) && !e->isAutoRepeat()) {
        e->accept();
        click();
        return;
    }
    QToolButton::keyPressEvent(e);
}

void SpeedButton::setGlyph(const QPixmap& glyph) {
    setIcon(QIcon(glyph));
    setIconSize(glyph.size());
}

void ImageList::draw(QPainter& painter, int x, int y, int i) const {
    if (i >= 0 && i < count())
        painter.drawPixmap(x, y, images_.at(std::size_t(i)));
}

} // namespace widgets
