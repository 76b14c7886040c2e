/*
 * Checks a grid generator that copies one template cell into columns and rows, numbers the copies,
 * sizes the camera to the width, and starts the cells' animations one after another. The template
 * is a cell that writes down the game time at which its hooks run, so the copies report their own
 * timing. The tests read the list of cells the generator keeps; its order matters, since it
 * decides both the numbering checks and the order of the entrance.
 */
#include <gtest/gtest.h>

#include "dressing/GridGenerator.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace GridGeneratorTests {
// A cell that notes when its hooks run, in game time.
class NotingCell : public GridElement {
  public:
    // The hooks only note the time and do not call the base class, so nothing moves in the timing
    // tests.
    void StartAnimation() override { started.push_back(Time::time); }
    void CompleteAnimation() override { completed.push_back(Time::time); }
    std::vector<double> started, completed;
};
}  // namespace GridGeneratorTests
// Registered under a name of its own, as a component type defined in a test.
REGISTER_COMPONENT_NAMED(GridGeneratorTests::NotingCell, "GridGeneratorNotingCell");
using GridGeneratorTests::NotingCell;

namespace {

class GridGeneratorTest : public EngineTest {
  protected:
    // This hides the Make of the base fixture, which is why the calls inside name EngineTest. The
    // generator is filled in while its root is inactive and starts work only once it is switched
    // on.
    GridGenerator* Make(int width, int height, float totalDelay) {
        GameObject* cam = EngineTest::Make("Main Camera");
        cam->tag = Camera::MainCameraTag;
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        // The template is itself an object in the scene, so the tests can check that it is left
        // alone.
        cell = EngineTest::Make("Cell")->AddComponent<NotingCell>();
        GameObject* root = EngineTest::Make("Grid");
        root->SetActive(false);
        auto* g = root->AddComponent<GridGenerator>();
        g->gridElement = cell;
        g->width = width;
        g->height = height;
        g->totalStartDelay = totalDelay;
        root->SetActive(true);
        return g;
    }
    static std::vector<int> Ids(const GridGenerator& g) {
        std::vector<int> ids;
        for (const auto& c : g.GridElements()) ids.push_back(c->GetUniqueId());
        return ids;
    }
    Camera* camera = nullptr;
    NotingCell* cell = nullptr;
};
}  // namespace

TEST_F(GridGeneratorTest, BuildsColumnByColumnCentredOnTheOriginAndFramesTheCamera) {
    GridGenerator* g = Make(3, 2, 0);
    Frames(1);
    ASSERT_EQ(g->GridElements().size(), 6u);
    // A column is filled from row 0 upwards before the next begins.
    const Vector2 order[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    // Cells are one unit apart and centred: with 3 columns x runs from -1 to 1, with 2 rows y is
    // -0.5 or 0.5.
    const Vector3 where[] = {{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, -0.5f, 0},
                             {0, 0.5f, 0},   {1, -0.5f, 0}, {1, 0.5f, 0}};
    for (size_t i = 0; i < 6; ++i) {
        const GridElement& c = *g->GridElements()[i];
        EXPECT_EQ(c.id, order[i]);
        EXPECT_EQ(c.transform()->position(), where[i]);
        EXPECT_EQ(c.transform()->parent(), g->transform());
    }
    // In this grid the number is column × 3 + row: cell (1, 0) is 3 and cell (2, 1) is 7. With
    // only two rows, 2 and 5 do not occur, so the numbers are not list positions.
    EXPECT_EQ(Ids(*g), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(g->GridElements()[0]->uniqueId, 0);
    EXPECT_EQ(g->GridElements()[5]->uniqueId, 7);
    // Three columns give 3.7, as two give 2.7 in the zoom test.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3.7f);
    const Vector3 turned = g->GridElements()[0]->transform()->localEulerAngles();
    EXPECT_NEAR(turned.z, 90, 0.01f);
}

TEST_F(GridGeneratorTest, TheEntranceStartsOneCellPerShareOfTheTotalDelay) {
    GridGenerator* g = Make(2, 2, 1.0f);
    Frames(1);
    Seconds(1.2);
    std::vector<double> starts;
    for (const auto& c : g->GridElements()) {
        // The cast holds because every cell is a copy of the NotingCell template.
        auto& noted = static_cast<NotingCell&>(*c).started;
        ASSERT_EQ(noted.size(), 1u);
        starts.push_back(noted[0]);
    }
    // One second shared by four cells is 0.25 each. A hook can only run on a frame, so a gap may
    // be off by up to one frame.
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.25, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(cell->started.empty()) << "the template itself is not animated";

    g->StartCoroutine(g->EndAnimation());
    Seconds(1.2);
    for (const auto& c : g->GridElements()) EXPECT_EQ(static_cast<NotingCell&>(*c).completed.size(), 1u);
}

TEST_F(GridGeneratorTest, OrderingAfterAReplacementRestoresTheUniqueNumberOrder) {
    GridGenerator* g = Make(3, 2, 0);
    Frames(1);
    GridElement* replacement = g->AddGridElement(1, 1, cell);  // appended at the end, like a fresh cell
    ASSERT_NE(replacement, nullptr);
    // The new cell was appended by AddGridElement. It is taken off the end again so that it is in
    // the list only once after it replaces the cell at position 3.
    g->gridElements.pop_back();
    g->ReplaceGridElement(g->GridElements()[3].Raw(), replacement);
    // Swapping the first and last cells breaks the order on purpose, so OrderList has something to
    // restore.
    std::swap(g->gridElements[0], g->gridElements[5]);
    g->OrderList();
    EXPECT_EQ(Ids(*g), (std::vector<int>{0, 1, 3, 4, 6, 7}));
    EXPECT_EQ(g->GridElements()[3].Raw(), replacement);
    g->ReplaceGridElement(cell, replacement);  // not in the list: nothing
    EXPECT_EQ(Ids(*g), (std::vector<int>{0, 1, 3, 4, 6, 7}));
}

TEST_F(GridGeneratorTest, AnEmptyGridHasNoCellsAndItsEntranceEndsAtOnce) {
    GridGenerator* g = Make(0, 4, 1.0f);
    Frames(1);
    EXPECT_TRUE(g->GridElements().empty());
    Coroutine entrance = g->StartCoroutine(g->StartWithAnimation({}));
    // No frame has run: without cells there is nothing to share the delay among, and the routine
    // must finish in its first step.
    EXPECT_TRUE(entrance.IsDone());
}

TEST_F(GridGeneratorTest, ZoomingOutEasesTheCameraTowardsTheNewWidth) {
    GridGenerator* g = Make(2, 2, 0);
    Frames(1);
    ASSERT_FLOAT_EQ(camera->orthographicSize, 2.7f);
    // The zoom is checked by bounds rather than by an exact size: after 0.3 seconds it must have
    // grown from 2.7 but not have jumped to its end.
    g->StartCoroutine(g->ZoomCameraOut(6, 0.09f));
    Seconds(0.3);
    EXPECT_GT(camera->orthographicSize, 2.7f);
    EXPECT_LT(camera->orthographicSize, 6.69f) << "the size approaches the target and is not forced to it";
}
