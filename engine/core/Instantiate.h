#pragma once
// Copies of object trees. Instantiate copies the original's objects, their
// components and every designer-set field; a reference that points inside
// the original is pointed at the matching copy, one that points outside is
// kept. The copy's hooks run when it lands in a live scene, with its pose
// already set.

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {

class Cloner {
public:
    // Builds the copy in the template store (not live) and returns its root.
    GameObject* Copy(const GameObject* original);
    // The copy of an object or component inside the original, or null.
    Object* CopyOf(const Object* original) const;

private:
    GameObject* CopyTree(const GameObject* original, Transform* parent);
    std::unordered_map<const Object*, Object*> map_;
    std::vector<std::pair<const Component*, Component*>> pairs_;
};

// Puts a finished copy into the scene (under parent, or at the root of the
// active or loading scene), which runs its at-creation hooks. With
// worldPositionStays the copy takes the original's world pose, otherwise its
// local pose below the new parent.
void PlaceCopy(GameObject* copy, const GameObject* original, Transform* parent, bool worldPositionStays);

// A copy of the object that owns `original`, returning the copied component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    Cloner cloner;
    GameObject* root = cloner.Copy(original->gameObject());
    T* copy = static_cast<T*>(cloner.CopyOf(original));
    PlaceCopy(root, original->gameObject(), parent, parent == nullptr);
    return copy;
}

}  // namespace engine
