#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

/// Draws the Skeleton on its object: every slot's attachment, back to front by the slots'
/// draw order, mirrored to the side the skeleton faces, tinted by the slot colours. The
/// whole rig shares one sorting key, so nothing else slips between its parts.
class SkeletonRenderer final : public Drawable {
public:
    Color color;  ///< multiplies every slot's colour

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

private:
    const Sprite* spriteFor(const std::string& path);
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace eng
