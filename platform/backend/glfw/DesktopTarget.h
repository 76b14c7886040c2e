// The desktop target: the headless one's command line and frames, plus a GLFW window where there is a
// display (unless --headless), the log on standard error and in the data folder, analytics reports as JSON
// lines there, and settings in SQLite.
//   [--headless] [--frames N] [--script FILE|-] [--screenshot FILE]
#pragma once

#include <string>

#include "platform/backend/headless/HeadlessTarget.h"

class DesktopTarget : public HeadlessTarget {
  public:
    bool Configure(int argc, char** argv) override;
    void InstallServices() override;
    // The window until it is closed (or the given frames ran); the headless frames without a display.
    int Run() override;

  protected:
    void PrintUsage() const override;

  private:
    bool headless_ = false;
    std::string screenshot_;
};
