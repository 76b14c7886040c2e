// The headless target: no window and no outside driver, the log on standard error, every other service
// the engine layer's in-memory one, and a fixed number of frames of the deterministic loop.
//   [--frames N] [--script FILE|-] [--log info|warning]
// The log keeps warnings and errors; information lines only when asked, by --log info or by the
// environment variable PINBAND_LOG=info (the option wins).
#pragma once

#include <string>

#include "platform/backend/Target.h"

class HeadlessTarget : public Target {
  public:
    bool Configure(int argc, char** argv) override;
    bool InstallServices() override;
    std::string Script() const override { return script_; }
    DriverChannel Driver() const override { return {}; }
    // Runs the frames (120 unless --frames was given) in the first scene, then quits.
    int Run() override;

  protected:
    // Takes the option at argv[i] (and its value) when it is one of the headless options.
    bool TakeOption(int argc, char** argv, int& i);
    virtual void PrintUsage() const;
    // Sets the log's information lines as asked; a PINBAND_LOG that names no level is warned about.
    void SetUpLog() const;

    int frames_ = 120;
    bool framesGiven_ = false;
    std::string script_;
    // From --log; unset leaves it to PINBAND_LOG.
    int logInfo_ = -1;
};
