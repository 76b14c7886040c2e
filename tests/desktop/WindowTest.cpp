// The real desktop window under a virtual display: the demo scene drawn, saved and looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/content/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool Load(const std::string& path) {
        int channels = 0;
        unsigned char* p = stbi_load(path.c_str(), &width, &height, &channels, 4);
        if (!p) return false;
        rgba.assign(p, p + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        stbi_image_free(p);
        return true;
    }
    // Pixel at x, y from the top left, as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    size_t ColoursIn(int x0, int y0, int x1, int y1) const {
        std::set<uint32_t> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) seen.insert(At(x, y));
        return seen.size();
    }
    bool Has(int x0, int y0, int x1, int y1, bool (*match)(uint32_t)) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (match(At(x, y))) return true;
        return false;
    }
};

int R(uint32_t c) {
    return static_cast<int>(c >> 16);
}
int G(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int B(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

// Where a screenshot goes: PINBAND_SCREENSHOT_DIR keeps them for looking at, else a temporary file.
std::string TempPng(const std::string& name) {
    if (const char* keep = std::getenv("PINBAND_SCREENSHOT_DIR"); keep && *keep)
        return (std::filesystem::path(keep) / ("window-" + name + ".png")).string();
    return (std::filesystem::temp_directory_path() /
            ("pinband-" + name + "-" + std::to_string(::getpid()) + ".png"))
        .string();
}

class WindowTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!GlfwBackend::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        previousRoot = Content::Root();
        Content::SetRoot(PINBAND_DESKTOP_FIXTURE);
    }
    void TearDown() override {
        if (!previousRoot.empty()) Content::SetRoot(previousRoot);
        EngineTest::TearDown();
    }
    std::string previousRoot;
};

TEST_F(WindowTest, DrawsTheDemoSceneLetterboxedIntoAWideWindow) {
    SceneManager::LoadScene("Demo");
    WindowOptions options;
    options.width = 700;  // wider than the phone shape: bars left and right
    options.height = 760;
    options.frames = 12;
    options.screenshot = TempPng("demo");
    ASSERT_EQ(GlfwBackend::Run(options), 0);
    Picture pic;
    ASSERT_TRUE(pic.Load(options.screenshot)) << options.screenshot;
    if (!std::getenv("PINBAND_SCREENSHOT_DIR")) std::remove(options.screenshot.c_str());
    ASSERT_EQ(pic.width, 700);
    ASSERT_EQ(pic.height, 760);

    // The game screen is the phone shape in the middle, and the game saw its size in pixels.
    EXPECT_EQ(Screen::height, 760);
    EXPECT_EQ(Screen::width, 351);
    int left = (700 - 351) / 2, right = left + 351;
    EXPECT_EQ(pic.ColoursIn(0, 0, left - 1, 760), 1u) << "the bar is one flat colour";
    EXPECT_EQ(pic.At(5, 380), 0x000000u);
    EXPECT_EQ(pic.At(695, 380), 0x000000u);

    // Inside: the camera's clear colour at the top, a board, bands, text: many colours.
    EXPECT_GT(pic.ColoursIn(left, 0, right, 760), 200u);
    EXPECT_EQ(pic.At(left + 5, 5), 0x9FD3E6u) << "camera background";
    EXPECT_TRUE(pic.Has(left, 200, right, 560, [](uint32_t c) {
        return R(c) > 180 && G(c) < 110 && B(c) < 100;
    })) << "the red band";
    EXPECT_TRUE(pic.Has(left, 200, right, 560, [](uint32_t c) { return B(c) > 180 && R(c) < 110; }))
        << "the blue band";
    EXPECT_TRUE(pic.Has(left, 20, right, 90, [](uint32_t c) {
        return R(c) > 240 && G(c) > 240 && B(c) > 240;
    })) << "the white title text";
    // The progress bar is an image filled to 65% from the left, over a dark panel.
    auto orange = [](uint32_t c) { return R(c) > 220 && G(c) > 150 && G(c) < 200 && B(c) < 40; };
    EXPECT_TRUE(orange(pic.At(left + 100, 690))) << std::hex << pic.At(left + 100, 690);
    EXPECT_FALSE(orange(pic.At(left + 290, 690))) << std::hex << pic.At(left + 290, 690);
}

// A scene (the demo scene by default) in a phone-shaped window, with the render settings a test sets first.
Picture Shoot(const std::string& name, const std::string& scene = "Demo") {
    SceneManager::LoadScene(scene);
    WindowOptions options;
    options.width = 360;
    options.height = 780;
    options.frames = 4;
    options.screenshot = TempPng(name);
    Picture pic;
    EXPECT_EQ(GlfwBackend::Run(options), 0);
    EXPECT_TRUE(pic.Load(options.screenshot));
    if (!std::getenv("PINBAND_SCREENSHOT_DIR")) std::remove(options.screenshot.c_str());
    return pic;
}

TEST_F(WindowTest, DistanceFogCoversWhatLiesBeyondItsEnd) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 1;  // the board is 10 units away: all fog
    RenderSettings::fogColor = {1, 0, 1, 1};
    Picture pic = Shoot("fog");
    ASSERT_EQ(pic.width, 360);
    EXPECT_EQ(pic.At(180, 500), 0xFF00FFu) << std::hex << pic.At(180, 500);
    EXPECT_EQ(pic.At(5, 5), 0x9FD3E6u) << "the background is the camera's clear colour";
    EXPECT_TRUE(pic.Has(0, 20, 360, 90, [](uint32_t c) { return c == 0xFFFFFFu; })) << "the UI is not fogged";
}

TEST_F(WindowTest, GreyGradingTakesTheColourOutOfTheSceneButNotTheUi) {
    GameObject* volume = Make("Grading");
    auto* v = volume->AddComponent<PostProcessVolume>();
    v->hasColorGrading = true;
    v->colorGrading.saturation = -100;
    DontDestroyOnLoad(volume);
    Picture pic = Shoot("grey");
    ASSERT_EQ(pic.width, 360);
    // Below the coin icon and the timer, above the progress bar, everything is grey.
    for (int y = 140; y < 640; y += 7)
        for (int x = 0; x < 360; x += 7) {
            uint32_t c = pic.At(x, y);
            ASSERT_LE(std::abs(R(c) - G(c)) + std::abs(G(c) - B(c)), 3)
                << x << "," << y << " " << std::hex << c;
        }
    auto orange = [](uint32_t c) { return R(c) > 220 && G(c) > 150 && G(c) < 200 && B(c) < 40; };
    EXPECT_TRUE(pic.Has(0, 640, 360, 780, orange)) << "the progress bar keeps its colour";
}

// A camera on the +Z side looking back at the board, as the game's is: the lit ball shows its own colour,
// brightest towards the top left, and a UI element that carries a projected depth in z is still drawn.
TEST_F(WindowTest, LightFollowsTheCameraAndScreenUiIgnoresDepth) {
    SceneManager::LoadScene("FrontView");
    Frames(1);
    GameObject* marker = GameObject::Find("Marker");
    ASSERT_NE(marker, nullptr);
    Vector3 at = marker->transform()->position();
    marker->transform()->SetPosition({at.x, at.y, 50});  // what a world point projected to the screen has
    WindowOptions options;
    options.width = 360;
    options.height = 780;
    options.frames = 3;
    options.screenshot = TempPng("front");
    ASSERT_EQ(GlfwBackend::Run(options), 0);
    Picture pic;
    ASSERT_TRUE(pic.Load(options.screenshot));
    if (!std::getenv("PINBAND_SCREENSHOT_DIR")) std::remove(options.screenshot.c_str());
    ASSERT_EQ(pic.width, 360);

    // The ball: radius 1.5 of a 5-unit half height, its centre one unit above the middle.
    const int cx = 180, cy = 390 - 78, r = 117;
    uint32_t centre = pic.At(cx, cy);
    EXPECT_GT(R(centre), 170) << std::hex << centre;
    EXPECT_LT(G(centre), R(centre) / 2) << std::hex << centre;
    auto brightness = [](uint32_t c) { return R(c) + G(c) + B(c); };
    EXPECT_GT(brightness(pic.At(cx - r / 2, cy - r / 2)), brightness(pic.At(cx + r / 2, cy + r / 2)))
        << "lit from the upper left of the view";

    // The marker: 300 of 1080 units wide, 500 units up from the bottom.
    EXPECT_EQ(pic.At(180, 780 - 500 * 360 / 1080), 0x00FF00u);
}

// A counted run steps one frame of the game's target frame rate at a time, 1/60 s when it set none.
TEST_F(WindowTest, CountedFramesStepTheGamesTargetFrameRate) {
    struct Restore {
        ~Restore() { Application::targetFrameRate = -1; }
    } restore;
    for (auto [rate, seconds] : {std::pair{30, 1.0f / 30}, std::pair{-1, 1.0f / 60}}) {
        Application::targetFrameRate = rate;
        SceneManager::LoadScene("FrontView");
        WindowOptions options;
        options.width = 180;
        options.height = 390;
        options.frames = 6;
        float before = Time::time;
        ASSERT_EQ(GlfwBackend::Run(options), 0);
        EXPECT_NEAR(Time::time - before, 6 * seconds, 1e-4f) << "target " << rate;
    }
}

TEST_F(WindowTest, GameProgramSavesAScreenshotAndRunsHeadlessOnRequest) {
#ifndef PINBAND_EXECUTABLE
    GTEST_SKIP() << "the game program is not part of this build";
#else
    std::string shot = TempPng("program");
    // A data folder of this run's own: one game at a time may claim a folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pinband-window-test-" + std::to_string(::getpid()));
    std::string env = std::string("PINBAND_CONTENT_DIR='") + PINBAND_DESKTOP_FIXTURE +
                      "' PINBAND_DATA_DIR='" + data.string() + "' ";
    std::string program = std::string("'") + PINBAND_EXECUTABLE + "'";
    ASSERT_EQ(std::system((env + program + " --frames 5 --screenshot '" + shot + "' 2>/dev/null").c_str()),
              0);
    Picture pic;
    ASSERT_TRUE(pic.Load(shot));
    std::remove(shot.c_str());  // the headless run below must not write it again
    EXPECT_GT(pic.ColoursIn(0, 0, pic.width, pic.height), 50u);

    // Headless draws nothing, so there is nothing to save, but the run itself succeeds.
    ASSERT_EQ(std::system(
                  (env + program + " --headless --frames 5 --screenshot '" + shot + "' 2>/dev/null").c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(shot));
    std::filesystem::remove_all(data);
#endif
}
}  // namespace

TEST_F(WindowTest, AnEnvironmentPresetsFogAndFlatAmbientChangeWhatIsDrawnAsTheyShould) {
    // Water1: no fog, black ambient, a black background. Water2: fog of density 0.01 in blue, which the
    // camera also clears to, and a flat dark-red ambient light.
    Picture plain = Shoot("environment-plain", "Dressed");
    RenderSettings::Reset();
    Picture dressed = Shoot("environment-dressed", "DressedWater2");
    ASSERT_EQ(plain.width, 360);
    ASSERT_EQ(dressed.width, 360);
    const int x = 180, sheetY = 780 / 4, blockY = 780 * 3 / 4;
    EXPECT_EQ(plain.At(5, 5), 0x000000u);
    EXPECT_EQ(dressed.At(5, 5), 0x0000FFu) << "the camera clears to the fog colour";
    EXPECT_EQ(plain.At(x, sheetY), 0xFFFFFFu) << std::hex << plain.At(x, sheetY);

    // The objects are 50 units from the camera: squared exponential fog keeps exp(-(0.01 * 50)^2) of them.
    const float kept = std::exp(-0.25f);
    auto near = [](int actual, float expected) { return std::abs(actual - expected) <= 4.0f; };
    uint32_t sheet = dressed.At(x, sheetY);
    EXPECT_TRUE(near(R(sheet), 255 * kept) && near(G(sheet), 255 * kept) && B(sheet) >= 252)
        << std::hex << sheet;
    // The lit block gains the flat ambient colour times its own (0xD9 red), then takes the fog.
    uint32_t lit = plain.At(x, blockY), both = dressed.At(x, blockY);
    EXPECT_TRUE(near(R(both), (R(lit) + 0.4f * 0xD9) * kept)) << std::hex << lit << " " << both;
    EXPECT_TRUE(near(G(both), G(lit) * kept)) << std::hex << lit << " " << both;
    EXPECT_TRUE(near(B(both), B(lit) * kept + 255 * (1 - kept))) << std::hex << lit << " " << both;
}
