// "Печать теста…": the test on paper from the catalogue page of the editing mode, for the file
// chosen in the catalogue, its section or the whole folder as the quiz program draws it.
#include "app/file_paths.h"
#include "app/nabor.h"
#include "app/wizard_pages.h"
#include "data/working_folder.h"
#include "wording/editor_messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace {

// The section of a question file by its prefix (1 when it has none of them).
int sectionOf(const QString& name) {
    for (std::size_t k = 0; k < data::sectionPrefixes.size(); ++k) {
        if (name.startsWith(
                QLatin1String(data::sectionPrefixes[k].data(), qsizetype(data::sectionPrefixes[k].size()))))
            return static_cast<int>(k) + 1;
    }
    return 1;
}

} // namespace

void Tfrm::createPrintButton() {
    BitBtnPrint =
        new widgets::BitBtn(Pan5, QStringLiteral("BitBtnPrint"), qtText(wording::printButtonCaption()));
    BitBtnPrint->setToolTip(qtText(wording::printButtonHint()));
    BitBtnPrint->setAccessibleName(qtText(wording::printButtonName()));
    BitBtnPrint->setAccessibleDescription(BitBtnPrint->toolTip());
    // Not one of the window's original controls: the placements kept for those leave it out.
    BitBtnPrint->setProperty("addedControl", true);
    // From the keyboard it comes right after the list: a file chosen, then printed.
    QWidget::setTabOrder(ListBox1, BitBtnPrint);
    connect(BitBtnPrint, &widgets::BitBtn::clicked, this, [this] {
        if (gateOpen_)
            BitBtnPrintClick();
    });
    askPrint = [this](const PrintOffer& offer) { return askPrintChoice(this, offer); };
    // LUMRADA_OPENED_LOG names a file that takes the path instead of the viewer: the end-to-end runs
    // see what would be opened without a viewer on their display.
    openPrinted = [](const QString& pdf) {
        if (const QString log = qEnvironmentVariable("LUMRADA_OPENED_LOG"); !log.isEmpty()) {
            QFile file(log);
            if (file.open(QIODevice::Append | QIODevice::Text))
                file.write((pdf + QLatin1Char('\n')).toUtf8());
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
    };
}

// Right of the catalogue's heading, between the spin edit above and the list below, in a font small
// enough for its caption.
void Tfrm::placePrintButton() {
    const int gap = 3;
    const QRect heading = Label18->geometry();
    const int top = SpinEdit2->geometry().bottom() + 1 + gap;
    const int bottom = ListBox1->geometry().top() - gap;
    const int left = heading.right() + 1 + 2 * gap;
    const int right = ListBox1->geometry().right() + 1;
    QFont font = Label18->font();
    font.setBold(false);
    QFontMetrics metrics(font);
    while (metrics.horizontalAdvance(BitBtnPrint->text()) + 16 > right - left && font.pixelSize() > 8) {
        font.setPixelSize(std::max(8, QFontInfo(font).pixelSize() - 1));
        metrics = QFontMetrics(font);
    }
    BitBtnPrint->setFont(font);
    const int width = std::min(right - left, metrics.horizontalAdvance(BitBtnPrint->text()) + 24);
    const int height = std::min(bottom - top, metrics.height() + 12);
    BitBtnPrint->setGeometry(right - width, top + (bottom - top - height) / 2, width, height);
}

QString Tfrm::printTargetSuggestion() const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString title = Edit1->text().trimmed();
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        title.remove(c);
    if (title.isEmpty())
        title = qtText(wording::printDefaultTitle());
    return QDir(folder).filePath(title + qtText(wording::printFileSuffix()));
}

void Tfrm::BitBtnPrintClick() {
    PrintOffer offer;
    const int row = ListBox1->itemIndex();
    if (row >= 0 && row < ListBox1->count())
        offer.chosenFile = ListBox1->itemText(row);
    offer.section = sectionOf(offer.chosenFile.isEmpty() ? state_.prefix : offer.chosenFile);
    offer.seed = QRandomGenerator::global()->bounded(1000000);
    offer.target = printTargetSuggestion();
    const std::optional<PrintChoice> choice = askPrint(offer);
    if (!choice)
        return;
    const data::WorkingFolder folder = file_paths::folderAt(workingFolder());
    if (const auto allowed = print::checkTarget(file_paths::toPath(choice->target), folder.folder());
        !allowed.has_value()) {
        dialogs().warning(QString::fromStdString(wording::printFailureText(allowed.error())));
        return;
    }
    // A PDF written before is replaced only when the teacher says so.
    if (QFileInfo::exists(choice->target) &&
        dialogs().confirm(qtText(wording::printReplaceQuestion(choice->target.toStdString()))) !=
            widgets::ModalResult::Ok)
        return;
    const auto printed = print::printPaperTest(folder, choice->request, file_paths::toPath(choice->target));
    if (!printed.has_value()) {
        dialogs().warning(QString::fromStdString(wording::printFailureText(printed.error())));
        return;
    }
    if (!printed.value().notes.empty()) {
        QStringList notes;
        for (const std::string& n : printed.value().notes)
            notes << QString::fromStdString(n);
        dialogs().warning(qtText(wording::printedWithNotes()) + notes.join(QLatin1Char('\n')));
    }
    openPrinted(choice->target);
}
