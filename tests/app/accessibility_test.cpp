// The window as a screen reader user meets it: page names, the password prompt tied to its field,
// names that tell controls apart, and the icon chooser worked from the keyboard alone.
#include "app/parol.h"
#include "app/password_store.h"
#include "app_fixture.h"
#include "widgets/accessibility.h"

#include <QAccessible>

namespace {

QString accessibleText(QObject* o, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface == nullptr ? QString() : iface->text(t);
}

void key(Qt::Key k) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, k);
    QCoreApplication::processEvents();
}

} // namespace

class AccessibilityTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        widgets::installAccessibility();
    }

    void toAppearancePage(Tfrm& f) {
        ui(f).RadioGroup1->item(0)->click();
        press(ui(f).BitBtn1);
        ASSERT_TRUE(ui(f).Pan4->isVisible());
    }
};

TEST_F(AccessibilityTest, PagesAreNamedAfterTheirHeadings) {
    Tfrm& f = start();
    EXPECT_EQ(accessibleText(ui(f).Pan2, QAccessible::Name),
              QStringLiteral("Для создания правильно работающей тестовой программы"));
    toAppearancePage(f);
    EXPECT_EQ(accessibleText(ui(f).Pan4, QAccessible::Name), QStringLiteral("ОБЩИЙ  ВИД  ПРОГРАММЫ"));
    EXPECT_EQ(accessibleText(ui(f).Pan5, QAccessible::Name), QStringLiteral("УРОВЕНЬ ОЦЕНОК"));
    press(ui(f).BitBtn1);
    ASSERT_TRUE(ui(f).Pan6->isVisible());
    EXPECT_EQ(accessibleText(ui(f).Pan6, QAccessible::Name), QStringLiteral("Уровни оценок"));
    // The right-hand panel no longer shows its heading on the grade-level page.
    EXPECT_EQ(accessibleText(ui(f).Pan5, QAccessible::Name), QString());
}

TEST_F(AccessibilityTest, ControlsAreNamedApartAndTheirPromisesSaid) {
    Tfrm& f = start();
    struct Case {
        widgets::BitBtn* button;
        const char* name;
    };
    for (const Case& c : {Case{ui(f).BitBtn3, "Выбрать основной цвет"},
                          Case{ui(f).BitBtn4, "Выбрать цвет верхней и нижней панелей"},
                          Case{ui(f).BitBtn5, "Выбрать цвет центральной панели"}}) {
        EXPECT_EQ(c.button->caption(), QStringLiteral("Выбрать цвет"));
        EXPECT_EQ(accessibleText(c.button, QAccessible::Name), QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(
        accessibleText(ui(f).Edit2, QAccessible::Description).contains(QStringLiteral("(4-8 символов)")));
    for (QWidget* w : std::initializer_list<QWidget*>{ui(f).SpeedButton1, ui(f).Shape1, ui(f).Shape2,
                                                      ui(f).Shape3, ui(f).Image3})
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    // The two About buttons are one stop: the second is the picture beside the first.
    EXPECT_FALSE(ui(f).SpeedButton2->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui(f).SpeedButton2)->role(), QAccessible::Graphic);
    // A picture button is described by the picture chosen with it.
    EXPECT_EQ(accessibleText(ui(f).knopki[1], QAccessible::Description), QStringLiteral("рисунок не выбран"));
    ui(f).risunok[1]->setCaption(QStringLiteral("1_ris.jpg"));
    EXPECT_EQ(accessibleText(ui(f).knopki[1], QAccessible::Description), QStringLiteral("1_ris.jpg"));
    EXPECT_EQ(accessibleText(ui(f).Shape1, QAccessible::Description), QStringLiteral("белый, #FFFFFF"));
    EXPECT_EQ(accessibleText(ui(f).Image3, QAccessible::Description), QStringLiteral("не выбрана"));
    EXPECT_EQ(accessibleText(ui(f).iconButtons[0], QAccessible::Description), QStringLiteral("яблоко"));
}

TEST_F(AccessibilityTest, TheIconIsChosenWithTheKeyboardAlone) {
    Tfrm& f = start();
    toAppearancePage(f);
    ui(f).BitBtn6->setFocus();
    key(Qt::Key_Return);
    ASSERT_TRUE(ui(f).Pan9->isVisible());
    // The strip comes right after its button; Enter on an icon chooses it and puts the focus on the
    // sample, which tells what was chosen.
    for (int t = 0; t <= 4; ++t) {
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ui(f).iconButtons[std::size_t(t)]) << t;
    }
    EXPECT_EQ(accessibleText(ui(f).iconButtons[4], QAccessible::Description), QStringLiteral("колба"));
    key(Qt::Key_Return);
    EXPECT_EQ(view(f).state().iconNo, QStringLiteral("4"));
    EXPECT_FALSE(ui(f).Pan9->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ui(f).Image3);
    EXPECT_EQ(accessibleText(ui(f).Image3, QAccessible::Name), QStringLiteral("Иконка программы"));
    EXPECT_EQ(accessibleText(ui(f).Image3, QAccessible::Description), QStringLiteral("колба"));
    // Without the chooser open, Tab goes from its button to what follows it on the page.
    ui(f).BitBtn6->setFocus();
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui(f).SpinEdit1);
}

TEST_F(AccessibilityTest, ThePasswordPromptDescribesTheField) {
    PasswordStore store;
    TPar par(store, dialogs, nullptr);
    par.show();
    EXPECT_EQ(par.Lab_P->buddy(), par.Ed_p);
    // At each prompt (choosing, then repeating) the field is named "Пароль" and described by the
    // prompt the dialog shows.
    QStringList seen;
    QStringList prompts;
    const auto look = [&] {
        prompts << par.Lab_P->text();
        seen << accessibleText(par.Ed_p, QAccessible::Name)
             << accessibleText(par.Ed_p, QAccessible::Description);
    };
    look();
    testing_support::typeText(par.Ed_p, QStringLiteral("Сова"));
    QTest::keyClick(par.Ed_p, Qt::Key_Return);
    look();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_NE(prompts[0], prompts[1]);
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Пароль"), prompts[0], QStringLiteral("Пароль"), prompts[1]}));
    par.close();
}
