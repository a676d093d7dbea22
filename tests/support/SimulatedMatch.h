#pragma once
// Simulated whole matches for the tests that play them: their options as the
// rows of a table, and a simulator that writes its trace.

#include "tools/sim/Simulator.h"
#include "tools/sim/TraceWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace corvane::test {

struct MatchCase {
    std::string_view Name;
    int16 Players = 4;
    bool Partnerships = false;
    bool Slow = false;
    bool Sort = false;
    std::uint32_t MsPerFrame = 16;
};

inline void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.Name; }

// The row's name as the test's name.
inline std::string MatchName(const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.Name); }

inline sim::SimOptions MatchOptions(const MatchCase& c, std::uint32_t seed, int matches)
{
    sim::SimOptions o;
    o.Seed = seed;
    o.Matches = matches;
    o.Players = c.Players;
    o.Partnerships = c.Partnerships;
    o.Slow = c.Slow;
    o.Sort = c.Sort;
    o.MsPerFrame = c.MsPerFrame;
    return o;
}

// A simulator, started, that writes the trace of what it plays.
class TracedMatch {
public:
    explicit TracedMatch(const sim::SimOptions& options)
        : simulator_(std::make_unique<sim::Simulator>(options, &writer_))
    {
        simulator_->Start();
    }
    TracedMatch(const TracedMatch&) = delete;
    TracedMatch& operator=(const TracedMatch&) = delete;

    sim::Simulator& Sim() { return *simulator_; }
    std::string Trace() const { return trace_.str(); }

private:
    std::ostringstream trace_;
    sim::TraceWriter writer_{trace_};
    std::unique_ptr<sim::Simulator> simulator_; // large: on the heap
};

} // namespace corvane::test
