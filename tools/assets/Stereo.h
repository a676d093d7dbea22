#pragma once
// A sound being synthesised: two channels of samples in [-1, 1].
#include <cstddef>
#include <vector>

namespace corvane::assets {

inline constexpr int SampleRate = 22050;

struct Stereo {
    std::vector<double> left;
    std::vector<double> right;

    explicit Stereo(double seconds)
        : left(static_cast<std::size_t>(seconds * SampleRate), 0.0), right(left.size(), 0.0)
    {
    }

    std::size_t size() const { return left.size(); }
};

} // namespace corvane::assets
