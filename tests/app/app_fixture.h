// A real main window on the offscreen platform, in a fresh temporary working folder, with scripted
// dialogs and a temporary configuration folder.
#pragma once

#include "app/cp_text.h"
#include "app/file_paths.h"
#include "app/nabor.h"
#include "data/codir.h"
#include "data/text_lines.h"
#include "scripted_dialogs.h"
#include "typing.h"
#include "window_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(workSubfolder);
        QDir(root.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
        // The recovery journals of the tests, never the user's own (on Windows too).
        qputenv("XDG_STATE_HOME", (root.path() + QStringLiteral("/state")).toLocal8Bit());
    }
    void TearDown() override {
        frm.reset();
        QCoreApplication::processEvents();
    }

    // The working folder, with a trailing separator.
    QString folder() const { return root.path() + QLatin1Char('/') + workSubfolder + QLatin1Char('/'); }
    QString path(const QString& name) const { return folder() + name; }

    // Creates and shows the window for a screen of the given size (files placed in the folder before
    // this call are found by the scan at start).
    Tfrm& start(QSize screen = {1024, 768}) {
        // An earlier window of the test went away without the exit: its recovery journal would be
        // offered. Only the journal's own tests want that.
        if (!keepJournals) {
            frm.reset(); // it writes its journal as it goes
            QDir(root.path() + QStringLiteral("/state")).removeRecursively();
        }
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.screen = screen;
        env.workingFolder = root.path() + QLatin1Char('/') + workSubfolder;
        frm = std::make_unique<Tfrm>(env);
        frm->terminateApplication = [] {};
        frm->show();
        // Focus moves are only seen in the active window.
        QApplication::setActiveWindow(frm.get());
        QCoreApplication::processEvents();
        return *frm;
    }

    // Presses a button as a user would: it must be on screen and enabled.
    static void press(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString() << " is not on screen";
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << " is disabled";
        b->click();
        QCoreApplication::processEvents();
    }

    // Types text into a field, key by key, as a user would (Cyrillic included; "\n" is Enter).
    static void type(QWidget* w, const QString& text) {
        w->setFocus();
        testing_support::typeText(w, text);
        QCoreApplication::processEvents();
    }

    // Creation mode, through the appearance and grade-level pages to the question page of question
    // 1, as a user goes there; the planned-files box, when it comes, gets OK.
    void toFirstQuestionPage(Tfrm& f) {
        press(ui(f).RadioGroup1->item(0));
        press(ui(f).BitBtn1);
        press(ui(f).BitBtn1);
        if (ui(f).SpinEdit1->value() == view(f).state().fileNo)
            dialogs.expectConfirm(widgets::ModalResult::Ok);
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan7->isVisible());
    }
    // On the question page: the question and its answers (text, points) put into the fields, "Ввод",
    // and Next stores it.
    static void addQuestion(Tfrm& f, const QString& text,
                            const std::vector<std::pair<QString, int>>& answers) {
        ASSERT_TRUE(ui(f).Pan7->isVisible());
        ui(f).Memo3->setText(text);
        ui(f).SpinEdit3->setValue(int(answers.size()));
        press(ui(f).BitBtn9);
        for (std::size_t j = 0; j < answers.size(); ++j) {
            ui(f).otvety[j + 1]->setText(answers[j].first);
            ui(f).bally[j + 1]->setValue(answers[j].second);
        }
        press(ui(f).BitBtn1);
    }

    // A file's bytes as stored (empty when it cannot be read).
    static std::string readFile(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().toStdString();
    }
    // The plain lines of a scrambled file, as text.
    static QStringList decodedFile(const QString& path) {
        QStringList out;
        for (std::string line : data::splitLines(readFile(path))) {
            data::decodeLine(line);
            out << cp_text::fromCp(line);
        }
        return out;
    }
    // No write bit left for anybody: the tool's read-only mark.
    static bool isReadOnlyFile(const QString& path) {
        namespace fs = std::filesystem;
        const auto p = fs::status(file_paths::toPath(path)).permissions();
        return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
               fs::perms::none;
    }

    // Removes a file, read-only or not (Windows does not remove a read-only file).
    static bool removeFile(const QString& path) {
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        return QFile::remove(path);
    }

    QTemporaryDir root;
    // The working folder inside root; a fixture may name it otherwise before SetUp.
    QString workSubfolder = QStringLiteral("work");
    bool keepJournals = false;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<Tfrm> frm;
};
