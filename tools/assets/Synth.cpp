/*
 * Generates the raw material of the sounds: filtered noise bursts and tones built from sine
 * partials, each added into a Stereo buffer the caller has already sized. Bursts and notes add to
 * what is there, so they may overlap, and anything past the end of the buffer is cut off. Levels
 * are free to exceed full scale while mixing. The normalise step therefore belongs last, once
 * everything has been mixed in.
 */
#include "tools/assets/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane::assets {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double EdgeFade = 0.003; // seconds; no click at either end

std::size_t sampleAt(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * SampleRate); }

double omega(double frequency) { return TwoPi * frequency / SampleRate; }

} // namespace

// Dividing by a0 here lets process() leave that coefficient out of its sum.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0)
{
}

Biquad Biquad::bandPass(double frequency, double q)
{
    const double w = omega(frequency), alpha = std::sin(w) / (2 * q);
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

Biquad Biquad::lowPass(double frequency, double q)
{
    const double w = omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double frequency, double q)
{
    const double w = omega(frequency), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// Each output depends on the two previous inputs and outputs, so samples must be fed in order, and
// separate signals need separate filters.
double Biquad::process(double x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Pan Pan::at(double position)
{
    const double theta = (std::clamp(position, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    // The factor sqrt2 makes the centre neutral: position 0 gives 1.0 on both sides, while -1
    // gives about 1.414 left and 0 right.
    return {std::cos(theta) * std::numbers::sqrt2, std::sin(theta) * std::numbers::sqrt2};
}

// The filter is taken by value, so its history changes only in this copy. The generator is shared,
// so each sample drawn here shifts what the caller draws next.
void addNoiseBurst(Stereo& sound, const NoiseBurst& burst, Biquad filter, Prng& prng)
{
    const Pan pan = Pan::at(burst.pan);
    const std::size_t first = sampleAt(burst.start);
    const std::size_t last = std::min(sound.size(), sampleAt(burst.start + burst.length));
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / SampleRate;
        const double env = t < burst.attack ? t / burst.attack : std::exp(-(t - burst.attack) / burst.decay);
        const double v = filter.process(prng.noise()) * env * burst.gain;
        sound.left[i] += v * pan.left;
        sound.right[i] += v * pan.right;
    }
}

void addNote(Stereo& sound, const Note& note, std::span<const Partial> timbre)
{
    const Pan pan = Pan::at(note.pan);
    const std::size_t first = sampleAt(note.start);
    const std::size_t last = std::min(sound.size(), sampleAt(note.start + note.length));
    // Short notes get a shorter release: 0.08 s long gives 0.02 s instead of 0.05 s.
    const double release = std::min(0.05, note.length / 4);
    // Phase is summed step by step because the pitch changes during the note; computing it from t
    // and the current pitch would bend the glide and vibrato.
    std::vector<double> phases(timbre.size(), 0.0);
    for (std::size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / SampleRate;
        // The glide is even in musical intervals, not in hertz: from 140 to 110 it passes about
        // 124 halfway. Both ends must be above zero.
        const double glide = note.from * std::pow(note.to / note.from, t / note.length);
        const double pitch = glide * (1.0 + note.vibrato * std::sin(TwoPi * 5.5 * t));
        const double attack = std::min(1.0, t / note.attack);
        const double tail = std::min(1.0, (note.length - t) / release);
        double v = 0;
        std::size_t k = 0;
        for (const Partial& p : timbre) {
            phases[k] += omega(pitch * p.ratio);
            v += p.gain * std::sin(phases[k]) * std::exp(-t * p.damping / note.decay);
            ++k;
        }
        v *= note.gain * attack * tail;
        sound.left[i] += v * pan.left;
        sound.right[i] += v * pan.right;
    }
}

void normalise(Stereo& sound, double peak)
{
    double loudest = 0;
    for (std::size_t i = 0; i < sound.size(); ++i)
        loudest = std::max({loudest, std::abs(sound.left[i]), std::abs(sound.right[i])});
    // A silent buffer stays silent instead of dividing by zero.
    const double gain = loudest > 0 ? peak / loudest : 0.0;
    const std::size_t fade = sampleAt(EdgeFade);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const std::size_t fromEnd = sound.size() - 1 - i;
        // The fade spans 66 samples, so sample 33 from either end is halved and the outermost ones
        // become zero.
        const double edge = std::min(1.0, static_cast<double>(std::min(i, fromEnd)) / static_cast<double>(fade));
        sound.left[i] *= gain * edge;
        sound.right[i] *= gain * edge;
    }
}

} // namespace corvane::assets
