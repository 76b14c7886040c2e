/*
 * Keeps the enabled box colliders in a bounding-volume tree and answers ray and box sweeps from
 * it. Enabling or disabling a collider adds or removes it, while a moved transform or changed box
 * only marks its ids. The next tree query first refits the marked bounds, collects candidates from
 * the tree, tests each against the collider's oriented box and sorts the hits. Observers hear of
 * additions, removals and moves at once, not at the refit.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Bvh.h"

REGISTER_COMPONENT(BoxCollider);

namespace {
// Keeps the transform seen at Add, so that Remove looks under the same byTransform key.
struct Entry {
    BoxCollider* collider;
    Transform* transform;
};

// byId, byTransform and tree hold the same set of ids; Add, Remove and Clear change them together.
struct World {
    Bvh tree;
    std::unordered_map<int, Entry> byId;                        // instance id → entry
    std::unordered_map<Transform*, std::vector<int>> byTransform;  // colliders a transform carries
    std::unordered_set<int> moved;                              // bounds to refit before the next query
    std::vector<PhysicsObserver*> observers;
    int lastVisits = 0;
};
// Never destroyed: scenes torn down at exit, after this file's statics, still take their colliders out.
World& W() {
    static World* w = new World;
    return *w;
}

// Installed as Transform::onWorldChanged. Marking ids in a set means many moves between two
// queries cost one refit per collider. Observers must not add or remove colliders on this
// transform during the call, as its id list is being walked.
void TransformMoved(Transform* t) {
    auto& w = W();
    auto it = w.byTransform.find(t);
    if (it == w.byTransform.end()) return;
    w.moved.insert(it->second.begin(), it->second.end());
    for (PhysicsObserver* o : w.observers)
        for (int id : it->second) o->ColliderMoved(w.byId.at(id).collider);
}

// Refits the bounds of the colliders whose transform (or an ancestor) moved since the last query.
void Refresh() {
    auto& w = W();
    for (int id : w.moved) {
        auto it = w.byId.find(id);
        if (it != w.byId.end()) w.tree.Update(id, it->second.collider->WorldBox().WorldBounds());
    }
    w.moved.clear();
}

// Each layer is one bit of the mask: layer 3 passes when the mask contains 8. The layer must lie
// within 0 to 31 for the shift.
bool InMask(const BoxCollider* c, int mask) { return (mask & (1 << c->gameObject()->layer)) != 0; }

// Sorts the caller's list in place. The ids must still be registered, so this runs before any
// collider can leave.
std::vector<RaycastHit> ToHits(std::vector<KeyedHit>& keyed) {
    SortHits(keyed);
    std::vector<RaycastHit> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) {
        auto& e = W().byId.at(k.id);
        out.push_back({e.collider, k.hit.point, k.hit.normal, k.hit.distance});
    }
    return out;
}
}  // namespace

OrientedBox BoxCollider::WorldBox() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    // A mirrored scale must not give negative extents: size 2 under scale -3 gives 1 * 3 = 3. The
    // second fabs below covers a negative size, which SetSize lets through.
    Vector3 half = Vector3::Scale(size * 0.5f, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return {t->TransformPoint(center), {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)}, t->rotation()};
}

// Use this rather than writing size directly once the collider is enabled: the narrow test reads
// size live, but the tree would keep the old bounds and could leave the collider out of the
// candidates.
void BoxCollider::SetSize(Vector3 s) {
    size = s;
    Physics::MarkMoved(this);
}

void BoxCollider::SetCenter(Vector3 c) {
    center = c;
    Physics::MarkMoved(this);
}

void BoxCollider::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("size", size, Ranges::NotNegative);
    v("center", center);
    v("isTrigger", isTrigger);
}

void BoxCollider::OnEnable() { Physics::Add(this); }
void BoxCollider::OnDisable() { Physics::Remove(this); }

void Physics::Add(BoxCollider* c) {
    auto& w = W();
    int id = c->GetInstanceID();
    // A second Add would list the id twice under its transform and notify observers again.
    if (w.byId.count(id)) return;
    Transform::onWorldChanged = TransformMoved;
    w.byId[id] = {c, c->transform()};
    w.byTransform[c->transform()].push_back(id);
    c->transform()->SetNotifyWorldChanges(true);
    w.tree.Insert(id, c->WorldBox().WorldBounds());
    // Told last, so an observer that queries from here already finds the collider.
    for (PhysicsObserver* o : w.observers) o->ColliderAdded(c);
}

void Physics::Remove(BoxCollider* c) {
    auto& w = W();
    int id = c->GetInstanceID();
    auto it = w.byId.find(id);
    if (it == w.byId.end()) return;
    // Told first, while the collider is still registered and its entry can be looked up.
    for (PhysicsObserver* o : w.observers) o->ColliderRemoved(c);
    Transform* t = it->second.transform;
    auto& ids = w.byTransform[t];
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    // Several colliders can share a transform, so notifications are switched off only when the
    // last one leaves.
    if (ids.empty()) {
        w.byTransform.erase(t);
        t->SetNotifyWorldChanges(false);
    }
    w.byId.erase(it);
    w.moved.erase(id);
    w.tree.Remove(id);
}

void Physics::MarkMoved(BoxCollider* c) {
    auto& w = W();
    // A collider outside the world needs no mark, since Add computes its bounds afresh.
    if (!w.byId.count(c->GetInstanceID())) return;
    w.moved.insert(c->GetInstanceID());
    for (PhysicsObserver* o : w.observers) o->ColliderMoved(c);
}

// Transforms keep their notify flag, which does no harm to the maps: TransformMoved returns when
// it finds no entry. Observers stay attached and are told once everything is empty.
void Physics::Clear() {
    auto& w = W();
    w.byId.clear();
    w.byTransform.clear();
    w.moved.clear();
    w.tree.Clear();
    for (PhysicsObserver* o : w.observers) o->WorldCleared();
}

std::vector<BoxCollider*> Physics::Colliders() {
    auto& w = W();
    std::vector<std::pair<int, BoxCollider*>> byId;
    byId.reserve(w.byId.size());
    for (auto& [id, e] : w.byId) byId.emplace_back(id, e.collider);
    // The map has no useful order. Ids are unique, so the pointers in the pairs never decide the
    // sort.
    std::sort(byId.begin(), byId.end());
    std::vector<BoxCollider*> out;
    out.reserve(byId.size());
    for (auto& [id, c] : byId) out.push_back(c);
    return out;
}

std::optional<Aabb> Physics::WorldBounds() {
    Refresh();
    // This is the root's fat box, so it reaches past the colliders: a single one spanning 0 to 1,
    // inserted with margin 0.1, gives -0.1 to 1.1.
    return W().tree.Bounds();
}

void Physics::AddObserver(PhysicsObserver* observer) { W().observers.push_back(observer); }

void Physics::RemoveObserver(PhysicsObserver* observer) {
    auto& o = W().observers;
    o.erase(std::remove(o.begin(), o.end(), observer), o.end());
}

namespace {
// The variable exists only so that its initialiser registers Clear as a reset step during static
// initialisation; the comma expression supplies the value.
const bool collidersClearedOnReset = (Engine::AddResetStep(&Physics::Clear), true);
}  // namespace

int Physics::ColliderCount() { return static_cast<int>(W().byId.size()); }
int Physics::LastQueryVisits() { return W().lastVisits; }

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask) {
    if (scanEveryCollider)
        return BoxCastAllByScan(center, halfExtents, direction, orientation, maxDistance, layerMask);
    Refresh();
    auto& w = W();
    OrientedBox moving{center, halfExtents, orientation};
    Vector3 dir = direction.normalized();
    std::vector<KeyedHit> keyed;
    // The swept bounds enclose the whole path, so the tree may offer colliders the box passes by;
    // SweepBox decides on the real shapes. The callback returns nothing, which Bvh takes as carry
    // on, so a masked-out collider skips only itself.
    w.lastVisits = w.tree.Query(SweptBounds(moving.WorldBounds(), dir, maxDistance), [&](int id) {
        const Entry& e = w.byId.at(id);
        if (!InMask(e.collider, layerMask)) return;
        if (auto hit = SweepBox(moving, dir, maxDistance, e.collider->WorldBox())) keyed.push_back({id, *hit});
    });
    return ToHits(keyed);
}

std::vector<RaycastHit> Physics::BoxCastAllByScan(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                  Quaternion orientation, float maxDistance, int layerMask) {
    // Needs no Refresh, because each WorldBox is computed from the current transform and the tree
    // is not used. Pending marks wait for the next tree query, and LastQueryVisits keeps its
    // earlier value.
    auto& w = W();
    OrientedBox moving{center, halfExtents, orientation};
    Vector3 dir = direction.normalized();
    std::vector<KeyedHit> keyed;
    for (auto& [id, e] : w.byId) {
        if (!InMask(e.collider, layerMask)) continue;
        if (auto hit = SweepBox(moving, dir, maxDistance, e.collider->WorldBox())) keyed.push_back({id, *hit});
    }
    return ToHits(keyed);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    Refresh();
    auto& w = W();
    std::vector<KeyedHit> keyed;
    w.lastVisits = w.tree.QueryRay(ray.origin, ray.direction, maxDistance, [&](int id) {
        const Entry& e = w.byId.at(id);
        if (!InMask(e.collider, layerMask)) return;
        if (auto hit = RayBox(ray, maxDistance, e.collider->WorldBox())) keyed.push_back({id, *hit});
    });
    return ToHits(keyed);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // The tree reports hits in no order of distance, so the nearest is known only after all are
    // collected and sorted. On a miss hit is left as it was.
    auto all = RaycastAll(ray, maxDistance, layerMask);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}
