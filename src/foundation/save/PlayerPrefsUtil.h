#pragma once

namespace orvex::sdk {

/// The player's settings, each one int over one key of the preference store. Flags are
/// 1 for on and 0 for off.
class PlayerPrefsUtil {
public:
    /// "audio_setting", default 1: the sound hub's master switch (0 starts music and
    /// effects off).
    static int AudioSetting();
    static void setAudioSetting(int v);
    /// "SoundFxSetting", default 1: effects on while above 0.
    static int SoundFxSetting();
    static void setSoundFxSetting(int v);
    /// "MusicSetting", default 1: music on while above 0.
    static int MusicSetting();
    static void setMusicSetting(int v);
    /// "key_config_vibrate", default 1. The device bridge reads the same key directly.
    static int VibrateSetting();
    static void setVibrateSetting(int v);
    /// "is_show_rate", default 0: 1 once the player has pressed the rate button.
    static int is_show_rate();
    static void set_is_show_rate(int v);
};

}  // namespace orvex::sdk
