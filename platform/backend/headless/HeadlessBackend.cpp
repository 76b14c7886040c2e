/*
 * Advances the engine only when the caller asks, in steps of frameSeconds, with each press or
 * release queued just before the step that follows it.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

void HeadlessBackend::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(frameSeconds);
}

bool HeadlessBackend::StepSeconds(double seconds, int maxFrames) {
    // Game time may be scaled, so the clock decides, not a frame count; the 1e-9 slack absorbs
    // rounding.
    double until = Time::time + seconds;
    for (int i = 0; i < maxFrames && Time::time < until - 1e-9; ++i) Engine::Step(frameSeconds);
    return Time::time >= until - 1e-9;
}

void HeadlessBackend::Tap(Vector2 p) {
    Press(p);
    Release(p);
}

void HeadlessBackend::Press(Vector2 p) {
    Input::QueuePointerDown(p);
    Engine::Step(frameSeconds);
}

void HeadlessBackend::Release(Vector2 p) {
    Input::QueuePointerUp(p);
    Engine::Step(frameSeconds);
}
