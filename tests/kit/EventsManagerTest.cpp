/*
 * Exercises a registry that maps event names to listeners, with and without one argument. Most
 * listeners append to a shared list of strings, so a single comparison shows who ran, how often
 * and in what order. The tests cover how listeners are matched for removal, how argument types are
 * kept apart, and what happens when the registry changes while an event is being sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/EventsManager.h"

using Vek::Events::EventsManager;
using Vek::Events::Listener;

namespace {

// The registries live for the whole program, so every test uses names of its own.
std::vector<std::string> calls;

void RecordPlain() {
    calls.push_back("plain");
}
void RecordInt(int value) {
    calls.push_back("int " + std::to_string(value));
}

class EventsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { calls.clear(); }
};

struct Scoreboard {
    int total = 0;
    void Add(int points) { total += points; }
};

TEST_F(EventsManagerTest, CallsSubscribersInOrderAndTwiceWhenSubscribedTwice) {
    // Kept in a variable because the same listener object is subscribed twice. Its two entries
    // stay separate, around the plain one.
    Listener<void()> first([] { calls.push_back("first"); });
    EventsManager::AddListener("order", first);
    EventsManager::AddListener("order", &RecordPlain);
    EventsManager::AddListener("order", first);

    EventsManager::TriggerEvent("order");

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "plain", "first"}));
}

TEST_F(EventsManagerTest, StopListeningRemovesOneSubscriptionOfThatListener) {
    Listener<void()> lambda([] { calls.push_back("lambda"); });
    EventsManager::AddListener("stop", lambda);
    EventsManager::AddListener("stop", lambda);
    EventsManager::AddListener("stop", &RecordPlain);

    // Two equal subscriptions exist and one call takes away just one of them, so callers must pair
    // each AddListener with its own StopListening.
    EventsManager::StopListening("stop", lambda);
    EventsManager::StopListening("stop", &RecordPlain);
    EventsManager::TriggerEvent("stop");

    EXPECT_EQ(calls, (std::vector<std::string>{"lambda"}));
}

TEST_F(EventsManagerTest, AnEqualLookingLambdaIsAnotherListener) {
    EventsManager::AddListener("lookalike", [] { calls.push_back("kept"); });
    // Same text, but each lambda expression has its own type and identity, so nothing matches and
    // the first one stays subscribed. To unsubscribe a lambda, keep the Listener that was added.
    EventsManager::StopListening("lookalike", Listener<void()>([] { calls.push_back("kept"); }));

    EventsManager::TriggerEvent("lookalike");

    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventsManagerTest, MemberFunctionListenersCompareByObjectAndFunction) {
    Scoreboard board;
    Scoreboard other;
    EventsManager::AddListener("points", Listener(&board, &Scoreboard::Add));
    EventsManager::AddListener("points", Listener(&other, &Scoreboard::Add));
    EventsManager::TriggerEvent("points", 3);

    // A freshly built Listener matches the earlier one because object and function are equal. Only
    // board leaves, so other receives both values, 3 + 4 = 7, and board keeps 3.
    EventsManager::StopListening("points", Listener(&board, &Scoreboard::Add));
    EventsManager::TriggerEvent("points", 4);

    EXPECT_EQ(board.total, 3);
    EXPECT_EQ(other.total, 7);
}

TEST_F(EventsManagerTest, NamesWithoutSubscribersDoNothing) {
    EXPECT_NO_THROW(EventsManager::TriggerEvent("never subscribed"));
    EXPECT_NO_THROW(EventsManager::TriggerEvent("never subscribed", 5));
    EXPECT_NO_THROW(EventsManager::StopListening("never subscribed", &RecordPlain));
    EXPECT_NO_THROW(EventsManager::StopListening("never subscribed either", &RecordInt));

    // A name whose last listener has been removed must behave like one that was never used, in
    // both the plain and the one-argument form.
    EventsManager::AddListener("emptied", &RecordPlain);
    EventsManager::StopListening("emptied", &RecordPlain);
    EventsManager::TriggerEvent("emptied");
    EventsManager::AddListener("emptied int", &RecordInt);
    EventsManager::StopListening("emptied int", &RecordInt);
    EventsManager::TriggerEvent("emptied int", 1);

    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsManagerTest, PlainAndOneArgumentEventsOfOneNameAreIndependent) {
    EventsManager::AddListener("shared name", &RecordPlain);
    // Accepted although the name already holds a plain listener, since the number of arguments
    // selects a separate set of subscribers.
    EventsManager::AddListener("shared name", &RecordInt);

    EventsManager::TriggerEvent("shared name");
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));

    calls.clear();
    EventsManager::TriggerEvent("shared name", 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"int 9"}));
}

TEST_F(EventsManagerTest, NamesAreCaseSensitive) {
    EventsManager::AddListener("Case", &RecordPlain);
    EventsManager::TriggerEvent("case");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventsManagerTest, AnotherArgumentTypeFailsAndLeavesTheRegistryUnchanged) {
    EventsManager::AddListener("typed", &RecordInt);
    Listener<void(std::string)> text([](const std::string& s) { calls.push_back("text " + s); });

    // The first one-argument listener fixed this event's type as int, and adding, removing and
    // sending all check against it.
    EXPECT_THROW(EventsManager::TriggerEvent("typed", std::string("five")), InvalidCastError);
    EXPECT_THROW(EventsManager::AddListener("typed", text), InvalidCastError);
    EXPECT_THROW(EventsManager::StopListening("typed", text), InvalidCastError);
    // A float is refused too: the types must be the same, and no numeric conversion takes place.
    EXPECT_THROW(EventsManager::TriggerEvent("typed", 5.0f), InvalidCastError);
    EXPECT_TRUE(calls.empty());

    // The int event still holds exactly its one listener.
    EventsManager::TriggerEvent("typed", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"int 5"}));
}

TEST_F(EventsManagerTest, StringLiteralsAreSentAsStrings) {
    EventsManager::AddListener("greeting", [](const std::string& s) { calls.push_back(s); });
    // The literal has to become a std::string before the type check, or it would not match the
    // listener's event type.
    EventsManager::TriggerEvent("greeting", "hello");
    EventsManager::TriggerEvent("greeting", std::string("again"));
    EXPECT_EQ(calls, (std::vector<std::string>{"hello", "again"}));
}

TEST_F(EventsManagerTest, ListenersChangedDuringATriggerTakePartFromTheNextTrigger) {
    Listener<void()> late([] { calls.push_back("late"); });
    // Subscribes another listener from inside the event that is being sent, so the sending loop
    // must not be disturbed by the list growing under it.
    Listener<void()> adder([&late] {
        calls.push_back("adder");
        EventsManager::AddListener("reentrant", late);
    });
    EventsManager::AddListener("reentrant", adder);

    EventsManager::TriggerEvent("reentrant");
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));

    // Removes adder before the second send. It would otherwise run again and subscribe late once
    // more.
    EventsManager::StopListening("reentrant", adder);
    EventsManager::TriggerEvent("reentrant");
    // The list was not cleared in between, so "adder" comes from the first send and "late" from
    // the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(EventsManagerTest, EmptyListenersAreIgnored) {
    // Calling an empty std::function throws, and the null function pointer on the next line could
    // not be called at all, so both must be dropped or skipped before the send.
    EventsManager::AddListener("empty", Listener<void()>(std::function<void()>()));
    EventsManager::AddListener("empty", static_cast<void (*)()>(nullptr));
    EXPECT_NO_THROW(EventsManager::TriggerEvent("empty"));
}

}  // namespace
