// Builds UI and scene objects of the level screens from content text, so the tests wire components the
// way scene files do.
#pragma once

#include <gtest/gtest.h>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

// Builds the objects of a content document into the active scene and wakes them; a failure carries the
// first load error.
inline ::testing::AssertionResult BuildContent(const char* json) {
    LoadReport report{"test.json", {}};
    auto roots = Content::BuildObjects(Json::parse(json), report);
    if (!report.ok()) return ::testing::AssertionFailure() << report.errors.front();
    for (auto& root : roots) Engine::Place(std::move(root), nullptr, nullptr);
    return ::testing::AssertionSuccess();
}
