/*
 * Runs queued callbacks one after another, each after its own delay. AddMethodAndDelay fills two
 * parallel lists, DelayedLoop starts a delay coroutine for the current pair, and
 * CallAndIncreaseIndex runs it and calls DelayedLoop again while pairs remain. Copies of a
 * sequence share the lists and the index.
 */
#include "kit/MethodSequence.h"

#include <string>

#include "kit/StaticCoroutine.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace Vek {

namespace {
void RequireIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw IndexOutOfRangeError("Index " + std::to_string(index) + " was out of range for a sequence of " +
                                   std::to_string(count));
}
}  // namespace

MethodSequence::MethodSequence() : data_(std::make_shared<Data>()) {}

MethodSequence& MethodSequence::AddMethodAndDelay(float delayBeforeCallingMethod,
                                                  std::function<void()> methodToCall) {
    data_->delays.push_back(delayBeforeCallingMethod);
    data_->methods.push_back(std::move(methodToCall));
    return *this;
}

void MethodSequence::DelayedLoop() {
    RequireIndex(data_->currentIndex, data_->delays.size());
    // The lambda holds a copy of the handle, not this, so the shared data outlives a temporary
    // sequence.
    MethodSequence self = *this;
    StaticCoroutine::Start(
        StaticCoroutine::DelayCoroutine(data_->delays[static_cast<size_t>(data_->currentIndex)],
                                        [self]() mutable { self.CallAndIncreaseIndex(); }));
}

void MethodSequence::CallAndIncreaseIndex() {
    RequireIndex(data_->currentIndex, data_->methods.size());
    // Copy the call first: it may add pairs, which moves the stored callbacks.
    std::function<void()> method = data_->methods[static_cast<size_t>(data_->currentIndex)];
    if (!method) ThrowNullReference();
    method();
    // Advances only after the call returns: a method that throws leaves the index on its own pair
    // and schedules nothing further.
    ++data_->currentIndex;
    if (static_cast<size_t>(data_->currentIndex) < data_->methods.size()) DelayedLoop();
}

}  // namespace Vek
