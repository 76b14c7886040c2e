/*
 * Stores position, rotation and scale relative to the parent and derives world values from them.
 * Changes end in MarkDirty, which invalidates the cached world matrix of the whole subtree;
 * localToWorldMatrix rebuilds it when next asked. World setters convert into the parent's space
 * and use the local setters. The hierarchy itself lives in the game objects, and SetParent moves
 * ownership between child lists and scene roots.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

// Descends even into children that are already dirty, because each one's version must advance and
// its callback must run on every change.
void Transform::MarkDirty() {
    worldDirty_ = true;
    ++worldVersion_;
    if (notifyWorldChanges_ && onWorldChanged) onWorldChanged(this);
    for (auto& child : gameObject()->children()) child->transform()->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalized because the rotation is later multiplied along the parent chain, where a length
    // other than 1 would carry on.
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        // Parent times local applies the local transform first. The recursion goes up only as far
        // as the first ancestor with a valid cache.
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()); }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor is multiplied on the left, so the root's rotation is applied last.
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

// Multiplies scales per axis and ignores rotations: x scale 2 under a parent of 3 gives 6. Under a
// rotated, unevenly scaled parent this only approximates the matrix.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    // World is parent times local, so the inverse of the parent's rotation on the left leaves the
    // local part.
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 pos = position();
    // Turns the offset from the point: position (3,0,0) turned 180 degrees about the y axis
    // through (1,0,0) has offset (2,0,0), which becomes (-2,0,0), giving (-1,0,0).
    SetPosition(point + q * (pos - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation is left as it
    // is.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parentObject();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are read before Detach, while the old parent chain still defines them.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // An object moved to the top level stays in its current scene; otherwise it joins the new
    // parent's.
    Scene* scene = newParent ? newParent->gameObject()->scene() : self->scene();
    // Detach hands over ownership, and the object becomes the last entry of its new list.
    std::unique_ptr<GameObject> owned = self->Detach();
    if (newParent) {
        self->parent_ = newParent->gameObject();
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        if (scene) scene->roots_.push_back(std::move(owned));
    }
    self->SetSceneRecursive(scene);
    // Otherwise the local values stay and the object moves with its new parent. The fields are
    // written directly so that MarkDirty runs once, at the end.
    if (worldPositionStays) {
        Transform* p = parent();
        localRotation_ = p ? Quaternion::Inverse(p->rotation()) * worldRot : worldRot;
        localPosition_ = p ? p->InverseTransformPoint(worldPos) : worldPos;
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 3 gives local 2; an axis on which the parent's
        // scale is 0 gets 0 instead of a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    MarkDirty();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& c = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(c.size()))
        throw IndexOutOfRangeError("Transform child out of bounds");
    return c[index]->transform();
}

// Looks at direct children only and returns the first match, or null.
Transform* Transform::Find(const std::string& childName) const {
    for (auto& c : gameObject()->children())
        if (c->name == childName) return c->transform();
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = gameObject()->parentObject();
    // Top-level objects report 0 whatever their place among the scene's roots.
    if (!p) return 0;
    auto& c = p->children();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::Fields(FieldVisitor& v) {
    // The visitor gets copies, which are stored only when reading, so saving neither changes the
    // transform nor marks it dirty.
    Vector3 p = localPosition_, s = localScale_;
    Quaternion r = localRotation_;
    v("position", p);
    v("rotation", r);
    v("scale", s);
    if (v.IsReading()) {
        localPosition_ = p;
        localRotation_ = r.normalized();
        localScale_ = s;
        MarkDirty();
    }
}
