/*
 * Starts watching the battery in the constructor and answers Level from the number the page keeps
 * in Module.pinbandBatteryLevel. The browser's answer arrives later through a promise, so early
 * calls find no level.
 */
#include "platform/backend/web/WebBattery.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, pinband_battery_watch, (), {
    if (typeof navigator === "undefined" || typeof navigator.getBattery !== "function") return;
    navigator.getBattery().then(function(battery) {
        var update = function() { Module.pinbandBatteryLevel = battery.level; };
        update();
        battery.addEventListener("levelchange", update);
    }).catch(function() {});
});

// The last level the page was told, or -1.
EM_JS(double, pinband_battery_level, (), {
    var level = Module.pinbandBatteryLevel;
    return typeof level === "number" && isFinite(level) ? level : -1;
});
// clang-format on
}  // namespace

WebBattery::WebBattery() {
    pinband_battery_watch();
}

std::optional<float> WebBattery::Level() {
    const double level = pinband_battery_level();
    // Zero is a real level, so only a negative number means none.
    if (level < 0) return std::nullopt;
    return static_cast<float>(level);
}
