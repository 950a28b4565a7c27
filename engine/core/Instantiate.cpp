/*
 * Copies object trees in two passes and then places the result in a scene. The first pass,
 * CopyTree, builds matching objects and components in the template store and records which copy
 * belongs to which original. The second pass, in Copy, runs Fields() on each recorded original
 * with a Collector, which flattens the values into a list, and on its copy with an Applier, which
 * reads that list back in the same order. The pointer map from the first pass lets the Applier
 * redirect references inside the tree. PlaceCopy comes last, because it moves the copy out of the
 * store.
 */
#include "engine/core/Instantiate.h"

#include <variant>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {
namespace {

using FieldValue = std::variant<bool, int32_t, int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                                Quaternion, Color, Rect, AnimationCurve, Object*, size_t>;

// Reads every field of the original, in order, into a flat list...
class Collector final : public FieldVisitor {
public:
    // Keeps a reference to the caller's list, which must outlive the collector. Field names are
    // ignored; a value is identified by its position alone.
    explicit Collector(std::vector<FieldValue>& out) : out_(out) {}
    bool IsWriting() const override { return false; }
    void Value(std::string_view, bool& v) override { out_.emplace_back(v); }
    void Value(std::string_view, int32_t& v) override { out_.emplace_back(v); }
    void Value(std::string_view, int64_t& v) override { out_.emplace_back(v); }
    void Value(std::string_view, float& v) override { out_.emplace_back(v); }
    void Value(std::string_view, double& v) override { out_.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Vector2& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Vector3& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Vector4& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Quaternion& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Color& v) override { out_.emplace_back(v); }
    void Value(std::string_view, Rect& v) override { out_.emplace_back(v); }
    void Value(std::string_view, AnimationCurve& v) override { out_.emplace_back(v); }
    void Enum(std::string_view, EnumAccess& v) override { out_.emplace_back(v.Get()); }
    void Reference(std::string_view, RefAccess& v) override { out_.emplace_back(v.Get()); }
    // The size goes in ahead of the elements so that the Applier can resize its list before
    // filling it. A list of the floats 1.5 and 2.5 becomes three entries: 2, 1.5, 2.5.
    void List(std::string_view, ListAccess& v) override {
        out_.emplace_back(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) v.VisitElement(i, *this);
    }
    void Record(std::string_view, RecordAccess& v) override { v.Visit(*this); }

private:
    std::vector<FieldValue>& out_;
};

// ...and writes them, in the same order, into the copy.
class Applier final : public FieldVisitor {
public:
    Applier(const std::vector<FieldValue>& in, const Cloner& cloner) : in_(in), cloner_(cloner) {}
    bool IsWriting() const override { return true; }
    void Value(std::string_view, bool& v) override { Take(v); }
    void Value(std::string_view, int32_t& v) override { Take(v); }
    void Value(std::string_view, int64_t& v) override { Take(v); }
    void Value(std::string_view, float& v) override { Take(v); }
    void Value(std::string_view, double& v) override { Take(v); }
    void Value(std::string_view, std::string& v) override { Take(v); }
    void Value(std::string_view, Vector2& v) override { Take(v); }
    void Value(std::string_view, Vector3& v) override { Take(v); }
    void Value(std::string_view, Vector4& v) override { Take(v); }
    void Value(std::string_view, Quaternion& v) override { Take(v); }
    void Value(std::string_view, Color& v) override { Take(v); }
    void Value(std::string_view, Rect& v) override { Take(v); }
    void Value(std::string_view, AnimationCurve& v) override { Take(v); }
    void Enum(std::string_view, EnumAccess& v) override {
        int64_t value = 0;
        Take(value);
        v.Set(value);
    }
    // CopyOf returns null for a target outside the copied tree, so such a reference keeps pointing
    // at the original target. A null reference is not in the map either and stays null.
    void Reference(std::string_view, RefAccess& v) override {
        Object* target = nullptr;
        Take(target);
        if (Object* inside = cloner_.CopyOf(target)) target = inside;
        v.Set(target);
    }
    void List(std::string_view, ListAccess& v) override {
        size_t size = 0;
        Take(size);
        v.Resize(size);
        for (size_t i = 0; i < size; ++i) v.VisitElement(i, *this);
    }
    void Record(std::string_view, RecordAccess& v) override { v.Visit(*this); }

private:
    // Hands out the next entry if it holds exactly the type T, with no conversion between types
    // such as int32_t and int64_t. On a mismatch the output keeps the value it had and next_ does
    // not advance; in List that leaves size at 0, so the copied list ends up empty.
    template <class T>
    void Take(T& out) {
        // Same class on both sides, so the order always matches; a Fields()
        // that branches on its own state would break that, and is a bug.
        if (next_ >= in_.size() || !std::holds_alternative<T>(in_[next_])) {
            Log::Error("Instantiate: fields of a component changed shape while copying");
            return;
        }
        out = std::get<T>(in_[next_++]);
    }
    const std::vector<FieldValue>& in_;
    const Cloner& cloner_;
    size_t next_ = 0;
};

}  // namespace

GameObject* Cloner::CopyTree(const GameObject* original, Transform* parent) {
    Runtime& r = Runtime::Get();
    // Starting in the template store keeps the copy from going live while it has no components or
    // field values yet.
    GameObject* copy = r.CreateGameObject(original->name(), &r.templateStore());
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    copy->SetActive(original->activeSelf());
    map_[original] = copy;
    const auto& components = original->components();
    for (size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (c->IsPendingDestroy()) continue;
        Component* made = nullptr;
        if (i == 0) {
            // Rect transforms and other transform kinds replace the plain one.
            if (typeid(*c) != typeid(Transform)) {
                // typeid gives the dynamic class, so a class derived from Transform is created as
                // itself. AttachComponent routes it to ReplaceTransform, which has to happen
                // before the children below are parented to it.
                const TypeRegistry::Entry* e = TypeRegistry::Find(typeid(*c));
                if (e) copy->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(e->create().release())));
            }
            // Read again from the copy, because the attach above may have swapped the Transform.
            made = copy->transform();
        } else {
            const TypeRegistry::Entry* e = TypeRegistry::Find(typeid(*c));
            if (!e) {
                // An unregistered class cannot be created by type, so this component is skipped
                // and the rest of the object is still copied.
                Log::Error("Instantiate: cannot copy component " + QualifiedTypeName(typeid(*c)) + " of '" +
                           original->name() + "': its class is not registered");
                continue;
            }
            made = copy->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(e->create().release())));
            if (auto* b = dynamic_cast<const Behaviour*>(c)) static_cast<Behaviour*>(made)->SetEnabled(b->enabled());
        }
        // Both records are needed: the map answers CopyOf in any order, while the list drives the
        // field pass in Copy.
        map_[c] = made;
        pairs_.emplace_back(c, made);
    }
    if (parent) copy->transform()->SetParent(parent, false);
    // Children are copied in sibling order, each below the new transform. Those waiting to be
    // destroyed are left out together with their subtrees.
    for (Transform* child : original->transform()->children()) {
        if (!child->gameObject()->IsPendingDestroy()) CopyTree(child->gameObject(), copy->transform());
    }
    return copy;
}

GameObject* Cloner::Copy(const GameObject* original) {
    // Clearing first means that CopyOf answers for the latest Copy only.
    map_.clear();
    pairs_.clear();
    GameObject* root = CopyTree(original, nullptr);
    std::vector<FieldValue> values;
    // This loop starts only when the whole tree exists. A component on the root may refer to one
    // on a grandchild, and that target must already be in the map when the Applier asks for it.
    for (auto& [from, to] : pairs_) {
        values.clear();
        Collector collector(values);
        // Fields() is not const because the same method serves reading and writing; the Collector
        // only reads through the references it is given.
        const_cast<Component*>(from)->Fields(collector);
        Applier applier(values, *this);
        to->Fields(applier);
        to->CopyStateFrom(*from);
    }
    return root;
}

Object* Cloner::CopyOf(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void PlaceCopy(GameObject* copy, const GameObject* original, Transform* parent, bool worldPositionStays) {
    Runtime& r = Runtime::Get();
    Transform* t = copy->transform();
    const Transform* o = original->transform();
    // Converts the original's world position and rotation into the new parent's space. With an
    // unrotated, unscaled parent at (10, 0, 0) and an original at (12, 0, 0), the local position
    // becomes (2, 0, 0).
    if (worldPositionStays) {
        const Vector3 pos = o->position();
        const Quaternion rot = o->rotation();
        t->SetLocalPosition(parent ? parent->InverseTransformPoint(pos) : pos);
        t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rot : rot);
    }
    // The pose is set before this step because entering a live scene runs the hooks, and they
    // should see the final values. Passing false keeps those local values as they are.
    if (parent) {
        t->SetParent(parent, false);
    } else {
        // While a scene is loading, the copy belongs to it rather than to the active one.
        Scene* target = r.loadingScene() ? r.loadingScene() : &r.activeScene();
        r.MoveToScene(copy, target);
    }
}

GameObject* Object::Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    Cloner cloner;
    GameObject* copy = cloner.Copy(original);
    // The copy goes to a scene root even if the original has a parent, so the world pose is used;
    // the original's local pose would mean a different place there.
    PlaceCopy(copy, original, nullptr, true);
    return copy;
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    Cloner cloner;
    GameObject* copy = cloner.Copy(original);
    PlaceCopy(copy, original, parent, worldPositionStays);
    return copy;
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!original) return nullptr;
    Cloner cloner;
    GameObject* copy = cloner.Copy(original);
    // The requested pose is in world space and is converted here. PlaceCopy then gets false, since
    // true would overwrite it with the original's pose.
    Transform* t = copy->transform();
    t->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
    PlaceCopy(copy, original, parent, false);
    return copy;
}

}  // namespace engine
