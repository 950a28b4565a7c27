#pragma once
// The scene's group nodes: "GameStructure" holds "Managers", "Observers" and
// "Common"; "LevelDesign" stays at the scene root beside it. Group nodes are
// made on first use and never searched by name, so every scene load gets
// fresh ones.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/GameStructureType.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class GameStructure : public SingletonComponent<GameStructure> {
public:
    using Type = GameStructureType;

    void Awake() override;

    // Builds the tree below the root node.
    void Init();

    // The group node of `type` (made on demand), or null for a value
    // without a group.
    engine::Transform* GetTrans(Type type);

    // The root node, made on demand.
    engine::Transform* MyGameStructure();

    static engine::Transform* LevelDesign();
    static void SetLevelDesign(engine::Transform* node) { levelDesign_.Reset(node); }
    static engine::Transform* Managers();
    static void SetManagers(engine::Transform* node) { managers_.Reset(node); }
    static engine::Transform* Observers();
    static void SetObservers(engine::Transform* node) { observers_.Reset(node); }
    static engine::Transform* Common();
    static void SetCommon(engine::Transform* node) { common_.Reset(node); }

private:
    static engine::Transform* Group(engine::Ref<engine::Transform>& slot, const char* name);

    engine::Ref<engine::Transform> gameStructure_;
    static inline engine::Ref<engine::Transform> levelDesign_;
    static inline engine::Ref<engine::Transform> managers_;
    static inline engine::Ref<engine::Transform> observers_;
    static inline engine::Ref<engine::Transform> common_;
};

}  // namespace Tavrin
