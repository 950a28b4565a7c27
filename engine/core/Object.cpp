/*
 * Gives each Object an id and a slot in a shared table, through which handles can tell whether
 * their target is still alive. The constructor claims a slot, the destructor releases it, and
 * SlotTarget checks a handle's saved generation. Destruction requests and scene moves are passed
 * on to Runtime.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Generation table: a slot's generation moves on when its object dies, so a
// handle taken earlier no longer matches. Slot 0 is never used.
struct Slot {
    Object* target = nullptr;
    uint32_t generation = 1;
};

struct Slots {
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free;
    int nextId = 1;
};

// Never freed: objects may die during static destruction at exit.
Slots& Table() {
    static Slots* table = new Slots;
    return *table;
}

}  // namespace

Object::Object() {
    Slots& t = Table();
    // Ids only count up, while slots are reused.
    instanceId_ = t.nextId++;
    if (!t.free.empty()) {
        // The destructor has already raised this slot's generation, so handles to the former owner
        // cannot match the new object.
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot_].target = this;
}

Object::~Object() {
    Slots& t = Table();
    Slot& s = t.slots[slot_];
    s.target = nullptr;
    ++s.generation;
    t.free.push_back(slot_);
}

uint32_t Object::SlotGeneration(uint32_t slot) { return Table().slots[slot].generation; }

Object* Object::SlotTarget(uint32_t slot, uint32_t generation) {
    const Slot& s = Table().slots[slot];
    // A handle saved at generation 1 gets null once the slot is at 2, even if a new object lives
    // there.
    return s.generation == generation ? s.target : nullptr;
}

void Object::Destroy(Object* object, float delay) { Runtime::Get().QueueDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { Runtime::Get().DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    }
    // Null, or an object that is neither a GameObject nor a Component, ends here without a
    // warning.
    if (!go) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Runtime& r = Runtime::Get();
    r.MoveToScene(go, &r.persistentScene());
}

}  // namespace engine
