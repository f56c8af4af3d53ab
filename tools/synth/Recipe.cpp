/*
 * Turns the text of a recipe into a Recipe: instruments with their settings and a flat list of
 * timed notes. The text is read line by line, where an unindented line sets a value or opens an
 * instrument or pattern, and the indented lines below it fill that block. A "play" line yields its
 * note at once, while "track" lines are kept until the whole text is read, since the grid depends
 * on tempo, steps, beats and bars. Errors are collected with their line numbers rather than ending
 * the parse, so one run reports several mistakes.
 */
#include "synth/Recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace synth {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The whole word must be a number: stod alone would take "440Hz" as 440, so the count of
// characters used is compared with the length. stod reports unreadable or out-of-range text by
// throwing, which becomes false here.
bool number(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// A pattern as written, its steps still text. They are turned into notes when a track plays them,
// so `line` keeps the number of the header line for errors found that late.
struct Pattern {
    std::string name;
    int instrument = -1;
    std::vector<std::string> steps;
    int line = 0;
};

}  // namespace

// Gives the frequency in Hz of a note such as "F#3" or "Bb3", or 0 when the text is not a note.
// Callers rely on that 0 to try another reading, such as a plain number.
double noteFrequency(const std::string& n) {
    if (n.size() < 2) return 0;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = char(std::toupper(n[0]));
    if (letter < 'A' || letter > 'G') return 0;
    int semis = offsets[letter - 'A'];
    size_t i = 1;
    // The accidental moves the semitone without wrapping: "B#3" gives 12 semitones in octave 3,
    // which is the same pitch as C4. Since only the second character is looked at, "bb3" reads as
    // B flat.
    if (n[i] == '#')
        ++semis, ++i;
    else if (n[i] == 'b')
        --semis, ++i;
    if (i >= n.size()) return 0;
    int octave = 0;
    bool neg = n[i] == '-';
    if (neg) ++i;
    for (; i < n.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
        octave = octave * 10 + (n[i] - '0');
    }
    if (neg) octave = -octave;
    // MIDI numbering, where C-1 is 0 and A4 is 69. "A4" gives (4 + 1) * 12 + 9 = 69, so exactly
    // 440 Hz; "C4" gives 60, about 261.63 Hz.
    int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Appends to `errors`, which may already hold entries from other calls, and returns true only if
// this call added none. On failure `r` stays partly filled.
bool parseRecipe(const std::string& text, const std::string& file, Recipe& r,
                 std::vector<std::string>& errors) {
    size_t before = errors.size();
    int lineNo = 0;
    // Reads `lineNo` at the moment of the call, so the layout after the loop sets it back to a
    // track's or pattern's line before reporting.
    auto fail = [&](const std::string& what) {
        errors.push_back(fmt::format("{}:{}: {}", file, lineNo, what));
    };
    auto findInstrument = [&](const std::string& name) {
        for (size_t i = 0; i < r.instruments.size(); ++i)
            if (r.instruments[i].name == name) return int(i);
        return -1;
    };

    // Patterns and tracks wait here until the text ends, so a track may stand above the patterns
    // it names, and a tempo line counts wherever it stands.
    std::vector<Pattern> patterns;
    std::vector<std::pair<int, std::vector<std::string>>> tracks;  // line, pattern names
    Instrument* inst = nullptr;
    Pattern* pat = nullptr;

    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // A comment starts at a '#' that begins a word, so that sharps ("F#3") stay notes.
        size_t hash = 0;
        while ((hash = raw.find('#', hash)) != std::string::npos && hash > 0 && raw[hash - 1] != ' ' &&
               raw[hash - 1] != '\t')
            ++hash;
        // With no comment `hash` is npos, and substr then takes the whole line.
        std::string line = raw.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;
        bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        // An unindented line closes the open block. Both pointers point into vectors that grow
        // only on unindented lines, so clearing them here keeps them from outliving a
        // reallocation. Blank and comment lines were skipped above and leave the block open.
        if (!indented) inst = nullptr, pat = nullptr;
        // Reads `count` numbers starting at word `from` into `v`, and reports the first problem
        // itself. Callers store a setting only on true, so a bad line leaves the earlier value in
        // place.
        auto nums = [&](size_t from, size_t count, std::vector<double>& v) {
            v.assign(count, 0);
            if (w.size() < from + count) {
                fail(fmt::format("\"{}\" needs {} number(s)", w[0], count));
                return false;
            }
            for (size_t i = 0; i < count; ++i)
                if (!number(w[from + i], v[i])) {
                    fail(fmt::format("\"{}\": \"{}\" is not a number", w[0], w[from + i]));
                    return false;
                }
            return true;
        };
        std::vector<double> v;
        const std::string& k = w[0];

        // Tested before any keyword, so a step is never taken for a setting. Bars ("|") are for
        // the eye only and take no time; several lines of steps join into one pattern.
        if (pat) {  // a line of steps
            for (auto& s : w)
                if (s != "|") pat->steps.push_back(s);
            continue;
        }
        // Settings are told from top-level lines by their indentation: "echo" here belongs to the
        // instrument, while an unindented "echo" sets the recipe's own.
        if (inst) {  // a property of the instrument
            if (k == "wave" && w.size() >= 2) {
                static const std::map<std::string, Wave> waves = {
                    {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
                    {"saw", Wave::Saw},   {"noise", Wave::Noise},   {"grit", Wave::Grit}};
                auto it = waves.find(w[1]);
                if (it == waves.end())
                    fail("a wave is sine, square, triangle, saw, noise or grit");
                else
                    inst->wave = it->second;
                if (w.size() >= 3 && nums(2, 1, v)) inst->duty = v[0];
            } else if (k == "adsr") {
                if (nums(1, 4, v))
                    inst->attack = v[0], inst->decay = v[1], inst->sustain = v[2], inst->release = v[3];
            } else if (k == "slide") {
                if (nums(1, 1, v)) inst->slide = v[0];
                if (w.size() >= 3 && nums(2, 1, v)) inst->slideTime = v[0];
            } else if (k == "pitch") {
                // The note name is tried first: "A3" gives 220 Hz, while "220" does not begin with
                // a letter from A to G, yields 0 and is read as Hz.
                double f = w.size() >= 2 ? noteFrequency(w[1]) : 0;
                if (f > 0)
                    inst->pitch = f;
                else if (nums(1, 1, v))
                    inst->pitch = v[0];
            } else if (k == "vibrato") {
                if (nums(1, 2, v)) inst->vibratoRate = v[0], inst->vibratoDepth = v[1];
            } else if (k == "fm") {
                // The third number is optional, but once present all three must be readable, or
                // none of them is stored.
                if (w.size() >= 4) {
                    if (nums(1, 3, v)) inst->fmRatio = v[0], inst->fmIndex = v[1], inst->fmDecay = v[2];
                } else if (nums(1, 2, v)) {
                    inst->fmRatio = v[0], inst->fmIndex = v[1];
                }
            } else if (k == "detune") {
                if (nums(1, 1, v)) inst->detune = v[0];
            } else if (k == "lowpass") {
                if (nums(1, 1, v)) inst->lowpass = v[0];
                if (w.size() >= 3 && nums(2, 1, v)) inst->lowpassTo = v[0];
            } else if (k == "highpass") {
                if (nums(1, 1, v)) inst->highpass = v[0];
                if (w.size() >= 3 && nums(2, 1, v)) inst->highpassTo = v[0];
            } else if (k == "band") {
                if (nums(1, 1, v)) inst->band = v[0];
                if (w.size() >= 3 && nums(2, 1, v)) inst->bandTo = v[0];
                if (w.size() >= 4 && nums(3, 1, v)) inst->bandQ = std::max(0.3, v[0]);
            } else if (k == "tremolo") {
                if (nums(1, 2, v)) inst->tremoloRate = v[0], inst->tremoloDepth = std::clamp(v[1], 0.0, 1.0);
            } else if (k == "volume") {
                if (nums(1, 1, v)) inst->volume = v[0];
            } else if (k == "pan") {
                if (nums(1, 1, v)) inst->pan = std::clamp(v[0], -1.0, 1.0);
            } else if (k == "gate") {
                if (nums(1, 1, v)) inst->gate = v[0];
            } else if (k == "echo") {
                if (nums(1, 3, v)) inst->echoDelay = v[0], inst->echoFeedback = v[1], inst->echoMix = v[2];
            } else {
                fail(fmt::format("unknown instrument setting \"{}\"", k));
            }
            continue;
        }
        if (indented) {
            fail("an indented line belongs to an instrument or a pattern above it");
            continue;
        }
        if (k == "sound" || k == "music") {
            r.music = k == "music";
            // Music loops by default and a sound does not. A "loop" line must come after this one
            // to have effect, as this overwrites it.
            r.loop = r.music;
            if (w.size() >= 2) r.name = w[1];
        } else if (k == "instrument" && w.size() == 2) {
            if (findInstrument(w[1]) >= 0) fail(fmt::format("the instrument \"{}\" is defined twice", w[1]));
            r.instruments.push_back(Instrument{});
            inst = &r.instruments.back();
            inst->name = w[1];
        } else if (k == "pattern" && w.size() == 3) {
            int i = findInstrument(w[2]);
            if (i < 0) fail(fmt::format("no instrument \"{}\" (define it above)", w[2]));
            patterns.push_back(Pattern{w[1], i, {}, lineNo});
            pat = &patterns.back();
        } else if (k == "track" && w.size() >= 2) {
            std::vector<std::string> names(w.begin() + 1, w.end());
            if (names[0].back() == ':') names.erase(names.begin());  // an optional label
            tracks.emplace_back(lineNo, names);
        } else if (k == "play" && w.size() >= 2) {
            // play INSTRUMENT [NOTE|HZ] [at SECONDS] [for SECONDS] [vol V]
            Note n;
            n.instrument = findInstrument(w[1]);
            if (n.instrument < 0) {
                fail(fmt::format("no instrument \"{}\" (define it above)", w[1]));
                continue;
            }
            const Instrument& pi = r.instruments[size_t(n.instrument)];
            // A note without a pitch of its own takes the instrument's, or 440 Hz if that has
            // none. The instrument's settings are complete by now, as its block ended before this
            // line.
            n.frequency = pi.pitch > 0 ? pi.pitch : 440;
            n.hold = 0.1;
            for (size_t i = 2; i < w.size(); ++i) {
                double x;
                // The words after the instrument may come in any order. In "play zap C5 at 0.5 for
                // 0.2", "C5" sets the frequency, then "at" and "for" each take the number after
                // them, which the extra ++i skips.
                if ((w[i] == "at" || w[i] == "for" || w[i] == "vol") && i + 1 < w.size() &&
                    number(w[i + 1], x)) {
                    (w[i] == "at" ? n.start : w[i] == "for" ? n.hold : n.velocity) = x;
                    ++i;
                } else if (double f = noteFrequency(w[i]); f > 0) {
                    n.frequency = f;
                } else if (number(w[i], x) && x > 0) {
                    n.frequency = x;
                } else {
                    fail(fmt::format("\"play\": cannot read \"{}\" (a note, Hz, at S, for S, vol V)", w[i]));
                }
            }
            r.notes.push_back(n);
        } else if (k == "rate") {
            if (nums(1, 1, v)) r.rate = int(v[0]);
        } else if (k == "channels") {
            if (nums(1, 1, v)) r.channels = v[0] == 2 ? 2 : 1;
        } else if (k == "length") {
            if (nums(1, 1, v)) r.length = v[0];
        } else if (k == "loudness") {
            if (nums(1, 1, v)) r.loudness = v[0];
        } else if (k == "peak") {
            if (nums(1, 1, v)) r.peak = std::min(v[0], 0.0);
        } else if (k == "seed") {
            if (nums(1, 1, v)) r.seed = unsigned(v[0]);
        } else if (k == "tempo") {
            if (nums(1, 1, v)) r.tempo = v[0];
        } else if (k == "steps") {
            if (nums(1, 1, v)) r.stepsPerBeat = std::max(1, int(v[0]));
        } else if (k == "beats") {
            if (nums(1, 1, v)) r.beatsPerBar = std::max(1, int(v[0]));
        } else if (k == "bars") {
            if (nums(1, 1, v)) r.bars = int(v[0]);
        } else if (k == "loop") {
            r.loop = w.size() >= 2 && w[1] == "yes";
        } else if (k == "echo") {
            if (nums(1, 3, v)) r.echoDelay = v[0], r.echoFeedback = v[1], r.echoMix = v[2];
        } else {
            fail(fmt::format("unknown line \"{}\"", k));
        }
    }

    // Lay the tracks' patterns on the grid, repeating each track to fill the bars.
    if (!tracks.empty()) {
        // Seconds per step: tempo 120 with 4 steps to a beat gives 60 / 120 / 4 = 0.125. Four bars
        // of 4 beats are then 64 steps, or 8 seconds, and that replaces any "length" line.
        double step = 60.0 / r.tempo / r.stepsPerBeat;
        int songSteps = r.bars * r.beatsPerBar * r.stepsPerBeat;
        if (songSteps <= 0) {
            lineNo = tracks.front().first;
            fail("music needs \"bars\"");
        }
        r.length = songSteps * step;
        for (auto& [line, names] : tracks) {
            lineNo = line;
            std::vector<const Pattern*> seq;
            for (auto& n : names) {
                const Pattern* p = nullptr;
                // No break on a match, so of two patterns with the same name the later one is
                // played.
                for (auto& q : patterns)
                    if (q.name == n) p = &q;
                if (!p)
                    fail(fmt::format("no pattern \"{}\"", n));
                else if (p->steps.empty())
                    fail(fmt::format("the pattern \"{}\" has no steps", n));
                else
                    seq.push_back(p);
            }
            // A track with any bad name is left out whole, as dropping one pattern would shift
            // those after it. Empty patterns are kept out too: each pass below must advance `at`,
            // or the loop would not end.
            if (seq.empty() || seq.size() != names.size() || songSteps <= 0) continue;
            int at = 0;
            // Plays the patterns in turn and starts over until the song is full: a single 16-step
            // pattern fills 64 steps in four passes. The last pass is cut off at the song's end.
            for (size_t s = 0; at < songSteps; s = (s + 1) % seq.size()) {
                const Pattern& p = *seq[s];
                const Instrument& pi = r.instruments[size_t(p.instrument)];
                for (size_t i = 0; i < p.steps.size() && at + int(i) < songSteps; ++i) {
                    std::string tok = p.steps[i];
                    // "." is a rest. "-" was already counted by the note before it; after a rest,
                    // or at the start of a pattern, it is just silence.
                    if (tok == "." || tok == "-") continue;
                    double vel = 0.8;
                    // The mark ends the whole token, so in "C4+E4!" both notes get velocity 1. It
                    // has to come off before the names are read.
                    if (tok.back() == '!')
                        vel = 1, tok.pop_back();
                    else if (tok.back() == '~')
                        vel = 0.5, tok.pop_back();
                    // Ties lengthen the note.
                    size_t len = 1;
                    // Ties are counted within the pattern only, so a note does not carry over into
                    // the next one.
                    while (i + len < p.steps.size() && p.steps[i + len] == "-")
                        ++len;
                    size_t plus = 0;
                    // Splits a chord at each "+"; a token without one passes through once. After
                    // an unreadable name the remaining notes are still checked.
                    for (size_t from = 0; plus != std::string::npos; from = plus + 1) {
                        plus = tok.find('+', from);
                        std::string one =
                            tok.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                        double f = one == "x" ? (pi.pitch > 0 ? pi.pitch : 440) : noteFrequency(one);
                        if (f <= 0) {
                            lineNo = p.line;
                            fail(fmt::format("pattern \"{}\": \"{}\" is not a note, x, . or -", p.name, one));
                            continue;
                        }
                        // Steps become seconds here. With 0.125 s steps, "C4 - -" lasts 3 * 0.125
                        // = 0.375 s, and a gate of 0.8 shortens the hold to 0.3 s. The gate leaves
                        // the start time alone, and "play" lines do not use it.
                        r.notes.push_back(
                            Note{p.instrument, f, (at + int(i)) * step, double(len) * step * pi.gate, vel});
                    }
                }
                at += int(p.steps.size());
            }
        }
    }
    if (r.instruments.empty()) errors.push_back(fmt::format("{}: no instruments", file));
    return errors.size() == before;
}

}  // namespace synth
