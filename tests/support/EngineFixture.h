// A fresh headless engine per test with a captured log and an empty active scene.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs n frames of HeadlessBackend::frameSeconds.
    void Frames(int n = 1) { HeadlessBackend::StepFrames(n); }
    // Runs frames until that much scaled time has passed.
    void Seconds(double s) { HeadlessBackend::StepSeconds(s); }
    GameObject* Make(const std::string& name) { return GameObject::Create(name); }

    CapturedLog* log = nullptr;
    Scene* scene = nullptr;
};
