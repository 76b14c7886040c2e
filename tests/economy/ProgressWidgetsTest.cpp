/*
 * Runs the progress widgets through simulated time and checks the texts on the way as well as the
 * values they end on. A ProgressFiller counts its text and bar towards a value and then fires its
 * finished event, a PercentagePointer turns a gauge after a delay, and a BoardProgress feeds a
 * filler from cleared-band events. Fillers with no duration finish within the call, which suits
 * tests that care only for the end value.
 */
#include <string>
#include <vector>

#include "economy/BoardProgress.h"
#include "economy/PercentagePointer.h"
#include "economy/ProgressFiller.h"
#include "puzzle/GameEventsProvider.h"
#include "puzzle/PrefabController.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {

class ProgressFillerTest : public EconomyTest {
  protected:
    // A filler of one second with a bar (empty) and a text of the given kind; texts written by each fixed
    // step are collected.
    ProgressFiller* MakeFiller(ProgressFiller::DisplayType type, float duration = 1.0f) {
        GameObject* go = Make("Progress");
        filler = go->AddComponent<ProgressFiller>();
        filler->lerpDuration = duration;
        filler->hasText = true;
        filler->displayText = Make("Text")->AddComponent<Text>();
        filler->displayType = type;
        filler->hasProgressBar = true;
        filler->progressBar = Make("Bar")->AddComponent<Image>();
        filler->progressBar->SetFillAmount(0.0f);
        filler->OnProgressFillFinished.AddListener([this] { ++finished; });
        Frames(1);
        return filler;
    }

    // Runs the fill to its end and returns every distinct text shown, in order.
    std::vector<std::string> Fill(int value, int max) {
        std::vector<std::string> shown;
        filler->UpdateProgress(value, max);
        // Compared with `finishedBefore` rather than zero, so that Fill can be called again in one
        // test. A fill of no duration has finished before the loop, which is then skipped; the 200
        // frames bound one that does not end.
        for (int i = 0; i < 200 && finished == finishedBefore; ++i) {
            if (shown.empty() || shown.back() != filler->displayText->text)
                shown.push_back(filler->displayText->text);
            Frames(1);
        }
        // The frame that finishes the fill also ends the loop, so its text is collected here.
        if (shown.empty() || shown.back() != filler->displayText->text)
            shown.push_back(filler->displayText->text);
        finishedBefore = finished;
        return shown;
    }

    ProgressFiller* filler = nullptr;
    int finished = 0;
    // Only Fill brings this up to date. If a test finished a fill in another way, the next Fill
    // would skip its loop.
    int finishedBefore = 0;
};

TEST_F(ProgressFillerTest, APercentageFillCountsUpMovesTheBarAndFiresOnce) {
    MakeFiller(ProgressFiller::DisplayType::Percentage);
    const std::vector<std::string> shown = Fill(5, 10);
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(shown.back(), "50%");
    EXPECT_GT(shown.size(), 10u) << "the text counts through the values";
    EXPECT_FLOAT_EQ(filler->progressBar->fillAmount(), 0.5f);
    EXPECT_EQ(finished, 1);

    filler->ResetProgress(10);
    Seconds(1.5);
    EXPECT_EQ(filler->displayText->text, "0%");
    EXPECT_FLOAT_EQ(filler->progressBar->fillAmount(), 0.0f);
}

TEST_F(ProgressFillerTest, PercentagesEndOnTheNearestWholeNumberHalvesToEven) {
    MakeFiller(ProgressFiller::DisplayType::Percentage, 0.0f);
    // 1 of 8 is 12.5 and goes to the even 12, where rounding halves up would give 13; 3 of 8 is
    // 37.5 and goes to 38.
    Fill(1, 8);
    EXPECT_EQ(filler->displayText->text, "12%");
    Fill(3, 8);
    EXPECT_EQ(filler->displayText->text, "38%");
    // The value kept for the next fill is the rounded 38, not 37.5.
    EXPECT_EQ(filler->previousPercentageValue, 38.0f);
}

TEST_F(ProgressFillerTest, AnAbsoluteFillCountsOnFromWhereTheLastEnded) {
    MakeFiller(ProgressFiller::DisplayType::Absolute);
    Fill(1, 10);
    // The first text is the 1/10 left by the fill before, not 0/10.
    EXPECT_EQ(Fill(3, 10), (std::vector<std::string>{"1/10", "2/10", "3/10"}));
    filler->ResetProgress(10);
    Seconds(1.5);
    EXPECT_EQ(filler->displayText->text, "0/10");
}

TEST_F(ProgressFillerTest, AFillOfNoDurationJumpsToTheEnd) {
    MakeFiller(ProgressFiller::DisplayType::Absolute, 0.0f);
    filler->UpdateProgress(7, 10);
    // No frame is run, so text, bar and event must be done when UpdateProgress returns.
    EXPECT_EQ(filler->displayText->text, "7/10");
    EXPECT_FLOAT_EQ(filler->progressBar->fillAmount(), 0.7f);
    EXPECT_EQ(finished, 1);
}

TEST_F(EconomyTest, APercentagePointerSwingsToItsScoreAndCountsItsPercentage) {
    struct Case {
        float score;
        float angle;
        const char* text;
    };
    // Scores from 0 to 200 span 180 degrees, starting at 90. A score of 50 is a quarter: 90 - 45 =
    // 45 degrees and 25 percent. -10 and 500 are held at the two ends.
    const Case cases[] = {{50, 45, "25"}, {-10, 90, "0"}, {500, -90, "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        auto* gauge = Make("Gauge")->AddComponent<PercentagePointer>();
        gauge->pointerTransform = Make("Pointer")->transform();
        gauge->pointerTransform->SetEulerAngles({0, 0, 90});
        gauge->textComponent = Make("Score")->AddComponent<Text>();
        gauge->textComponent->text = "0";
        gauge->maxRotation = 180;
        gauge->lerpDuration = 1.0f;
        gauge->delay = 0.2f;
        Frames(1);
        gauge->SetScores(0, 200);
        gauge->UpdatePointer(c.score);
        Seconds(0.1);
        EXPECT_NEAR(gauge->pointerTransform->eulerAngles().z, 90.0f, 0.01f)
            << "nothing moves before the delay";
        // At 0.8 seconds, 0.2 of them delay, the one-second swing is under way but not over.
        Seconds(0.7);
        const float midway = gauge->pointerTransform->eulerAngles().z;
        Seconds(1.0);
        float end = gauge->pointerTransform->eulerAngles().z;
        // Angles read back between 0 and 360, so 270 becomes -90 here.
        if (end > 180.0f) end -= 360.0f;
        EXPECT_NEAR(end, c.angle, 0.01f);
        if (c.angle != 90.0f) {
            EXPECT_NE(midway, 90.0f) << "the pointer swings";
        }
        EXPECT_EQ(gauge->textComponent->text, c.text);
    }
}

}  // namespace

namespace {

TEST_F(ProgressFillerTest, TheBoardsProgressFillsOneBandFurtherPerClearedBand) {
    MakeFiller(ProgressFiller::DisplayType::Percentage, 0.0f);
    auto* events = Make("Events")->AddComponent<GameEventsProvider>();
    auto* board = Make("Board")->AddComponent<PrefabController>();
    // Switched off, as it only lends its eight bands: one of them is 12.5 percent, shown as 12%.
    board->SetEnabled(false);
    board->prefabElastics.resize(8);
    Make("Progress")->AddComponent<BoardProgress>()->filler = filler;
    Frames(1);
    events->ElasticWasCleared(nullptr);
    EXPECT_EQ(filler->displayText->text, "12%");
    for (int i = 0; i < 7; ++i) events->ElasticWasCleared(nullptr);
    EXPECT_EQ(filler->displayText->text, "100%");
    EXPECT_FLOAT_EQ(filler->progressBar->fillAmount(), 1.0f);
}

}  // namespace
