// qvell_bench [seconds per echo run]: prints one line per measurement.
#include "bench_clock.h"

#include <cstdio>
#include <cstdlib>

// Prints one line per measurement: loopback echo runs over 1, 8 and 64 connections, then the
// thread queue fed by 1 and by 4 producers.
int main(int argc, char** argv) {
  // Output is unbuffered, so each figure shows as soon as its run ends, before the next run
  // starts.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // With no argument, each echo run lasts 2 seconds.
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  const int connection_counts[] = {1, 8, 64};
  for (int connections : connection_counts) {
    const double rate = qvell_bench::echo_messages_per_second(connections, seconds);
    std::printf("loopback echo, %2d connections: %10.0f messages/s\n", connections, rate);
  }
  const int producer_counts[] = {1, 4};
  for (int producers : producer_counts) {
    // The total stays near 200,000 tasks: with 4 producers, each posts 50,000.
    const double rate = qvell_bench::tasks_per_second(producers, 200000 / producers);
    std::printf("thread queue, %d producer(s):   %10.0f tasks/s\n", producers, rate);
  }
  return 0;
}
