/*
 * Asks the browser's media query anew on each call; a page without matchMedia counts as no
 * preference.
 */
#include "platform/backend/web/WebMotionPreference.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, PinbandPrefersReducedMotion, (), {
    return typeof window.matchMedia == "function" && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

bool WebMotionPreference::Reduced() {
    return PinbandPrefersReducedMotion() != 0;
}
