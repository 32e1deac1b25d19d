// The nested waits: handlers run inside them, they sleep instead of spinning,
// and ending the program releases them.
#include "platform/wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <string>

namespace tekora {
namespace {

TEST(WaitMs, ReturnsAfterAtLeastTheTimeAndRunsHandlersMeanwhile) {
    const int durations[] = {1, 15, 60};
    for (const int ms : durations) {
        SCOPED_TRACE(ms);
        bool handled = false;
        QTimer::singleShot(0, [&] { handled = true; });
        QElapsedTimer clock;
        clock.start();
        WaitMs(ms);
        EXPECT_GE(clock.elapsed(), ms);
        EXPECT_TRUE(handled);
    }
}

TEST(WaitMs, ZeroOrLessReturnsWithoutProcessingEvents) {
    const int durations[] = {0, -1, -32768};
    for (const int ms : durations) {
        SCOPED_TRACE(ms);
        bool handled = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] { handled = true; });
        WaitMs(ms);
        EXPECT_FALSE(handled);
        QCoreApplication::processEvents();  // the event was pending all along
        EXPECT_TRUE(handled);
    }
}

TEST(WaitMs, ANestedWaitEndsBeforeTheInterruptedOneResumes) {
    // The outer pause is over long before the inner one; it still resumes only
    // after the handler that started the inner pause has returned.
    std::string order;
    QTimer::singleShot(5, [&] {
        order += "handler ";
        WaitMs(80);
        order += "handler-done ";
    });
    QElapsedTimer clock;
    clock.start();
    WaitMs(20);
    order += "outer-done";
    EXPECT_EQ(order, "handler handler-done outer-done");
    EXPECT_GE(clock.elapsed(), 85);
}

TEST(WaitUntil, ReturnsOnceAHandlerHasSetTheFlag) {
    bool flag = false;
    int checks = 0;
    QTimer::singleShot(40, [&] { flag = true; });
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] {
        ++checks;
        return flag;
    });
    EXPECT_TRUE(flag);
    EXPECT_GE(clock.elapsed(), 35);
    // Checked when events have been handled, not in a loop: a handful of times.
    EXPECT_LT(checks, 20);
}

TEST(WaitUntil, ReturnsAtOnceWhenTheFlagIsAlreadySet) {
    bool handled = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { handled = true; });
    WaitUntil([] { return true; });
    EXPECT_FALSE(handled);
}

TEST(WaitUntil, SleepsWhileNothingHappens) {
    // A quarter of a second with only a timer to wake it: done() is looked at
    // a few times, not thousands.
    int checks = 0;
    bool flag = false;
    QTimer::singleShot(250, [&] { flag = true; });
    WaitUntil([&] {
        ++checks;
        return flag;
    });
    EXPECT_LT(checks, 20);
}

TEST(WaitUntil, AWaitForAFlagCanHoldNestedTimedWaits) {
    // A click during a flag wait starts a move that pauses; the flag set by
    // that move ends the outer wait once the move is through.
    bool flag = false;
    std::string order;
    QTimer::singleShot(5, [&] {
        order += "move ";
        WaitMs(30);
        flag = true;
        order += "move-done ";
    });
    WaitUntil([&] { return flag; });
    order += "wait-done";
    EXPECT_EQ(order, "move move-done wait-done");
}

// Ending is for good, so these run last in this program (ctest runs every
// test in a process of its own anyway).
TEST(WaitsZEnding, EndAllWaitsReleasesRunningWaitsAndLaterOnes) {
    ASSERT_FALSE(WaitsEnding());
    std::string order;
    bool never = false;
    // A flag wait, inside it a long pause, inside that the closing of the window.
    QTimer::singleShot(5, [&] {
        QTimer::singleShot(20, [&] {
            order += "close ";
            EndAllWaits();
        });
        WaitMs(60'000);
        order += "pause-released ";
    });
    QElapsedTimer clock;
    clock.start();
    WaitUntil([&] { return never; });
    order += "flag-wait-released";
    EXPECT_EQ(order, "close pause-released flag-wait-released");
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_TRUE(WaitsEnding());

    // Later waits return at once and process nothing.
    bool handled = false;
    QObject context;
    QTimer::singleShot(0, &context, [&] { handled = true; });
    clock.restart();
    WaitMs(60'000);
    WaitUntil([&] { return never; });
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace tekora
