/*
 * Turns haptic calls into vibration lengths in milliseconds, which all reach the browser through
 * Vibrate.
 */
#include "platform/backend/web/WebHaptics.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// clang-format off
// A pattern of on/off milliseconds; only numbers cross into the page.
EM_JS(void, pinband_vibrate, (const int* pattern, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    var steps = [];
    for (var i = 0; i < count; i++) steps.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(steps.length === 1 ? steps[0] : steps); } catch (e) {}
});
// clang-format on

void Vibrate(std::vector<int> pattern) {
    // The script copies the numbers out during the call, so the vector need not outlive it.
    pinband_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

int Milliseconds(float seconds) {
    // Clamping comes before scaling, so the result stays within 0 to 10000; 0.25 s gives 250.
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f));
}
}  // namespace

void WebHaptics::PlayEmphasis(float amplitude, float /*frequency*/) {
    // Amplitude 0 still gives a 10 ms pulse, 0.5 gives 25 and 1 or more gives 40.
    Vibrate({10 + static_cast<int>(std::lround(30.0f * std::clamp(amplitude, 0.0f, 1.0f)))});
}

void WebHaptics::PlayConstant(float amplitude, float /*frequency*/, float duration) {
    if (amplitude <= 0) return;
    // At least 1 ms, since a length of 0 would cancel vibration, as Stop does.
    Vibrate({std::max(1, Milliseconds(duration))});
}

void WebHaptics::PlayPreset(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Success:
            Vibrate({30, 60, 30});
            break;
        case HapticPreset::Failure:
            Vibrate({50, 40, 50, 40, 50});
            break;
        case HapticPreset::HeavyImpact:
            Vibrate({80});
            break;
    }
}

void WebHaptics::Stop() {
    Vibrate({0});
}
