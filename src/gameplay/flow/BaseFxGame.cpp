/*
 * Checks in each active frame the particle system found at creation and frees the object once it
 * stops; without one, it is freed at once.
 */
#include "gameplay/flow/BaseFxGame.h"

#include "engine/render/ParticleSystem.h"
#include "foundation/util/PoolingObject.h"

namespace Drevak {

void BaseFxGame::onCreate() {
    fxGame = object().getInChildren<eng::ParticleSystem>(true);
}

void BaseFxGame::onFrame() {
    if (object().activeInHierarchy() && (!fxGame || !fxGame->isPlaying())) Free();
}

void BaseFxGame::Free() {
    if (object().activeSelf()) PoolingObject::FreeObject(&object());
}

}  // namespace Drevak
