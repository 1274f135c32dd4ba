// A real main window on the offscreen platform, in a fresh temporary working folder, with scripted
// dialogs and a temporary configuration folder.
#pragma once

#include "app/nabor.h"
#include "scripted_dialogs.h"
#include "typing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toLocal8Bit());
    }
    void TearDown() override {
        frm.reset();
        QCoreApplication::processEvents();
    }

    // The working folder, with a trailing separator.
    QString folder() const { return root.path() + QStringLiteral("/work/"); }
    QString path(const QString& name) const { return folder() + name; }

    // Creates and shows the window for a screen of the given size (files placed in the folder before
    // this call are found by the scan at start).
    Tfrm& start(QSize screen = {1024, 768}) {
        TfrmEnvironment env;
        env.dialogs = &dialogs;
        env.screen = screen;
        env.workingFolder = root.path() + QStringLiteral("/work");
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

    QTemporaryDir root;
    testing_support::ScriptedDialogs dialogs;
    std::unique_ptr<Tfrm> frm;
};
