// Physics queries over box colliders: swept boxes and rays, filtered by a layer mask.
//
// Hits come back nearest first; hits at the same distance in collider creation order (oldest first).
// A sweep reports every collider it touches, including those it overlaps at its start (distance 0).
// Only enabled colliders on objects active in a loaded scene take part.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsGeometry.h"

class BoxCollider : public Behaviour {
public:
    Vector3 size = Vector3::one();
    Vector3 center;
    bool isTrigger = false;

    // The collider's box in world space.
    OrientedBox WorldBox() const;
    void SetSize(Vector3 s);
    void SetCenter(Vector3 c);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Told of every change to the colliders that take part in queries, for indexes kept beside the world.
class PhysicsObserver {
public:
    virtual ~PhysicsObserver() = default;
    // The collider now takes part in queries.
    virtual void ColliderAdded(BoxCollider* c) = 0;
    // The collider no longer takes part; it is still alive during the call.
    virtual void ColliderRemoved(BoxCollider* c) = 0;
    // The collider's world box may have changed (its transform, an ancestor, its size or centre moved).
    virtual void ColliderMoved(BoxCollider* c) = 0;
    // Every collider left at once, without a call per collider.
    virtual void WorldCleared() = 0;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

class Physics {
public:
    static constexpr int AllLayers = ~0;

    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::identity(),
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = AllLayers);
    // The same sweep tested against every collider with no broadphase; the reference the benchmark
    // and the tests compare with.
    static std::vector<RaycastHit> BoxCastAllByScan(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                    Quaternion orientation, float maxDistance, int layerMask);
    // When set, BoxCastAll answers by the plain scan: the benchmark's baseline for the same game work.
    static inline bool scanEveryCollider = false;
    static int ColliderCount();
    // Every collider taking part in queries, in creation order.
    static std::vector<BoxCollider*> Colliders();
    // Bounds of every collider taking part in queries; nothing when there is none.
    static std::optional<Aabb> WorldBounds();
    static void AddObserver(PhysicsObserver* observer);
    static void RemoveObserver(PhysicsObserver* observer);
    // Tree nodes the last query visited.
    static int LastQueryVisits();

    // Collider bookkeeping, called by BoxCollider and by transforms that move.
    static void Add(BoxCollider* c);
    static void Remove(BoxCollider* c);
    static void MarkMoved(BoxCollider* c);
    static void Clear();
};
