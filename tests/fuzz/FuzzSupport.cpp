/*
 * Gives the fuzz targets a temporary content root made of symlinks and a log sink that discards
 * entries. The root in force on entry supplies the link targets, so it is read before the scratch
 * folder replaces it. An exit handler deletes the folder when the process ends normally.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/content/Content.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch;

void RemoveScratch() {
    std::error_code ec;
    // Removes the links themselves without following them, so the shipped content stays; the error
    // code keeps a failure from throwing during exit.
    fs::remove_all(scratch, ec);
}

class DropLog : public LogSink {
  public:
    void Write(const LogEntry&) override {}
};
}  // namespace

std::string FuzzSupport::ScratchContent() {
    const fs::path shipped = Content::Root();
    std::string pattern = (fs::temp_directory_path() / "pinband-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    const fs::path root = pattern;
    scratch = root;
    std::atexit(RemoveScratch);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() == "Resources") continue;
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    // A real folder, not a link: what a target adds directly under it stays out of the shipped
    // Resources.
    fs::create_directories(root / "Resources");
    for (const auto& entry : fs::directory_iterator(shipped / "Resources"))
        fs::create_directory_symlink(entry.path(), root / "Resources" / entry.path().filename());
    Content::SetRoot(root.string());
    return root.string();
}

void FuzzSupport::QuietLog() {
    Debug::RemoveAllSinks();
    Debug::AddSink(std::make_unique<DropLog>());
}
