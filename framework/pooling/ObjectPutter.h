#pragma once
// Hands out copies of templates by kind: one spawner per object kind, made on
// first demand from the row of a spawner table. Tables come from the scene or
// from the resources "Spawner/SpawnerTable_<kind>".

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/SingletonComponent.h"
#include "framework/pooling/Spawner.h"
#include "framework/pooling/SpawnerTable.h"
#include "framework/pooling/SpawnerTypes.h"

namespace Tavrin {

class ObjectPutter : public SingletonComponent<ObjectPutter> {
public:
    ObjectPutter() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // A ready copy of objType from the first table of spawnerType: one-off
    // when isDisposable, else pooled. Null without such a table or row.
    engine::Transform* PutObject(SpawnerType spawnerType, ObjectType objType, bool isDisposable);

    Spawner* GetSpawner(ObjectType type) const;
    bool HasSpawner(ObjectType objType) const;
    bool CreateSpawner(SpawnerTable* table, ObjectType objType);

    // Pooled / one-off copy from the kind's spawner, activated through its
    // MapObject when it has one.
    engine::Transform* Spawn(ObjectType objType);
    engine::Transform* SpawnNow(ObjectType objType);

    void RemoveAllOnSpawnerType(SpawnerType spawnerType);
    std::vector<engine::Transform*> GetAllCurrentActiveObjs(SpawnerType spawnerType) const;
    int CountAllCurrentActiveObj(SpawnerType spawnerType) const;

    const std::vector<engine::Ref<SpawnerTable>>& TableList() const { return tableList; }

    // Designer-set; an empty list means "load the tables from the resources".
    std::vector<engine::Ref<SpawnerTable>> tableList;

private:
    SpawnerTable* FindTable(SpawnerType spawnerType) const;
    engine::Transform* Hand(Spawner* spawner, ObjectType objType, bool oneOff);

    std::map<ObjectType, engine::Ref<Spawner>> spawnerDict;
};

}  // namespace Tavrin
