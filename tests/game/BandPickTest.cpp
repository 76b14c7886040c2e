// A playable band takes a tap anywhere on what the player sees of it. On every shipped level of the game
// scene, taken along a winning line, each band is checked once, when it first becomes playable: points
// along its drawn tube (its middle line and near both edges), seen through the game's camera, are picked
// through the touch picker's own probe and choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Harness.h"
#include "levels/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SplineMesh.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/services/SettingsStore.h"
#include "puzzle/Elastic.h"
#include "puzzle/PlayerTouchController.h"
#include "puzzle/PrefabController.h"
#include "solver/BoardModel.h"
#include "solver/LivePosition.h"
#include "solver/PlayModel.h"
#include "solver/Solver.h"
#include "tests/game/ShippedLevels.h"
#include "tests/support/EngineFixture.h"

namespace {

class BandPickTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Install(std::make_unique<MemorySettingsStore>());
        // Nothing here reads the log; the cover answers then come from the board's graph, not sweeps.
        log->listening = false;
    }
    Harness harness;
};

// Points on the band as drawn: along its tube's spline, on the middle line and across to near both edges,
// and the box they lie in.
struct Drawn {
    std::vector<Vector3> points;
    Vector2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};

    // Whether the point lies within reach of the box.
    bool Near(Vector3 p, float reach) const {
        return p.x >= min.x - reach && p.x <= max.x + reach && p.y >= min.y - reach && p.y <= max.y + reach;
    }
};

Drawn DrawnPoints(const Elastic& band) {
    Drawn drawn;
    SplineMesh* mesh = band.elasticManager ? band.elasticManager->splineMesh.TryGet() : nullptr;
    if (!mesh || !mesh->spline) return drawn;
    const std::vector<SplinePoint> points = mesh->spline->GetPoints(SplineSpace::World);
    const float halfWidth =
        mesh->radius * mesh->GetChannel(0).maxScale().x * mesh->transform()->lossyScale().x;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 at = points[i].position;
        const Vector3 step = points[i + 1].position - at;
        const float length = Vector2{step.x, step.y}.magnitude();
        if (length < 1e-6f) continue;
        const Vector3 side{-step.y / length, step.x / length, 0};
        for (float along : {0.0f, 0.5f})
            for (float across : {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f}) {
                const Vector3 p = at + step * along + side * (across * halfWidth);
                drawn.points.push_back(p);
                drawn.min = {std::min(drawn.min.x, p.x), std::min(drawn.min.y, p.y)};
                drawn.max = {std::max(drawn.max.x, p.x), std::max(drawn.max.y, p.y)};
            }
    }
    return drawn;
}

std::string Describe(Vector3 p, Vector3 screen, const Elastic* picked) {
    char text[160];
    std::snprintf(text, sizeof text, "(%.3f, %.3f), screen (%.0f, %.0f), touched %s",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(screen.x),
                  static_cast<double>(screen.y), picked ? picked->gameObject()->name.c_str() : "nothing");
    return text;
}

// A band taken off the board changes picks only near it: within a probe's reach of the segments whose
// cover it lifted, which lie under it and reach no further than a segment's length from it.
constexpr float ChangeReach = 2.0f;

// Picks the points of the band as drawn, all of them or those near what was taken; every one must touch
// the band.
void CheckBand(const Elastic& band, const Drawn& drawn, const Drawn* near = nullptr) {
    const PlayerTouchController* touch = PlayerTouchController::Instance.TryGet();
    Camera* camera = Camera::main();
    ASSERT_TRUE(touch && camera);
    int missed = 0;
    std::string first;
    for (const Vector3& p : drawn.points) {
        if (near && !near->Near(p, ChangeReach)) continue;
        const Vector3 screen = camera->WorldToScreenPoint(p);
        const PlayerTouchController::Pick pick = touch->PickAt({screen.x, screen.y}, camera);
        const Elastic* picked = pick.segment ? ElasticCollider::BandOf(pick.segment) : nullptr;
        if (picked != &band && ++missed == 1) first = Describe(p, screen, picked);
    }
    EXPECT_EQ(missed, 0) << band.gameObject()->name << ", of " << drawn.points.size() << " points; first at "
                         << first;
}

TEST_F(BandPickTest, EveryPlayableBandTakesATapAlongItsWholeTube) {
    harness.Execute("level 1");
    ASSERT_GE(GameManager::Instance->LevelController(false)->gameLevels.size(), 100u);
    for (int level : ShippedLevelNumbers()) {
        SCOPED_TRACE("level " + std::to_string(level));
        harness.Execute("level " + std::to_string(level));
        ASSERT_TRUE(PrefabController::Instance && Camera::main());
        const BoardModel model = BoardModel::Capture();
        PlayModel start(model);
        ASSERT_EQ(LivePosition::Read(start), "");
        const Solver::Result line = Solver::Solve(start);
        ASSERT_EQ(line.verdict, Solver::Verdict::Winnable);
        std::map<const Elastic*, Drawn> drawn;
        for (const Ref<Elastic>& band : PrefabController::Instance->prefabElastics) {
            if (!band) continue;
            drawn[band.Get()] = DrawnPoints(*band);
            EXPECT_FALSE(drawn[band.Get()].points.empty())
                << band->gameObject()->name << " has no drawn tube";
        }
        // Each band is checked when it first becomes playable, and after every later move where the band
        // taken may have changed what its points pick.
        std::set<const Elastic*> checked;
        const Elastic* taken = nullptr;
        for (int move : line.order) {
            for (const Ref<Elastic>& ref : PrefabController::Instance->prefabElastics) {
                Elastic* band = ref.TryGet();
                if (!band || band->IsSelected() || band->IsBehindElastic()) continue;
                const bool first = checked.insert(band).second;
                CheckBand(*band, drawn[band], first ? nullptr : &drawn[taken]);
            }
            Elastic* band = nullptr;
            for (const Ref<Elastic>& ref : PrefabController::Instance->prefabElastics)
                if (ref && ref->gameObject()->name == model.bands[static_cast<size_t>(move)].name)
                    band = ref.Get();
            ASSERT_NE(band, nullptr);
            if (taken) {
                // Later moves only need the position: the band leaves the board without the rack's pauses.
                band->SelectedState();
            } else {
                // The first by a real tap on a point of the band as drawn, the way a finger takes it.
                const Vector3 screen =
                    Camera::main()->WorldToScreenPoint(drawn[band].points[drawn[band].points.size() / 2]);
                harness.Execute("tap " + std::to_string(screen.x) + " " + std::to_string(screen.y));
                EXPECT_TRUE(band->IsSelected());
            }
            taken = band;
        }
        EXPECT_EQ(checked.size(), model.bands.size());
    }
}

}  // namespace
