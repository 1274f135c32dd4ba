// Typing text into a control key by key, Cyrillic included (QTest::keyClicks takes ASCII only).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testing_support {

inline void typeText(QWidget* w, const QString& text) {
    // Keys go to the control that has the focus (the line edit inside a spin edit, for example).
    QWidget* target = w->focusProxy() != nullptr ? w->focusProxy() : w;
    for (QChar ch : text) {
        const int key = ch.unicode() == '\n' ? int(Qt::Key_Return) : ch.toUpper().unicode();
        const QString t = ch.unicode() == '\n' ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(target, &release);
    }
}

} // namespace testing_support
