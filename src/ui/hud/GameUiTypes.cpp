#include "ui/hud/GameUiTypes.h"

#include "engine/scene/Registry.h"
#include "ui/hud/KeyHint.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"
#include "ui/popups/SettingPopupCtl.h"
#include "ui/progression/ProgressionSetup.h"

namespace Drevak {

void registerGameUiTypes() {
    eng::Registry::add<PlayScreenCtl>("PlayScreenCtl");
    eng::Registry::add<KeyHint>("KeyHint");
    eng::Registry::add<StarBar>("StarBar");
    eng::Registry::add<KeyBar>("KeyBar");
    eng::Registry::add<HealBar>("HealBar");
    eng::Registry::add<FillBar>("FillBar");
    eng::Registry::add<SpriteBar>("SpriteBar");
    eng::Registry::add<SettingPopupCtl>("SettingPopupCtl");
    eng::Registry::add<MainScreenCtl>("MainScreenCtl");
    eng::Registry::add<TopUI>("TopUI");
    eng::Registry::add<CoinFx>("CoinFx");
    eng::Registry::add<LevelPickPopupCtl>("LevelPickPopupCtl");
    eng::Registry::add<LevelPick>("LevelPick");
    eng::Registry::add<KeepPlayingPopup>("KeepPlayingPopup");
    eng::Registry::add<WinPopupCrl>("WinPopupCrl");
    eng::Registry::add<StarUI>("StarUI");
    eng::Registry::add<RescuePopup>("RescuePopup");
    eng::Registry::add<LosePopupCtl>("LosePopupCtl");
    eng::Registry::add<RevivePopupCtl>("RevivePopupCtl");
    registerProgressionTypes();
}

}  // namespace Drevak
