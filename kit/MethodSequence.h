// A chain of delayed calls: each call runs its delay (scaled seconds) after the previous one.
//
//   MethodSequence().AddMethodAndDelay(0.2f, [this] { Show(); }).AddMethodAndDelay(1.0f, [this] { Hide(); })
//       .DelayedLoop();
//
// A sequence is a handle: copies share one chain, and the pending call keeps the chain alive, so a
// temporary like the one above runs to its end. The calls run on the shared runner and die with it.
// Runs once: the index is never reset. A method must not hold the sequence itself (that would keep the
// chain alive for ever).
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Vek {

class MethodSequence {
  public:
    MethodSequence();

    // Appends one call and the delay before it; returns this sequence for chaining.
    MethodSequence& AddMethodAndDelay(float delayBeforeCallingMethod, std::function<void()> methodToCall);
    // Schedules the pair at currentIndex; IndexOutOfRangeError when no pair is left.
    void DelayedLoop();
    // Calls the method at currentIndex, advances the index and schedules the next pair, if any.
    void CallAndIncreaseIndex();

    // Seconds to wait before each call, in call order.
    const std::vector<float>& delays() const { return data_->delays; }
    // The calls, parallel to delays.
    const std::vector<std::function<void()>>& methods() const { return data_->methods; }
    // Index of the next pair to run.
    int currentIndex() const { return data_->currentIndex; }

  private:
    struct Data {
        std::vector<float> delays;
        std::vector<std::function<void()>> methods;
        int currentIndex = 0;
    };
    std::shared_ptr<Data> data_;
};

}  // namespace Vek
