#include "foundation/FoundationSetup.h"

#include "engine/scene/Registry.h"
#include "foundation/save/DataManager.h"
#include "foundation/util/CameraPropertyOverrider.h"
#include "foundation/util/CanvasPropertyOverrider.h"
#include "foundation/util/FPSController.h"
#include "foundation/util/ImageChange.h"
#include "foundation/util/PoolingObject.h"
#include "foundation/util/RefreshLayoutGroup.h"
#include "foundation/util/RoutineHost.h"
#include "foundation/util/TestEvents.h"

namespace Drevak {

void registerFoundationTypes() {
    eng::Registry::add<DataManager>("DataManager");
    eng::Registry::add<PoolingObject>("PoolingObject");
    eng::Registry::add<RoutineHost>("RoutineHost");
    eng::Registry::add<CanvasPropertyOverrider>("CanvasPropertyOverrider");
    eng::Registry::add<CameraPropertyOverrider>("CameraPropertyOverrider");
    eng::Registry::add<RefreshLayoutGroup>("RefreshLayoutGroup");
    eng::Registry::add<ImageChange>("ImageChange");
    eng::Registry::add<FPSController>("FPSController");
    eng::Registry::add<Test>("Test");
    eng::Registry::add<Test1>("Test1");
}

}  // namespace Drevak
