// The shipped game in its real window under a virtual display, played with the mouse through the X
// server: the program is started as a player would start it, the test looks at the window to find the
// bands on the board and clicks them, and the level ends on the win panel; a second start on the same data
// folder brings the first window forward and stops. Pictures of each step are kept as artefacts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/audio/WavClip.h"
#include "platform/backend/Target.h"
#include "platform/backend/glfw/GlfwBackend.h"
#include "platform/core/Reflection.h"
#include "tests/desktop/XDriver.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

namespace fs = std::filesystem;

namespace {
int R(uint32_t c) {
    return static_cast<int>(c >> 16);
}
int G(uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int B(uint32_t c) {
    return static_cast<int>(c & 0xFF);
}
int Max(uint32_t c) {
    return std::max({R(c), G(c), B(c)});
}
int Min(uint32_t c) {
    return std::min({R(c), G(c), B(c)});
}

// A connected patch of pixels: its size, bounding box and the patch pixel nearest its middle.
struct Patch {
    int size = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int cx = 0, cy = 0;
};

// Patches of pixels that pass `inside`, within a rectangle, 8-connected, largest first.
template <typename Test>
std::vector<Patch> Patches(const WindowPicture& pic, int x0, int y0, int x1, int y1, Test inside) {
    std::vector<Patch> out;
    std::vector<uint8_t> seen(static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height), 0);
    auto index = [&](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(pic.width) + x; };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (seen[index(x, y)] || !inside(pic.At(x, y))) continue;
            Patch p;
            std::vector<std::pair<int, int>> stack{{x, y}}, pixels;
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                pixels.emplace_back(px, py);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = px + dx, ny = py + dy;
                        if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || seen[index(nx, ny)]) continue;
                        if (!inside(pic.At(nx, ny))) continue;
                        seen[index(nx, ny)] = 1;
                        stack.emplace_back(nx, ny);
                    }
            }
            double sx = 0, sy = 0;
            for (auto [px, py] : pixels) {
                sx += px, sy += py;
                p.x0 = std::min(p.x0, px), p.y0 = std::min(p.y0, py);
                p.x1 = std::max(p.x1, px), p.y1 = std::max(p.y1, py);
            }
            p.size = static_cast<int>(pixels.size());
            double mx = sx / p.size, my = sy / p.size, best = 1e300;
            for (auto [px, py] : pixels) {
                double d = (px - mx) * (px - mx) + (py - my) * (py - my);
                if (d < best) best = d, p.cx = px, p.cy = py;
            }
            out.push_back(p);
        }
    std::sort(out.begin(), out.end(), [](const Patch& a, const Patch& b) { return a.size > b.size; });
    return out;
}

// The board: the largest patch of the plate's dull, darker colour.
bool FindBoard(const WindowPicture& pic, Patch& board) {
    auto plate = [](uint32_t c) { return Max(c) > 50 && Max(c) < 180 && Max(c) - Min(c) < 60; };
    auto patches = Patches(pic, 0, 0, pic.width, pic.height, plate);
    if (patches.empty() || patches[0].size < pic.width * pic.width / 10) return false;
    board = patches[0];
    return true;
}

// Bands a player would tap: bright, strongly coloured patches on the board.
std::vector<Patch> PlayableBands(const WindowPicture& pic, const Patch& board) {
    auto bright = [](uint32_t c) { return Max(c) > 150 && (Max(c) - Min(c)) * 100 > Max(c) * 50; };
    auto patches = Patches(pic, board.x0, board.y0, board.x1 + 1, board.y1 + 1, bright);
    std::erase_if(patches, [](const Patch& p) { return p.size < 40; });
    return patches;
}

// One band's patches in two pictures: boxes within two pixels of each other, allowing for the tutorial
// hand moving over an end of it.
bool SamePatch(const Patch& p, const Patch& q) {
    return std::abs(p.x0 - q.x0) <= 2 && std::abs(p.y0 - q.y0) <= 2 && std::abs(p.x1 - q.x1) <= 2 &&
           std::abs(p.y1 - q.y1) <= 2;
}

bool Includes(const std::vector<Patch>& bands, const Patch& band) {
    return std::any_of(bands.begin(), bands.end(), [&](const Patch& p) { return SamePatch(p, band); });
}

// The same bands in two pictures, each where it was.
bool SameBands(const std::vector<Patch>& a, const std::vector<Patch>& b) {
    return a.size() == b.size() &&
           std::all_of(a.begin(), a.end(), [&](const Patch& p) { return Includes(b, p); });
}

// The win panel: the game veiled behind it, its light card in the middle and the card's green button (dark
// enough green for its white label).
bool WinPanelShown(const WindowPicture& pic) {
    if (pic.width == 0) return false;
    bool veiled = Max(pic.At(4, pic.height / 2)) < 190 && Max(pic.At(pic.width - 5, 4)) < 190;
    uint32_t card = pic.At(pic.width / 2, pic.height * 2 / 5);
    bool light = Min(card) > 200;
    int green = 0;
    for (int y = pic.height * 2 / 5; y < pic.height * 2 / 3; ++y)
        for (int x = pic.width / 3; x < pic.width * 2 / 3; ++x) {
            uint32_t c = pic.At(x, y);
            if (G(c) > 100 && G(c) > R(c) + 40 && G(c) > B(c) + 30) ++green;
        }
    return veiled && light && green > pic.width * pic.width / 40;
}

WindowPicture LoadPng(const std::string& path) {
    WindowPicture pic;
    int channels = 0;
    unsigned char* p = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 3);
    if (!p) return {};
    pic.rgb.assign(p, p + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
    stbi_image_free(p);
    return pic;
}

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Where the pictures of a run go: PINBAND_SCREENSHOT_DIR when set, else the build's artefact folder.
fs::path ArtefactDir() {
    const char* keep = std::getenv("PINBAND_SCREENSHOT_DIR");
    fs::path dir = keep && *keep ? fs::path(keep) : fs::path(PINBAND_ARTEFACT_DIR);
    fs::create_directories(dir);
    return dir;
}

// The game program as a child process with its own data folder; ended when the test is done with it.
class GameProcess {
  public:
    bool Start(const fs::path& dataDir, const std::vector<std::string>& args, const fs::path& output) {
        std::vector<std::string> argv{PINBAND_EXECUTABLE};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            setenv("PINBAND_DATA_DIR", dataDir.c_str(), 1);
            unsetenv("PINBAND_CONTENT_DIR");
            // The sound output is OpenAL Soft's own file writer, so the test hears what was played.
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", (dataDir / "openal.conf").c_str(), 1);
            FILE* out = std::freopen(output.c_str(), "w", stdout);
            if (out) dup2(fileno(stdout), STDERR_FILENO);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        return true;
    }
    // True while the program runs; once it has ended, exitCode() is what it returned (128 + the signal
    // that ended it).
    bool Running() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return pid_ > 0;
    }
    int exitCode() const { return exitCode_; }
    // Ends the program if it still runs.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~GameProcess() { Stop(); }

  private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How long a wait goes on before the program is taken for hung: far longer than any step takes on a
// loaded machine, and short of the test's own time limit, so the failure says what it waited for.
constexpr std::chrono::seconds kHung{90};

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!GlfwBackend::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        if (!x.Open()) GTEST_SKIP() << x.error();
        dataDir = fs::temp_directory_path() / ("pinband-game-window-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        artefacts = ArtefactDir();
    }
    void TearDown() override {
        game.Stop();
        if (!HasFailure()) fs::remove_all(dataDir);
    }
    // Keeps a picture of the window as an artefact.
    void Keep(const WindowPicture& shot, const std::string& name) {
        shot.Save((artefacts / ("game-" + name + ".png")).string());
    }
    // Waits until `done` holds, asking again every tenth of a second. It fails, saying what did not
    // happen, when the game program ended first, or when so long has gone by that the program must have
    // hung: no step depends on how fast the machine is.
    ::testing::AssertionResult WaitFor(const std::string& what, const std::function<bool()>& done) {
        const auto hung = std::chrono::steady_clock::now() + kHung;
        while (!done()) {
            if (!game.Running())
                return ::testing::AssertionFailure() << "the game ended (exit code " << game.exitCode()
                                                     << ") before " << what << "; its output:\n"
                                                     << ReadFile(output());
            if (std::chrono::steady_clock::now() > hung)
                return ::testing::AssertionFailure()
                       << "no " << what << " after " << kHung.count() << " s: the game seems hung";
            Pause(0.1);
        }
        return ::testing::AssertionSuccess();
    }
    // Waits for the window to show a picture that passes `shown`; the picture is left in `pic`.
    ::testing::AssertionResult WaitForPicture(const std::string& what,
                                              const std::function<bool(const WindowPicture&)>& shown) {
        return WaitFor(what, [&] {
            pic = x.Grab();
            return shown(pic);
        });
    }
    // Waits for the level's board with bands on it, standing still: its bands are taken from two pictures
    // in a row that agree, so none is caught moving into place (nor a plate of the start-up screen taken
    // for the board).
    ::testing::AssertionResult WaitForBoard(Patch& board, std::vector<Patch>& bands) {
        std::vector<Patch> before;
        bands.clear();
        return WaitForPicture("board with bands standing still", [&](const WindowPicture& p) {
            before = bands;
            bands.clear();
            if (FindBoard(p, board)) bands = PlayableBands(p, board);
            return !bands.empty() && SameBands(bands, before);
        });
    }
    // Waits for the program to end by itself.
    ::testing::AssertionResult WaitForExit() {
        return WaitFor("the end of the program", [&] { return !game.Running(); });
    }
    // Waits for another run of the program than the window's to end by itself.
    ::testing::AssertionResult WaitForExitOf(GameProcess& other, const std::string& what) {
        const auto hung = std::chrono::steady_clock::now() + kHung;
        while (other.Running()) {
            if (std::chrono::steady_clock::now() > hung)
                return ::testing::AssertionFailure()
                       << what << " did not end after " << kHung.count() << " s: it seems hung";
            Pause(0.1);
        }
        return ::testing::AssertionSuccess();
    }
    fs::path output() const { return dataDir / "output.txt"; }
    XDriver x;
    fs::path dataDir, artefacts;
    GameProcess game;
    WindowPicture pic;
};
}  // namespace

TEST_F(GameWindowTest, FirstLevelIsWonWithMouseClicksOnItsBands) {
    const fs::path lastFrame = artefacts / "game-level1-won.png";
    fs::remove(lastFrame);
    std::ofstream(dataDir / "openal.conf")
        << "[general]\nsample-type = int16\nchannels = mono\n[wave]\nfile = "
        << (dataDir / "sound.wav").string() << "\n";
    ASSERT_TRUE(game.Start(dataDir, {"--screenshot", lastFrame.string()}, output()));
    ASSERT_TRUE(WaitFor("window titled Pinband", [&] { return x.FindWindow("Pinband"); })) << x.error();

    // The board shows once the start-up gate has opened the game scene.
    Patch board;
    std::vector<Patch> bands, before;
    const auto shown = WaitForBoard(board, bands);
    Keep(pic, "level1-start");
    ASSERT_TRUE(shown) << "see " << output();
    ASSERT_FALSE(bands.empty()) << "no board with bands showed; see " << output();
    EXPECT_GT(board.x1 - board.x0, pic.width / 2) << "the board takes most of the width";

    // Click the biggest bright band until none is left; each click takes one band off the board. The next
    // picture to use is the second in a row without the clicked band and with at least half its bright
    // pixels gone from the board (a band lifting off is still bright). (The tutorial hand moves over a band
    // now and then: it can cut one band's patch in two, so neither one pixel nor the number of patches tells
    // anything.)
    auto brightPixels = [](const std::vector<Patch>& patches) {
        int n = 0;
        for (const Patch& p : patches) n += p.size;
        return n;
    };
    int clicks = 0;
    while (!bands.empty() && clicks < 8) {
        const std::vector<Patch> clickedOn = bands;
        const int leftAfter = brightPixels(clickedOn) - clickedOn[0].size / 2;
        x.Click(clickedOn[0].cx, clickedOn[0].cy);
        ++clicks;
        const auto left = WaitForPicture("clicked band leaving the board", [&](const WindowPicture& p) {
            before = bands;
            bands = PlayableBands(p, board);
            auto gone = [&](const std::vector<Patch>& now) {
                return !Includes(now, clickedOn[0]) && brightPixels(now) <= leftAfter;
            };
            return gone(bands) && gone(before);
        });
        Keep(pic, "level1-tap" + std::to_string(clicks));
        if (!left) {
            ADD_FAILURE() << "click " << clicks << ": " << left.message();
            break;
        }
    }
    EXPECT_TRUE(bands.empty()) << "bands left on the board after " << clicks << " clicks";
    EXPECT_EQ(clicks, 3) << "the first level has three bands";

    // Three of a colour clear from the rack and the level is won.
    const auto won = WaitForPicture("win panel", WinPanelShown);
    Keep(pic, "level1-end");
    EXPECT_TRUE(won) << "no win panel";

    // Closing the window ends the program normally, saving the frame it showed last.
    x.RequestClose();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game.exitCode(), 0) << ReadFile(output());
    WindowPicture saved = LoadPng(lastFrame.string());
    ASSERT_GT(saved.width, 0) << "no screenshot at " << lastFrame;
    EXPECT_TRUE(WinPanelShown(saved));

    // The taps, the match and the win were heard.
    std::ifstream soundFile(dataDir / "sound.wav", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(soundFile)),
                                     std::istreambuf_iterator<char>());
    WavClip heard;
    std::string error;
    ASSERT_TRUE(WavClip::Parse(bytes, heard, error)) << error;
    ASSERT_EQ(heard.bitsPerSample, 16);
    int loud = 0;
    for (size_t i = 0; i + 1 < heard.data.size(); i += 2)
        if (std::abs(static_cast<int16_t>(heard.data[i] | heard.data[i + 1] << 8)) > 2000) ++loud;
    EXPECT_GT(loud, heard.sampleRate / 10) << "less than a tenth of a second of sound was heard";

    // The analytics report of the level agrees.
    bool reported = false;
    std::ifstream reports(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(reports, line);) {
        Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "game_finished" && j.value("levelComplete", false))
            reported = true;
    }
    EXPECT_TRUE(reported) << ReadFile(dataDir / "analytics.jsonl");
}

TEST_F(GameWindowTest, TheLevelScreensMapShowsACellPerLevelAndGoesBackToTheBoard) {
    ASSERT_TRUE(game.Start(dataDir, {}, output()));
    ASSERT_TRUE(WaitFor("window titled Pinband", [&] { return x.FindWindow("Pinband"); })) << x.error();
    Patch board;
    std::vector<Patch> bands;
    ASSERT_TRUE(WaitForBoard(board, bands));
    // The status strip's clock: dark digits in the top left corner.
    EXPECT_FALSE(
        Patches(pic, 0, 0, pic.width / 4, pic.height / 40, [](uint32_t c) { return Max(c) < 130; }).empty());
    Keep(pic, "dressed");

    // The Levels button sits below Settings at the top left of the 1080 x 2340 layout.
    x.Click(pic.width * 80 / 1080, pic.height * 280 / 2340);
    auto cells = [](const WindowPicture& p, auto colour) {
        auto found = Patches(p, 0, 0, p.width, p.height, colour);
        std::erase_if(found, [&](const Patch& patch) { return patch.size < p.width * p.width / 2000; });
        return found.size();
    };
    auto grey = [](uint32_t c) {
        return Max(c) > 110 && Max(c) < 200 && Max(c) - Min(c) < 40 && Min(c) > 90;
    };
    auto gold = [](uint32_t c) { return R(c) > 200 && G(c) > 150 && B(c) < 110; };
    EXPECT_TRUE(WaitForPicture(
        "level map", [&](const WindowPicture& p) { return cells(p, grey) >= 90 && cells(p, gold) >= 1; }))
        << cells(pic, grey) << " grey cells and " << cells(pic, gold) << " gold ones";
    Keep(pic, "level-map");

    x.Click(pic.width / 2, pic.height - pic.height * 125 / 2340);
    EXPECT_TRUE(WaitForBoard(board, bands)) << "the board did not come back";
    x.RequestClose();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game.exitCode(), 0) << ReadFile(output());
}

TEST_F(GameWindowTest, ASecondStartOnTheSameFolderBringsTheFirstWindowForwardAndStops) {
    ASSERT_TRUE(game.Start(dataDir, {}, output()));
    ASSERT_TRUE(WaitFor("window titled Pinband", [&] { return x.FindWindow("Pinband"); })) << x.error();
    x.FocusNothing();
    ASSERT_FALSE(x.Focused());

    GameProcess second;
    const fs::path said = fs::path(dataDir).concat("-second.txt");
    ASSERT_TRUE(second.Start(dataDir, {}, said));
    ASSERT_TRUE(WaitForExitOf(second, "the second start"));
    EXPECT_EQ(second.exitCode(), kExitCannotRun) << ReadFile(said);
    EXPECT_NE(ReadFile(said).find("already running"), std::string::npos) << ReadFile(said);
    EXPECT_NE(ReadFile(said).find("Its window is brought forward"), std::string::npos) << ReadFile(said);
    EXPECT_TRUE(WaitFor("the first window taking the focus", [&] { return x.Focused(); }));
    fs::remove(said);

    // The first game plays on and closes as usual.
    x.RequestClose();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game.exitCode(), 0) << ReadFile(output());
}

TEST_F(GameWindowTest, TheSkinGalleryWearsAnOwnedSkinAtOnceAndKeepsIt) {
    // A player who has bought a board theme and a skin: the purchases made through the headless game on the
    // same data folder, as a QA script would.
    {
        std::ofstream(dataDir / "buy.script") << "store clear\nlevel 4\ncoins 700\npress SkinsButton\n"
                                                 "press ThemeTile_Navy\npress SkinTile_Lagoon\n";
        GameProcess buyer;
        ASSERT_TRUE(buyer.Start(dataDir, {"--headless", "--script", (dataDir / "buy.script").string()},
                                dataDir / "buy.txt"));
        ASSERT_TRUE(WaitForExitOf(buyer, "the headless purchases"));
        ASSERT_EQ(buyer.exitCode(), 0) << ReadFile(dataDir / "buy.txt");
    }
    ASSERT_TRUE(game.Start(dataDir, {}, output()));
    ASSERT_TRUE(WaitFor("window titled Pinband", [&] { return x.FindWindow("Pinband"); })) << x.error();
    // Each wait looks at fresh pictures (left in pic) until `shown` holds.
    auto waitFor = [&](const std::string& what, auto shown) {
        return WaitForPicture(what, [&](const WindowPicture&) { return shown(); });
    };
    // The backdrop shows at the left edge, below the buttons.
    auto near = [](uint32_t c, uint32_t want) {
        return std::abs(R(c) - R(want)) < 14 && std::abs(G(c) - G(want)) < 14 &&
               std::abs(B(c) - B(want)) < 14;
    };
    auto backdrop = [&] { return pic.At(3, pic.height * 3 / 5); };
    constexpr uint32_t Lagoon = 0xCFE8E6, Meadow = 0xDCE9CF;
    ASSERT_TRUE(waitFor("the bought skin's backdrop", [&] { return near(backdrop(), Lagoon); }))
        << std::hex << backdrop() << " is not the bought skin's backdrop; "
        << ReadFile(dataDir / "output.txt");
    // The board wears the bought theme: a patch of its navy plate in the middle of the screen.
    auto navy = [](uint32_t c) { return B(c) > R(c) + 30 && B(c) > G(c) + 15 && Max(c) < 140; };
    EXPECT_GT(Patches(pic, 0, pic.height / 4, pic.width, pic.height * 3 / 4, navy)[0].size,
              pic.width * pic.width / 10);
    Keep(pic, "themed-board");

    // The Skins button sits at the right, between the rack and the bottom row of the 1080 x 2340 layout.
    x.Click(pic.width * 965 / 1080, pic.height * (2340 - 450) / 2340);
    auto galleryShown = [&] {
        return Max(pic.At(3, pic.height / 2)) < 190 &&
               Min(pic.At(pic.width / 2, pic.height * 180 / 2340)) > 200;
    };
    ASSERT_TRUE(waitFor("the gallery", galleryShown)) << "no gallery";
    Keep(pic, "skin-gallery");
    const uint32_t veiled = backdrop();

    // The first skin's tile (top left of the backgrounds' grid) puts it on behind the gallery at once, and
    // its frame turns gold.
    auto gold = [](uint32_t c) { return R(c) > 200 && G(c) > 150 && B(c) < 110; };
    auto firstTileFrame = [&] { return pic.At(pic.width * 100 / 1080, pic.height * 630 / 2340); };
    EXPECT_FALSE(gold(firstTileFrame()));
    x.Click(pic.width * 180 / 1080, pic.height * 570 / 2340);
    auto changed = [](uint32_t a, uint32_t b) {
        return std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))}) >= 5;
    };
    EXPECT_TRUE(waitFor("the first skin worn behind the gallery", [&] {
        return galleryShown() && gold(firstTileFrame()) && changed(backdrop(), veiled);
    })) << "the backdrop did not change behind the gallery";
    Keep(pic, "skin-gallery-worn");

    // Closed, the level shows in the skin just chosen.
    x.Click(pic.width / 2, pic.height * 2020 / 2340);
    EXPECT_TRUE(waitFor("the level in the chosen skin", [&] { return near(backdrop(), Meadow); }))
        << std::hex << backdrop();
    x.RequestClose();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game.exitCode(), 0) << ReadFile(output());
}

TEST_F(GameWindowTest, TheLockedExtraNailAnswersAClickWithItsReason) {
    ASSERT_TRUE(game.Start(dataDir, {}, output()));
    ASSERT_TRUE(WaitFor("window titled Pinband", [&] { return x.FindWindow("Pinband"); })) << x.error();
    Patch board;
    std::vector<Patch> bands;
    ASSERT_TRUE(WaitForBoard(board, bands));
    const WindowPicture before = pic;
    // Level 1: the Extra nail button, 220 x 150 with its bottom 70 above the screen's bottom middle in
    // the 1080 x 2340 layout (width and height weigh alike), shows its lock.
    const double scale = std::sqrt(before.width / 1080.0 * before.height / 2340.0);
    const int buttonX = before.width / 2;
    const int buttonTop = before.height - static_cast<int>((70 + 150) * scale);
    // The note, dark brown, stands over the button where none was before.
    auto note = [](uint32_t c) {
        return std::abs(R(c) - 59) < 14 && std::abs(G(c) - 42) < 14 && std::abs(B(c) - 31) < 14;
    };
    const int y0 = std::max(0, buttonTop - static_cast<int>(160 * scale));
    auto notePixels = [&](const WindowPicture& p) {
        auto found = Patches(p, buttonX - static_cast<int>(300 * scale), y0,
                             buttonX + static_cast<int>(300 * scale), buttonTop, note);
        return found.empty() ? 0 : found.front().size;
    };
    EXPECT_EQ(notePixels(before), 0);
    x.Click(buttonX, buttonTop + static_cast<int>(75 * scale));
    EXPECT_TRUE(WaitForPicture("the note over the locked button", [&](const WindowPicture& p) {
        return notePixels(p) > static_cast<int>(300 * 60 * scale * scale);
    }));
    Keep(pic, "refused-extra-nail");
    x.RequestClose();
    ASSERT_TRUE(WaitForExit());
    EXPECT_EQ(game.exitCode(), 0) << ReadFile(output());
}
