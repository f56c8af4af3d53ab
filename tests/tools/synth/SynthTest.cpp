#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "synth/Recipe.h"
#include "synth/Render.h"

namespace {

synth::Recipe parse(const std::string& text) {
    synth::Recipe r;
    std::vector<std::string> errors;
    EXPECT_TRUE(synth::parseRecipe(text, "test.synth", r, errors)) << (errors.empty() ? "" : errors[0]);
    return r;
}

/// Two bars at 120 (4 s) whose last chord rings on past the end of the loop.
const char* kLoop = R"(
music test-loop
tempo 120
bars 2
instrument pad
  wave saw
  adsr 0.01 0.1 0.7 0.8
  volume 0.5
instrument tick
  wave noise
  adsr 0.001 0.02 0 0.01
pattern chords pad
  C4+E4 - - - - - - - . . . . . . . . | . . . . . . . . G3+B3 - - - - - - -
pattern beat tick
  x . . . x . . .
track harmony: chords
track drums: beat
)";

/// Sign changes a second over [from, to) seconds of a mono clip: a rough measure of where its energy sits.
double crossingsPerSecond(const synth::Audio& a, double from, double to) {
    size_t i0 = size_t(from * a.rate), i1 = size_t(to * a.rate);
    int n = 0;
    for (size_t i = i0 + 1; i < i1; ++i)
        n += (a.samples[i - 1] < 0) != (a.samples[i] < 0);
    return n / (to - from);
}

}  // namespace

TEST(SynthTest, BandPassSweepsAndGritFollowsThePitch) {
    // Noise through a band sweeping from 300 Hz to 5 kHz: low at the start, high at the end.
    synth::Audio sweep = synth::render(
        parse("sound s\nlength 0.6\ninstrument w\n  wave noise\n  adsr 0 0 1 0\n  band 300 5000 4\n"
              "play w at 0 for 0.6\n"));
    double early = crossingsPerSecond(sweep, 0.02, 0.12), late = crossingsPerSecond(sweep, 0.48, 0.58);
    // Unfiltered noise would cross as often at both ends.
    EXPECT_GT(late, 3 * early) << early << " " << late;
    // Grit noise changes value twice a cycle of its note, so its roughness follows the pitch.
    auto grit = [&](const char* hz) {
        synth::Audio a = synth::render(parse(std::string("sound s\nlength 0.3\ninstrument g\n  wave grit\n"
                                                         "  adsr 0 0 1 0\nplay g ") +
                                             hz + " at 0 for 0.3\n"));
        return crossingsPerSecond(a, 0.05, 0.25);
    };
    EXPECT_GT(grit("1600"), 6 * grit("100"));
}

TEST(SynthTest, MusicLoopsFoldTheirTailIntoTheStartWithoutASeam) {
    synth::Recipe r = parse(kLoop);
    synth::Audio a = synth::render(r);
    EXPECT_NEAR(a.seconds(), 4.0, 1e-6);
    // The last chord's release is heard at the very start, before the first chord swells.
    EXPECT_GT(std::abs(a.samples[0]), 0.01f);
    synth::Stats s = synth::measure(a, true);
    EXPECT_LT(s.seamJump, 0.1);
    EXPECT_LE(s.peakDb, r.peak + 1e-3);
}

TEST(SynthTest, NormalisesQuietAndLoudRecipesToTheSameLoudnessWithoutClipping) {
    for (const char* volume : {"0.02", "1", "40"}) {
        synth::Recipe r = parse(std::string("sound s\nloudness -18\ninstrument b\n  wave square\n  volume ") +
                                volume + "\nplay b A4 for 0.3\nplay b E5 at 0.4 for 0.1\n");
        synth::Audio a = synth::render(r);
        synth::Stats s = synth::measure(a, false);
        EXPECT_NEAR(s.loudestDb, -18, 0.1) << volume;
        EXPECT_LE(s.peakDb, -1 + 1e-3) << volume;
        // Short fades at both ends against clicks.
        EXPECT_EQ(a.samples.front(), 0.f);
        EXPECT_LT(std::abs(a.samples.back()), 0.01f);
    }
}

TEST(SynthTest, WritesWavClipsThatTheEngineReads) {
    synth::Recipe r =
        parse("sound s\nlength 0.5\nchannels 2\ninstrument b\n  wave triangle\nplay b C5 for 0.2\n");
    auto file = std::filesystem::temp_directory_path() / ("bm_synth_test.wav-" + std::to_string(::getpid()));
    std::string error;
    ASSERT_TRUE(synth::writeWav(synth::render(r), file.string(), error)) << error;
    auto clip = eng::AudioClip::loadFile(file, "s", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 44100);
}

TEST(SynthTest, ReadsNotesAndNamesTheLineOfEachMistake) {
    EXPECT_NEAR(synth::noteFrequency("A4"), 440, 1e-9);
    EXPECT_NEAR(synth::noteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(synth::noteFrequency("Bb2"), 116.5409, 1e-3);
    EXPECT_EQ(synth::noteFrequency("H2"), 0);
    // A '#' inside a note is a sharp; one that starts a word begins a comment.
    synth::Recipe sharp = parse("sound s\ninstrument a\nplay a C#5 at 0 for 0.1 # a sharp\n#play a C4\n");
    ASSERT_EQ(sharp.notes.size(), 1u);
    EXPECT_NEAR(sharp.notes[0].frequency, 554.365, 1e-2);

    struct Case {
        const char* text;
        const char* expected;
    };
    Case cases[] = {
        {"instrument a\n  wobble 3\n", "test.synth:2: unknown instrument setting \"wobble\""},
        {"instrument a\nplay b A4\n", "test.synth:2: no instrument \"b\""},
        {"music m\nbars 1\ninstrument a\npattern p a\n  C4 Q9\ntrack p\n",
         "test.synth:4: pattern \"p\": \"Q9\""},
        {"music m\nbars 1\ninstrument a\ntrack nope\n", "test.synth:4: no pattern \"nope\""},
    };
    for (auto& k : cases) {
        synth::Recipe r;
        std::vector<std::string> errors;
        EXPECT_FALSE(synth::parseRecipe(k.text, "test.synth", r, errors));
        ASSERT_FALSE(errors.empty()) << k.text;
        EXPECT_NE(errors[0].find(k.expected), std::string::npos) << errors[0];
    }
}
