#include "app/import_dialog.h"

#include "app/cp_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kThumbnail = 64;

QString utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QListWidgetItem* questionItem(const import::ImportedQuestion& q, int index) {
    auto* item =
        new QListWidgetItem(QStringLiteral("%1. %2").arg(index + 1).arg(ImportDialog::questionText(q)));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Checked);
    if (q.picture) {
        QImage image;
        const std::string& bytes = q.picture->bytes;
        if (image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
            item->setIcon(QPixmap::fromImage(
                image.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    item->setData(Qt::UserRole, index);
    return item;
}

} // namespace

ImportDialog::ImportDialog(const import::ImportReport& report, int room, QWidget* parent)
    : QDialog(parent), room_(std::max(0, room)) {
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(QStringLiteral("Импорт вопросов"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(QStringLiteral("Найдено вопросов: %1. Отметьте те, что нужно добавить в файл: "
                                              "они встанут после его вопросов, и их можно будет проверить "
                                              "кнопками НАЗАД и ДАЛЬШЕ.")
                                   .arg(report.questions.size()),
                               this);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    questions_ = new QListWidget(this);
    questions_->setObjectName(QStringLiteral("ImportQuestions"));
    questions_->setAccessibleName(QStringLiteral("Найденные вопросы"));
    questions_->setIconSize(QSize(kThumbnail, kThumbnail));
    questions_->setWordWrap(true);
    questions_->setAlternatingRowColors(true);
    for (std::size_t i = 0; i < report.questions.size(); ++i)
        questions_->addItem(questionItem(report.questions[i], int(i)));
    heading->setBuddy(questions_);
    layout->addWidget(questions_, 3);

    auto* reportHeading = new QLabel(QStringLiteral("Пропущено и изменено при чтении:"), this);
    layout->addWidget(reportHeading);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QStringLiteral("ImportReport"));
    report_->setAccessibleName(QStringLiteral("Пропущено и изменено при чтении"));
    report_->setReadOnly(true);
    report_->setTabChangesFocus(true);
    const QStringList lines = reportLines(report);
    report_->setPlainText(lines.isEmpty() ? QStringLiteral("Ничего.") : lines.join(QLatin1Char('\n')));
    reportHeading->setBuddy(report_);
    layout->addWidget(report_, 1);

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("ImportCount"));
    count_->setWordWrap(true);
    layout->addWidget(count_);

    auto* buttons = new QDialogButtonBox(this);
    auto* all = buttons->addButton(QStringLiteral("Отметить все"), QDialogButtonBox::ResetRole);
    auto* none = buttons->addButton(QStringLiteral("Снять все"), QDialogButtonBox::ResetRole);
    ok_ = buttons->addButton(QStringLiteral("Добавить отмеченные"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < questions_->count(); ++i)
            setChecked(i, true);
    });
    connect(none, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < questions_->count(); ++i)
            setChecked(i, false);
    });
    connect(questions_, &QListWidget::itemChanged, this, [this] { updateCount(); });
    updateCount();
    // As large as a comfortable reading needs, but never beyond the window on a small screen.
    QSize size(720, 560);
    if (parent != nullptr)
        size = size.boundedTo(parent->size());
    resize(size);
    questions_->setFocus();
    if (questions_->count() > 0)
        questions_->setCurrentRow(0);
}

std::vector<int> ImportDialog::checked() const {
    std::vector<int> out;
    for (int i = 0; i < questions_->count(); ++i) {
        if (questions_->item(i)->checkState() == Qt::Checked)
            out.push_back(questions_->item(i)->data(Qt::UserRole).toInt());
    }
    return out;
}

std::vector<int> ImportDialog::chosen() const {
    std::vector<int> out = checked();
    if (out.size() > std::size_t(room_))
        out.resize(std::size_t(room_));
    return out;
}

void ImportDialog::setChecked(int question, bool on) {
    if (QListWidgetItem* item = questions_->item(question))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void ImportDialog::updateCount() {
    const int n = int(checked().size());
    QString text =
        QStringLiteral("Отмечено вопросов: %1. В файл поместится ещё %2 (в файле не больше 100 вопросов).")
            .arg(n)
            .arg(room_);
    if (n > room_)
        text += QStringLiteral(" Будут добавлены первые %1 отмеченных; остальные %2 в этот файл не войдут: "
                               "закончите файл и импортируйте их в следующий.")
                    .arg(room_)
                    .arg(n - room_);
    count_->setText(text);
    ok_->setEnabled(n > 0 && room_ > 0);
}

QString ImportDialog::placeText(const import::Place& place) {
    switch (place.unit) {
    case import::Place::Unit::Paragraph:
        return QStringLiteral("абзац %1").arg(place.number);
    case import::Place::Unit::Line:
        return QStringLiteral("строка %1").arg(place.number);
    case import::Place::Unit::Question:
        if (place.number <= 0)
            return utf8(place.file);
        return QStringLiteral("%1, вопрос %2").arg(utf8(place.file)).arg(place.number);
    }
    return {};
}

QString ImportDialog::questionText(const import::ImportedQuestion& q) {
    QString text = cp_text::fromCp(q.question.questionText);
    const int count = std::min<int>(q.question.answerCount, data::maxAnswers);
    for (int j = 1; j <= count; ++j) {
        const auto i = std::size_t(j);
        const int points = q.question.points[i];
        text += points > 0 ? QStringLiteral("\n    ✔ %1 (баллов: %2)")
                                 .arg(cp_text::fromCp(q.question.answers[i]))
                                 .arg(points)
                           : QStringLiteral("\n    ○ %1").arg(cp_text::fromCp(q.question.answers[i]));
    }
    if (q.picture)
        text += QStringLiteral("\n    с рисунком %1").arg(utf8(q.picture->origin));
    return text;
}

QStringList ImportDialog::reportLines(const import::ImportReport& report) {
    QStringList lines;
    for (const import::Skipped& s : report.skipped) {
        QString line = placeText(s.place) + QStringLiteral(": ") + utf8(s.reason);
        if (!s.text.empty())
            line += QStringLiteral(" — «%1»").arg(utf8(s.text));
        lines << line;
    }
    for (std::size_t i = 0; i < report.questions.size(); ++i) {
        const import::ImportedQuestion& q = report.questions[i];
        for (const std::string& note : q.notes)
            lines << QStringLiteral("Вопрос %1 (%2): %3").arg(i + 1).arg(placeText(q.place), utf8(note));
    }
    return lines;
}
