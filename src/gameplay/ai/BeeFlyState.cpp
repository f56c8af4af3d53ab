#include "gameplay/ai/BeeFlyState.h"

#include <cmath>

#include "gameplay/ai/StateRules.h"

namespace Drevak {

using namespace state_rules;

void BeeFlyState::EnterState(AICharacter& ai) {
    ai.SetFacingDirection(1);
    isSendDamRecent = false;
    State::EnterState(ai);
}

void BeeFlyState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    glm::vec3 p;
    if (!ai || !ai->PlayerPosition(p)) return;
    glm::vec3 d = p - ai->object().position();
    // A box of twice the view sizes round the bee, unlike the view box.
    bool close = std::abs(d.x) <= ai->xViewDistance && std::abs(d.y) <= ai->yViewDistance;
    if (!close) {
        isSendDamRecent = false;
    } else if (!isSendDamRecent) {
        ai->SendDamage();
        // The sting shows; it holds nothing still, since the flight goes on.
        ai->PlayAnimation("Attack", 1, false);
        isSendDamRecent = true;
    }
}

void BeeFlyState::UpdatePhysics() {
    AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    const float f = float(ai->facingDirection());
    glm::vec2 right(ai->object().right());
    glm::vec2 down = -glm::vec2(ai->object().up());
    bool floor = ai->RayCast({ai->offsetDownRay.x * f, ai->offsetDownRay.y * f}, down, 1, ai->groundLayer);
    bool wall = ai->RayCast(ai->offsetRightRay, right * f, 1, ai->groundLayer);
    setVelocity(*ai, ai->movementSpeed * right * f);
    if (!floor || wall) ai->SetFacingDirection(-ai->facingDirection());
    walkTurn(*ai);
}

}  // namespace Drevak
