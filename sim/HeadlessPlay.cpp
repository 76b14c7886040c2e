/*
 * Passes every call straight to the static headless backend and keeps no state of its own, so a
 * changed frame length applies to all code stepping that backend.
 */
#include "sim/HeadlessPlay.h"

#include "platform/backend/headless/HeadlessBackend.h"

float HeadlessPlay::FrameSeconds() {
    return HeadlessBackend::frameSeconds;
}
void HeadlessPlay::SetFrameSeconds(float seconds) {
    HeadlessBackend::frameSeconds = seconds;
}
void HeadlessPlay::StepFrames(int frames) {
    HeadlessBackend::StepFrames(frames);
}
bool HeadlessPlay::StepSeconds(double seconds, int maxFrames) {
    return HeadlessBackend::StepSeconds(seconds, maxFrames);
}
void HeadlessPlay::Tap(Vector2 screenPixels) {
    HeadlessBackend::Tap(screenPixels);
}
