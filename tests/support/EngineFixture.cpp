/*
 * Resets engine and log sinks around each test, so that nothing carries over to the next.
 */
#include "tests/support/EngineFixture.h"

void EngineTest::SetUp() {
    Engine::Reset();
    Debug::RemoveAllSinks();
    // Debug owns the sink; this pointer is good only until RemoveAllSinks().
    log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    scene = SceneManager::CreateScene("Test");
    HeadlessBackend::frameSeconds = 1.0f / 60.0f;
}

void EngineTest::TearDown() {
    Engine::Reset();
    Debug::RemoveAllSinks();
}
