#pragma once
#include "engine/scene/Fields.h"
#include "engine/ui/UiButton.h"
#include "foundation/screens/SingletonPopup.h"

namespace Drevak {

/// The pause menu: music, sound effects and vibration switches, home, restart and close.
/// Opening it has paused the level; close resumes it, home and restart end it.
class SettingPopupCtl final : public GamePlugins::SingletonPopup<SettingPopupCtl> {
public:
    eng::Ref<eng::UiButton> buttonClose, buttonMusic, buttonSoundFx, buttonVibration, buttonHome,
        buttonRestart;
    /// The "on" marks of the three switches.
    eng::Ref<eng::SceneObject> checkMusic, checkSoundFx, checkVibration;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onStart() override;

    void OnClose();
    void OnMusic();
    void OnSoundFx();
    void OnVibration();
    void OnHome();
    void OnRestart();
    static void CheckStatus(eng::SceneObject* obj, bool on);
};

}  // namespace Drevak
