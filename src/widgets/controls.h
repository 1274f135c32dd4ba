// The control kinds of the tool's windows: small subclasses of Qt widgets that give each kind the
// behaviour the handlers rely on (a Tag, an own shown/hidden flag, tab positions within the parent,
// Enter moving the focus, spin edits that read their value from their text, key filters, image
// controls that keep the bytes a picture was loaded from) and nothing more.
#pragma once

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <vector>

namespace widgets {

// Modal results, with the values the handlers compare against.
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The integer every control carries for its handlers (step counters and the like).
class Tagged {
public:
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

private:
    int tag_ = 0;
};

// A control's own shown flag: true once show() was called on it, whatever its parents are.
inline bool shown(const QWidget* w) {
    return !w->isHidden();
}
// Shows or hides w by its own flag (its parents decide whether it is on screen).
inline void setShown(QWidget* w, bool on) {
    on ? w->show() : w->hide();
}

// Tab positions, counted from 0 within the parent, as the handlers number them. Setting a position
// moves the control there and shifts its siblings; the window's focus chain is rebuilt to match.
void setTabPosition(QWidget* w, int position);
int tabPosition(QWidget* w);
void rebuildTabChain(QWidget* window);
// While one lives, the positions set in the window rebuild its tab chain only once, when the last
// batch of that window ends (and only if a position moved). Tab then walks the controls in the
// order that a rebuild after each position gives, from the window's first control (which no
// numbering of page rows moves). For the handlers that number a whole page of rows at once.
class TabChainBatch {
public:
    explicit TabChainBatch(QWidget* window);
    ~TabChainBatch();
    TabChainBatch(const TabChainBatch&) = delete;
    TabChainBatch& operator=(const TabChainBatch&) = delete;

private:
    const QWidget* key_;
    QPointer<QWidget> window_;
};
// Moves the focus from w to the next control of its window in tab order that is shown, enabled and
// a tab stop, wrapping around from the last to the first, exactly as the Tab key does.
void focusNextControl(QWidget* w);
// The window's first control in tab order that is shown, enabled and a tab stop gets the focus.
void focusFirstControl(QWidget* window);
// Keeps followers in the window's tab order right after anchor, in this order, wherever they sit in
// the window (the chain is rebuilt with them there each time).
void setTabFollowers(QWidget* anchor, const QList<QWidget*>& followers);

// Key handlers receive the typed character; setting it to 0 drops the key.
using KeyPressFilter = std::function<void(QChar& key)>;
// Key-down handlers receive the key code (13 for Enter); the key is not consumed.
using KeyDownHandler = std::function<void(int key)>;
// Tells whether a character may be typed or pasted into a field (for example: the code page of the
// stored files can hold it). Rejected characters are dropped silently.
using CharAcceptor = std::function<bool(QChar ch)>;
// What a field makes of text that comes into it (typed, pasted, committed by an input method, set
// by the program or an accessibility tool): the text it keeps instead and, when that differs, a
// short notice for the user of what was replaced or left out.
struct IncomingText {
    QString text;
    QString notice;
};
using TextConverter = std::function<IncomingText(const QString& text)>;
// A short notice under the control (a tooltip, which screen readers announce as it appears), gone
// after a few seconds or at the next click or key.
void showNotice(QWidget* near, const QString& text);

// Panels and bevels draw their shaded frames with the pixels the style's frame drawing gives, as
// filled one-pixel strips: the raster engine draws a long one-pixel line pixel by pixel, and the
// frames of the window's large panels were a tenth of what painting a page costs.
class Panel : public QFrame, public Tagged {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, const QString& name);
    void setColor(const QColor& color);
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A page taller than the room for it on a small screen: the page inside a scroll area of the room's
// size, with a vertical scroll bar, that is shown and hidden with the page and brings the control
// that takes the focus into view. Made only where a page does not fit; the page keeps its own
// frame, colours and children.
class PageScroller : public QScrollArea {
    Q_OBJECT
public:
    PageScroller(QWidget* parent, const QString& name, QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

class Bevel : public QFrame {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class Label : public QLabel, public Tagged {
    Q_OBJECT
public:
    // An auto-size label takes the size of its text in its font; a fixed one keeps its size.
    Label(QWidget* parent, const QString& name, const QString& caption = {}, bool autoSize = true);
    void setCaption(const QString& caption);
    QString caption() const { return elide_ ? full_ : text(); }
    void setAutoSize(bool on);
    void setTextColor(const QColor& color);
    // A fixed one-line label whose caption is longer than its width shows the caption's start and end
    // with "…" between them, and the whole caption as its hint.
    void setElidedInTheMiddle(bool on);

signals:
    void captionChanged(const QString& caption);

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showElided();
    bool autoSize_;
    bool elide_ = false;
    QString full_;
};

class Edit : public QLineEdit, public Tagged {
    Q_OBJECT
public:
    Edit(QWidget* parent, const QString& name);
    // Text put into the field by the program shows its beginning, as a freshly typed one does.
    void setText(const QString& text);
    void setKeyPressFilter(KeyPressFilter f) { keyPress_ = std::move(f); }
    void setKeyDownHandler(KeyDownHandler h) { keyDown_ = std::move(h); }
    // Characters the acceptor refuses are dropped silently.
    void setCharAcceptor(CharAcceptor a);
    // Every text that comes in passes the converter; textConverted carries its notice when it
    // changed something.
    void setTextConverter(TextConverter c);
    // Shows every typed character as "*".
    void setPasswordChar(bool on);
    // A single-line grey border on white instead of the style's sunken frame.
    void setFlatFrame(bool on);

signals:
    void mouseMoved();
    void textConverted(const QString& notice);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    KeyPressFilter keyPress_;
    KeyDownHandler keyDown_;
};

class Memo : public QPlainTextEdit, public Tagged {
    Q_OBJECT
public:
    Memo(QWidget* parent, const QString& name);
    QStringList lines() const;
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    int lineCount() const;
    QString line(int i) const;
    void setLine(int i, const QString& text);
    // The text exactly as it stands (a no-break space stays one; lines end with "\n").
    QString text() const;
    // Text set by the program goes through the same filter as typed text.
    void setText(const QString& text);
    int selLength() const;
    // The line, counted from 0, that holds the end of the selection (the caret).
    int selEndLine() const;
    void setKeyPressFilter(KeyPressFilter f) { keyPress_ = std::move(f); }
    // Characters the acceptor refuses are dropped silently.
    void setCharAcceptor(CharAcceptor a);
    // Every text that comes in passes the converter (a line break always stays); textConverted
    // carries its notice when it changed something.
    void setTextConverter(TextConverter c);
    // The most characters the memo holds, line breaks included (0: no limit).
    void setMaxLength(int n) { maxLength_ = n; }
    void setScrollBars(bool horizontal, bool vertical);

signals:
    void textConverted(const QString& notice);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    // What the converter makes of s, cut to the room left when `room` is not negative.
    IncomingText filtered(const QString& s, int room = -1) const;
    // Inserts what the converter makes of s at the caret and tells its notice.
    void insertConverted(const QString& s);
    // Room for inserted characters in place of the selection (-1: no limit).
    int room() const;
    KeyPressFilter keyPress_;
    TextConverter convert_;
    int maxLength_ = 0;
    // True while setText puts its already filtered text in.
    bool settingText_ = false;
};

// A text field with arrows. Its value is the integer in its text, or its minimum when the text is no
// number; setting a value, an arrow step and leaving the field keep the value within the range.
// Read-only: the text cannot be edited and the arrows only beep.
class SpinEdit : public QAbstractSpinBox, public Tagged {
    Q_OBJECT
    // Read by screen readers through the spin box's accessible value.
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minimum READ minValue)
    Q_PROPERTY(int maximum READ maxValue)
public:
    // zeroUntilSet: the field shows "0" (even below the range) until a value is set.
    SpinEdit(QWidget* parent, const QString& name, int minValue, int maxValue, int value,
             bool zeroUntilSet = false);
    int value() const;
    void setValue(int v);
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    QString text() const;
    void setText(const QString& text);
    void setKeyDownHandler(KeyDownHandler h) { keyDown_ = std::move(h); }
    void stepBy(int steps) override;

signals:
    // A click into the number field (not on the arrows).
    void fieldClicked();
    // The text changed: typed, stepped or set.
    void textChanged();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void initStyleOption(QStyleOptionSpinBox* option) const override;

private:
    int min_;
    int max_;
    KeyDownHandler keyDown_;
};

// A captioned group of radio buttons; itemIndex is -1 when none is chosen.
class RadioGroup : public QGroupBox, public Tagged {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const { return int(buttons_.size()); }
    QRadioButton* item(int i) const { return buttons_.at(std::size_t(i)); }
    // The height at which every item gets the height of its text below the caption.
    int heightForItems() const;
    // The width in which every item shows its whole text.
    int widthForItems() const;

signals:
    // The user chose an item.
    void clicked();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void placeItems();
    int captionHeight() const;
    int itemHeight() const;
    // An item is this much narrower than the group: 8 px on its left, 6 px on its right.
    static constexpr int itemMargins = 14;
    std::vector<QRadioButton*> buttons_;
};

class ListBox : public QListWidget, public Tagged {
    Q_OBJECT
public:
    ListBox(QWidget* parent, const QString& name);
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int i) { setCurrentRow(i); }
    void addItem(const QString& s) { QListWidget::addItem(s); }
    // The rows in one insertion: the list lays itself out once, not once a row.
    void addItems(const QStringList& rows) { QListWidget::addItems(rows); }
    QString itemText(int i) const;

signals:
    // The user changed the selection (mouse or keyboard).
    void clicked();

protected:
    // Entering the list makes its selected (or first) item current, without choosing it, and tells
    // the screen reader which item that is.
    void focusInEvent(QFocusEvent* e) override;
};

// A rectangle filled with a colour (the colour samples), white until set.
class Shape : public QWidget, public Tagged {
    Q_OBJECT
public:
    Shape(QWidget* parent, const QString& name);
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor brush_ = Qt::white;
};

// A picture control. Stretched: the picture fills the control; otherwise it is drawn at its own size
// at the top left and, with autoSize, the control takes the picture's size. A picture loaded from a
// file keeps the bytes and format it came in, so a copy is written in the encoding it was loaded in.
class Image : public QWidget, public Tagged {
    Q_OBJECT
public:
    Image(QWidget* parent, const QString& name, bool stretch, bool autoSize = false);
    // Loads a picture file; on failure returns false, sets *error and keeps the old picture.
    bool loadFromFile(const QString& path, QString* error);
    // A picture made in memory (no file bytes).
    void setPicture(const QImage& image);
    // Takes the picture of another control, with its file bytes and format.
    void assignFrom(const Image& other);
    void clear();
    bool hasPicture() const { return !image_.isNull(); }
    const QImage& picture() const { return image_; }
    // The canvas that handlers draw on; call update() after drawing.
    QImage& canvas() { return image_; }
    // The bytes as loaded (empty for a picture made in memory) and their format ("jpeg", "bmp", ...).
    const QByteArray& fileBytes() const { return bytes_; }
    const QByteArray& fileFormat() const { return format_; }
    // The bytes to write for a copy: the loaded bytes, or PNG for a picture made in memory.
    QByteArray encoded() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void fitToPicture();
    void stackBeneathControls();
    bool restacking_ = false;
    bool stretch_;
    bool autoSize_;
    QImage image_;
    QByteArray bytes_;
    QByteArray format_;
};

// A push button with a picture left (or right) of its caption. Enter presses it, as Space does.
class BitBtn : public QPushButton, public Tagged {
    Q_OBJECT
public:
    BitBtn(QWidget* parent, const QString& name, const QString& caption = {});
    void setGlyph(const QPixmap& glyph);
    bool hasGlyph() const { return !icon().isNull(); }
    void setGlyphRight(bool right);
    void setCaption(const QString& c) { setText(c); }
    QString caption() const { return text(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void initStyleOption(QStyleOptionButton* option) const override;
};

// A flat button that shows only a picture. Enter presses it, as Space does.
class SpeedButton : public QToolButton, public Tagged {
    Q_OBJECT
public:
    SpeedButton(QWidget* parent, const QString& name);
    void setGlyph(const QPixmap& glyph);
    bool hasGlyph() const { return !icon().isNull(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A list of same-sized images.
class ImageList {
public:
    void add(const QPixmap& p) { images_.push_back(p); }
    int count() const { return int(images_.size()); }
    const QPixmap& at(int i) const { return images_.at(std::size_t(i)); }
    // Draws image i with its top left corner at (x, y).
    void draw(QPainter& painter, int x, int y, int i) const;

private:
    std::vector<QPixmap> images_;
};

} // namespace widgets
