// Copying a template field by field makes what writing its document and building it again makes, over
// every shipped template, board and scene object: the same document, and instance ids in the same order
// (ties between equally distant hits are settled by them).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/support/CatalogueSample.h"
#include "tests/support/EngineFixture.h"

namespace {

// Instance ids of the hierarchy's objects and components, in tree order.
void Ids(const GameObject& g, std::vector<int>& out) {
    out.push_back(g.GetInstanceID());
    for (auto& c : g.components()) out.push_back(c->GetInstanceID());
    for (auto& child : g.children()) Ids(*child, out);
}

// Where each id ranks among them all.
std::vector<size_t> Ranks(const std::vector<int>& ids) {
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ids[a] < ids[b]; });
    std::vector<size_t> rank(ids.size());
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    return rank;
}

class TemplateCopyTest : public EngineTest {
  protected:
    void ExpectSameCopies(const GameObject& original, const std::string& what) {
        SCOPED_TRACE(what);
        std::unique_ptr<GameObject> direct = Content::Clone(original);
        std::unique_ptr<GameObject> throughDocument = Content::CloneThroughDocument(original);
        ASSERT_TRUE(direct && throughDocument);
        EXPECT_EQ(Content::Dump(*direct), Content::Dump(*throughDocument));
        std::vector<int> a, b;
        Ids(*direct, a);
        Ids(*throughDocument, b);
        EXPECT_EQ(Ranks(a), Ranks(b));
        ++compared;
    }
    int compared = 0;
};

TEST_F(TemplateCopyTest, EveryShippedTemplateCopiesAsThroughItsDocument) {
    ASSERT_GE(Resources::List("Levels").size(), 100u);
    for (const std::string& path : Resources::List("Templates"))
        if (const auto* original = Resources::Load<GameObject>(path)) ExpectSameCopies(*original, path);
    for (const std::string& path : CatalogueSample(Resources::List("Levels")))
        if (const auto* original = Resources::Load<GameObject>(path)) ExpectSameCopies(*original, path);
    for (const char* name : {"Start", "Game"}) {
        Scene scene;
        ASSERT_TRUE(Content::BuildScene(Content::ScenePath(name), scene));
        for (GameObject* root : scene.GetRootGameObjects())
            ExpectSameCopies(*root, std::string(name) + "/" + root->name);
    }
    EXPECT_GE(compared, static_cast<int>(CatalogueSample(Resources::List("Levels")).size()));
}

}  // namespace
