/*
 * Plays generated tones through the Audio system and checks timing, volume, voice limits and
 * streaming. An AudioSource starts voices in Audio; world frames move their time on, whether or
 * not a mixer channel makes them heard. The tests therefore keep two questions apart: isPlaying()
 * and active() must answer alike with and without a device, while sounding(), mixer volumes and
 * channel counts depend on it. Separate tests at the end load clips straight from files, with no
 * Audio object.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/scene/World.h"

using namespace eng;

namespace {

/// Writes a 16-bit mono tone of the given seconds as a WAV file.
std::filesystem::path writeTone(const std::string& name, float seconds) {
    // The process id keeps test programs that run side by side from overwriting each other's
    // files. Within one process the same name writes the same file again.
    auto file = std::filesystem::temp_directory_path() /
                ("bm_audio_test_" + name + "-" + std::to_string(::getpid()) + ".wav");
    const int rate = 22050;
    const uint32_t frames = uint32_t(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus 2 bytes
    // per sample. Half a second has 11025 samples, which gives 22086.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // A format block of 16 bytes follows: PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The later values must agree with 16-bit mono, thus rate *
    // 2 and 2.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // About a quarter of full scale, at 0.05 radians per sample or roughly 175 Hz. The cast goes
    // through int16_t because converting a negative double directly to an unsigned type is
    // undefined.
    for (uint32_t i = 0; i < frames; ++i)
        u16(uint16_t(int16_t(8000 * std::sin(i * 0.05))));
    // The stream is flushed and closed as it leaves scope, so the caller finds a complete file.
    return file;
}

std::shared_ptr<AudioClip> tone(const std::string& name, float seconds) {
    std::string error;
    auto c = AudioClip::loadFile(writeTone(name, seconds), name, error);
    // EXPECT rather than ASSERT, as ASSERT can only be used in functions that return void.
    EXPECT_TRUE(c) << error;
    return c;
}

}  // namespace

/// Runs each case with the mixer on the dummy driver (it plays, silently) and with no
/// device at all: the game must behave the same in both.
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    AudioTest() {
        // SDL reads this variable when its audio starts, so it must be set before Audio is
        // created.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        registerAudioTypes();
        audio = std::make_unique<Audio>(world, GetParam());
        speaker = world.create("Speaker");
        source = speaker->add<AudioSource>();
        source->setClip(tone("half", 0.5f));
    }
    ~AudioTest() override {
        // The sources must go while Audio still exists. Left to the members' own order, audio
        // would be destroyed before world, and the components would outlive it.
        world.clear();
        audio.reset();
    }
    void run(float seconds, float step = 0.05f) {
        // The small slack absorbs rounding in the summed steps, so that run(0.2f) is four frames
        // and not sometimes five.
        for (float t = 0; t < seconds - 1e-4f; t += step)
            world.frame(step);
    }
    // Declared before audio, whose constructor takes it.
    World world;
    std::unique_ptr<Audio> audio;
    SceneObject* speaker;
    AudioSource* source;
};

TEST_P(AudioTest, OpensTheDeviceWhenAskedAndOnlyThen) {
    EXPECT_EQ(audio->hasDevice(), GetParam());
    EXPECT_NEAR(source->clip->length(), 0.5f, 1e-4);
    EXPECT_EQ(source->clip->sampleRate(), 22050);
    // Length and sample rate are known either way; sample data for the mixer exists only with a
    // device.
    EXPECT_EQ(source->clip->chunk() != nullptr, GetParam());
}

TEST_P(AudioTest, PlaysForTheClipsLengthAndPauseResumesWhereItStopped) {
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->sounding(source->voice()), GetParam());
    run(0.2f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(audio->sounding(source->voice()));
    // Longer than the whole clip, to show that a paused voice neither advances nor expires.
    run(1.0f);
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->sounding(source->voice()), GetParam());
    run(0.2f);
    EXPECT_NEAR(source->time(), 0.4f, 1e-3);
    // 0.4 + 0.15 s passes the end at 0.5 s: the voice is given up, not just silent.
    run(0.15f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);

    // Play restarts; a loop goes on past its length and wraps its time.
    source->loop = true;
    source->play();
    run(0.3f);
    source->play();
    EXPECT_NEAR(source->time(), 0, 1e-6);
    // 0.7 s into a loop of 0.5 s reads as 0.2 s.
    run(0.7f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-3);
}

TEST_P(AudioTest, PlaysOnRealTimeThroughTimeScaleZero) {
    source->play();
    world.setTimeScale(0);
    run(0.3f);
    EXPECT_NEAR(source->time(), 0.3f, 1e-3);
}

TEST_P(AudioTest, DelayedPlayStartsAfterItsDelay) {
    source->playDelayed(0.3f);
    // A source counts as playing during its delay, though its time stands at 0 and no channel
    // sounds yet.
    EXPECT_TRUE(source->isPlaying());
    run(0.2f);
    EXPECT_FLOAT_EQ(source->time(), 0);
    EXPECT_FALSE(audio->sounding(source->voice()));
    run(0.2f);
    EXPECT_GT(source->time(), 0);
    EXPECT_EQ(audio->sounding(source->voice()), GetParam());
}

TEST_P(AudioTest, ListenerVolumeScalesEverythingAtOnceAndMutedMusicKeepsPlaying) {
    auto* music = world.create("Music")->add<AudioSource>();
    music->setClip(tone("loop", 1.0f));
    music->loop = true;
    music->volume = 0.5f;
    music->play();
    source->play();
    source->playOneShot(tone("blip", 0.1f), 0.5f);
    // A one-shot gets a voice of its own beside the source's main one: music, source and blip.
    EXPECT_EQ(audio->voiceCount(), 3u);
    if (GetParam()) {
        // SDL_mixer's full volume is 128, so 0.5 becomes 64.
        EXPECT_EQ(audio->mixerVolume(music->voice()), 64);
        EXPECT_EQ(audio->mixerVolume(source->voice()), 128);
    }
    // Reaches voices that are already playing without a frame in between. The source's own volume,
    // set further down, is checked after a frame.
    audio->setListenerVolume(0);
    if (GetParam()) {
        EXPECT_EQ(audio->mixerVolume(music->voice()), 0);
        EXPECT_EQ(audio->mixerVolume(source->voice()), 0);
    }
    audio->setListenerVolume(1);
    music->volume = 0;  // music "off": silent, still playing, so that turning it on does not restart it
    run(0.05f);
    EXPECT_TRUE(music->isPlaying());
    if (GetParam()) {
        EXPECT_EQ(audio->mixerVolume(music->voice()), 0);
        EXPECT_EQ(audio->mixerVolume(source->voice()), 128);
    }
    // 0.15 s in all is past the 0.1 s blip; the half-second source and the looping music remain.
    run(0.1f);
    EXPECT_EQ(audio->voiceCount(), 2u);  // the one-shot is over and its channel reclaimed
}

TEST_P(AudioTest, ManySoundsPlayAtOnceAndStopWithTheirObjects) {
    // Forty different clips, so the limit on repeats of one sound does not come into play.
    // SDL_mixer starts with 8 channels, so more have to be allocated.
    for (int i = 0; i < 40; ++i)
        source->playOneShot(tone("many" + std::to_string(i), 1.0f));
    EXPECT_EQ(audio->voiceCount(), 40u);
    if (GetParam()) {
        EXPECT_GE(audio->channelCount(), 40);
    }
    source->play();
    // Switching the object off ends its one-shots as well as its main voice.
    speaker->setActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);

    speaker->setActive(true);
    source->playOnEnable = true;
    // The flag acts on the change from inactive to active, so the object has to be switched off
    // and on again.
    speaker->setActive(false);
    speaker->setActive(true);
    EXPECT_TRUE(source->isPlaying());
    world.destroy(speaker);
    world.frame(0.05f);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_P(AudioTest, ABurstOfOneSoundIsHeardAFewTimesAndTheRestKeepTimeSilently) {
    // Twelve coins caught in one moment would sum past full scale.
    auto coin = tone("coin", 0.5f);
    std::vector<Audio::VoiceId> burst;
    for (int i = 0; i < 12; ++i)
        burst.push_back(audio->start(coin, source, 1, false));
    const auto heard = [&] {
        return std::count_if(burst.begin(), burst.end(),
                             [&](Audio::VoiceId v) { return audio->sounding(v); });
    };
    // Three of the twelve get a channel; the others stay active and go on counting their time.
    EXPECT_EQ(heard(), GetParam() ? 3 : 0);
    EXPECT_TRUE(std::all_of(burst.begin(), burst.end(), [&](Audio::VoiceId v) { return audio->active(v); }));
    // Another sound is not held back, and the same one is heard again a moment later.
    Audio::VoiceId other = audio->start(tone("other", 0.5f), source, 1, false);
    // The burst's half-second voices are still active after 0.15 s, so what limits a sound is how
    // close together its starts are, not how many copies are running.
    run(0.15f);
    Audio::VoiceId later = audio->start(coin, source, 1, false);
    if (GetParam()) {
        EXPECT_TRUE(audio->sounding(other));
        EXPECT_TRUE(audio->sounding(later));
    }
}

TEST_P(AudioTest, LongClipsStreamOneAtATimeAndTheOtherKeepsTime) {
    // Music-length clips go through the mixer's one stream; the second takes it over.
    auto first = tone("music_a", AudioClip::kStreamSeconds + 1);
    auto second = tone("music_b", AudioClip::kStreamSeconds + 1);
    ASSERT_TRUE(first->streams());
    EXPECT_FALSE(source->clip->streams());
    source->setClip(first);
    source->loop = true;
    source->volume = 0.5f;
    source->play();
    run(0.2f);
    EXPECT_EQ(audio->sounding(source->voice()), GetParam());
    // A voice that has no channel reports -1.
    EXPECT_EQ(audio->mixerVolume(source->voice()), GetParam() ? MIX_MAX_VOLUME / 2 : -1);

    auto* other = world.create("Other")->add<AudioSource>();
    other->setClip(second);
    other->play();
    run(0.2f);
    EXPECT_EQ(audio->sounding(other->voice()), GetParam());
    EXPECT_FALSE(audio->sounding(source->voice())) << "the stream went to the second";
    EXPECT_TRUE(audio->active(source->voice())) << "the first keeps its time in silence";
    // 0.2 s with the stream and 0.2 s without it; the tolerance is a little more than one 0.05 s
    // frame.
    EXPECT_NEAR(audio->time(source->voice()), 0.4f, 0.06f);

    source->pause();
    other->stop();
    EXPECT_FALSE(audio->sounding(other->voice()));
}

// Runs each TEST_P twice, and the suffix in the test's name tells which mode failed.
INSTANTIATE_TEST_SUITE_P(DeviceAndSilence, AudioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DummyDevice" : "NoDevice"; });

TEST(AudioClipTest, ReadsLengthsOfWavAndOggAndNamesBadFiles) {
    std::string error;
    auto wav = AudioClip::loadFile(writeTone("len", 1.25f), "len", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_NEAR(wav->length(), 1.25f, 1e-4);
    // A file cut short plays what it holds: its length comes from the bytes there, not
    // from the size its header promises.
    auto cut = writeTone("cut", 3.0f);
    // Behind the 44 header bytes, 3 s of tone are 132300 bytes, or 44100 per second. Keeping one
    // second's worth leaves a header that still claims three.
    const double bytesPerSecond = double(std::filesystem::file_size(cut) - 44) / 3.0;
    std::filesystem::resize_file(cut, 44 + uint64_t(bytesPerSecond));
    auto shortWav = AudioClip::loadFile(cut, "cut", error);
    ASSERT_TRUE(shortWav) << error;
    EXPECT_NEAR(shortWav->length(), 1.0f, 1e-3);
    // Found next to this source file, so the source tree has to be there when the test runs.
    auto ogg = AudioClip::loadFile(std::filesystem::path(__FILE__).parent_path() / "tone.ogg", "tone", error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_NEAR(ogg->length(), 0.75f, 1e-3);
    EXPECT_EQ(ogg->sampleRate(), 44100);

    auto bad =
        std::filesystem::temp_directory_path() / ("bm_audio_test_bad.wav-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, before the file is loaded.
    std::ofstream(bad) << "not a sound";
    EXPECT_FALSE(AudioClip::loadFile(bad, "bad", error));
    EXPECT_NE(error.find("bm_audio_test_bad.wav"), std::string::npos);
    EXPECT_FALSE(AudioClip::loadFile("/nonexistent/x.wav", "x", error));
}
