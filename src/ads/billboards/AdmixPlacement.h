#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

/// A picture a billboard surface can carry, with the name the billboard logic tests
/// ("admixorvex" marks the placeholder and house pictures).
struct AdTexture {
    std::string name;
    std::shared_ptr<eng::Sprite> sprite;
};
using AdTexturePtr = std::shared_ptr<AdTexture>;

class AdmixPlacement;

/// The in-game advertising service behind the placements: it fills a placement when
/// asked and takes the consent string. The platform installs it; without one no
/// placement ever loads.
class AdmixService {
public:
    virtual ~AdmixService() = default;
    static AdmixService* current() { return current_.load(); }
    static AdmixService* install(AdmixService* s) { return current_.exchange(s); }

    /// A placement became active and wants an advert. Answer on the main thread with the
    /// advert's picture, or null for no fill; the answer may come after the placement is
    /// gone (it is then dropped).
    using Answer = std::function<void(std::shared_ptr<eng::Sprite> advert)>;
    virtual void request(const std::string& placementId, Answer answer) = 0;
    /// The player's consent string for the advertising service.
    virtual void setConsent(const std::string& consent) = 0;

private:
    static inline std::atomic<AdmixService*> current_{nullptr};
};

/// One advert surface of a billboard: the sprite renderer on its object draws the
/// service's advert when one has loaded, otherwise the material's main texture, else
/// the fall-back texture. Reports its events to subscribers (main thread).
class AdmixPlacement final : public eng::Component {
public:
    using Handler = std::function<void(AdmixPlacement&)>;
    enum class Event { LoadSuccess, LoadFail, GazeStart, Shown, Hidden, GazeEnd };

    void describe(eng::Fields& f) override;

    std::string placementId;       ///< scene data
    bool hasMainTexture = true;    ///< the surface's material has a main texture slot
    AdTexturePtr fallbackTexture;  ///< shown while no advert has loaded
    AdTexturePtr mainTexture;      ///< the material's main texture

    void subscribe(Event e, Handler h);
    void setFallbackTexture(AdTexturePtr t);
    void setMainTexture(AdTexturePtr t);
    bool adLoaded() const { return ad_ != nullptr; }

    // Reports of the service.
    void reportLoaded(std::shared_ptr<eng::Sprite> advert);
    void reportLoadFailed();
    void reportShown();
    void reportHidden();

protected:
    void onEnable() override;

private:
    void raise(Event e);
    void refresh();
    std::vector<std::pair<Event, Handler>> handlers_;
    std::shared_ptr<eng::Sprite> ad_;
    bool requested_ = false;
};

}  // namespace orvex::sdk
