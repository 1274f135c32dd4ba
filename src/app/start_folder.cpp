/*
 * Decides the folder a start works in, makes it the current folder of the process and remembers it
 * for the next chooser. startFolder only weighs strings and does not look at the disk;
 * settleWorkingFolder calls the given chooser when that yields nothing, then checks the folder
 * whichever way it was found.
 */
#include "app/start_folder.h"

#include "app/password_store.h"
#include "app/qt_text.h"
#include "widgets/own_look.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString lastFolderKey = QStringLiteral("lastFolder");

// `name` taken from `base` when it is relative, in Qt's separators, without "." and "..".
QString joined(const QString& base, const QString& name) {
    const QString n = QDir::fromNativeSeparators(name);
    // With the base "/home/u", the name "../tests" gives "/home/tests".
    return QDir::cleanPath(QDir::isAbsolutePath(n) || base.isEmpty() ? n : base + u'/' + n);
}

} // namespace

FolderRule platformFolderRule() {
#ifdef Q_OS_WIN
    return FolderRule::ArgumentOrStartFolderOrAsk;
#else
    return FolderRule::ArgumentOrAsk;
#endif
}

std::optional<QString> startFolder(FolderRule rule, const QString& argument, const QString& currentFolder,
                                   const QString& programFolder) {
    // An argument wins under either rule, even when it names the program's own folder.
    if (!argument.isEmpty())
        return joined(QDir::fromNativeSeparators(currentFolder), argument);
    if (rule == FolderRule::ArgumentOrAsk || currentFolder.isEmpty())
        return std::nullopt;
    // Windows names are the same whatever their case and whichever separator they use.
    const auto plain = [](QString folder) { return joined({}, folder.replace(u'\\', u'/')); };
    // Cleaning also drops a trailing separator, so "C:\Tools\" and "c:/tools" count as the same
    // folder.
    const QString current = plain(currentFolder);
    if (current.compare(plain(programFolder), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return current;
}

data::Result<QString, FolderStop> settleWorkingFolder(FolderRule rule, const QString& argument,
                                                      const QString& programFolder,
                                                      const FolderChooser& choose) {
    // A file of its own beside the access password's (never the registry, and never the file that
    // holds the password hash, whose mode the password store keeps private).
    QSettings settings(toolConfigFolder() + QStringLiteral("/folders.conf"), QSettings::IniFormat);
    std::optional<QString> folder = startFolder(rule, argument, QDir::currentPath(), programFolder);
    if (!folder) {
        QString startIn = settings.value(lastFolderKey).toString();
        // The remembered folder may be gone since the last start; the chooser then opens in the
        // home folder.
        if (startIn.isEmpty() || !QFileInfo(startIn).isDir())
            startIn = QDir::homePath();
        const QString chosen = choose(folderChooserTitle, startIn);
        if (chosen.isEmpty())
            return data::fail(FolderStop{0, {}});
        folder = joined(QDir::currentPath(), chosen);
    }
    // The current folder is changed only once the path is known to be a folder. A wrong argument
    // ends the start here with status 2 and does not lead to the chooser.
    if (!QFileInfo(*folder).isDir() || !QDir::setCurrent(*folder))
        return data::fail(
            FolderStop{2, qtText(wording::start::kFolderMissing).arg(QDir::toNativeSeparators(*folder))});
    // Read back after the change, so that the path remembered and returned is absolute. A failed
    // start has left before this point and keeps the earlier setting.
    const QString used = QDir::currentPath();
    if (settings.value(lastFolderKey).toString() != used)
        settings.setValue(lastFolderKey, used);
    return used;
}

QString chooseFolderWithDialog(const QString& title, const QString& startIn) {
    QFileDialog dialog(nullptr, title, startIn);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, qtText(wording::start::kFolderChooserAccept));
    widgets::fitToScreen(&dialog);
    // A cancelled dialog and an empty selection both give the empty string, which
    // settleWorkingFolder takes as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
