#include "widgets/accessibility.h"

#include "widgets/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QWindow>
#include <algorithm>

namespace widgets {

namespace {

const char* const kHeadingProperty = "lumradaHeading";
const char* const kPictureProperty = "lumradaPicture";
const char* const kLastAnnouncer = "lumradaLastAnnouncer";

// A panel is a grouping of controls on the window, named after its heading while the heading is shown.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString headingName = widget()->property(kHeadingProperty).toString();
            if (!headingName.isEmpty()) {
                const auto* heading = widget()->findChild<QLabel*>(headingName, Qt::FindDirectChildrenOnly);
                if (heading != nullptr && !heading->isHidden())
                    return heading->text();
            }
        }
        return QAccessibleWidget::text(t);
    }
};

// A colour sample: a picture read by its name and, unless given another description, its colour.
class SampleAccessible : public QAccessibleWidget {
public:
    explicit SampleAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return colourDescription(static_cast<const Shape*>(widget())->brushColor());
        return QAccessibleWidget::text(t);
    }
};

// The text of an announcement: a label of one pixel that draws nothing and takes neither the focus
// nor the mouse.
class Announcer : public QLabel {
public:
    explicit Announcer(QWidget* parent) : QLabel(parent) {
        setObjectName(QStringLiteral("lumradaAnnouncer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

QString masked(const QLineEdit* edit, const QString& text);

// A single-line field. As Qt's own, but its text is one run of attributes from its first character to
// its last: Qt 6.4 reports an empty run at every offset, and a screen reader that reads a line by its
// runs cut off the last character ("Ядр" for "Ядро"). A field that hides its text gives none of it.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        QString s;
        if (t == QAccessible::Value && edit()->echoMode() == QLineEdit::Normal)
            s = edit()->text();
        else if (t == QAccessible::Value && edit()->echoMode() != QLineEdit::NoEcho)
            s = masked(edit(), edit()->text());
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = edit()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString checked = text;
        int pos = 0;
        if (edit()->validator() != nullptr &&
            edit()->validator()->validate(checked, pos) != QValidator::Acceptable)
            return;
        edit()->setText(checked);
    }
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        st.editable = true;
        st.readOnly = edit()->isReadOnly();
        st.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        st.selectableText = true;
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = *start + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (start > end || edit()->echoMode() != QLineEdit::Normal)
            return {};
        return edit()->text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        if (!readable(start, end))
            return {};
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        if (!readable(start, end))
            return {};
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        if (!readable(start, end))
            return {};
        return QAccessibleTextInterface::textAtOffset(at(offset), type, start, end);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString all = edit()->displayText();
        if (offset < 0 || offset >= all.size())
            return {};
        // Measured from the caret, which knows where the shown part of the text begins.
        const QFontMetrics fm(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int first = caret.center().x() - fm.horizontalAdvance(all.left(edit()->cursorPosition()));
        const QRect r(first + fm.horizontalAdvance(all.left(offset)), caret.top(),
                      fm.horizontalAdvance(all.mid(offset, 1)), fm.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *start = *end = offset;
            return {};
        }
        *start = 0;
        *end = length;
        return {};
    }

    // The editable text interface.
    void deleteText(int start, int end) override {
        edit()->setText(edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        edit()->setText(edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        edit()->setText(edit()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    bool readable(int* start, int* end) const {
        if (edit()->echoMode() == QLineEdit::Normal)
            return true;
        *start = *end = -1;
        return false;
    }
};

// The grids of colours of Qt's colour dialog (the basic colours, then the custom ones): cells read by
// their colour's word and code, row by row, the cell the arrows move to said.
class ColourGridAccessible;

class ColourCellAccessible : public QAccessibleInterface {
public:
    ColourCellAccessible(QWidget* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_.isNull() ? nullptr : grid_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> grid_;
    int index_; // row by row
};

// Follows the grid's current cell (its signal, known by name: the grid is Qt's own class).
class ColourGridWatcher : public QObject {
    Q_OBJECT
public:
    explicit ColourGridWatcher(QWidget* grid) : QObject(grid), grid_(grid) {
        connect(grid, SIGNAL(currentChanged(int, int)), this, SLOT(moved(int, int)));
        grid->installEventFilter(this);
    }
    int current = -1; // row by row; before the first move, the selected cell

public slots:
    void moved(int row, int col);

protected:
    // Entering the grid names its current cell, after the grid's own focus event.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == grid_ && e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { tellCurrent(); });
        return false;
    }

private:
    void tellCurrent();

    QWidget* grid_;
};

constexpr int kColourColumns = 8;

// Rows of the grid: the basic colours have six, the custom ones two (the second grid of the dialog).
int colourRows(const QWidget* grid) {
    const QObject* dialog = grid->parent();
    const QList<QWidget*> grids =
        dialog == nullptr ? QList<QWidget*>{} : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : grids)
        if (w->inherits("QWellArray"))
            return w == grid ? 6 : 2;
    return 6;
}

QColor cellColour(const QWidget* grid, int index) {
    const int rows = colourRows(grid);
    const int row = index / kColourColumns;
    const int col = index % kColourColumns;
    const int stored = row + col * rows; // the dialog keeps the colours column by column
    return rows == 6 ? QColorDialog::standardColor(stored) : QColorDialog::customColor(stored);
}

class ColourGridAccessible : public QAccessibleWidget {
public:
    explicit ColourGridAccessible(QWidget* w)
        : QAccessibleWidget(w, QAccessible::List), watcher_(new ColourGridWatcher(w)) {}
    ~ColourGridAccessible() override {
        for (QAccessible::Id id : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return colourRows(widget()) == 6 ? QStringLiteral("Основные цвета")
                                             : QStringLiteral("Свои цвета");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return colourRows(widget()) * kColourColumns; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (cells_.size() <= index)
            cells_.push_back(QAccessible::registerAccessibleInterface(
                new ColourCellAccessible(widget(), int(cells_.size()))));
        return QAccessible::accessibleInterface(cells_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (qsizetype i = 0; i < cells_.size(); ++i)
            if (QAccessible::accessibleInterface(cells_[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (!widget()->hasFocus() || watcher_ == nullptr)
            return nullptr;
        const int selected = widget()->property("selectedRow").toInt() * kColourColumns +
                             widget()->property("selectedColumn").toInt();
        return child(watcher_->current >= 0 ? watcher_->current : selected);
    }

private:
    QPointer<ColourGridWatcher> watcher_;
    mutable QList<QAccessible::Id> cells_;
};

void ColourGridWatcher::moved(int row, int col) {
    current = row * kColourColumns + col;
    tellCurrent();
}

void ColourGridWatcher::tellCurrent() {
    if (current < 0 && grid_->property("selectedRow").toInt() >= 0)
        current = grid_->property("selectedRow").toInt() * kColourColumns +
                  grid_->property("selectedColumn").toInt();
    if (current < 0 || !QAccessible::isActive() || !grid_->hasFocus())
        return;
    QAccessibleEvent focus(grid_, QAccessible::Focus);
    focus.setChild(current);
    QAccessible::updateAccessibility(&focus);
}

QString ColourCellAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name && isValid() ? colourDescription(cellColour(grid_, index_)) : QString();
}

QRect ColourCellAccessible::rect() const {
    if (!isValid())
        return {};
    const int rows = colourRows(grid_);
    const QSize cell(grid_->width() / kColourColumns, grid_->height() / rows);
    const QPoint at((index_ % kColourColumns) * cell.width(), (index_ / kColourColumns) * cell.height());
    return QRect(grid_->mapToGlobal(at), cell);
}

QAccessible::State ColourCellAccessible::state() const {
    QAccessible::State st;
    if (!isValid())
        return st;
    st.selectable = st.focusable = true;
    const int selected =
        grid_->property("selectedRow").toInt() * kColourColumns + grid_->property("selectedColumn").toInt();
    st.selected = grid_->property("selectedRow").toInt() >= 0 && selected == index_;
    const auto* watcher = grid_->findChild<ColourGridWatcher*>(QString(), Qt::FindDirectChildrenOnly);
    st.focused = grid_->hasFocus() && watcher != nullptr && watcher->current == index_;
    st.invisible = !grid_->isVisible();
    return st;
}

class ListAccessible;

// One item of a list box, read by its text. While the list is disabled the item says so and offers
// no action: nothing is chosen behind the password gate.
class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListItemAccessible(QListWidget* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return !list_.isNull() && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_.isNull() ? nullptr : list_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const QListWidgetItem* it = item();
        return t == QAccessible::Name && it != nullptr ? it->text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QListWidgetItem* it = item();
        if (it == nullptr)
            return {};
        const QRect r = list_->visualItemRect(it);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State st;
        const QListWidgetItem* it = item();
        if (it == nullptr)
            return st;
        st.selectable = st.focusable = true;
        st.selected = it->isSelected();
        st.focused = list_->currentItem() == it && list_->hasFocus();
        st.disabled = !list_->isEnabled();
        st.invisible =
            !list_->isVisible() || !list_->viewport()->rect().intersects(list_->visualItemRect(it));
        return st;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        return isValid() && list_->isEnabled() ? QStringList{toggleAction()} : QStringList{};
    }
    // Toggle chooses the item as a click does.
    void doAction(const QString& action) override {
        if (action != toggleAction() || !isValid() || !list_->isEnabled())
            return;
        list_->setCurrentRow(row_);
        if (auto* box = qobject_cast<ListBox*>(list_.data()))
            emit box->clicked();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QListWidgetItem* item() const { return isValid() ? list_->item(row_) : nullptr; }

    QPointer<QListWidget> list_;
    int row_;
};

// A list box: a list of its items, described by its hint; its focused child is its current item.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::List) {}

    int childCount() const override { return list()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // Each row's interface is made once and kept by Qt's registry for the list's life.
        while (items_.size() <= index) {
            auto* item = new ListItemAccessible(list(), int(items_.size()));
            items_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(items_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (qsizetype i = 0; i < items_.size() && i < list()->count(); ++i)
            if (QAccessible::accessibleInterface(items_[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QListWidgetItem* it = list()->itemAt(p);
        return it == nullptr ? nullptr : child(list()->row(it));
    }
    ~ListAccessible() override {
        for (QAccessible::Id id : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

private:
    QListWidget* list() const { return static_cast<QListWidget*>(widget()); }

    mutable QList<QAccessible::Id> items_;
};

QAccessibleInterface* controlKinds(const QString& className, QObject* object) {
    if (!object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("widgets::Panel"))
        return new PanelAccessible(w);
    // A decorative border: a pane without a name, which screen readers pass over (as a frame it
    // would look like a window of its own).
    if (className == QLatin1String("widgets::Bevel"))
        return new QAccessibleWidget(w, QAccessible::Pane);
    if (className == QLatin1String("widgets::Shape"))
        return new SampleAccessible(w);
    if (className == QLatin1String("widgets::Image"))
        return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("widgets::SpeedButton") && w->property(kPictureProperty).toBool())
        return new QAccessibleWidget(w, QAccessible::Graphic);
    if (className == QLatin1String("widgets::ListBox"))
        return new ListAccessible(w);
    if (className == QLatin1String("QWellArray"))
        return new ColourGridAccessible(w);
    // Every single-line field: the tool's own, the spin edits' and those of Qt's dialogs.
    if (className == QLatin1String("widgets::Edit") || className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(w);
    // A plain top-level widget is a window of the program (dialogs and message boxes have their own
    // interfaces): a frame that a screen reader finds active while it has the focus.
    if (className == QLatin1String("QWidget") && w->isWindow() && qobject_cast<QDialog*>(w) == nullptr &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Widget))
        return new QAccessibleWidget(w, QAccessible::Window);
    return nullptr;
}

// The accessibility bridge speaks a window's caption once the caption's change is announced.
class CaptionWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::WindowTitleChange && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && QAccessible::isActive()) {
            auto* window = static_cast<QWidget*>(watched);
            QAccessibleEvent changed(watched, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
            // The bridge of this Qt version sends the name change without the new name, which a
            // screen reader cannot speak: the caption is announced as well.
            // Not while another window (a message box) is active; just after one closed, the
            // window may not be active again yet.
            const QWidget* active = QApplication::activeWindow();
            if (window->isVisible() && (active == nullptr || active == window) &&
                qobject_cast<QDialog*>(window) == nullptr)
                announce(window, window->windowTitle(), 1000);
        }
        return false;
    }
};

QAccessible::UpdateHandler previousHandler = nullptr;
void eventHandler(QAccessibleEvent* event);

void pass(QAccessibleEvent* event) {
    if (previousHandler != nullptr) {
        previousHandler(event);
        return;
    }
    // Without a handler the event goes to the platform's accessibility bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&eventHandler);
}

// The control whose focus event was passed on last, and one whose focus event went ahead of Qt's.
QPointer<QObject> lastFocus;
QPointer<QObject> focusSentAhead;

void eventHandler(QAccessibleEvent* event) {
    // Model changes of lists and tables are applied to their interfaces before any handler runs;
    // passing them on again would apply them twice, and the bridge has nothing to tell about them.
    if (event->type() == QAccessible::TableModelChanged && previousHandler == nullptr)
        return;
    QObject* object = event->object();
    switch (event->type()) {
    case QAccessible::Focus:
        if (object != nullptr && object == focusSentAhead) {
            focusSentAhead = nullptr;
            return;
        }
        focusSentAhead = nullptr;
        lastFocus = object;
        break;
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        // The caret of a field without the focus (text put in by the program) tells nothing; a
        // screen reader that reads the event once the field has the focus takes it for the focus
        // and never names the field.
        if (object != nullptr && object->isWidgetType() && !static_cast<QWidget*>(object)->hasFocus())
            return;
        // A field that gets the focus moves its caret before Qt tells about the focus: its focus
        // goes first.
        if (object != nullptr && object != lastFocus && object->isWidgetType()) {
            QAccessibleEvent focus(object, QAccessible::Focus);
            lastFocus = object;
            focusSentAhead = object;
            pass(&focus);
        }
        break;
    default:
        break;
    }
    const std::unique_ptr<QAccessibleEvent> masked = maskedCopy(*event);
    pass(masked ? masked.get() : event);
}

QString masked(const QLineEdit* edit, const QString& text) {
    const int ch = edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit);
    return QString(text.size(), QChar(char16_t(ch)));
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&controlKinds);
    previousHandler = QAccessible::installUpdateHandler(&eventHandler);
    QCoreApplication::instance()->installEventFilter(new CaptionWatcher(QCoreApplication::instance()));
}

namespace {

// While the focus is in a field that hides its text, the announcement stands in for such a field
// (a one-pixel one that never takes the focus), so that the screen reader keeps the echo of typed
// keys silent while it is there.
QWidget* maskedAnnouncer(QWidget* window, const QString& text) {
    auto* field =
        window->findChild<QLineEdit*>(QStringLiteral("lumradaMaskedAnnouncer"), Qt::FindDirectChildrenOnly);
    if (field == nullptr) {
        field = new QLineEdit(window);
        field->setObjectName(QStringLiteral("lumradaMaskedAnnouncer"));
        field->setEchoMode(QLineEdit::Password);
        field->setReadOnly(true);
        field->setFrame(false);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
        field->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        field->setGeometry(0, 0, 1, 1);
        field->show();
    }
    field->setAccessibleName(text);
    field->raise();
    return field;
}

} // namespace

namespace {

// What a window has to say: the texts announced while one event is handled are said as one (a
// changed caption and the page it belongs to), since a screen reader given two at once may say
// neither; and one timer takes the screen reader back to the focused control, restarted by each
// announcement, so that the return of an earlier one never cuts a later one short.
class Announcement : public QObject {
public:
    explicit Announcement(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("lumradaAnnouncement"));
        back_.setSingleShot(true);
        connect(&back_, &QTimer::timeout, this, [this] {
            if (focused_.isNull() || !focused_->hasFocus() || !QAccessible::isActive())
                return;
            QAccessibleEvent controlFocus(focused_, QAccessible::Focus);
            QAccessible::updateAccessibility(&controlFocus);
        });
    }

    void add(const QString& text, int backAfterMs) {
        if (pending_.contains(text))
            return;
        pending_ = text.contains(pending_) ? text : pending_ + QStringLiteral(". ") + text;
        backAfterMs_ = std::max(backAfterMs_, backAfterMs);
        if (!queued_) {
            queued_ = true;
            QTimer::singleShot(0, this, [this] { say(); });
        }
    }

private:
    void say() {
        const QString text = pending_;
        const int backAfterMs = backAfterMs_;
        pending_.clear();
        backAfterMs_ = 0;
        queued_ = false;
        if (!QAccessible::isActive() || text.isEmpty())
            return;
        // The screen reader reads the text as the object of a focus event; the focused control's own
        // event comes backAfterMs later, if the control still has the focus then, so that the screen
        // reader is back on it (a password field silences the echo of typed keys only while it is
        // there). A focus event that followed at once would make the first one obsolete to the screen
        // reader; one that comes while it is still behind by more than the delay does too, and the
        // text goes unsaid. The keyboard focus itself never moves.
        QAccessibleEvent textFocus(source(text), QAccessible::Focus);
        QAccessible::updateAccessibility(&textFocus);
        focused_ = window_->focusWidget();
        if (!focused_.isNull())
            back_.start(backAfterMs);
    }

    QWidget* source(const QString& text) {
        const auto* hidden = qobject_cast<const QLineEdit*>(window_->focusWidget());
        if (hidden != nullptr && hidden->echoMode() != QLineEdit::Normal)
            return maskedAnnouncer(window_, text);
        // Two that take turns: a screen reader still on the one of the announcement before would take a
        // focus event of the same object for no change, and say nothing.
        QList<Announcer*> announcers =
            window_->findChildren<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
        while (announcers.size() < 2)
            announcers << new Announcer(window_);
        Announcer* announcer =
            announcers[0]->property(kLastAnnouncer).toBool() ? announcers[1] : announcers[0];
        announcers[0]->setProperty(kLastAnnouncer, announcer == announcers[0]);
        announcers[1]->setProperty(kLastAnnouncer, announcer == announcers[1]);
        announcer->setText(text);
        announcer->raise();
        return announcer;
    }

    QWidget* window_;
    QString pending_;
    int backAfterMs_ = 0;
    bool queued_ = false;
    QPointer<QWidget> focused_;
    QTimer back_;
};

} // namespace

void announce(QWidget* window, const QString& text, int backAfterMs) {
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    auto* announcement =
        window->findChild<Announcement*>(QStringLiteral("lumradaAnnouncement"), Qt::FindDirectChildrenOnly);
    if (announcement == nullptr)
        announcement = new Announcement(window);
    announcement->add(text, backAfterMs);
}

void setPanelHeading(Panel* panel, QLabel* heading) {
    panel->setProperty(kHeadingProperty, heading->objectName());
}

void describeBy(QWidget* control, Label* label, const QString& none) {
    const auto describe = [control, none](const QString& caption) {
        control->setAccessibleDescription(caption.isEmpty() ? none : caption);
    };
    describe(label->caption());
    QObject::connect(label, &Label::captionChanged, control, describe);
}

void showAsPicture(QWidget* control) {
    control->setProperty(kPictureProperty, true);
    control->setFocusPolicy(Qt::NoFocus);
}

void makeKeyboardReadable(QPlainTextEdit* memo) {
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
}

std::unique_ptr<QAccessibleEvent> maskedCopy(const QAccessibleEvent& event) {
    const auto* edit = qobject_cast<const QLineEdit*>(event.object());
    if (edit == nullptr || edit->echoMode() == QLineEdit::Normal)
        return nullptr;
    QObject* object = event.object();
    switch (event.type()) {
    case QAccessible::TextInserted: {
        const auto& e = static_cast<const QAccessibleTextInsertEvent&>(event);
        auto copy = std::make_unique<QAccessibleTextInsertEvent>(object, e.changePosition(),
                                                                 masked(edit, e.textInserted()));
        copy->setCursorPosition(e.cursorPosition());
        return copy;
    }
    case QAccessible::TextRemoved: {
        const auto& e = static_cast<const QAccessibleTextRemoveEvent&>(event);
        auto copy = std::make_unique<QAccessibleTextRemoveEvent>(object, e.changePosition(),
                                                                 masked(edit, e.textRemoved()));
        copy->setCursorPosition(e.cursorPosition());
        return copy;
    }
    case QAccessible::TextUpdated: {
        const auto& e = static_cast<const QAccessibleTextUpdateEvent&>(event);
        auto copy = std::make_unique<QAccessibleTextUpdateEvent>(
            object, e.changePosition(), masked(edit, e.textRemoved()), masked(edit, e.textInserted()));
        copy->setCursorPosition(e.cursorPosition());
        return copy;
    }
    case QAccessible::ValueChanged: {
        const auto& e = static_cast<const QAccessibleValueChangeEvent&>(event);
        return std::make_unique<QAccessibleValueChangeEvent>(object, masked(edit, e.value().toString()));
    }
    default:
        return nullptr;
    }
}

QString colourWord(const QColor& colour) {
    const QColor c = colour.toHsl();
    const double light = c.lightnessF();
    const double sat = c.hslSaturationF();
    const double chroma =
        std::max({c.redF(), c.greenF(), c.blueF()}) - std::min({c.redF(), c.greenF(), c.blueF()});
    if (chroma < 0.08 || sat < 0.12) {
        if (light > 0.92)
            return QStringLiteral("белый");
        if (light < 0.1)
            return QStringLiteral("чёрный");
        if (light > 0.66)
            return QStringLiteral("светло-серый");
        if (light < 0.34)
            return QStringLiteral("тёмно-серый");
        return QStringLiteral("серый");
    }
    const int hue = c.hslHue();
    QString word;
    if (hue < 15 || hue >= 335) {
        if (light > 0.72)
            return QStringLiteral("розовый");
        word = QStringLiteral("красный");
    } else if (hue < 45) {
        if (light < 0.36)
            return QStringLiteral("коричневый");
        word = QStringLiteral("оранжевый");
    } else if (hue < 70) {
        word = QStringLiteral("жёлтый");
    } else if (hue < 160) {
        word = QStringLiteral("зелёный");
    } else if (hue < 200) {
        word = QStringLiteral("голубой");
    } else if (hue < 255) {
        word = QStringLiteral("синий");
    } else if (hue < 290) {
        word = QStringLiteral("фиолетовый");
    } else {
        if (light > 0.72)
            return QStringLiteral("розовый");
        word = QStringLiteral("малиновый");
    }
    if (light > 0.72)
        return QStringLiteral("светло-") + word;
    if (light < 0.3)
        return QStringLiteral("тёмно-") + word;
    return word;
}

QString colourDescription(const QColor& colour) {
    return colourWord(colour) + QStringLiteral(", ") + colour.name().toUpper();
}

} // namespace widgets

#include "accessibility.moc"
