// Judging every band of a board after a move, and the bookkeeping of one move, on boards built like the
// shipped ones (one band per layer, long bands of 16 boxes) at 60, 200 and 1000 bands, four ways in one
// run: the board's cover graph, the engine's exact box sweeps (one per segment until one finds another
// band, as the bands asked before the graph), and Bullet's btCollisionWorld::convexSweepTest over the same
// boxes, once collecting every hit and once the closest hit of another band. Before timing, every way
// judges the board after a series of moves and must agree band for band; any disagreement fails the run.
// The table at the end gives the times, the ratios to the graph and the fitted growth exponent.
//
// The board controller's own re-judge after a move (a band leaves or comes back, and the board gives each
// band it judges its look) is measured three ways: every band judged (what a move did before the board
// judged only the bands the graph saw change) and the changed bands only, both with the shipped log
// (information lines dropped), and with information lines kept (every band judged, each writing its
// lines). After timing, every band's look must be the one its cover calls for.
//
//   build/bench/bench_Cover [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTime.h"
#include "bench/CoverBoards.h"
#include "bench/ShippedLog.h"
#include "platform/core/Parallel.h"
#include "platform/physics/Physics.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/CoverGraph.h"
#include "puzzle/PrefabController.h"

namespace {

bool disagreed = false;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btTransform Pose(const OrientedBox& box) {
    const Quaternion& q = box.orientation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(box.center));
}

// The board's segment boxes in a Bullet collision world, each object tagged with its band's index.
class BulletBoard {
  public:
    explicit BulletBoard(const std::vector<Elastic*>& bands)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        for (int b = 0; b < static_cast<int>(bands.size()); ++b) {
            std::vector<int>& objects = objectsOfBand_.emplace_back();
            for (const Ref<ElasticCollider>& segment : bands[b]->colliders) {
                OrientedBox box = segment->coll->WorldBox();
                auto shape = std::make_unique<btBoxShape>(Bt(box.halfExtents));
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape.get());
                object->setWorldTransform(Pose(box));
                object->setUserIndex(b);
                objects.push_back(static_cast<int>(objects_.size()));
                shapes_.push_back(std::move(shape));
                objects_.push_back(std::move(object));
                // The probe: the collider's authored size about the segment, as the bands sweep it.
                OrientedBox probe{segment->transform()->position(), segment->coll->size * 0.5f,
                                  segment->transform()->rotation()};
                probes_.push_back({b, probe, std::make_unique<btBoxShape>(Bt(probe.halfExtents))});
                probesOfBand_.resize(bands.size());
                probesOfBand_[b].push_back(static_cast<int>(probes_.size()) - 1);
            }
            SetOnBoard(b, !bands[b]->IsSelected());
        }
        world_.updateAabbs();
        top_ = Physics::WorldBounds()->max.z + 1.0f;
    }

    void SetOnBoard(int band, bool on) {
        for (int o : objectsOfBand_[band]) {
            btCollisionObject* object = objects_[o].get();
            const bool in = object->getBroadphaseHandle() != nullptr;
            if (on && !in) world_.addCollisionObject(object);
            if (!on && in) world_.removeCollisionObject(object);
        }
    }

    // Every hit of the sweep, as the engine's sweep reports them; covered when one is of another band.
    bool CoveredByAllHits(int band) {
        for (int p : probesOfBand_[band]) {
            AllHits hits(band);
            Sweep(probes_[p], hits);
            if (hits.covered) return true;
        }
        return false;
    }
    // Only the closest hit of another band.
    bool CoveredByClosest(int band) {
        for (int p : probesOfBand_[band]) {
            ClosestOfOthers closest(band);
            Sweep(probes_[p], closest);
            if (closest.hasHit()) return true;
        }
        return false;
    }

  private:
    struct Probe {
        int band;
        OrientedBox box;
        std::unique_ptr<btBoxShape> shape;
    };
    struct AllHits : btCollisionWorld::ConvexResultCallback {
        explicit AllHits(int own) : own(own) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            ++count;
            if (r.m_hitCollisionObject->getUserIndex() != own) covered = true;
            return m_closestHitFraction;  // keeps the whole sweep, so every hit is reported
        }
        int own;
        int count = 0;
        bool covered = false;
    };
    struct ClosestOfOthers : btCollisionWorld::ClosestConvexResultCallback {
        explicit ClosestOfOthers(int own)
            : btCollisionWorld::ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)), own(own) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return object->getUserIndex() != own && ConvexResultCallback::needsCollision(proxy);
        }
        int own;
    };
    void Sweep(const Probe& probe, btCollisionWorld::ConvexResultCallback& result) {
        btTransform from = Pose(probe.box);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + btVector3(0, 0, top_ - probe.box.center.z));
        world_.convexSweepTest(probe.shape.get(), from, to, result);
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::vector<int>> objectsOfBand_;
    std::vector<Probe> probes_;
    std::vector<std::vector<int>> probesOfBand_;
    float top_ = 0;
};

// A cover board with the same boxes in Bullet.
struct Board : CoverBoard {
    explicit Board(int size) : CoverBoard(size), bullet(std::make_unique<BulletBoard>(bands)) {}
    std::unique_ptr<BulletBoard> bullet;
};

// Every way's verdict for every band on the board; false, with the first difference printed, when
// they differ.
bool Agree(Board& board, int size) {
    for (int b = 0; b < static_cast<int>(board.bands.size()); ++b) {
        Elastic* band = board.bands[b];
        if (band->IsSelected()) continue;
        const bool graph = band->IsBehindElastic();
        const bool swept = CoveredBySweeps(*band);
        const bool all = board.bullet->CoveredByAllHits(b);
        const bool closest = board.bullet->CoveredByClosest(b);
        if (graph != swept || graph != all || graph != closest) {
            std::fprintf(stderr, "%d bands: band %d judged graph %d, sweeps %d, Bullet all hits %d, closest %d\n",
                         size, b, graph, swept, all, closest);
            return false;
        }
    }
    return true;
}

enum class Way { Graph, Sweeps, BulletAll, BulletClosest };
const char* const WayNames[] = {"graph", "sweeps", "bullet-all", "bullet-closest"};

void Rejudge(benchmark::State& state, Way way) {
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    if (!Agree(board, size)) {
        disagreed = true;
        state.SkipWithError("the ways disagree");
        return;
    }
    int covered = 0;
    for (auto _ : state) {
        for (int b = 0; b < static_cast<int>(board.bands.size()); ++b) {
            Elastic* band = board.bands[b];
            if (band->IsSelected()) continue;
            switch (way) {
                case Way::Graph: covered += band->IsBehindElastic(); break;
                case Way::Sweeps: covered += CoveredBySweeps(*band); break;
                case Way::BulletAll: covered += board.bullet->CoveredByAllHits(b); break;
                case Way::BulletClosest: covered += board.bullet->CoveredByClosest(b); break;
            }
        }
        benchmark::DoNotOptimize(covered);
    }
    state.counters["segments"] = static_cast<double>(size * CoverSegmentsPerBand);
    state.counters["edges"] = board.Graph().EdgeCount();
}

// One move's bookkeeping: a playable band's boxes leave (odd iterations) or come back (even ones).
void Update(benchmark::State& state, Way way) {
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    Elastic* band = board.level->board->GetPlayableElastics().front();
    const int index = static_cast<int>(std::find(board.bands.begin(), board.bands.end(), band) - board.bands.begin());
    const std::vector<BoxCollider*> boxes = board.PlayableBoxes();
    bool off = false;
    for (auto _ : state) {
        off = !off;
        if (way == Way::Graph)
            benchmark::DoNotOptimize(board.Move(boxes, off));
        else
            board.bullet->SetOnBoard(index, !off);
    }
    if (off && way == Way::Graph) board.Move(boxes, false);
}

enum class BoardWay { EveryBand, Changed, ChangedInfoKept };
const char* const BoardWayNames[] = {"every-band", "changed", "changed-infoKept"};

// True when every band on the board shows the look its cover calls for.
bool LooksRight(const Board& board) {
    for (Elastic* band : board.bands) {
        if (band->IsSelected()) continue;
        const Material* want = band->IsBehindElastic()
                                   ? (band->isHidden ? band->hiddenMaterial.TryGet()
                                                     : band->data->darkenedElasticMaterial.TryGet())
                                   : band->data->elasticMaterial.TryGet();
        if (band->meshRenderer && band->meshRenderer->sharedMaterial.TryGet() != want) return false;
    }
    return true;
}

// One move per iteration: a playable band leaves (odd iterations) or comes back (even ones), untimed,
// then the board re-judges, timed.
void BoardRejudge(benchmark::State& state, BoardWay way) {
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    PrefabController& controller = *board.level->board;
    controller.CheckPlayableElastics();
    Elastic* band = controller.GetPlayableElastics().front();
    ShippedLog log(way == BoardWay::ChangedInfoKept);
    bool off = false;
    for (auto _ : state) {
        state.PauseTiming();
        off = !off;
        if (off)
            band->SelectedState();
        else
            band->elementsParent->SetActive(true);
        state.ResumeTiming();
        if (way == BoardWay::EveryBand)
            controller.CheckPlayableElastics();
        else
            controller.CheckChangedElastics(band);
    }
    if (!LooksRight(board)) {
        disagreed = true;
        state.SkipWithError("a band shows the wrong look");
    }
    if (off) band->elementsParent->SetActive(true);
}

void BuildGraph(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    Board board(size);
    for (auto _ : state) {
        CoverGraph graph(board.bands);
        benchmark::DoNotOptimize(graph.EdgeCount());
    }
}

class TableReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            std::string name = run.benchmark_name();
            const std::string wallClock = "/real_time";
            if (name.ends_with(wallClock)) name.resize(name.size() - wallClock.size());
            const int size = std::stoi(name.substr(name.rfind('/') + 1));
            const std::string what = name.substr(0, name.rfind('/'));
            times_[what][size] = run.GetAdjustedRealTime() * MicrosPer(run.time_unit);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRe-judge after a move (every band on the board), microseconds, and ratio to the graph:\n");
        std::printf("%6s %10s %10s %8s %12s %8s %14s %8s\n", "bands", "graph", "sweeps", "x", "bullet-all", "x",
                    "bullet-closest", "x");
        for (int size : CoverBoardSizes) {
            double g = At("Rejudge/graph", size);
            double s = At("Rejudge/sweeps", size), a = At("Rejudge/bullet-all", size),
                   c = At("Rejudge/bullet-closest", size);
            std::printf("%6d %10.2f %10.1f %8.0f %12.1f %8.0f %14.1f %8.0f\n", size, g, s, s / g, a, a / g, c,
                        c / g);
        }
        std::printf(
            "\nOne move (a band's 16 boxes leave or return), microseconds; graph built, milliseconds, "
            "on %d thread(s):\n",
            ParallelThreads());
        std::printf("%6s %12s %12s %12s\n", "bands", "graph", "bullet", "build");
        for (int size : CoverBoardSizes)
            std::printf("%6d %12.3f %12.3f %12.3f\n", size, At("Update/graph", size), At("Update/bullet", size),
                        At("Build/graph", size) / 1000.0);
        std::printf(
            "\nThe board controller's re-judge after a move, microseconds (shipped: information lines "
            "dropped):\n");
        std::printf("%6s %22s %22s %22s\n", "bands", "every band, shipped", "changed, shipped",
                    "changed, info kept");
        for (int size : CoverBoardSizes)
            std::printf("%6d %22.2f %22.2f %22.1f\n", size, At("BoardRejudge/every-band", size),
                        At("BoardRejudge/changed", size), At("BoardRejudge/changed-infoKept", size));
        std::printf("\nGrowth exponent k of time ~ bands^k over 60/200/1000:\n");
        for (const char* what : {"Rejudge/graph", "Rejudge/sweeps", "Rejudge/bullet-all", "Update/graph",
                                 "Build/graph"})
            std::printf("  %-22s %.2f\n", what, Exponent(what));
        std::fflush(stdout);
    }

  private:
    double At(const std::string& what, int size) {
        auto it = times_.find(what);
        if (it == times_.end() || !it->second.count(size)) return std::nan("");
        return it->second[size];
    }
    // Least-squares slope of log(time) over log(bands).
    double Exponent(const std::string& what) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        int n = 0;
        for (int size : CoverBoardSizes) {
            double t = At(what, size);
            if (!(t > 0)) continue;
            double x = std::log(size), y = std::log(t);
            sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
        }
        if (n < 2) return std::nan("");
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }
    std::map<std::string, std::map<int, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
    for (int size : CoverBoardSizes) {
        for (Way way : {Way::Graph, Way::Sweeps, Way::BulletAll, Way::BulletClosest})
            benchmark::RegisterBenchmark((std::string("Rejudge/") + WayNames[static_cast<int>(way)]).c_str(),
                                         Rejudge, way)
                ->Arg(size)
                ->Unit(benchmark::kMicrosecond);
        for (Way way : {Way::Graph, Way::BulletAll})
            benchmark::RegisterBenchmark(way == Way::Graph ? "Update/graph" : "Update/bullet", Update, way)
                ->Arg(size)
                ->Unit(benchmark::kMicrosecond);
        for (BoardWay way : {BoardWay::EveryBand, BoardWay::Changed, BoardWay::ChangedInfoKept})
            benchmark::RegisterBenchmark(
                (std::string("BoardRejudge/") + BoardWayNames[static_cast<int>(way)]).c_str(), BoardRejudge,
                way)
                ->Arg(size)
                ->Unit(benchmark::kMicrosecond);
        // The build shares the cores, so its time is the wall clock's.
        benchmark::RegisterBenchmark("Build/graph", BuildGraph)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Engine::Reset();
    if (disagreed) {
        std::fprintf(stderr, "FAILED: the ways disagree on some band\n");
        return 1;
    }
    return 0;
}
