/*
 * Checks how posts reach observers: by name, in the order of adding, and while callbacks change
 * the list or post again. An observer is identified by an address, so plain ints serve as keys and
 * their values play no part. Each test has its own centre and its own record of calls, so the two
 * share nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/notification_center.h"

using engine::NotificationCenter;

TEST(NotificationCenter, PostCallsTheObserversOfThatNameInOrderOfAdding) {
    NotificationCenter center;
    std::vector<std::string> calls;
    int a = 0, b = 0;
    center.addObserver(&a, "event_come_to_foreground", [&] { calls.push_back("a"); });
    center.addObserver(&b, "other", [&] { calls.push_back("b-other"); });
    center.addObserver(&b, "event_come_to_foreground", [&] { calls.push_back("b"); });
    center.post("event_come_to_foreground");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    calls.clear();
    center.removeObserver(&b, "event_come_to_foreground");
    center.post("event_come_to_foreground");
    center.post("other");
    // Only the pair of observer and name was removed, so the same observer still hears "other".
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b-other"}));

    calls.clear();
    center.removeAllObservers(&b);
    center.removeAllObservers(&a);
    center.post("event_come_to_foreground");
    center.post("other");
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationCenter, ObserversMayChangeTheListWhileBeingCalled) {
    NotificationCenter center;
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0, late = 0;
    center.addObserver(&first, "n", [&] {
        calls.push_back("first");
        center.removeObserver(&second, "n");  // not called afterwards
        center.removeObserver(&first, "n");   // itself: finishes this call
        // Added while posting: waits for the next post. Many, so the list has to grow.
        for (int i = 0; i < 64; ++i) center.addObserver(&late, "n", [&] { calls.push_back("late"); });
    });
    center.addObserver(&second, "n", [&] { calls.push_back("second"); });
    center.addObserver(&third, "n", [&] {
        calls.push_back("third");
        center.post("inner");  // nested posting is fine
    });
    center.addObserver(&third, "inner", [&] { calls.push_back("inner"); });
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "inner"}));

    calls.clear();
    center.removeAllObservers(&third);
    center.post("n");
    // The first and second observers removed themselves or were removed during the first post, and
    // the third just now. What remains is the 64 entries added under one key and name, each called
    // once: repeated registrations are kept, not merged.
    EXPECT_EQ(calls, std::vector<std::string>(64, "late"));
}
