#include "tools/assets/Sounds.h"

#include "tools/assets/Synth.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace corvane::assets {

namespace {

// Loudest sample of each kind, well below full scale.
constexpr double FlipPeak = 0.55;
constexpr double PenPeak = 0.45;
constexpr double ShufflePeak = 0.55;
constexpr double MusicPeak = 0.62;
constexpr double SighPeak = 0.36; // sustained notes sound louder at the same peak

constexpr std::array<Partial, 1> Sine{{{1.0, 1.0, 1.0}}};
constexpr std::array<Partial, 3> Marimba{{{1.0, 1.0, 1.0}, {4.0, 0.22, 3.0}, {9.9, 0.05, 6.0}}};
constexpr std::array<Partial, 4> Bell{{{1.0, 1.0, 1.0}, {2.0, 0.42, 1.6}, {3.0, 0.2, 2.4}, {4.16, 0.14, 3.5}}};
constexpr std::array<Partial, 4> Horn{{{1.0, 1.0, 1.0}, {2.0, 0.35, 1.3}, {3.0, 0.22, 1.6}, {5.0, 0.06, 2.0}}};
constexpr double Pi = std::numbers::pi;

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct FlipVariant {
    std::uint64_t seed;
    double snap;    // centre of the snap's band, Hz
    double thump;   // Hz
    double decay;   // of the snap, seconds
    double pan;
};

constexpr std::array<FlipVariant, 3> Flips{{
    {0xF11B01, 2600.0, 170.0, 0.013, -0.10},
    {0xF11B02, 3100.0, 190.0, 0.011, 0.05},
    {0xF11B03, 2250.0, 155.0, 0.016, 0.15},
}};

// A card leaving the hand: a short swish, then the snap of the card on cloth.
Stereo cardFlip(const FlipVariant& v)
{
    Stereo s(0.17);
    Prng prng(v.seed);
    addNoiseBurst(s, {0.0, 0.035, 0.012, 0.07, 0.25, v.pan - 0.2}, Biquad::bandPass(1400, 0.7), prng);
    addNoiseBurst(s, {0.038, 0.0015, v.decay, 0.12, 1.0, v.pan}, Biquad::bandPass(v.snap, 1.1), prng);
    addNote(s, {0.038, 0.08, v.thump, v.thump * 0.8, 0.35, v.pan, 0.018}, Sine);
    normalise(s, FlipPeak);
    return s;
}

struct PenVariant {
    std::uint64_t seed;
    std::array<double, 4> strokes; // lengths in seconds; 0 ends the list
    double pitch;                  // band centre of the scratch
};

constexpr std::array<PenVariant, 3> Pens{{
    {0x5161A1, {0.12, 0.09, 0.16, 0.0}, 3400.0},
    {0x5161A2, {0.18, 0.07, 0.0, 0.0}, 3800.0},
    {0x5161A3, {0.08, 0.11, 0.07, 0.13}, 3000.0},
}};

// A pen scratching a tick onto paper: a few strokes of rough, bright friction.
Stereo penStroke(const PenVariant& v)
{
    Stereo s(0.62);
    Prng prng(v.seed);
    Biquad band = Biquad::bandPass(v.pitch, 0.8);
    Biquad grit = Biquad::highPass(6000, 0.7);
    Biquad rough = Biquad::lowPass(45, 0.7);
    double at = 0.02;
    for (double length : v.strokes) {
        if (length <= 0)
            break;
        const std::size_t first = static_cast<std::size_t>(at * SampleRate);
        const std::size_t count = static_cast<std::size_t>(length * SampleRate);
        const double drift = prng.range(-0.3, 0.3);
        for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(count);
            const double shape = std::pow(std::sin(Pi * t), 0.6);
            const double friction = 0.55 + 4.0 * std::abs(rough.process(prng.noise()));
            const double body = band.process(prng.noise());
            const double v1 = body + 0.35 * grit.process(prng.noise());
            const double out = v1 * shape * friction;
            const double pan = drift + 0.4 * (t - 0.5);
            s.left[first + i] += out * (1.0 - 0.3 * pan);
            s.right[first + i] += out * (1.0 + 0.3 * pan);
        }
        at += length + prng.range(0.025, 0.05);
    }
    normalise(s, PenPeak);
    return s;
}

// Two half decks riffled together: dozens of quick clicks that speed up and
// slow down again, then the deck squared with a soft tap.
Stereo riffle()
{
    Stereo s(1.15);
    Prng prng(0x5A0FF1E);
    constexpr int Clicks = 52;
    constexpr double Start = 0.04, Span = 0.78;
    for (int i = 0; i < Clicks; ++i) {
        const double u = static_cast<double>(i) / Clicks;
        const double eased = u - 0.12 * std::sin(2 * Pi * u);
        const double t = Start + Span * eased + prng.range(-0.003, 0.003);
        const double hump = 0.45 + 0.55 * std::sin(Pi * u);
        const double side = (i % 2 == 0) ? -0.35 : 0.35;
        // The draws in a fixed order: the order of a call's arguments is the
        // compiler's choice, and the same sources must give the same bytes.
        const Biquad filter = Biquad::bandPass(prng.range(2200, 4600), 1.3);
        const double decay = prng.range(0.0025, 0.005);
        const double level = hump * prng.range(0.7, 1.0);
        addNoiseBurst(s, {t, 0.0006, decay, 0.025, level, side}, filter, prng);
    }
    addNoiseBurst(s, {0.84, 0.08, 0.06, 0.22, 0.25, 0.0}, Biquad::lowPass(900, 0.7), prng);
    addNoiseBurst(s, {1.02, 0.001, 0.02, 0.1, 0.7, 0.0}, Biquad::bandPass(700, 0.9), prng);
    addNote(s, {1.02, 0.1, 140, 110, 0.35, 0.0, 0.025}, Sine);
    normalise(s, ShufflePeak);
    return s;
}

struct Phrase {
    int note;
    double start;
    double length;
    double gain;
    double pan;
};

void play(Stereo& s, const Phrase& p, double decay, std::span<const Partial> timbre, double bendTo = 0,
          double vibrato = 0)
{
    const double from = midi(p.note);
    addNote(s, {p.start, p.length, from, bendTo > 0 ? bendTo : from, p.gain, p.pan, decay, 0.005, vibrato}, timbre);
}

// After a hand: a light rising figure on a soft mallet.
Stereo introJingle()
{
    Stereo s(1.05);
    constexpr std::array<Phrase, 6> Notes{{
        {67, 0.00, 0.35, 0.55, -0.3}, {72, 0.11, 0.35, 0.55, -0.1}, {76, 0.22, 0.4, 0.55, 0.1},
        {79, 0.33, 0.7, 0.7, 0.25},   {60, 0.33, 0.7, 0.3, -0.2},   {64, 0.33, 0.7, 0.25, 0.0},
    }};
    for (const Phrase& p : Notes)
        play(s, p, 0.28, Marimba);
    normalise(s, MusicPeak);
    return s;
}

// A match won: a quick major arpeggio up to a ringing chord with sparkles.
Stereo winJingle()
{
    Stereo s(1.9);
    constexpr std::array<Phrase, 8> Notes{{
        {72, 0.00, 0.4, 0.5, -0.4}, {76, 0.09, 0.4, 0.5, -0.2}, {79, 0.18, 0.4, 0.5, 0.0},
        {84, 0.27, 0.5, 0.55, 0.2}, {84, 0.42, 1.4, 0.5, 0.0}, {88, 0.42, 1.4, 0.4, -0.3},
        {91, 0.42, 1.4, 0.4, 0.3},  {72, 0.42, 1.4, 0.35, 0.0},
    }};
    for (const Phrase& p : Notes)
        play(s, p, 0.45, Bell);
    Prng prng(0x3141);
    constexpr std::array<int, 5> Sparkle{96, 98, 100, 103, 105};
    for (int i = 0; i < 7; ++i) {
        const Phrase p{Sparkle[prng.next() % Sparkle.size()], 0.55 + 0.11 * i, 0.35, 0.12, prng.range(-0.7, 0.7)};
        play(s, p, 0.12, Bell);
    }
    normalise(s, MusicPeak);
    return s;
}

// A match lost: three sighing steps down and a long note sagging at the end.
Stereo loseJingle()
{
    Stereo s(1.95);
    constexpr std::array<Phrase, 3> Steps{{
        {64, 0.00, 0.32, 0.5, -0.15}, {63, 0.34, 0.32, 0.5, 0.0}, {62, 0.68, 0.32, 0.5, 0.15},
    }};
    for (const Phrase& p : Steps)
        play(s, p, 0.25, Horn, 0, 0.004);
    play(s, {61, 1.02, 0.9, 0.55, 0.0}, 0.45, Horn, midi(59), 0.012);
    normalise(s, SighPeak);
    return s;
}

} // namespace

std::vector<NamedSound> synthesiseSounds()
{
    std::vector<NamedSound> sounds;
    sounds.push_back({QStringLiteral("CARD_FLIP.WAV"), cardFlip(Flips[0])});
    sounds.push_back({QStringLiteral("CARD_FLIP2.WAV"), cardFlip(Flips[1])});
    sounds.push_back({QStringLiteral("CARD_FLIP3.WAV"), cardFlip(Flips[2])});
    sounds.push_back({QStringLiteral("SIGN1.WAV"), penStroke(Pens[0])});
    sounds.push_back({QStringLiteral("SIGN2.WAV"), penStroke(Pens[1])});
    sounds.push_back({QStringLiteral("SIGN3.WAV"), penStroke(Pens[2])});
    sounds.push_back({QStringLiteral("SHUFFLE.WAV"), riffle()});
    sounds.push_back({QStringLiteral("INTRO.WAV"), introJingle()});
    sounds.push_back({QStringLiteral("WIN_GAME.WAV"), winJingle()});
    sounds.push_back({QStringLiteral("LOSE_GAME.WAV"), loseJingle()});
    return sounds;
}

} // namespace corvane::assets
