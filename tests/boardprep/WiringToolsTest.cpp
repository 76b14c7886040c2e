/*
 * Checks the level builder's bookkeeping of nails and bands. The fixture wires three bands and
 * hands the manager a nail list and a band list; the tests then call its counting, increasing and
 * clean-up methods and compare the counts in list order. The last test covers the static helpers
 * that measure between two transforms.
 */
#include <gtest/gtest.h>

#include "boardprep/EditorLevelPrefabManager.h"
#include "platform/core/Engine.h"
#include "tests/boardprep/BoardPrepFixture.h"

namespace {

// Bands "A", "B" (sharing A's first nail) and "C" (nails not listed), with the builder's nail list.
class WiringToolsTest : public BoardPrepTest {
  protected:
    void SetUp() override {
        BoardPrepTest::SetUp();
        ElasticData* red = Level().Colour("Red");
        a = Level().AddBand("A", red, BoardBuilder::Line({0, 0}, {2, 0}, 0));
        b = Level().AddBand("B", red, BoardBuilder::Line({0, 0}, {0, 2}, 1));
        c = Level().AddBand("C", red, BoardBuilder::Line({5, 5}, {6, 5}, 0));
        // B now hangs on A's first nail, so that nail counts two bands. The nail B was made with
        // is not in the list.
        b->elasticManager->target1 = a->elasticManager->target1;
        manager = Level().board->gameObject()->AddComponent<EditorLevelPrefabManager>();
        // The counts start at 7, a value no real count here reaches, so a recount that added to
        // the old number or skipped an entry would show.
        for (Nail* nail : {a->elasticManager->target1.Get(), a->elasticManager->target2.Get(),
                           b->elasticManager->target2.Get()})
            manager->nailsData.push_back({nail, 7});
        manager->elasticsSpawned = {a, b, c};
    }
    std::vector<int32_t> Counts() const {
        std::vector<int32_t> out;
        for (const NailSetupData& entry : manager->nailsData) out.push_back(entry.elasticsConnected);
        return out;
    }

    BasicElastic *a = nullptr, *b = nullptr, *c = nullptr;
    EditorLevelPrefabManager* manager = nullptr;
};

TEST_F(WiringToolsTest, CountsBandsPerListedNail) {
    manager->UpdateElasticsConnected();
    EXPECT_EQ(Counts(), (std::vector<int32_t>{2, 1, 1}));
    // The result is the larger count of the band's two nails: A has 2 and 1, giving 2. C's nails
    // are not listed, giving 0.
    EXPECT_EQ(manager->GetBiggestIndex(a), 2);
    EXPECT_EQ(manager->GetBiggestIndex(b), 2);
    EXPECT_EQ(manager->GetBiggestIndex(c), 0);

    manager->IncreaseNailsConnected(a->elasticManager->target2.Get());
    manager->IncreaseNailsConnected(c->elasticManager->target1.Get());  // not listed
    manager->IncreaseNailsConnected(nullptr);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{2, 2, 1}));
}

TEST_F(WiringToolsTest, RemovesExactlyTheEntriesThatAreGone) {
    // The nails of entries 0 and 2 are remembered first, since removal shifts the later entry down
    // to index 1.
    Nail* kept1 = manager->nailsData[0].nailScript.Get();
    Nail* kept2 = manager->nailsData[2].nailScript.Get();
    DestroyImmediate(manager->nailsData[1].nailScript->gameObject());
    DestroyImmediate(c->gameObject());
    manager->nailsData.push_back({nullptr, 0});

    // A gone nail matches nothing, not even a gone entry.
    manager->IncreaseNailsConnected(nullptr);
    EXPECT_EQ(Counts(), (std::vector<int32_t>{7, 7, 7, 0}));

    manager->RemoveNullNailsReferences();
    manager->RemoveNullElasticsReferences();
    ASSERT_EQ(manager->nailsData.size(), 2u);
    EXPECT_EQ(manager->nailsData[0].nailScript, kept1);
    EXPECT_EQ(manager->nailsData[1].nailScript, kept2);
    EXPECT_EQ(manager->elasticsSpawned, (std::vector<Ref<Elastic>>{a, b}));
}

// The direction is target minus start and is not normalised: (4-1, 6-2, 3-3) is (3, 4, 0), whose
// length is the distance 5. The middle is the average of both positions.
TEST_F(WiringToolsTest, GeometryOfTwoTransforms) {
    GameObject* from = Make("From");
    GameObject* to = Make("To");
    from->transform()->SetPosition({1, 2, 3});
    to->transform()->SetPosition({4, 6, 3});
    EXPECT_EQ(EditorLevelPrefabManager::GetDirection(*from->transform(), *to->transform()),
              (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(EditorLevelPrefabManager::GetDistance(*from->transform(), *to->transform()), 5.0f);
    EXPECT_EQ(EditorLevelPrefabManager::GetMiddlePoint(*from->transform(), *to->transform()),
              (Vector3{2.5f, 4, 3}));
}

}  // namespace
