#pragma once
// Keeps the copies of one template and lends them out: an inactive copy is
// free, an active one is in use. A copy is returned by deactivating it; the
// pool never destroys a copy on return and grows only when every copy is in use.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/pooling/SpawnerTypes.h"

namespace Tavrin {

class Spawner : public engine::Behaviour {
public:
    Spawner() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    ObjectType MyObjectType() const { return objectType; }
    engine::GameObject* Template() const { return template_.get(); }

    void Init(ObjectType objType, engine::GameObject* templateObject);
    void UpdateTemplate(engine::GameObject* templateObject) { template_.Reset(templateObject); }

    // The first free copy, activated where it was left; else a new copy,
    // made a child of the spawner. Null when there is no template.
    virtual engine::Transform* Pop();

    engine::Transform* Spawn() { return Pop(); }
    // Local position relative to the copy's parent.
    engine::Transform* Spawn(const engine::Vector3& pos);
    // Local rotation from Euler angles in degrees.
    engine::Transform* Spawn(const engine::Vector3& pos, const engine::Vector3& rotation);

    // A one-off copy, active, neither parented nor kept.
    engine::Transform* SpawnNow();

    void Remove(engine::GameObject* object);
    void RemoveAll();
    // Forgets every copy and destroys every child object of the spawner.
    void DeleteAll();

    std::vector<engine::Transform*> GetCurrentActiveObjList() const;
    void GetCurrentActiveObjList(std::vector<engine::Transform*>& out) const;
    int GetCountOfCurrentActivateObj() const;

    const std::vector<engine::Ref<engine::Transform>>& SpawnList() const { return spawnList; }

protected:
    engine::GameObject* MakeCopy() const;

    ObjectType objectType = ObjectType::Null;
    engine::Ref<engine::GameObject> template_;
    std::vector<engine::Ref<engine::Transform>> spawnList;
};

}  // namespace Tavrin
