/*
 * Implements the parts of a scene node that need the runtime or the loaded scenes: attaching and
 * removing components, switching the node on and off, and searching by name or tag. The node owns
 * its components, and slot 0 of components_ holds the Transform; transform_ is a plain pointer to
 * that same object, so the two have to change together. Other components join at the back and are
 * announced to the Runtime. The tag searches and the plain name search walk the loaded roots depth
 * first and drop a whole subtree when its top is inactive.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// transform_ is still null at this point. A Transform has to be in place before the searches or
// ReplaceTransform reach this object, since they read through the pointer.
GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) { Object::SetName(std::move(name)); }

GameObject::~GameObject() {
    // Engine components leave their worlds in their own destructors, which
    // may still read the transform: free it last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) { return Runtime::Get().CreateGameObject(std::move(name), nullptr); }

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetLayer(int layer) {
    // An out-of-range layer is logged and the old one is kept.
    if (layer < 0 || layer > 31) {
        Log::Error("A game object's layer must be in the range [0...31]");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the flag to the value it already has must not trigger another refresh of the
    // hierarchy.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Get().RefreshActive(this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // A node has one Transform, so a new one of any kind takes over slot 0 instead of being
    // appended, and OnComponentAdded is not called for it.
    if (dynamic_cast<Transform*>(raw)) {
        ReplaceTransform(std::move(component));
        return raw;
    }
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Runtime::Get().OnComponentAdded(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> replacement) {
    auto* next = static_cast<Transform*>(replacement.get());
    Transform* old = transform_;
    next->gameObject_ = this;
    next->awoken_ = true;
    next->localPosition_ = old->localPosition_;
    next->localRotation_ = old->localRotation_;
    next->localScale_ = old->localScale_;
    next->parent_ = old->parent_;
    next->children_ = std::move(old->children_);
    // The children and the parent's list still point at old, which is destroyed at the end of this
    // method, so both are redirected first. std::replace keeps the sibling position: [A, old, B]
    // becomes [A, next, B].
    for (Transform* child : next->children_) child->parent_ = next;
    if (next->parent_) std::replace(next->parent_->children_.begin(), next->parent_->children_.end(), old, next);
    next->MarkDirty();
    ++Transform::hierarchyVersion_;
    transform_ = next;
    // This assignment destroys the old Transform, so it has to follow the copying above.
    components_.front() = std::move(replacement);
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

GameObject* GameObject::Find(std::string_view name) {
    // Slash paths name a root and the children below it.
    const size_t slash = name.find('/');
    // For "A/B/C" the head is "A" and "B/C" is looked up below that root. Roots may share a name,
    // so a root without a match lets the search go on to the next.
    const std::string_view head = name.substr(0, slash);
    GameObject* found = nullptr;
    std::vector<Transform*> stack;
    SceneManager::ForEachLoadedRoot([&](GameObject* root) {
        if (slash != std::string_view::npos) {
            if (root->activeInHierarchy_ && root->name() == head) {
                Transform* t = root->transform_->Find(name.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
            }
            return found == nullptr;
        }
        stack.assign(1, root->transform_);
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy_) continue;
            if (go->name() == name) {
                found = go;
                return false;
            }
            // Pushing in reverse makes the first child come off the stack first, which gives
            // hierarchy order: children A, B are pushed as B, A, and A's subtree is finished
            // before B.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    SceneManager::ForEachLoadedRoot([&](GameObject* root) {
        std::vector<Transform*> stack{root->transform_};
        while (!stack.empty() && !found) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy_) continue;
            if (go->tag_ == tag) found = go;
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
        // Returning false ends the walk over the roots, so later scenes are not searched once
        // there is a match.
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    SceneManager::ForEachLoadedRoot([&](GameObject* root) {
        std::vector<Transform*> stack{root->transform_};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy_) continue;
            if (go->tag_ == tag) out.push_back(go);
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
        return true;
    });
    return out;
}

void detail::ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn) { SceneManager::ForEachLoadedRoot(fn); }

}  // namespace engine
