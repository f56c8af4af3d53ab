#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

struct LoadErrors;

/// What fills a slot: a sprite placed on its bone.
struct SlotAttachment {
    std::string sprite;   ///< sprite asset path; empty draws nothing
    glm::vec2 offset{0};  ///< units, in the bone's frame
    float rotation = 0;   ///< degrees
    glm::vec2 scale{1};
    Color tint;
    bool operator==(const SlotAttachment&) const = default;
};

/// A cut-out rig: bones, slots on them, skins that fill the slots, and the clips that
/// stand-alone players may name.
///
///     {"rightYaw": 90,
///      "bones": [{"name": "hip", "position": [0, 0.9]},
///                {"name": "torso", "parent": "hip", "position": [0, 0.2], "length": 0.5},
///                {"name": "arm_l", "parent": "torso", "position": [0.15, 0.4], "rotation": -10}],
///      "slots": [{"name": "body", "bone": "torso", "order": 1}, {"name": "hat", "bone": "torso", "order":
///      3}], "skins": {"default": {"body": {"sprite": "art/hero/body"}, "hat": null},
///                "pirate": {"hat": {"sprite": "art/hero/tricorn", "offset": [0, 0.6], "tint": "#c0ffee"}}},
///      "animations": {"idle": "anim/hero/idle", "run": "anim/hero/run"}}
///
/// A skin that leaves a slot out uses the default skin's attachment; `null` empties it.
/// Bone and slot names are unique across both, since they become object names.
class Rig {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec2 position{0};
        float rotation = 0;  ///< degrees
        glm::vec2 scale{1};
        float length = 0;  ///< units; for tools and debug drawing
    };
    struct Slot {
        std::string name;
        int bone = 0;
        int order = 0;  ///< draw order, back to front
    };
    struct Skin {
        std::string name;
        /// Slot index → attachment; a slot missing here takes the default skin's.
        std::map<int, SlotAttachment> attachments;
    };

    std::string name;
    float rightYaw = 90;      ///< degrees of model yaw at which the rig faces right
    std::vector<Bone> bones;  ///< parents before children
    std::vector<Slot> slots;
    std::vector<Skin> skins;  ///< skins[defaultSkin] is the default
    int defaultSkin = 0;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> animations;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findSkin(std::string_view name) const;
    /// The attachment of a slot under a skin, falling back to the default skin.
    SlotAttachment attachment(int skin, int slot) const;
    /// The path of a bone's or slot's object below the skeleton ("hip/torso/arm_l").
    std::string bonePath(int bone) const;
    std::string slotPath(int slot) const;

    static std::shared_ptr<Rig> parse(std::string_view text, std::string_view file, LoadErrors& errors);
    static std::shared_ptr<Rig> load(std::string_view path, std::string& error);
};

class Skeleton;

/// The object of one rig slot: holds the attachment that the skin chose, for the sprite
/// renderer to draw. Clips may animate "color" (multiplies the attachment's tint) and
/// "visible".
class SkinSlot final : public Component, public Animatable {
public:
    std::string slotName;
    SlotAttachment attachment;
    Color color;  ///< slot colour, multiplied with the attachment's tint
    bool visible = true;
    int drawOrder = 0;  ///< back to front within the skeleton

    void describe(Fields& f) override;

    /// The colour to draw with: tint times slot colour.
    Color finalColor() const;
    /// Whether there is anything to draw.
    bool drawable() const { return visible && !attachment.sprite.empty(); }
    /// The attachment's placement in the slot object's frame (offset, rotation, scale).
    glm::mat4 attachmentMatrix() const;
    /// Where to draw the attachment in the world: the skeleton is turned to face its side
    /// by mirroring, never drawn edge-on by its yaw.
    glm::mat4 drawMatrix() const;

    bool setAnimatedColor(std::string_view property, const Color& value) override;
    bool getAnimatedColor(std::string_view property, Color& value) const override;
    bool setAnimatedBool(std::string_view property, bool value) override;
    bool getAnimatedBool(std::string_view property, bool& value) const override;
};

/// A cut-out skeleton built from a rig as child objects: each bone is an object (so that
/// clips animate bones by path) and each slot an object below its bone with a SkinSlot.
/// Copies of a built skeleton reuse the copied objects.
class Skeleton final : public Component {
public:
    Asset<Rig> rig;
    std::string skin;  ///< the initial skin; empty for the default

    void describe(Fields& f) override;
    void onCreate() override;

    /// Uses another rig and builds it (objects of the old rig stay).
    void setRig(std::shared_ptr<Rig> r);
    const Rig* rigData() const { return rig.get(); }

    /// Fills every slot from a skin. An empty name takes the default skin; an unknown one
    /// too, with a warning. Returns whether the named skin exists.
    bool setSkin(std::string_view name);
    /// The skin in use.
    const std::string& skinName() const { return skinName_; }
    std::vector<std::string> skinNames() const;
    void setBonesToSetupPose();
    /// Attachments of the current skin, white slot colours, visible, rig draw order.
    void setSlotsToSetupPose();

    SceneObject* bone(std::string_view name) const;
    SkinSlot* slot(std::string_view name) const;
    const std::vector<Ref<SkinSlot>>& slots() const { return slots_; }

    /// +1 when the model's yaw faces the rig's right, -1 when it faces left.
    float facing() const;
    /// The skeleton's world matrix with its yaw replaced by a mirror, for drawing.
    glm::mat4 drawRoot() const;

private:
    void build();

    std::vector<Ref<SceneObject>> bones_;
    std::vector<Ref<SkinSlot>> slots_;
    std::string skinName_;
    int skinIndex_ = 0;
    const Rig* builtFor_ = nullptr;
};

}  // namespace eng
