/*
 * Turns an import report into a scrolling list of numbered check boxes, with the skipped and
 * changed items listed below, and tells which questions were picked. The report is read only while
 * the dialog is being constructed; after that the check boxes hold the state. boxes_ and texts_
 * are filled together, so one index means the same question in both vectors and in the report. A
 * box that changes state, by click, key or button, leads to updateCount, which rewrites the count
 * and enables or disables OK. The result is a list of indices, cut to the room left.
 */
#include "app/import_dialog.h"

#include "app/cp_text.h"
#include "app/qt_text.h"
#include "wording/import_dialog_texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using namespace wording::import_dialog;

namespace {

constexpr int kThumbnail = 64;

// The longer side becomes 64 pixels and the proportions stay: 200x100 gives 64x32, and a 16x16
// picture is enlarged to 64x64. Bytes that cannot be decoded give a null pixmap, which leaves the
// row's picture label blank.
QPixmap thumbnail(const import::Picture& picture) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.bytes.data()), int(picture.bytes.size())))
        return {};
    return QPixmap::fromImage(
        image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// A negative room counts as 0; chosen() relies on this when it casts room_ to an unsigned size.
ImportDialog::ImportDialog(const import::ImportReport& report, int room, QWidget* parent)
    : QDialog(parent), room_(std::max(0, room)) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(qtText(kTitle));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(qtText(kHeading).arg(report.questions.size()), this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    // One row a question: its check box, its picture small, its text and answers.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ImportQuestions"));
    scroll_->setAccessibleName(qtText(kQuestionsName));
    scroll_->setWidgetResizable(true);
    auto* rows = new QWidget(scroll_);
    rows->setBackgroundRole(QPalette::Base);
    rows->setAutoFillBackground(true);
    auto* rowsLayout = new QVBoxLayout(rows);
    // The pictures' column only when a question has one.
    const bool pictures =
        std::any_of(report.questions.begin(), report.questions.end(),
                    [](const import::ImportedQuestion& q) { return q.picture.has_value(); });
    // The rows are added in report order, since a row's position in boxes_ is the index that
    // checked() returns.
    for (std::size_t i = 0; i < report.questions.size(); ++i)
        rowsLayout->addWidget(questionRow(report.questions[i], int(i), pictures));
    rowsLayout->addStretch(1);
    // The rows go in before the scroll area takes the widget over, so that it is sized with its
    // layout in place.
    scroll_->setWidget(rows);
    layout->addWidget(scroll_, 3);

    auto* reportHeading = new QLabel(qtText(kReportHeading), this);
    layout->addWidget(reportHeading);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("ImportReport"));
    report_->setAccessibleName(qtText(kReportName));
    report_->setReadOnly(true);
    report_->setTabChangesFocus(true);
    const QStringList lines = reportLines(report);
    report_->setPlainText(lines.isEmpty() ? qtText(kNothingSkipped) : lines.join(QLatin1Char('\n')));
    reportHeading->setBuddy(report_);
    layout->addWidget(report_, 1);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("ImportCount"));
    count_->setWordWrap(true);
    layout->addWidget(count_);

    auto* buttons = new QDialogButtonBox(this);
    // The reset role keeps these two buttons from emitting accepted or rejected, so the dialog
    // stays open after them.
    auto* all = buttons->addButton(qtText(kCheckAll), QDialogButtonBox::ResetRole);
    auto* none = buttons->addButton(qtText(kUncheckAll), QDialogButtonBox::ResetRole);
    ok_ = buttons->addButton(qtText(kAddChecked), QDialogButtonBox::AcceptRole);
    buttons->addButton(qtText(kCancel), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < questionCount(); ++i)
            setChecked(i, true);
    });
    connect(none, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < questionCount(); ++i)
            setChecked(i, false);
    });
    // The first count has to be asked for here: the boxes were checked before their signal was
    // connected, and count_ and ok_ exist only now.
    updateCount();
    // As large as a comfortable reading needs, but never beyond the window on a small screen.
    QSize size(720, 560);
    // Width and height are limited separately: a 1000x500 parent gives 720x500.
    if (parent != nullptr)
        size = size.boundedTo(parent->size());
    resize(size);
    if (!boxes_.empty())
        boxes_.front()->setFocus();
}

// Builds the row without a parent; the layout it is added to gives it one. Also registers the box
// and the text label for the event filter and the index lookups.
QWidget* ImportDialog::questionRow(const import::ImportedQuestion& q, int index, bool pictures) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 6);
    auto* box = new QCheckBox(QStringLiteral("%1.").arg(index + 1), row);
    box->setObjectName(QStringLiteral("ImportQuestion%1").arg(index + 1));
    // Checked before toggled is connected: updateCount uses count_ and ok_, which the constructor
    // has not created yet at this point.
    box->setChecked(true);
    box->setAccessibleName(
        QStringLiteral("%1. %2").arg(index + 1).arg(cp_text::fromCp(q.question.questionText)));
    box->setAccessibleDescription(spokenAnswers(q));
    box->installEventFilter(this);
    connect(box, &QCheckBox::toggled, this, [this] { updateCount(); });
    layout->addWidget(box, 0, Qt::AlignTop);
    auto* picture = new QLabel(row);
    picture->setFixedSize(kThumbnail, kThumbnail);
    if (q.picture)
        picture->setPixmap(thumbnail(*q.picture));
    // With pictures in the report, a question without one keeps an empty 64x64 label, so the texts
    // line up; otherwise the hidden label takes no space.
    picture->setVisible(pictures);
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QLabel(questionText(q), row);
    text->setWordWrap(true);
    // Plain text keeps a question containing something like <b> from being rendered as markup.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->installEventFilter(this);
    // Tied to its box, so that a screen reader says it with the box and not with the whole dialog
    // as it opens.
    text->setBuddy(box);
    picture->setBuddy(box);
    layout->addWidget(text, 1);
    boxes_.push_back(box);
    texts_.push_back(text);
    return row;
}

bool ImportDialog::eventFilter(QObject* watched, QEvent* e) {
    // A click on a question's text checks it as a click on its box does.
    const auto text = std::find(texts_.begin(), texts_.end(), watched);
    if (text != texts_.end() && e->type() == QEvent::MouseButtonRelease) {
        // The position in texts_ is also the position in boxes_; the toggle then updates the count
        // through the box's signal.
        boxes_[std::size_t(text - texts_.begin())]->toggle();
        return true;
    }
    // Up and Down walk the questions, as in a list.
    const auto box = std::find(boxes_.begin(), boxes_.end(), watched);
    if (box != boxes_.end() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const auto at = std::size_t(box - boxes_.begin());
        std::size_t to = at;
        if (key == Qt::Key_Down && at + 1 < boxes_.size())
            to = at + 1;
        else if (key == Qt::Key_Up && at > 0)
            to = at - 1;
        // On the first row Up, and on the last row Down, leave the target unchanged, and the key
        // goes on to the usual handling.
        if (to != at) {
            boxes_[to]->setFocus(Qt::TabFocusReason);
            // Setting the focus does not scroll by itself. The box's parent is the whole row, so
            // the text and picture come into view with it.
            scroll_->ensureWidgetVisible(boxes_[to]->parentWidget());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Null for an index out of range, which makes setChecked ignore such an index.
QCheckBox* ImportDialog::box(int question) const {
    return question >= 0 && question < questionCount() ? boxes_[std::size_t(question)] : nullptr;
}

QString ImportDialog::shownText(int question) const {
    return question >= 0 && question < questionCount() ? texts_[std::size_t(question)]->text() : QString();
}

std::vector<int> ImportDialog::checked() const {
    std::vector<int> out;
    for (int i = 0; i < questionCount(); ++i) {
        if (boxes_[std::size_t(i)]->isChecked())
            out.push_back(i);
    }
    return out;
}

std::vector<int> ImportDialog::chosen() const {
    std::vector<int> out = checked();
    // With room for 3 and questions 0, 2, 5 and 7 checked, the result is 0, 2, 5; with no room it
    // is empty.
    if (out.size() > std::size_t(room_))
        out.resize(std::size_t(room_));
    return out;
}

void ImportDialog::setChecked(int question, bool on) {
    if (QCheckBox* b = box(question))
        b->setChecked(on);
}

// Checking more than fits is allowed: with 12 checked and room for 10, the overflow text gets 10
// and 2, and OK stays enabled because chosen() does the cutting. OK is disabled when nothing is
// checked or no room is left.
void ImportDialog::updateCount() {
    const int n = int(checked().size());
    QString text = qtText(kCheckedCount).arg(n).arg(room_);
    if (n > room_)
        text += qtText(kOverflow).arg(room_).arg(n - room_);
    count_->setText(text);
    ok_->setEnabled(n > 0 && room_ > 0);
}

QString ImportDialog::placeText(const import::Place& place) {
    switch (place.unit) {
    case import::Place::Unit::Paragraph:
        return qtText(kParagraphPlace).arg(place.number);
    case import::Place::Unit::Line:
        return qtText(kLinePlace).arg(place.number);
    case import::Place::Unit::Question:
        // A number of 0 or less means the place is the file as a whole, so the file name stands
        // alone.
        if (place.number <= 0)
            return qtText(place.file);
        return qtText(kQuestionPlace).arg(qtText(place.file)).arg(place.number);
    }
    return {};
}

QString ImportDialog::spokenAnswers(const import::ImportedQuestion& q) {
    QStringList parts;
    // Answers and points are read from slot 1 on, and the stored count is capped so that the loop
    // stays within data::maxAnswers.
    const int count = std::min<int>(q.question.answerCount, data::maxAnswers);
    for (int j = 1; j <= count; ++j) {
        const auto i = std::size_t(j);
        const QString answer = cp_text::fromCp(q.question.answers[i]);
        // Points above 0 are what marks an answer as right: answers with 2 and 0 points give one
        // right answer, with its 2 points, and one plain answer.
        parts << (q.question.points[i] > 0 ? qtText(kRightAnswer).arg(answer).arg(q.question.points[i])
                                           : qtText(kAnswer).arg(answer));
    }
    if (q.picture)
        parts << qtText(kWithPicture).arg(qtText(q.picture->origin));
    return parts.join(QStringLiteral("; "));
}

// Uses the same cap and the same points test as spokenAnswers, so the text on screen and the
// spoken description mark the same answers as right.
QString ImportDialog::questionText(const import::ImportedQuestion& q) {
    QString text = cp_text::fromCp(q.question.questionText);
    const int count = std::min<int>(q.question.answerCount, data::maxAnswers);
    for (int j = 1; j <= count; ++j) {
        const auto i = std::size_t(j);
        const int points = q.question.points[i];
        text += points > 0 ? qtText(kRightAnswerLine).arg(cp_text::fromCp(q.question.answers[i])).arg(points)
                           : QStringLiteral("\n    ○ %1").arg(cp_text::fromCp(q.question.answers[i]));
    }
    if (q.picture)
        text += qtText(kPictureLine).arg(qtText(q.picture->origin));
    return text;
}

// Skipped items come first, then the notes question by question. An empty list means there was
// nothing to tell, and the constructor then shows a fixed sentence instead.
QStringList ImportDialog::reportLines(const import::ImportReport& report) {
    QStringList lines;
    for (const import::Skipped& s : report.skipped) {
        QString line = placeText(s.place) + QStringLiteral(": ") + qtText(s.reason);
        if (!s.text.empty())
            line += QStringLiteral(" — «%1»").arg(qtText(s.text));
        lines << line;
    }
    // The number in a note is i + 1, the same as on the question's check box, so a note can be
    // matched to its row.
    for (std::size_t i = 0; i < report.questions.size(); ++i) {
        const import::ImportedQuestion& q = report.questions[i];
        for (const std::string& note : q.notes)
            lines << qtText(kQuestionNote).arg(i + 1).arg(placeText(q.place), qtText(note));
    }
    return lines;
}
