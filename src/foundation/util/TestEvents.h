#pragma once
#include "engine/scene/Component.h"
#include "foundation/util/Event.h"

namespace Drevak {

/// A scene check of static events: Test listens, Test1 raises 20 a second after start.
class Test final : public eng::Component {
public:
    /// The event both components share.
    static Event<int>& sss();
    /// Logs the value.
    void ZZ(int a);

private:
    void onStart() override;
};

class Test1 final : public eng::Component {
private:
    void onStart() override { start(raiseLater()); }
    eng::Routine raiseLater();
};

}  // namespace Drevak
