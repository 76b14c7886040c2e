// Pinband: the game, on the target this build is for. On the desktop it opens a window when there is a
// display; `pinband --headless` (or no display) runs it without one on the deterministic frame loop, and
// `pinband --script FILE` plays a QA script.
#include <fstream>
#include <iostream>
#include <string>

#include "game/GameProbe.h"
#include "game/Harness.h"
#include "game/SceneRequirements.h"
#include "kit/PersistedKeys.h"
#include "platform/backend/Target.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Results go to standard output as JSON lines; the log stays on standard error (and in the log file).
int PlayScript(const std::string& script) {
    Harness harness;
    int code;
    if (script == "-") {
        code = harness.Run(std::cin, std::cout);
    } else {
        std::ifstream file(script);
        if (!file) {
            std::cerr << "pinband: cannot read script " << script << "\n";
            return 2;
        }
        code = harness.Run(file, std::cout);
    }
    Engine::Quit();
    Debug::FlushAll();
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Target> target = ProgramTarget();
    if (!target->Configure(argc, argv)) return 2;
    // Before the store opens: it refuses stored numbers outside their range as it reads them.
    Vek::PersistedKeys::InstallRanges();
    if (!target->InstallServices()) return kExitCannotRun;
    SceneRequirements::Install();
    if (DriverChannel driver = target->Driver(); driver.addQuery)
        GameProbe::Install(driver.addQuery, driver.screenToView);
    if (!target->Script().empty()) return PlayScript(target->Script());
    return target->Run();
}
