#include "gameplay/bosses/BossWitch.h"

#include <cmath>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

const eng::Color BossWitch::kWarnColor = eng::Color::hex(0xFFE066FF);
const eng::Color BossWitch::kBurnColor = eng::Color::hex(0xF0502EFF);

void BossWitch::describe(eng::Fields& f) {
    Boss::describe(f);
    f("posTeleport", posTeleport);
    f("center", center);
    f("projectile", projectile);
}

void BossWitch::Active(BossFightArena& fight) {
    // Unlike the other bosses' own activation this one also binds the bar and rolls the
    // stats, so that the witch can be fought and beaten like them.
    Boss::Active(fight);
    start(teleport());
}

void BossWitch::setBeam(bool shown, const eng::Color* color) {
    if (!projectile) return;
    projectile->setActive(shown);
    if (auto* beam = projectile->get<WitchBeam>()) beam->hot = color == &kBurnColor;
    if (!color) return;
    std::vector<eng::SpriteRenderer*> sprites;
    projectile->getAllInChildren(sprites, true);
    for (auto* s : sprites)
        s->color = *color;
}

eng::Routine BossWitch::activeSeconds(float wait) {
    // Time runs on through a pause; the witch's cycle does not.
    while (wait > 0) {
        co_await eng::nextFrame();
        if (active) wait -= frameTime();
    }
}

eng::Routine BossWitch::teleport() {
    for (;;) {
        setBeam(false, nullptr);
        if (animator && center) {
            bool left = center->position().x < object().position().x;
            animator->object().setLocalEuler({0, left ? kYawLeft : kYawRight, 0});
            animator->object().setActive(true);
        }
        co_await activeSeconds(kAppear);
        if (PlayerManager* p = hero(); p && projectile) {
            // Aimed at the hero's middle, not the feet, so that the line drawn is the line
            // that hurts.
            glm::vec2 to(p->object().position() + glm::vec3(0, kHeroMiddle, 0) - projectile->position());
            float angle = 0;
            if (glm::length(to) > 0)
                angle = glm::degrees(std::acos(glm::clamp(glm::normalize(to).x * -1, -1.f, 1.f)));
            projectile->setLocalEuler({0, 0, angle});
        }
        setBeam(true, &kWarnColor);
        if (animator) animator->crossFadeFixed("Attack", kFade);
        co_await activeSeconds(kWarn);
        setBeam(true, &kBurnColor);
        if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effShootFireball");
        co_await activeSeconds(kBurn);
        setBeam(false, nullptr);
        co_await activeSeconds(kGone);
        if (animator) animator->object().setActive(false);
        if (!posTeleport.empty()) {
            auto& to = posTeleport[nextPoint()];
            if (to) object().setPosition(to->position());
        }
    }
}

size_t BossWitch::nextPoint() {
    if (at_ == size_t(-1)) {
        // She may begin the fight on one of her points: the first move is away from it.
        for (size_t i = 0; i < posTeleport.size(); ++i)
            if (posTeleport[i] && glm::distance(posTeleport[i]->position(), object().position()) < 0.01f)
                at_ = i;
    }
    if (round_.empty()) {
        for (size_t i = 0; i < posTeleport.size(); ++i)
            round_.push_back(i);
        for (size_t i = round_.size(); i > 1; --i)
            std::swap(round_[i - 1], round_[size_t(world().random().range(0, int(i)))]);
        // A new round does not begin where the last one ended.
        if (round_.size() > 1 && round_.back() == at_) std::swap(round_.front(), round_.back());
    }
    at_ = round_.back();
    round_.pop_back();
    return at_;
}

void BossWitch::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    if (stats.currHealth <= 0) {
        active = false;
        stopAllRoutines();
        setBeam(false, nullptr);
        if (animator) animator->crossFadeFixed("Die", kFade);
        BossDie();
        object().setActive(false);
    } else if (SoundManager* s = SoundManager::Instance()) {
        s->playRandFx(FX_TAKE_DAMAGE);
    }
}

void WitchBeam::onTriggerStay(eng::Collider2D& other) {
    if (!hot) return;
    PlayerManager* hero = other.object().getInParent<PlayerManager>();
    if (!hero) return;
    DamageInfo info;
    if (Boss* witch = object().getInParent<Boss>()) info.damage = witch->stats.damage;
    applyWeaponShield(*hero, ShieldAttacker::Fireball, info);
}

}  // namespace Drevak
