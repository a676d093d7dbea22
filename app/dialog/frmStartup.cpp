/*
 * Builds the modal start dialog and turns its controls into the options the game starts with. The
 * constructor builds header, pages and buttons first and runs LoadDialog last, because LoadDialog
 * writes through widget pointers that BuildPages fills in. The page frames share one grid cell,
 * and a bare tab bar picks the visible one through currentTab_. The player's choices stay in the
 * controls until the start button is pressed; StoreOptions then copies them to options_, which is
 * also what Kept reads.
 */
#include "app/dialog/frmStartup.h"

#include "app/dialog/Pages.h"
#include "app/dialog/Resources.h"
#include "app/dialog/StatisticsPage.h"
#include "app/dialog/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
namespace {

// '&' marks each page's Alt+letter.
constexpr std::array<const char*, frmStartup::PageCount> PageTitles = {
    "&Deck", "&Keys", "&Rules", "&Credits", "&Licence", "S&tatistics", "&Options"};
// Index i means the same page here, in PageTitles and in frames_. A new page needs an entry at the
// same place in both lists, a larger PageCount and its own fill step in BuildPages.
constexpr std::array<const char*, frmStartup::PageCount> FrameNames = {
    "Frame1_0", "Frame1_1", "Frame1_2", "Frame1_3", "Frame1_4", "Frame1_5", "Frame1_6"};

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(CORVANE_VERSION_MAJOR)
        .arg(CORVANE_VERSION_MINOR)
        .arg(CORVANE_VERSION_PATCH);
}

} // namespace

frmStartup::frmStartup(const KeptSettings& last, QWidget* parent) : QDialog(parent)
{
    InitDialogResources();
    setObjectName(QStringLiteral("frmStartup"));
    setWindowTitle(QStringLiteral("Corvane (Freeware)"));
    setWindowIcon(WindowIcon());
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildHeader());
    layout->addWidget(BuildPages());
    layout->addWidget(BuildButtons());
    // Ties the dialog to its size hint, so the player cannot resize it; the minimum size set in
    // BuildPages therefore decides how much room the pages get.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadDialog(last);
}

QWidget* frmStartup::BuildHeader()
{
    // The version beside the title rather than under it: the dialog must fit
    // a screen of 540 points (1080 pixels at a scale of 2).
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);

    auto* image1 = Named(new QLabel(header), "Image1");
    image1->setPixmap(TitlePicture());
    // Empty for now; LoadDialog puts the version text in.
    label3_ = NewLabel(header, "Label3", QString());
    label3_->setAlignment(Qt::AlignRight);
    auto* label2 = NewLabel(header, "Label2", QStringLiteral("Requires SDL 2.0.18 or higher"));
    label2->setAlignment(Qt::AlignRight);
    // NewLabel turns word wrap on; this text should stay on one line.
    label2->setWordWrap(false);

    auto* labels = new QVBoxLayout;
    labels->addStretch(1);
    labels->addWidget(label3_);
    labels->addWidget(label2);
    row->addWidget(image1);
    row->addLayout(labels, 1);
    return header;
}

QWidget* frmStartup::BuildPages()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A QTabBar draws only the tabs and owns no pages, so showing the right frame is left to
    // OnPageClicked and show_tabs.
    tabs_ = Named(new QTabBar(area), "SSTab1");
    for (const char* title : PageTitles)
        tabs_->addTab(QString::fromLatin1(title));
    layout->addWidget(tabs_);

    // All frames share one cell; show_tabs decides which one is seen.
    auto* stack = new QWidget(area);
    auto* cell = new QGridLayout(stack);
    cell->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < PageCount; ++i) {
        frames_[i] = Named(new QFrame(stack), FrameNames[i]);
        frames_[i]->setFrameShape(QFrame::StyledPanel);
        cell->addWidget(frames_[i], 0, 0);
    }
    layout->addWidget(stack);

    const DeckPage deck = FillDeckPage(*frames_[0]);
    option4_ = deck.Option4;
    image2_0_ = deck.Image2_0;
    FillKeysPage(*frames_[1]);
    FillRulesPage(*frames_[2]);
    FillCreditsPage(*frames_[3]);
    FillLicencePage(*frames_[4]);
    statistics_ = new StatisticsPanel(StatisticsFile(), frames_[StatisticsTab]);
    (new QVBoxLayout(frames_[StatisticsTab]))->addWidget(statistics_);
    const OptionsPage options = FillOptionsPage(*frames_[OptionsTab]);
    fourPlayers_ = options.Option5_0;
    threePlayers_ = options.Option5_3;
    partnerships_ = options.Check3;
    slowAnimation_ = options.Check5;
    windowed_ = options.Check2;

    // Hidden frames do not count in the layout; keep room for the largest
    // so the dialog does not change size from page to page. A page of
    // wrapped lines is as high as it is at the width the pages get; a page
    // that scrolls takes the height the others need.
    int width = 0;
    // The width comes first because the height of a page with wrapped lines can only be asked for
    // a known width.
    for (const QFrame* frame : frames_)
        width = std::max(width, frame->sizeHint().width());
    int height = 0;
    for (const QFrame* frame : frames_) {
        if (frame->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
            continue;
        height = std::max(height, frame->hasHeightForWidth() ? frame->heightForWidth(width) : frame->sizeHint().height());
    }
    stack->setMinimumSize(width, height);

    // Connected only now because a QTabBar emits currentChanged when its first tab is added, and
    // at that point frames_ still held null pointers.
    connect(tabs_, &QTabBar::currentChanged, this, &frmStartup::OnPageClicked);
    AddPageKeys();
    connect(option4_, &QRadioButton::clicked, this, &frmStartup::OnDeckClicked);
    connect(fourPlayers_, &QRadioButton::toggled, this, &frmStartup::OnPlayerCountClicked);
    return area;
}

QWidget* frmStartup::BuildButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* exit = Named(new QPushButton(QStringLiteral("E&xit"), row), "Command2");
    auto* start = Named(
        new QPushButton(QStringLiteral("I have read the licence terms and I &agree, let's play!"), row),
        "Command1");
    start->setDefault(true);

    layout->addWidget(exit);
    layout->addStretch(1);
    layout->addWidget(start);

    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(start, &QPushButton::clicked, this, &frmStartup::OnStartClicked);
    return row;
}

void frmStartup::AddPageKeys()
{
    // As in Qt's own tab widgets, whichever control has the focus.
    const auto add = [this](QKeyCombination keys, int step) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            // Adding PageCount keeps the left side of % from going negative: from page 0 a step of
            // -1 gives (0 - 1 + 7) % 7 = 6, the last page, and from page 6 a step of 1 gives 14 %
            // 7 = 0. The tab bar's signal then changes the frame.
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + PageCount) % PageCount);
        });
    };
    add(Qt::CTRL | Qt::Key_Tab, 1);
    add(Qt::CTRL | Qt::Key_PageDown, 1);
    // Shift+Tab often arrives as Backtab, so both forms are bound.
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    add(Qt::CTRL | Qt::Key_PageUp, -1);
}

void frmStartup::LoadDialog(const KeptSettings& last)
{
    options_.PakFileName = "res126.pak";
    // This dialog has no control for the sound; the value passes through options_ so that Kept
    // hands it back unchanged.
    options_.SoundOn = last.SoundOn;
    (last.PlayerCount == 3 ? threePlayers_ : fourPlayers_)->setChecked(true);
    // Kept choices of three players with partnerships would contradict each other; the tick is
    // dropped in that case.
    partnerships_->setChecked(last.Partnerships && last.PlayerCount == 4);
    slowAnimation_->setChecked(last.SlowAnimation);
    windowed_->setChecked(last.Windowed);
    endOnClose_ = true;
    currentTab_ = 0;
    // Called directly because setCurrentIndex(0) emits nothing when tab 0 is current already, and
    // the other frames would then stay visible.
    show_tabs();
    tabs_->setCurrentIndex(0);
    label3_->setText(VersionText());
}

void frmStartup::show_tabs()
{
    for (int i = 0; i < PageCount; ++i)
        frames_[i]->setVisible(i == currentTab_);
}

void frmStartup::OnPageClicked(int index)
{
    currentTab_ = index;
    show_tabs();
}

// Tied to toggled rather than clicked, so a change made by setChecked in LoadDialog is followed
// too, not just one made with the mouse or keyboard.
void frmStartup::OnPlayerCountClicked()
{
    // Partnerships need four players.
    const bool four = fourPlayers_->isChecked();
    partnerships_->setEnabled(four);
    // Going back to four players enables the box again but does not bring the tick back.
    if (!four)
        partnerships_->setChecked(false);
}

void frmStartup::OnDeckClicked()
{
    image2_0_->show();
}

void frmStartup::OnStartClicked()
{
    // The options must be complete and started_ set before accept ends the dialog, since the
    // caller may read them as soon as it returns.
    endOnClose_ = false;
    StoreOptions();
    started_ = true;
    accept();
}

void frmStartup::StoreOptions()
{
    // The order in which the game start expects them.
    options_.UseVidMem = false; // no video-memory choice is offered
    options_.FullScreen = !windowed_->isChecked();
    // Without this choice Resolution keeps the value it already had, and the width and height
    // below are set only when it reads "800x600".
    if (option4_->isChecked())
        options_.Resolution = "800x600";
    options_.PlayerCount = fourPlayers_->isChecked() ? 4 : 3;
    if (partnerships_->isChecked())
        options_.Partnerships = true;
    if (slowAnimation_->isChecked())
        options_.SlowAnimation = true;
    if (options_.Resolution == "800x600") {
        options_.ScreenWidth = 800;
        options_.ScreenHeight = 600;
    }
}

// Reads options_, not the controls, so it gives the player's choices only after StoreOptions has
// run. Windowed is turned back from FullScreen, the reverse of what StoreOptions did.
KeptSettings frmStartup::Kept() const
{
    KeptSettings kept;
    kept.PlayerCount = options_.PlayerCount;
    kept.Partnerships = options_.Partnerships;
    kept.SlowAnimation = options_.SlowAnimation;
    kept.Windowed = !options_.FullScreen;
    kept.SoundOn = options_.SoundOn;
    return kept;
}

void frmStartup::closeEvent(QCloseEvent* event)
{
    // Closing before the start leaves the program; after it the game goes on.
    done(endOnClose_ ? QDialog::Rejected : QDialog::Accepted);
    event->accept();
}

} // namespace corvane
