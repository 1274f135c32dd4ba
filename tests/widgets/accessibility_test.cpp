// What screen readers get from the control kinds: roles, names that follow headings, colour words,
// masked text events, spin box values, the keyboard (Enter on buttons, caret in read-only memos, tab
// followers).
#include "widgets/accessibility.h"
#include "widgets/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// Qt keeps the interface it makes for an object and hands out the same one on later calls, so the
// tests hold the pointer across changes and do not delete it.
QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

} // namespace

// As the program does, the interfaces are installed before any control is made (an interface, once
// made, is kept for the control's life).
class Accessibility : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so installAccessibility has to bear being called many
    // times in one process.
    void SetUp() override { installAccessibility(); }
};
// Adds nothing of its own; it groups the keyboard tests under their own suite name with the same
// set-up.
class Keyboard : public Accessibility {};

TEST_F(Accessibility, RolesOfTheWindowPanelsAndPictures) {
    // Parents are declared before their children here and in the tests below. The children are
    // destroyed first and detach themselves, so a parent never deletes an object that lives on the
    // stack.
    QWidget window;
    Panel panel(&window, QStringLiteral("Pan4"));
    Shape sample(&panel, QStringLiteral("Shape1"));
    Image picture(&panel, QStringLiteral("Image3"), false);
    Label plain(&panel, QStringLiteral("Label1"), QStringLiteral("Основной цвет программы"));
    // The same plain QWidget class as the window, but with a parent: a top-level one has the role
    // Window, a nested one Client.
    QWidget inner(&panel);
    Bevel bevel(&window, QStringLiteral("Bevel1"));
    struct Case {
        QObject* object;
        QAccessible::Role role;
    };
    for (const Case& c : {Case{&window, QAccessible::Window}, Case{&panel, QAccessible::Pane},
                          Case{&sample, QAccessible::Graphic}, Case{&picture, QAccessible::Graphic},
                          Case{&plain, QAccessible::StaticText}, Case{&inner, QAccessible::Client},
                          Case{&bevel, QAccessible::Pane}}) {
        QAccessibleInterface* iface = accessible(c.object);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role) << c.object->objectName().toStdString();
    }
    window.setWindowTitle(QStringLiteral("Создание текстового файла № 1"));
    EXPECT_EQ(accessible(&window)->text(QAccessible::Name), QStringLiteral("Создание текстового файла № 1"));
}

// The window is never shown in this test, so isVisible is false throughout. The heading still
// names the panel until it is hidden explicitly, so the name has to follow the heading's own
// hidden flag.
TEST_F(Accessibility, APanelIsNamedAfterItsHeadingWhileTheHeadingIsShown) {
    QWidget window;
    Panel panel(&window, QStringLiteral("Pan5"));
    Label heading(&panel, QStringLiteral("Label8"), QStringLiteral("УРОВЕНЬ ОЦЕНОК"));
    setPanelHeading(&panel, &heading);
    QAccessibleInterface* iface = accessible(&panel);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("УРОВЕНЬ ОЦЕНОК"));
    heading.hide();
    EXPECT_EQ(iface->text(QAccessible::Name), QString());
    // The panel's own accessible name is used while the heading is hidden. Once the heading is
    // shown again it wins over that name, with its new text.
    panel.setAccessibleName(QStringLiteral("Рисунки"));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Рисунки"));
    heading.setText(QStringLiteral("Другой"));
    heading.show();
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Другой"));
}

TEST_F(Accessibility, ColourWords) {
    struct Case {
        QColor colour;
        const char* word;
    };
    // The samples come in pairs that part the rules. Orange (255, 140, 0) and brown (120, 60, 10)
    // have close hues, about 33 and 27 degrees, so brightness has to tell them apart; likewise 200
    // is still red while 100 is dark red, and 128 is grey while 200 is light grey.
    for (const Case& c : {
             Case{Qt::white, "белый"},
             Case{Qt::black, "чёрный"},
             Case{QColor(128, 128, 128), "серый"},
             Case{QColor(200, 200, 200), "светло-серый"},
             Case{QColor(255, 0, 0), "красный"},
             Case{QColor(200, 40, 40), "красный"},
             Case{QColor(100, 0, 0), "тёмно-красный"},
             Case{QColor(255, 185, 220), "розовый"},
             Case{QColor(255, 140, 0), "оранжевый"},
             Case{QColor(120, 60, 10), "коричневый"},
             Case{QColor(255, 255, 0), "жёлтый"},
             Case{QColor(255, 240, 180), "светло-жёлтый"},
             Case{QColor(255, 255, 187), "светло-жёлтый"},
             Case{QColor(0, 160, 0), "зелёный"},
             Case{QColor(0, 60, 0), "тёмно-зелёный"},
             Case{QColor(43, 255, 255), "голубой"},
             Case{QColor(0, 0, 155), "синий"},
             Case{QColor(140, 40, 200), "фиолетовый"},
             Case{QColor(200, 0, 120), "малиновый"},
         }) {
        EXPECT_EQ(colourWord(c.colour).toStdString(), c.word) << c.colour.name().toStdString();
    }
    // The code is the three channels in upper-case hexadecimal: 200 is C8 and 40 is 28.
    EXPECT_EQ(colourDescription(QColor(200, 40, 40)), QStringLiteral("красный, #C82828"));
}

TEST_F(Accessibility, AColourSampleIsDescribedByItsColourAndTellsItsChange) {
    QWidget window;
    Shape sample(&window, QStringLiteral("Shape1"));
    sample.setAccessibleName(QStringLiteral("Основной цвет программы"));
    QAccessibleInterface* iface = accessible(&sample);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Основной цвет программы"));
    // A new Shape is white. The description is worked out when asked for, so the same interface
    // gives the new colour after setBrushColor: 160 is A0 in hexadecimal.
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("белый, #FFFFFF"));
    sample.setBrushColor(QColor(0, 160, 0));
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("зелёный, #00A000"));
}

TEST_F(Accessibility, TextEventsOfMaskedFieldsCarryMaskCharactersOnly) {
    QWidget window;
    Edit hidden(&window, QStringLiteral("Edit2"));
    hidden.setPasswordChar(true);
    Edit plain(&window, QStringLiteral("Edit1"));
    accessible(&hidden);

    // Four characters are inserted at position 2, which puts the cursor at 6. The copy must keep
    // both numbers and the length, and replace only the characters, so that a reader can still
    // follow the typing.
    QAccessibleTextInsertEvent inserted(&hidden, 2, QStringLiteral("Сова"));
    inserted.setCursorPosition(6);
    auto copy = maskedCopy(inserted);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->type(), QAccessible::TextInserted);
    // The cast relies on the type asserted just above; without that check a copy of another event
    // class would be read wrongly.
    const auto* ins = static_cast<QAccessibleTextInsertEvent*>(copy.get());
    EXPECT_EQ(ins->textInserted(), QStringLiteral("****"));
    EXPECT_EQ(ins->changePosition(), 2);
    EXPECT_EQ(ins->cursorPosition(), 6);

    QAccessibleTextRemoveEvent removed(&hidden, 0, QStringLiteral("ab"));
    copy = maskedCopy(removed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<QAccessibleTextRemoveEvent*>(copy.get())->textRemoved(), QStringLiteral("**"));

    // An update carries two texts, and each is masked to its own length: three characters out, one
    // in.
    QAccessibleTextUpdateEvent updated(&hidden, 0, QStringLiteral("abc"), QStringLiteral("7"));
    copy = maskedCopy(updated);
    ASSERT_NE(copy, nullptr);
    const auto* upd = static_cast<QAccessibleTextUpdateEvent*>(copy.get());
    EXPECT_EQ(upd->textRemoved(), QStringLiteral("***"));
    EXPECT_EQ(upd->textInserted(), QStringLiteral("*"));

    // A field that shows its text, and events that carry no text, leave as they are.
    QAccessibleTextInsertEvent shown(&plain, 0, QStringLiteral("Клетка"));
    // A null result means that there is nothing to mask and the original event can be sent.
    EXPECT_EQ(maskedCopy(shown), nullptr);
    QAccessibleTextCursorEvent caret(&hidden, 3);
    EXPECT_EQ(maskedCopy(caret), nullptr);
    // Whether to mask is decided from the field's state at the time of the copy, not when the
    // event was made: the same insert event now needs no copy.
    hidden.setPasswordChar(false);
    EXPECT_EQ(maskedCopy(inserted), nullptr);
}

TEST_F(Accessibility, SpinEditTellsItsValue) {
    QWidget window;
    // The range is 0 to 10 and the starting value 0, as the value interface is asked to confirm.
    SpinEdit spin(&window, QStringLiteral("bally1"), 0, 10, 0, true);
    QAccessibleValueInterface* value = accessible(&spin)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 0);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 10);
    spin.setText(QStringLiteral("7"));
    EXPECT_EQ(value->currentValue().toInt(), 7);
    // 25 lies above the maximum and is held to 10, and the interface reports the value after that.
    spin.setValue(25);
    EXPECT_EQ(value->currentValue().toInt(), 10);
}

TEST_F(Keyboard, EnterPressesTheFocusedButton) {
    QWidget window;
    BitBtn bit(&window, QStringLiteral("BitBtn1"), QStringLiteral("Дальше"));
    SpeedButton speed(&window, QStringLiteral("SpeedButton1"));
    speed.setFocusPolicy(Qt::StrongFocus);
    window.show();
    // Focus and key events are only dependable once the window is really on screen, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        QAbstractButton* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // The main Enter and the keypad's Enter are different keys in Qt, and the keypad one comes
    // with its own modifier; both press the button. With Ctrl held, Enter must not press it.
    for (const Case& c :
         {Case{&bit, Qt::Key_Return, Qt::NoModifier, 1}, Case{&bit, Qt::Key_Enter, Qt::KeypadModifier, 1},
          Case{&speed, Qt::Key_Return, Qt::NoModifier, 1}, Case{&speed, Qt::Key_Space, Qt::NoModifier, 1},
          Case{&bit, Qt::Key_Return, Qt::ControlModifier, 0}}) {
        int clicks = 0;
        // The slot holds a reference to this round's counter, and the same button comes back in
        // later rounds. The connection is therefore cut at the end of each round, before the
        // counter goes out of scope.
        const auto connection =
            QObject::connect(c.button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        c.button->setFocus();
        QTest::keyClick(c.button, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.button->objectName().toStdString() << " key " << c.key;
        QObject::disconnect(connection);
    }
}

TEST_F(Keyboard, AReadOnlyMemoCanBeWalkedWithTheCaretButNotChanged) {
    QWidget window;
    Memo memo(&window, QStringLiteral("Memo1"));
    memo.setLines({QStringLiteral("первая"), QStringLiteral("вторая"), QStringLiteral("третья")});
    makeKeyboardReadable(&memo);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    memo.setFocus();
    EXPECT_TRUE(memo.hasFocus());
    // The caret starts in block 0, so two steps down bring it to block 2, the last line.
    QTest::keyClick(&memo, Qt::Key_Down);
    QTest::keyClick(&memo, Qt::Key_Down);
    EXPECT_EQ(memo.textCursor().blockNumber(), 2);
    QTest::keyClick(&memo, Qt::Key_Up);
    // After the step up the caret stands at the start of block 1, so Shift+End selects the whole
    // second line without its line break.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(memo.textCursor().selectedText(), QStringLiteral("вторая"));
    EXPECT_EQ(memo.selEndLine(), 1);
    // The second line is still selected, so an accepted key would replace or delete it. Both the
    // line count and the text have to stay as they were.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    QTest::keyClick(&memo, Qt::Key_Delete);
    EXPECT_EQ(memo.lineCount(), 3);
    EXPECT_EQ(memo.line(1), QStringLiteral("вторая"));
}

TEST(TabOrder, FollowersComeRightAfterTheirAnchor) {
    QWidget window;
    Panel left(&window, QStringLiteral("Pan4"));
    BitBtn before(&left, QStringLiteral("BitBtn6"), QStringLiteral("Выбрать иконку"));
    Edit after(&left, QStringLiteral("Edit1"));
    Panel right(&window, QStringLiteral("Pan9"));
    BitBtn icon0(&right, QStringLiteral("BitBtn15"));
    BitBtn icon1(&right, QStringLiteral("BitBtn16"));
    BitBtn last(&window, QStringLiteral("BitBtn1"));
    // The icons sit in another panel than their anchor, so the order of creation alone would place
    // Edit1 between the anchor and them.
    setTabFollowers(&before, {&icon0, &icon1});
    // A later rebuild (as the handlers make when they move controls) keeps them there.
    setTabPosition(&after, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Focus moves only inside the active window, and focusWidget is dereferenced in the loop
    // below.
    QApplication::setActiveWindow(&window);
    after.setFocus();
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        // The name is noted before moving on, so the first entry is the control focused above, and
        // the five names take four moves. The result shows Edit1 put first, then the anchor with
        // its two followers, then the window's last button.
        order << QApplication::focusWidget()->objectName();
        focusNextControl(QApplication::focusWidget());
    }
    EXPECT_EQ(order.join(u' '), QStringLiteral("Edit1 BitBtn6 BitBtn15 BitBtn16 BitBtn1"));
}

// The items of a list are read by their text and position; while the list is disabled (the password
// not given yet) they say so and refuse every action, so nothing can be chosen behind the gate.
TEST_F(Accessibility, ListItemsOfADisabledListAreDisabledAndRefuseActions) {
    QWidget window;
    Panel panel(&window, QStringLiteral("Pan5"));
    ListBox list(&panel, QStringLiteral("ListBox1"));
    list.addItems({QStringLiteral("bio_1.txt"), QStringLiteral("bio_2.txt")});
    list.setToolTip(QStringLiteral("Список файлов"));
    window.show();
    QAccessibleInterface* iface = accessible(&list);
    ASSERT_EQ(iface->childCount(), 2);
    // A list without a description of its own is described by its tool tip.
    EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("Список файлов"));
    QAccessibleInterface* second = iface->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(QAccessible::Name), QStringLiteral("bio_2.txt"));
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    // Parent and child have to agree in both directions: the index given for the item is the one
    // it was fetched by, and its parent is the very interface the item came from.
    EXPECT_EQ(iface->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), iface);

    // The panel is disabled, not the list. Qt passes that on to the children, and the item has to
    // report it although neither it nor the list was touched.
    panel.setEnabled(false);
    EXPECT_TRUE(second->state().disabled);
    QAccessibleActionInterface* actions = second->actionInterface();
    // Having no action interface at all is accepted as well. If there is one, it must offer no
    // names, and the action is called by name anyway to show that it is refused and not merely
    // left out of the list.
    if (actions != nullptr) {
        EXPECT_TRUE(actions->actionNames().isEmpty());
        actions->doAction(QAccessibleActionInterface::toggleAction());
    }
    EXPECT_TRUE(list.selectedItems().isEmpty());
    // -1 means that nothing is chosen.
    EXPECT_EQ(list.itemIndex(), -1);

    // Enabled again, Toggle chooses the item as a click does.
    panel.setEnabled(true);
    // The same item interface is asked again, so its state has to be read afresh from the list and
    // not kept from the first query.
    EXPECT_FALSE(second->state().disabled);
    ASSERT_NE(second->actionInterface(), nullptr);
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_TRUE(second->state().selected);
}

// Entering a list with nothing current makes the first item current (without choosing it), so that
// the screen reader names it, and Down goes on to the second.
TEST_F(Keyboard, EnteringAListNamesItsCurrentItemAndDownWalksOn) {
    QWidget window;
    ListBox list(&window, QStringLiteral("ListBox1"));
    QLineEdit before(&window);
    list.addItems({QStringLiteral("bio_1.txt"), QStringLiteral("bio_2.txt"), QStringLiteral("bio_3.txt")});
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus is put elsewhere first, so that giving it to the list is a real entry, made with
    // the reason Tab would give.
    before.setFocus();
    list.setFocus(Qt::TabFocusReason);
    // Lets posted events be handled before the list is examined.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.currentRow(), 0);
    // Current and selected are separate things in Qt's item views. The first row becomes current
    // so that it can be read out, but a choice made here would act on a file the user has not
    // picked.
    EXPECT_TRUE(list.selectedItems().isEmpty());
    QAccessibleInterface* iface = accessible(&list);
    ASSERT_NE(iface->focusChild(), nullptr);
    EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), QStringLiteral("bio_1.txt"));
    // Since row 0 is already current, one Down reaches row 1. If entering had left nothing
    // current, this key would be spent on getting to the first row.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), QStringLiteral("bio_2.txt"));
}

// A single-line field's text is one run of attributes to its last character, so that a screen reader
// that reads the line by its runs reads it whole (plain fields of Qt's dialogs too); a field that
// hides its text gives none of it, only mask characters as its value.
TEST_F(Accessibility, ASingleLineFieldIsReadWholeAndAHiddenOneNever) {
    QWidget window;
    Edit answer(&window, QStringLiteral("otvety1"));
    Edit password(&window, QStringLiteral("Edit2"));
    password.setPasswordChar(true);
    answer.setText(QStringLiteral("Ядро"));
    password.setText(QStringLiteral("Сова"));
    // A plain QLineEdit, as Qt's own dialogs use, and not the program's Edit. Its text has seven
    // characters, so the run that holds offset 6 has to end at 7.
    QLineEdit code(QStringLiteral("#ffffff"), &window);
    window.show();
    int codeStart = -1;
    int codeEnd = -1;
    accessible(&code)->textInterface()->attributes(6, &codeStart, &codeEnd);
    EXPECT_EQ(codeEnd, 7);
    // Offset 4 is the position behind the last of the four characters, where the caret stands
    // after typing. It has to give the same run, 0 to 4, as the offsets inside the text.
    for (int offset : {0, 2, 3, 4}) {
        QAccessibleTextInterface* text = accessible(&answer)->textInterface();
        ASSERT_NE(text, nullptr);
        // Starting from -1 makes it show if the call leaves the bounds unset.
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
        EXPECT_EQ(text->text(start, end), QStringLiteral("Ядро"));
        int lineStart = -1;
        int lineEnd = -1;
        EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &lineStart, &lineEnd),
                  QStringLiteral("Ядро"));
    }
    QAccessibleInterface* hidden = accessible(&password);
    EXPECT_TRUE(hidden->state().passwordEdit);
    const QString value = hidden->text(QAccessible::Value);
    // The value gives away the length, four characters for "Сова", but none of the letters.
    EXPECT_EQ(value.size(), 4);
    EXPECT_FALSE(value.contains(QStringLiteral("С")));
    int a = 0;
    int b = 0;
    // The text interface gives nothing at all for a hidden field, not even mask characters,
    // whether it is asked by range, by line or by character. Each way is a separate call and needs
    // its own check.
    EXPECT_EQ(hidden->textInterface()->text(0, 4), QString());
    EXPECT_EQ(hidden->textInterface()->textAtOffset(1, QAccessible::LineBoundary, &a, &b), QString());
    EXPECT_EQ(hidden->textInterface()->textAtOffset(1, QAccessible::CharBoundary, &a, &b), QString());
}

// The basic colours of Qt's colour dialog are read by their word and code, row by row, and the
// arrows say the cell they move to.
TEST_F(Accessibility, TheColourDialogsBasicColoursAreNamed) {
    QColorDialog dialog;
    dialog.show();
    QList<QWidget*> grids;
    // The grids belong to a class that Qt does not publish in its headers, so they are found by
    // class name among the dialog's direct children.
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->inherits("QWellArray"))
            grids << w;
    ASSERT_EQ(grids.size(), 2);
    QAccessibleInterface* basic = accessible(grids[0]);
    // The basic colours fill six rows of eight, which makes 48 cells; the second grid below, for
    // custom colours, has 16.
    ASSERT_EQ(basic->childCount(), 48);
    EXPECT_EQ(basic->text(QAccessible::Name), QStringLiteral("Основные цвета"));
    // The dialog keeps its colours column by column, six rows: the second cell of the first row is
    // colour 6.
    EXPECT_EQ(basic->child(0)->text(QAccessible::Name), colourDescription(QColorDialog::standardColor(0)));
    // A child's number runs along the rows while the dialog's colours run down the columns, so the
    // colour is column * 6 + row: child 1 is column 1, row 0, which is colour 6.
    EXPECT_EQ(basic->child(1)->text(QAccessible::Name), colourDescription(QColorDialog::standardColor(6)));
    EXPECT_EQ(accessible(grids[1])->childCount(), 16);

    QApplication::setActiveWindow(&dialog);
    dialog.setCurrentColor(QColorDialog::standardColor(0)); // the first cell is current
    grids[0]->setFocus();
    // Two steps right from the first cell lead to column 2 of row 0, which is colour 2 * 6 = 12.
    QTest::keyClick(grids[0], Qt::Key_Right);
    QTest::keyClick(grids[0], Qt::Key_Right);
    ASSERT_NE(basic->focusChild(), nullptr);
    EXPECT_EQ(basic->focusChild()->text(QAccessible::Name),
              colourDescription(QColorDialog::standardColor(12)));
    // The cell itself has to carry the focused state, since the keyboard focus belongs to the grid
    // widget and the cells are no widgets of their own.
    EXPECT_TRUE(basic->focusChild()->state().focused);
}
