#pragma once

// Seconds count from the Unix epoch; dates and clock times are local.

#include <string>

namespace utils {

// YYYYMMDDHHMMSS.
long long secondsToTime(long long seconds);

// YYYYMMDD.
int secondsToDate(long long seconds);

// The moment of a date YYYYMMDD and a clock time HHMMSS.
long long d8_datetimeToSecond(const int& date, const int& time);

// HH:MM:SS.
std::string secondsToClockText(long long seconds);

// The present moment as HH:MM:SS.mmm.
std::string getFormatedCurrentMilliseconds();

}  // namespace utils
