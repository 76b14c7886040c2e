// Level tool tests: a clean engine and log per test (the validator captures its own log, and the band
// probes write far too many information lines to keep), and a throw-away copy of the shipped content
// without its boards, for boards the tests generate or break on purpose.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Content.h"
#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "puzzle/ContentPaths.h"
#include "puzzle/ElasticTypeDatas.h"
#include "tools/BoardGenerator.h"

class ToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Debug::RemoveAllSinks();
    }
    void TearDown() override {
        if (!scratch_.empty()) {
            Content::SetRoot("");
            std::filesystem::remove_all(scratch_);
        }
        Engine::Reset();
        Debug::RemoveAllSinks();
    }

    // The shipped palette's colour paths.
    static std::vector<std::string> Palette() {
        std::vector<std::string> paths;
        if (auto* palette = Resources::Load<ElasticTypeDatas>(ContentPaths::BasicPalette))
            for (const Ref<ElasticData>& colour : palette->elasticDatas)
                paths.push_back(colour->resourcePath);
        Engine::Reset();
        return paths;
    }

    // Settings for a board of the shipped palette.
    static BoardSettings Settings(uint64_t seed, LevelDifficulty difficulty, int bands,
                                  const std::string& name = "Level1") {
        BoardSettings s;
        s.seed = seed;
        s.difficulty = difficulty;
        s.bands = bands;
        s.name = name;
        s.palette = Palette();
        return s;
    }

    // Switches to a copy of the shipped content (resources and scenes) with an empty Levels/ folder.
    void UseScratchContent() {
        static int made = 0;
        const std::string from = Content::Root();
        scratch_ = ::testing::TempDir() + "pinband-tools-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++made);
        std::filesystem::create_directories(scratch_);
        for (const char* folder : {"/Resources", "/scenes"})
            std::filesystem::copy(from + folder, scratch_ + folder, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(scratch_ + "/Resources/Levels");
        std::filesystem::create_directories(scratch_ + "/Resources/Levels");
        Content::SetRoot(scratch_);
    }

    // Writes a board file of the scratch content (call UseScratchContent first).
    void WriteLevel(const std::string& stem, const std::string& text) const {
        std::ofstream(scratch_ + "/Resources/Levels/" + stem + ".json") << text;
    }

  private:
    std::string scratch_;
};
