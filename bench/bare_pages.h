// The floors of the window's page changes: bare Qt programs with the controls a page shows, filled
// with the same texts in the plainest way Qt offers, and nothing else (no hidden pages, no tab
// positions, no checks, no step machine).
#pragma once

#include "data/tzapis.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QSpinBox>
#include <QString>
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
    void fill(const std::vector<std::string>& names) {
        list_->clear();
        for (const std::string& n : names)
            list_->addItem(QString::fromUtf8(n.data(), qsizetype(n.size())));
    }

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_ = nullptr;
};

} // namespace bench
