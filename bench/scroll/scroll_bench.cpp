// Long credit lists in the scroll plug-in Ambrel, through the host simulator: building 100,
// 1,000 and 10,000 elements (the element list delivered, in documents of at most 1,000
// elements, each built a share a field and merged on the field after, then the field that
// settles them), one document at the scroll's bound (the longest host call it takes), looping
// content of a tiny cycle, one running field, one looping field, and MOVE_ELEMENT with the
// field that lays the list out again. Each also reports the host calls that one operation
// makes. Then the speed search for a wanted time.
#include "control/messages.h"
#include "scroll/element_xml.h"
#include "scroll/timing.h"
#include "zelhost/host.h"
#include "zelhost/objects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

zelhost::registration stub_param(zelhost::param_kind kind, const std::string& name, int size) {
  zelhost::registration r;
  r.type = kind;
  r.name = name;
  r.size1 = r.size2 = size;
  return r;
}

// The element function as the scroll's call sites fix it.
void declare_element_function(zelhost::host& h) {
  using zelhost::param_kind;
  std::vector<zelhost::registration> params = {stub_param(param_kind::string, "prototype", 256),
                                               stub_param(param_kind::floating, "spaceBefore", 0),
                                               stub_param(param_kind::floating, "spaceAfter", 0)};
  for (int i = 0; i < 5; ++i) {
    const std::string e = "ease" + std::to_string(i) + "_";
    params.push_back(stub_param(param_kind::boolean, e + "enabled", 0));
    params.push_back(stub_param(param_kind::string, e + "id", 64));
    for (const char* v :
         {"out_length", "in_length", "pause_time", "element_alignment", "screen_alignment"})
      params.push_back(stub_param(param_kind::floating, e + v, 0));
  }
  h.declare_stub("AmbrelElement", 2, params);
}

double thread_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct scroll_scene {
  zelhost::host& h = zelhost::host::get();
  int scroll = -1;  // the scroll's geometry instance
  int elements = 0;

  // A hub on $show, the scroll below it, and in the pool a credit line (a text 20 high) and a
  // card: a line with a hub of its own over a number control.
  explicit scroll_scene(int n, bool loop = false, const char* spacing = "0") : elements(n) {
    h.reset();
    h.plugin_dir = ZEL_PLUGIN_DIR;
    h.record_calls = false;
    declare_element_function(h);
    h.load("Elmora");
    h.load("Ambrel");
    h.load("Wexley");
    const int pool = h.new_scene("Pool");
    const int top = h.add_container(-1, "line", pool);
    const int shape = h.add_container(top, "shape", pool);
    h.set_geometry(shape, "Text", {{"text", std::string(30, 'x')}});
    zelhost::object_pool::get().save("credits/line", top);
    const int card = h.add_container(-1, "card", pool);
    h.add_function(card, "Elmora");
    const int number = h.add_container(card, "number", pool);
    h.set_geometry(number, "Text");
    h.add_function(number, "Wexley", {{"field_id", "text1"}});
    zelhost::object_pool::get().save("credits/card", card);
    h.add_function(h.ensure_path("$show"), "Elmora");
    scroll = h.set_geometry(h.ensure_path("$show$scroll"), "Ambrel",
                            {{"speed", "3"}, {"loop", loop ? "1" : "0"}, {"spacing", spacing}});
    field();
  }
  zelhost::instance& inst() { return *h.find_instance(scroll); }
  // One rendered field of the scroll alone: the simulator's walk over the whole tree (every
  // element's function included) is left out.
  void field() { h.call_entry(inst(), "PLUGIN_EXEC_PER_FIELD"); }

  // The list as the hub hands it over, by name: elements from..to in one document.
  void deliver(int from, int to, const std::string& root) {
    std::string list = "<" + root + ">";
    for (int i = from; i < to; ++i)
      list += "<element name=\"e" + std::to_string(i) +
              "\"><zel><front><scene>credits/line</scene></front></zel></element>";
    list += "</" + root.substr(0, root.find(' ')) + ">";
    set_named_value_record record;
    record.name = "scroll_element_data";
    record.value = list.c_str();
    h.dispatch(scroll, control_message::set_named_value, reinterpret_cast<zel_word>(&record), 0);
  }
  // Delivered, built and settled; a list longer than one document may carry goes in as a
  // first document and inserts, each parsed on a field of its own.
  void build() {
    const int chunk = static_cast<int>(scroll::max_document_elements);
    for (int from = 0; from == 0 || from < elements; from += chunk) {
      deliver(from, std::min(elements, from + chunk), from == 0 ? "entry" : "insert");
      field();
    }
    // Large documents are built a share a field: fields until the scroll shows the whole list,
    // and one more that settles it.
    for (int i = 0; i < elements + 10 && !shows(elements, "e0"); ++i) field();
    field();
  }
  // Whether the scroll holds and shows n elements (and those it replaced are gone), the first
  // named first.
  bool shows(int n, const std::string& first) {
    const zelhost::container* base = h.find_container(h.find_path("$show$scroll$base_elements"));
    const zelhost::container* active =
        h.find_container(h.find_path("$show$scroll$active_elements"));
    if (!base || !active || static_cast<int>(base->children.size()) != n ||
        static_cast<int>(active->children.size()) != n)
      return false;
    for (int id : active->children)
      if (!h.find_container(id)->active) return false;
    return n == 0 || h.find_container(base->children.front())->name == first;
  }
  void move(int to) {
    h.set_parameter(inst(), "command", "MOVE_ELEMENT e0 " + std::to_string(to), true);
    h.invoke(inst(), "execCommand");
    field();
  }
  // The host calls of one more run of work.
  template <typename Work>
  double calls_of(Work&& work) {
    h.calls.clear();
    h.record_calls = true;
    work();
    h.record_calls = false;
    const double n = static_cast<double>(h.calls.size());
    h.calls.clear();
    h.command_log.clear();
    return n;
  }
};

void build_field(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    scroll_scene scene(n);
    state.ResumeTiming();
    scene.build();
  }
  scroll_scene scene(n);
  const size_t steps = scene.h.sibling_steps;
  state.counters["host calls"] = scene.calls_of([&] { scene.build(); });
  state.counters["sibling steps"] = static_cast<double>(scene.h.sibling_steps - steps);
}

void running_field(benchmark::State& state, bool loop) {
  scroll_scene scene(static_cast<int>(state.range(0)), loop);
  scene.build();
  scene.h.invoke(scene.inst(), "start");
  for (auto _ : state) {
    scene.field();
    if (scene.h.command_log.size() > 100000) scene.h.command_log.clear();
  }
  state.counters["host calls"] = scene.calls_of([&] { scene.field(); });
}

void move_element(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  scroll_scene scene(n);
  scene.build();
  int i = 0;
  for (auto _ : state) scene.move((i++ & 1) ? 0 : n);
  scene.move(0);  // counted: the first element moved from first to last
  state.counters["host calls"] = scene.calls_of([&] { scene.move(n); });
}

// Looping content whose cycle is tiny: one line 20 high at a spacing of -19.9, a cycle of
// 0.1. Built and laid out, then one looping field.
void tiny_cycle(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    scroll_scene scene(1, true, "-19.9");
    state.ResumeTiming();
    scene.build();
  }
  scroll_scene scene(1, true, "-19.9");
  scene.build();
  scene.h.invoke(scene.inst(), "start");
  state.counters["copies"] =
      static_cast<double>(scene.h.find_container(scene.h.find_path("$show$scroll$active_elements"))
                              ->children.size());
  state.counters["host calls a field"] = scene.calls_of([&] { scene.field(); });
}

// The longest of the host calls timed through it, in processor milliseconds of this thread
// (the machine is shared).
// Kept out of line, so that a profile finds the timed calls by its name (scroll_part.py).
struct longest_call {
  double ms = 0;
  template <typename Work>
  [[gnu::noinline]] void operator()(Work&& work) {
    const double t0 = thread_ms();
    work();
    const double took = thread_ms() - t0;
    ms = std::max(ms, took);
    if (std::getenv("SCROLL_BENCH_CALLS")) std::fprintf(stderr, "call %.2f ms\n", took);
  }
};

// One document at the scroll's bound, on the host's thread: a scroll of 9,000 elements, built
// and settled, takes 1,000 more (the largest document) at its front, so that every element
// moves; or an entry document of 1,000 replaces all 10,000. Timed: the request that hands it
// over (read and checked there) and the fields that build it (a share a field), merge it,
// settle it and delete what it replaced; the counters give the longest of those host calls and
// the fields until the scroll shows exactly the new list.

void document_at_bound(benchmark::State& state) {
  const bool replace = state.range(0) != 0;
  const int held = static_cast<int>(scroll::max_scroll_elements);
  const int per = static_cast<int>(scroll::max_document_elements);
  double longest = 0, request = 0, complete = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scroll_scene scene(replace ? held : held - per);
    scene.build();
    scene.field();
    state.ResumeTiming();
    longest_call call;
    call([&] { scene.deliver(held, held + per, replace ? "entry" : "insert index=\"0\""); });
    request = std::max(request, call.ms);
    complete = 0;
    for (int i = 1; i <= 120; ++i) {
      call([&] { scene.field(); });
      if (!scene.shows(replace ? per : held, "e" + std::to_string(held)))
        complete = 0;
      else if (complete == 0)
        complete = i;
    }
    longest = std::max(longest, call.ms);
  }
  state.counters["longest call ms"] = longest;
  state.counters["request ms"] = request;
  state.counters["fields to complete"] = complete;
}

// The loop turned on at 10,000 elements: the request that sets it, then the fields that lay
// the second pass (a share a field) while the scroll runs.
void loop_on(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  longest_call longest;
  double copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scroll_scene scene(n);
    scene.build();
    scene.h.invoke(scene.inst(), "start");
    scene.field();
    state.ResumeTiming();
    longest([&] { scene.h.set_parameter(scene.inst(), "loop", "1", true); });
    for (int i = 0; i < 120; ++i) longest([&] { scene.field(); });
    state.PauseTiming();
    copies = static_cast<double>(
        scene.h.find_container(scene.h.find_path("$show$scroll$active_elements"))
            ->children.size());
    state.ResumeTiming();
  }
  state.counters["longest call ms"] = longest.ms;
  state.counters["copies"] = copies;
}

// One document of 1,000 cards, each with a hub of its own over a number control and a value
// for it, handed over through the scroll's hub as a control application does: the request,
// then every field until the scroll shows them all.
void card_document(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  longest_call longest, request;
  double complete = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scroll_scene scene(0);
    scene.field();
    std::string list = "ON 1 SET <entry>";
    for (int i = 0; i < n; ++i)
      list += "<element name=\"c" + std::to_string(i) +
              "\"><zel><front><scene>credits/card</scene></front></zel><data><entry "
              "name=\"text1\">" +
              std::to_string(i) + "</entry></data></element>";
    list += "</entry>";
    // In chunks, as the hub's `in` takes a long request; the last one hands it over.
    std::vector<std::string> chunks;
    const size_t piece = 60000;
    for (size_t at = 0; at < list.size(); at += piece)
      chunks.push_back(std::string(at == 0 ? "FIRST" : at + piece >= list.size() ? "LAST" : "MORE") +
                       " cards " + list.substr(at, piece));
    for (size_t k = 0; k + 1 < chunks.size(); ++k)
      scene.h.command("0 $show*FUNCTION*Elmora*in SET " + chunks[k]);
    state.ResumeTiming();
    request([&] { scene.h.command("0 $show*FUNCTION*Elmora*in SET " + chunks.back()); });
    const std::string error = scene.h.command("1 $show*FUNCTION*Elmora*error GET").answer;
    if (!error.empty()) state.SkipWithError(error.c_str());
    complete = 0;
    for (int i = 1; i <= 400 && complete == 0; ++i) {
      longest([&] { scene.field(); });
      if (scene.shows(n, "c0")) complete = i;
    }
  }
  state.counters["request ms"] = request.ms;
  state.counters["longest field ms"] = longest.ms;
  state.counters["fields to complete"] = complete;
}

// MOVE_ELEMENT at 10,000: the first element to the end and back, each the request that gives
// it and the fields that lay the list out again.
void move_at_bound(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  longest_call longest;
  scroll_scene scene(n);
  scene.build();
  int i = 0;
  for (auto _ : state) {
    const std::string to = std::to_string((i++ & 1) ? 0 : n);
    longest([&] {
      scene.h.set_parameter(scene.inst(), "command", "MOVE_ELEMENT e0 " + to, true);
    });
    longest([&] { scene.h.invoke(scene.inst(), "execCommand"); });
    for (int f = 0; f < 3; ++f) longest([&] { scene.field(); });
  }
  state.counters["longest call ms"] = longest.ms;
}

BENCHMARK(loop_on)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(card_document)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(move_at_bound)->Arg(10000)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(tiny_cycle)->Unit(benchmark::kMillisecond);
BENCHMARK(document_at_bound)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(build_field)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(running_field, plain, false)
    ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(running_field, looping, true)
    ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(move_element)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

scroll::ease_point ease_point(std::string name, float at, float out, float in, float pause) {
  scroll::ease_point p;
  p.name = std::move(name);
  p.scroll_position = at;
  p.out_length = out;
  p.in_length = in;
  p.pause_time = pause;
  return p;
}

// The search for the speed that meets a wanted time, on content of the given length in an area
// of 375 at 50 fields a second.
void measure_speed_for_time(benchmark::State& state, scroll::ease_point_list& list, float length,
                            float target) {
  scroll::timing_context c;
  c.length = length;
  c.area = 375;
  c.field_rate = 50;
  float total = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scroll::speed_for_time(list, c, target, total));
  state.counters["reached s"] = total;
}

// Credits 2,000 long with three ease points (one with a slow-down of 300), a wanted time of
// 3,600 seconds (met) and of 100,000 seconds (beyond what single precision can step through).
void speed_for_time(benchmark::State& state) {
  scroll::ease_point_list list;
  const float at[] = {400, 900, 1500}, out[] = {60, 0, 300}, in[] = {40, 0, 20};
  for (int i = 0; i < 3; ++i)
    list.points.push_back(ease_point("e/" + std::to_string(i), at[i], out[i], in[i], 1.5f));
  measure_speed_for_time(state, list, 2000, static_cast<float>(state.range(0)));
}

BENCHMARK(speed_for_time)->Arg(3600)->Arg(100000)->Unit(benchmark::kMillisecond);

// Six lines 20 high in an area of 375, the second and the fifth with a point reached without a
// slow-down and left with a speed-up of 150, wanted for 308.9 seconds: the count skips that
// time where the bracket closes, and the speeds beside it are tried.
void speed_for_time_beside_the_bracket(benchmark::State& state) {
  scroll::ease_point_list list;
  for (float at : {217.5f, 277.5f}) list.points.push_back(ease_point("l/p", at, 0, 150, 0));
  measure_speed_for_time(state, list, 120, 308.9f);
}

BENCHMARK(speed_for_time_beside_the_bracket)->Unit(benchmark::kMillisecond);

// The costliest tries beside the bracket: six lines 20 high, each with a point left by a
// speed-up of 600 (the count walks ramps field by field), wanted for 60,000 seconds, two
// fields beyond what the speeds around it give.
void speed_for_time_ramps_throughout(benchmark::State& state) {
  scroll::ease_point_list list;
  for (int i = 0; i < 6; ++i)
    list.points.push_back(
        ease_point("l" + std::to_string(i) + "/p", 197.5f + 20 * static_cast<float>(i), 0, 600, 0));
  measure_speed_for_time(state, list, 120, 60000);
}

BENCHMARK(speed_for_time_ramps_throughout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
