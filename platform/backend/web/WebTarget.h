// The browser target: content packed with the page, settings in the browser's storage, the log on the
// console, analytics in the browser's storage and on the console, frames driven by the browser; the page
// reads and drives the game through window.pinband. It takes no command line and plays no scripts; the
// page address's ?log=info keeps the log's information lines, which are dropped otherwise.
#pragma once

#include "platform/backend/Target.h"

class WebTarget : public Target {
  public:
    bool Configure(int argc, char** argv) override;
    bool InstallServices() override;
    std::string Script() const override { return {}; }
    DriverChannel Driver() const override;
    // Hands the frames to the browser: returns only when no WebGL2 context could be made (1).
    int Run() override;
};
