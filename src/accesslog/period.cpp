// The period tally: the two months a period touches are tallied one after the other by the
// month tally, and the period's days are taken from each into the tally arrays.
#include "accesslog/period.h"

#include <cstring>
#include <memory>

#include "accesslog/tally.h"
#include "state/state.h"
#include "state/tally.h"
#include "stats/fields.h"
#include "util/calendar.h"

namespace {

constexpr int kFirstYear = 1980, kLastYear = 2099;  // the years a log's YY can mean

// One month's tally, as the month tally left it.
struct MonthTally {
    decltype(BandDayCallCount) bandCalls;
    decltype(BandDayCharge) bandCharge;
    decltype(BandDaySeconds) bandSeconds;
    decltype(HourDaySeconds) hourSeconds;
    decltype(DayNetCallCount) netCalls;
    decltype(DayNetCharge) netCharge;
    decltype(DayNetSeconds) netSeconds;
    int16_t nets;  // nets 1 .. nets - 1
    std::string names[kNets];
    int16_t periodNets[kNets];  // the period's net of each; 0 until a day adds it
};

void TallyWholeMonth(int year, int month) {
    SelectedDate = DateText(year, month, 1);
    if (year < kFirstYear || year > kLastYear) {
        ClearTally();
        MonthLength = int16_t(DaysInMonth(year, month));
        return;
    }
    TallyMonth();
}

void Keep(MonthTally& t) {
    std::memcpy(t.bandCalls, BandDayCallCount, sizeof BandDayCallCount);
    std::memcpy(t.bandCharge, BandDayCharge, sizeof BandDayCharge);
    std::memcpy(t.bandSeconds, BandDaySeconds, sizeof BandDaySeconds);
    std::memcpy(t.hourSeconds, HourDaySeconds, sizeof HourDaySeconds);
    std::memcpy(t.netCalls, DayNetCallCount, sizeof DayNetCallCount);
    std::memcpy(t.netCharge, DayNetCharge, sizeof DayNetCharge);
    std::memcpy(t.netSeconds, DayNetSeconds, sizeof DayNetSeconds);
    t.nets = NextNetIndex;
    for (int net = 1; net < NextNetIndex && net < kNets; ++net) t.names[net] = NetName(net);
    std::memset(t.periodNets, 0, sizeof t.periodNets);
}

void AddTo(int32_t& total, int32_t value) {
    total = int32_t(uint32_t(total) + uint32_t(value));
}

// The period's net of a name, numbered in order of first appearance; from the 99th name on,
// all share net 99 as in a month.
int16_t PeriodNet(const std::string& name) {
    for (int16_t net = 1; net < NextNetIndex; ++net)
        if (NetName(net) == name) return net;
    if (NextNetIndex > kOthersNet) return kOthersNet;
    NetNameTable += char(NextNetIndex);
    NetNameTable += name;
    NetNameTable += '\0';
    return NextNetIndex++;
}

// Adds the month's day `day` as the period's day `index`.
void AddDay(MonthTally& t, int day, int index) {
    for (int b = 0; b < kBands; ++b) {
        for (int to : {index, 0}) {
            AddTo(BandDayCallCount[b][to], t.bandCalls[b][day]);
            AddTo(BandDayCharge[b][to], t.bandCharge[b][day]);
            AddTo(BandDaySeconds[b][to], t.bandSeconds[b][day]);
        }
    }
    for (int h = 0; h < kHours; ++h) {
        AddTo(HourDaySeconds[h][index], t.hourSeconds[h][day]);
        AddTo(HourDaySeconds[h][0], t.hourSeconds[h][day]);
    }
    for (int net = 1; net < t.nets && net < kNets; ++net) {
        if (t.netCalls[day][net] == 0) continue;
        int16_t& to = t.periodNets[net];
        if (to == 0) to = PeriodNet(t.names[net]);
        for (int d : {index, 0}) {
            AddTo(DayNetCallCount[d][to], t.netCalls[day][net]);
            AddTo(DayNetCharge[d][to], t.netCharge[day][net]);
            AddTo(DayNetSeconds[d][to], t.netSeconds[day][net]);
        }
    }
}

}  // namespace

BillingPeriod PeriodFrom(int year, int month, int cycleDay) {
    return {year, month, cycleDay, DaysInMonth(year, month)};
}

BillingPeriod PeriodHolding(int year, int month, int day, int cycleDay) {
    if (day >= cycleDay) return PeriodFrom(year, month, cycleDay);
    return PreviousPeriod(PeriodFrom(year, month, cycleDay));
}

BillingPeriod PreviousPeriod(const BillingPeriod& period) {
    return period.month == 1 ? PeriodFrom(period.year - 1, 12, period.firstDay)
                             : PeriodFrom(period.year, period.month - 1, period.firstDay);
}

int PeriodDayOfMonth(const BillingPeriod& period, int index) {
    const int day = period.firstDay + index - 1;
    return day > period.length ? day - period.length : day;
}

int PeriodIndex(const BillingPeriod& period, int day) {
    return day >= period.firstDay ? day - period.firstDay + 1
                                  : period.length - period.firstDay + 1 + day;
}

std::string PeriodDate(const BillingPeriod& period, int index) {
    const bool next = period.firstDay + index - 1 > period.length;
    const int year = next && period.month == 12 ? period.year + 1 : period.year;
    const int month = next ? period.month % 12 + 1 : period.month;
    return DateText(year, month, PeriodDayOfMonth(period, index));
}

void TallyPeriod(const BillingPeriod& period) {
    TallyWholeMonth(period.year, period.month);
    if (period.firstDay == 1) return;
    // Each month's tally is kept whole: days and nets of the first are needed once the
    // second's tally has taken the arrays.
    auto first = std::make_unique<MonthTally>(), second = std::make_unique<MonthTally>();
    Keep(*first);
    const bool december = period.month == 12;
    TallyWholeMonth(december ? period.year + 1 : period.year, december ? 1 : period.month + 1);
    Keep(*second);
    ClearTally();
    for (int index = 1; index <= period.length; ++index) {
        const bool next = period.firstDay + index - 1 > period.length;
        AddDay(next ? *second : *first, PeriodDayOfMonth(period, index), index);
    }
    SetScreenCallCounters();
    MonthLength = int16_t(period.length);
}
