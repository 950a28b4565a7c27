/*
 * Sorts managers under shared group nodes. Init links three of the groups below the root, and
 * GetTrans maps a type to its node, creating it when its slot is empty. The group slots are
 * static, while the root reference belongs to the instance.
 */
#include "framework/core/GameStructure.h"

#include "engine/core/GameObject.h"

namespace Tavrin {

void SetParentToGroup(engine::Transform* transform, GameStructureType type) {
    // Instance makes a GameStructure when none exists, so a null here means that creation failed.
    GameStructure* structure = GameStructure::Instance();
    engine::Transform* node = structure ? structure->GetTrans(type) : nullptr;
    transform->SetParent(node, true);
}

void GameStructure::Awake() {
    SingletonComponent::Awake();
    Init();
}

void GameStructure::Init() {
    // Adopts an object already carrying this name before MyGameStructure would create another.
    if (engine::GameObject* existing = engine::GameObject::Find("GameStructure"))
        gameStructure_.Reset(existing->transform());
    engine::Transform* root = MyGameStructure();
    Managers()->SetParent(root, true);
    Observers()->SetParent(root, true);
    Common()->SetParent(root, true);
}

engine::Transform* GameStructure::GetTrans(Type type) {
    switch (type) {
        case Type::Manager: return Managers();
        case Type::Observer: return Observers();
        case Type::LevelDesign: return LevelDesign();
        case Type::Common: return Common();
    }
    // Reached for a number outside the enum, such as 7; SetParentToGroup then passes a null
    // parent.
    return nullptr;
}

engine::Transform* GameStructure::MyGameStructure() {
    if (!gameStructure_) gameStructure_.Reset(engine::GameObject::Create("GameStructure")->transform());
    return gameStructure_.get();
}

engine::Transform* GameStructure::Group(engine::Ref<engine::Transform>& slot, const char* name) {
    if (!slot) slot.Reset(engine::GameObject::Create(name)->transform());
    return slot.get();
}

engine::Transform* GameStructure::LevelDesign() { return Group(levelDesign_, "LevelDesign"); }
engine::Transform* GameStructure::Managers() { return Group(managers_, "Managers"); }
engine::Transform* GameStructure::Observers() { return Group(observers_, "Observers"); }
engine::Transform* GameStructure::Common() { return Group(common_, "Common"); }

}  // namespace Tavrin
