#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// The random sound groups of SoundManager::playRandFx.
enum TYPE_RAND_FX { FX_HIT = 0, FX_TAKE_DAMAGE = 1, FX_SLASH = 2, FX_SWORD_SLASH = 3 };

/// The one sound hub of the app: the music source, two effect sources and every named
/// clip that gameplay and UI play. It keeps the master, music and effects switches of the
/// player's settings and silences the game while a rewarded advert plays.
///
/// The switches are read once at creation; afterwards only the toggles change them and
/// their stored values. Music that is switched off keeps playing at volume 0, so switching
/// it on again does not restart it.
class SoundManager final : public eng::Component {
public:
    using Clip = eng::Asset<eng::AudioClip>;

    /// The sound hub created last, or null.
    static SoundManager* Instance();

    void describe(eng::Fields& f) override;
    void onCreate() override;

    /// A one-shot on the effect source (silent while effects are off: its volume is 0).
    void playSoundFx(const Clip& eff);
    /// One clip of the group, picked at random, once on the second effect source;
    /// nothing while effects are off.
    void playRandFx(TYPE_RAND_FX type);
    /// One clip of the list, picked at random, once on the effect source; nothing for an
    /// empty list or while effects are off.
    void playRandFx(const std::vector<Clip>& arrClip);
    /// Puts the clip on the music source (when it holds another) and plays it from the start.
    void playSoundBG(const Clip& bg);
    void stopSoundBG();
    /// Stops the effect source and every extra source.
    void stopSoundEff();
    /// With music on: pauses it, and for a duration above 0 resumes it after that many
    /// seconds of game time.
    void musicWait(float duration);
    /// False just before a rewarded advert shows, true when it closes.
    void enableSoundInAds(bool isActive);

    void musicOn_Off();
    void effectOn_Off();
    /// Sets the master switch, stores it, and applies it to music and effects (in memory
    /// only: their own stored switches stay).
    void soundOn_Off(bool enable);
    void soundOn_Off();
    /// A clip on an extra source that is not playing (made when all are busy), looping
    /// when asked, after `delay` seconds when above 0. Its volume is the effect volume,
    /// or `vol` when above 0 and effects are on.
    eng::AudioSource* playSoundPrivate(const Clip& clipAudio, bool isLoop, float delay, float vol);
    /// The global listener volume, 1 or 0.
    void setEnableSound(bool enable);

    void setEnableEffect(bool enable);
    void setEnableMusic(bool enable);

    bool IsEnable() const { return isEnable_; }
    bool IsEnableMusic() const { return isEnableMusic_; }
    bool IsEnableEffect() const { return isEnableEffect_; }

    // Scene data.
    eng::Ref<eng::AudioSource> _soundBG, _soundEff, _soundEff2;
    float volumeMusicBg = 0.7f;  ///< music volume while music is on, 0..1
    /// Music.
    Clip musicBgMenu, musicBgGameplay, musicBgGameBoss;
    /// Effects.
    Clip effClickUI, effWin, effLose, effWalk, effRun, effJump, effLanding, effDash, effHit1;
    Clip effHit2, effHit3, effBeHit1, effBeHit2, effBeHit3, effBeHit4, effSwordSlash1;
    Clip effSwordSlash2, effSwordSlash3, effSwordSlash4, effRevive, effDeath, effShootFireball;
    Clip effExplode, effZombie1, effZombie2, effZombie3, effZombieDie, effCreeper, effEnderman;
    Clip effPig, effPigDie, effSpider, effSpiderDie, effBossTitan, effBossTitanDie;
    Clip effBossTitanRunning, effBossTitanBreak, effBossGhost, effBossDragon, effBossDie;
    Clip effSlash1, effSlash2, effSavePoint, effOpenDoor, effCollectCoin, effItemHealthTouch;
    Clip effItemHealthBeEat, effWeaponCollect, effItemChangeSkin, effEatingApple, effChestOpenning;
    Clip effChestBreak, effEatItemWeapon, effEatStar, effCoinUI, effUpgrade, effSpin, effStarKick;
    Clip effFlipCard, effGetNewSkin, effEatKey, effDoorOpen, effSpikeBreak;
    // The level's machines: lasers switching on, a laser's lever, bombs and their crane.
    Clip effLaserOn, effLaserSwitch, effElectricZap, effBombFuse, effBombMachine, effBombBlast;

    /// Extra effect sources made on demand on this object.
    std::vector<eng::Ref<eng::AudioSource>> mListAudioPrivate;

private:
    eng::Routine resumeMusicAfter(float duration);
    void setListenerVolume(float volume);
    const Clip& pick(const std::vector<const Clip*>& group);

    bool isEnable_ = true, isEnableMusic_ = true, isEnableEffect_ = true;
};

}  // namespace Drevak
