#include "sdk/clock.h"

#include <cmath>

namespace {

constexpr long long seconds_per_hour = 3600;
constexpr long long seconds_per_minute = 60;
constexpr long long hundredths_per_second = 100;
// Times such as 3723.29 are not exact in binary and would lose a hundredth when cut off.
constexpr double hundredth_tolerance = 1e-6;

}  // namespace

int CLOCK::set_time(int hours, int minutes, int seconds, int hundredths) const {
  return set_time(hours * 3600.0 + minutes * 60.0 + seconds + hundredths * 0.01);
}

int CLOCK::get_time(int* hours, int* minutes, int* seconds, int* hundredths) const {
  double t = 0;
  if (!get_time(&t)) return 0;
  // The parts of the magnitude, each with the time's sign, as cutting off towards zero gives.
  int sign = t < 0 ? -1 : 1;
  auto all = static_cast<long long>(std::floor(std::fabs(t) * hundredths_per_second + hundredth_tolerance));
  long long whole = all / hundredths_per_second;
  if (hours) *hours = sign * static_cast<int>(whole / seconds_per_hour);
  if (minutes) *minutes = sign * static_cast<int>(whole % seconds_per_hour / seconds_per_minute);
  if (seconds) *seconds = sign * static_cast<int>(whole % seconds_per_minute);
  if (hundredths) *hundredths = sign * static_cast<int>(all % hundredths_per_second);
  return 1;
}
