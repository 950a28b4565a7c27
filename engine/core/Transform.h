#pragma once
// Position, rotation and scale of an object, and its place in the scene tree.
// Local values are stored; world values are derived through the parents and
// cached until something above changes.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform : public Component {
public:
    Transform() = default;

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;  // in [0, 360)
    void SetLocalEulerAngles(const Vector3& euler);

    // World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const;  // in [0, 360)
    void SetEulerAngles(const Vector3& euler);

    // The object's own axes in world space.
    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    void SetRight(const Vector3& v);
    void SetUp(const Vector3& v);
    void SetForward(const Vector3& v);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);

    // Tree.
    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Appends as the last child. With worldPositionStays the world pose is
    // kept; otherwise the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A slash-separated path of child names below this one; inactive
    // children are found too.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Set whenever the pose of this transform or of a parent changes; the
    // owner of the flag clears it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }
    // Grows by one at every pose change here or above; systems compare it.
    uint64_t poseVersion() const { return poseVersion_; }
    // Grows by one whenever any transform gains or loses a parent, so caches
    // of what lies above an object know when to look again.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    void Fields(FieldVisitor& visitor) override;
    void CopyStateFrom(const Component& original) override;

protected:
    // Sub-classes (rect transforms) react to moves of their own.
    virtual void OnPoseChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    void MarkDirty();
    void UpdateWorld() const;
    void AttachChild(Transform* child);
    void DetachChild(Transform* child);

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool worldDirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    bool hasChanged_ = true;
    uint64_t poseVersion_ = 0;
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
