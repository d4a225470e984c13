/*
 * Checks the machine clock in both modes chosen by the flag to set(): with false it stands until
 * move() adds milliseconds, with true it follows the host. The standing clock is read through DOS
 * calls, the running one through now().
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/fixture.h"

using testing_support::MachineTest;

namespace {

struct Shown {
    int year, month, day, weekday, hour, minute, second;
    bool operator==(const Shown&) const = default;
};

// INT 21h function 2Ah returns the weekday in AL, 0 for Sunday; 2Ch returns hundredths in DL,
// which are dropped here.
Shown dosNow() {
    pc98::Regs d, t;
    d.ax = 0x2A00;
    pc98::int21(d);
    t.ax = 0x2C00;
    pc98::int21(t);
    return {d.cx, d.dh(), d.dl(), d.al(), t.ch(), t.cl(), t.dh()};
}

}  // namespace

TEST_F(MachineTest, StandingClockShowsItsStartAndMovesOnlyWhenMoved) {
    machine->clock().set({1995, 12, 31, 23, 59, 59, 50}, false);
    EXPECT_EQ(dosNow(), (Shown{1995, 12, 31, 0, 23, 59, 59}));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(dosNow(), (Shown{1995, 12, 31, 0, 23, 59, 59}));

    // In the first case 59.50 s plus 500 ms lands exactly on midnight and carries up to the year.
    struct Case {
        pc98::DateTime start;
        uint64_t ms;
        Shown shown;
    } cases[] = {
        {{1995, 12, 31, 23, 59, 59, 50}, 500, {1996, 1, 1, 1, 0, 0, 0}},
        {{1996, 2, 28, 23, 0, 0, 0}, 3600000, {1996, 2, 29, 4, 0, 0, 0}},
        {{1997, 2, 28, 23, 0, 0, 0}, 3600000, {1997, 3, 1, 6, 0, 0, 0}},
        {{2000, 2, 29, 12, 30, 0, 0}, 86400000, {2000, 3, 1, 3, 12, 30, 0}},
        {{1995, 4, 30, 10, 0, 0, 0}, 60000, {1995, 4, 30, 0, 10, 1, 0}},
    };
    for (const Case& c : cases) {
        machine->clock().set(c.start, false);
        machine->clock().move(c.ms);
        EXPECT_EQ(dosNow(), c.shown) << c.start.year << "-" << c.start.month;
    }
}

TEST_F(MachineTest, RunningClockGoesOnWithTheHost) {
    machine->clock().set({1999, 12, 31, 23, 59, 59, 90}, true);
    // 59.90 s plus 150 ms is 0.05 s past midnight, hence at least 5 hundredths; second 0 lasts
    // until 1.1 s after set().
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    pc98::DateTime t = machine->clock().now();
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_GE(t.hundredths, 5);
}
