#include "app/print_dialog.h"

#include "app/cp_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

enum Source { chosenFile = 0, wholeSection = 1, asTheQuizDraws = 2 };

// A field with its label; the label is its name for screen readers too.
template <class W> W* field(QFormLayout* form, const QString& label, W* w) {
    form->addRow(label, w);
    w->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return w;
}

} // namespace

std::optional<PrintChoice> askPrintChoice(QWidget* parent, const PrintOffer& offer) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать теста"));
    auto* form = new QFormLayout(&dialog);

    auto* source = field(form, QStringLiteral("&Вопросы:"), new QComboBox(&dialog));
    source->addItem(QStringLiteral("выбранный файл «%1»").arg(offer.chosenFile), chosenFile);
    source->addItem(QStringLiteral("раздел %1, все его файлы").arg(offer.section), wholeSection);
    source->addItem(QStringLiteral("все файлы, как выбирает «Вирма»"), asTheQuizDraws);
    if (offer.chosenFile.isEmpty())
        source->removeItem(0);
    auto* variants = field(form, QStringLiteral("В&ариантов:"), new QSpinBox(&dialog));
    variants->setRange(1, print::maxVariants);
    variants->setValue(2);
    auto* seed = field(form, QStringLiteral("&Число для перемешивания:"), new QSpinBox(&dialog));
    seed->setRange(0, 999999999);
    seed->setValue(static_cast<int>(offer.seed % 1000000000));
    auto* first =
        field(form, QString(), new QCheckBox(QStringLiteral("&Перемешать и первый вариант"), &dialog));
    first->setAccessibleName(first->text().remove(QLatin1Char('&')));
    auto* paper = field(form, QStringLiteral("&Бумага:"), new QComboBox(&dialog));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});

    auto* row = new QHBoxLayout;
    auto* target = new QLineEdit(offer.target, &dialog);
    target->setAccessibleName(QStringLiteral("Файл PDF"));
    target->setMinimumWidth(target->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* browse = new QPushButton(QStringLiteral("&Обзор…"), &dialog);
    browse->setAccessibleName(QStringLiteral("Выбрать файл PDF"));
    row->addWidget(target, 1);
    row->addWidget(browse);
    auto* targetLabel = new QLabel(QStringLiteral("&Файл PDF:"), &dialog);
    targetLabel->setBuddy(target);
    form->addRow(targetLabel, row);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Файл PDF"),
                                                            target->text(), QStringLiteral("PDF (*.pdf)"));
        if (!chosen.isEmpty())
            target->setText(chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                ? chosen
                                : chosen + QLatin1String(".pdf"));
    });

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("Напечатать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(target, &QLineEdit::textChanged, ok,
                     [ok](const QString& t) { ok->setEnabled(!t.trimmed().isEmpty()); });
    ok->setEnabled(!target->text().trimmed().isEmpty());

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    const int what = source->currentData().toInt();
    if (what == chosenFile)
        choice.request.files = {cp_text::toCp(offer.chosenFile).value_or(std::string())};
    else if (what == wholeSection)
        choice.request.section = offer.section;
    choice.request.variants = variants->value();
    choice.request.seed = static_cast<std::uint64_t>(seed->value());
    choice.request.shuffleFirst = first->isChecked();
    choice.request.paper = paper->currentIndex() == 1 ? print::Paper::Letter : print::Paper::A4;
    choice.target = target->text().trimmed();
    return choice;
}
