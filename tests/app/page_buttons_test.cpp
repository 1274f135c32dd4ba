// The grade-level page shows its own buttons and no button of the question pages, however it is
// reached: back from a stored question, or forward from the appearance page.
#include "app_fixture.h"

#include <QTest>
#include <functional>
#include <vector>

using widgets::ModalResult;

namespace {

const QString kPlannedFiles =
    QStringLiteral("Все файлы, которые Вы планировали, созданы. Если будете создавать еще, нажмите ОК. ");

class PageButtonsTest : public AppTest {
protected:
    void next() { press(ui(*frm).BitBtn1); }
    void back() { press(ui(*frm).BitBtn7); }

    // Forward to the question page of question 1 (one file planned: the planned-files box gets OK).
    void toFirstQuestionPage() {
        start();
        press(ui(*frm).RadioGroup1->item(0));
        next();
        next();
        dialogs.expectConfirm(ModalResult::Ok, kPlannedFiles);
        next();
        ASSERT_TRUE(ui(*frm).Pan7->isVisible());
    }

    // Question 1 typed, two answers, stored by Next; the question page of question 2 follows.
    void storeFirstQuestion() {
        type(ui(*frm).Memo3, QStringLiteral("Что такое клетка?"));
        ui(*frm).SpinEdit3->setFocus();
        ui(*frm).SpinEdit3->selectAll();
        QTest::keyClicks(ui(*frm).SpinEdit3, QStringLiteral("2"));
        press(ui(*frm).BitBtn9);
        type(ui(*frm).otvety[1], QStringLiteral("Единица живого"));
        type(ui(*frm).otvety[2], QStringLiteral("Ткань"));
        ui(*frm).bally[1]->setValue(1);
        next();
        ASSERT_TRUE(ui(*frm).Pan7->isVisible());
    }

    void expectGradeLevelPage(const char* how) {
        SCOPED_TRACE(how);
        const Tfrm& f = *frm;
        EXPECT_TRUE(ui(f).Pan6->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{ui(f).Pan4, ui(f).Pan7, ui(f).Pan8})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{ui(f).BitBtn8, ui(f).BitBtn25, ui(f).BitBtn26})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui(f).BitBtn10, ui(f).BitBtn11, ui(f).BitBtn12, ui(f).BitBtn13,
                                             ui(f).BitBtn27, ui(f).BitBtn28, ui(f).Label17})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
};

TEST_F(PageButtonsTest, TheGradeLevelPageShowsItsOwnButtonsHoweverItIsReached) {
    toFirstQuestionPage();
    storeFirstQuestion();
    back(); // stored question 1
    ASSERT_TRUE(ui(*frm).BitBtn27->isVisible());
    back();
    expectGradeLevelPage("back from stored question 1");
    back();
    ASSERT_TRUE(ui(*frm).Pan4->isVisible());
    next();
    expectGradeLevelPage("forward from the appearance page");
}

} // namespace
