/*
 * Turns a request for an object kind into a ready copy. Awake collects the spawners already below
 * this object and, when no tables were set, loads them; PutObject then finds the table, makes a
 * spawner if the kind has none, and takes a pooled or one-off copy through Hand. The shared state
 * is spawnerDict, keyed by object kind alone, and tableList, which the bulk methods walk row by
 * row to reach the spawners.
 */
#include "framework/pooling/ObjectPutter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/core/GameStructure.h"
#include "framework/world/MapObject.h"

namespace Tavrin {

using engine::Transform;

void ObjectPutter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("tableList", tableList);
}

void ObjectPutter::Awake() {
    SingletonComponent::Awake();
    transform()->SetParent(GameStructure::LevelDesign(), true);

    // Spawners placed in the scene are registered by kind, so PutObject makes no new ones for
    // them; if two share a kind, the later one replaces the earlier.
    for (Spawner* spawner : GetComponentsInChildren<Spawner>(true)) spawnerDict[spawner->MyObjectType()] = spawner;

    if (!tableList.empty()) return;
    for (const engine::EnumEntry& kind : engine::EnumReflection<SpawnerType>::Entries()) {
        engine::Log::Info(kind.name);
        // The entry "Rope" asks for "Spawner/SpawnerTable_Rope"; a kind whose table does not load
        // is left out.
        if (auto* table = engine::Resources::Load<SpawnerTable>(std::string("Spawner/SpawnerTable_") + kind.name))
            tableList.emplace_back(table);
    }
}

SpawnerTable* ObjectPutter::FindTable(SpawnerType spawnerType) const {
    for (const auto& table : tableList)
        if (table && table->MySpawnerType() == spawnerType) return table.get();
    return nullptr;
}

Transform* ObjectPutter::PutObject(SpawnerType spawnerType, ObjectType objType, bool isDisposable) {
    SpawnerTable* table = FindTable(spawnerType);
    if (!table) return nullptr;
    // The table's row matters only on first demand: once a kind has a spawner, it serves requests
    // made through any existing table.
    if (!HasSpawner(objType) && !CreateSpawner(table, objType)) return nullptr;
    return isDisposable ? SpawnNow(objType) : Spawn(objType);
}

Spawner* ObjectPutter::GetSpawner(ObjectType type) const {
    auto it = spawnerDict.find(type);
    return it == spawnerDict.end() ? nullptr : it->second.get();
}

bool ObjectPutter::HasSpawner(ObjectType objType) const { return GetSpawner(objType) != nullptr; }

bool ObjectPutter::CreateSpawner(SpawnerTable* table, ObjectType objType) {
    const ObjectInfo* info = table ? table->GetObjectInfo(objType) : nullptr;
    if (!info) {
        engine::Log::Error("error. has't " + engine::EnumName(objType) + " in " + (table ? table->name() : ""));
        return false;
    }
    // A row without a template still gets a spawner, named just "Spawner"; taking a copy from it
    // then logs an error and yields null.
    engine::GameObject* templateObject = info->template_.get();
    auto* go = engine::GameObject::Create((templateObject ? templateObject->name() : std::string()) + "Spawner");
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    auto* spawner = go->AddComponent<Spawner>();
    spawner->Init(info->type, templateObject);
    spawnerDict[objType] = spawner;
    return true;
}

Transform* ObjectPutter::Hand(Spawner* spawner, ObjectType objType, bool oneOff) {
    if (!spawner) {
        // Callers are meant to come through PutObject or HasSpawner; say so
        // instead of failing on a missing spawner.
        engine::Log::Error("error. object putter hasn't " + engine::EnumName(objType) + " spawner.");
        return nullptr;
    }
    Transform* copy = oneOff ? spawner->SpawnNow() : spawner->Pop();
    if (!copy) return nullptr;
    // Runs on every hand-out, so a reused copy is activated with its kind just as a new one is.
    if (auto* mapObject = copy->gameObject()->GetComponent<MapObject>()) mapObject->Activate(objType);
    return copy;
}

Transform* ObjectPutter::Spawn(ObjectType objType) { return Hand(GetSpawner(objType), objType, false); }
Transform* ObjectPutter::SpawnNow(ObjectType objType) { return Hand(GetSpawner(objType), objType, true); }

void ObjectPutter::RemoveAllOnSpawnerType(SpawnerType spawnerType) {
    SpawnerTable* table = FindTable(spawnerType);
    if (!table) return;
    // Kinds not yet asked for have no spawner and are skipped; one-off copies are in no spawner's
    // list, so they stay active.
    for (const ObjectInfo& info : table->InfoList())
        if (Spawner* spawner = GetSpawner(info.type)) spawner->RemoveAll();
}

std::vector<Transform*> ObjectPutter::GetAllCurrentActiveObjs(SpawnerType spawnerType) const {
    std::vector<Transform*> out;
    SpawnerTable* table = FindTable(spawnerType);
    if (!table) return out;
    for (const ObjectInfo& info : table->InfoList())
        if (Spawner* spawner = GetSpawner(info.type)) spawner->GetCurrentActiveObjList(out);
    return out;
}

int ObjectPutter::CountAllCurrentActiveObj(SpawnerType spawnerType) const {
    SpawnerTable* table = FindTable(spawnerType);
    if (!table) return 0;
    int n = 0;
    // Two active balls and three active balloons in one table's rows give 5.
    for (const ObjectInfo& info : table->InfoList())
        if (Spawner* spawner = GetSpawner(info.type)) n += spawner->GetCountOfCurrentActivateObj();
    return n;
}

}  // namespace Tavrin
