// Tasks posted from other threads and run one per step on the main thread.
#include "bench_clock.h"

#include "qvell/asyncore.h"

#include <boost/make_shared.hpp>

#include <thread>
#include <vector>

namespace qvell_bench {

// The clock starts before the producers are spawned, so the rate covers posting and running all
// tasks together.
double tasks_per_second(int producers, int tasks_per_producer) {
  qvell::asyncore core(boost::make_shared<qvell::logger_base>());
  const long total = long(producers) * tasks_per_producer;
  long ran = 0;
  // A single callback is shared by every producer, and each task that runs adds one to ran.
  const boost::function<void()> count = [&ran] { ++ran; };
  stopwatch clock;
  std::vector<std::thread> threads;
  for (int p = 0; p < producers; ++p) {
    threads.emplace_back([&core, &count, tasks_per_producer] {
      for (int i = 0; i < tasks_per_producer; ++i) core.run_on_main_thread(count, "count");
    });
  }
  while (ran < total) core.process(1000);
  // Elapsed time is read before the joins, so thread shutdown stays out of the rate.
  const double elapsed = clock.seconds();
  for (std::thread& t : threads) t.join();
  return double(total) / elapsed;
}

}  // namespace qvell_bench
