#include "app/dialog/frmStartup.h"

#include "app/dialog/Pages.h"
#include "app/dialog/Resources.h"
#include "app/dialog/Widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

namespace corvane {
namespace {

// '&' marks each page's Alt+letter.
constexpr std::array<const char*, frmStartup::PageCount> PageTitles = {
    "&Deck", "&Keys", "&Rules", "&Credits", "&Licence", "&Options"};
constexpr std::array<const char*, frmStartup::PageCount> FrameNames = {
    "Frame1_0", "Frame1_1", "Frame1_2", "Frame1_3", "Frame1_4", "Frame1_5"};

QString VersionText()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(CORVANE_VERSION_MAJOR)
        .arg(CORVANE_VERSION_MINOR)
        .arg(CORVANE_VERSION_PATCH);
}

} // namespace

frmStartup::frmStartup(QWidget* parent) : QDialog(parent)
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    LoadDialog();
}

QWidget* frmStartup::BuildHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* image1 = Named(new QLabel(header), "Image1");
    image1->setPixmap(TitlePicture());
    image1->setAlignment(Qt::AlignCenter);
    label3_ = NewLabel(header, "Label3", QString());
    auto* label2 = NewLabel(header, "Label2", QStringLiteral("Requires SDL 2.0.18 or higher"));
    label2->setAlignment(Qt::AlignRight);

    grid->addWidget(image1, 0, 0, 1, 2);
    grid->addWidget(label3_, 1, 0);
    grid->addWidget(label2, 1, 1);
    return header;
}

QWidget* frmStartup::BuildPages()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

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
    const OptionsPage options = FillOptionsPage(*frames_[5]);
    fourPlayers_ = options.Option5_0;
    threePlayers_ = options.Option5_3;
    partnerships_ = options.Check3;
    slowAnimation_ = options.Check5;
    windowed_ = options.Check2;

    // Hidden frames do not count in the layout; keep room for the largest
    // so the dialog does not change size from page to page.
    QSize largest;
    for (const QFrame* frame : frames_)
        largest = largest.expandedTo(frame->sizeHint());
    stack->setMinimumSize(largest);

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
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + PageCount) % PageCount);
        });
    };
    add(Qt::CTRL | Qt::Key_Tab, 1);
    add(Qt::CTRL | Qt::Key_PageDown, 1);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    add(Qt::CTRL | Qt::Key_PageUp, -1);
}

void frmStartup::LoadDialog()
{
    options_.PakFileName = "res126.pak";
    endOnClose_ = true;
    currentTab_ = 0;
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

void frmStartup::OnPlayerCountClicked()
{
    // Partnerships need four players.
    const bool four = fourPlayers_->isChecked();
    partnerships_->setEnabled(four);
    if (!four)
        partnerships_->setChecked(false);
}

void frmStartup::OnDeckClicked()
{
    image2_0_->show();
}

void frmStartup::OnStartClicked()
{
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

void frmStartup::closeEvent(QCloseEvent* event)
{
    // Closing before the start leaves the program; after it the game goes on.
    done(endOnClose_ ? QDialog::Rejected : QDialog::Accepted);
    event->accept();
}

} // namespace corvane
