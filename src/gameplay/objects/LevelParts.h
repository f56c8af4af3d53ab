#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/MapLoader.h"

namespace Drevak {

/// A part of a level object that the designer places by an anchor of the map (the far
/// stop of a rail, the emitter of a lever laser): at creation, before any enable step of
/// the object, it takes the anchor's place and, when `turn` is set, its turn.
class AnchorSnap final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> anchor;
    bool turn = true;

    void describe(eng::Fields& f) override;

private:
    void onCreate() override;
};

/// The marker colour that ties a lever or button to what it works: every listed part is
/// tinted with `color` at creation, so a designer sets one colour per pair.
class SignalColour final : public eng::Component {
public:
    eng::Color color = eng::Color::hex(0x2F93D6FF);
    std::vector<eng::Ref<eng::SpriteRenderer>> parts;

    void describe(eng::Fields& f) override;

private:
    void onCreate() override;
};

/// A level object drawn in the map as a rectangle to give its width (a spike row, a
/// platform): its tiled pictures and its box colliders, on itself and below it, take the
/// rectangle's width and keep their height. A point leaves the template's width.
class MapWidth final : public eng::Component, public eng::MapPlaced {
public:
    void placedInMap(glm::vec2 size, const std::map<std::string, std::string>& properties) override;
};

}  // namespace Drevak
