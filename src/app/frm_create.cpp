// Creation of the main window with all its controls: captions, hints and settings, panel by panel,
// and the first page as it appears. The wiring of the handlers is in frm_connect.cpp, the password
// gate in frm_gate.cpp, the exit sequence in frm_exit.cpp and the About box in frm_about.cpp.
#include "app/artwork.h"
#include "app/frm_journal.h"
#include "app/nabor.h"
#include "app/palette.h"
#include "app/qt_text.h"
#include "widgets/accessibility.h"
#include "wording/window_texts.h"

#include <QDir>
#include <future>
#include <utility>

using namespace wording::window;

namespace {

// The program's own bare file name; resolved against the working folder it gives exePath.
const char* const kProgramFileName = "lumrada";

// The window's landscape and portrait pictures, being drawn.
using WindowPictures = std::future<std::pair<QImage, QImage>>;

// The window's two pictures are made on a thread of their own while the window is made (images need
// no GUI thread), at the size the layout will give them; where no thread can be had, when they are
// needed.
WindowPictures drawWindowPictures(QSize landscapeSize) {
    return std::async(std::launch::async | std::launch::deferred, [landscapeSize] {
        return std::pair(artwork::landscapePicture(landscapeSize),
                         artwork::portraitPicture(landscapeSize.transposed()));
    });
}

// The pictures, drawn at the size the layout gave them (so they are never scaled on screen). Where
// the layout came out otherwise than foreseen they are drawn again at the size it gave.
void showWindowPictures(TfrmControls& f, WindowPictures& pictures) {
    auto [landscape, portrait] = pictures.get();
    if (landscape.size() != f.Image1->size())
        landscape = artwork::landscapePicture(f.Image1->size());
    if (portrait.size() != f.Image2->size())
        portrait = artwork::portraitPicture(f.Image2->size());
    f.Image1->setPicture(landscape);
    f.Image2->setPicture(portrait);
}

} // namespace

Tfrm::Tfrm(const TfrmEnvironment& env)
    : QWidget(nullptr), dialogs_(env.dialogs), screen_(env.screen), workingFolder_(env.workingFolder) {
    setObjectName(QStringLiteral("frm"));
    FormCreate();
}

Tfrm::~Tfrm() {
    journalClose();
    FormDestroy();
}

QString Tfrm::workingFolder() const {
    QString folder = QFileInfo(state_.exePath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Every control of the window at its design size, with captions, hints and settings, panel by panel:
// a control made later lies over those made before it.
void Tfrm::createControls() {
    resize(896, 653);
    setFont(screenFont(ScreenFont::Window));

    Bevel1 = new widgets::Bevel(this, QStringLiteral("Bevel1"));
    Bevel1->resize(873, 545);

    createBottomBar();
    createInstructionsPage();
    createAppearancePage();
    createRightPanel();
    createGradePage();
    createQuestionPages();
    createWindowPicturesAndButtons();

    for (int i = 0; i < 10; ++i)
        ImageList1.add(artwork::listIcon(i));
}

// Pan1, the bottom bar: Next, Back, Exit and the two About buttons. It stands last in the window's
// tab order, as it was placed last.
void Tfrm::createBottomBar() {
    using namespace widgets;
    Pan1 = new Panel(this, QStringLiteral("Pan1"));
    Pan1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Pan1->setLineWidth(2);
    Pan1->resize(width(), 53);
    BitBtn1 = new BitBtn(Pan1, QStringLiteral("BitBtn1"), qtText(kBitBtn1Caption));
    BitBtn1->setToolTip(qtText(kBitBtn1Hint));
    BitBtn1->resize(145, 35);
    BitBtn7 = new BitBtn(Pan1, QStringLiteral("BitBtn7"), qtText(kBitBtn7Caption));
    BitBtn7->setToolTip(qtText(kBitBtn7Hint));
    BitBtn7->resize(145, 35);
    BitBtn2 = new BitBtn(Pan1, QStringLiteral("BitBtn2"), qtText(kBitBtn2Caption));
    BitBtn2->setToolTip(qtText(kBitBtn2Hint));
    BitBtn2->resize(145, 35);
    SpeedButton1 = new SpeedButton(Pan1, QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(qtText(kSpeedButton1Hint));
    SpeedButton1->resize(49, 33);
    SpeedButton2 = new SpeedButton(Pan1, QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(qtText(kSpeedButton2Hint));
    SpeedButton2->resize(49, 33);
    // The second About button is the picture beside the first to the screen reader and the
    // keyboard: one stop. Said before anything names it, which makes its accessible interface.
    widgets::showAsPicture(SpeedButton2);
}

// Pan2 with the instructions and Pan3 with the choice between new files and editing.
void Tfrm::createInstructionsPage() {
    using namespace widgets;
    Pan2 = new Panel(this, QStringLiteral("Pan2"));
    Pan2->resize(305, 121);
    Memo1 = new Memo(Pan2, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setScrollBars(true, true);
    Memo1->setLines(qtTexts(kMemo1Lines));

    Pan3 = new Panel(this, QStringLiteral("Pan3"));
    Pan3->resize(377, 185);
    RadioGroup1 = new RadioGroup(Pan3, QStringLiteral("RadioGroup1"), qtText(kRadioGroup1Caption),
                                 qtTexts(kRadioGroup1Items));
    RadioGroup1->resize(329, 105);
}

// Pan4, the appearance page: the three colours, title, password, icon, number of files, how the
// questions are put, and the description of the test.
void Tfrm::createAppearancePage() {
    using namespace widgets;
    Pan4 = new Panel(this, QStringLiteral("Pan4"));
    Pan4->resize(737, 217);
    Lab_osn = new Label(Pan4, QStringLiteral("Lab_osn"), qtText(kLab_osnCaption));
    Label1 = new Label(Pan4, QStringLiteral("Label1"), qtText(kLabel1Caption));
    Shape1 = new Shape(Pan4, QStringLiteral("Shape1"));
    Shape1->resize(25, 25);
    BitBtn3 = new BitBtn(Pan4, QStringLiteral("BitBtn3"), qtText(kBitBtn3Caption));
    BitBtn3->setToolTip(qtText(kBitBtn3Hint));
    BitBtn3->resize(145, 35);
    Label2 = new Label(Pan4, QStringLiteral("Label2"), qtText(kLabel2Caption));
    Shape2 = new Shape(Pan4, QStringLiteral("Shape2"));
    Shape2->resize(25, 25);
    BitBtn4 = new BitBtn(Pan4, QStringLiteral("BitBtn4"), qtText(kBitBtn4Caption));
    BitBtn4->setToolTip(qtText(kBitBtn4Hint));
    BitBtn4->resize(145, 35);
    Label4 = new Label(Pan4, QStringLiteral("Label4"), qtText(kLabel4Caption));
    Shape3 = new Shape(Pan4, QStringLiteral("Shape3"));
    Shape3->resize(25, 25);
    BitBtn5 = new BitBtn(Pan4, QStringLiteral("BitBtn5"), qtText(kBitBtn5Caption));
    BitBtn5->setToolTip(qtText(kBitBtn5Hint));
    BitBtn5->resize(145, 35);
    Label3 = new Label(Pan4, QStringLiteral("Label3"), qtText(kLabel3Caption));
    Edit1 = new Edit(Pan4, QStringLiteral("Edit1"));
    Edit1->setToolTip(qtText(kEdit1Hint));
    Edit1->resize(281, 30);
    Label5 = new Label(Pan4, QStringLiteral("Label5"), qtText(kLabel5Caption), false);
    Label5->setWordWrap(true);
    Label5->resize(270, 44);
    Edit2 = new Edit(Pan4, QStringLiteral("Edit2"));
    Edit2->setToolTip(qtText(kEdit2Hint));
    Edit2->resize(113, 30);
    Edit2->setPasswordChar(true);
    Label6 = new Label(Pan4, QStringLiteral("Label6"), qtText(kLabel6Caption));
    Image3 = new Image(Pan4, QStringLiteral("Image3"), false);
    Image3->resize(35, 35);
    BitBtn6 = new BitBtn(Pan4, QStringLiteral("BitBtn6"), qtText(kBitBtn6Caption));
    BitBtn6->setToolTip(qtText(kBitBtn6Hint));
    BitBtn6->resize(169, 35);
    Label7 = new Label(Pan4, QStringLiteral("Label7"), qtText(kLabel7Caption));
    SpinEdit1 = new SpinEdit(Pan4, QStringLiteral("SpinEdit1"), 1, data::maxCount, 1);
    SpinEdit1->setToolTip(qtText(kSpinEdit1Hint));
    SpinEdit1->resize(121, 32);
    RadioGroup2 = new RadioGroup(Pan4, QStringLiteral("RadioGroup2"), qtText(kRadioGroup2Caption),
                                 qtTexts(kRadioGroup2Items));
    RadioGroup2->resize(161, 65);
    Label19 = new Label(Pan4, QStringLiteral("Label19"), qtText(kLabel19Caption), false);
    Label19->setWordWrap(true);
    Label19->resize(403, 22);
    SpinEdit4 = new SpinEdit(Pan4, QStringLiteral("SpinEdit4"), 0, data::maxCount, 0);
    SpinEdit4->setToolTip(qtText(kSpinEdit4Hint));
    SpinEdit4->resize(49, 32);
    BitBtn29 = new BitBtn(Pan4, QStringLiteral("BitBtn29"), qtText(kBitBtn29Caption));
    BitBtn29->setToolTip(qtText(kBitBtn29Hint));
    BitBtn29->resize(75, 35);
    Label20 = new Label(Pan4, QStringLiteral("Label20"), qtText(kLabel20Caption));
    Memo6 = new Memo(Pan4, QStringLiteral("Memo6"));
    Memo6->resize(737, 56);
}

// Pan5, the right-hand panel: the number of grade levels, the catalogue, the topics, the icon chooser
// Pan9, the picture buttons and the buttons that add and remove answers and grade levels.
void Tfrm::createRightPanel() {
    using namespace widgets;
    Pan5 = new Panel(this, QStringLiteral("Pan5"));
    Pan5->resize(433, 185);
    Label8 = new Label(Pan5, QStringLiteral("Label8"), qtText(kLabel8Caption));
    SpinEdit2 =
        new SpinEdit(Pan5, QStringLiteral("SpinEdit2"), data::minLevels, data::maxLevels, data::minLevels);
    SpinEdit2->setToolTip(qtText(kSpinEdit2Hint));
    SpinEdit2->resize(65, 32);
    Label9 = new Label(Pan5, QStringLiteral("Label9"), qtText(kLabel9Caption));
    Label18 = new Label(Pan5, QStringLiteral("Label18"), qtText(kLabel18Caption));
    ListBox1 = new ListBox(Pan5, QStringLiteral("ListBox1"));
    ListBox1->setToolTip(qtText(kListBox1Hint));
    ListBox1->resize(33, 25);
    Memo7 = new Memo(Pan5, QStringLiteral("Memo7"));
    Memo7->setToolTip(qtText(kMemo7Hint));
    Memo7->setScrollBars(true, true);
    Memo7->resize(49, 49);
    Pan9 = new Panel(Pan5, QStringLiteral("Pan9"));
    Pan9->setToolTip(qtText(kPan9Hint));
    Pan9->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Pan9->setLineWidth(2);
    Pan9->resize(113, 161);
    for (int t = 0; t < 10; ++t) {
        auto* b = new BitBtn(Pan9, QStringLiteral("BitBtn%1").arg(15 + t));
        b->resize(36, 36);
        iconButtons[std::size_t(t)] = b;
    }
    Label15 = new Label(Pan5, QStringLiteral("Label15"), qtText(kLabel15Caption), false);
    Label15->setWordWrap(true);
    Label15->resize(350, 50);
    BitBtn8 = new BitBtn(Pan5, QStringLiteral("BitBtn8"), qtText(kBitBtn8Caption));
    BitBtn8->setToolTip(qtText(kBitBtn8Hint));
    BitBtn8->resize(161, 35);
    BitBtn10 = new BitBtn(Pan5, QStringLiteral("BitBtn10"), qtText(kBitBtn10Caption));
    BitBtn10->setToolTip(qtText(kBitBtn10Hint));
    BitBtn10->resize(225, 35);
    Label17 = new Label(Pan5, QStringLiteral("Label17"));
    BitBtn12 = new BitBtn(Pan5, QStringLiteral("BitBtn12"), qtText(kBitBtn12Caption));
    BitBtn12->setToolTip(qtText(kBitBtn12Hint));
    BitBtn12->resize(121, 35);
    BitBtn13 = new BitBtn(Pan5, QStringLiteral("BitBtn13"), qtText(kBitBtn13Caption));
    BitBtn13->setToolTip(qtText(kBitBtn13Hint));
    BitBtn13->resize(113, 35);
    BitBtn13->setGlyphRight(true);
    BitBtn25 = new BitBtn(Pan5, QStringLiteral("BitBtn25"), qtText(kBitBtn25Caption));
    BitBtn25->setToolTip(qtText(kBitBtn25Hint));
    BitBtn25->resize(49, 35);
    BitBtn26 = new BitBtn(Pan5, QStringLiteral("BitBtn26"), qtText(kBitBtn26Caption));
    BitBtn26->setToolTip(qtText(kBitBtn26Hint));
    BitBtn26->resize(41, 35);
    BitBtn26->setGlyphRight(true);
}

// Pan6, the grade-level page: the headings of its columns (the rows come later, createRows).
void Tfrm::createGradePage() {
    using namespace widgets;
    Pan6 = new Panel(this, QStringLiteral("Pan6"));
    Pan6->setFont(screenFont(ScreenFont::Pan6));
    Pan6->setToolTip(qtText(kPan6Hint));
    Pan6->resize(89, 121);
    Label10 = new Label(Pan6, QStringLiteral("Label10"), qtText(kLabel10Caption));
    Label11 = new Label(Pan6, QStringLiteral("Label11"), qtText(kLabel11Caption));
    Label12 = new Label(Pan6, QStringLiteral("Label12"), qtText(kLabel12Caption));
    Label13 = new Label(Pan6, QStringLiteral("Label13"), qtText(kLabel13Caption));
    Label14 = new Label(Pan6, QStringLiteral("Label14"), qtText(kLabel14Caption));
}

// Pan7, the question page, and Pan8, the answer page.
void Tfrm::createQuestionPages() {
    using namespace widgets;
    Pan7 = new Panel(this, QStringLiteral("Pan7"));
    Pan7->setFont(screenFont(ScreenFont::Pan7And8));
    Pan7->resize(161, 73);
    Memo2 = new Memo(Pan7, QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo3 = new Memo(Pan7, QStringLiteral("Memo3"));
    Memo3->setToolTip(qtText(kMemo3Hint));
    Label16 = new Label(Pan7, QStringLiteral("Label16"), qtText(kLabel16Caption));
    SpinEdit3 = new SpinEdit(Pan7, QStringLiteral("SpinEdit3"), 1, data::maxAnswers, 1);
    SpinEdit3->setToolTip(qtText(kSpinEdit3Hint));
    SpinEdit3->resize(65, 32);
    BitBtn9 = new BitBtn(Pan7, QStringLiteral("BitBtn9"), qtText(kBitBtn9Caption));
    BitBtn9->setToolTip(qtText(kBitBtn9Hint));
    // Files dropped onto the window are imported (frm_import.cpp).
    setAcceptDrops(true);
    ImportBtn = new BitBtn(Pan7, QStringLiteral("ImportBtn"), qtText(kImportBtnCaption));
    ImportBtn->setToolTip(qtText(kImportBtnHint));

    Pan8 = new Panel(this, QStringLiteral("Pan8"));
    Pan8->setFont(screenFont(ScreenFont::Pan7And8));
    Pan8->resize(105, 89);
    Memo4 = new Memo(Pan8, QStringLiteral("Memo4"));
    Memo4->setReadOnly(true);
    Memo5 = new Memo(Pan8, QStringLiteral("Memo5"));
    Memo5->setToolTip(qtText(kMemo5Hint));
}

// The pictures and the buttons that stand directly on the window, below the page area.
void Tfrm::createWindowPicturesAndButtons() {
    using namespace widgets;
    Image1 = new Image(this, QStringLiteral("Image1"), true);
    Image1->resize(201, 137);
    Image2 = new Image(this, QStringLiteral("Image2"), true);
    Image2->resize(121, 185);
    Image4 = new Image(this, QStringLiteral("Image4"), false, true);
    Image4->resize(25, 25);
    Image5 = new Image(this, QStringLiteral("Image5"), true);
    Image5->resize(25, 17);
    Image6 = new Image(this, QStringLiteral("Image6"), true);
    Image6->resize(17, 17);

    BitBtn11 = new BitBtn(this, QStringLiteral("BitBtn11"), qtText(kBitBtn11Caption));
    BitBtn11->setToolTip(qtText(kBitBtn11Hint));
    BitBtn11->resize(169, 35);
    BitBtn14 = new BitBtn(this, QStringLiteral("BitBtn14"), qtText(kBitBtn14Caption));
    BitBtn14->setToolTip(qtText(kBitBtn14Hint));
    BitBtn14->resize(75, 35);
    BitBtn27 = new BitBtn(this, QStringLiteral("BitBtn27"), qtText(kBitBtn27Caption));
    BitBtn27->setToolTip(qtText(kBitBtn27Hint));
    BitBtn27->resize(129, 35);
    BitBtn28 = new BitBtn(this, QStringLiteral("BitBtn28"), qtText(kBitBtn28Caption));
    BitBtn28->resize(75, 35);
}

// The grade rows on Pan6 and the answer rows on Pan8, hidden until a page shows them.
void Tfrm::createRows() {
    using namespace widgets;
    for (int i = 1; i <= 10; ++i) {
        const auto n = std::size_t(i);
        ocenca[n] = new Edit(Pan6, QStringLiteral("ocenca%1").arg(i));
        komment[n] = new Edit(Pan6, QStringLiteral("komment%1").arg(i));
        prozent[n] = new SpinEdit(Pan6, QStringLiteral("prozent%1").arg(i), 1, data::maxPercent, 1, true);
        knopki[n] = new BitBtn(Pan6, QStringLiteral("knopki%1").arg(i), qtText(kKnopkiCaption));
        knopki[n]->setTag(i);
        knopki[n]->setGlyph(artwork::bitmap(QStringLiteral("BIT20")));
        risunok[n] = new Label(Pan6, QStringLiteral("risunok%1").arg(i), QString(), false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{ocenca[n], komment[n], prozent[n], knopki[n], risunok[n]})
            w->hide();
        otvety[n] = new Edit(Pan8, QStringLiteral("otvety%1").arg(i));
        bally[n] = new SpinEdit(Pan8, QStringLiteral("bally%1").arg(i), 0, 10, 0, true);
        otvety[n]->hide();
        bally[n]->hide();
    }
}

void Tfrm::FormCreate() {
    WindowPictures pictures = drawWindowPictures(landscapePictureSize(fittedClientSize()));
    setWindowTitle(qtText(kProgramName));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(artwork::programIcon());
    createControls();
    createPrintButton();

    // The working folder is the current folder at start, wherever the program itself lies.
    state_.exePath = QDir(workingFolder_.isEmpty() ? QDir::currentPath() : workingFolder_)
                         .absoluteFilePath(QString::fromLatin1(kProgramFileName));

    // A new run: nothing chosen, read or entered yet; the first section; the quiz program's colours.
    state_.nextFileNum = 1;
    state_.picNum = 0;
    state_.gradeRow = 0;
    state_.cameBack = state_.atNewEntry = state_.settingsLoaded = state_.editingChosen = false;
    state_.filesFound = 0;
    state_.mainColor = palette::kDefaultMainColour;
    state_.barColor = palette::kDefaultBarColour;
    state_.centerColor = palette::kDefaultCenterColour;
    state_.iconNo.clear();
    state_.settingsFileFound = state_.removedPending = state_.removedStepPending = false;
    state_.prefix = QStringLiteral("bio_");
    state_.entryNo = state_.shownNo = state_.fileNo = 1;

    // The window fitted to the screen and every control placed; the first page comes last.
    layoutWindowAndFonts();
    layoutBottomBar();
    layoutPlacements();
    for (widgets::Panel* p : {Pan4, Pan6, Pan7, Pan8})
        if (p->parentWidget() == this) // not a page that scrolls
            p->setGeometry(Pan2->geometry());
    Memo2->setText(qtText(kMemo2Text));
    state_.landscapeMaxW = Image1->width();
    state_.landscapeMaxH = Image1->height();
    state_.portraitMaxW = Image2->width();
    state_.portraitMaxH = Image2->height();
    Pan5->setGeometry(Pan3->geometry());
    Memo7->addLine(qtText(kMemo7FirstLine));

    // The question files found in the working folder.
    scanFolder();

    prepareFirstPage();

    // The control rows, placed under their headings; the remaining button pictures.
    createRows();
    layoutControlRows();
    layoutButtonPictures();

    connectHandlers();
    nameControls();
    describeForScreenReaders();
    installCodePageFilters();
    widgets::rebuildTabChain(this);

    showWindowPictures(*this, pictures);
}

// The instructions page as it first appears: the buttons of later pages hidden, the default
// description of the test, the colours and the pictures of the About and icon buttons.
void Tfrm::prepareFirstPage() {
    RadioGroup2->setItemIndex(0);
    // The pages after the first are not on screen yet (wizard_pages.cpp).
    showPages();
    Memo6->setText(qtText(kMemo6DefaultText));
    layoutColours();
    SpeedButton1->setGlyph(artwork::bitmap(QStringLiteral("BIT1")));
    SpeedButton2->setGlyph(artwork::bitmap(QStringLiteral("BIT21")));
    for (int t = 0; t < 10; ++t) {
        widgets::BitBtn* b = iconButtons[std::size_t(t)];
        b->setGlyph(ImageList1.at(t));
        b->setTag(t);
    }
}
