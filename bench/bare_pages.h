// The floors of the window's page changes: bare Qt programs with the controls a page shows, filled
// with the same texts in the plainest way Qt offers, and nothing else (no hidden pages, no tab
// positions, no checks, no step machine).
#pragma once

#include "data/tzapis.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Windows-1251 bytes to text by a 256-entry table, the plainest decoder there is.
inline QString fromCp1251(const std::string& bytes) {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = char16_t(i);
        for (int i = 0xC0; i <= 0xFF; ++i)
            t[std::size_t(i)] = char16_t(0x0410 + (i - 0xC0));
        t[0xA8] = u'Ё';
        t[0xB8] = u'ё';
        return t;
    }();
    QString s(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = s.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
    return s;
}

// Where the controls of the answer page stand, in the coordinates of its window, and their fonts
// (none given: the application's).
struct StepperGeometry {
    QSize window{1024, 738};
    QRect instructions{10, 10, 1000, 90};
    QRect question{10, 110, 1000, 160};
    std::array<QRect, 8> answers{};
    std::array<QRect, 8> points{};
    QRect picture{10, 590, 400, 24};
    QRect back{300, 680, 150, 40};
    QRect next{560, 680, 150, 40};
    std::optional<QFont> textFont;   // instructions, question, answers, points
    std::optional<QFont> buttonFont; // picture name, buttons

    StepperGeometry() {
        for (std::size_t j = 0; j < answers.size(); ++j) {
            answers[j] = QRect(10, 280 + 38 * int(j), 880, 32);
            points[j] = QRect(900, 280 + 38 * int(j), 60, 32);
        }
    }
};

// The answer page of the window as a bare program: the instructions, the question, eight answer
// rows of a text field and a number box, the picture name and the two buttons, all on one plain
// window. By default at places and sizes near those the window gives them on a 1024 × 768 screen;
// given a geometry, exactly there.
class BareStepper : public QWidget {
public:
    explicit BareStepper(const StepperGeometry& g = StepperGeometry()) {
        resize(g.window);
        instructions_ = new QPlainTextEdit(this);
        instructions_->setGeometry(g.instructions);
        question_ = new QPlainTextEdit(this);
        question_->setGeometry(g.question);
        for (std::size_t j = 0; j < answers_.size(); ++j) {
            answers_[j] = new QLineEdit(this);
            answers_[j]->setGeometry(g.answers[j]);
            points_[j] = new QSpinBox(this);
            points_[j]->setRange(0, 10);
            points_[j]->setGeometry(g.points[j]);
        }
        picture_ = new QLabel(this);
        picture_->setGeometry(g.picture);
        back_ = new QPushButton(QStringLiteral("Назад"), this);
        back_->setGeometry(g.back);
        next_ = new QPushButton(QStringLiteral("Дальше"), this);
        next_->setGeometry(g.next);
        if (g.textFont) {
            instructions_->setFont(*g.textFont);
            question_->setFont(*g.textFont);
            for (std::size_t j = 0; j < answers_.size(); ++j) {
                answers_[j]->setFont(*g.textFont);
                points_[j]->setFont(*g.textFont);
            }
        }
        if (g.buttonFont) {
            picture_->setFont(*g.buttonFont);
            back_->setFont(*g.buttonFont);
            next_->setFont(*g.buttonFont);
        }
    }

    // Puts question k (from 1) of the file on the page, with the window title naming it.
    void showQuestion(const std::vector<data::TZapis>& questions, int k, const QString& instructions) {
        const data::TZapis& r = questions[std::size_t(k - 1)];
        setWindowTitle(QStringLiteral("Вопрос %1").arg(k));
        instructions_->setPlainText(instructions);
        question_->setPlainText(fromCp1251(r.questionText));
        for (std::size_t j = 0; j < answers_.size(); ++j) {
            const bool used = int(j) < r.answerCount;
            answers_[j]->setVisible(used);
            points_[j]->setVisible(used);
            if (used) {
                answers_[j]->setText(fromCp1251(r.answers[j + 1]));
                points_[j]->setValue(r.points[j + 1]);
            }
        }
        answers_[0]->setFocus();
        picture_->setText(r.hasPicture != 0 ? fromCp1251(r.pictureName) : QString());
    }

    QWidget* questionView() const { return question_->viewport(); }
    QWidget* lastAnswer() const { return answers_.back(); }

    // The page as it stands before a file is open: no texts, no answer rows.
    void clear() {
        setWindowTitle(QString());
        instructions_->clear();
        question_->clear();
        for (std::size_t j = 0; j < answers_.size(); ++j) {
            answers_[j]->hide();
            points_[j]->hide();
        }
        picture_->clear();
    }

private:
    QPlainTextEdit* instructions_ = nullptr;
    QPlainTextEdit* question_ = nullptr;
    std::array<QLineEdit*, 8> answers_{};
    std::array<QSpinBox*, 8> points_{};
    QLabel* picture_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
};

// A list filled with file names, one item at a time, as a bare program fills it.
inline void fillNames(QListWidget* list, const std::vector<std::string>& names) {
    list->clear();
    for (const std::string& n : names)
        list->addItem(QString::fromUtf8(n.data(), qsizetype(n.size())));
}

// The catalogue page as a bare program: one list of file names in a window (by default near the
// window's sizes; given them, the window's size, the list's place and its font exactly).
class BareList : public QWidget {
public:
    explicit BareList(QSize window = QSize(1024, 738), QRect list = QRect(20, 200, 980, 300),
                      std::optional<QFont> font = std::nullopt) {
        resize(window);
        list_ = new QListWidget(this);
        list_->setGeometry(list);
        if (font)
            list_->setFont(*font);
        // One line of one font per item, as in the window's list: one item is measured for all.
        list_->setUniformItemSizes(true);
    }
    void fill(const std::vector<std::string>& names) { fillNames(list_, names); }

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};

// One control of a page change as a bare program has it: its plain Qt kind, where it stands in its
// parent, what it shows, and on which of the two pages it is shown. A font or palette is given only
// where the control has one of its own; otherwise it takes its parent's, as in any Qt window.
struct BareControl {
    enum class Kind {
        Frame,
        Label,
        Button,
        ToolButton,
        Radio,
        Group,
        SpinBox,
        LineEdit,
        PlainText,
        List,
        Plain
    };
    Kind kind = Kind::Plain;
    int parent = -1;     // index of the parent control; -1: the window
    QRect before, after; // geometry in the parent on each page (empty: not shown there)
    bool shownBefore = false, shownAfter = false;
    std::optional<QFont> font;
    std::optional<QPalette> palette;
    bool autoFill = false;
    QString textBefore, textAfter;
    QIcon icon;
    QSize iconSize;
    QPixmap picture; // a label that shows a picture, at its own size at the top left or stretched
    bool stretched = false;
    int frameStyle = 0, lineWidth = 1, midLineWidth = 0;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool checked = false;
    bool uniformItems = false;
    bool enabledBefore = true, enabledAfter = true;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
};

// A page change as a bare program: a window of the real window's size with the controls of both
// pages as plain Qt widgets, shown on the page before; change() hides what only that page shows,
// shows what only the next one shows and puts the texts that change.
class BarePageChange : public QWidget {
public:
    BarePageChange(QSize window, const QFont& font, const QPalette& palette,
                   const std::vector<BareControl>& controls)
        : controls_(controls) {
        resize(window);
        setFont(font);
        setPalette(palette);
        widgets_.reserve(controls_.size());
        for (const BareControl& c : controls_) {
            QWidget* parent = c.parent < 0 ? this : widgets_[std::size_t(c.parent)];
            QWidget* w = make(c, parent);
            if (c.font)
                w->setFont(*c.font);
            if (c.palette)
                w->setPalette(*c.palette);
            w->setAutoFillBackground(c.autoFill);
            w->setGeometry(c.shownBefore ? c.before : c.after);
            setText(c, w, c.textBefore);
            w->setEnabled(c.enabledBefore);
            w->setVisible(c.shownBefore);
            widgets_.push_back(w);
        }
    }

    // Next: the list of the next page filled while it is hidden (laid out once, when shown), the
    // page before hidden, the next one shown.
    void change(const std::vector<std::string>& names) {
        if (list_ != nullptr)
            fillNames(list_, names);
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i].shownBefore && !controls_[i].shownAfter)
                widgets_[i]->hide();
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const BareControl& c = controls_[i];
            QWidget* w = widgets_[i];
            if (!c.shownAfter)
                continue;
            if (c.after != w->geometry())
                w->setGeometry(c.after);
            if (c.textAfter != c.textBefore || !c.shownBefore)
                setText(c, w, c.textAfter);
            if (c.enabledAfter != c.enabledBefore)
                w->setEnabled(c.enabledAfter);
            if (!c.shownBefore)
                w->show();
        }
    }

    QListWidget* list() const { return list_; }
    std::size_t controlCount() const { return widgets_.size(); }

private:
    QWidget* make(const BareControl& c, QWidget* parent) {
        using K = BareControl::Kind;
        switch (c.kind) {
        case K::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(c.frameStyle);
            f->setLineWidth(c.lineWidth);
            f->setMidLineWidth(c.midLineWidth);
            return f;
        }
        case K::Label: {
            auto* l = new QLabel(parent);
            l->setAlignment(c.alignment);
            l->setWordWrap(c.wordWrap);
            if (!c.picture.isNull()) {
                l->setPixmap(c.picture);
                l->setScaledContents(c.stretched);
            }
            return l;
        }
        case K::Button: {
            auto* b = new QPushButton(parent);
            b->setIcon(c.icon);
            if (!c.icon.isNull())
                b->setIconSize(c.iconSize);
            return b;
        }
        case K::ToolButton: {
            auto* b = new QToolButton(parent);
            b->setIcon(c.icon);
            b->setIconSize(c.iconSize);
            b->setAutoRaise(true);
            return b;
        }
        case K::Radio: {
            auto* r = new QRadioButton(parent);
            r->setChecked(c.checked);
            return r;
        }
        case K::Group:
            return new QGroupBox(parent);
        case K::SpinBox: {
            auto* s = new QSpinBox(parent);
            s->setRange(0, 1000);
            return s;
        }
        case K::LineEdit: {
            auto* e = new QLineEdit(parent);
            e->setEchoMode(c.echo);
            return e;
        }
        case K::PlainText:
            return new QPlainTextEdit(parent);
        case K::List: {
            auto* l = new QListWidget(parent);
            l->setUniformItemSizes(c.uniformItems);
            list_ = l;
            return l;
        }
        case K::Plain:
            break;
        }
        return new QWidget(parent);
    }

    static void setText(const BareControl& c, QWidget* w, const QString& text) {
        using K = BareControl::Kind;
        switch (c.kind) {
        case K::Label:
            if (c.picture.isNull())
                static_cast<QLabel*>(w)->setText(text);
            break;
        case K::Button:
        case K::ToolButton:
        case K::Radio:
            static_cast<QAbstractButton*>(w)->setText(text);
            break;
        case K::Group:
            static_cast<QGroupBox*>(w)->setTitle(text);
            break;
        case K::SpinBox:
            static_cast<QSpinBox*>(w)->setValue(text.toInt());
            break;
        case K::LineEdit:
            static_cast<QLineEdit*>(w)->setText(text);
            break;
        case K::PlainText:
            static_cast<QPlainTextEdit*>(w)->setPlainText(text);
            break;
        default:
            break;
        }
    }

    std::vector<BareControl> controls_;
    std::vector<QWidget*> widgets_;
    QListWidget* list_ = nullptr;
};

} // namespace bench
