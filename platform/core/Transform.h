// Position, rotation and scale of a scene object and its place in the hierarchy.
//
// Rotations follow the conventions of platform/Math.h: Euler angles in degrees, applied z, x, y about
// the parent's axes. `rotation` / `eulerAngles` are in world space; `localRotation` /
// `localEulerAngles` are relative to the parent, so under a parent turned 90 degrees about z a child with
// local z 0 has world z 90.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Moves by a world offset.
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
    // Turns by Euler angles about the local axes.
    void Rotate(Vector3 eulers) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }
    // Turns about a world axis through a world point, moving the position with it.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    Transform* parent() const;
    // Moves the object under a new parent (null: the top of its scene). With worldPositionStays the
    // world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const;
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;

    // Bumped whenever this transform's world pose may have changed.
    unsigned long worldVersion() const { return worldVersion_; }

    void Fields(FieldVisitor& v) override;

    // Called with every transform whose world pose may have changed and that asked to be told
    // (the physics world keeps its collider bounds current this way).
    static inline void (*onWorldChanged)(Transform*) = nullptr;
    void SetNotifyWorldChanges(bool notify) { notifyWorldChanges_ = notify; }

private:
    friend class Engine;
    void MarkDirty();
    bool notifyWorldChanges_ = false;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 world_;
    mutable bool worldDirty_ = true;
    unsigned long worldVersion_ = 0;
};
