#include "tests/support/EngineFixture.h"

#include "platform/core/Random.h"

void EngineTest::SetUp() {
    Engine::Reset();
    Debug::RemoveAllSinks();
    // A test that switched information lines off leaves the next one the engine's default.
    Debug::KeepInfo(true);
    log = static_cast<CapturedLog*>(Debug::AddSink(std::make_unique<CapturedLog>()));
    scene = SceneManager::CreateScene("Test");
    HeadlessBackend::frameSeconds = 1.0f / 60.0f;
    // The same draws in every run, so no test passes or fails by what the random source happened to give.
    Random::InitState(20270103);
}

void EngineTest::TearDown() {
    Engine::Reset();
    Debug::RemoveAllSinks();
    Debug::KeepInfo(true);
}
