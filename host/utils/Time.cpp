/*
 * Converts between epoch seconds and local dates and times; the conversions from seconds go
 * through toLocal(), which fills a caller-owned tm so that threads share no buffer.
 */
#include "host/utils/Time.h"

#include <chrono>
#include <ctime>

namespace utils {
namespace {

std::tm toLocal(long long seconds) {
    const std::time_t moment = seconds;
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

}  // namespace

long long secondsToTime(long long seconds) {
    const std::tm local = toLocal(seconds);
    // 5 March 2024, 09:07:02 gives the date 20240305 and then 20240305090702, which needs 64 bits;
    // secondsToDate() divides the last six digits away again.
    const long long date = (local.tm_year + 1900LL) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    return date * 1000000 + local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
}

int secondsToDate(long long seconds) {
    return static_cast<int>(secondsToTime(seconds) / 1000000);
}

long long d8_datetimeToSecond(const int& date, const int& time) {
    std::tm local{};
    local.tm_year = date / 10000 - 1900;
    local.tm_mon = date / 100 % 100 - 1;
    local.tm_mday = date % 100;
    local.tm_hour = time / 10000;
    local.tm_min = time / 100 % 100;
    local.tm_sec = time % 100;
    // Lets mktime find out whether daylight saving applies; 0 would put summer times an hour off.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string secondsToClockText(long long seconds) {
    const std::tm local = toLocal(seconds);
    char text[sizeof "HH:MM:SS"];
    return {text, std::strftime(text, sizeof text, "%T", &local)};
}

std::string getFormatedCurrentMilliseconds() {
    using namespace std::chrono;
    const long long now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Adding 1000 keeps the leading zeros: 7 ms becomes "1007", then "007".
    return secondsToClockText(now / 1000) + "." + std::to_string(1000 + now % 1000).substr(1);
}

}  // namespace utils
