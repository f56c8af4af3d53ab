/*
 * Links the foundation's component classes to the names that scene and template data use for them,
 * with one eng::Registry::add call per type; it has to run before data that names these types is
 * loaded.
 */
#include "foundation/FoundationSetup.h"

#include "engine/scene/Registry.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/ImageLoader.h"
#include "foundation/save/DataManager.h"
#include "foundation/screens/BasePopup.h"
#include "foundation/screens/BaseScreen.h"
#include "foundation/screens/PopupManager.h"
#include "foundation/screens/ScreenManager.h"
#include "foundation/util/CameraPropertyOverrider.h"
#include "foundation/util/CanvasPropertyOverrider.h"
#include "foundation/util/FPSController.h"
#include "foundation/util/ImageChange.h"
#include "foundation/util/PoolingObject.h"
#include "foundation/util/RefreshLayoutGroup.h"
#include "foundation/util/RoutineHost.h"
#include "foundation/util/TestEvents.h"

namespace Drevak {

// A new component class that data should be able to name needs its own line here. The string is
// the contract with stored data: the C++ class can be renamed freely, while changing the string
// breaks data that still uses the old one.
void registerFoundationTypes() {
    eng::Registry::add<DataManager>("DataManager");
    eng::Registry::add<SkinData>("SkinData");
    eng::Registry::add<PoolingObject>("PoolingObject");
    eng::Registry::add<RoutineHost>("RoutineHost");
    eng::Registry::add<CanvasPropertyOverrider>("CanvasPropertyOverrider");
    eng::Registry::add<CameraPropertyOverrider>("CameraPropertyOverrider");
    eng::Registry::add<RefreshLayoutGroup>("RefreshLayoutGroup");
    eng::Registry::add<ImageChange>("ImageChange");
    eng::Registry::add<FPSController>("FPSController");
    eng::Registry::add<Test>("Test");
    eng::Registry::add<Test1>("Test1");
    // Names leave out the namespace, so classes from GamePlugins, orvex::sdk and Drevak share one
    // set of names and must not collide.
    eng::Registry::add<GamePlugins::ScreenManager>("ScreenManager");
    eng::Registry::add<GamePlugins::PopupManager>("PopupManager");
    eng::Registry::add<GamePlugins::BaseScreen>("BaseScreen");
    eng::Registry::add<GamePlugins::BasePopup>("BasePopup");
    eng::Registry::add<SoundManager>("SoundManager");
    eng::Registry::add<orvex::sdk::DownLoadUtil>("DownLoadUtil");
    eng::Registry::add<orvex::sdk::ImageLoader>("ImageLoader");
}

}  // namespace Drevak
