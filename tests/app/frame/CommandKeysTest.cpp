// The keys beside play, frame by frame in the headless game: F1's help holds
// the game until a key or a click, which does nothing else; Ctrl+Q ends;
// M switches the sound; Ctrl+N asks, and only a second Ctrl+N in time
// confirms; a lost focus holds the game as P does; and no key with Alt,
// Ctrl or the system key held plays a card or leaves the score sheet.

#include "FrameSteps.h"
#include "GameTestSupport.h"

#include "ai/ComputerPlayer.h"
#include "app/FrameCommands.h"
#include "app/GameFrame.h"
#include "app/KeyboardPlay.h"
#include "game/CardHighlight.h"
#include "game/CardMotion.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::Frame;
using test::FrameLimit;
using test::Keys;
using test::MsPerFrame;

// Steps a headless game one input at a time and checks the game data and the result of each frame.
// Keys gives the keys that are down in that frame, so a key repeated in the next frame is held,
// and a frame without input lets everything go; many tests turn on this difference between a press
// and a hold. The helpers bring a game to the human's turn, to a highlighted card or to the score
// sheet. Their loops have a frame limit, so a game that never gets there fails the test and does
// not hang it.
std::unique_ptr<HeadlessGame> GameAtHumanTurn(std::uint32_t seed = 3)
{
    auto game = test::PreparedGame(4, false, false, seed);
    GameData& g = game->g;
    for (int frame = 0; frame < FrameLimit && !sim::HumanCanPlayNow(g); ++frame)
        Frame(*game);
    // EXPECT and not ASSERT, because the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(sim::HumanCanPlayNow(g));
    return game;
}

// The highlight shown on a playable card, every key up.
std::unique_ptr<HeadlessGame> GameWithHighlight()
{
    auto game = GameAtHumanTurn();
    Frame(*game, Keys({ScanCode::Right}));
    // Lets Right go, so that a later Right counts as a new press.
    Frame(*game);
    EXPECT_GE(HighlightedSlot(game->g), 0);
    return game;
}

std::unique_ptr<HeadlessGame> GameOnScoreSheet()
{
    auto game = test::PreparedGame(3, false, false, 7);
    GameData& g = game->g;
    // The automatic player supplies the human's input until the match is over; the limit ends the
    // loop if the match never does.
    for (int frame = 0; frame < 500'000 && g.GameState != StateId::EndOfMatch; ++frame) {
        int16 card = -1;
        Frame(*game, sim::HumanInput(g, false, card));
    }
    EXPECT_EQ(g.GameState, StateId::EndOfMatch);
    // One frame without input, so that nothing from the automatic play is still down when a test
    // begins.
    Frame(*game);
    return game;
}

constexpr ScanCode Modifiers[] = {ScanCode::LeftAlt,  ScanCode::RightAlt,   ScanCode::LeftCtrl,
                                  ScanCode::RightCtrl, ScanCode::LeftSystem, ScanCode::RightSystem};
constexpr ScanCode PlayKeys[] = {ScanCode::Enter, ScanCode::KeypadEnter, ScanCode::Space};

TEST(ModifiedKeys, PlayNoCardAndLeaveNoSheet)
{
    // Six modifiers and three keys make 18 combinations. Each gets new games, because the last
    // step plays a card and so uses the game up.
    for (const ScanCode modifier : Modifiers) {
        for (const ScanCode play : PlayKeys) {
            SCOPED_TRACE(::testing::Message() << "modifier " << static_cast<int>(modifier) << ", key "
                                              << static_cast<int>(play));
            auto game = GameWithHighlight();
            GameData& g = game->g;
            const int16 slot = HighlightedSlot(g);
            // The modifier first, as a hand presses it, then the key with it.
            Frame(*game, Keys({modifier}));
            Frame(*game, Keys({modifier, play}));
            // Right is newly pressed here while the other two are held, so the highlight would
            // move if the modifier were ignored.
            Frame(*game, Keys({modifier, play, ScanCode::Right}));
            EXPECT_FALSE(g.PickLocked);
            EXPECT_FALSE(AnyCardMoving(g));
            EXPECT_EQ(HighlightedSlot(g), slot) << "no arrow moves with a modifier held";
            // The modifier let go with the key still down: the press is spent.
            Frame(*game, Keys({play}));
            EXPECT_FALSE(g.PickLocked);
            // A frame with every key up makes the key ready again; the same key pressed alone then
            // plays, which shows that the modifier was what stopped it.
            Frame(*game);
            Frame(*game, Keys({play}));
            EXPECT_TRUE(g.PickLocked) << "the key alone plays";

            auto sheet = GameOnScoreSheet();
            const int16 hand = sheet->g.HandNo;
            Frame(*sheet, Keys({modifier}));
            Frame(*sheet, Keys({modifier, play}));
            EXPECT_EQ(sheet->g.GameState, StateId::EndOfMatch);
            EXPECT_EQ(sheet->g.HandNo, hand);
        }
    }
}

TEST(ModifiedKeys, LeavePRAndMAlone)
{
    // One game serves all the modifiers, since none of these presses may change anything.
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    for (const ScanCode modifier : Modifiers) {
        const StateId state = g.GameState;
        Frame(*game, Keys({modifier, ScanCode::P}));
        Frame(*game, Keys({modifier, ScanCode::R}));
        Frame(*game, Keys({modifier, ScanCode::M}));
        Frame(*game, Keys({modifier, ScanCode::F1}));
        // Lets all keys go, so that the next round begins with fresh presses.
        Frame(*game);
        EXPECT_FALSE(g.Paused) << static_cast<int>(modifier);
        EXPECT_EQ(g.GameState, state) << static_cast<int>(modifier);
        EXPECT_TRUE(g.SoundOn) << static_cast<int>(modifier);
        EXPECT_FALSE(g.HelpShown) << static_cast<int>(modifier);
    }
}

TEST(QuitKey, CtrlQEndsAsEscapeDoesAndQAloneDoesNothing)
{
    auto game = GameAtHumanTurn();
    EXPECT_EQ(Frame(*game, Keys({ScanCode::Q})), FrameResult::Continue);
    EXPECT_EQ(Frame(*game, Keys({ScanCode::LeftAlt, ScanCode::Q})), FrameResult::Continue);
    EXPECT_EQ(Frame(*game, Keys({ScanCode::LeftCtrl, ScanCode::Q})), FrameResult::EndProgram);
    // EndProgram is only a result handed to the caller, so the same game can be stepped further
    // and asked again.
    EXPECT_EQ(Frame(*game, Keys({ScanCode::RightCtrl, ScanCode::Q})), FrameResult::EndProgram);
    game->g.Paused = true;
    EXPECT_EQ(Frame(*game, Keys({ScanCode::LeftCtrl, ScanCode::Q})), FrameResult::EndProgram) << "also while held";
}

TEST(SoundKey, SwitchesOncePerPress)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    // One character is one frame: M is down or up, and below it stands the sound expected after
    // that frame. The sound starts on, the press in frame 0 turns it off, and holding through
    // frames 1 and 2 changes nothing. The press in frame 4 turns it on and the one in frame 6
    // turns it off again.
    const std::string_view keys = "MMM_M_MM";
    const std::string_view on = "NNNNYYNN";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Frame(*game, keys[i] == 'M' ? Keys({ScanCode::M}) : FrameInput{});
        EXPECT_EQ(g.SoundOn, on[i] == 'Y') << "frame " << i;
    }
}

TEST(HelpKey, HoldsTheGameUntilAKeyThatDoesNothingElse)
{
    auto game = GameWithHighlight();
    GameData& g = game->g;
    const int16 slot = HighlightedSlot(g);
    Frame(*game, Keys({ScanCode::F1}));
    ASSERT_TRUE(g.HelpShown);
    EXPECT_TRUE(g.Paused) << "the help holds the game as P does";
    for (int i = 0; i < 20; ++i)
        Frame(*game, Keys({ScanCode::F1}));
    EXPECT_TRUE(g.HelpShown) << "F1 held does not close it";
    const int16 deckTop = g.DeckTop;
    // Enter closes the help and does not play the framed card, held or not.
    Frame(*game, Keys({ScanCode::Enter}));
    EXPECT_FALSE(g.HelpShown);
    EXPECT_FALSE(g.Paused);
    // The key is still down from closing the help. That press is spent, so it must not turn into a
    // play in a later frame.
    for (int i = 0; i < 5; ++i)
        Frame(*game, Keys({ScanCode::Enter}));
    EXPECT_FALSE(g.PickLocked);
    EXPECT_EQ(HighlightedSlot(g), slot);
    EXPECT_EQ(g.DeckTop, deckTop);

    // Escape closes it too, and only that.
    Frame(*game);
    Frame(*game, Keys({ScanCode::F1}));
    ASSERT_TRUE(g.HelpShown);
    EXPECT_EQ(Frame(*game, Keys({ScanCode::Escape})), FrameResult::Continue);
    EXPECT_FALSE(g.HelpShown);
    // Escape works by being down, not by a new press, so unlike Enter it acts again once the help
    // is gone.
    EXPECT_EQ(Frame(*game, Keys({ScanCode::Escape})), FrameResult::EndProgram) << "held: the next frame ends";
}

TEST(HelpKey, AClickClosesItAndPicksNothingWhileHeld)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    sim::ScreenPoint p;
    // Aims at a visible point of the card that the computer player would choose for seat 0. The
    // click has to be one that could pick, or the checks that nothing was picked would prove
    // nothing.
    ASSERT_TRUE(sim::VisiblePointOf(g, sim::HumanSlotOf(g, ChooseCard(SeatViewOf(g, 0))), p));
    FrameInput click;
    click.LeftButton = true;
    click.MouseX = p.X;
    click.MouseY = p.Y;
    Frame(*game, Keys({ScanCode::F1}));
    ASSERT_TRUE(g.HelpShown);
    Frame(*game, click);
    EXPECT_FALSE(g.HelpShown);
    for (int i = 0; i < 5; ++i)
        Frame(*game, click);
    EXPECT_FALSE(g.PickLocked) << "the closing click is not a pick";
    // After a release, the same click at the same point does pick, which confirms that the point
    // was on a playable card.
    Frame(*game);
    Frame(*game, click);
    EXPECT_TRUE(g.PickLocked) << "the next click is";
}

TEST(HelpKey, ClosingLeavesAPauseItDidNotMake)
{
    struct Case {
        const char* Name;
        FrameInput Before; // what holds the game before F1, or nothing
        bool PausedAfter;
    };
    FrameInput focusLost;
    focusLost.FocusLost = true;
    for (const Case& c : {Case{"not held", {}, false}, Case{"held by P", Keys({ScanCode::P}), true}}) {
        SCOPED_TRACE(c.Name);
        auto game = GameAtHumanTurn();
        GameData& g = game->g;
        Frame(*game, c.Before);
        // Lets P go; the hold it made stays, since P switches on the press.
        Frame(*game);
        Frame(*game, Keys({ScanCode::F1}));
        ASSERT_TRUE(g.HelpShown);
        Frame(*game);
        Frame(*game, Keys({ScanCode::Space}));
        EXPECT_FALSE(g.HelpShown);
        EXPECT_EQ(g.Paused, c.PausedAfter);
    }
    // The focus lost while the help shows: the game stays held after it.
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    Frame(*game, Keys({ScanCode::F1}));
    // The help already holds the game, so Paused cannot show the loss yet. Only after Space has
    // closed the help does a Paused still true show that the loss was remembered.
    Frame(*game, focusLost);
    Frame(*game, Keys({ScanCode::Space}));
    EXPECT_FALSE(g.HelpShown);
    EXPECT_TRUE(g.Paused);
}

TEST(NewMatchKey, ASecondCtrlNInTimeConfirms)
{
    struct Case {
        const char* Name;
        std::uint32_t Gap; // milliseconds between the two presses
        bool Confirms;
    };
    // The limit itself still counts as in time; two frames beyond it is too late.
    for (const Case& c : {Case{"at once", 0, true},
                          Case{"just in time", NewMatchConfirmMilliseconds, true},
                          Case{"too late", NewMatchConfirmMilliseconds + MsPerFrame * 2, false}}) {
        SCOPED_TRACE(c.Name);
        auto game = GameAtHumanTurn();
        GameData& g = game->g;
        EXPECT_EQ(Frame(*game, Keys({ScanCode::N})), FrameResult::Continue);
        EXPECT_FALSE(g.NewMatchAsked) << "N alone asks nothing";
        Frame(*game, Keys({ScanCode::LeftCtrl}));
        EXPECT_EQ(Frame(*game, Keys({ScanCode::LeftCtrl, ScanCode::N})), FrameResult::Continue);
        EXPECT_TRUE(g.NewMatchAsked);
        // The clock has already moved on by one frame when Frame returns, so the press was seen
        // one step earlier.
        const std::uint32_t asked = game->Clock.Now() - MsPerFrame;
        // Held, it does not confirm itself.
        Frame(*game, Keys({ScanCode::LeftCtrl, ScanCode::N}));
        // Runs at least once even for a gap of 0, so N is released between the presses while Ctrl
        // stays down. It ends when the time for the next frame is at least Gap after the first
        // press.
        do
            Frame(*game, Keys({ScanCode::LeftCtrl}));
        while (game->Clock.Now() - asked < c.Gap);
        const FrameResult second = Frame(*game, Keys({ScanCode::LeftCtrl, ScanCode::N}));
        EXPECT_EQ(second, c.Confirms ? FrameResult::NewMatch : FrameResult::Continue);
        // A confirmed question is cleared, while a late press opens a new one, so the flag is the
        // opposite of Confirms.
        EXPECT_EQ(g.NewMatchAsked, !c.Confirms) << "too late, the second press asks again";
    }
}

TEST(NewMatchKey, TheQuestionGoesWhenItsTimeRunsOut)
{
    auto game = GameAtHumanTurn();
    GameData& g = game->g;
    Frame(*game, Keys({ScanCode::RightCtrl, ScanCode::N}));
    ASSERT_TRUE(g.NewMatchAsked);
    int frames = 0;
    // The cap on frames keeps the test from hanging if the question never goes away.
    while (g.NewMatchAsked && frames < 1000) {
        Frame(*game);
        ++frames;
    }
    EXPECT_FALSE(g.NewMatchAsked);
    // Time passes in whole frames, so the count may differ from the limit by up to two of them.
    EXPECT_NEAR(frames * static_cast<int>(MsPerFrame), static_cast<int>(NewMatchConfirmMilliseconds), 2 * MsPerFrame);
}

TEST(FocusLoss, HoldsTheGameAsPDoesAndPResumes)
{
    FrameInput lost;
    lost.FocusLost = true;
    auto game = test::PreparedGame();
    GameData& g = game->g;
    Frame(*game);
    Frame(*game, lost);
    ASSERT_TRUE(g.Paused);
    // Taken once the hold is on; if the game went on dealing by itself in the idle frames below,
    // this would change.
    const int16 deckTop = g.DeckTop;
    for (int i = 0; i < 50; ++i)
        Frame(*game);
    EXPECT_EQ(g.DeckTop, deckTop);
    // A loss sets the hold where P toggles it; a toggle would let this second one resume the game.
    Frame(*game, lost);
    EXPECT_TRUE(g.Paused) << "a second loss does not resume";
    Frame(*game, Keys({ScanCode::P}));
    EXPECT_FALSE(g.Paused);

    auto sheet = GameOnScoreSheet();
    Frame(*sheet, lost);
    EXPECT_FALSE(sheet->g.Paused) << "the score sheet waits anyway";
}

TEST(SystemCursor, ShowsWhileHeldAndOffTheTable)
{
    GameData g;
    // Relies on the pointer being on the table in a default FrameInput.
    FrameInput on;
    FrameInput off;
    off.PointerOnTable = false;
    // The four checks cover both values of held and of pointer place; only a running game with the
    // pointer on the table does without the system cursor.
    EXPECT_FALSE(SystemCursorWanted(g, on));
    EXPECT_TRUE(SystemCursorWanted(g, off));
    g.Paused = true;
    EXPECT_TRUE(SystemCursorWanted(g, on));
    EXPECT_TRUE(SystemCursorWanted(g, off));
}

} // namespace
} // namespace corvane
