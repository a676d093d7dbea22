/*
 * Runs simulated matches with the game's two card choosers replaced by wrappers that show the
 * position to a check and then return the real chooser's card.
 */
#include "ChoicePositions.h"

#include "ai/ComputerPlayer.h"

#include <memory>

namespace corvane::test {

namespace {

// The game reaches the book's player through a plain function pointer, so
// its check is reached through this one pointer.
struct BookCheck {
    const GameData* Game = nullptr;
    const PositionCheck* Check = nullptr;
};
// Shared by the whole process, so only one ForEveryChoice may run at a time.
BookCheck bookCheck;

std::int16_t CheckThenChooseByTheBook(const SeatView& view)
{
    (*bookCheck.Check)(*bookCheck.Game, view);
    return ChooseCard(view);
}

// Holds references only: game, wrapped expert and check must outlive it.
class CheckThenChooseAsExpert final : public ExpertChoice {
public:
    CheckThenChooseAsExpert(const GameData& g, ExpertChoice& expert, const PositionCheck& check)
        : g_(g), expert_(expert), check_(check)
    {
    }

    std::int16_t ChooseCard(const SeatView& view) override
    {
        check_(g_, view);
        return expert_.ChooseCard(view);
    }

private:
    const GameData& g_;
    ExpertChoice& expert_;
    const PositionCheck& check_;
};

} // namespace

void ForEveryChoice(const sim::SimOptions& options, const PositionCheck& check)
{
    auto simulator = std::make_unique<sim::Simulator>(options, nullptr);
    GameData& g = simulator->Game();
    bookCheck = {&g, &check};
    g.Svc.ChooseCard = &CheckThenChooseByTheBook;
    std::unique_ptr<CheckThenChooseAsExpert> expert;
    if (g.Svc.Expert != nullptr) {
        // The original expert is bound before the pointer is replaced; the other way round, the
        // wrapper would call itself.
        expert = std::make_unique<CheckThenChooseAsExpert>(g, *g.Svc.Expert, check);
        g.Svc.Expert = expert.get();
    }
    simulator->Start();
    EXPECT_EQ(simulator->Run(), sim::SimStatus::Finished) << simulator->Failure();
    // Both pointers refer to objects that end with this call.
    bookCheck = {};
}

} // namespace corvane::test
