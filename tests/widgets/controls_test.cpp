// The control kinds: what the handlers rely on beyond plain Qt.
#include "typing.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace widgets;

TEST(SpinEdit, ValueComesFromTheTextOrTheMinimum) {
    QWidget host;
    SpinEdit s(&host, QStringLiteral("s"), 2, 10, 2);
    struct Case {
        const char* text;
        int value;
    };
    // Reading does not clamp: only setting, stepping and leaving do.
    for (const Case& c :
         {Case{"7", 7}, Case{"", 2}, Case{"-", 2}, Case{"12", 12}, Case{"1", 1}, Case{" 5 ", 5}}) {
        s.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(s.value(), c.value) << c.text;
    }
    s.setValue(25);
    EXPECT_EQ(s.text(), QStringLiteral("10"));
    s.setValue(-3);
    EXPECT_EQ(s.value(), 2);
    s.stepBy(3);
    EXPECT_EQ(s.value(), 5);
    s.stepBy(100);
    EXPECT_EQ(s.value(), 10);
}

TEST(SpinEdit, TypingTakesASignAndDigitsOnly) {
    struct Case {
        const char* typed;
        const char* text;
    };
    for (const Case& c : {Case{"1a2", "12"}, Case{"-5", "-5"}, Case{"+7", "+7"}, Case{"5-", "5"},
                          Case{"3 4", "34"}, Case{"--1", "-1"}, Case{"x", ""}}) {
        QWidget host;
        SpinEdit s(&host, QStringLiteral("s"), -10, 99, 0);
        s.setText(QString());
        testing_support::typeText(&s, QString::fromLatin1(c.typed));
        EXPECT_EQ(s.text(), QString::fromLatin1(c.text)) << c.typed;
    }
    QWidget host;
    SpinEdit s(&host, QStringLiteral("s"), 0, 99, 0);
    s.setText(QString());
    testing_support::typeText(&s, QStringLiteral("4٣5"));
    EXPECT_EQ(s.text(), QStringLiteral("45"));
}

TEST(SpinEdit, ShowsZeroUntilSetAndClampsWhenLeft) {
    QWidget host;
    SpinEdit p(&host, QStringLiteral("p"), 1, 100, 1, true);
    Edit other(&host, QStringLiteral("other"));
    host.show();
    QApplication::setActiveWindow(&host);
    EXPECT_EQ(p.text(), QStringLiteral("0"));
    EXPECT_EQ(p.value(), 0);
    p.setFocus();
    other.setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.text(), QStringLiteral("1")) << "leaving the field clamps it";
}

TEST(SpinEdit, ReadOnlyArrowsChangeNothing) {
    QWidget host;
    SpinEdit s(&host, QStringLiteral("s"), 1, 20, 3);
    s.setReadOnly(true);
    s.stepBy(1);
    s.stepBy(-1);
    EXPECT_EQ(s.value(), 3);
    s.setValue(4); // the handlers may still set it
    EXPECT_EQ(s.value(), 4);
}

TEST(SpinEdit, ReportsClicksIntoItsField) {
    QWidget host;
    SpinEdit s(&host, QStringLiteral("s"), 1, 20, 3);
    host.show();
    int clicks = 0;
    QObject::connect(&s, &SpinEdit::fieldClicked, [&clicks] { ++clicks; });
    QTest::mouseClick(s.findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(TabOrder, PositionsWithinTheParentAndEnterWrapsAround) {
    QWidget window;
    Panel panel(&window, QStringLiteral("panel"));
    Edit a(&panel, QStringLiteral("a"));
    Edit b(&panel, QStringLiteral("b"));
    Edit c(&panel, QStringLiteral("c"));
    Edit hidden(&panel, QStringLiteral("hidden"));
    hidden.hide();
    window.show();
    QApplication::setActiveWindow(&window);
    // c first, then a, then b.
    setTabPosition(&c, 0);
    EXPECT_EQ(tabPosition(&c), 0);
    EXPECT_EQ(tabPosition(&a), 1);
    EXPECT_EQ(tabPosition(&b), 2);
    c.setFocus();
    focusNextControl(&c);
    EXPECT_TRUE(a.hasFocus());
    focusNextControl(&a);
    EXPECT_TRUE(b.hasFocus());
    focusNextControl(&b);
    EXPECT_TRUE(c.hasFocus()) << "from the last control the focus wraps to the first";
}

// Positions set inside a batch (nested, as handlers may be) leave the window with the tab order that
// the same positions set one by one leave it; the chain follows only when the outer batch ends.
TEST(TabOrder, ABatchOfPositionsEndsInTheSameChainAsOneByOne) {
    struct Page {
        QWidget window;
        std::vector<QWidget*> rows;
        // As in the window: its first control comes first and keeps its place; the rows of the
        // pages, in panels, are numbered anew.
        Page() {
            new Edit(&window, QStringLiteral("first"));
            auto* panel = new Panel(&window, QStringLiteral("panel"));
            auto* inner = new Panel(panel, QStringLiteral("inner"));
            for (int i = 0; i < 4; ++i)
                rows.push_back(new Edit(panel, QStringLiteral("edit%1").arg(i)));
            rows.push_back(new SpinEdit(panel, QStringLiteral("spin"), 0, 10, 1));
            rows.push_back(new Edit(inner, QStringLiteral("innerEdit")));
            rows.push_back(new Edit(panel, QStringLiteral("last")));
        }
        // What Tab can stop at, in the order of the focus ring from the window on (the spin box's
        // own line edit included); the panels take no focus.
        std::string ring() {
            QStringList names;
            for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) != 0)
                    names << w->objectName() + QLatin1Char('/') + w->parentWidget()->objectName();
            return names.join(QLatin1Char(' ')).toStdString();
        }
        void number() {
            for (int i = 0; i < 5; ++i)
                setTabPosition(rows[std::size_t(4 - i)], i);
            setTabPosition(rows[1], 4);
            setTabPosition(rows[6], 0);
        }
    };
    Page oneByOne;
    oneByOne.number();
    Page batched;
    const std::string before = batched.ring();
    {
        const TabChainBatch outer(&batched.window);
        {
            const TabChainBatch inner(&batched.window);
            batched.number();
        }
        EXPECT_EQ(batched.ring(), before) << "the inner batch leaves the rebuild to the outer one";
    }
    EXPECT_NE(oneByOne.ring(), before);
    EXPECT_EQ(batched.ring(), oneByOne.ring());
}

TEST(Edit, KeyFiltersAndAcceptorDropCharacters) {
    QWidget host;
    Edit e(&host, QStringLiteral("e"));
    host.show();
    e.setKeyPressFilter([](QChar& k) {
        if (k == QLatin1Char('!'))
            k = QChar();
    });
    e.setCharAcceptor([](QChar ch) { return ch != QChar(0x20AC); }); // no euro sign
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("a!b"));
    EXPECT_EQ(e.text(), QStringLiteral("ab"));
    e.clear();
    e.insert(QStringLiteral("x\u20ACy"));
    EXPECT_EQ(e.text(), QStringLiteral("xy")) << "pasted text loses what the acceptor refuses";
    int downs = 0;
    e.setKeyDownHandler([&downs](int key) { downs += key == 13 ? 1 : 0; });
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_EQ(downs, 1);
}

TEST(Memo, LinesSelectionEndAndFilters) {
    QWidget host;
    Memo m(&host, QStringLiteral("m"));
    host.show();
    EXPECT_TRUE(m.lines().isEmpty());
    m.addLine(QStringLiteral("heading"));
    m.addLine(QStringLiteral("one"));
    m.addLine(QStringLiteral("two"));
    EXPECT_EQ(m.lineCount(), 3);
    m.setLine(0, QStringLiteral("Разделы:"));
    EXPECT_EQ(m.line(0), QStringLiteral("Разделы:"));
    // Select line 1 whole by dragging to the start of line 2: the selection ends on line 2.
    QTextCursor c(m.document());
    c.setPosition(m.document()->findBlockByNumber(1).position());
    c.setPosition(m.document()->findBlockByNumber(2).position(), QTextCursor::KeepAnchor);
    m.setTextCursor(c);
    EXPECT_EQ(m.selLength(), 4);
    EXPECT_EQ(m.selEndLine(), 2);

    Memo q(&host, QStringLiteral("q"));
    q.setKeyPressFilter([](QChar& k) {
        if (k.unicode() == 13)
            k = QChar();
    });
    q.setCharAcceptor([](QChar ch) { return ch != QChar(0x20AC); });
    q.setFocus();
    QTest::keyClicks(&q, QStringLiteral("ab"));
    QTest::keyClick(&q, Qt::Key_Return);
    testing_support::typeText(&q, QStringLiteral("c\u20ACщ"));
    EXPECT_EQ(q.text(), QStringLiteral("abcщ"));
}

// Every way text gets into a memo or an edit passes the acceptor and the length limit: keys, paste,
// an input method's commit, and text set directly (as the program or an accessibility tool sets it).
// A no-break space the acceptor lets through stays one.
TEST(TextFilter, EveryInputPathIsFilteredAndKeepsNoBreakSpaces) {
    const auto noEuro = [](QChar ch) { return ch != QChar(0x20AC); };
    const QString nbsp(QChar(0xA0));
    const auto commit = [](QWidget* w, const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(w, &e);
    };
    const auto paste = [](QWidget* w, const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    };
    QWidget host;
    Memo m(&host, QStringLiteral("m"));
    Edit e(&host, QStringLiteral("e"));
    host.show();
    m.setCharAcceptor(noEuro);
    m.setMaxLength(8);
    e.setCharAcceptor(noEuro);
    e.setMaxLength(8);

    const struct {
        const char* path;
        std::function<void(QWidget*)> put;
    } paths[] = {
        {"keys", [](QWidget* w) { testing_support::typeText(w, QStringLiteral("a\u20ACb\u00A0c")); }},
        {"paste", [&](QWidget* w) { paste(w, QStringLiteral("a\u20ACb\u00A0c")); }},
        {"input method", [&](QWidget* w) { commit(w, QStringLiteral("a\u20ACb\u00A0c")); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        m.setText(QString());
        e.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{&m, &e}) {
            w->setFocus();
            p.put(w);
        }
        EXPECT_EQ(m.text(), QStringLiteral("ab") + nbsp + QStringLiteral("c"));
        EXPECT_EQ(e.text(), QStringLiteral("ab") + nbsp + QStringLiteral("c"));
        // Beyond the limit nothing more goes in.
        for (QWidget* w : std::initializer_list<QWidget*>{&m, &e})
            p.put(w);
        EXPECT_EQ(m.text().size(), 8);
        EXPECT_LE(e.text().size(), 8); // a line edit cuts a paste to the room before filtering it
        EXPECT_GE(e.text().size(), 7);
    }
    // Text set directly.
    m.setText(QStringLiteral("x\u20AC") + nbsp + QStringLiteral("\ny"));
    EXPECT_EQ(m.text(), QStringLiteral("x") + nbsp + QStringLiteral("\ny"));
    EXPECT_EQ(m.lines(), (QStringList{QStringLiteral("x") + nbsp, QStringLiteral("y")}));
    QTextCursor end = m.textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\u20ACz")); // as an accessibility tool inserts text
    EXPECT_EQ(m.text(), QStringLiteral("x") + nbsp + QStringLiteral("\nyz"));
    static_cast<QLineEdit&>(e).setText(QStringLiteral("p\u20ACq") + nbsp);
    EXPECT_EQ(e.text(), QStringLiteral("pq") + nbsp);
}

TEST(RadioGroup, ItemIndexFromMinusOne) {
    QWidget host;
    RadioGroup g(&host, QStringLiteral("g"), QStringLiteral("Файлы"),
                 {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(g.itemIndex(), -1);
    g.setItemIndex(1);
    EXPECT_EQ(g.itemIndex(), 1);
    g.setItemIndex(-1);
    EXPECT_EQ(g.itemIndex(), -1);
    int clicks = 0;
    QObject::connect(&g, &RadioGroup::clicked, [&clicks] { ++clicks; });
    g.item(0)->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g.itemIndex(), 0);
}

TEST(Image, KeepsTheBytesAndFormatItWasLoadedFrom) {
    QTemporaryDir dir;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString bmp = dir.filePath(QStringLiteral("p.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    ASSERT_TRUE(picture.save(jpg, "JPEG"));
    QWidget host;
    Image holder(&host, QStringLiteral("holder"), false, true);
    QString error;
    ASSERT_TRUE(holder.loadFromFile(bmp, &error)) << error.toStdString();
    EXPECT_EQ(holder.size(), QSize(40, 20)) << "sized to its content";
    EXPECT_EQ(holder.fileFormat(), QByteArray("bmp"));
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(holder.encoded(), f.readAll());
    Image copy(&host, QStringLiteral("copy"), true);
    copy.assignFrom(holder);
    EXPECT_EQ(copy.fileFormat(), QByteArray("bmp"));
    ASSERT_TRUE(holder.loadFromFile(jpg, &error));
    EXPECT_EQ(holder.fileFormat(), QByteArray("jpeg"));
    // A file that is no picture leaves the old one.
    const QString junk = dir.filePath(QStringLiteral("junk.jpg"));
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("not a picture");
    j.close();
    // Why, in Russian (Qt's own texts are English).
    EXPECT_FALSE(holder.loadFromFile(junk, &error));
    EXPECT_EQ(error, QStringLiteral("это не рисунок или его формат не поддерживается"));
    EXPECT_EQ(holder.fileFormat(), QByteArray("jpeg"));
    EXPECT_FALSE(holder.loadFromFile(dir.filePath(QStringLiteral("missing.jpg")), &error));
    EXPECT_EQ(error, QStringLiteral("нет такого файла или папки"));
    // What no picture file can be is refused at once, naming why: a folder, and on Linux a FIFO
    // (its open would wait for a writer) and a link to /dev/zero (it never ends).
    QStringList special = {dir.filePath(QStringLiteral("folder.jpg"))};
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
#ifndef _WIN32
    special << dir.filePath(QStringLiteral("fifo.jpg")) << dir.filePath(QStringLiteral("zero.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(special[1]).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), special[2]));
#endif
    for (const QString& p : special) {
        error.clear();
        EXPECT_FALSE(holder.loadFromFile(p, &error)) << p.toStdString();
        EXPECT_EQ(error, QStringLiteral("это не обычный файл (папка, устройство или канал)"));
    }
    EXPECT_EQ(holder.fileFormat(), QByteArray("jpeg"));
}

TEST(Shape, IsWhiteUntilFilled) {
    QWidget host;
    Shape s(&host, QStringLiteral("s"));
    EXPECT_EQ(s.brushColor(), QColor(Qt::white));
    s.setBrushColor(Qt::red);
    EXPECT_EQ(s.brushColor(), QColor(Qt::red));
}

TEST(Edit, TextSetByTheProgramShowsItsBeginning) {
    QWidget host;
    Edit e(&host, QStringLiteral("e"));
    e.resize(40, 24);
    host.show();
    e.setText(QStringLiteral("Удовлетворительно, но есть ошибки"));
    EXPECT_EQ(e.cursorPosition(), 0);
    QApplication::setActiveWindow(&host);
    e.setFocus();
    testing_support::typeText(&e, QStringLiteral("!"));
    EXPECT_TRUE(e.text().startsWith(QStringLiteral("!"))) << "typing goes on where the caret is";
}

TEST(SpinEdit, EnterThatMovesTheFocusLeavesNoSelection) {
    QWidget host;
    SpinEdit s(&host, QStringLiteral("s"), 0, 10, 3);
    Edit next(&host, QStringLiteral("next"));
    host.show();
    QApplication::setActiveWindow(&host);
    s.setKeyDownHandler([&s](int key) {
        if (key == 13)
            focusNextControl(&s);
    });
    s.setFocus();
    QTest::keyClick(&s, Qt::Key_Return);
    EXPECT_TRUE(next.hasFocus());
    EXPECT_FALSE(s.findChild<QLineEdit*>()->hasSelectedText());
}

// The classic Windows names give the face fontconfig would choose for them, named so that Qt finds
// it at once; other names pass unchanged.
TEST(FontFamily, StandsInForMissingWindowsFonts) {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"Times New Roman", "MS Sans Serif", "Arial"}) {
        SCOPED_TRACE(name);
        const QString family = fontFamily(QString::fromLatin1(name));
        EXPECT_TRUE(installed.contains(family, Qt::CaseInsensitive)) << family.toStdString();
        EXPECT_EQ(fontFamily(QString::fromLatin1(name)), family);
        if (installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) {
            EXPECT_EQ(family, QString::fromLatin1(name));
        }
    }
#ifndef _WIN32
    // fontconfig resolves the Windows name to the same stand-in (Windows has the font itself).
    EXPECT_EQ(QFontInfo(QFont(fontFamily(QStringLiteral("Times New Roman")))).family(),
              QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
#endif
    EXPECT_EQ(fontFamily(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
    EXPECT_EQ(fontFamily(QString()), QString());
}

// The group's height is divided among the items; an item is never lower than its text and items never
// overlap, however low the group is.
TEST(RadioGroup, ItemsShareTheHeightWithoutOverlapping) {
    QWidget host;
    RadioGroup g(&host, QStringLiteral("g"), QStringLiteral("Вывод"),
                 {QStringLiteral("все"), QStringLiteral("выборочно"), QStringLiteral("разделы")});
    QFont f = g.font();
    f.setPixelSize(17);
    g.setFont(f);
    host.show();
    const int own = g.item(0)->sizeHint().height();
    for (int height : {30, 60, g.heightForItems(), 114, 160, 300}) {
        g.resize(200, height);
        SCOPED_TRACE(height);
        for (int i = 0; i < g.count(); ++i) {
            const QRect r = g.item(i)->geometry();
            EXPECT_GE(r.height(), own);
            if (i > 0) {
                EXPECT_EQ(r.top(), g.item(i - 1)->geometry().bottom() + 1);
                EXPECT_EQ(r.height(), g.item(0)->height());
            }
        }
        const bool fits = height >= g.heightForItems();
        EXPECT_EQ(g.item(2)->geometry().bottom() < height, fits);
        if (height > g.heightForItems() + 30) {
            EXPECT_GT(g.item(0)->height(), own); // the spare height is shared, not left at the bottom
        }
    }
}

// Pictures lie beneath the other controls of their parent, whatever the order they were made in.
TEST(Image, LiesBeneathTheOtherControls) {
    QWidget host;
    host.resize(200, 200);
    Panel early(&host, QStringLiteral("early"));
    early.setGeometry(0, 0, 100, 100);
    QPushButton* button = new QPushButton(QStringLiteral("ok"), &early);
    button->setGeometry(10, 10, 50, 30);
    Image first(&host, QStringLiteral("first"), true);
    first.setGeometry(0, 0, 200, 200);
    Image second(&host, QStringLiteral("second"), true);
    second.setGeometry(150, 150, 50, 50);
    Panel late(&host, QStringLiteral("late"));
    late.setGeometry(100, 100, 100, 100);
    first.raise();
    host.show();
    EXPECT_EQ(host.childAt(QPoint(35, 25)), button);
    EXPECT_EQ(host.childAt(QPoint(150, 150)), &late);
    EXPECT_EQ(host.childAt(QPoint(120, 20)), &first);
    const QObjectList order = host.children();
    EXPECT_LT(order.indexOf(&first), order.indexOf(&early));
    EXPECT_LT(order.indexOf(&second), order.indexOf(&early));
}

// A memo starts no drag and takes no drop: pressing into the selection and dragging selects anew.
TEST(Memo, PressingIntoTheSelectionSelectsAnew) {
    QWidget host;
    Memo m(&host, QStringLiteral("m"));
    m.setGeometry(0, 0, 300, 150);
    host.show();
    m.setLines({QStringLiteral("Разделы:"), QStringLiteral("Клетка"), QStringLiteral("Ткани")});
    EXPECT_FALSE(m.acceptDrops());
    QTextCursor c(m.document());
    c.setPosition(m.document()->findBlockByNumber(1).position());
    c.setPosition(m.document()->findBlockByNumber(2).position(), QTextCursor::KeepAnchor);
    m.setTextCursor(c);
    const QTextBlock line1 = m.document()->findBlockByNumber(1);
    QTextCursor inside(line1);
    inside.setPosition(line1.position() + 2);
    const QPoint press = m.cursorRect(inside).center();
    QTextCursor end(line1);
    end.movePosition(QTextCursor::EndOfBlock);
    const QPoint release = m.cursorRect(end).center();
    QTest::mousePress(m.viewport(), Qt::LeftButton, {}, press);
    QMouseEvent move(QEvent::MouseMove, QPointF(release), m.viewport()->mapToGlobal(QPointF(release)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(m.viewport(), &move);
    QTest::mouseRelease(m.viewport(), Qt::LeftButton, {}, release);
    EXPECT_EQ(m.textCursor().selectedText(), QStringLiteral("етка"));
}

namespace {

// The pixels a control draws, on a background it never paints.
QImage renderedPixels(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    w.render(&image);
    return image;
}

} // namespace

// Panels and bevels draw their shaded frames themselves; every pixel is the one the look's own frame
// drawing gives a plain frame of the same shape, size, palette and state.
TEST(Panel, FramesHaveThePixelsOfTheLooksFrames) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QWidget host;
    struct Case {
        bool bevel;
        QFrame::Shadow shadow;
        int lineWidth;
        QSize size;
        bool coloured;
        bool enabled;
    };
    const QSize sizes[] = {{3, 3}, {4, 4}, {6, 6}, {7, 9}, {40, 20}, {300, 7}, {7, 300}, {1000, 400}};
    std::vector<Case> cases;
    for (const QSize& size : sizes) {
        for (const QFrame::Shadow shadow : {QFrame::Raised, QFrame::Sunken, QFrame::Plain}) {
            for (int lw : {1, 2, 3})
                cases.push_back({false, shadow, lw, size, lw == 2, lw != 3});
            cases.push_back({true, shadow, 1, size, false, true});
            cases.push_back({true, shadow, 1, size, true, false});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.bevel ? "bevel " : "panel ") << int(c.shadow) << " width " << c.lineWidth << " "
                     << c.size.width() << "x" << c.size.height() << (c.coloured ? " coloured" : "")
                     << (c.enabled ? "" : " disabled"));
        std::unique_ptr<QFrame> own;
        if (c.bevel)
            own = std::make_unique<Bevel>(&host, QStringLiteral("b"));
        else
            own = std::make_unique<Panel>(&host, QStringLiteral("p"));
        QFrame plain(&host);
        for (QFrame* f : {own.get(), &plain}) {
            f->setStyle(fusion.get());
            f->setFrameStyle((c.bevel ? QFrame::Box : QFrame::Panel) | c.shadow);
            f->setLineWidth(c.lineWidth);
            f->setMidLineWidth(c.bevel ? 1 : 0);
            f->resize(c.size);
            f->setEnabled(c.enabled);
        }
        if (c.coloured) {
            QPalette p = plain.palette();
            p.setColor(QPalette::Window, QColor(0x20, 0x90, 0x40));
            p.setColor(QPalette::Light, QColor(0xF0, 0xE0, 0x10));
            for (QFrame* f : {own.get(), &plain}) {
                f->setPalette(p);
                f->setAutoFillBackground(true);
            }
        }
        EXPECT_EQ(renderedPixels(*own), renderedPixels(plain));
    }
}

// Buttons and number fields hand the look one shared copy of equal palettes, so that a control that
// looks like one drawn before takes the look's cached picture of it. Whatever was drawn before, in
// whichever state, a control draws the pixels it draws as the first of its palette.
TEST(BitBtn, DrawsTheSameWhateverWasDrawnBeforeInAnEqualPalette) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    QWidget host;
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::pair<const char*, Make> kinds[] = {
        {"button",
         [&host] { return std::make_unique<BitBtn>(&host, QStringLiteral("b"), QStringLiteral("Дальше")); }},
        {"number field",
         [&host] { return std::make_unique<SpinEdit>(&host, QStringLiteral("s"), 0, 10, 5); }},
    };
    int scheme = 0;
    for (const auto& [kind, make] : kinds) {
        for (const bool earlierEnabled : {true, false}) {
            for (const bool enabled : {true, false}) {
                SCOPED_TRACE(::testing::Message() << kind << (earlierEnabled ? ", enabled" : ", disabled")
                                                  << " then " << (enabled ? "enabled" : "disabled"));
                // A palette of this case alone, and one that differs from it only in a colour no
                // button or number field is drawn in: the first of its kind, as the reference.
                QPalette palette = host.palette();
                palette.setColor(QPalette::Button, QColor(0x30, 0x40 + 8 * ++scheme, 0x90));
                QPalette first = palette;
                first.setColor(QPalette::Link, QColor(0x01, 0x02, scheme));
                const auto drawn = [&](const QPalette& p, bool on) {
                    const std::unique_ptr<QWidget> w = make();
                    w->setStyle(fusion.get());
                    w->setPalette(p);
                    w->setEnabled(on);
                    w->resize(120, 32);
                    return renderedPixels(*w);
                };
                QPixmapCache::clear();
                const QImage reference = drawn(first, enabled);
                QPixmapCache::clear();
                drawn(palette, earlierEnabled);
                EXPECT_EQ(drawn(palette, enabled), reference);
            }
        }
    }
}
