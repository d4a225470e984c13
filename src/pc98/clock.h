// The machine's clocks: machine time, which the program's waits and reads advance, and the
// DOS calendar clock, standing still or running on with the host's clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc98 {

// Calendar date and time of day, as the DOS clock gives it.
struct DateTime {
    int year = 1995, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// 0 = Sunday.
int weekday(const DateTime& date);

class Clock {
  public:
    Clock();
    void reset();  // machine time 0; the DOS clock standing at 1995-01-01 00:00

    // The DOS clock starts at `start`; when `runs`, it goes on with the host's clock,
    // otherwise it stands still until moved.
    void set(const DateTime& start, bool runs);
    void move(uint64_t ms);  // the DOS clock jumps ahead
    bool runs() const { return runs_; }
    DateTime now() const;

    // Machine time: wait-port writes (0.6 us each), reads of the display status port 60h
    // (1 us each) and key-state reads (20 us each) advance it; with a standing clock it is
    // the only clock there is.
    uint64_t nanos() const { return nanos_; }
    uint64_t micros() const { return nanos_ / 1000; }
    void advanceNanos(uint64_t ns) { nanos_ += ns; }
    void advanceMicros(uint64_t us) { nanos_ += us * 1000; }
    // One write to the wait port; true once every 256, when the host may idle.
    bool waitWrite();

  private:
    DateTime start_;
    bool runs_ = false;
    std::chrono::steady_clock::time_point hostStart_;  // host time at set()
    uint64_t nanos_ = 0;
    uint32_t waitWrites_ = 0;
};

}  // namespace pc98
