/*
 * Plays the game's music and effects and turns the player's switches into source volumes. onCreate
 * publishes the instance, reads the stored switches and applies them through setEnableEffect and
 * setEnableMusic, which the toggles use later as well. Music has one source; effects go to
 * _soundEff, _soundEff2 or a pool of extra sources that playSoundPrivate grows on demand. Source
 * references are tested before use, so one that is not set in the scene is skipped.
 */
#include "foundation/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/save/PlayerPrefsUtil.h"

namespace Drevak {
namespace {
// The hub made last; a reference, so that a relaunched app never sees the last one's.
eng::Ref<SoundManager>& instanceSlot() {
    static eng::Ref<SoundManager> slot;
    return slot;
}
using orvex::sdk::PlayerPrefsUtil;
}  // namespace

SoundManager* SoundManager::Instance() {
    return instanceSlot().get();
}

void SoundManager::describe(eng::Fields& f) {
    // Each key repeats its member's name. onCreate needs _soundBG, _soundEff and volumeMusicBg to
    // be filled in already, or the stored switches do not reach the sources. The switches
    // themselves are not listed, as they come from PlayerPrefsUtil.
    f("_soundBG", _soundBG);
    f("_soundEff", _soundEff);
    f("_soundEff2", _soundEff2);
    f("volumeMusicBg", volumeMusicBg);
    f("musicBgMenu", musicBgMenu);
    f("musicBgGameplay", musicBgGameplay);
    f("musicBgGameBoss", musicBgGameBoss);
    f("effClickUI", effClickUI);
    f("effWin", effWin);
    f("effLose", effLose);
    f("effWalk", effWalk);
    f("effRun", effRun);
    f("effJump", effJump);
    f("effLanding", effLanding);
    f("effDash", effDash);
    f("effHit1", effHit1);
    f("effHit2", effHit2);
    f("effHit3", effHit3);
    f("effBeHit1", effBeHit1);
    f("effBeHit2", effBeHit2);
    f("effBeHit3", effBeHit3);
    f("effBeHit4", effBeHit4);
    f("effSwordSlash1", effSwordSlash1);
    f("effSwordSlash2", effSwordSlash2);
    f("effSwordSlash3", effSwordSlash3);
    f("effSwordSlash4", effSwordSlash4);
    f("effRevive", effRevive);
    f("effDeath", effDeath);
    f("effShootFireball", effShootFireball);
    f("effExplode", effExplode);
    f("effZombie1", effZombie1);
    f("effZombie2", effZombie2);
    f("effZombie3", effZombie3);
    f("effZombieDie", effZombieDie);
    f("effCreeper", effCreeper);
    f("effEnderman", effEnderman);
    f("effPig", effPig);
    f("effPigDie", effPigDie);
    f("effSpider", effSpider);
    f("effSpiderDie", effSpiderDie);
    f("effBossTitan", effBossTitan);
    f("effBossTitanDie", effBossTitanDie);
    f("effBossTitanRunning", effBossTitanRunning);
    f("effBossTitanBreak", effBossTitanBreak);
    f("effBossGhost", effBossGhost);
    f("effBossDragon", effBossDragon);
    f("effBossDie", effBossDie);
    f("effSlash1", effSlash1);
    f("effSlash2", effSlash2);
    f("effSavePoint", effSavePoint);
    f("effOpenDoor", effOpenDoor);
    f("effCollectCoin", effCollectCoin);
    f("effItemHealthTouch", effItemHealthTouch);
    f("effItemHealthBeEat", effItemHealthBeEat);
    f("effWeaponCollect", effWeaponCollect);
    f("effItemChangeSkin", effItemChangeSkin);
    f("effEatingApple", effEatingApple);
    f("effChestOpenning", effChestOpenning);
    f("effChestBreak", effChestBreak);
    f("effEatItemWeapon", effEatItemWeapon);
    f("effEatStar", effEatStar);
    f("effCoinUI", effCoinUI);
    f("effUpgrade", effUpgrade);
    f("effSpin", effSpin);
    f("effStarKick", effStarKick);
    f("effFlipCard", effFlipCard);
    f("effGetNewSkin", effGetNewSkin);
    f("effEatKey", effEatKey);
    f("effDoorOpen", effDoorOpen);
    f("effSpikeBreak", effSpikeBreak);
    f("effLaserOn", effLaserOn);
    f("effLaserSwitch", effLaserSwitch);
    f("effElectricZap", effElectricZap);
    f("effBombFuse", effBombFuse);
    f("effBombMachine", effBombMachine);
    f("effBombBlast", effBombBlast);
}

void SoundManager::onCreate() {
    // A hub created later takes over the slot, and Instance answers with that one from then on.
    instanceSlot() = this;
    mListAudioPrivate.clear();
    // Any stored value above 0 counts as on; 0 and negative values count as off.
    isEnable_ = PlayerPrefsUtil::AudioSetting() > 0;
    isEnableEffect_ = PlayerPrefsUtil::SoundFxSetting() > 0;
    isEnableMusic_ = PlayerPrefsUtil::MusicSetting() > 0;
    if (!isEnable_) {
        // The master switch wins for this run; the stored switches stay as they are.
        isEnableEffect_ = false;
        isEnableMusic_ = false;
    }
    // These calls set volumes and store nothing. With the master stored as 0 and music as 1, the
    // music source gets volume 0 while the stored music switch stays 1.
    setEnableEffect(isEnableEffect_);
    setEnableMusic(isEnableMusic_);
}

void SoundManager::playSoundFx(const Clip& eff) {
    if (eng::AudioSource* src = _soundEff.get(); src && eff) src->playOneShot(eff);
}

// The group must not be empty, and the index relies on range leaving out its upper bound: three
// entries give 0, 1 or 2. The result refers to the clip behind the pointer, not to the vector, so
// it stays valid after the caller's temporary group is gone.
const SoundManager::Clip& SoundManager::pick(const std::vector<const Clip*>& group) {
    return *group[size_t(world().random().range(0, int(group.size())))];
}

void SoundManager::playRandFx(TYPE_RAND_FX type) {
    // The switch is tested here because setEnableEffect does not touch the volume of _soundEff2.
    if (!isEnableEffect_) return;
    eng::AudioSource* src = _soundEff2.get();
    if (!src) return;
    const Clip* chosen = nullptr;
    switch (type) {
        case FX_HIT:
            chosen = &pick({&effHit1, &effHit2, &effHit3});
            break;
        case FX_SLASH:
            chosen = &pick({&effSlash1, &effSlash2});
            break;
        case FX_SWORD_SLASH:
            chosen = &pick({&effSwordSlash1, &effSwordSlash2, &effSwordSlash3, &effSwordSlash4});
            break;
        // An unknown value falls in with the damage group, so chosen is set on every path.
        case FX_TAKE_DAMAGE:
        default:
            chosen = &pick({&effBeHit1, &effBeHit2, &effBeHit3, &effBeHit4});
            break;
    }
    // A clip left unset in the scene can still be picked; the call is then silent.
    if (*chosen) src->playOneShot(*chosen);
}

void SoundManager::playRandFx(const std::vector<Clip>& arrClip) {
    if (arrClip.empty() || !isEnableEffect_) return;
    const Clip& c = arrClip[size_t(world().random().range(0, int(arrClip.size())))];
    if (eng::AudioSource* src = _soundEff.get(); src && c) src->playOneShot(c);
}

void SoundManager::playSoundBG(const Clip& bg) {
    eng::AudioSource* src = _soundBG.get();
    if (!bg || !src) return;
    // Assigning only a different clip leaves the source's clip alone when the same music is asked
    // for again; play is called in both cases.
    if (src->clip.ptr != bg.ptr) src->clip = bg;
    src->play();
}

void SoundManager::stopSoundBG() {
    if (eng::AudioSource* src = _soundBG.get()) src->stop();
}

void SoundManager::stopSoundEff() {
    if (eng::AudioSource* src = _soundEff.get()) src->stop();
    for (auto& ref : mListAudioPrivate)
        if (eng::AudioSource* src = ref.get()) src->stop();
}

// With a duration of 0 or less no resume is scheduled, and the music stays paused until something
// else unpauses or plays it.
void SoundManager::musicWait(float duration) {
    if (!isEnableMusic_) return;
    eng::AudioSource* src = _soundBG.get();
    if (!src) return;
    src->pause();
    if (duration > 0) start(resumeMusicAfter(duration));
}

eng::Routine SoundManager::resumeMusicAfter(float duration) {
    co_await eng::seconds(duration);
    // The source is looked up again after the wait, since it may have gone in the meantime.
    if (eng::AudioSource* src = _soundBG.get()) src->unPause();
}

void SoundManager::enableSoundInAds(bool isActive) {
    // With effects on, several sources may be sounding, so the listener is muted as a whole. With
    // effects off, only the music can be heard, and pausing its source is enough.
    if (isEnableEffect_) {
        // The listener volume silences music as well.
        setListenerVolume(isActive ? 1.0f : 0.0f);
        return;
    }
    if (!isEnableMusic_) return;
    eng::AudioSource* music = _soundBG.get();
    if (!music) return;
    if (!isActive && music->isPlaying())
        music->pause();
    else if (isActive && music->isPaused())
        music->unPause();
}

void SoundManager::musicOn_Off() {
    isEnableMusic_ = !isEnableMusic_;
    // The new state is stored first and then applied as a volume; the music source is neither
    // stopped nor restarted.
    PlayerPrefsUtil::setMusicSetting(isEnableMusic_ ? 1 : 0);
    setEnableMusic(isEnableMusic_);
}

void SoundManager::effectOn_Off() {
    isEnableEffect_ = !isEnableEffect_;
    PlayerPrefsUtil::setSoundFxSetting(isEnableEffect_ ? 1 : 0);
    setEnableEffect(isEnableEffect_);
}

void SoundManager::soundOn_Off(bool enable) {
    isEnable_ = enable;
    // Only the master value is stored. Switching the master on turns both music and effects on in
    // memory, even if one of them is stored as off; that stored value is read again at the next
    // creation.
    PlayerPrefsUtil::setAudioSetting(enable ? 1 : 0);
    setEnableEffect(enable);
    setEnableMusic(enable);
}

void SoundManager::soundOn_Off() {
    soundOn_Off(!isEnable_);
}

// Reuses the first extra source that is not playing, so the returned pointer is the caller's only
// while its sound lasts: once it stops, a later call may give the same source another clip. A
// looping sound holds its source until it is stopped.
eng::AudioSource* SoundManager::playSoundPrivate(const Clip& clipAudio, bool isLoop, float delay, float vol) {
    eng::AudioSource* src = nullptr;
    for (auto& ref : mListAudioPrivate)
        if (eng::AudioSource* s = ref.get(); s && !s->isPlaying()) {
            src = s;
            break;
        }
    if (!src) {
        src = object().add<eng::AudioSource>();
        mListAudioPrivate.push_back(src);
    }
    src->loop = isLoop;
    float effectVolume = _soundEff ? _soundEff->volume : (isEnableEffect_ ? 1.0f : 0.0f);
    // The condition reads as (vol > 0 and effects on). A vol of 0.4 gives 0.4 with effects on;
    // with effects off the volume of _soundEff is used, which setEnableEffect has set to 0.
    src->volume = vol > 0 && isEnableEffect_ ? vol : effectVolume;
    src->clip = clipAudio;
    if (delay > 0)
        src->playDelayed(delay);
    else
        src->play();
    return src;
}

// Changes the listener only: the three switches and their stored values stay as they are.
void SoundManager::setEnableSound(bool enable) {
    setListenerVolume(enable ? 1.0f : 0.0f);
}

void SoundManager::setListenerVolume(float volume) {
    if (eng::Audio* audio = eng::Audio::of(world()))
        audio->setListenerVolume(volume);
    else
        eng::log::warn("sound hub: no audio service to set the listener volume on");
}

void SoundManager::setEnableEffect(bool enable) {
    isEnableEffect_ = enable;
    float v = enable ? 1.0f : 0.0f;
    if (eng::AudioSource* src = _soundEff.get()) src->volume = v;
    // Extra sources get the same 0 or 1, whatever vol they were started with, so sounds already
    // playing follow the switch too.
    for (auto& ref : mListAudioPrivate)
        if (eng::AudioSource* src = ref.get()) src->volume = v;
}

void SoundManager::setEnableMusic(bool enable) {
    isEnableMusic_ = enable;
    // Switching on restores volumeMusicBg, 0.7 unless the scene says otherwise, not full volume.
    if (eng::AudioSource* src = _soundBG.get()) src->volume = enable ? volumeMusicBg : 0.0f;
}

}  // namespace Drevak
