/*
 * Decides who leads a trick, which cards may be played and which slot the human picks.
 * CompareTrick runs the table cards through TakesLead, and serves both the running trick, by way
 * of WinningFamily, and the finished one. JudgeCard holds the play rule and needs just a trick and
 * the families held, which the human's functions gather from the game. PickHumanSlot is the one
 * place that changes the game: it locks further picks once it accepts a card.
 */
#include "game/Rules.h"

#include "game/CardModel.h"

#include <algorithm>

namespace corvane {

// Which family trumps depends on the one now leading. Rank counts only while the led family leads,
// so after a trump a higher card of the trump's own family does not take over by rank.
bool TakesLead(const CardTables& cards, const TrickLead& lead, int32 ledFamily, int16 card)
{
    const int32 family = CardFamilyOf(cards, card);
    if (family == cards.TrumpedBy[static_cast<std::size_t>(lead.Family)]) {
        return true;
    }
    return lead.Family == ledFamily && family == ledFamily && CardRankIndexOf(cards, card) > lead.Rank;
}

TrickLead CompareTrick(const TrickView& t, int count)
{
    count = std::clamp(count, 0, static_cast<int>(t.Table.size()));
    if (count == 0) {
        return {};
    }
    const int16 ledCard = t.Table[0].Card;
    const int32 ledFamily = CardFamilyOf(t.Cards, ledCard);
    TrickLead lead{ledFamily, CardRankIndexOf(t.Cards, ledCard), 0};
    // With rank indexes 5, 8 and 6 in the led family, the second card takes the lead by rank and
    // the third does not, so Index ends at 1.
    for (int k = 1; k < count; ++k) {
        const int16 card = t.Table[static_cast<std::size_t>(k)].Card;
        if (TakesLead(t.Cards, lead, ledFamily, card)) {
            lead = {CardFamilyOf(t.Cards, card), CardRankIndexOf(t.Cards, card), static_cast<int16>(k)};
        }
    }
    return lead;
}

int32 WinningFamily(const TrickView& t)
{
    if (t.TableCount < 1 || t.TableCount > 3) {
        return FamilyC;
    }
    return CompareTrick(t, t.TableCount).Family;
}

bool HumanHasFamily(const GameData& g, int32 family)
{
    for (int slot = 0; slot < HandSlotsUsed; ++slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        // A played card leaves its id in the slot, so Present must be tested as well.
        if (rec.Present && CardFamilyOf(g.Cards, rec.Card) == family) {
            return true;
        }
    }
    return false;
}

FamilySet HumanFamilies(const GameData& g)
{
    FamilySet held{};
    for (int32 family = 0; family < FamilyCount; ++family) {
        held[static_cast<std::size_t>(family)] = HumanHasFamily(g, family);
    }
    return held;
}

namespace {

bool Holds(const FamilySet& held, int32 family)
{
    return family >= 0 && family < FamilyCount && held[static_cast<std::size_t>(family)];
}

} // namespace

PlayVerdict JudgeCard(const TrickView& t, const FamilySet& held, int16 card)
{
    if (t.TableCount <= 0) {
        return PlayVerdict::Legal;
    }
    const int32 family = CardFamilyOf(t.Cards, card);
    const int32 led = CardFamilyOf(t.Cards, t.Table[0].Card);
    if (family == led) {
        return PlayVerdict::Legal;
    }
    if (Holds(held, led)) {
        return PlayVerdict::MustFollowLed;
    }
    // The duty is to trump the family winning now, not the one led: if the led family has already
    // been trumped, the card needed comes from the family that trumps that trump. There is no duty
    // to beat a rank.
    const int32 trump = t.Cards.TrumpedBy[static_cast<std::size_t>(WinningFamily(t))];
    if (family == trump) {
        return PlayVerdict::Legal;
    }
    return Holds(held, trump) ? PlayVerdict::MustTrump : PlayVerdict::Legal;
}

PlayVerdict JudgeHumanCard(const GameData& g, int slot)
{
    return JudgeCard(TrickOf(g), HumanFamilies(g), g.Seat[0].Hand[static_cast<std::size_t>(slot)].Card);
}

bool IsLegalForHuman(const GameData& g, int slot)
{
    return JudgeHumanCard(g, slot) == PlayVerdict::Legal;
}

namespace {

// Strictly inside: a point on an edge hits nothing. The position is a float,
// the size an integer, the mouse an integer; all compare as floating point.
bool PointOnCard(const CardRec& rec, int32 mouseX, int32 mouseY)
{
    const double mx = mouseX;
    const double my = mouseY;
    const double right = rec.X + static_cast<float>(rec.Width);
    const double bottom = rec.Y + static_cast<float>(rec.Height);
    return rec.X < mx && mx < right && rec.Y < my && my < bottom;
}

} // namespace

int16 PickHumanCard(GameData& g, int32 mouseX, int32 mouseY)
{
    if (g.PickLocked) {
        return -1;
    }
    // The highest slot is drawn last, so it lies on top. An illegal card does
    // not block the point: a legal card beneath it is picked.
    for (int slot = HandSlotsUsed - 1; slot >= 0; --slot) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
        if (!rec.Present || rec.Moving || !PointOnCard(rec, mouseX, mouseY)) {
            continue;
        }
        const int16 picked = PickHumanSlot(g, slot);
        if (picked >= 0) {
            return picked;
        }
    }
    return -1;
}

int16 PickHumanSlot(GameData& g, int slot)
{
    if (g.PickLocked || slot < 0 || slot >= HandSlotsUsed) {
        return -1;
    }
    const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(slot)];
    // IsLegalForHuman judges the card id alone, so an empty slot or a travelling card has to be
    // ruled out first.
    if (!rec.Present || rec.Moving || !IsLegalForHuman(g, slot)) {
        return -1;
    }
    g.HumanCardPicked = true;
    // PlayStep clears this at the human's next turn, and NewHand does too, so a second pick in the
    // same turn is refused.
    g.PickLocked = true;
    return static_cast<int16>(slot);
}

} // namespace corvane
