/*
 * Loads a 2D rig of bones, slots, skins and animations from JSON, and builds it as scene objects
 * below a skeleton's owner. Rig::load() shares parsed rigs by path; Skeleton::build() then makes
 * an object per bone and per slot and applies the set-up pose and the skin. Everything is joined
 * by index: bones_ and slots_ follow the order of the rig's lists, and skins key their attachments
 * by slot index. For drawing, each SkinSlot swaps the skeleton's world matrix for drawRoot(), so a
 * yawed figure is shown flat and mirrored to one side.
 */
#include "engine/animation/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include <fmt/format.h>

#include "engine/animation/AssetCache.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/scene/LoaderJson.h"
#include "engine/scene/World.h"

namespace eng {

// ---- the rig ------------------------------------------------------------------------

int Rig::findBone(std::string_view n) const {
    // parse() calls this while the list is still growing, so it then finds only the bones read so
    // far.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return int(i);
    return -1;
}
int Rig::findSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return int(i);
    return -1;
}
int Rig::findSkin(std::string_view n) const {
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i].name == n) return int(i);
    return -1;
}

// Looks in the given skin, then in the default skin, then gives an empty attachment. An entry that
// exists but is empty still counts as found, so it hides the default skin's one. An index out of
// range, such as -1, goes straight to the default skin.
SlotAttachment Rig::attachment(int skin, int slot) const {
    if (skin >= 0 && skin < int(skins.size()))
        if (auto it = skins[skin].attachments.find(slot); it != skins[skin].attachments.end())
            return it->second;
    if (defaultSkin < int(skins.size()))
        if (auto it = skins[defaultSkin].attachments.find(slot); it != skins[defaultSkin].attachments.end())
            return it->second;
    return {};
}

// Walks up through the parents, putting each name in front: a "leg" under "hip" gives "hip/leg".
// The walk ends because parse() accepts only parents listed earlier. The skeleton's own object is
// not part of the path.
std::string Rig::bonePath(int bone) const {
    std::string path = bones[bone].name;
    for (int p = bones[bone].parent; p >= 0; p = bones[p].parent)
        path = bones[p].name + "/" + path;
    return path;
}

// Matches build(), which makes each slot a child object of its bone.
std::string Rig::slotPath(int slot) const {
    return bonePath(slots[slot].bone) + "/" + slots[slot].name;
}

namespace {

// `out` is written only on success, so a bad value leaves the default in place.
bool readVec2(const Json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Takes "#rrggbb", "#rrggbbaa" or a list of three or four numbers, which are used as they are,
// without scaling or clamping. Alpha is 1 when left out.
bool readColor(const Json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        uint32_t v = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            char c = s[i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            v = v * 16 + uint32_t(d);
        }
        // Adds an opaque alpha byte: "#ff8000" reads as 0xff8000 and becomes 0xff8000ff.
        if (s.size() == 7) v = (v << 8) | 0xff;
        out = Color::hex(v);
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

}  // namespace

// Keeps going after most mistakes so that one load reports as many as possible, then returns null
// if any were added. The sections are read in a fixed order, because slots look up bones and skins
// look up slots.
std::shared_ptr<Rig> Rig::parse(std::string_view text, std::string_view file, LoadErrors& errors) {
    Json j;
    if (!parseJson(text, file, j, errors)) return nullptr;
    // The caller's list may already hold errors, so success is judged by growth, not by emptiness.
    size_t before = errors.lines.size();
    auto fail = [&](std::string_view where, std::string_view what) {
        errors.add(fmt::format("{}: {}: {}", file, where, what));
    };
    if (!j.is_object()) {
        fail("top", "a rig is a JSON object");
        return nullptr;
    }
    auto rig = std::make_shared<Rig>();
    rig->name = std::string(file);
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "rightYaw" && k != "bones" && k != "slots" && k != "skins" &&
            k != "animations")
            fail("top", fmt::format("unknown field \"{}\"", k));
    if (auto v = j.find("rightYaw"); v != j.end()) {
        if (v->is_number())
            rig->rightYaw = v->get<float>();
        else
            fail("rightYaw", "must be a number of degrees");
    }
    // Bones and slots share one set of names, since both become scene objects that are found by
    // name.
    auto names = [&](std::string_view n) { return rig->findBone(n) >= 0 || rig->findSlot(n) >= 0; };

    const Json* bones = j.contains("bones") ? &j["bones"] : nullptr;
    if (!bones || !bones->is_array() || bones->empty())
        fail("bones", "must be a list of at least one bone");
    else
        for (size_t i = 0; i < bones->size(); ++i) {
            const Json& b = (*bones)[i];
            std::string w = fmt::format("bones[{}]", i);
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string() ||
                b["name"].get<std::string>().empty()) {
                fail(w, "needs a \"name\"");
                // Skipping an entry shifts the indices of those after it, which does not matter
                // because the recorded error already rejects the rig.
                continue;
            }
            Bone bone;
            bone.name = b["name"].get<std::string>();
            if (bone.name.find('/') != std::string::npos) fail(w, "a bone name cannot hold '/'");
            if (names(bone.name)) fail(w, fmt::format("the name \"{}\" is used twice", bone.name));
            for (auto& [k, v] : b.items()) {
                bool ok = true;
                if (k == "name") continue;
                if (k == "parent") {
                    // The bone itself is not in the list yet, so it cannot be its own parent. Each
                    // parent index is therefore lower than its child's, which rules out cycles and
                    // lets build() create parents first.
                    bone.parent = v.is_string() ? rig->findBone(v.get<std::string>()) : -1;
                    if (bone.parent < 0) fail(w, "\"parent\" must name a bone listed before it");
                } else if (k == "position")
                    ok = readVec2(v, bone.position);
                else if (k == "scale")
                    ok = readVec2(v, bone.scale);
                else if (k == "rotation" && v.is_number())
                    bone.rotation = v.get<float>();
                else if (k == "length" && v.is_number())
                    bone.length = v.get<float>();
                else
                    fail(w, fmt::format("unknown or mistyped field \"{}\"", k));
                if (!ok) fail(w, fmt::format("\"{}\" must be [x, y]", k));
            }
            rig->bones.push_back(std::move(bone));
        }
    if (auto s = j.find("slots"); s != j.end()) {
        if (!s->is_array())
            fail("slots", "must be a list");
        else
            for (size_t i = 0; i < s->size(); ++i) {
                const Json& sj = (*s)[i];
                std::string w = fmt::format("slots[{}]", i);
                if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() ||
                    !sj.contains("bone") || !sj["bone"].is_string()) {
                    fail(w, "needs a \"name\" and a \"bone\"");
                    continue;
                }
                Slot slot;
                slot.name = sj["name"].get<std::string>();
                // The place in the list is the draw order unless an "order" field replaces it.
                slot.order = int(i);
                if (names(slot.name)) fail(w, fmt::format("the name \"{}\" is used twice", slot.name));
                slot.bone = rig->findBone(sj["bone"].get<std::string>());
                if (slot.bone < 0) fail(w, "\"bone\" names no bone");
                for (auto& [k, v] : sj.items()) {
                    if (k == "order" && v.is_number_integer())
                        slot.order = v.get<int>();
                    else if (k != "name" && k != "bone")
                        fail(w, fmt::format("unknown or mistyped field \"{}\"", k));
                }
                rig->slots.push_back(std::move(slot));
            }
    }
    if (auto s = j.find("skins"); s != j.end()) {
        if (!s->is_object())
            fail("skins", "must map skin names to slots");
        else
            for (auto& [skinName, sk] : s->items()) {
                std::string w = fmt::format("skins.{}", skinName);
                Skin skin;
                skin.name = skinName;
                if (!sk.is_object()) {
                    fail(w, "must map slot names to attachments");
                    continue;
                }
                for (auto& [slotName, a] : sk.items()) {
                    std::string aw = w + "." + slotName;
                    int si = rig->findSlot(slotName);
                    if (si < 0) {
                        fail(aw, "no such slot");
                        continue;
                    }
                    SlotAttachment att;
                    // A plain string is short for an object with only a sprite. Null leaves the
                    // attachment at its defaults and is still stored below, so a skin can empty a
                    // slot that the default skin fills.
                    if (a.is_string()) {
                        att.sprite = a.get<std::string>();
                    } else if (a.is_object()) {
                        for (auto& [k, v] : a.items()) {
                            bool ok = true;
                            if (k == "sprite" && v.is_string())
                                att.sprite = v.get<std::string>();
                            else if (k == "offset")
                                ok = readVec2(v, att.offset);
                            else if (k == "scale")
                                ok = readVec2(v, att.scale);
                            else if (k == "rotation" && v.is_number())
                                att.rotation = v.get<float>();
                            else if (k == "tint")
                                ok = readColor(v, att.tint);
                            else
                                ok = false;
                            if (!ok) fail(aw, fmt::format("unknown or mistyped field \"{}\"", k));
                        }
                    } else if (!a.is_null()) {
                        fail(aw, "an attachment is a sprite path, an object or null");
                        continue;
                    }
                    skin.attachments[si] = att;
                }
                rig->skins.push_back(std::move(skin));
            }
    }
    // Guarantees at least one skin, so skins[defaultSkin] is valid in any rig that parse()
    // returns.
    if (rig->skins.empty()) rig->skins.push_back(Skin{"default", {}});
    int d = rig->findSkin("default");
    // Without a skin called "default", the first one takes that role.
    rig->defaultSkin = d >= 0 ? d : 0;
    if (auto a = j.find("animations"); a != j.end()) {
        if (!a->is_object())
            fail("animations", "must map names to clip paths");
        else
            for (auto& [n, v] : a->items()) {
                std::shared_ptr<AnimationClip> clip;
                if (v.is_string()) {
                    std::string err;
                    clip = AnimationClip::load(v.get<std::string>(), err);
                    if (!clip) fail("animations." + n, err);
                } else if (v.is_object()) {
                    // An inline clip is turned back into text so that it goes through the same
                    // parser as a clip file. Its errors land in the same list and so reject the
                    // whole rig.
                    clip = AnimationClip::parse(v.dump(), fmt::format("{}: animations.{}", file, n), errors);
                } else {
                    fail("animations." + n, "a clip path or a clip object");
                }
                if (clip) rig->animations[n] = clip;
            }
    }
    if (errors.lines.size() != before) return nullptr;
    return rig;
}

// Rigs are shared by the path exactly as given, for as long as something holds them. A failed load
// returns null, which the cache does not keep, so the next call tries again. `error` is not
// touched when the rig comes from the cache.
std::shared_ptr<Rig> Rig::load(std::string_view path, std::string& error) {
    static AssetCache<Rig> cache;
    return cache.get(path, [&]() -> std::shared_ptr<Rig> {
        auto file = assetFile(path, ".json");
        auto text = readFile(file, error);
        if (!text) return nullptr;
        LoadErrors errors;
        auto r = parse(*text, file.string(), errors);
        if (!r)
            error = errors.joined();
        else
            r->name = std::string(path);
        return r;
    });
}

// ---- slots --------------------------------------------------------------------------

void SkinSlot::describe(Fields& f) {
    f("slot", slotName);
    f("sprite", attachment.sprite);
    f("offset", attachment.offset);
    f("rotation", attachment.rotation);
    f("scale", attachment.scale);
    f("tint", attachment.tint);
    f("color", color);
    f("visible", visible);
    f("drawOrder", drawOrder);
}

Color SkinSlot::finalColor() const {
    // Tint belongs to the skin and colour to the animation, so changing the skin keeps a running
    // fade. A tint alpha of 0.5 with a colour alpha of 0.5 draws at 0.25.
    const Color& t = attachment.tint;
    return {t.r * color.r, t.g * color.g, t.b * color.b, t.a * color.a};
}

// Points are scaled first, then rotated, then offset. With scale (3, 1), rotation 90 and offset
// (2, 0), the point (1, 0) goes to (3, 0), then (0, 3), then (2, 3).
glm::mat4 SkinSlot::attachmentMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(attachment.offset, 0));
    m = glm::rotate(m, glm::radians(attachment.rotation), glm::vec3(0, 0, 1));
    return glm::scale(m, glm::vec3(attachment.scale, 1));
}

glm::mat4 SkinSlot::drawMatrix() const {
    glm::mat4 world = object().worldMatrix() * attachmentMatrix();
    const Skeleton* sk = object().getInParent<Skeleton>();
    if (!sk) return world;
    // The inverse takes the slot into the skeleton's own space, and drawRoot() brings it back out
    // without the yaw. Bone poses stay as they are, because only the root's part is replaced.
    return sk->drawRoot() * glm::inverse(sk->object().worldMatrix()) * world;
}

// PoseBinding hands over the base name, so a curve on "color.a" arrives as "color". Returning
// false from the matching getter makes it move on to the next component.
bool SkinSlot::setAnimatedColor(std::string_view p, const Color& v) {
    if (p != "color") return false;
    color = v;
    return true;
}
bool SkinSlot::getAnimatedColor(std::string_view p, Color& v) const {
    if (p != "color") return false;
    v = color;
    return true;
}
bool SkinSlot::setAnimatedBool(std::string_view p, bool v) {
    if (p != "visible") return false;
    visible = v;
    return true;
}
bool SkinSlot::getAnimatedBool(std::string_view p, bool& v) const {
    if (p != "visible") return false;
    v = visible;
    return true;
}

// ---- the skeleton -------------------------------------------------------------------

void Skeleton::describe(Fields& f) {
    f("rig", rig);
    f("skin", skin);
}

void Skeleton::onCreate() {
    build();
}

void Skeleton::setRig(std::shared_ptr<Rig> r) {
    // The name has to be read before the pointer is moved away on the next line.
    rig.path = r ? r->name : std::string();
    rig.ptr = std::move(r);
    build();
}

// Can run again on a skeleton that is already built. Without a rig it only empties the lists; the
// scene objects made earlier stay.
void Skeleton::build() {
    bones_.clear();
    slots_.clear();
    builtFor_ = rig.get();
    if (!rig) return;
    const Rig& r = *rig;
    // Reuse objects that are there already (a copy of a built skeleton); make the rest.
    for (size_t i = 0; i < r.bones.size(); ++i) {
        const auto& b = r.bones[i];
        // The parent's entry is already filled in, since parents come before their children. Bones
        // without a parent hang directly from the owner.
        SceneObject* parent = b.parent >= 0 ? bones_[b.parent].get() : owner();
        SceneObject* o = nullptr;
        for (auto& ch : parent->children())
            if (ch->name() == b.name) o = ch.get();
        if (!o) o = world().create(b.name, parent);
        bones_.emplace_back(o);
    }
    for (size_t i = 0; i < r.slots.size(); ++i) {
        const auto& s = r.slots[i];
        SceneObject* bone = bones_[s.bone].get();
        SceneObject* o = nullptr;
        for (auto& ch : bone->children())
            if (ch->name() == s.name) o = ch.get();
        if (!o) o = world().create(s.name, bone);
        SkinSlot* ss = o->get<SkinSlot>();
        if (!ss) ss = o->add<SkinSlot>();
        ss->slotName = s.name;
        slots_.emplace_back(ss);
    }
    // Both calls work through bones_ and slots_, so they must follow the loops that fill them.
    setBonesToSetupPose();
    setSkin(skin);
}

bool Skeleton::setSkin(std::string_view name) {
    if (!rig) return false;
    const Rig& r = *rig;
    // An empty name asks for the default skin and counts as known.
    int i = name.empty() ? r.defaultSkin : r.findSkin(name);
    bool known = i >= 0;
    if (!known) {
        log::warn("{}: the rig {} has no skin \"{}\"; using \"{}\"", owner() ? owner()->path() : "?", r.name,
                  name, r.skins[r.defaultSkin].name);
        // An unknown name still dresses the skeleton, in the default skin, though the result is
        // false.
        i = r.defaultSkin;
    }
    skinIndex_ = i;
    skinName_ = r.skins[i].name;
    // Only the attachment changes; the colour, visibility and draw order of a slot survive a
    // change of skin. Slots whose component is gone are passed over.
    for (size_t s = 0; s < slots_.size() && s < r.slots.size(); ++s)
        if (SkinSlot* ss = slots_[s].get()) ss->attachment = r.attachment(i, int(s));
    return known;
}

std::vector<std::string> Skeleton::skinNames() const {
    std::vector<std::string> out;
    if (rig)
        for (auto& s : rig->skins)
            out.push_back(s.name);
    return out;
}

void Skeleton::setBonesToSetupPose() {
    if (!rig) return;
    // Bounded by both lists, as the rig may have changed since the objects were built.
    for (size_t i = 0; i < bones_.size() && i < rig->bones.size(); ++i) {
        SceneObject* o = bones_[i].get();
        if (!o) continue;
        const auto& b = rig->bones[i];
        o->setLocalPosition(glm::vec3(b.position, 0));
        o->setLocalEuler(glm::vec3(0, 0, b.rotation));
        o->setLocalScale(glm::vec3(b.scale, 1));
    }
}

void Skeleton::setSlotsToSetupPose() {
    if (!rig) return;
    for (size_t s = 0; s < slots_.size() && s < rig->slots.size(); ++s) {
        SkinSlot* ss = slots_[s].get();
        if (!ss) continue;
        // Uses the skin chosen last, not the default one, so a reset does not undress the figure.
        ss->attachment = rig->attachment(skinIndex_, int(s));
        ss->color = Color{};
        ss->visible = true;
        ss->drawOrder = rig->slots[s].order;
        ss->object().setActive(true);
    }
}

// Finds the index in the rig and uses it on the built list. Null for an unknown name, a missing
// rig or a bone with no object.
SceneObject* Skeleton::bone(std::string_view name) const {
    int i = rig ? rig->findBone(name) : -1;
    return i >= 0 && i < int(bones_.size()) ? bones_[i].get() : nullptr;
}

SkinSlot* Skeleton::slot(std::string_view name) const {
    int i = rig ? rig->findSlot(name) : -1;
    return i >= 0 && i < int(slots_.size()) ? slots_[i].get() : nullptr;
}

// Returns 1 for right and -1 for left, from the side to which the object's x axis points. With
// rightYaw 0, an object turned 180 degrees has its x axis at (-1, 0, 0), so the dot product is
// negative and the result is -1.
float Skeleton::facing() const {
    const glm::mat4& w = object().worldMatrix();
    glm::vec3 x(w[0]);
    float yawRad = glm::radians(rig ? rig->rightYaw : 0.f);
    // The model's x axis at its right-facing yaw, turned about world up.
    glm::vec3 ref(std::cos(yawRad), 0, -std::sin(yawRad));
    // The height part is dropped, so only the direction over the ground decides.
    float d = glm::dot(glm::vec3(x.x, 0, x.z), ref);
    if (std::abs(d) < 1e-6f) return 1;  // exactly edge-on: keep the right side
    return d > 0 ? 1.f : -1.f;
}

glm::mat4 Skeleton::drawRoot() const {
    const glm::mat4& w = object().worldMatrix();
    glm::vec3 x(w[0]), y(w[1]);
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(w[3]));
    float sx = glm::length(x), sy = glm::length(y);
    // Flat means that neither axis leaves the xy plane by more than a ten-thousandth of its
    // length; the inner max keeps the limit above zero for an object scaled to nothing. A turn of
    // 180 degrees also passes, and its matrix already holds the mirroring.
    if (std::abs(x.z) < 1e-4f * std::max(sx, 1e-6f) && std::abs(y.z) < 1e-4f * std::max(sy, 1e-6f)) {
        // No yaw: an ordinary flat object; keep its roll and any mirror it has.
        return w;
    }
    // Yawed: face the side by mirroring, keep the sizes, drop the turn.
    float f = facing();
    // Turned 60 degrees with rightYaw 0 and an x size of 2, the x axis is about (1, 0, -1.73). Its
    // length is still 2, so the figure is drawn at full width instead of narrowed to 1.
    return glm::scale(m, glm::vec3(f * sx, sy, 1));
}

}  // namespace eng
