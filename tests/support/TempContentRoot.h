// A throw-away content folder for tests that load scene files: made and selected on construction,
// removed (and the default folder selected again) on destruction.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Content.h"

class TempContentRoot {
  public:
    // The build list names the scenes in index order.
    explicit TempContentRoot(const std::string& buildList = R"(["Start", "Game"])") {
        static int made = 0;
        root_ =
            ::testing::TempDir() + "pinband-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made);
        std::filesystem::create_directories(root_ + "/scenes");
        Content::SetRoot(root_);
        Write("scenes/build.json", buildList);
    }
    ~TempContentRoot() {
        Content::SetRoot("");
        std::filesystem::remove_all(root_);
    }
    TempContentRoot(const TempContentRoot&) = delete;
    TempContentRoot& operator=(const TempContentRoot&) = delete;

    // Writes a file below the root (for instance "scenes/Game.json").
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file(root_ + "/" + relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Writes content/scenes/NAME.json.
    void Scene(const std::string& name, const std::string& text) const {
        Write("scenes/" + name + ".json", text);
    }

  private:
    std::string root_;
};
