// The sound side of the harness:
//
//   state field: sounds (the clips started since the last state line, oldest first, while the recording
//   audio form is installed, as in the headless game; null under a real output).
#include <string>

#include "game/Harness.h"
#include "platform/audio/AudioService.h"

namespace {

// Clips already printed by a state line.
size_t soundsPrinted = 0;

Json Sounds() {
    auto* recording = dynamic_cast<RecordingAudio*>(&AudioService::Current());
    if (!recording) return nullptr;
    if (soundsPrinted > recording->played.size()) soundsPrinted = 0;  // a new recording was installed
    Json out = Json::array();
    for (size_t i = soundsPrinted; i < recording->played.size(); ++i)
        out.push_back(recording->played[i].clip);
    soundsPrinted = recording->played.size();
    return out;
}

const HarnessExtension sounds([] { Harness::AddStateField("sounds", Sounds); });

}  // namespace
