#pragma once
#include <map>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Grit };

/// How one instrument sounds: an oscillator through an envelope and filters.
struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    double duty = 0.5;  ///< square waves: fraction of the cycle high
    double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.08;  ///< seconds, level
    double slide = 0,
           slideTime = 0;  ///< semitones of pitch slide from the note's start, over seconds (0: the note)
    double pitch = 0;      ///< Hz for drum hits ("x"); 0 means A4
    double vibratoRate = 0, vibratoDepth = 0;      ///< Hz, semitones
    double fmRatio = 0, fmIndex = 0, fmDecay = 0;  ///< modulator frequency ratio, depth, seconds to fade
    double detune = 0;                             ///< cents of a second, detuned oscillator (0: none)
    double lowpass = 0, highpass = 0;              ///< one-pole cut-offs in Hz (0: off)
    double lowpassTo = 0, highpassTo = 0;  ///< cut-offs the filters sweep to over the slide time (0: fixed)
    double band = 0, bandTo = 0,
           bandQ = 2;  ///< a resonant band-pass: centre Hz (0: off), Hz it sweeps to, sharpness
    double tremoloRate = 0, tremoloDepth = 0;  ///< loudness wobble: Hz, 0..1 of the level
    double volume = 1;
    double pan = 0;     ///< -1 left .. 1 right
    double gate = 0.9;  ///< fraction of a pattern step the note holds
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;
};

/// One note to render: an instrument at a frequency from a time, held for a while.
struct Note {
    int instrument = 0;
    double frequency = 440;
    double start = 0, hold = 0;  ///< seconds
    double velocity = 1;
};

/// A recipe: instruments, and either notes placed in seconds (a sound) or patterns on a
/// tempo grid arranged in tracks (music, rendered as a seamless loop).
struct Recipe {
    std::string name;
    bool music = false;
    bool loop = false;
    int rate = 44100;
    int channels = 1;
    double length = 0;      ///< seconds; 0: until the last note has rung out
    double loudness = -16;  ///< dBFS of the loudest 100 ms window after normalising
    double peak = -1;       ///< dBFS ceiling of any sample
    unsigned seed = 1;
    double tempo = 120;
    int stepsPerBeat = 4, beatsPerBar = 4, bars = 0;
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;  ///< on the whole mix
    std::vector<Instrument> instruments;
    std::vector<Note> notes;
};

/// Reads a recipe; false with "file:line: message" lines in `errors`.
bool parseRecipe(const std::string& text, const std::string& file, Recipe& out,
                 std::vector<std::string>& errors);

/// The frequency of a note name ("A4" is 440, "C#5", "Bb2"); 0 when it is not one.
double noteFrequency(const std::string& name);

}  // namespace synth
