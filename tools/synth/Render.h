#pragma once
#include <string>
#include <vector>

#include "synth/Recipe.h"

namespace synth {

/// Interleaved samples in -1..1.
struct Audio {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;
    double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

/// What the finished clip measures.
struct Stats {
    double peakDb = -120, rmsDb = -120, loudestDb = -120;  ///< whole-clip RMS; loudest 100 ms window
    double seamJump =
        0;  ///< loops: the step from the last sample to the first, against the largest step inside
};

/// Renders a recipe: its notes, echoes and mix, the tail of a loop folded into its start so
/// that it loops without a seam, the loudness evened out under the peak ceiling, and short
/// fades at the ends of a sound that does not loop.
Audio render(const Recipe& recipe);
Stats measure(const Audio& audio, bool loop);
bool writeWav(const Audio& audio, const std::string& file, std::string& error);

}  // namespace synth
