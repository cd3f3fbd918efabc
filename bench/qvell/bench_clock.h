#pragma once
// Elapsed real time for the figures, straight from the performance counter.
#include <windows.h>

namespace qvell_bench {

class stopwatch {
public:
  stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  double seconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - start_.QuadPart) / double(frequency_.QuadPart);
  }

private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

// Each returns messages (or tasks) per second.
double echo_messages_per_second(int connections, double seconds);
double tasks_per_second(int producers, int tasks_per_producer);

}  // namespace qvell_bench
