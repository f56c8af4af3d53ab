#pragma once
#include <functional>

namespace Drevak {

/// What the bosses need of the HUD, which lives in another folder: the boss health bar
/// (`PlayScreenCtl.bossHealthBar`). The app fills the slots; an empty slot is skipped, so a
/// boss can fight (and be tested) without a HUD.
struct BossLinks {
    /// `FillBar.InitializeBar`: shown and refilled, animated or at once.
    std::function<void(bool animated)> initBossBar;
    /// `FillBar.UpdateFillBar` with the health left as a fraction of the maximum.
    std::function<void(float fraction)> updateBossBar;

    static BossLinks& get();
};

}  // namespace Drevak
