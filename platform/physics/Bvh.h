// Broadphase of the physics queries: a dynamic bounding-volume tree over world bounds keyed by int ids.
//
// Leaves keep the exact bounds they were given and a "fat" copy grown by a margin; inner nodes bound
// their children's fat bounds. Moving a box inside its fat bounds only rewrites the leaf, so colliders that
// sway slightly never restructure the tree. Insertion picks the sibling by the surface-area cost and
// rebalances by rotations on the way up, so the tree stays about log2(n) deep whatever the insertion
// order. Queries test inner nodes by fat bounds and leaves by exact bounds: they report exactly the ids
// whose given bounds meet the query. Nodes live in one pooled array with a free list; queries use a small
// inline stack and allocate nothing unless the tree is deeper than that stack.
#pragma once

#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsGeometry.h"

class Bvh {
  public:
    // margin: how far the fat bounds reach beyond a leaf's bounds (world units).
    explicit Bvh(float margin = 0.1f) : margin_(margin) {}

    // Adds id with its bounds; an id already present is moved to the new bounds instead.
    void Insert(int id, const Aabb& bounds);
    // Removes id; false when it was not present.
    bool Remove(int id);
    // Moves id to new bounds (inserts it when absent); true when the tree had to be restructured.
    bool Update(int id, const Aabb& bounds);
    // True when id is present.
    bool Contains(int id) const { return leafOf_.count(id) != 0; }
    // Number of ids present.
    int Size() const { return static_cast<int>(leafOf_.size()); }
    // Removes every id.
    void Clear();
    // Longest root-to-leaf path in edges (0 for a single leaf, -1 when empty).
    int Height() const { return root_ < 0 ? -1 : nodes_[root_].height; }
    // Union of every id's bounds grown by the margin; nothing when empty.
    std::optional<Aabb> Bounds() const {
        if (root_ == kNull) return std::nullopt;
        return nodes_[root_].fat;
    }
    // Checks parent links, heights, the id map and that every node's bounds hold its children; for tests.
    bool IsValid() const;

    // Calls visit(id) for every id whose bounds intersect query, in no particular order. visit may return
    // bool: false stops the query. Returns the number of tree nodes visited.
    template <class Visit>
    int Query(const Aabb& query, Visit&& visit) const;
    // Calls visit(id) for every id whose bounds the ray segment from origin along direction over
    // [0, maxDistance] meets (maxDistance may be infinite), in no particular order. Returns nodes visited.
    template <class Visit>
    int QueryRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const;

  private:
    static constexpr int kNull = -1;

    struct Node {
        Aabb fat;            // leaf: bounds grown by the margin; inner: union of the children's fat bounds
        Aabb exact;          // leaf only: the bounds as given
        int parent = kNull;  // doubles as the next free node while in the free list
        int child1 = kNull;
        int child2 = kNull;
        int height = 0;  // 0 for a leaf
        int id = 0;
        bool IsLeaf() const { return child1 == kNull; }
    };

    // Depth-first stack that stays on the call stack for any tree of sensible depth.
    class Stack {
      public:
        void Push(int v) {
            if (size_ < kInline)
                inline_[size_] = v;
            else
                spill_.push_back(v);
            ++size_;
        }
        int Pop() {
            --size_;
            if (size_ < kInline) return inline_[size_];
            int v = spill_.back();
            spill_.pop_back();
            return v;
        }
        bool Empty() const { return size_ == 0; }

      private:
        static constexpr int kInline = 64;
        int inline_[kInline];
        int size_ = 0;
        std::vector<int> spill_;
    };

    int AllocateNode();
    void FreeNode(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Refits and rebalances from node up to the root.
    void FixUpwards(int node);
    // Rotates the subtree at a when it is unbalanced; returns the subtree's new root.
    int Balance(int a);
    int ValidateNode(int node, int parent, bool& ok) const;

    template <class Visit>
    static bool Call(Visit& visit, int id);
    // Depth-first walk: inner nodes by fat bounds, leaves by exact bounds, both through hits(bounds).
    template <class Hits, class Visit>
    int Walk(const Hits& hits, Visit& visit) const;

    std::vector<Node> nodes_;
    std::unordered_map<int, int> leafOf_;
    int root_ = kNull;
    int freeList_ = kNull;
    float margin_;
};

template <class Visit>
bool Bvh::Call(Visit& visit, int id) {
    if constexpr (std::is_convertible_v<std::invoke_result_t<Visit&, int>, bool>) {
        return static_cast<bool>(visit(id));
    } else {
        visit(id);
        return true;
    }
}

template <class Hits, class Visit>
int Bvh::Walk(const Hits& hits, Visit& visit) const {
    if (root_ == kNull) return 0;
    int visited = 0;
    Stack stack;
    stack.Push(root_);
    while (!stack.Empty()) {
        const Node& node = nodes_[stack.Pop()];
        ++visited;
        if (node.IsLeaf()) {
            if (hits(node.exact) && !Call(visit, node.id)) break;
        } else if (hits(node.fat)) {
            stack.Push(node.child1);
            stack.Push(node.child2);
        }
    }
    return visited;
}

template <class Visit>
int Bvh::Query(const Aabb& query, Visit&& visit) const {
    auto hits = [&query](const Aabb& b) { return b.Intersects(query); };
    return Walk(hits, visit);
}

template <class Visit>
int Bvh::QueryRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const {
    Vector3 unit = direction.normalized();
    auto hits = [&](const Aabb& b) { return b.RayEntry(origin, unit, maxDistance).has_value(); };
    return Walk(hits, visit);
}
