#pragma once
// Base of every rope: a hook at the rope object, a chain of links taken from
// the rope's link pool, and the hanging body at the bottom. Subclasses build
// the chain (CreateNode) and join the body to the last link (Hang).
//
// Life of a rope: created (hook placed, lastNode = the rope object) -> built
// (links, limits, body hung; nodeList = links + body) -> cut, any number of
// times (nodeList shrinks to the part above the cut) -> reset (no links) ->
// optionally built again.

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "framework/pooling/Spawner.h"
#include "game/ropes/RopeType.h"

class RopeRenderer;

class BaseRope : public engine::Behaviour {
public:
    BaseRope() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    virtual void SpawnHook();
    // Builds the chain between the hook and hangTargetTrans and hangs the body.
    virtual void CreateNode() {}
    virtual void CreateNode(engine::Transform* hangTarget);
    // Flat ropes only: cut between point id and the next at `rate`.
    virtual void SplitRope(int /*id*/, float /*rate*/) {}
    // Joins the hanging body to lastNode.
    virtual void Hang();

    // Removes every link and empties the drawn line. The next build hangs
    // from the hook again.
    void Reset();
    void UpdateNodeList(const std::vector<engine::Ref<engine::Transform>>& list);

    // x and y of the rope object.
    engine::Vector2 HookPos() const;

    const std::vector<engine::Ref<engine::Transform>>& NodeList() const { return nodeList; }
    engine::Transform* LastNode() const { return lastNode.get(); }
    RopeRenderer* Renderer() const { return ropeRenderer.get(); }
    Tavrin::Spawner* PointSpawner() const { return ropePointSpawner.get(); }
    // The id the hanging body registers this rope's joint under.
    int RopeId() const { return gameObject()->GetInstanceID(); }

    // Designer-set.
    engine::Ref<engine::GameObject> nodePrefab;
    bool done = false;
    engine::Ref<Tavrin::Spawner> ropePointSpawner;
    engine::Ref<RopeRenderer> ropeRenderer;
    engine::Ref<engine::Transform> hangTargetTrans;
    RopeInfo myInfo;
    bool isShowRope = true;
    int32_t addNodePoint = 0;
    engine::AnimationCurve curve;
    bool isSpawnHook = true;

protected:
    // One link of a 3D chain at `rate` along start→end, jointed to the link
    // above and appended to the node list; null when the pool is missing or dry.
    engine::Transform* SpawnLink(float rate, const engine::Vector2& startPos, const engine::Vector2& endPos,
                                 float depth);
    // Joins a 3D hanging body to lastNode.
    void HangBody3D();

    // Gives the renderer the rope's list after a build.
    void ShowRope(const std::vector<engine::Ref<engine::Transform>>& list);

    engine::Ref<engine::Transform> lastNode;
    std::vector<engine::Ref<engine::Transform>> nodeList;
};
