#include "synth/Render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFadeIn = 0.002, kFadeOut = 0.015;  // seconds: against clicks at the ends of a sound
constexpr double kWindow = 0.1;                      // seconds of the loudness window

/// A small deterministic noise source, so that a recipe renders the same every time.
struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

/// The envelope level at time t of a note held for `hold` seconds.
double envelope(const Instrument& in, double t, double hold) {
    auto held = [&](double x) {
        if (x < in.attack) return in.attack > 0 ? x / in.attack : 1.0;
        x -= in.attack;
        if (x < in.decay) return 1.0 - (1.0 - in.sustain) * (x / in.decay);
        return in.sustain;
    };
    if (t < hold) return held(t);
    double r = t - hold;
    if (r >= in.release) return 0;
    return held(hold) * (1.0 - r / in.release);
}

/// Smooths a jump of a wave over one sample either side (polyBLEP), so that square and saw
/// waves do not alias into whistles at high pitches. `dt` is the phase step per sample.
double blep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double oscillator(Wave w, double phase, double duty, double dt, Noise& noise) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square: {
            double q = p + 1 - duty;
            q -= std::floor(q);
            return (p < duty ? 1.0 : -1.0) + blep(p, dt) - blep(q, dt);
        }
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw:
            return 2 * p - 1 - blep(p, dt);
        case Wave::Noise:
        case Wave::Grit:  // held between steps by the caller
            return noise.next();
    }
    return 0;
}

/// A cut-off at time t of a filter sweeping from `from` to `to` (Hz) over `time` seconds,
/// evenly in pitch so that the sweep sounds steady.
double sweep(double from, double to, double t, double time) {
    if (to <= 0 || to == from) return from;
    return from * std::pow(to / from, std::min(t / time, 1.0));
}

/// One-pole filter coefficient for a cut-off.
double onePole(double hz, int rate) {
    return 1.0 - std::exp(-kTwoPi * hz / rate);
}

/// Renders one note of an instrument into a mono bus.
void renderNote(const Instrument& in, const Note& n, int rate, std::vector<double>& bus, Noise& noise) {
    double total = n.hold + in.release;
    size_t first = size_t(std::llround(n.start * rate));
    size_t count = size_t(total * rate) + 1;
    if (bus.size() < first + count) bus.resize(first + count, 0.0);
    double phase = 0, phase2 = 0, modPhase = 0;
    double lp = 0, hpIn = 0, hpOut = 0;
    const double dt = 1.0 / rate;
    auto lowCoefficient = [&](double hz) { return hz > 0 ? onePole(hz, rate) : 1.0; };
    auto highCoefficient = [&](double hz) {
        double rc = 1.0 / (kTwoPi * hz);
        return rc / (rc + dt);
    };
    double aLow = lowCoefficient(in.lowpass);
    double hpA = in.highpass > 0 ? highCoefficient(in.highpass) : 0;
    const bool sweeping = (in.lowpass > 0 && in.lowpassTo > 0) || (in.highpass > 0 && in.highpassTo > 0);
    double slideTime = in.slideTime > 0 ? in.slideTime : std::max(n.hold, 1e-3);
    // The band-pass: a two-pole state-variable filter that stays stable while it sweeps.
    double bandLow = 0, bandMid = 0;
    // Grit: noise held for half a cycle of the note, a rough tone with a pitch.
    double grit = 0, gritPhase = 1;
    double detuneRatio = std::pow(2.0, in.detune / 1200.0);
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double semis = in.slide * std::min(t / slideTime, 1.0);
        if (in.vibratoRate > 0) semis += in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
        double f = n.frequency * std::pow(2.0, semis / 12.0);
        double fm = 0;
        if (in.fmIndex > 0) {
            double index = in.fmIndex * (in.fmDecay > 0 ? std::exp(-t / in.fmDecay) : 1.0);
            fm = index * std::sin(kTwoPi * modPhase);
            modPhase += f * in.fmRatio / rate;
        }
        if (sweeping) {
            if (in.lowpassTo > 0) aLow = lowCoefficient(sweep(in.lowpass, in.lowpassTo, t, slideTime));
            if (in.highpassTo > 0) hpA = highCoefficient(sweep(in.highpass, in.highpassTo, t, slideTime));
        }
        double s;
        if (in.wave == Wave::Grit) {
            gritPhase += 2 * f / rate;
            if (gritPhase >= 1) gritPhase -= std::floor(gritPhase), grit = noise.next();
            s = grit;
        } else {
            s = oscillator(in.wave, phase + fm / kTwoPi, in.duty, f / rate, noise);
        }
        if (in.detune != 0 && in.wave != Wave::Grit) {
            s = 0.5 * (s + oscillator(in.wave, phase2 + fm / kTwoPi, in.duty, f * detuneRatio / rate, noise));
            phase2 += f * detuneRatio / rate;
        }
        phase += f / rate;
        lp += aLow * (s - lp);
        s = lp;
        if (in.highpass > 0) {
            hpOut = hpA * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        double level = envelope(in, t, n.hold) * n.velocity;
        if (in.tremoloRate > 0)
            level *= 1 - in.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * in.tremoloRate * t));
        if (in.band > 0) {
            double hz = std::min(sweep(in.band, in.bandTo, t, slideTime), 0.45 * rate);
            double g = std::tan(kTwoPi / 2 * hz / rate), k = 1.0 / in.bandQ;
            double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
            double v3 = s - bandLow, v1 = a1 * bandMid + a2 * v3, v2 = bandLow + a2 * bandMid + a3 * v3;
            bandMid = 2 * v1 - bandMid;
            bandLow = 2 * v2 - bandLow;
            s = k * v1;  // unity gain at the centre
        }
        bus[first + i] += s * level;
    }
}

/// A feedback delay mixed over the signal; it lengthens the buffer by its ring-out.
void echo(std::vector<double>& x, double delay, double feedback, double mix, int rate) {
    if (delay <= 0 || mix <= 0) return;
    size_t d = std::max<size_t>(1, size_t(delay * rate));
    feedback = std::clamp(feedback, 0.0, 0.95);
    // Until the repeats fall below -60 dB.
    int repeats = feedback > 0 ? int(std::ceil(std::log(0.001) / std::log(feedback))) : 1;
    size_t tail = d * size_t(std::max(1, repeats));
    std::vector<double> wet(x.size() + tail, 0.0);
    x.resize(x.size() + tail, 0.0);
    for (size_t i = d; i < wet.size(); ++i)
        wet[i] = x[i - d] + feedback * wet[i - d];
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += mix * wet[i];
}

}  // namespace

Audio render(const Recipe& r) {
    Noise noise{r.seed * 2654435761u + 1};
    const int ch = r.channels;
    std::vector<std::vector<double>> mix(static_cast<size_t>(ch));
    auto addBus = [&](const std::vector<double>& bus, double pan, double volume) {
        for (int c = 0; c < ch; ++c) {
            // Equal-power pan for stereo.
            double g = volume;
            if (ch == 2) g *= std::cos((pan + 1) * kTwoPi / 8 + (c == 0 ? 0 : -kTwoPi / 4)) * std::sqrt(2.0);
            auto& m = mix[size_t(c)];
            if (m.size() < bus.size()) m.resize(bus.size(), 0.0);
            for (size_t i = 0; i < bus.size(); ++i)
                m[i] += g * bus[i];
        }
    };
    for (size_t i = 0; i < r.instruments.size(); ++i) {
        const Instrument& in = r.instruments[i];
        std::vector<double> bus;
        for (auto& n : r.notes)
            if (n.instrument == int(i)) renderNote(in, n, r.rate, bus, noise);
        if (bus.empty()) continue;
        echo(bus, in.echoDelay, in.echoFeedback, in.echoMix, r.rate);
        addBus(bus, in.pan, in.volume);
    }
    for (auto& m : mix)
        echo(m, r.echoDelay, r.echoFeedback, r.echoMix, r.rate);

    size_t rendered = mix.empty() ? 0 : mix[0].size();
    size_t frames = r.length > 0 ? size_t(std::llround(r.length * r.rate)) : rendered;
    if (r.loop && frames > 0) {
        // Fold everything that rings past the loop's end back into its start: the loop
        // then continues into itself exactly as it would into a second copy.
        for (auto& m : mix) {
            m.resize(std::max(m.size(), frames), 0.0);
            for (size_t i = frames; i < m.size(); ++i)
                m[i % frames] += m[i];
            m.resize(frames);
        }
    } else {
        for (auto& m : mix)
            m.resize(frames, 0.0);
    }

    Audio out;
    out.rate = r.rate;
    out.channels = ch;
    out.samples.resize(frames * size_t(ch));
    size_t fadeIn = size_t(kFadeIn * r.rate), fadeOut = size_t(kFadeOut * r.rate);
    for (size_t i = 0; i < frames; ++i) {
        double g = 1;
        if (!r.loop) {
            if (i < fadeIn) g *= double(i) / fadeIn;
            if (i + fadeOut > frames) g *= double(frames - i) / fadeOut;
        }
        for (int c = 0; c < ch; ++c)
            out.samples[i * size_t(ch) + size_t(c)] = float(mix[size_t(c)][i] * g);
    }

    // Even loudness: bring the loudest window to the target, but never past the peak
    // ceiling. Measured as the finished clip will be.
    Stats s = measure(out, false);
    if (s.peakDb > -120) {
        double gainDb = std::min(r.loudness - s.loudestDb, r.peak - s.peakDb);
        float gain = float(std::pow(10.0, gainDb / 20));
        for (float& x : out.samples)
            x *= gain;
    }
    return out;
}

Stats measure(const Audio& a, bool loop) {
    Stats s;
    double peak = 0, sum = 0, loudest = 0, windowSum = 0, maxStep = 0;
    size_t win = size_t(kWindow * a.rate) * size_t(a.channels);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double x = a.samples[i];
        peak = std::max(peak, std::abs(x));
        sum += x * x;
        windowSum += x * x;
        if (i >= win) windowSum -= double(a.samples[i - win]) * a.samples[i - win];
        if (i + 1 >= win) loudest = std::max(loudest, std::sqrt(std::max(windowSum, 0.0) / double(win)));
        if (i >= size_t(a.channels))
            maxStep = std::max(maxStep, std::abs(x - a.samples[i - size_t(a.channels)]));
    }
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -120.0; };
    s.peakDb = db(peak);
    s.rmsDb = a.samples.empty() ? -120 : db(std::sqrt(sum / double(a.samples.size())));
    s.loudestDb = db(loudest > 0 ? loudest : std::sqrt(sum / std::max<size_t>(1, a.samples.size())));
    if (loop && a.samples.size() > size_t(a.channels)) {
        double seam = 0;
        size_t last = a.samples.size() - size_t(a.channels);
        for (int c = 0; c < a.channels; ++c)
            seam = std::max(seam, double(std::abs(a.samples[size_t(c)] - a.samples[last + size_t(c)])));
        s.seamJump = maxStep > 0 ? seam / maxStep : 0;
    }
    return s;
}

bool writeWav(const Audio& a, const std::string& file, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        out.write(reinterpret_cast<char*>(b), 4);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        out.write(reinterpret_cast<char*>(b), 2);
    };
    uint32_t bytes = uint32_t(a.samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(uint16_t(a.channels));
    u32(uint32_t(a.rate));
    u32(uint32_t(a.rate * a.channels * 2));
    u16(uint16_t(a.channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float x : a.samples) {
        long v = std::lround(std::clamp(double(x), -1.0, 1.0) * 32767.0);
        u16(uint16_t(int16_t(v)));
    }
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

}  // namespace synth
