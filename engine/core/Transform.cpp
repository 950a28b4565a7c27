/*
 * Turns local poses into world poses and back, and keeps the parent and child links they depend
 * on. World setters convert their argument through the parent into local values, then MarkDirty
 * flags the whole subtree; nothing is recomputed until a world getter calls UpdateWorld, which
 * works up through the parents and refills the caches. SetParent ties both halves together: it
 * moves the object between child lists and scene root lists, carries its subtree into the new
 * scene and can rewrite the local pose so that the world pose holds.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// An axis with zero scale yields 0 rather than infinity or NaN, so a child of a flattened parent
// still gets finite local values.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}
}  // namespace

void Transform::MarkDirty() {
    hasChanged_ = true;
    ++poseVersion_;
    if (!worldDirty_) {
        worldDirty_ = true;
    }
    // Runs before the children are marked, so a child's world pose read from this hook may still
    // be the cached old one.
    OnPoseChanged();
    // Goes down even when this transform was already dirty, because each descendant's poseVersion_
    // and hasChanged_ must record every change.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    // A clean transform implies clean ancestors: filling this cache fills theirs first, and
    // MarkDirty reaches all descendants. That is why one flag is enough here.
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = parent_->rotation() * localRotation_;
        // Multiplied per axis without regard to rotation. Under a parent scaled (2,1,1), a child
        // turned 90 degrees about z still reports (2,1,1), though its x axis now runs along the
        // parent's unscaled y; the matrix does carry that effect.
        worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length so that repeated small rotations do not drift.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

Vector3 Transform::position() const {
    UpdateWorld();
    return localToWorld_.GetPosition();
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    // Marked once for both values, so the subtree is walked once and poseVersion_ grows by one,
    // not two.
    MarkDirty();
}
Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }
Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
void Transform::SetRight(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::right, v)); }
void Transform::SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3::up, v)); }
void Transform::SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undo position, rotation and scale in turn: exact for unskewed chains.
    const Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    // With this transform at (10,0,0), unrotated and scaled by 2, the world point (14,0,0) is 4
    // away and becomes (2,0,0).
    return SafeDivide(local, lossyScale());
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return SafeDivide(Quaternion::Inverse(rotation()) * v, lossyScale());
}

void Transform::Translate(const Vector3& t, Space relativeTo) {
    // Self turns the offset by rotation alone, so (1,0,0) moves one world unit whatever the
    // object's own scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left and lets SetRotation take out the parent's rotation.
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Both arguments are worked out from the old pose before anything is stored. Turning (3,0,0)
    // by 180 degrees about the up axis through (1,0,0) gives (-1,0,0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target at this very position gives no direction to look in, so the rotation stays as it
    // was.
    if (dir.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

// ---- tree ----------------------------------------------------------------------

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Changes the links alone; scene roots, cached poses and active state are left to the caller. A
// move from one parent to another raises hierarchyVersion_ twice, once in DetachChild and once
// here.
void Transform::AttachChild(Transform* child) {
    ++hierarchyVersion_;
    child->parent_ = this;
    children_.push_back(child);
}

void Transform::DetachChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    ++hierarchyVersion_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        // Same parent: the child still moves to the end, as re-parenting does.
        if (parent) SetAsLastSibling();
        return;
    }
    // IsChildOf counts the transform itself, so this refuses self-parenting too. A cycle would
    // make MarkDirty and the upward walks run forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'");
        return;
    }
    GameObject* go = gameObject();
    // Read before the links change, since these getters go through parent_.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Scene* fromScene = go->scene_;
    // An object is listed either among its parent's children or among its scene's roots, so it
    // leaves one list here and joins one below.
    if (parent_) parent_->DetachChild(this);
    else if (fromScene) fromScene->RemoveRoot(go);

    Scene* toScene = parent ? parent->gameObject()->scene_ : fromScene;
    if (parent) parent->AttachChild(this);
    else if (toScene) toScene->AddRoot(go);

    if (toScene != fromScene) {
        // Each object holds its own scene pointer, so the whole subtree has to be updated, not
        // just its top.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = toScene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }

    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = (parent ? Quaternion::Inverse(parent->rotation()) * worldRot : worldRot).normalized();
        // A world scale of 1 under a parent of scale 2 becomes a local scale of 0.5.
        localScale_ = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    // Needed even when the local pose is kept, because a new parent gives it a different world
    // pose.
    MarkDirty();
    // Comes last so that the runtime sees links, scene and pose already settled.
    Runtime::Get().RefreshActive(go);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots have no parent list, so their order is the scene's; a root not found there answers
        // 0.
        const auto& roots = gameObject()->scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Reorders children of a parent; a root is left where it is.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts the siblings without this one, as it has just been removed: in A B C D,
    // moving A to 2 gives B C A D. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one past the last valid index, and the clamp brings it back to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Takes the first child that matches each name and never backtracks: with two children named "a",
// "a/b" fails if only the second has a "b". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        // Stops before the next line, where npos + 1 would wrap to 0 and search for the same name
        // again.
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Works on a copy because each SetParent call erases from children_.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", localPosition_);
    v("localRotation", localRotation_);
    v("localScale", localScale_);
    // A writing visitor sets the members directly, past the setters, so the caches must be marked
    // here.
    if (v.IsWriting()) MarkDirty();
}

// Takes over the local pose only; parent and children stay as they are. The original must itself
// be a Transform, as the cast is unchecked.
void Transform::CopyStateFrom(const Component& original) {
    const auto& t = static_cast<const Transform&>(original);
    localPosition_ = t.localPosition_;
    localRotation_ = t.localRotation_;
    localScale_ = t.localScale_;
    MarkDirty();
}

}  // namespace engine
