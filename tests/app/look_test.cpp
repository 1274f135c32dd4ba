// The tool's own look: the same window whatever style and colours the desktop asks for, and standard
// dialogs that stay on the screen with a large desktop font.
#include "app_fixture.h"
#include "widgets/own_look.h"

#include <QColorDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// The dark scheme of a desktop theme, as a platform theme hands it to Qt.
QPalette darkPalette() {
    QPalette p(QColor(53, 53, 53), QColor(40, 40, 40));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    return p;
}

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(AppTest, WindowLooksTheSameUnderAnyDesktopTheme) {
    widgets::useOwnLook();
    const QImage light = start().grab().toImage();
    frm.reset();

    struct Theme {
        const char* style;
        bool dark;
    };
    for (const Theme theme : {Theme{"Windows", false}, Theme{"Fusion", true}, Theme{"Windows", true}}) {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(theme.style)));
        if (theme.dark)
            QApplication::setPalette(darkPalette());
        widgets::useOwnLook();
        EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
        const QPalette p = QApplication::palette();
        for (auto [text, background] :
             {std::pair{QPalette::WindowText, QPalette::Window}, std::pair{QPalette::Text, QPalette::Base},
              std::pair{QPalette::ButtonText, QPalette::Button}})
            EXPECT_GE(contrast(p.color(text), p.color(background)), 7.0) << theme.style;
        EXPECT_EQ(start().grab().toImage(), light) << theme.style << (theme.dark ? " dark" : "");
        frm.reset();
    }
}

// A platform theme also colours the style's own palette, so the tool keeps the light colours itself:
// they must be exactly the ones Qt gives where no theme speaks (this test runs without one), role by
// role, enabled and disabled (a disabled radio button's circle is Base, a read-only memo's text is
// disabled Text). Qt's own dialogs stay in them: GTK's choosers would not (Windows keeps its own).
TEST(OwnLook, ColoursAreTheLightOnesOfAPlainStart) {
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette want = plain->standardPalette();
    const QPalette got = widgets::ownPalette();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            if (r == QPalette::NoRole)
                continue;
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            EXPECT_EQ(got.color(group, role), want.color(group, role)) << "group " << g << " role " << r;
        }
    widgets::useOwnLook();
    EXPECT_EQ(QApplication::palette(), got);
#ifndef Q_OS_WIN
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
#endif
}

TEST_F(AppTest, ColourDialogFitsTheScreenWithALargeFont) {
    const QSize screen(1024, 768);
    // The Russian labels of the dialog are the wider ones.
    QTranslator russian;
    // The Windows build carries Qt's catalogue inside the program, as the program does.
    ASSERT_TRUE(russian.load(QStringLiteral(":/translations/qtbase_ru.qm")) ||
                russian.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QApplication::installTranslator(&russian);
    const QFont desktop = QApplication::font();
    QFont font = desktop;
    font.setPointSize(20);
    QApplication::setFont(font); // as a platform theme sets it
    QColorDialog large;
    QApplication::setFont(desktop);
    QApplication::removeTranslator(&russian);
    // With Linux fonts the 20-pt dialog is wider than the screen; with Windows font metrics it is
    // about 600 px wide and fits as it is. What matters holds on both: after fitting, it fits.
    const bool tooWide = large.sizeHint().width() > screen.width();
    widgets::fitToScreen(&large, screen);
    EXPECT_LE(large.sizeHint().width(), screen.width());
    EXPECT_LE(large.sizeHint().height(), screen.height());
    EXPECT_GE(large.font().pointSizeF(), 7.0);
    if (tooWide) {
        EXPECT_LT(large.font().pointSizeF(), 20.0);
    }

    // A dialog that fits keeps the desktop's font.
    QColorDialog usual;
    const QFont before = usual.font();
    widgets::fitToScreen(&usual, screen);
    EXPECT_EQ(usual.font(), before);
}
