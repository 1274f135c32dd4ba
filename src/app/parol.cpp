#include "app/parol.h"

#include "app/artwork.h"
#include "app/palette.h"
#include "app/password_store.h"
#include "app/qt_text.h"
#include "widgets/accessibility.h"
#include "widgets/fonts.h"
#include "wording/password_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

using widgets::ModalResult;
using namespace wording::password;

namespace {

// The prompt label's design height; a longer prompt makes it taller, as a word-wrapped label grows.
const int kPromptHeight = 44;

} // namespace

TPar::TPar(PasswordStore& passwords, widgets::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), passwords_(passwords), dialogs_(dialogs),
      terminate_([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("Par"));
    setWindowTitle(qtText(kParTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QFont font(widgets::fontFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    setFont(font);
    // Design outer size 200 x 180; no frame is known before the window is on screen.
    resize(200, 180);

    Image1 = new widgets::Image(this, QStringLiteral("Image1"), true);
    Image1->setGeometry(7, 7, 56, 65);
    Image1->setPicture(artwork::passwordPicture());

    Ed_p = new widgets::Edit(this, QStringLiteral("Ed_p"));
    Ed_p->setGeometry(72, 24, 91, 21);
    Ed_p->setAccessibleName(qtText(kEd_pName));
    // The typed characters stay hidden behind "*", inside a flat, single-line border.
    Ed_p->setPasswordChar(true);
    Ed_p->setFlatFrame(true);
    Ed_p->setFocusPolicy(Qt::StrongFocus);
    Ed_p->setKeyDownHandler([this](int key) { Ed_pKeyDown(key); });

    Lab_P = new widgets::Label(this, QStringLiteral("Lab_P"), {}, false);
    Lab_P->setGeometry(7, 80, 154, kPromptHeight);
    Lab_P->setWordWrap(true);
    Lab_P->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont labelFont(widgets::fontFamily(QStringLiteral("Times New Roman")));
    labelFont.setPixelSize(19);
    labelFont.setBold(true);
    Lab_P->setFont(labelFont);
    Lab_P->setTextColor(palette::kNavy);
    // The prompt labels the field, so that a screen reader reads it with the field.
    Lab_P->setBuddy(Ed_p);
    setPrompt(qtText(kEnterPrompt));

    FormCreate();

    // No password chosen yet: this run starts by choosing one. A damaged setting is never taken for
    // that: the run then only says so (run()).
    const PasswordStore::State state = passwords_.state();
    damaged_ = state == PasswordStore::State::Damaged;
    if (state == PasswordStore::State::NotSet)
        startChoosing();
    Ed_p->setFocus();
}

void TPar::FormCreate() {
    QPalette p = palette();
    p.setColor(QPalette::Window, palette::kPaleYellow);
    setPalette(p);
    setAutoFillBackground(true);
}

ModalResult TPar::run() {
    if (damaged_) {
        dialogs_.error(passwords_.damageMessage());
        terminate_();
        return ModalResult::Cancel;
    }
    placeOnScreen();
    Ed_p->setFocus();
    const int result = exec();
    return result == int(ModalResult::Yes) ? ModalResult::Yes : ModalResult::Cancel;
}

void TPar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Once on screen the frame the system draws is known: the outer size is then made the design size.
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
}

void TPar::placeOnScreen() {
    // The outer size is 200 x 180 where the system draws a frame; the dialog stands in the middle of
    // the screen.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    resize(200 - frame.left() - frame.right(), 180 - frame.top() - frame.bottom());
    const QScreen* s = screen();
    if (s == nullptr)
        return;
    const QRect area = s->geometry();
    const QSize outer(200, 180);
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void TPar::keyPressEvent(QKeyEvent* e) {
    // Escape does not close the dialog; only its close box (or Alt+F4) does.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TPar::setPrompt(const QString& text) {
    Lab_P->setText(text);
    // The prompt describes the field (and labels it); a change of it (the second prompt) is announced.
    Ed_p->setAccessibleDescription(text);
    if (isVisible())
        widgets::announce(this, text, 800);
    Lab_P->resize(Lab_P->width(), std::max(kPromptHeight, Lab_P->heightForWidth(Lab_P->width())));
}

void TPar::startChoosing() {
    stage_ = Stage::Choose;
    chosen_.clear();
    Ed_p->clear();
    setPrompt(qtText(kChoosePrompt));
}

void TPar::Ed_pKeyDown(int key) {
    if (key != 13)
        return;
    const QString typed = Ed_p->text();
    if (stage_ != Stage::Check) {
        chooseKey(typed);
        return;
    }
    if (passwords_.verify(typed)) {
        done(int(ModalResult::Yes));
        return;
    }
    // No second try: the message, then the end of the program.
    wrongPassword_ = true;
    dialogs_.message(qtText(kWrongPassword));
    terminate_();
    done(int(ModalResult::Cancel));
}

void TPar::chooseKey(const QString& typed) {
    if (stage_ == Stage::Choose) {
        if (typed.isEmpty()) {
            dialogs_.message(qtText(kEmptyPassword));
            startChoosing();
            return;
        }
        chosen_ = typed;
        stage_ = Stage::Repeat;
        Ed_p->clear();
        setPrompt(qtText(kRepeatPrompt));
        return;
    }
    if (typed != chosen_) {
        dialogs_.message(qtText(kPasswordsDiffer));
        startChoosing();
        return;
    }
    chosen_.clear();
    Ed_p->clear();
    // A password that is not stored would let the next run in with a new choice: this run ends.
    if (!passwords_.set(typed).has_value()) {
        dialogs_.error(qtText(kPasswordNotSaved).arg(QDir::toNativeSeparators(passwords_.settingsFile())));
        terminate_();
        done(int(ModalResult::Cancel));
        return;
    }
    done(int(ModalResult::Yes));
}
