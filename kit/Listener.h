// A callback with an identity, so that the one subscribed can later be unsubscribed.
//
// Two listeners are equal when they are copies of one another, or when they were made from the same
// free function, or from the same object and member function. A lambda gets a fresh identity each time
// it is wrapped, so keep the Listener to unsubscribe it:
//
//     Vek::Events::Listener onScore([](int points) { ... });
//     EventsManager::AddListener("score", onScore);
//     EventsManager::StopListening("score", onScore);
//
//     EventsManager::AddListener("pause", &Pause);          // free functions need no kept object
//     EventsManager::StopListening("pause", &Pause);
//     Vek::Events::Listener(this, &Hud::OnScore);           // equal to any other made the same way
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Errors.h"

namespace Vek::Events {

template <typename Signature>
class Listener;

namespace detail {

// Whether a type is a Listener.
template <typename T>
struct IsListener : std::false_type {};
template <typename S>
struct IsListener<Listener<S>> : std::true_type {};

// Anything but a Listener, to be wrapped in one.
template <typename F>
concept NotListener = !IsListener<std::remove_cvref_t<F>>::value;

// A free function callable with the arguments.
template <typename Fn, typename... Args>
concept FunctionFor = std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>> &&
    std::is_invocable_v<Fn, const Args&...>;

// A member function of C callable with the arguments.
template <typename M, typename C, typename... Args>
concept MethodFor = std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, const Args&...>;

// A lambda, functor or std::function callable with the arguments.
template <typename F, typename... Args>
concept CallableFor =
    NotListener<F> && !std::is_pointer_v<std::decay_t<F>> && !std::is_null_pointer_v<std::decay_t<F>> &&
    std::is_invocable_v<std::decay_t<F>&, const Args&...>;

}  // namespace detail

// Listener of a callback taking Args (each passed as a const reference).
template <typename... Args>
class Listener<void(Args...)> {
  public:
    // An empty listener: events ignore it when it is added.
    Listener() = default;
    Listener(std::nullptr_t) {}

    // A free function; equal to every other listener of the same function.
    template <detail::FunctionFor<Args...> Fn>
    Listener(Fn function) {
        if (function) target = std::make_shared<KeyTarget<Fn>>(function);
    }

    // A member function of an object; equal to every other listener of the same object and function.
    template <typename C, detail::MethodFor<C, Args...> M>
    Listener(C* object, M method) {
        if (object && method) target = std::make_shared<MethodTarget<C, M>>(object, method);
    }

    // Any other callable (lambda, functor, std::function); a fresh identity shared only by copies.
    template <detail::CallableFor<Args...> F>
    Listener(F&& callable) {
        using Callable = std::decay_t<F>;
        if constexpr (IsStdFunction<Callable>::value) {
            if (!callable) return;  // an empty std::function is no callback
        }
        target = std::make_shared<CallableTarget<Callable>>(std::forward<F>(callable));
    }

    // Calls the callback; an empty listener has nothing to call.
    void operator()(const Args&... args) const {
        if (!target) throw NullReferenceError("Listener has no callback to call");
        target->Call(args...);
    }

    // True when there is a callback.
    explicit operator bool() const { return target != nullptr; }

    // Same identity (see the top of this file); two empty listeners are equal.
    bool operator==(const Listener& other) const {
        if (target == other.target) return true;
        return target && other.target && target->SameAs(*other.target);
    }

  private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Target {
        virtual ~Target() = default;
        virtual void Call(const Args&... args) const = 0;
        virtual bool SameAs(const Target& other) const = 0;
    };

    // Identity by value of a function pointer.
    template <typename Fn>
    struct KeyTarget final : Target {
        explicit KeyTarget(Fn f) : function(f) {}
        void Call(const Args&... args) const override { function(args...); }
        bool SameAs(const Target& other) const override {
            auto* same = dynamic_cast<const KeyTarget*>(&other);
            return same && same->function == function;
        }
        Fn function;
    };

    // Identity by object and member function.
    template <typename C, typename M>
    struct MethodTarget final : Target {
        MethodTarget(C* o, M m) : object(o), method(m) {}
        void Call(const Args&... args) const override { std::invoke(method, object, args...); }
        bool SameAs(const Target& other) const override {
            auto* same = dynamic_cast<const MethodTarget*>(&other);
            return same && same->object == object && same->method == method;
        }
        C* object;
        M method;
    };

    // Identity by allocation: only copies of the listener share it.
    template <typename F>
    struct CallableTarget final : Target {
        explicit CallableTarget(F f) : callable(std::move(f)) {}
        void Call(const Args&... args) const override { std::invoke(callable, args...); }
        bool SameAs(const Target& other) const override { return this == &other; }
        mutable F callable;  // a mutable lambda may change its own captures
    };

    std::shared_ptr<const Target> target;
};

namespace detail {

// The listener signature of a callable's call operator: parameters without references or const.
template <typename M>
struct CallSignature;
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...)> {
    using type = void(std::remove_cvref_t<P>...);
};
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...) const> : CallSignature<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...) noexcept> : CallSignature<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...) const noexcept> : CallSignature<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...)&> : CallSignature<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct CallSignature<R (C::*)(P...) const&> : CallSignature<R (C::*)(P...)> {};

}  // namespace detail

template <typename R, typename... P>
Listener(R (*)(P...)) -> Listener<void(std::remove_cvref_t<P>...)>;

template <typename C, typename M>
Listener(C*, M) -> Listener<typename detail::CallSignature<M>::type>;

template <typename F>
Listener(F) -> Listener<typename detail::CallSignature<decltype(&F::operator())>::type>;

}  // namespace Vek::Events
