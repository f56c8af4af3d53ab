/*
 * Registers the render component types under fixed names and tells Fields how to load a Sprite
 * from a path.
 */
#include "engine/render/Camera2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/Registry.h"

namespace eng {

void registerRenderTypes() {
    // The shared pointer to void still destroys a Sprite correctly, as it keeps the deleter it was
    // made with.
    Fields::setLoader<Sprite>([](std::string_view path, std::string& error) -> std::shared_ptr<void> {
        return Sprite::load(path, error);
    });
    // The names are plain strings, independent of the C++ class names, so renaming a class does
    // not change its key here.
    Registry::add<Camera2D>("Camera2D");
    Registry::add<SpriteRenderer>("SpriteRenderer");
    Registry::add<SkeletonRenderer>("SkeletonRenderer");
    Registry::add<ParticleSystem>("ParticleSystem");
    Registry::add<LineRenderer>("LineRenderer");
    Registry::add<TrailRenderer>("TrailRenderer");
    Registry::add<TextMesh>("TextMesh");
    Registry::add<DamageNumbers>("DamageNumbers");
    Registry::add<TilemapRenderer>("TilemapRenderer");
    Registry::add<ParallaxLayer>("ParallaxLayer");
}

}  // namespace eng
