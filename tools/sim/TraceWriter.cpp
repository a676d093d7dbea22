/*
 * Turns moments of a match into JSON, one object per line, written to the stream as the match
 * runs. Each event method reads the game data as it stands at the call and keeps nothing, so an
 * event must be reported before the game moves on. A failed write shows only in the stream's
 * state.
 */
#include "tools/sim/TraceWriter.h"

namespace corvane::sim {

// Puts a comma before each value but the first; a count of 0 gives [].
template <class Fn>
void TraceWriter::List(int count, Fn idAt)
{
    out_ << '[';
    for (int i = 0; i < count; ++i) {
        out_ << (i == 0 ? "" : ",") << idAt(i);
    }
    out_ << ']';
}

void TraceWriter::Ints(const std::array<int16, 4>& values)
{
    List(4, [&](int i) { return values[static_cast<std::size_t>(i)]; });
}

// Names and results hold letters, blanks and '!' only; nothing to escape.
void TraceWriter::Text(std::string_view text) { out_ << '"' << text << '"'; }

void TraceWriter::Hand(const GameData& g, int match)
{
    out_ << R"({"event":"hand","match":)" << match << R"(,"hand":)" << g.HandNo << R"(,"players":)"
         << g.PlayerCount << R"(,"partnerships":)" << (g.Partnerships ? "true" : "false") << R"(,"start_seat":)"
         << g.StartSeat << R"(,"cards_per_player":)" << g.Cards.CardsPerHand[static_cast<std::size_t>(g.HandNo)]
         << R"(,"names":[)";
    // Seat 0 is the human's and is left out; the other three are written whatever PlayerCount
    // says.
    for (int s = 1; s <= 3; ++s) {
        out_ << (s == 1 ? "" : ",");
        Text(g.Seat[static_cast<std::size_t>(s)].PlayerName);
    }
    out_ << R"(],"deck":)";
    List(g.Cards.DeckSize, [&](int i) { return g.Deck[static_cast<std::size_t>(i)].Card; });
    out_ << "}\n";
}

void TraceWriter::Play(const GameData& g, int16 seat, int16 slot)
{
    const auto& hand = g.Seat[static_cast<std::size_t>(seat)].Hand;
    out_ << R"({"event":"play","seat":)" << seat << R"(,"card":)" << hand[static_cast<std::size_t>(slot)].Card
         << R"(,"slot":)" << slot << R"(,"hand":)";
    out_ << '[';
    // Empty slots are skipped, so the comma depends on what has been printed, not on i: cards 12
    // and 40 in slots 1 and 3 give [12,40].
    bool first = true;
    for (int i = 0; i < HandSlotsUsed; ++i) {
        const CardRec& rec = hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            out_ << (first ? "" : ",") << rec.Card;
            first = false;
        }
    }
    out_ << R"(],"table":)";
    List(g.TableCount, [&](int i) { return g.Table[static_cast<std::size_t>(i)].Card; });
    out_ << "}\n";
}

void TraceWriter::Trick(const GameData& g)
{
    out_ << R"({"event":"trick","winner":)" << g.TrickWinner << R"(,"winner_index":)" << g.WinnerIndex
         << R"(,"cards":)";
    List(g.TableIdCount, [&](int i) { return g.TableIds[static_cast<std::size_t>(i)]; });
    out_ << "}\n";
}

void TraceWriter::Sort(const GameData& g)
{
    out_ << R"({"event":"sort","hand":[)";
    bool first = true;
    for (int i = 0; i < HandSlotsUsed; ++i) {
        const CardRec& rec = g.Seat[0].Hand[static_cast<std::size_t>(i)];
        if (rec.Present) {
            out_ << (first ? "" : ",") << rec.Card;
            first = false;
        }
    }
    out_ << "]}\n";
}

void TraceWriter::HandResult(const GameData& g)
{
    // Rows count from 0, so SheetRows must be at least 1 here; with 3 rows, row 2 is read for all
    // four seats.
    const auto row = static_cast<std::size_t>(g.SheetRows - 1);
    out_ << R"({"event":"hand_result","hand":)" << g.HandNo << R"(,"tricks":)";
    Ints(g.TricksTaken);
    out_ << R"(,"row":)";
    Ints({g.HandScore[0][row], g.HandScore[1][row], g.HandScore[2][row], g.HandScore[3][row]});
    out_ << R"(,"totals":)";
    Ints(g.TotalScore);
    out_ << R"(,"result":)";
    Text(g.ResultText);
    out_ << "}\n";
}

// Takes ResultText and TotalScore from the same fields as HandResult, so the game must already
// hold the match's text.
void TraceWriter::MatchResult(const GameData& g)
{
    out_ << R"({"event":"match_result","result":)";
    Text(g.ResultText);
    out_ << R"(,"totals":)";
    Ints(g.TotalScore);
    out_ << "}\n";
}

} // namespace corvane::sim
