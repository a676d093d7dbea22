#pragma once
// Building blocks for the game's sounds: filters, noise bursts and tones.
#include "tools/assets/Prng.h"
#include "tools/assets/Stereo.h"

#include <span>

namespace corvane::assets {

// A two-pole filter (Robert Bristow-Johnson's cookbook forms).
class Biquad {
public:
    static Biquad bandPass(double frequency, double q);
    static Biquad lowPass(double frequency, double q);
    static Biquad highPass(double frequency, double q);

    double process(double x);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Equal-power gains for a position from -1 (left) to +1 (right).
struct Pan {
    double left;
    double right;
    static Pan at(double position);
};

// A filtered noise burst: linear attack, exponential decay with time constant `decay`.
struct NoiseBurst {
    double start;
    double attack;
    double decay;
    double length;
    double gain;
    double pan;
};
void addNoiseBurst(Stereo& sound, const NoiseBurst& burst, Biquad filter, Prng& prng);

struct Partial {
    double ratio;    // of the fundamental
    double gain;
    double damping;  // decays this many times faster than the fundamental
};

// A note whose pitch glides from `from` to `to` hertz over its length.
struct Note {
    double start;
    double length;
    double from;
    double to;
    double gain;
    double pan;
    double decay;            // time constant of the fundamental, seconds
    double attack = 0.004;
    double vibrato = 0.0;    // depth as a fraction of the pitch, at 5.5 Hz
};
void addNote(Stereo& sound, const Note& note, std::span<const Partial> timbre);

// Scales so the loudest sample has magnitude `peak`, then fades both ends.
void normalise(Stereo& sound, double peak);

} // namespace corvane::assets
