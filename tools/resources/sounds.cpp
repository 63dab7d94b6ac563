#include "tools/resources/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/resources/painting.h"

namespace cardvale::resources {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * M_PI;

using Samples = std::vector<double>;

Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Adds `part` into `mix` starting at `at` seconds.
void MixIn(Samples& mix, const Samples& part, double at, double gain = 1.0) {
    const std::size_t start = static_cast<std::size_t>(at * kRate);
    if (mix.size() < start + part.size()) mix.resize(start + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i) mix[start + i] += gain * part[i];
}

// Deterministic white noise in [-1, 1].
double Noise(std::size_t i, int seed) {
    return 2 * Hash01(static_cast<int>(i), seed, 77) - 1;
}

// A burst of noise through a one-pole low-pass, with a fast attack and exponential decay:
// the tap of a card on the table. Brighter bursts (higher cutoff) sound like a flick.
Samples Tap(double seconds, double cutoff, double decay, int seed) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    const double a = std::exp(-kTau * cutoff / kRate);
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        low = (1 - a) * Noise(i, seed) + a * low;
        const double envelope = std::min(1.0, t * 2000) * std::exp(-t * decay);
        s[i] = low * envelope * 3.0;
    }
    return s;
}

// A bell-like tone: a sine with two inharmonic partials, decaying.
Samples Chime(double frequency, double seconds, double decay) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double tone = std::sin(kTau * frequency * t) +
                            0.35 * std::sin(kTau * frequency * 2.76 * t) * std::exp(-t * 6) +
                            0.2 * std::sin(kTau * frequency * 5.4 * t) * std::exp(-t * 12);
        s[i] = tone * std::min(1.0, t * 400) * std::exp(-t * decay) * 0.35;
    }
    return s;
}

// A tone sliding from one pitch to another: the blips of undo and redo.
Samples Glide(double from, double to, double seconds) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate, f = from + (to - from) * t / seconds;
        phase += kTau * f / kRate;
        const double envelope = std::min(1.0, t * 300) * std::min(1.0, (seconds - t) * 60);
        s[i] = (std::sin(phase) + 0.2 * std::sin(2 * phase)) * envelope * 0.3;
    }
    return s;
}

// Noise whose band sweeps with time: the rush of cards sliding back to the stock.
Samples Whoosh(double seconds, int seed) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    double low = 0, lower = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate, x = t / seconds;
        const double cutoff = 300 + 3500 * std::sin(M_PI * x);
        const double a = std::exp(-kTau * cutoff / kRate);
        low = (1 - a) * Noise(i, seed) + a * low;
        lower = (1 - a) * low + a * lower;
        s[i] = (low - lower) * std::sin(M_PI * x) * 4.0;
    }
    return s;
}

Samples Riffle(double seconds, int seed) {
    Samples mix = Silence(seconds);
    int k = 0;
    for (double t = 0.01; t < seconds - 0.03; t += 0.012 + 0.01 * Hash01(k, seed), ++k)
        MixIn(mix, Tap(0.025, 2500 + 2000 * Hash01(k, seed + 1), 180, seed + k), t, 0.5);
    return mix;
}

// Many claps at random times, each a short bright burst, swelling and dying away.
Samples Applause(double seconds) {
    Samples mix = Silence(seconds);
    for (int k = 0; k < 420; ++k) {
        const double t = seconds * Hash01(k, 5) * 0.92;
        const double swell = std::sin(M_PI * std::min(1.0, t / seconds * 1.3));
        MixIn(mix, Tap(0.03, 1800 + 2600 * Hash01(k, 6), 120, 100 + k), t, 0.25 * swell);
    }
    return mix;
}

Samples Notes(const std::vector<double>& frequencies, double step, double length, double decay) {
    Samples mix;
    for (std::size_t k = 0; k < frequencies.size(); ++k)
        MixIn(mix, Chime(frequencies[k], length, decay), step * double(k));
    return mix;
}

// Little-endian RIFF WAVE, 16-bit mono PCM, peak-normalised to leave headroom.
std::vector<std::uint8_t> Wave(Samples samples) {
    double peak = 1e-9;
    for (double v : samples) peak = std::max(peak, std::abs(v));
    const double gain = 0.7 / peak;
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(t[k]));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double v : samples) {
        const auto pcm =
            static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767));
        u16(static_cast<std::uint16_t>(pcm));
    }
    return out;
}

}  // namespace

std::vector<NamedSound> Sounds() {
    const double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, A4 = 440.0, F5 = 698.46;
    std::vector<std::pair<std::string, Samples>> list = {
        {"New", Notes({C5, E5, G5}, 0.07, 0.5, 7)},
        {"Restart", Notes({G5, E5, G5}, 0.08, 0.45, 8)},
        {"Undo", Glide(900, 520, 0.12)},
        {"Redo", Glide(520, 900, 0.12)},
        {"Shuffle", Riffle(1.2, 11)},
        {"Autoplay", Tap(0.06, 3200, 90, 3)},
        {"Card_down", Tap(0.08, 1400, 60, 4)},
        {"Card_up", Tap(0.05, 4200, 120, 5)},
        {"Stock", Tap(0.07, 2600, 70, 6)},
        {"Face_up",
         [] {
             Samples s = Tap(0.04, 3800, 110, 7);
             MixIn(s, Tap(0.05, 2200, 90, 8), 0.045);
             return s;
         }()},
        {"Pairing", Notes({E5, C6}, 0.09, 0.35, 9)},
        {"Foundation",
         [&] {
             Samples s = Tap(0.06, 2000, 80, 9);
             MixIn(s, Chime(C6, 0.4, 9), 0.01, 0.8);
             return s;
         }()},
        {"Tableau", Tap(0.07, 1800, 70, 10)},
        {"Redeal", Whoosh(0.5, 12)},
        {"red_no_a", Whoosh(0.22, 13)},
        {"About", Notes({C5, E5, G5, C6}, 0.0, 1.2, 3)},
        {"Hi-Scor", Notes({G5, C6, E5 * 2, G5 * 2}, 0.09, 0.5, 6)},
        {"Scores", Notes({A4, C5 * 1.0, F5}, 0.1, 0.6, 5)},
        {"Won",
         [&] {
             Samples s = Applause(2.6);
             MixIn(s, Notes({C5, E5, G5, C6}, 0.11, 0.7, 4), 0.0, 0.6);
             return s;
         }()},
    };
    std::vector<NamedSound> sounds;
    for (auto& [name, samples] : list) sounds.push_back({name, Wave(std::move(samples))});
    return sounds;
}

}  // namespace cardvale::resources
