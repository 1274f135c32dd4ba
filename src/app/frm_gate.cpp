// The first showing of the window: it is centred on the screen, and the password gate keeps every
// control disabled until the right password is given.
#include "app/nabor.h"
#include "widgets/accessibility.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

using widgets::ModalResult;

void Tfrm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        const QSize outer = frameGeometry().size();
        move((screen_.width() - outer.width()) / 2, (screen_.height() - outer.height()) / 2);
        // The password dialog comes up over the window once it is on screen.
        QTimer::singleShot(0, this, &Tfrm::FormShow);
    }
}

void Tfrm::closeGate() {
    gated_.clear();
    gatedTexts_.clear();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->isEnabled()) {
            w->setEnabled(false);
            gated_.push_back(w);
        }
    }
    // The fields of this window only: the dialogs that belong to it come and go meanwhile.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->window() == this)
            gatedTexts_.emplace_back(e, e->text());
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>())
        if (m->window() == this)
            gatedTexts_.emplace_back(m, m->document()->toRawText());
}

void Tfrm::openGate() {
    for (auto& [w, text] : gatedTexts_) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e != nullptr && e->text() != text)
            e->setText(text);
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m != nullptr && m->document()->toRawText() != text)
            m->setPlainText(text);
    }
    gatedTexts_.clear();
    for (QWidget* w : gated_)
        w->setEnabled(true);
    gated_.clear();
    gateOpen_ = true;
}

void Tfrm::FormShow() {
    // Until the right password is given nothing in the window may act: modality holds back input
    // events only, not what accessibility tools do to the controls.
    if (runPasswordDialog)
        closeGate();
    const ModalResult result = runPasswordDialog ? runPasswordDialog() : ModalResult::Yes;
    if (result == ModalResult::Yes) {
        openGate();
        // The keyboard starts on the page: its first control has the focus.
        widgets::focusFirstControl(this);
        reportUnwritableFolder();
        offerLeftovers();
        journalStart();
        return;
    }
    // A wrong password or a closed dialog: the run ends and nothing is written.
    terminated_ = true;
    close();
    if (terminateApplication)
        terminateApplication();
    else
        QCoreApplication::exit(0);
}
