/*
 * Checks how canvas groups on an object and its parents combine into one alpha and one answer on
 * input. The fixture builds a chain of root, middle and leaf, and the tests put groups on it and
 * ask about the leaf. The walk goes upwards, skips disabled groups and stops after an enabled one
 * that ignores its parents.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"

namespace {
class CanvasGroupTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Make("root");
        middle = Make("middle");
        leaf = Make("leaf");
        middle->transform()->SetParent(root->transform());
        leaf->transform()->SetParent(middle->transform());
    }
    CanvasGroup* Group(GameObject* g, float alpha) {
        auto* group = g->AddComponent<CanvasGroup>();
        group->SetAlpha(alpha);
        return group;
    }
    GameObject *root = nullptr, *middle = nullptr, *leaf = nullptr;
};

TEST_F(CanvasGroupTest, AlphasOfTheEnabledGroupsMultiplyUpToOneThatIgnoresItsParents) {
    struct Case {
        const char* name;
        bool middleEnabled;
        bool middleIgnoresParents;
        bool secondGroupOnMiddle;
        float alpha;
    };
    // Leaf has 0.5, middle 0.4 and root 0.25. All three give 0.05, without the middle 0.125,
    // without the root 0.2, and a second middle group of 0.5 halves 0.05 to 0.025.
    const Case cases[] = {
        {"every group", true, false, false, 0.5f * 0.4f * 0.25f},
        {"the middle one off", false, false, false, 0.5f * 0.25f},
        {"the middle one ignores the root's", true, true, false, 0.5f * 0.4f},
        {"a disabled group ignores nothing", false, true, false, 0.5f * 0.25f},
        {"two groups on one object", true, false, true, 0.5f * 0.4f * 0.5f * 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case, so that the three pointers lead to new objects without the
        // groups of the case before.
        SetUp();
        Group(leaf, 0.5f);
        CanvasGroup* mid = Group(middle, 0.4f);
        mid->SetEnabled(c.middleEnabled);
        mid->ignoreParentGroups = c.middleIgnoresParents;
        if (c.secondGroupOnMiddle) Group(middle, 0.5f);
        Group(root, 0.25f);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), c.alpha);
    }
}

TEST_F(CanvasGroupTest, AnyEnabledGroupAboveTurnsInputOffUpToOneThatIgnoresItsParents) {
    CanvasGroup* top = Group(root, 1);
    top->interactable = false;
    top->blocksRaycasts = false;
    Group(leaf, 1);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));

    CanvasGroup* mid = Group(middle, 1);
    mid->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));
    // The cut holds only from the middle down; the root still obeys its own group.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(root));
}
}  // namespace
