#pragma once
#include "engine/scene/Component.h"

namespace eng {
class ParticleSystem;
}

namespace Drevak {

/// A pooled particle effect that hands itself back to the pool once its particles end.
class BaseFxGame final : public eng::Component {
public:
    eng::Ref<eng::ParticleSystem> fxGame;

    /// Back to the pool; only while active, so that an effect is never freed twice.
    void Free();

private:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace Drevak
