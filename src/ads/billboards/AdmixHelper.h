#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/billboards/AdmixPlacement.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace orvex::sdk {

/// Billboard sizes; level maps ask for Size6x5.
enum class AdmixType : int { Size6x5 = 0, Size_3f_6x5 = 1, Size32x5 = 2 };

class AdMixObject;

/// One house advert: its frames' URLs in order, a web link or store package id, and the
/// frames once loaded. The frames are loaded once and shared by every billboard that
/// shows this advert.
struct TTMyAdMix {
    std::vector<std::string> urlImgs;
    std::string urlStore;
    std::vector<AdTexturePtr> textures;  ///< slot per frame once the frames are asked for
    bool framesRequested = false;
    /// Billboards waiting for the last frame to start their animation.
    std::vector<eng::Ref<AdMixObject>> waiting;
    bool allFramesLoaded() const;
};
using TTMyAdMixPtr = std::shared_ptr<TTMyAdMix>;

/// The house adverts of one size and the next one of the rotation.
struct TTWithType {
    int idx = 0;
    std::vector<TTMyAdMixPtr> list;
};

/// Pools the in-game billboards per size, hands one out for each billboard spot of a
/// level and takes them all back when the level is cleared; keeps the house adverts that
/// billboards show while the advertising service has none for them, rotating through
/// them across launches; starts the consent form and passes the consent string on. One
/// scene component, the first made; a later one removes its own object.
class AdmixHelper final : public eng::Component {
public:
    static inline AdmixHelper* Instance = nullptr;
    /// 1: billboards show before an advert has loaded.
    static inline int cf_admix_alshow = 1;
    static constexpr int kMaxInUse = 15;
    static constexpr const char* kPlaceholderName = "admixorvex";

    void describe(eng::Fields& f) override;

    /// A billboard of `type` placed at `pos`, or null (none enabled, none left).
    static AdMixObject* genAd(AdmixType type, glm::vec3 pos, glm::vec3 forward, eng::SceneObject* target,
                              bool isFloowY);
    /// Every billboard in use goes back to its free list, inactive.
    static void freeAll();
    void freeAd(AdMixObject* ad);
    /// Reads the house adverts from the store.
    static void configDefault();
    /// The next house advert of `type`, with its first frame given to `done` (at once
    /// when loaded, else when it arrives); null when there is none.
    TTMyAdMixPtr getTTDefault(AdmixType type, std::function<void(TTMyAdMixPtr, AdTexturePtr)> done);
    /// The consent form was shown: it is not asked for again on this install.
    static void onShowCmpNative();
    /// The consent string for the advertising service.
    static void onCMPOK(const std::string& consent);

    /// The placeholder texture every surface starts with.
    AdTexturePtr placeholder() const { return placeholder_; }

    // Scene data.
    eng::Asset<eng::Sprite> textureDefault;
    std::vector<eng::Ref<AdMixObject>> listPrefabs;  ///< one template per size

    // State.
    std::map<AdmixType, std::vector<eng::Ref<AdMixObject>>> listAdsFree, listAdsUse;
    std::map<AdmixType, TTWithType> dicDefault;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    AdMixObject* getAdsWithType(AdmixType type, glm::vec3 pos, glm::vec3 forward, eng::SceneObject* target,
                                bool isFloowY);
    AdMixObject* getPrefab(AdmixType type) const;
    AdTexturePtr placeholder_;
};

/// Splits a house billboard string: adverts by "#", each its image URLs by "," and
/// optionally ";" and a link (taken only with exactly two ";"-parts); empty parts kept.
std::vector<TTMyAdMixPtr> parseHouseBillboards(const std::string& text);

}  // namespace orvex::sdk
