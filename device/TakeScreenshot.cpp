/*
 * Polls the space key each Update; the cast discards the answer.
 */
#include "device/TakeScreenshot.h"

#include "platform/core/Input.h"
#include "platform/core/TypeRegistry.h"

REGISTER_COMPONENT(TakeScreenshot);

void TakeScreenshot::Update() {
    (void)Input::GetKeyDown(KeyCode::Space);
}
