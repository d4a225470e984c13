// Billing periods: a month's worth of days that begins on any day 1..28 of a month, tallied
// as the month tally tallies a calendar month.
#pragma once

#include <cstdint>
#include <string>

struct BillingPeriod {
    int year = 0, month = 0;  // the month it begins in
    int firstDay = 1;         // its first day in that month, 1..28
    int length = 0;           // its days: as many as that month has
};

// The period that begins on day `cycleDay` of year/month.
BillingPeriod PeriodFrom(int year, int month, int cycleDay);
// The period of day `cycleDay` on that holds year/month/day.
BillingPeriod PeriodHolding(int year, int month, int day, int cycleDay);
BillingPeriod PreviousPeriod(const BillingPeriod& period);
// YYYY-MM-DD of the period's day `index` (1: its first day).
std::string PeriodDate(const BillingPeriod& period, int index);
// The day of month of the period's day `index`.
int PeriodDayOfMonth(const BillingPeriod& period, int index);
// The index of the period's day whose day of month is `day`.
int PeriodIndex(const BillingPeriod& period, int day);

// Tallies the period: the tally arrays then hold its days 1..length as the month tally holds
// a month's days (day 0 the period's total), its nets merged by name in order of first
// appearance, and MonthLength is its length. A period of a calendar month is that month's
// tally; any other is tallied from its two months. A month outside the DOS clock's years
// counts as empty.
void TallyPeriod(const BillingPeriod& period);
