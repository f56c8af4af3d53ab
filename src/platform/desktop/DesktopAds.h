#pragma once
#include <memory>

#include "engine/Engine.h"

namespace plat {

class DesktopMaxSdk;
class JavaBackend;

/// The pretend phone's advertising: the mediation SDK, the AdMob plug-in, the house
/// open-ad player, the platform app-open ad and consent form, and the in-game billboard
/// service, all showing local placeholders. installDesktopAds() adds it to the engine.
class DesktopAds final : public eng::Service {
public:
    explicit DesktopAds(eng::Engine& engine);
    ~DesktopAds() override;

    static DesktopAds* current();
    DesktopMaxSdk& max() { return *max_; }

    /// Registers the desktop's ad plug-ins with a Java backend.
    static void definePlugins(JavaBackend& java);

private:
    std::unique_ptr<DesktopMaxSdk> max_;
};

/// Adds the desktop's pretend ad SDKs and plug-ins (once; later calls return the same).
DesktopAds& installDesktopAds(eng::Engine& engine);

}  // namespace plat
