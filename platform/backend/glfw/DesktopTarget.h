// The desktop target: the headless one's command line and frames, plus a GLFW window where there is a
// display (unless --headless), the log on standard error and in the data folder, analytics reports as JSON
// lines there, and settings in SQLite; one copy of the game per data folder.
//   [--headless] [--frames N] [--script FILE|-] [--screenshot FILE] [--log info|warning]
#pragma once

#include <memory>
#include <string>

#include "platform/backend/desktop/DataFolderLock.h"
#include "platform/backend/headless/HeadlessTarget.h"

class DesktopTarget : public HeadlessTarget {
  public:
    bool Configure(int argc, char** argv) override;
    // Claims the data folder first: when another copy owns it, says so, asks that copy to show its window
    // and returns false without touching the folder.
    bool InstallServices() override;
    // The window until it is closed (or the given frames ran); the headless frames without a display.
    int Run() override;

  protected:
    void PrintUsage() const override;

  private:
    bool headless_ = false;
    std::string screenshot_;
    std::unique_ptr<DataFolderLock> dataLock_;
};
