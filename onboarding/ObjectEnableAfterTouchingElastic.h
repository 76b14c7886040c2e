// Switches tutorial objects on one band tap at a time; objects once on stay on.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/SceneSingleton.h"
#include "platform/core/GameObject.h"

class Elastic;

class ObjectEnableAfterTouchingElastic : public Vek::SceneSingleton<ObjectEnableAfterTouchingElastic> {
  public:
    // The objects, switched on in order.
    std::vector<Ref<GameObject>> objectsToEnable;
    // Index of the next object to switch on.
    int32_t currentIndex = 0;

    // Listens to band taps.
    void Start() override;
    // One band tap (which band does not matter): switches the next object on; nothing after the last.
    void EnableNewObject(Elastic* elastic);

    void Fields(FieldVisitor& v) override;
};
