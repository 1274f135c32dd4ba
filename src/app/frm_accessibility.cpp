// The names a screen reader speaks for the controls (nameControls), and what it needs beyond them:
// page names, the colour and icon samples that take the focus, the icon chooser right after its
// button in the tab order, instruction texts that can be walked line by line, and names that tell
// the three colour buttons apart.
#include "app/artwork.h"
#include "app/nabor.h"
#include "widgets/accessibility.h"

#include <climits>
#include <utility>

void Tfrm::describeForScreenReaders() {
    // The pages: a panel is named after its heading while the heading is shown (the right-hand panel
    // shows "УРОВЕНЬ ОЦЕНОК" on the appearance page only); the others after what they hold.
    widgets::setPanelHeading(Pan4, Lab_osn);
    widgets::setPanelHeading(Pan5, Label8);
    Pan2->setAccessibleName(QStringLiteral("Для создания правильно работающей тестовой программы"));
    Pan6->setAccessibleName(QStringLiteral("Уровни оценок"));
    Pan7->setAccessibleName(QStringLiteral("Ввод вопроса"));
    Pan8->setAccessibleName(QStringLiteral("Ввод ответов"));
    Pan9->setAccessibleName(QStringLiteral("Выбор иконки"));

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
        widgets::describeBy(knopki[i], risunok[i], QStringLiteral("рисунок не выбран"));
    widgets::describeBy(BitBtn10, Label17, QStringLiteral("рисунок не выбран"));

    // The captions stay "Выбрать цвет"; the names say which colour.
    BitBtn3->setAccessibleName(QStringLiteral("Выбрать основной цвет"));
    BitBtn4->setAccessibleName(QStringLiteral("Выбрать цвет верхней и нижней панелей"));
    BitBtn5->setAccessibleName(QStringLiteral("Выбрать цвет центральной панели"));
    Edit2->setAccessibleDescription(QStringLiteral("Ввести пароль для программы (4-8 символов)"));

    // The samples are read by their colour (the sample's own description) and by the chosen icon.
    for (widgets::Shape* s : {Shape1, Shape2, Shape3})
        s->setFocusPolicy(Qt::StrongFocus);
    Image3->setFocusPolicy(Qt::StrongFocus);
    Image3->setAccessibleDescription(QStringLiteral("не выбрана"));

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
                      windowTitle() + QStringLiteral(". ") + Memo5->text() + QStringLiteral(" Ответов: ") +
                          QString::number(answers),
                      1500);
}

// Names that a screen reader speaks: a button says its caption by itself; a field is named after its
// label or hint, and the rows after their column and number.
void Tfrm::nameControls() {
    const auto name = [](QWidget* w, const QString& n) { w->setAccessibleName(n); };
    name(SpeedButton1, QStringLiteral("О программе"));
    name(SpeedButton2, QStringLiteral("О программе"));
    name(Memo1, QStringLiteral("Инструкция"));
    name(Edit1, QStringLiteral("Название программы"));
    name(Edit2, QStringLiteral("Пароль для входа в программу"));
    name(Memo6, QStringLiteral("Описание теста"));
    name(SpinEdit1, QStringLiteral("Количество текстовых файлов"));
    name(SpinEdit2, QStringLiteral("Уровень оценок"));
    name(SpinEdit3, QStringLiteral("Количество альтернативных ответов"));
    name(SpinEdit4, QStringLiteral("Сколько вопросов или разделов"));
    name(ListBox1, QStringLiteral("Выберите редактируемый файл"));
    name(Memo7, QStringLiteral("Темы разделов"));
    name(Memo2, QStringLiteral("Инструкция к вопросу"));
    name(Memo3, QStringLiteral("Ввести вопрос"));
    name(Memo4, QStringLiteral("Инструкция к ответам"));
    name(Memo5, QStringLiteral("Вопрос"));
    name(Shape1, QStringLiteral("Основной цвет программы"));
    name(Shape2, QStringLiteral("Цвет верхней и нижней панели"));
    name(Shape3, QStringLiteral("Цвет центральной панели"));
    name(Image3, QStringLiteral("Иконка программы"));
    for (int t = 0; t < 10; ++t)
        name(iconButtons[std::size_t(t)], QStringLiteral("Иконка %1").arg(t));
    for (int i = 1; i <= 10; ++i) {
        const auto n = std::size_t(i);
        name(ocenca[n], QStringLiteral("Оценка %1").arg(i));
        name(komment[n], QStringLiteral("Сообщение %1").arg(i));
        name(prozent[n], QStringLiteral("Процент ответов %1").arg(i));
        name(knopki[n], QStringLiteral("Выбрать рисунок оценки %1").arg(i));
        // A label is spoken by its text (the picture's file name); its column goes in the description.
        risunok[n]->setAccessibleDescription(QStringLiteral("Имя рисунка %1").arg(i));
        name(otvety[n], QStringLiteral("Ответ %1").arg(i));
        name(bally[n], QStringLiteral("Баллы %1").arg(i));
    }
}
