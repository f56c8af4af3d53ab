/*
 * Builds a hanging chain of physics links from templates and breaks chosen links while a rider
 * holds on below them. Building runs through linkLoop, which starts at the hook body and joins
 * each new link to the nearest body above it, recording it in partReferences under its index. Each
 * frame, onFrame times the rider and hands a due part to breakLink, which finds the link through
 * that same map. The rider state, isCharacterInRope and currentSegment, is read here but set only
 * by Rebuild, which clears it.
 */
#include "gameplay/objects/Rope.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/World.h"

namespace Tavrin {

void RopeSegment::describe(eng::Fields& f) {
    f("Rope", rope);
    f("SegmentIndex", segmentIndex);
}

void Rope::describe(eng::Fields& f) {
    f("hook", hook);
    f("linkPrefabs", linkPrefabs);
    f("endingPrefab", endingPrefab);
    f("breakPrefab", breakPrefab);
    f("links", links);
    f("linkDistance", linkDistance);
    f("breakableParts", breakableParts);
    f("isCharacterInRope", isCharacterInRope);
    f("currentSegment", currentSegment);
    f("isGenerated", isGenerated);
}

void Rope::onStart() {
    // A rope placed in a map is built as the map starts.
    if (!isGenerated) Generate();
}

// Old links are destroyed at once, before new ones are made. The breakable parts are sorted by
// falling index because onFrame takes the first one that is due: with parts 1 and 3 both due, link
// 3, the nearer one above the rider, goes first.
void Rope::Generate() {
    for (auto& [i, link] : partReferences)
        if (link) world().destroyNow(link.get());
    partReferences.clear();
    toRemove.clear();
    std::sort(breakableParts.begin(), breakableParts.end(),
              [](const RopeBreakablePart& a, const RopeBreakablePart& b) { return a.index > b.index; });
    linkLoop();
}

void Rope::Rebuild() {
    isGenerated = false;
    for (auto& [i, link] : partReferences)
        if (link) world().destroy(link.get());
    partReferences.clear();
    toRemove.clear();
    currentTimeInRope = 0;
    isCharacterInRope = false;
    currentSegment = 0;
    linkLoop();
}

// The children are gathered before any is destroyed, so that the child list does not change while
// it is being walked.
void Rope::RemoveAllSeg() {
    std::vector<eng::SceneObject*> doomed;
    for (auto& child : object().children())
        if (child->name() != "Hook") doomed.push_back(child.get());
    for (eng::SceneObject* o : doomed) {
        eng::log::debug("va");
        world().destroyNow(o);
    }
}

// Hangs the links top down, each linkDistance below the last body: from a hook at y 10 with
// spacing 0.5, they start at 9.5, 9, 8.5. A link without a rigid body does not become `above`, so
// the next one hangs from the body before it. A missing template ends the chain early, yet
// isGenerated is still set.
void Rope::linkLoop() {
    eng::Rigidbody2D* above = hook.get();
    for (int i = 0; i < links; ++i) {
        // Drawn for every link, the last included, so the sequence of draws is the same.
        const int drawn = linkPrefabs.empty() ? 0 : world().random().range(0, int(linkPrefabs.size()));
        const eng::Template* templ = nullptr;
        // With 7 links, indices 0 to 5 come from linkPrefabs and 6 is the ending piece, even if a
        // breakable part names index 6.
        if (i == links - 1) {
            templ = endingPrefab.get();
        } else {
            templ = linkPrefabs.empty() ? nullptr : linkPrefabs[size_t(drawn)].get();
            bool breaks = std::any_of(breakableParts.begin(), breakableParts.end(),
                                      [i](const RopeBreakablePart& p) { return p.index == i; });
            if (breaks && breakPrefab) templ = breakPrefab.get();
        }
        if (!templ) {
            eng::log::error("{}: link {} has no template", object().path(), i);
            break;
        }
        eng::SceneObject* link = templ->instantiate(&object());
        const glm::vec3 top = above ? above->object().position() : object().position();
        link->setPosition(top - glm::vec3(0, linkDistance, 0));
        auto* body = link->get<eng::Rigidbody2D>();
        if (auto* hinge = link->get<eng::HingeJoint2D>()) {
            hinge->autoConfigureConnectedAnchor = false;
            hinge->setConnectedBody(above);
            // Both anchors mark the point midway between the two centres: at spacing 0.5, 0.25
            // below the upper body's centre and 0.25 above this link's.
            hinge->setConnectedAnchor({0, -linkDistance / 2});
            hinge->setAnchor({0, linkDistance / 2});
            hinge->setEnabled(true);
        }
        auto* spacing = link->add<eng::DistanceJoint2D>();
        spacing->autoConfigureDistance = true;
        spacing->setConnectedBody(above);
        spacing->setEnabled(true);
        if (body && i == links - 1) {
            body->setMass(kEndMass);
            body->setGravityScale(kEndGravity);
        }
        if (auto* segment = link->get<RopeSegment>()) {
            segment->SetRope(this);
            segment->SetSegmentIndex(i);
        }
        partReferences[i] = link;
        if (body) above = body;
    }
    isGenerated = true;
}

void Rope::breakLink(int index) {
    // A link already gone, or the last link (no neighbour below), leaves the rest alone.
    if (auto below = partReferences.find(index + 1); below != partReferences.end() && below->second)
        if (auto* joint = below->second->get<eng::DistanceJoint2D>()) {
            joint->setEnabled(false);
            joint->setConnectedBody(nullptr);
        }
    if (auto link = partReferences.find(index); link != partReferences.end()) {
        if (link->second) world().destroy(link->second.get());
        partReferences.erase(link);
    }
}

void Rope::onFrame() {
    if (!isCharacterInRope) {
        currentTimeInRope = 0;
        return;
    }
    currentTimeInRope += time().delta;
    // A rider on segment 4 puts links 0 to 3 at risk. At most one part breaks per frame, and the
    // timer restarts at 0, so the next part has to wait out its own full timeToBreak.
    for (size_t k = 0; k < breakableParts.size(); ++k) {
        const RopeBreakablePart& part = breakableParts[k];
        if (part.index <= currentSegment - 1 && part.timeToBreak <= currentTimeInRope) {
            breakLink(part.index);
            toRemove.push_back(int(k));
            currentTimeInRope = 0;
            break;
        }
    }
    // Highest position first, so that the earlier positions stay valid.
    std::sort(toRemove.rbegin(), toRemove.rend());
    for (int k : toRemove)
        breakableParts.erase(breakableParts.begin() + k);
    toRemove.clear();
}

}  // namespace Tavrin
