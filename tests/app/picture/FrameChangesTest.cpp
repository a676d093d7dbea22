// The rectangles a frame is drawn and presented in, told from the picture
// keys of the frame on screen and the next one: for every kind of change
// they cover every pixel that differs between the two whole pictures, the
// picture drawn inside them over the old one is the new one, and a change
// of one thing stays about the size of that thing.

#include "PictureFixture.h"

#include "app/FrameDamage.h"
#include "game/CardMotion.h"
#include "tests/app/golden/GoldenScenes.h"
#include "tools/sim/AutoHuman.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

// A game as a frame leaves it, with the clock and the pointer of its picture.
struct Moment {
    // Copies the whole game, so a change made to a Moment never reaches the shared base game that
    // other cases start from.
    explicit Moment(const GameData& game) : G(game) {}
    GameData G;
    int Hour = 12;
    int Minute = 0;
    int32 MouseX = 400;
    int32 MouseY = 300;

    // Goes through TakePictureKey like the frame loop, so a case tests the keys the game would
    // really compare and not a hand-made one.
    PictureKey Key() const
    {
        PictureKey key;
        TakePictureKey(G, Hour, Minute, MouseX, MouseY, key);
        return key;
    }
};

enum class Base { Deal, HumanTurn, Sheet };

// Each base game is played once, on the first call, and then kept for the whole program. The
// reference is const because every case shares it; a case changes its own Moment instead.
const GameData& BaseGame(Base base)
{
    static const auto deal = test::PlayUntil(test::Scenes[0]);
    static const auto turn = [] {
        // Stops with two tricks done, a card already on the table and the human able to play. The
        // cases from this base rely on all three: one moves Table[0], others take the human's
        // first card.
        const test::Scene second{"", 1, 4, false, [](const sim::Simulator& s) {
                                     return s.Summary().Tricks == 2 && s.Game().TableCount > 0 &&
                                            sim::HumanCanPlayNow(s.Game());
                                 },
                                 StateId::NormalPlay};
        return test::PlayUntil(second);
    }();
    static const auto sheet = test::PlayUntil(test::Scenes[3]);
    switch (base) {
    case Base::Deal: return deal->Game();
    case Base::HumanTurn: return turn->Game();
    case Base::Sheet: break;
    }
    return sheet->Game();
}

using Change = std::function<void(Moment&)>;

// With no card present it falls back to slot 0, so the caller gets a valid reference but to an
// absent card.
CardRec& FirstPresent(std::array<CardRec, 16>& hand)
{
    for (CardRec& c : hand)
        if (c.Present)
            return c;
    return hand[0];
}

// Gives -1 for an empty hand. The cases use the result as an index unchecked, so they must start
// from a base where the human still holds a card.
int FirstPresentSlot(const GameData& g)
{
    for (int slot = 0; slot < HandSlotsUsed; ++slot)
        if (g.Seat[0].Hand[static_cast<std::size_t>(slot)].Present)
            return slot;
    return -1;
}

// Eleven taken cards on pile 1, a little apart, as a pile of tricks lies.
void ElevenOnAPile(Moment& m)
{
    PileRec& pile = m.G.Piles[1];
    // Twelve cards are laid out though PileCount says eleven, so the case that follows only has to
    // raise the count. The offsets run 0, 4, 8 across and 0, 3, 6, 9 down; the twelfth card (i =
    // 11) lies at 8, 9. The pile thus spans 102 + 8 by 153 + 9, which is that case's MostArea.
    for (std::size_t i = 0; i < 12; ++i) {
        CardRec& c = pile.Pile[i];
        c.Present = true;
        c.FaceUp = false;
        c.X = static_cast<float>(m.G.Layout.PileX[1] + static_cast<int>(i % 3) * 4);
        c.Y = static_cast<float>(m.G.Layout.PileY[1] + static_cast<int>(i % 4) * 3);
    }
    pile.PileCount = 11;
}

constexpr int CardArea = 102 * 153;

// One change between two pictures. Before shapes the common starting point, After makes the
// difference under test, and Whole says whether the frame must be redrawn entirely. MostArea is an
// upper bound, so a tighter set of rectangles passes too.
struct ChangeCase {
    std::string_view Name;
    Base From;
    Change Before; // both pictures
    Change After;  // the second picture only
    bool Whole;
    int MostArea; // of all the rectangles, in table units, unless whole
};

// Must stay above Cases, which copies it during static initialisation, and that runs in order of
// definition.
const Change Nothing = [](Moment&) {};

const ChangeCase Cases[] = {
    {"nothing_changes", Base::Deal, Nothing, Nothing, false, 0},
    {"the_dealt_card_flies_on", Base::Deal, Nothing,
     [](Moment& m) {
         CardRec& c = m.G.Deck[static_cast<std::size_t>(m.G.DeckTop - 1)];
         // A short move must give one rectangle round both places: 114 * 163 = 18582, where two
         // separate cards would take 31212.
         c.X += 12.4f;
         c.Y -= 9.6f;
     },
     false, (102 + 12) * (153 + 10)},
    {"the_deck_shows_its_next_card", Base::Deal, Nothing, [](Moment& m) { ++m.G.DeckTop; }, false, 3 * CardArea},
    {"a_dealt_card_lands_in_its_hand", Base::Deal, Nothing,
     [](Moment& m) {
         CardRec& flying = m.G.Deck[static_cast<std::size_t>(m.G.DeckTop - 1)];
         CardRec& slot = m.G.Seat[2].Hand[12];
         // Copied before flying is marked absent below; the other way round the card would vanish
         // from the hand as well.
         slot = flying;
         slot.X = static_cast<float>(m.G.Layout.HandX[2] + 40);
         slot.Y = static_cast<float>(m.G.Layout.HandY[2]);
         flying.Present = false;
     },
     false, 3 * CardArea},
    {"a_computer_card_turns_face_up", Base::Deal, Nothing,
     [](Moment& m) { FirstPresent(m.G.Seat[1].Hand).FaceUp = true; }, false, CardArea},
    {"the_pointer_moves", Base::Deal, Nothing,
     [](Moment& m) {
         m.MouseX += 50;
         m.MouseY += 7;
     },
     false, 2 * 32 * 32},
    {"the_pointer_goes_half_off_the_table", Base::Deal, Nothing,
     [](Moment& m) {
         m.MouseX = 3;
         m.MouseY = 598;
     },
     false, 2 * 32 * 32},
    {"the_clock_turns_to_one", Base::Deal, [](Moment& m) { m.Minute = 59; },
     [](Moment& m) {
         // Together with the minute 59 set for both pictures this is 12:59 turning to 13:00, so
         // hour and minutes change in one frame.
         m.Hour = 13;
         m.Minute = 0;
     },
     false, 10 * 19 * 27},
    {"the_clock_turns_to_ten_before_noon", Base::Deal,
     [](Moment& m) {
         m.Hour = 9;
         m.Minute = 59;
     },
     [](Moment& m) {
         // From 9:59 to 10:00 the hour goes from one digit to two, so text of another length must
         // still be covered.
         m.Hour = 10;
         m.Minute = 0;
     },
     false, 10 * 19 * 27},
    {"the_game_is_held_by_p", Base::Deal, Nothing, [](Moment& m) { m.G.Paused = true; }, false, 8 * 19 * 27},
    {"the_score_sheet_comes", Base::Deal, Nothing, [](Moment& m) { m.G.GameState = StateId::EndOfMatch; }, true, 0},
    {"the_human_card_leaves_for_the_table", Base::HumanTurn, Nothing,
     [](Moment& m) {
         CardRec& card = m.G.Seat[0].Hand[static_cast<std::size_t>(FirstPresentSlot(m.G))];
         // TableCount is the index of the next free place, so it is read here before it is raised,
         // and the card is copied before it leaves the hand.
         CardRec& spot = m.G.Table[static_cast<std::size_t>(m.G.TableCount)];
         spot = card;
         spot.FaceUp = true;
         spot.X = static_cast<float>(m.G.Layout.TableSpot[0].X);
         spot.Y = static_cast<float>(m.G.Layout.TableSpot[0].Y);
         ++m.G.TableCount;
         card.Present = false;
     },
     false, 2 * CardArea + 40 * 153},
    {"a_trick_card_slides_under_the_hands", Base::HumanTurn, Nothing, [](Moment& m) { m.G.Table[0].Y += 140; },
     false, 2 * CardArea},
    {"the_keyboard_frame_appears", Base::HumanTurn, Nothing,
     [](Moment& m) {
         // The bound of 108 * 159 is a card with 3 units more on each side.
         m.G.HighlightShown = true;
         m.G.HighlightSlot = static_cast<int16>(FirstPresentSlot(m.G));
     },
     false, 108 * 159},
    {"the_keyboard_frame_moves_on", Base::HumanTurn,
     [](Moment& m) {
         // Shown in both pictures, so only its move to the next slot differs. The bound is two
         // frames, the one left and the one reached.
         m.G.HighlightShown = true;
         m.G.HighlightSlot = static_cast<int16>(FirstPresentSlot(m.G));
     },
     [](Moment& m) { ++m.G.HighlightSlot; }, false, 2 * 108 * 159},
    {"a_pile_grows_past_eleven_cards", Base::HumanTurn, ElevenOnAPile, [](Moment& m) { m.G.Piles[1].PileCount = 12; },
     false, (102 + 8) * (153 + 9)},
    {"the_sheet_result_changes_while_shown", Base::Sheet, Nothing,
     [](Moment& m) { m.G.ResultText = m.G.ResultText == "We Won!" ? "We lost!" : "We Won!"; }, true, 0},
    {"the_sheet_goes_with_a_new_deal", Base::Sheet, Nothing, [](Moment& m) { m.G.GameState = StateId::DealingCards; },
     true, 0},
    {"the_pointer_moves_over_the_sheet", Base::Sheet, Nothing, [](Moment& m) { m.MouseY -= 120; }, false,
     2 * 32 * 32},
    {"the_help_comes", Base::HumanTurn, Nothing,
     [](Moment& m) {
         m.G.HelpShown = true;
         m.G.Paused = true;
     },
     true, 0},
    {"the_pointer_moves_over_the_help", Base::HumanTurn,
     [](Moment& m) {
         // Help is already up in both pictures. Its coming needs a whole drawing, but a pointer
         // moving over it must not.
         m.G.HelpShown = true;
         m.G.Paused = true;
     },
     [](Moment& m) { m.MouseY -= 120; }, false, 2 * 32 * 32},
    {"the_sounds_go_off", Base::Deal, Nothing, [](Moment& m) { m.G.SoundOn = false; }, true, 0},
    {"a_new_match_is_asked_for", Base::HumanTurn, Nothing, [](Moment& m) { m.G.NewMatchAsked = true; }, true, 0},
};

struct ScaledCase {
    ChangeCase What;
    double K;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.What.Name << " at " << c.K; }

// Every case at the first scale, then every case at the next, each as a test of its own.
std::vector<ScaledCase> AtScales(std::initializer_list<double> scales)
{
    std::vector<ScaledCase> out;
    for (const double k : scales)
        for (const ChangeCase& c : Cases)
            out.push_back({c, k});
    return out;
}

class FrameChanges : public ::testing::TestWithParam<ScaledCase> {};

// Draws the old and new pictures whole as the reference, lets DrawChangedPicture turn a copy of
// the old one into the new, then checks three things: the rectangles cover each difference, the
// results are equal, and the area is no larger than the case allows.
TEST_P(FrameChanges, CoverEveryChangedPixelAndTheDrawingInsideThemIsTheNewPicture)
{
    const ChangeCase& c = GetParam().What;
    const double k = GetParam().K;
    test::GamePictures& pictures = test::GamePicturesAt(k);
    ASSERT_EQ(pictures.Failure, "");
    Moment before(BaseGame(c.From));
    c.Before(before);
    Moment after(before.G);
    // The constructor takes only the game, so the clock and pointer are carried over by hand. A
    // field added to Moment needs a line here too, or it would differ between the pictures
    // unasked.
    after.Hour = before.Hour;
    after.Minute = before.Minute;
    after.MouseX = before.MouseX;
    after.MouseY = before.MouseY;
    c.After(after);
    const auto shown = std::make_unique<PictureKey>(before.Key());
    const auto next = std::make_unique<PictureKey>(after.Key());

    DrawState whole = test::TableBuffer(k);
    test::DrawWhole(before.G, pictures.Gfx, whole, *shown);
    // Both copies are taken while whole still holds the old picture: partial to be updated in
    // place, old to compare with. The next DrawWhole overwrites whole with the new one.
    DrawState partial = whole;
    const Surface old = whole.BackBuffer;
    test::DrawWhole(after.G, pictures.Gfx, whole, *next);

    auto drawing = std::make_unique<ChangedDrawing>();
    const std::span<const PixelRect> rects =
        DrawChangedPicture(after.G, pictures.Gfx, partial, test::CFormat(), shown.get(), *next, *drawing);
    const ChangedRects& changes = drawing->Changes;

    // Every pixel that differs lies in a rectangle.
    std::int64_t differ = 0;
    // Counts every uncovered pixel but reports only the first, so a large miss does not flood the
    // output.
    std::int64_t outside = 0;
    for (std::int32_t y = 0; y < old.Height; ++y)
        for (std::int32_t x = 0; x < old.Width; ++x) {
            if (old.Row(y)[x] == whole.BackBuffer.Row(y)[x])
                continue;
            ++differ;
            bool inside = false;
            for (const PixelRect& r : rects)
                inside = inside || (x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H);
            if (!inside && outside++ == 0)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs outside every rectangle";
        }
    EXPECT_EQ(outside, 0);
    // Guards against a case that passes because its change is invisible. Only nothing_changes,
    // with a bound of 0 and no whole drawing, is excused.
    if (c.MostArea > 0 || c.Whole) {
        EXPECT_GT(differ, 0) << "the change shows nothing";
    }
    // Covering the differences is not enough: what is drawn inside the rectangles must also match,
    // with layers in the right order and nothing old left behind.
    const test::Differences d = test::Compare(partial.BackBuffer, whole.BackBuffer);
    EXPECT_EQ(d.Count, 0) << "first at " << d.FirstX << "," << d.FirstY;

    EXPECT_EQ(changes.Whole(), c.Whole);
    if (!c.Whole) {
        std::int64_t area = 0;
        // These rectangles are in table units, unlike the pixel ones above, so one bound serves
        // both scales. Areas are added up, and overlapping rectangles count twice.
        for (const BlitRect& r : changes.Rects())
            area += static_cast<std::int64_t>(r.Right - r.Left) * (r.Bottom - r.Top);
        EXPECT_LE(area, c.MostArea);
    }
}

INSTANTIATE_TEST_SUITE_P(AtOneAndOnePointEight, FrameChanges, ::testing::ValuesIn(AtScales({1.0, 1.8})),
                         [](const auto& info) {
                             // GoogleTest needs unique names without dots, so the second scale is
                             // told apart by a suffix.
                             return std::string(info.param.What.Name) + (info.param.K == 1.0 ? "" : "_k18");
                         });

} // namespace
} // namespace corvane
