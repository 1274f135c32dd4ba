// The names a screen reader speaks for the controls (nameControls), and what it needs beyond them:
// page names, the colour and icon samples that take the focus, the icon chooser right after its
// button in the tab order, instruction texts that can be walked line by line, and names that tell
// the three colour buttons apart.
#include "app/artwork.h"
#include "app/nabor.h"
#include "app/qt_text.h"
#include "widgets/accessibility.h"
#include "wording/window_texts.h"

#include <climits>
#include <utility>

using namespace wording::window;

void Tfrm::describeForScreenReaders() {
    // The pages: a panel is named after its heading while the heading is shown (the right-hand panel
    // shows "УРОВЕНЬ ОЦЕНОК" on the appearance page only); the others after what they hold.
    widgets::setPanelHeading(Pan4, Lab_osn);
    widgets::setPanelHeading(Pan5, Label8);
    Pan2->setAccessibleName(qtText(kPan2Name));
    Pan6->setAccessibleName(qtText(kPan6Name));
    Pan7->setAccessibleName(qtText(kPan7Name));
    Pan8->setAccessibleName(qtText(kPan8Name));
    Pan9->setAccessibleName(qtText(kPan9Name));

    // Each label stands for its field: read with it, not again on its own when a page is entered.
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {Label1, Shape1}, {Label2, Shape2},    {Label4, Shape3},    {Label3, Edit1},
        {Label5, Edit2},  {Label6, Image3},    {Label7, SpinEdit1}, {Label19, SpinEdit4},
        {Label20, Memo6}, {Label9, SpinEdit2}, {Label18, ListBox1}, {Label16, SpinEdit3},
    };
    for (const auto& [label, field] : labelled)
        label->setBuddy(field);

    for (widgets::Memo* m : {Memo1, Memo2, Memo4})
        widgets::makeKeyboardReadable(m);

    // The About box is reached from the keyboard too, by one stop (the second button is its picture,
    // createBottomBar).
    SpeedButton1->setFocusPolicy(Qt::StrongFocus);

    // Tab walks the page first, then the right-hand panel and the buttons below the page; the bottom
    // bar comes last.
    widgets::setTabPosition(Pan5, widgets::tabPosition(Pan8));
    widgets::setTabPosition(Pan1, INT_MAX);

    // A picture button is described by the name of the picture chosen with it.
    for (std::size_t i = 1; i <= 10; ++i)
        widgets::describeBy(knopki[i], risunok[i], qtText(kNoPictureChosen));
    widgets::describeBy(BitBtn10, Label17, qtText(kNoPictureChosen));

    // The captions stay "Выбрать цвет"; the names say which colour.
    BitBtn3->setAccessibleName(qtText(kBitBtn3Name));
    BitBtn4->setAccessibleName(qtText(kBitBtn4Name));
    BitBtn5->setAccessibleName(qtText(kBitBtn5Name));
    Edit2->setAccessibleDescription(qtText(kEdit2Description));

    // The samples are read by their colour (the sample's own description) and by the chosen icon.
    for (widgets::Shape* s : {Shape1, Shape2, Shape3})
        s->setFocusPolicy(Qt::StrongFocus);
    Image3->setFocusPolicy(Qt::StrongFocus);
    Image3->setAccessibleDescription(qtText(kImage3NoIcon));

    QList<QWidget*> icons;
    for (int t = 0; t < 10; ++t) {
        widgets::BitBtn* b = iconButtons[std::size_t(t)];
        b->setAccessibleDescription(artwork::listIconDescription(t));
        icons << b;
    }
    widgets::setTabFollowers(BitBtn6, icons);
}

void Tfrm::announceShownQuestion() {
    int answers = 0;
    for (std::size_t j = 1; j <= 8 && otvety[j]->isVisible(); ++j)
        ++answers;
    widgets::announce(this,
                      windowTitle() + QStringLiteral(". ") + Memo5->text() + qtText(kShownQuestionAnswers) +
                          QString::number(answers),
                      1500);
}

// Names that a screen reader speaks: a button says its caption by itself; a field is named after its
// label or hint, and the rows after their column and number.
void Tfrm::nameControls() {
    const auto name = [](QWidget* w, const QString& n) { w->setAccessibleName(n); };
    name(SpeedButton1, qtText(kSpeedButton1Name));
    name(SpeedButton2, qtText(kSpeedButton2Name));
    name(Memo1, qtText(kMemo1Name));
    name(Edit1, qtText(kEdit1Name));
    name(Edit2, qtText(kEdit2Name));
    name(Memo6, qtText(kMemo6Name));
    name(SpinEdit1, qtText(kSpinEdit1Name));
    name(SpinEdit2, qtText(kSpinEdit2Name));
    name(SpinEdit3, qtText(kSpinEdit3Name));
    name(SpinEdit4, qtText(kSpinEdit4Name));
    name(ListBox1, qtText(kListBox1Name));
    name(Memo7, qtText(kMemo7Name));
    name(Memo2, qtText(kMemo2Name));
    name(Memo3, qtText(kMemo3Name));
    name(Memo4, qtText(kMemo4Name));
    name(Memo5, qtText(kMemo5Name));
    name(Shape1, qtText(kShape1Name));
    name(Shape2, qtText(kShape2Name));
    name(Shape3, qtText(kShape3Name));
    name(Image3, qtText(kImage3Name));
    for (int t = 0; t < 10; ++t)
        name(iconButtons[std::size_t(t)], qtText(kIconButtonName).arg(t));
    for (int i = 1; i <= 10; ++i) {
        const auto n = std::size_t(i);
        name(ocenca[n], qtText(kOcencaName).arg(i));
        name(komment[n], qtText(kKommentName).arg(i));
        name(prozent[n], qtText(kProzentName).arg(i));
        name(knopki[n], qtText(kKnopkiName).arg(i));
        // A label is spoken by its text (the picture's file name); its column goes in the description.
        risunok[n]->setAccessibleDescription(qtText(kRisunokDescription).arg(i));
        name(otvety[n], qtText(kOtvetyName).arg(i));
        name(bally[n], qtText(kBallyName).arg(i));
    }
}
