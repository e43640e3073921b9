// Waiting in a widget test for what the event loop brings about, as GoogleTest assertions: the
// Qt Test macros that wait (QTRY_COMPARE and the like) report to Qt Test's own results, which a
// GoogleTest run never reads, so a wait that timed out there failed nothing.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

// Handles events until `actual == expected` or `timeoutMs` have passed, then asserts it, showing
// both values when it does not hold.
#define ASSERT_EVENTUALLY_EQ(actual, expected, timeoutMs)                              \
    do {                                                                              \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); }, (timeoutMs));   \
        ASSERT_EQ(actual, expected) << "after waiting " << (timeoutMs) << " ms";      \
    } while (false)

// Handles events until the condition holds or `timeoutMs` have passed, then asserts it.
#define ASSERT_EVENTUALLY(condition, timeoutMs)                                                   \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, (timeoutMs)))     \
        << #condition << " after waiting " << (timeoutMs) << " ms"
