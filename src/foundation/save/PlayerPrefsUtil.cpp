/*
 * Maps each player setting to one fixed key of the preference store through PlayerPrefsBase.
 * Nothing is cached, so a change is visible to the next read.
 */
#include "foundation/save/PlayerPrefsUtil.h"

#include "foundation/save/PlayerPrefsBase.h"

namespace orvex::sdk {
namespace {
int get(const char* key, int def) {
    return PlayerPrefsBase::Instance().getInt(key, def);
}
// Stores the int as given, with no check for 0 or 1.
void set(const char* key, int v) {
    PlayerPrefsBase::Instance().setInt(key, v);
}
}  // namespace

int PlayerPrefsUtil::AudioSetting() {
    return get("audio_setting", 1);
}
void PlayerPrefsUtil::setAudioSetting(int v) {
    set("audio_setting", v);
}
int PlayerPrefsUtil::SoundFxSetting() {
    return get("SoundFxSetting", 1);
}
void PlayerPrefsUtil::setSoundFxSetting(int v) {
    set("SoundFxSetting", v);
}
int PlayerPrefsUtil::MusicSetting() {
    return get("MusicSetting", 1);
}
void PlayerPrefsUtil::setMusicSetting(int v) {
    set("MusicSetting", v);
}
// This key is shared with the device bridge, so both must change together.
int PlayerPrefsUtil::VibrateSetting() {
    return get("key_config_vibrate", 1);
}
void PlayerPrefsUtil::setVibrateSetting(int v) {
    set("key_config_vibrate", v);
}
// Unlike the switches above, this starts at 0.
int PlayerPrefsUtil::is_show_rate() {
    return get("is_show_rate", 0);
}
void PlayerPrefsUtil::set_is_show_rate(int v) {
    set("is_show_rate", v);
}

}  // namespace orvex::sdk
