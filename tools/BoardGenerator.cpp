/*
 * Builds a puzzle board from settings and a seed and writes it as a prefab-like JSON document.
 * Generate lays bands on a square nail grid from the bottom up, colours them from the top down,
 * then turns the result into nodes and components that refer to one another by id. PlaceBand
 * proposes bands, BandShape gives their outlines and BandsOverlap decides which cover which; the
 * Write functions produce the objects and are shared with BandTemplate and NailTemplate. Nails
 * have to be written before bands, because a band's targets are nail ids. Random draws come from
 * one seeded generator, so adding, removing or reordering a draw changes the boards that existing
 * seeds give.
 */
#include "tools/BoardGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>

#include "puzzle/ContentPaths.h"
#include "tools/BandShape.h"
#include "tools/ColourSequence.h"
#include "tools/LevelRandom.h"
#include "tools/PlanarGeometry.h"

// Sections: settings checks and defaults · nail grid and band placement · writing objects · the board.

namespace {
using Doc = ObjectDocument;

// Caps the gap between nails, so a small grid stays compact instead of stretching over the full
// nail extent.
constexpr float LargestSpacing = 2.2f;
// A band must pass other nails at least this far from its nails' centre lines: its own wrap radius, the
// other nail's head and a gap.
constexpr float NailHeadRadius = 0.15f;
constexpr float NailClearance = 0.05f;
// Touch segments are thin along z, so neighbouring layers never touch.
constexpr float SegmentThickness = 0.1f;
// Pins start this far below the board's zero plane; PinHeightFor adds the same distance back, so
// changing it does not move the pin tips.
constexpr float PinBase = -0.3f;
constexpr float PinScale = 0.5f;
// Rim of the plate beyond the band line round the outermost nails.
constexpr float PlateMargin = 0.45f;
constexpr float PlateDepth = -0.6f;
constexpr float PlateThickness = 0.4f;
constexpr float SizeAdjustmentDuration = 0.2f;
constexpr int SizeAdjustmentEasing = 5;  // Ease::OutQuad
// PlaceBand spends the first half of these on the drawn nail count and the second half on pairs.
constexpr int PlacementAttempts = 200;
// Placements tried for each band; the one that leaves the wanted number of bands free is kept.
constexpr int Candidates = 40;

// The one source of style for outlines, nail clearance and plate size. Setting a different style
// in just one of those places would let bands touch nails that the clearance test had passed.
BandShape::Style ShapeStyle() {
    return BandShape::Style{};
}

// Per difficulty: chances of 2, 3 and 4 nails per band, colour mixing, hidden shares.
struct DifficultyProfile {
    // Entry 0 is the weight of two nails, entry 1 of three, entry 2 of four; PlaceBand adds 2 to
    // the drawn index.
    float nailWeights[3];
    // Handed to ColourSequence::Make along with the limit on waiting copies.
    float interleave;
    // A default, used when the settings leave maxPending at 0, and then still limited by the rack
    // size in DefaultMaxPending.
    int maxPending;
    // Range of how many bands should be free to take at each point of the winning order.
    int freeMin, freeMax;
};

// A value outside the enum falls through to the Easy row; Check refuses such values before they
// matter.
DifficultyProfile ProfileOf(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Medium:
            return {{0.55f, 0.3f, 0.15f}, 0.5f, 4, 3, 6};
        case LevelDifficulty::Hard:
            return {{0.4f, 0.35f, 0.25f}, 0.8f, 5, 2, 5};
        case LevelDifficulty::Easy:
        default:
            return {{0.8f, 0.2f, 0.0f}, 0.2f, 3, 4, 7};
    }
}

// The difficulty number here has to match the enum's integer value, since the root component
// writes its own difficulty as that same integer.
struct HiddenShare {
    int difficulty;
    float minPercentage, maxPercentage;
};
// Every board carries the rows of all difficulties; its own difficulty picks one.
constexpr HiddenShare HiddenShares[] = {{0, 0.10f, 0.15f}, {1, 0.15f, 0.25f}, {2, 0.25f, 0.35f}};

// Accepts 1 to 64 characters. The cast to unsigned char is needed because isalnum is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// ---- Nail grid and band placement ----

struct Grid {
    // Nails along one side, so the grid holds side * side of them.
    int side = 0;
    float spacing = 0.0f;
    // Nail positions relative to the board's centre, row by row from the bottom.
    std::vector<Vector2> nails;

    // Has to agree with the order in which MakeGrid pushes nails: on a side of 4, column 2 of row
    // 1 is index 6.
    int Index(int column, int row) const { return row * side + column; }
    // Index does no range check, and a column past the edge would silently land on the
    // neighbouring row, so offsets are tested here first.
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < side && row < side; }
};

// Needs a side of at least 2, as it divides by side - 1. The grid is centred on zero: with a side
// of 4 and a spacing of 2.2 the origin is -3.3 and the columns lie at -3.3, -1.1, 1.1 and 3.3.
Grid MakeGrid(int side) {
    Grid g;
    g.side = side;
    g.spacing = std::min(LargestSpacing, 2.0f * BoardGenerator::NailExtent / static_cast<float>(side - 1));
    const float origin = -0.5f * g.spacing * static_cast<float>(side - 1);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            g.nails.push_back({origin + g.spacing * static_cast<float>(column),
                               origin + g.spacing * static_cast<float>(row)});
    return g;
}

// A band's nails, anticlockwise round their hull, and its outline.
struct Band {
    // Indices into Grid::nails, and later also into the list of written nail ids.
    std::vector<int> nails;
    BandShape shape;
};

// Whether every other nail keeps clear of the band's straight runs.
bool ClearOfOtherNails(const Grid& grid, const std::vector<int>& hull) {
    // With the default style this is 0.16 + 0.15 + 0.05 = 0.36, measured from a nail's centre to
    // the line joining two of the band's nails.
    const float clearance = ShapeStyle().wrapRadius + NailHeadRadius + NailClearance;
    const size_t k = hull.size();
    for (size_t n = 0; n < grid.nails.size(); ++n) {
        // The band's own nails lie on its lines at distance 0 and would fail every band.
        if (std::find(hull.begin(), hull.end(), static_cast<int>(n)) != hull.end()) continue;
        // Tests the hull's edges, not its inside, so a nail enclosed by a large band is fine as
        // long as it keeps its distance from the edges. For two nails the same line is tested
        // twice, which does no harm.
        for (size_t i = 0; i < k; ++i) {
            const Vector2 a = grid.nails[static_cast<size_t>(hull[i])];
            const Vector2 b = grid.nails[static_cast<size_t>(hull[(i + 1) % k])];
            if (PlanarGeometry::DistanceToSegment(grid.nails[n], a, b) < clearance) return false;
        }
    }
    return true;
}

// Whether every corner of the hull is a clear turn: no sliver and no near-straight corner.
bool WellShaped(const std::vector<Vector2>& corners) {
    const size_t k = corners.size();
    // A pair has no corners to judge.
    if (k < 3) return true;
    constexpr float RadToDeg = 180.0f / 3.14159265358979f;
    for (size_t i = 0; i < k; ++i) {
        // Adding k before subtracting 1 keeps the unsigned index from wrapping round at i = 0.
        const Vector2 prev = corners[(i + k - 1) % k] - corners[i], next = corners[(i + 1) % k] - corners[i];
        const float cosine = Vector2::Dot(prev, next) / (prev.magnitude() * next.magnitude());
        // Rounding can push the cosine just past 1 or -1, where acos gives NaN; a NaN angle would
        // pass both comparisons below.
        const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * RadToDeg;
        // A right triangle with legs of 1 and 2 grid steps has a smallest angle of about 26.6
        // degrees and passes; with legs of 1 and 3 steps it is about 18.4 and is refused.
        if (angle < 25.0f || angle > 160.0f) return false;
    }
    return true;
}

// Gcd(a, 0) is a, so a step along a row or column gives its own length.
int Gcd(int a, int b) {
    return b == 0 ? a : Gcd(b, a % b);
}

// Two nails at most three grid steps apart with no nail on the line between them; empty on a miss.
std::vector<int> PickPair(const Grid& grid, LevelRandom& random) {
    // On a side of 3 the farthest nail is two steps away, so a wider span would just add misses.
    const int span = grid.side <= 3 ? 2 : 3;
    const int column = random.Range(0, grid.side), row = random.Range(0, grid.side);
    // The upper bound of Range is exclusive, hence span + 1 to make both directions equally
    // likely.
    const int dx = random.Range(-span, span + 1), dy = random.Range(-span, span + 1);
    // A step meets no nail on its way exactly when its parts share no factor: (2, 0) has divisor 2
    // and crosses the nail halfway, while (2, 1) has divisor 1 and is kept. Nails merely close to
    // the line are left to ClearOfOtherNails.
    if ((dx == 0 && dy == 0) || Gcd(std::abs(dx), std::abs(dy)) != 1) return {};
    if (!grid.Inside(column + dx, row + dy)) return {};
    return {grid.Index(column, row), grid.Index(column + dx, row + dy)};
}

// k nails (3 or 4) from a small window of the grid forming a clear convex shape; empty on a miss.
std::vector<int> PickPolygon(const Grid& grid, int k, LevelRandom& random) {
    // Counted in steps, so a window of 2 spans 3 by 3 nails. Larger grids draw 2 or 3 steps, and
    // the min keeps the window within the grid.
    const int window = std::min(grid.side - 1, grid.side <= 3 ? 2 : random.Range(2, 4));
    const int column = random.Range(0, grid.side - window), row = random.Range(0, grid.side - window);
    // Numbers the window's nails and shuffles them; taking the first k then gives distinct nails
    // without checking for repeats.
    std::vector<int> cells((window + 1) * (window + 1));
    std::iota(cells.begin(), cells.end(), 0);
    random.Shuffle(cells);
    std::vector<int> picked;
    std::vector<Vector2> points;
    for (int i = 0; i < k; ++i) {
        const int cell = cells[static_cast<size_t>(i)];
        // Turns a cell number back into column and row: in a window of 2, cell 5 is column 5 % 3 =
        // 2 and row 5 / 3 = 1, counted from the window's lower left nail.
        picked.push_back(grid.Index(column + cell % (window + 1), row + cell / (window + 1)));
        points.push_back(grid.nails[static_cast<size_t>(picked.back())]);
    }
    const std::vector<int> hull = PlanarGeometry::ConvexHull(points);
    // Fewer corners than nails means that a picked nail is not a corner, so the band would not be
    // stretched over it.
    if (static_cast<int>(hull.size()) != k) return {};
    std::vector<int> ordered;
    std::vector<Vector2> corners;
    // Hull entries are positions in points, and picked runs parallel to it. The nails leave in
    // hull order rather than draw order, because both the clearance test and AroundNails join
    // neighbours in the list.
    for (int h : hull) {
        ordered.push_back(picked[static_cast<size_t>(h)]);
        corners.push_back(points[static_cast<size_t>(h)]);
    }
    if (!WellShaped(corners)) return {};
    return ordered;
}

// Takes a copy, so the caller's hull order survives while two bands are compared as plain sets of
// nails.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Draws nail sets until one passes, then builds its outline. below holds the nails of the band on
// the layer underneath, and is empty for the first band.
Band PlaceBand(const Grid& grid, const DifficultyProfile& profile, const std::vector<int>& below,
               LevelRandom& random) {
    const std::vector<float> weights(std::begin(profile.nailWeights), std::end(profile.nailWeights));
    // Index 0, 1 or 2 becomes 2, 3 or 4 nails; the max turns a negative result into two nails.
    const int wanted = 2 + std::max(0, random.Weighted(weights));
    for (int attempt = 0; attempt < PlacementAttempts; ++attempt) {
        // Late attempts settle for two nails: a pair always exists on a grid of three or more.
        const int k = attempt < PlacementAttempts / 2 ? wanted : 2;
        std::vector<int> nails = k == 2 ? PickPair(grid, random) : PickPolygon(grid, k, random);
        // An empty list is a missed draw and costs one attempt, the same as a set that comes too
        // near another nail.
        if (nails.empty() || !ClearOfOtherNails(grid, nails)) continue;
        // The very same nails as the band just below make a dull stack.
        if (!below.empty() && Sorted(nails) == Sorted(below)) continue;
        // The outline is built last, so rejected sets cost no geometry.
        Band band;
        band.nails = nails;
        std::vector<Vector2> corners;
        for (int n : nails) corners.push_back(grid.nails[static_cast<size_t>(n)]);
        band.shape = BandShape::AroundNails(corners, ShapeStyle());
        return band;
    }
    // Unreachable on the grids Check allows; a neighbouring pair keeps the board whole regardless.
    Band band;
    // Index(0, 0) and Index(1, 0) are entries 0 and 1, the same two nails whose positions go into
    // the shape below.
    band.nails = {grid.Index(0, 0), grid.Index(1, 0)};
    band.shape = BandShape::AroundNails({grid.nails[0], grid.nails[1]}, ShapeStyle());
    return band;
}

// Compares touch segments alone, so the arcs round the nails count just as far as the segments
// reach past the straight runs. Layers play no part: the caller has to know which band is on top.
bool BandsOverlap(const BandShape& a, const BandShape& b) {
    for (const PlanarBox& x : a.segments)
        for (const PlanarBox& y : b.segments)
            if (PlanarGeometry::Overlap(x, y)) return true;
    return false;
}

// ---- Writing objects ----

// A board nail at the position (relative to its parent): the Nail with its animator, and a pin mesh
// from below the bottom band to above the top one.
OrderedJson WriteNail(Doc& doc, const std::string& name, Vector3 position, float pinHeight, int& nailId) {
    // Set first, because the Nail component refers to the Animator on this same node; the caller
    // gets the id back to aim bands at it.
    nailId = doc.NewId();
    OrderedJson node = Doc::Node(nailId, name, position);
    Doc::AddComponent(node, {{"type", "Nail"}, {"anim", Doc::Ref(nailId, "Animator")}});
    Doc::AddComponent(
        node, {{"type", "Animator"}, {"runtimeAnimatorController", Doc::Asset(ContentPaths::NailAnimator)}});
    // The nail mesh runs along local -z; turned half round y it stands up towards the viewer.
    OrderedJson pin = Doc::Node(doc.NewId(), "Pin", {0, 0, PinBase});
    Doc::SetRotation(pin, {0, 180, 0});
    // The pin's length runs along z, so the height scales that axis alone and the pin keeps its
    // thickness on tall stacks.
    Doc::SetScale(pin, {PinScale, PinScale, pinHeight});
    Doc::AddComponent(pin, {{"type", "MeshRenderer"},
                            {"mesh", "Nail"},
                            {"sharedMaterial", Doc::Asset(ContentPaths::NailMaterial)}});
    Doc::AddChild(node, std::move(pin));
    return node;
}

// Measured up from PinBase: the first term reaches the zero plane, the second the top layer, and
// the last 0.3 stands above it.
float PinHeightFor(int bands) {
    return -PinBase + BoardGenerator::LayerStep * static_cast<float>(bands) + 0.3f;
}

// Keeps what follows the last slash: "Folder/Red" becomes "Materials/Elastics/Red", and a path
// with no slash is used whole.
std::string MaterialOfColour(const std::string& colourPath) {
    const size_t slash = colourPath.rfind('/');
    return "Materials/Elastics/" + (slash == std::string::npos ? colourPath : colourPath.substr(slash + 1));
}

// One band object: the band with its animator and shape driver, its visible tube and touch segments
// under Elements, its control points under Curve. nailIds are the nails it is stretched over.
OrderedJson WriteBand(Doc& doc, const std::string& name, const std::string& colour, float z,
                      const BandShape& shape, const std::vector<int>& nailIds, int& bandId) {
    bandId = doc.NewId();
    // Both ids are taken before any node is built, since the tube, the curve and the band's
    // components point at each other.
    const int elementsId = doc.NewId(), curveId = doc.NewId();

    OrderedJson elements = Doc::Node(elementsId, "Elements", {0, 0, 0});
    Doc::AddComponent(elements,
                      {{"type", "MeshRenderer"}, {"sharedMaterial", Doc::Asset(MaterialOfColour(colour))}});
    Doc::AddComponent(elements, {{"type", "Spline"}});
    Doc::AddComponent(elements, {{"type", "SplineMesh"},
                                 {"spline", Doc::Ref(elementsId, "Spline")},
                                 {"radius", Doc::Number(BoardGenerator::TubeRadius)},
                                 {"sides", 8},
                                 {"channels", OrderedJson::array({{{"minScale", Doc::Vec({1, 1, 0})},
                                                                   {"maxScale", Doc::Vec({1, 1, 0})}}})}});

    // The segments sit right under Elements (also their collidersParent), so hiding Elements takes them
    // out of every probe.
    OrderedJson colliderRefs = OrderedJson::array();
    // Each box becomes a node at its centre, turned by its angle in degrees, so that the
    // collider's x is the length along the run and its y the width across it. The layer height z
    // is set here and on the points, while the parent nodes stay at zero.
    for (size_t i = 0; i < shape.segments.size(); ++i) {
        const PlanarBox& box = shape.segments[i];
        const int id = doc.NewId();
        OrderedJson segment = Doc::Node(id, "Segment" + std::to_string(i), {box.centre.x, box.centre.y, z});
        segment["layer"] = ContentPaths::ElasticLayer;
        Doc::SetRotation(segment, {0, 0, box.angle});
        Doc::AddComponent(segment, {{"type", "BoxCollider"},
                                    {"size", Doc::Vec({box.length, box.width, SegmentThickness})}});
        Doc::AddComponent(segment, {{"type", "ElasticCollider"},
                                    {"elasticLayer", ContentPaths::ElasticLayerMask},
                                    {"coll", Doc::Ref(id, "BoxCollider")}});
        // Collected now because the band component, written further down, lists its colliders by
        // reference.
        colliderRefs.push_back(Doc::Ref(id, "ElasticCollider"));
        Doc::AddChild(elements, std::move(segment));
    }

    OrderedJson curve = Doc::Node(curveId, "Curve", {0, 0, 0});
    // Runs parallel to shape.points, so the indices in the groups can be looked up in it. A point
    // shared by two groups is one node with several references.
    std::vector<int> pointIds;
    for (size_t i = 0; i < shape.points.size(); ++i) {
        pointIds.push_back(doc.NewId());
        OrderedJson point = Doc::Node(pointIds.back(), "Point" + std::to_string(i),
                                      {shape.points[i].x, shape.points[i].y, z});
        Doc::AddComponent(point, {{"type", "CurvedLinePoint"}});
        Doc::AddChild(curve, std::move(point));
    }
    OrderedJson renderer = {{"type", "CurvedLineRenderer"},
                            {"splineComputer", Doc::Ref(elementsId, "Spline")}};
    const char* groupNames[] = {"curveA", "curveB", "curveC", "curveD"};
    // All four curve lists are written, the unused ones as empty arrays: a band over two nails
    // fills curveA and curveB and leaves the other two empty.
    for (size_t g = 0; g < 4; ++g) {
        OrderedJson refs = OrderedJson::array();
        if (g < shape.groups.size())
            for (int p : shape.groups[g])
                refs.push_back(Doc::Ref(pointIds[static_cast<size_t>(p)], "CurvedLinePoint"));
        renderer[groupNames[g]] = std::move(refs);
    }
    Doc::AddComponent(curve, std::move(renderer));

    OrderedJson band = Doc::Node(bandId, name, {0, 0, 0});
    Doc::AddComponent(band, {{"type", "BasicElastic"},
                             {"data", Doc::Asset(colour)},
                             {"hiddenMaterial", Doc::Asset(ContentPaths::HiddenMaterial)},
                             {"playableSize", Doc::Number(BoardGenerator::PlayableSize)},
                             {"notPlayableSize", Doc::Number(BoardGenerator::NotPlayableSize)},
                             {"elasticManager", Doc::Ref(bandId, "ElasticManager")},
                             {"meshRenderer", Doc::Ref(elementsId, "MeshRenderer")},
                             {"elementsParent", Doc::Ref(elementsId)},
                             {"collidersParent", Doc::Ref(elementsId, "Transform")},
                             {"colliders", std::move(colliderRefs)},
                             {"anim", Doc::Ref(bandId, "Animator")},
                             {"wrongTrigger", ContentPaths::WrongTrigger},
                             {"clearTouchFeedback", Doc::Asset(ContentPaths::TouchFeedback)},
                             {"yesTouchFeedback", Doc::Asset(ContentPaths::YesFeedback)}});
    Doc::AddComponent(band, {{"type", "Animator"},
                             {"runtimeAnimatorController", Doc::Asset(ContentPaths::ElasticAnimator)}});
    OrderedJson manager = {{"type", "ElasticManager"},
                           {"sizeAdjustmentDuration", Doc::Number(SizeAdjustmentDuration)},
                           {"sizeAdjustmentEasing", SizeAdjustmentEasing},
                           {"meshRenderer", Doc::Ref(elementsId, "MeshRenderer")},
                           {"curvedLineRenderer", Doc::Ref(curveId, "CurvedLineRenderer")},
                           {"splineMesh", Doc::Ref(elementsId, "SplineMesh")}};
    const char* targetNames[] = {"target1", "target2", "target3", "target4"};
    // Unlike the curve lists, targets beyond the band's nails are left out of the component
    // altogether.
    for (size_t t = 0; t < nailIds.size() && t < 4; ++t)
        manager[targetNames[t]] = Doc::Ref(nailIds[t], "Nail");
    Doc::AddComponent(band, std::move(manager));
    Doc::AddChild(band, std::move(elements));
    Doc::AddChild(band, std::move(curve));
    return band;
}
}  // namespace

// ---- Settings checks and defaults ----

int BoardGenerator::DefaultGrid(int bands) {
    // Gives sides from 3 to 6; Check also accepts 7 and 8 when asked for explicitly.
    if (bands <= 6) return 3;
    if (bands <= 15) return 4;
    if (bands <= 33) return 5;
    return 6;
}

// The smallest of three limits: three bands per colour, the palette, and one more colour for every
// five bands. With 12 bands and 8 palette colours that is min(4, 8, 1 + 11 / 5 = 3) = 3.
int BoardGenerator::DefaultColours(int bands, int paletteSize) {
    return std::max(1, std::min({bands / 3, paletteSize, 1 + (bands - 1) / 5}));
}

// Leaves at least one rack slot over: Hard asks for 5, but a rack of 5 brings it down to 4. The
// inner max keeps the upper bound from falling below 2, which std::clamp does not allow.
int BoardGenerator::DefaultMaxPending(LevelDifficulty difficulty, int rackSize) {
    return std::clamp(ProfileOf(difficulty).maxPending, 2, std::max(2, rackSize - 1));
}

// Returns an empty string for usable settings, otherwise a message about the first problem found.
// A 0 in grid, colours or maxPending passes, as Generate then picks the default.
std::string BoardGenerator::Check(const BoardSettings& s) {
    if (s.bands < 3 || s.bands > MaxBands || s.bands % 3 != 0)
        return "bands must be a multiple of 3 from 3 to " + std::to_string(MaxBands) + ", got " +
               std::to_string(s.bands);
    if (!ValidName(s.name))
        return "the board name must be 1 to 64 letters, digits or '_', got \"" + s.name + "\"";
    if (s.grid != 0 && (s.grid < 3 || s.grid > 8))
        return "grid must be from 3 to 8 nails a side, got " + std::to_string(s.grid);
    // Has to come before the colour check, whose upper limit would otherwise be 0.
    if (s.palette.empty()) return "the palette has no colours";
    const int paletteSize = static_cast<int>(s.palette.size());
    if (s.colours < 0 || s.colours > std::min(s.bands / 3, paletteSize))
        return "colours must be from 1 to " + std::to_string(std::min(s.bands / 3, paletteSize)) + " for " +
               std::to_string(s.bands) + " bands and a palette of " + std::to_string(paletteSize) + ", got " +
               std::to_string(s.colours);
    if (s.rackSize < 3 || s.rackSize > 12)
        return "the rack must have 3 to 12 slots, got " + std::to_string(s.rackSize);
    if (s.maxPending != 0 && (s.maxPending < 2 || s.maxPending > s.rackSize - 1))
        return "the waiting copies must be from 2 to " + std::to_string(s.rackSize - 1) + " for a rack of " +
               std::to_string(s.rackSize) + ", got " + std::to_string(s.maxPending);
    // An enum can hold an integer that none of its names stands for, for example after a cast from
    // a parsed number.
    if (static_cast<int>(s.difficulty) < 0 || static_cast<int>(s.difficulty) > 2) return "unknown difficulty";
    return "";
}

// ---- The board ----

GeneratedBoard BoardGenerator::Generate(const BoardSettings& s) {
    // Expects settings that Check accepts and does not call it itself; an empty palette, for
    // instance, would leave the colour lookup nothing to index.
    GeneratedBoard out;
    LevelRandom random(s.seed);
    const DifficultyProfile profile = ProfileOf(s.difficulty);
    const int n = s.bands;
    const Grid grid = MakeGrid(s.grid != 0 ? s.grid : DefaultGrid(n));
    const int colours = s.colours != 0 ? s.colours : DefaultColours(n, static_cast<int>(s.palette.size()));
    const int maxPending = s.maxPending != 0 ? s.maxPending : DefaultMaxPending(s.difficulty, s.rackSize);
    out.grid = grid.side;
    out.colours = colours;

    // Bands bottom first; band i lies on layer i + 1. Building up is the winning order played backwards:
    // after band i is laid, the board is what the player faces when band i is the next to take, so each
    // band is placed where it leaves about the wanted number of bands free.
    std::vector<Band> bands;
    // Indices of the bands with nothing on top so far. A covered band stays covered as more are
    // laid, so candidates need testing against these alone.
    std::vector<int> freeBands;
    for (int i = 0; i < n; ++i) {
        // The + 1 makes freeMax itself possible, as Range leaves out its upper bound.
        const int wanted = random.Range(profile.freeMin, profile.freeMax + 1);
        const std::vector<int> below = bands.empty() ? std::vector<int>{} : bands.back().nails;
        Band best;
        std::vector<int> bestCovers;
        // Higher than any real miss, so the first candidate is always taken and best is never left
        // empty.
        int bestMiss = INT32_MAX;
        for (int c = 0; c < Candidates; ++c) {
            Band candidate = PlaceBand(grid, profile, below, random);
            std::vector<int> covers;
            for (int f : freeBands)
                if (BandsOverlap(bands[static_cast<size_t>(f)].shape, candidate.shape)) covers.push_back(f);
            // The + 1 is the candidate, which lies on top and is free itself. With 5 free bands of
            // which it covers 2, 5 - 2 + 1 = 4 stay free; if 3 were wanted, the miss is 1.
            const int freeAfter = static_cast<int>(freeBands.size() - covers.size()) + 1;
            const int miss = std::abs(freeAfter - wanted);
            // Strictly less, so the earliest of equally good candidates wins. For the bottom band
            // all candidates tie and the first one stays.
            if (miss < bestMiss) {
                bestMiss = miss;
                best = std::move(candidate);
                bestCovers = std::move(covers);
            }
        }
        // Done once the choice is final, since the losing candidates must not mark anything as
        // covered.
        std::erase_if(freeBands, [&](int f) {
            return std::find(bestCovers.begin(), bestCovers.end(), f) != bestCovers.end();
        });
        // Valid as an index because band i is pushed right after it, at position i.
        freeBands.push_back(i);
        bands.push_back(std::move(best));
    }

    // Colours along the winning order, top band first: bands[n - 1 - j] gets order[j].
    const std::vector<int> order = ColourSequence::Make(n, colours, maxPending, profile.interleave, random);
    // The sequence numbers colours from 0; the shuffled list maps those numbers to palette
    // entries, so a board with fewer colours than the palette gets a random selection.
    std::vector<int> paletteIndex(s.palette.size());
    std::iota(paletteIndex.begin(), paletteIndex.end(), 0);
    random.Shuffle(paletteIndex);
    std::vector<std::string> colourOf(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        colourOf[static_cast<size_t>(n - 1 - j)] =
            s.palette[static_cast<size_t>(paletteIndex[static_cast<size_t>(order[static_cast<size_t>(j)])])];
    out.peakPending = ColourSequence::PeakPending(order);

    // How many bands lie on each band, as the segments' probes will find at the start.
    std::vector<int> coveredBy(static_cast<size_t>(n), 0);
    // Looks just at j > i, because later bands lie on higher layers. A band that ends with 0 here
    // is one that stayed in freeBands.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (BandsOverlap(bands[static_cast<size_t>(i)].shape, bands[static_cast<size_t>(j)].shape))
                ++coveredBy[static_cast<size_t>(i)];
    out.startPlayable = static_cast<int>(std::count(coveredBy.begin(), coveredBy.end(), 0));

    Doc doc;
    // Taken ahead of the nodes, because the root's components refer to the board and to the root
    // itself.
    const int rootId = doc.NewId(), boardId = doc.NewId();
    OrderedJson board = Doc::Node(boardId, "Board", {0, BoardCentreY, 0});

    // Half the plate's side, from the centre past the outer nails and the band round them: a side
    // of 4 at spacing 2.2 gives 3.3 + 0.16 + 0.45 = 3.91.
    const float half =
        0.5f * grid.spacing * static_cast<float>(grid.side - 1) + ShapeStyle().wrapRadius + PlateMargin;
    OrderedJson plate = Doc::Node(doc.NewId(), "Plate", {0, 0, PlateDepth});
    Doc::SetScale(plate, {2 * half, 2 * half, PlateThickness});
    Doc::AddComponent(plate, {{"type", "MeshRenderer"},
                              {"mesh", "Cube"},
                              {"sharedMaterial", Doc::Asset(ContentPaths::BoardMaterial)}});
    Doc::AddChild(board, std::move(plate));

    OrderedJson nails = Doc::Node(doc.NewId(), "Nails", {0, 0, 0});
    // WriteNail fills each entry through its reference parameter, at the nail's grid index. The
    // bands below look their targets up here, so this loop has to run first.
    std::vector<int> nailIds(grid.nails.size());
    for (int row = 0; row < grid.side; ++row)
        for (int column = 0; column < grid.side; ++column) {
            const size_t i = static_cast<size_t>(grid.Index(column, row));
            const Vector2 p = grid.nails[i];
            Doc::AddChild(nails, WriteNail(doc, "Nail" + std::to_string(column) + "_" + std::to_string(row),
                                           {p.x, p.y, 0}, PinHeightFor(n), nailIds[i]));
        }
    Doc::AddChild(board, std::move(nails));

    OrderedJson elastics = Doc::Node(doc.NewId(), "Elastics", {0, 0, 0});
    // Filled by WriteBand in the same way; bandRef reads it and is of use only after the loop.
    std::vector<int> bandIds(static_cast<size_t>(n));
    std::vector<std::string> names(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Band& band = bands[static_cast<size_t>(i)];
        std::vector<int> targets;
        for (int nail : band.nails) targets.push_back(nailIds[static_cast<size_t>(nail)]);
        // Names count from 1 at the bottom, matching the layer number i + 1 used for the height.
        names[static_cast<size_t>(i)] = "Elastic" + std::to_string(i + 1);
        Doc::AddChild(elastics,
                      WriteBand(doc, names[static_cast<size_t>(i)], colourOf[static_cast<size_t>(i)],
                                LayerStep * static_cast<float>(i + 1), band.shape, targets,
                                bandIds[static_cast<size_t>(i)]));
        ++out.colourCounts[colourOf[static_cast<size_t>(i)]];
    }
    Doc::AddChild(board, std::move(elastics));
    // Top band first, the reverse of the building order: with three bands it reads Elastic3,
    // Elastic2, Elastic1.
    for (int i = n - 1; i >= 0; --i) out.takingOrder.push_back(names[static_cast<size_t>(i)]);

    auto bandRef = [&](int i) { return Doc::Ref(bandIds[static_cast<size_t>(i)], "BasicElastic"); };
    OrderedJson allElastics = OrderedJson::array();
    for (int i = 0; i < n; ++i) allElastics.push_back(bandRef(i));

    // Colour groups and the colours in order of first appearance along the band list.
    std::vector<std::string> groupColours;
    // Runs parallel to groupColours, one list of band references for each colour.
    std::vector<OrderedJson> groupBands;
    for (int i = 0; i < n; ++i) {
        const std::string& c = colourOf[static_cast<size_t>(i)];
        auto it = std::find(groupColours.begin(), groupColours.end(), c);
        if (it == groupColours.end()) {
            groupColours.push_back(c);
            groupBands.push_back(OrderedJson::array());
            // push_back may move the vector's storage and invalidate the iterator, so it is set
            // anew before the position is worked out from it.
            it = groupColours.end() - 1;
        }
        groupBands[static_cast<size_t>(it - groupColours.begin())].push_back(bandRef(i));
    }
    OrderedJson groups = OrderedJson::array(), colourList = OrderedJson::array();
    for (size_t g = 0; g < groupColours.size(); ++g) {
        groups.push_back({{"matchingElastics", groupBands[g]}, {"data", Doc::Asset(groupColours[g])}});
        colourList.push_back(Doc::Asset(groupColours[g]));
    }

    // The bands grouped by how many bands lie on them, fewest first.
    std::map<int, OrderedJson> byCover;
    for (int i = 0; i < n; ++i) {
        // Starts an empty list the first time an amount turns up and otherwise returns the one
        // already there. The map keeps its keys sorted, which gives the fewest-first order when it
        // is written out.
        auto [it, added] = byCover.try_emplace(coveredBy[static_cast<size_t>(i)], OrderedJson::array());
        it->second.push_back(bandRef(i));
    }
    OrderedJson datas = OrderedJson::array();
    for (auto& [amount, list] : byCover)
        datas.push_back({{"amount", amount}, {"elasticsMatchingAmount", list}});

    OrderedJson hiddenSettings = OrderedJson::array();
    for (const HiddenShare& row : HiddenShares)
        hiddenSettings.push_back({{"difficulty", row.difficulty},
                                  {"minPercentage", Doc::Number(row.minPercentage)},
                                  {"maxPercentage", Doc::Number(row.maxPercentage)}});

    OrderedJson root = Doc::Node(rootId, s.name, {0, 0, 0});
    // Copies the list, because EditorPrefabColorAssign below needs it too and moves it away;
    // swapping the two would leave this component without its bands.
    Doc::AddComponent(root, {{"type", "PrefabController"}, {"prefabElastics", allElastics}});
    Doc::AddComponent(root, {{"type", "PrefabElasticsGroupColorChanger"},
                             {"randomColorsEveryGame", s.randomColours},
                             {"elasticDatasProvider", Doc::Asset(ContentPaths::DatasProvider)},
                             {"matchingColorGroup", std::move(groups)}});
    Doc::AddComponent(
        root, {{"type", "PrefabLevelRotator"}, {"rotatingTransform", Doc::Ref(boardId, "Transform")}});
    Doc::AddComponent(root, {{"type", "EditorPrefabColorAssign"},
                             {"levelRotator", Doc::Ref(rootId, "PrefabLevelRotator")},
                             {"colorChanger", Doc::Ref(rootId, "PrefabElasticsGroupColorChanger")},
                             {"difficulty", static_cast<int>(s.difficulty)},
                             {"haveHidden", s.hidden},
                             {"hiddenSettings", std::move(hiddenSettings)},
                             {"elasticDatasProvider", Doc::Asset(ContentPaths::DatasProvider)},
                             {"amountOfColors", colours},
                             {"allElastics", std::move(allElastics)},
                             {"datas", std::move(datas)},
                             {"allColorDatas", std::move(colourList)}});
    Doc::AddChild(root, std::move(board));

    out.document = Doc::Template(std::move(root));
    // Formatted from the finished document, so text and document describe the same board.
    out.text = Doc::Format(out.document);
    return out;
}

// A single band over two nails, 2 units apart, with the band as the root and its nails held
// beneath it. It uses the same writers as a full board, so a change to a component shows up in
// both.
OrderedJson BoardGenerator::BandTemplate(const std::string& colourPath) {
    Doc doc;
    const Vector2 a{-1.0f, 0.0f}, b{1.0f, 0.0f};
    int idA = 0, idB = 0, bandId = 0;
    OrderedJson nailA = WriteNail(doc, "NailA", {a.x, a.y, 0}, PinHeightFor(1), idA);
    OrderedJson nailB = WriteNail(doc, "NailB", {b.x, b.y, 0}, PinHeightFor(1), idB);
    // Both nails have to exist by now, as idA and idB are 0 until WriteNail sets them.
    OrderedJson band = WriteBand(doc, "Elastic", colourPath, LayerStep,
                                 BandShape::AroundNails({a, b}, ShapeStyle()), {idA, idB}, bandId);
    OrderedJson holder = Doc::Node(doc.NewId(), "Nails", {0, 0, 0});
    Doc::AddChild(holder, std::move(nailA));
    Doc::AddChild(holder, std::move(nailB));
    Doc::AddChild(band, std::move(holder));
    return Doc::Template(std::move(band));
}

// The number of bands matters just for the pin's height; the nail's id is needed by WriteNail and
// then dropped.
OrderedJson BoardGenerator::NailTemplate(int bands) {
    Doc doc;
    int id = 0;
    return Doc::Template(WriteNail(doc, "Nail", {0, 0, 0}, PinHeightFor(bands), id));
}
