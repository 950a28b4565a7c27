/*
 * Lends out copies of a template and takes them back through their active flag alone. Pop reuses
 * the first inactive entry of spawnList or appends a new copy from MakeCopy; Remove and RemoveAll
 * only switch copies off, which frees them for the next Pop. The listing and counting methods read
 * the same flag from the same list, so they need no bookkeeping of their own.
 */
#include "framework/pooling/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace Tavrin {

using engine::GameObject;
using engine::Transform;

void Spawner::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("objectType", objectType);
    v("template", template_);
}

void Spawner::Init(ObjectType objType, GameObject* templateObject) {
    objectType = objType;
    template_.Reset(templateObject);
}

GameObject* Spawner::MakeCopy() const {
    const GameObject* original = template_.get();
    if (!original) {
        engine::Log::Error("error. " + name() + " has no template to spawn");
        return nullptr;
    }
    GameObject* copy = engine::Object::Instantiate(original);
    // Makes the copy active even if its template is kept inactive.
    copy->SetActive(true);
    return copy;
}

Transform* Spawner::Pop() {
    for (const auto& entry : spawnList) {
        Transform* t = entry.get();
        // A copy destroyed by its user (with a parent it was given) is gone for good.
        if (t && !t->gameObject()->activeSelf()) {
            t->gameObject()->SetActive(true);
            return t;
        }
    }
    GameObject* copy = MakeCopy();
    if (!copy) return nullptr;
    copy->transform()->SetParent(transform(), true);
    // Listing the copy is what lets later calls reuse, count or remove it; SpawnNow skips this
    // step.
    spawnList.emplace_back(copy->transform());
    return copy->transform();
}

Transform* Spawner::Spawn(const engine::Vector3& pos) {
    Transform* t = Pop();
    // Pop has already activated the copy, so it is active before it reaches pos.
    if (t) t->SetLocalPosition(pos);
    return t;
}

Transform* Spawner::Spawn(const engine::Vector3& pos, const engine::Vector3& rotation) {
    Transform* t = Spawn(pos);
    if (t) t->SetLocalRotation(engine::Quaternion::Euler(rotation));
    return t;
}

Transform* Spawner::SpawnNow() {
    GameObject* copy = MakeCopy();
    return copy ? copy->transform() : nullptr;
}

void Spawner::Remove(GameObject* object) {
    if (object) object->SetActive(false);
}

void Spawner::RemoveAll() {
    for (const auto& entry : spawnList)
        if (Transform* t = entry.get(); t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

void Spawner::DeleteAll() {
    // Copies moved to another parent are forgotten here but not destroyed, since the loop below
    // reaches only current children.
    spawnList.clear();
    for (Transform* child : transform()->children()) engine::Object::Destroy(child->gameObject());
}

void Spawner::GetCurrentActiveObjList(std::vector<Transform*>& out) const {
    // Appends to out without clearing it, so ObjectPutter can gather several spawners into one
    // list.
    for (const auto& entry : spawnList)
        if (Transform* t = entry.get(); t && t->gameObject()->activeSelf()) out.push_back(t);
}

std::vector<Transform*> Spawner::GetCurrentActiveObjList() const {
    std::vector<Transform*> out;
    GetCurrentActiveObjList(out);
    return out;
}

int Spawner::GetCountOfCurrentActivateObj() const {
    int n = 0;
    for (const auto& entry : spawnList)
        if (Transform* t = entry.get(); t && t->gameObject()->activeSelf()) ++n;
    return n;
}

}  // namespace Tavrin
