#pragma once
#include <map>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"

namespace Tavrin {

/// Which way a rider faces (nothing uses it).
enum class FaceDirections { Left = 0, Right = 1, PlayerDirection = 2 };

/// A link of a rope that breaks `timeToBreak` seconds after the rider came on (or after
/// the last break), when the rider holds a link below it.
struct RopeBreakablePart {
    float timeToBreak = 0;  ///< seconds
    int index = 0;          ///< the link
    void describe(eng::Fields& f) {
        f("timeToBreak", timeToBreak);
        f("index", index);
    }
};

class Rope;

/// Marks a link with its rope and its place in it.
class RopeSegment final : public eng::Component {
public:
    eng::Ref<Rope> rope;
    int segmentIndex = 0;

    Rope* GetRope() const { return rope.get(); }
    void SetRope(Rope* r) { rope = r; }
    int SegmentIndex() const { return segmentIndex; }
    void SetSegmentIndex(int i) { segmentIndex = i; }
    void describe(eng::Fields& f) override;
};

/// A hanging rope: a chain of links below the `hook` body, each joined to the one above by
/// a hinge and a distance joint; the last is the heavy ending piece. The map's rope is
/// built when it loads, then hangs and swings. While a rider is on it (`isCharacterInRope`,
/// holding `currentSegment`), breakable links above the rider give way one at a time.
class Rope final : public eng::Component {
public:
    eng::Ref<eng::Rigidbody2D> hook;
    std::vector<eng::Asset<eng::Template>> linkPrefabs;
    eng::Asset<eng::Template> endingPrefab, breakPrefab;
    int links = 7;
    float linkDistance = 0.5f;  ///< units between link centres
    std::vector<RopeBreakablePart> breakableParts;
    bool isCharacterInRope = false;
    int currentSegment = 0;
    bool isGenerated = false;
    std::map<int, eng::Ref<eng::SceneObject>> partReferences;
    std::vector<int> toRemove;
    float currentTimeInRope = 0;

    static constexpr float kEndMass = 5, kEndGravity = 3;

    void describe(eng::Fields& f) override;
    /// Builds the rope afresh.
    void Generate();
    /// Destroys the links and builds again, with nobody on the rope.
    void Rebuild();
    /// Destroys at once every child but the one named "Hook".
    void RemoveAllSeg();

private:
    void onStart() override;
    void onFrame() override;
    void linkLoop();
    void breakLink(int index);
};

}  // namespace Tavrin
