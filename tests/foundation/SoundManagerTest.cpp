/*
 * Drives the sound hub through a real audio engine on SDL's dummy driver and checks volumes,
 * playback and stored switches. The fixture builds the hub with three sources and puts one short
 * tone in its clip slots, so the tests tell sounds apart by source and voice count, not by
 * content. Stored settings have to be written before makeHub, because the hub takes them over when
 * it is created. Time moves on only through advance, so checks without it see the immediate effect
 * of a call.
 */
#include <cstdlib>
#include <filesystem>

#include "AppHarness.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/PlayerPrefsUtil.h"

using namespace foundation_test;
using namespace Drevak;
using orvex::sdk::PlayerPrefsUtil;

namespace {

class SoundHub : public AppHarness {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it is set before anything opens a
        // device; the tests then run on machines without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AppHarness::SetUp();
        eng::registerAudioTypes();
        audio = &eng::installAudio(*engine, true);
        std::string error;
        auto file = std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/engine/audio/tone.ogg";
        tone.ptr = eng::AudioClip::loadFile(file, "tone", error);
        ASSERT_TRUE(tone) << error;
    }
    /// The hub as the scene holds it: three sources on its object, every clip set.
    SoundManager* makeHub() {
        eng::SceneObject* obj = world().create("SoundManager");
        // The object stays inactive while its sources and clips are wired up, so that whatever
        // activation runs finds them in place.
        obj->setActive(false);
        music = obj->add<eng::AudioSource>();
        music->loop = true;
        effects = obj->add<eng::AudioSource>();
        hits = obj->add<eng::AudioSource>();
        auto* hub = obj->add<SoundManager>();
        hub->_soundBG = music;
        hub->_soundEff = effects;
        hub->_soundEff2 = hits;
        // The list holds the addresses of the hub's fields, so the assignment below fills the
        // fields themselves and not copies.
        for (auto* c : {&hub->musicBgMenu, &hub->effHit1, &hub->effHit2, &hub->effHit3, &hub->effBeHit1,
                        &hub->effBeHit2, &hub->effBeHit3, &hub->effBeHit4, &hub->effSlash1, &hub->effSlash2,
                        &hub->effSwordSlash1, &hub->effSwordSlash2, &hub->effSwordSlash3,
                        &hub->effSwordSlash4, &hub->effClickUI})
            *c = tone;
        obj->setActive(true);
        return hub;
    }
    /// Voices sounding now (sources and one-shots).
    size_t voices() const { return audio->voiceCount(); }

    // Borrowed from the engine, so it has to be fetched again after relaunch.
    eng::Audio* audio = nullptr;
    eng::Asset<eng::AudioClip> tone;
    // Owned by the hub's scene object and replaced by each makeHub call; pointers from before a
    // relaunch must not be used.
    eng::AudioSource *music = nullptr, *effects = nullptr, *hits = nullptr;
};

}  // namespace

TEST_F(SoundHub, StoredSwitchesAreReadAtCreationAndTheMasterSwitchWins) {
    struct Case {
        const char* what;
        int audio, fx, musicStored;
        bool on, musicOn, effectsOn;
        float musicVolume, effectVolume;
    };
    // A stored value of -1 means the setting is not written, which leaves the hub to its defaults.
    // The later rows write all three settings, so they don't depend on what an earlier row stored.
    const Case cases[] = {
        {"fresh install", -1, -1, -1, true, true, true, 0.7f, 1},
        {"effects off", 1, 0, 1, true, true, false, 0.7f, 0},
        {"music off", 1, 1, 0, true, false, true, 0, 1},
        {"master off", 0, 1, 1, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        audio = &eng::installAudio(*engine, true);
        // Written before makeHub, since the hub reads the switches at creation.
        if (c.audio >= 0) PlayerPrefsUtil::setAudioSetting(c.audio);
        if (c.fx >= 0) PlayerPrefsUtil::setSoundFxSetting(c.fx);
        if (c.musicStored >= 0) PlayerPrefsUtil::setMusicSetting(c.musicStored);
        SoundManager* hub = makeHub();
        // The instance has to be this round's hub, not one left from the case before.
        EXPECT_EQ(SoundManager::Instance(), hub);
        EXPECT_EQ(hub->IsEnable(), c.on);
        EXPECT_EQ(hub->IsEnableMusic(), c.musicOn);
        EXPECT_EQ(hub->IsEnableEffect(), c.effectsOn);
        EXPECT_FLOAT_EQ(music->volume, c.musicVolume);
        EXPECT_FLOAT_EQ(effects->volume, c.effectVolume);
        // The master switch changes nothing that is stored.
        if (c.audio == 0) {
            EXPECT_EQ(PlayerPrefsUtil::SoundFxSetting(), 1);
            EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
        }
    }
}

TEST_F(SoundHub, MusicSwitchedOffKeepsPlayingSilentlyAndTheTogglesStoreTheirSwitch) {
    SoundManager* hub = makeHub();
    hub->playSoundBG(hub->musicBgMenu);
    advance(0.2f);
    hub->musicOn_Off();
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 0);
    EXPECT_FLOAT_EQ(music->volume, 0);
    EXPECT_TRUE(music->isPlaying());
    // Taken after muting, about 0.2 s into the clip. A restart at either toggle would put the
    // later reading back near 0 and fail the comparison below.
    float before = music->time();
    advance(0.2f);
    hub->musicOn_Off();
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), before) << "not restarted";

    hub->effectOn_Off();
    EXPECT_EQ(PlayerPrefsUtil::SoundFxSetting(), 0);
    EXPECT_FLOAT_EQ(effects->volume, 0);

    // The master toggle stores only its own switch and applies it to both.
    hub->soundOn_Off(false);
    // At this point the music switch is stored as 1 and the effects switch as 0; the master toggle
    // must leave both as they are.
    EXPECT_EQ(PlayerPrefsUtil::AudioSetting(), 0);
    EXPECT_EQ(PlayerPrefsUtil::MusicSetting(), 1);
    EXPECT_FALSE(hub->IsEnableMusic());
    // Without an argument the call flips the master switch back on. It turns effects on for this
    // session although their stored switch is still 0, so the live state and the stored one can
    // differ.
    hub->soundOn_Off();
    EXPECT_TRUE(hub->IsEnableMusic() && hub->IsEnableEffect());
    EXPECT_EQ(PlayerPrefsUtil::SoundFxSetting(), 0) << "still as the effects toggle left it";
}

TEST_F(SoundHub, ARewardedAdvertSilencesTheGameUntilItCloses) {
    // Effects on: the listener volume does it, for music too.
    SoundManager* hub = makeHub();
    hub->playSoundBG(hub->musicBgMenu);
    hub->enableSoundInAds(false);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0);
    // The source itself keeps running; it is the listener volume of 0 that makes it inaudible.
    EXPECT_TRUE(music->isPlaying());
    hub->enableSoundInAds(true);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);

    // Effects off, music on: the music pauses and goes on from where it stopped.
    hub->effectOn_Off();
    advance(0.1f);
    hub->enableSoundInAds(false);
    EXPECT_TRUE(music->isPaused());
    // The clip position is noted while paused. Had the music kept running, the 0.3 s advance would
    // put it far outside the 0.001 s tolerance.
    float at = music->time();
    advance(0.3f);
    hub->enableSoundInAds(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), at, 1e-3);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);

    // Both off: nothing changes.
    hub->musicOn_Off();
    // Effects are still off from the step above, so with music off too there is nothing to
    // silence. The muted music goes on playing, as it does after an ordinary toggle.
    hub->enableSoundInAds(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 1);
}

TEST_F(SoundHub, RandomGroupsPlayOnTheSecondSourceAndNotAtAllWithEffectsOff) {
    SoundManager* hub = makeHub();
    for (TYPE_RAND_FX type : {FX_HIT, FX_TAKE_DAMAGE, FX_SLASH, FX_SWORD_SLASH}) {
        // Counted anew for each group, because no time passes and the earlier one-shots are still
        // sounding.
        size_t before = voices();
        hub->playRandFx(type);
        EXPECT_EQ(voices(), before + 1) << "group " << int(type);
    }
    hub->playRandFx(std::vector<SoundManager::Clip>{tone, tone});
    // An empty list has nothing to pick from and must be accepted without trouble.
    hub->playRandFx(std::vector<SoundManager::Clip>{});
    // Clears the one-shots so that the checks with effects off start from zero voices.
    hits->stop();
    effects->stop();
    ASSERT_EQ(voices(), 0u);

    hub->effectOn_Off();
    hub->playRandFx(FX_HIT);
    hub->playRandFx(std::vector<SoundManager::Clip>{tone});
    EXPECT_EQ(voices(), 0u) << "hits keep their volume, so they must not start at all";
    hub->playSoundFx(hub->effClickUI);
    EXPECT_FLOAT_EQ(effects->volume, 0) << "a plain one-shot plays on the muted effect source";
}

TEST_F(SoundHub, MusicWaitPausesForThatMuchGameTime) {
    SoundManager* hub = makeHub();
    hub->playSoundBG(hub->musicBgMenu);
    hub->musicWait(0.5f);
    EXPECT_TRUE(music->isPaused());
    // The wait is 0.5 s: at 0.4 s the music is still paused, and at 0.6 s it must have resumed by
    // itself.
    advance(0.4f);
    EXPECT_TRUE(music->isPaused());
    advance(0.2f);
    EXPECT_TRUE(music->isPlaying());

    // A private source takes the effect volume, or its own while effects are on.
    eng::AudioSource* extra = hub->playSoundPrivate(tone, true, 0, 0.3f);
    EXPECT_FLOAT_EQ(extra->volume, 0.3f);
    EXPECT_TRUE(extra->loop && extra->isPlaying());
    // The first source loops and so stays busy, which forces the second call to use another.
    EXPECT_NE(hub->playSoundPrivate(tone, false, 0, 0), extra) << "the busy one is not reused";
    // A looping private source doesn't end by itself, so this call has to reach the private
    // sources as well as the shared one.
    hub->stopSoundEff();
    EXPECT_FALSE(extra->isPlaying());
}
