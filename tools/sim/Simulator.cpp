/*
 * Plays whole matches by feeding scripted input to the game one frame at a time and checking what
 * came of it. Each Step picks the input, runs the frame, advances the clock, lets Observe compare
 * the game with what the previous frame left, and then tells the watcher. Observe's parts update
 * the summary, the trace and the failure text. Start has to run before the first Step, because it
 * sets the state that changes are measured against.
 */
#include "tools/sim/Simulator.h"

#include "app/GameFrame.h"
#include "app/QuietSpell.h"
#include "game/HandResult.h"
#include "tools/sim/AutoHuman.h"

namespace corvane::sim {

namespace {

// No hand needs nearly this many frames, even at one millisecond per frame
// with slow animation; reaching it means the game is stuck.
constexpr std::int64_t MaxFramesPerHand = 20'000'000;

GameOptions GameOptionsOf(const SimOptions& o)
{
    GameOptions g;
    g.Seed = o.Seed;
    g.PlayerCount = o.Players;
    g.Partnerships = o.Partnerships;
    g.SlowAnimation = o.Slow;
    g.Levels = o.Levels;
    return g;
}

} // namespace

// Reports the first moving card by seat, then slot; seat and slot stay untouched when there is
// none.
bool FindCardInFlight(const GameData& g, int16& seat, int16& slot)
{
    for (int16 s = 0; s < g.PlayerCount; ++s) {
        for (int16 i = 0; i < HandSlotsUsed; ++i) {
            if (g.Seat[static_cast<std::size_t>(s)].Hand[static_cast<std::size_t>(i)].Moving) {
                seat = s;
                slot = i;
                return true;
            }
        }
    }
    return false;
}

Simulator::Simulator(const SimOptions& options, TraceWriter* trace)
    : options_(options), trace_(trace), game_(GameOptionsOf(options))
{
}

void Simulator::Start()
{
    game_.Start();
    lastState_ = game_.g.GameState;
    if (trace_ != nullptr) {
        trace_->Hand(game_.g, 1);
    }
}

FrameInput Simulator::NextInput()
{
    const GameData& g = game_.g;
    aimedCard_ = -1;
    FrameInput in;
    if (g.GameState == StateId::EndOfMatch) {
        // aimedCard_ stays -1 for this click, so ObservePlay expects no card from it.
        in.LeftButton = true;
    } else {
        in = HumanInput(g, options_.Sort && !sortDoneThisHand_, aimedCard_);
    }
    // The mouse stays where it last clicked a card.
    if (aimedCard_ >= 0) {
        pointer_ = {in.MouseX, in.MouseY};
    }
    in.MouseX = pointer_.X;
    in.MouseY = pointer_.Y;
    return in;
}

SimStatus Simulator::Step()
{
    GameData& g = game_.g;
    const FrameInput in = NextInput();
    if (KeyPressed(in, ScanCode::R)) {
        // Set on the key press itself, so R is sent once per hand; the start of the next hand
        // clears it.
        sortDoneThisHand_ = true;
    }
    RunGameFrame(g, in);
    game_.Clock.Advance(options_.MsPerFrame);
    ++summary_.Frames;
    Observe();
    if (watcher_ != nullptr) {
        // Told before any skip, so the number belongs to the frame just run; skipped frames do not
        // reach the watcher.
        watcher_->FrameDone(g, summary_.Frames, pointer_);
    }
    if (options_.SleepWhenQuiet) {
        SkipQuietFrames(in);
    }
    // Observe reports trouble only through failure_, and the failing frame has still been shown to
    // the watcher.
    if (!failure_.empty()) {
        return SimStatus::Failed;
    }
    if (++framesThisHand_ > MaxFramesPerHand) {
        return Fail("a hand did not end");
    }
    // Observe raised Matches on entering the score sheet, so the run stops there, before the click
    // that would set up another hand.
    if (g.GameState == StateId::EndOfMatch && summary_.Matches >= options_.Matches) {
        return SimStatus::Finished;
    }
    return SimStatus::Running;
}

void Simulator::SkipQuietFrames(const FrameInput& in)
{
    // Only a timed wait: the scripted human answers at once, so a wait for
    // input ends in the next frame anyway.
    const QuietSpell spell = QuietUntil(game_.g, in);
    if (!spell.Quiet || !spell.HasDeadline) {
        return;
    }
    const std::uint32_t left = QuietMilliseconds(spell, game_.Clock.Now(), 0);
    // The frames the polling loop would run before the first one at or past
    // the deadline.
    const std::uint32_t frames = (left + options_.MsPerFrame - 1) / options_.MsPerFrame;
    // Rounded up to whole frames: 100 ms left at 16 ms per frame gives 115 / 16 = 7 frames and 112
    // ms; 0 left gives none.
    game_.Clock.Advance(frames * options_.MsPerFrame);
    summary_.Frames += frames;
    framesThisHand_ += frames;
    summary_.FramesSlept += frames;
}

SimStatus Simulator::Run()
{
    SimStatus status = SimStatus::Running;
    while (status == SimStatus::Running) {
        status = Step();
    }
    return status;
}

SimStatus Simulator::Fail(std::string_view why)
{
    failure_ = why;
    return SimStatus::Failed;
}

void Simulator::Observe()
{
    ObservePlay();
    ObserveTrick();
    ObserveStateChange();
}

void Simulator::ObservePlay()
{
    const GameData& g = game_.g;
    int16 seat = 0;
    int16 slot = 0;
    // Only NormalPlay counts, so cards that move in other states are not taken for plays.
    const bool inFlight = g.GameState == StateId::NormalPlay && FindCardInFlight(g, seat, slot);
    // playInFlight_ holds the previous frame's answer, so a card in the air over many frames is
    // traced once, when it sets off.
    if (inFlight && !playInFlight_) {
        if (aimedCard_ >= 0 && (seat != 0 || g.Seat[0].Hand[static_cast<std::size_t>(slot)].Card != aimedCard_)) {
            Fail("the click played another card than the one aimed at");
            return;
        }
        if (trace_ != nullptr) {
            trace_->Play(g, seat, slot);
        }
    } else if (aimedCard_ >= 0 && !inFlight) {
        // HumanInput clicks a card only when a play is possible, so the aimed card must be moving
        // after this same frame.
        Fail("the human's picked card did not leave the hand");
        return;
    }
    playInFlight_ = inFlight;
}

void Simulator::ObserveTrick()
{
    const GameData& g = game_.g;
    if (g.TableCount == 0) {
        trickReported_ = false;
        return;
    }
    // The flag stays set until the table is empty again, so a full table seen over several frames
    // counts as one trick.
    if (!trickReported_ && g.TableCount == g.PlayerCount && g.Table[0].InTrick) {
        trickReported_ = true;
        ++summary_.Tricks;
        if (trace_ != nullptr) {
            trace_->Trick(g);
        }
    }
}

void Simulator::ObserveStateChange()
{
    const GameData& g = game_.g;
    const StateId state = g.GameState;
    if (state == lastState_) {
        return;
    }
    if (lastState_ == StateId::GatherAroundFirstCard && state == StateId::SpreadAheadFirstCard) {
        ++summary_.Sorts;
        if (trace_ != nullptr) {
            trace_->Sort(g);
        }
    }
    if (state == StateId::EndOfMatch) {
        ++summary_.Hands;
        if (trace_ != nullptr) {
            trace_->HandResult(g);
        }
        // Every hand passes here, but the match counts only when the game has a new one pending.
        if (g.NewMatchPending) {
            ++summary_.Matches;
            summary_.HumanWins += g.ResultText == WonText ? 1 : 0;
            if (trace_ != nullptr) {
                trace_->MatchResult(g);
            }
        }
    } else if (lastState_ == StateId::EndOfMatch) {
        // The click set up the next hand.
        sortDoneThisHand_ = false;
        framesThisHand_ = 0;
        if (trace_ != nullptr) {
            // Matches counts finished ones, so after 2 of them the new hand belongs to match 3.
            trace_->Hand(g, static_cast<int>(summary_.Matches) + 1);
        }
    }
    lastState_ = state;
}

} // namespace corvane::sim
