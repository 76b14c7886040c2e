/*
 * Checks how board themes are bought, worn and restored, using a small scene of real renderers.
 * SetUp creates the themes, MakeScene builds a board in the look of theme 0 and runs the manager's
 * first frame, and Wears compares the renderers with a theme. Balance, ownership and the worn
 * theme outlive a scene in PlayerPrefs, so a test stores its starting values before MakeScene. A
 * change of level is played by destroying the scene's objects and calling MakeScene again, while
 * the fixture keeps the themes and materials.
 */
#include <memory>
#include <string>
#include <vector>

#include "economy/BoardThemeManager.h"
#include "economy/CurrencyManager.h"
#include "platform/render/MeshRenderer.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class BoardThemesTest : public EconomyTest {
  protected:
    // Themes Board (the board's own look, free), Walnut (200) and Navy (300), each with its own plate and
    // nail materials.
    void SetUp() override {
        EconomyTest::SetUp();
        const std::vector<std::pair<std::string, int>> named = {{"Board", 0}, {"Walnut", 200}, {"Navy", 300}};
        for (const auto& [name, price] : named) {
            auto theme = std::make_unique<BoardTheme>();
            theme->themeName = name;
            // Each material is its own heap object, so the pointer kept in the theme stays valid
            // when the vector grows.
            theme->plate = materials.emplace_back(std::make_unique<Material>()).get();
            theme->nail = materials.emplace_back(std::make_unique<Material>()).get();
            theme->price = price;
            themes.push_back(std::move(theme));
        }
    }

    // A board in its own look (a plate, two nails, a band) and the manager over it, first frame run.
    void MakeScene() {
        plate = Renderer("Plate", themes[0]->plate.Get());
        nails = {Renderer("Nail0", themes[0]->nail.Get()), Renderer("Nail1", themes[0]->nail.Get())};
        band = Renderer("Band", bandMaterial.get());
        manager = Make("BoardThemes")->AddComponent<BoardThemeManager>();
        // The manager gets the themes in the fixture's order before its first frame, so an index
        // given to Buy or Wear means the same theme in Wears.
        for (const auto& theme : themes) manager->themes.push_back(theme.get());
        Frames(1);
    }
    MeshRenderer* Renderer(const std::string& name, Material* material) {
        MeshRenderer* renderer = Make(name)->AddComponent<MeshRenderer>();
        renderer->sharedMaterial = material;
        return renderer;
    }
    // The board wears theme i.
    ::testing::AssertionResult Wears(size_t i) {
        // Materials are compared by identity, not content, so an equal copy would not count as
        // wearing the theme.
        for (MeshRenderer* nail : nails)
            if (nail->sharedMaterial.TryGet() != themes[i]->nail.TryGet())
                return ::testing::AssertionFailure() << nail->gameObject()->name << " is not in the theme";
        if (plate->sharedMaterial.TryGet() != themes[i]->plate.TryGet())
            return ::testing::AssertionFailure() << "the plate is not in the theme";
        // The band's material belongs to no theme, so it has to stay the same whichever theme is
        // worn.
        if (band->sharedMaterial.TryGet() != bandMaterial.get())
            return ::testing::AssertionFailure() << "the band changed";
        return ::testing::AssertionSuccess();
    }
    // The default of -1 tells a missing key from a stored balance of zero.
    float Balance() const { return PlayerPrefs::GetFloat("CURRENCY", -1.0f); }

    // Declared before the themes that point into it, so it is destroyed after them.
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<BoardTheme>> themes;
    std::unique_ptr<Material> bandMaterial = std::make_unique<Material>();
    MeshRenderer* plate = nullptr;
    std::vector<MeshRenderer*> nails;
    MeshRenderer* band = nullptr;
    BoardThemeManager* manager = nullptr;
};

TEST_F(BoardThemesTest, ABoughtThemeDressesTheBoardAtOnceAndStaysWornInTheNextScene) {
    PlayerPrefs::SetFloat("CURRENCY", 250.0f);
    Make("Currency")->AddComponent<CurrencyManager>();
    MakeScene();
    EXPECT_TRUE(Wears(0));
    EXPECT_TRUE(manager->Item(0).owned) << "the board's own look is owned from the start";

    EXPECT_FALSE(manager->Buy(2)) << "the balance is short of it";
    EXPECT_FALSE(manager->Wear(2)) << "not owned";
    EXPECT_EQ(Balance(), 250.0f);
    EXPECT_TRUE(Wears(0));

    ASSERT_TRUE(manager->Buy(1));
    // 250 less the price of 200 leaves 50.
    EXPECT_EQ(Balance(), 50.0f);
    EXPECT_TRUE(Wears(1));
    EXPECT_FALSE(manager->Buy(1)) << "owned already";
    EXPECT_EQ(Balance(), 50.0f);

    // Back to the board's own look, and on to the bought one again: no further charge.
    ASSERT_TRUE(manager->Wear(0));
    EXPECT_TRUE(Wears(0));
    ASSERT_TRUE(manager->Wear(1));
    EXPECT_TRUE(Wears(1));
    EXPECT_EQ(Balance(), 50.0f);

    // The next level's board comes in its own look and is dressed in the worn theme.
    for (GameObject* go : {plate->gameObject(), nails[0]->gameObject(), nails[1]->gameObject(),
                           band->gameObject(), manager->gameObject()})
        DestroyImmediate(go);
    // The new renderers start with theme 0's materials again, so Wears(1) can hold only if the new
    // manager dressed them.
    MakeScene();
    EXPECT_TRUE(Wears(1));
    // The free look counts as owned without being listed in the store.
    EXPECT_EQ(PlayerPrefs::GetString("OWNED_BOARD_THEMES"), "Walnut");
}

TEST_F(BoardThemesTest, AStoredThemeThatIsNotOwnedOrNotShippedLeavesTheBoardsOwnLook) {
    // Navy is a known theme missing from the owned list, while Gone matches no theme at all; both
    // fall back to index 0.
    for (const char* stored : {"Navy", "Gone"}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetString("OWNED_BOARD_THEMES", "Walnut");
        PlayerPrefs::SetString("CURRENT_BOARD_THEME", stored);
        MakeScene();
        EXPECT_EQ(manager->Worn(), 0);
        EXPECT_TRUE(Wears(0));
        for (GameObject* go : {plate->gameObject(), nails[0]->gameObject(), nails[1]->gameObject(),
                               band->gameObject(), manager->gameObject()})
            DestroyImmediate(go);
    }
}

}  // namespace
