/*
 * Maintains a balanced binary tree of boxes in a pooled array, linked by index because growing the
 * pool can move the nodes. Insert and Update place a leaf by pairing it with a sibling under a new
 * inner node, and Remove dissolves that inner node again. Both paths end in FixUpwards, which
 * rebalances and refits each ancestor up to the root. The id map points at leaf nodes, whose index
 * stays the same for as long as the id is present.
 */
#include "platform/physics/Bvh.h"

#include <algorithm>

void Bvh::Insert(int id, const Aabb& bounds) {
    if (Contains(id)) {
        Update(id, bounds);
        return;
    }
    int leaf = AllocateNode();
    nodes_[leaf].exact = bounds;
    nodes_[leaf].fat = bounds.Expanded(margin_);
    nodes_[leaf].id = id;
    leafOf_[id] = leaf;
    InsertLeaf(leaf);
}

bool Bvh::Remove(int id) {
    auto it = leafOf_.find(id);
    if (it == leafOf_.end()) return false;
    // Unlinking comes first because it reads the leaf's parent link, which FreeNode overwrites
    // with the free-list link.
    RemoveLeaf(it->second);
    FreeNode(it->second);
    leafOf_.erase(it);
    return true;
}

bool Bvh::Update(int id, const Aabb& bounds) {
    auto it = leafOf_.find(id);
    if (it == leafOf_.end()) {
        Insert(id, bounds);
        return true;
    }
    int leaf = it->second;
    // Written before the early return, since queries test leaves by exact bounds. With margin 0.1
    // a box spanning 0 to 1 has fat bounds -0.1 to 1.1: moving it to 0.05..1.05 stops here, moving
    // it to 0.2..1.2 reinserts it.
    nodes_[leaf].exact = bounds;
    if (nodes_[leaf].fat.Contains(bounds)) return false;
    // RemoveLeaf frees the old parent but not the leaf, so leafOf_ stays right and InsertLeaf
    // takes that freed node for the new parent instead of growing the pool.
    RemoveLeaf(leaf);
    nodes_[leaf].fat = bounds.Expanded(margin_);
    InsertLeaf(leaf);
    return true;
}

void Bvh::Clear() {
    nodes_.clear();
    leafOf_.clear();
    root_ = kNull;
    freeList_ = kNull;
}

int Bvh::AllocateNode() {
    if (freeList_ == kNull) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    int node = freeList_;
    // The next free index sits in parent, so it must be read before the node is reset.
    freeList_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

void Bvh::FreeNode(int node) {
    nodes_[node] = Node{};
    nodes_[node].parent = freeList_;
    // A freed node has no children and so passes IsLeaf; height -1 lets IsValid catch an id that
    // still maps to it.
    nodes_[node].height = -1;
    freeList_ = node;
}

void Bvh::InsertLeaf(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[leaf].parent = kNull;
        return;
    }

    // Walk down to the sibling that grows the tree's total perimeter least. Descending into a child
    // costs the growth it causes in every ancestor on the way (the inherited cost).
    const Aabb leafBounds = nodes_[leaf].fat;
    int index = root_;
    while (!nodes_[index].IsLeaf()) {
        const Node& node = nodes_[index];
        float perimeter = node.fat.Perimeter();
        float combined = Aabb::Union(node.fat, leafBounds).Perimeter();
        // With perimeter 10 here and 12 once the leaf is included, pairing here costs 24 and
        // descending inherits 4. A leaf child whose union measures 9 then costs 13, while an inner
        // child growing from 7 to 9 costs 6, so the walk enters the inner child.
        float pairHere = 2.0f * combined;
        float inherited = 2.0f * (combined - perimeter);
        auto descendCost = [&](int child) {
            const Node& c = nodes_[child];
            float grown = Aabb::Union(leafBounds, c.fat).Perimeter();
            // Pairing with a leaf creates a new box of the full union, whereas an inner child
            // already exists and adds only its growth.
            return (c.IsLeaf() ? grown : grown - c.fat.Perimeter()) + inherited;
        };
        float cost1 = descendCost(node.child1);
        float cost2 = descendCost(node.child2);
        if (pairHere < cost1 && pairHere < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }

    const int sibling = index;
    const int newParent = AllocateNode();  // may move nodes_: no references held across it
    const int oldParent = nodes_[sibling].parent;
    nodes_[newParent].parent = oldParent;
    nodes_[newParent].fat = Aabb::Union(leafBounds, nodes_[sibling].fat);
    nodes_[newParent].height = nodes_[sibling].height + 1;
    nodes_[newParent].child1 = sibling;
    nodes_[newParent].child2 = leaf;
    if (oldParent == kNull) {
        root_ = newParent;
    } else if (nodes_[oldParent].child1 == sibling) {
        nodes_[oldParent].child1 = newParent;
    } else {
        nodes_[oldParent].child2 = newParent;
    }
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;
    // Starts at the new parent itself, which may already be lopsided: a sibling of height 2 now
    // sits beside a leaf of height 0.
    FixUpwards(newParent);
}

// Puts the sibling in the parent's place, because an inner node must have two children. The leaf
// stays allocated, and the caller either frees or reinserts it.
void Bvh::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int parent = nodes_[leaf].parent;
    const int grandParent = nodes_[parent].parent;
    const int sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    nodes_[sibling].parent = grandParent;
    FreeNode(parent);
    nodes_[leaf].parent = kNull;
    if (grandParent == kNull) {
        root_ = sibling;
        return;
    }
    if (nodes_[grandParent].child1 == parent)
        nodes_[grandParent].child1 = sibling;
    else
        nodes_[grandParent].child2 = sibling;
    FixUpwards(grandParent);
}

// Expects an inner node or kNull, since it reads both children. Working bottom-up means child
// heights and bounds are final before their parent uses them.
void Bvh::FixUpwards(int node) {
    while (node != kNull) {
        // A rotation puts another node on top of this subtree, and the climb must continue from
        // that one.
        node = Balance(node);
        Node& n = nodes_[node];
        n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
        n.fat = Aabb::Union(nodes_[n.child1].fat, nodes_[n.child2].fat);
        node = n.parent;
    }
}

int Bvh::Balance(int a) {
    Node& nodeA = nodes_[a];
    if (nodeA.IsLeaf()) return a;
    const int b = nodeA.child1;
    const int c = nodeA.child2;
    // Child heights 0 for b and 2 for c give 2, so c is lifted. If c's children have heights 1 and
    // 0, a ends with two children of height 0 and gets height 1, and c ends at height 2 over two
    // subtrees of height 1.
    const int balance = nodes_[c].height - nodes_[b].height;
    if (balance >= -1 && balance <= 1) return a;

    // Lift the taller child (up) into a's place; a keeps the shorter child (stay) and takes the shorter
    // grandchild of up, while up keeps its taller grandchild.
    const int up = balance > 1 ? c : b;
    const int stay = balance > 1 ? b : c;
    Node& nodeUp = nodes_[up];
    const int f = nodeUp.child1;
    const int g = nodeUp.child2;
    const int taller = nodes_[f].height > nodes_[g].height ? f : g;
    const int shorter = taller == f ? g : f;

    nodeUp.parent = nodeA.parent;
    nodeA.parent = up;
    if (nodeUp.parent == kNull) {
        root_ = up;
    } else if (nodes_[nodeUp.parent].child1 == a) {
        nodes_[nodeUp.parent].child1 = up;
    } else {
        nodes_[nodeUp.parent].child2 = up;
    }

    nodeUp.child1 = a;
    nodeUp.child2 = taller;
    nodeA.child1 = stay;
    nodeA.child2 = shorter;
    // The only grandchild link to change: stay already hangs under a, and taller under up.
    nodes_[shorter].parent = a;

    // a is refitted before up, because a is now up's child.
    nodeA.fat = Aabb::Union(nodes_[stay].fat, nodes_[shorter].fat);
    nodeA.height = 1 + std::max(nodes_[stay].height, nodes_[shorter].height);
    nodeUp.fat = Aabb::Union(nodeA.fat, nodes_[taller].fat);
    nodeUp.height = 1 + std::max(nodeA.height, nodes_[taller].height);
    return up;
}

bool Bvh::IsValid() const {
    bool ok = true;
    int leaves = 0;
    if (root_ != kNull) {
        ValidateNode(root_, kNull, ok);
        for (const auto& [id, leaf] : leafOf_) {
            ++leaves;
            if (leaf < 0 || leaf >= static_cast<int>(nodes_.size()) || !nodes_[leaf].IsLeaf() ||
                nodes_[leaf].id != id || nodes_[leaf].height != 0)
                ok = false;
        }
    }
    int freeNodes = 0;
    // The count limit ends the loop if the free list runs in a circle; the total below then cannot
    // match.
    for (int n = freeList_; n != kNull && freeNodes <= static_cast<int>(nodes_.size()); n = nodes_[n].parent)
        ++freeNodes;
    // A tree of k leaves has 2k - 1 nodes; every other pooled node must be on the free list.
    int used = leaves == 0 ? 0 : 2 * leaves - 1;
    // Three ids use 5 nodes; after one removal 3 are in use and 2 free, still 5. With no root,
    // leaves stays 0, so ids left in the map fail here too.
    if (leaves != Size() || used + freeNodes != static_cast<int>(nodes_.size())) ok = false;
    return ok;
}

// Checks the subtree against its links and returns the node's height for the parent's check;
// problems only clear ok, so one call covers as much of the tree as it can reach.
int Bvh::ValidateNode(int node, int parent, bool& ok) const {
    const Node& n = nodes_[node];
    if (n.parent != parent) ok = false;
    if (n.IsLeaf()) {
        if (n.child2 != kNull || n.height != 0 || !n.fat.Contains(n.exact)) ok = false;
        auto it = leafOf_.find(n.id);
        if (it == leafOf_.end() || it->second != node) ok = false;
        return 0;
    }
    if (n.child2 == kNull) {
        ok = false;
        return 0;
    }
    int h1 = ValidateNode(n.child1, node, ok);
    int h2 = ValidateNode(n.child2, node, ok);
    if (n.height != 1 + std::max(h1, h2)) ok = false;
    if (!n.fat.Contains(nodes_[n.child1].fat) || !n.fat.Contains(nodes_[n.child2].fat)) ok = false;
    return n.height;
}
