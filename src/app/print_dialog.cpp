/*
 * Builds a modal form, runs it, and turns the final state of its widgets into a PrintChoice. The
 * offer supplies only the starting values and the names behind the first two sources. The widgets
 * are read once, after the dialog is accepted; until then the signal handlers only fill the path
 * field and enable or disable the print button to match it.
 */
#include "app/print_dialog.h"

#include "app/cp_text.h"
#include "app/qt_text.h"
#include "wording/print_dialog_texts.h"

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

using namespace wording::print_dialog;

namespace {

// These values travel as item data, so they keep their meaning when an item is removed and the
// positions in the list shift.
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
    dialog.setWindowTitle(qtText(kTitle));
    auto* form = new QFormLayout(&dialog);

    auto* source = field(form, qtText(kQuestionsLabel), new QComboBox(&dialog));
    source->addItem(qtText(kChosenFile).arg(offer.chosenFile), chosenFile);
    source->addItem(qtText(kWholeSection).arg(offer.section), wholeSection);
    source->addItem(qtText(kAsTheQuizDraws), asTheQuizDraws);
    // With no file chosen the first item goes, and the whole section becomes position 0 and the
    // initial selection, still carrying the value 1.
    if (offer.chosenFile.isEmpty())
        source->removeItem(0);
    auto* variants = field(form, qtText(kVariantsLabel), new QSpinBox(&dialog));
    variants->setRange(1, print::maxVariants);
    variants->setValue(2);
    auto* seed = field(form, qtText(kSeedLabel), new QSpinBox(&dialog));
    // The range must come before the value: a spin box starts at 0..99 and would cut a larger seed
    // to 99.
    seed->setRange(0, 999999999);
    // The last nine digits fit both the range and an int: 12345678901 becomes 345678901.
    seed->setValue(static_cast<int>(offer.seed % 1000000000));
    auto* first = field(form, QString(), new QCheckBox(qtText(kShuffleFirst), &dialog));
    first->setAccessibleName(first->text().remove(QLatin1Char('&')));
    auto* paper = field(form, qtText(kPaperLabel), new QComboBox(&dialog));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});

    auto* row = new QHBoxLayout;
    auto* target = new QLineEdit(offer.target, &dialog);
    target->setAccessibleName(qtText(kTargetName));
    target->setMinimumWidth(target->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* browse = new QPushButton(qtText(kBrowse), &dialog);
    browse->setAccessibleName(qtText(kBrowseName));
    row->addWidget(target, 1);
    row->addWidget(browse);
    auto* targetLabel = new QLabel(qtText(kTargetLabel), &dialog);
    // A form row made of a layout gets no buddy by itself, so the label's shortcut key is tied to
    // the path field here.
    targetLabel->setBuddy(target);
    form->addRow(targetLabel, row);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getSaveFileName(&dialog, qtText(kChooserTitle), target->text(),
                                                            QStringLiteral("PDF (*.pdf)"));
        // A cancelled chooser gives an empty name and leaves the path as it was; "test" becomes
        // "test.pdf", while "test.PDF" stays.
        if (!chosen.isEmpty())
            target->setText(chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                ? chosen
                                : chosen + QLatin1String(".pdf"));
    });

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(qtText(kPrint), QDialogButtonBox::AcceptRole);
    buttons->addButton(qtText(kCancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(target, &QLineEdit::textChanged, ok,
                     [ok](const QString& t) { ok->setEnabled(!t.trimmed().isEmpty()); });
    // The text given at construction sent no signal to the handler above, so the button's first
    // state is set here.
    ok->setEnabled(!target->text().trimmed().isEmpty());

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    const int what = source->currentData().toInt();
    // For the third source neither branch runs, and the request keeps its own defaults for files
    // and section.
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
