// The list value reader (expat under the handler stack, the rows filled through
// writable_element) against raw expat with handlers that only count, both over the same list
// value of about 30 MB, in one run. Each prints its MB/s. The reader feeds expat in pieces of
// 64 KiB, and so does the reference; expat given the whole text in one call is shown beside.
//
// First, paired rounds: each round times the reader and the reference twice each, interleaved,
// in CPU time, and prints the reader's speed as a share of expat's,
// then the min and median share. A loaded machine slows both of a pair alike.
//   --rounds=N   paired rounds (default 8; 0 for none)
//   --mb=N       size of the document in MB (default 30; smaller for callgrind)
//   --only=reader|expat   one parse of one side and nothing else (for profilers)
#include "control/xml_parser.h"
#include "control/xml_readers.h"
#include "zelhost/host.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::size_t document_bytes = 30u * 1000 * 1000;

// Rows of five values, the texts of a typical list with a few characters that XML escapes.
const std::string& document() {
  static const std::string text = [] {
    std::string out = "<entry>\n";
    for (int i = 0; out.size() < document_bytes; ++i) {
      const std::string n = std::to_string(i);
      out += "  <element description=\"row " + n + "\">\n    <entry name=\"data\">\n";
      out += "      <entry name=\"title\">Headline number " + n + " &amp; more</entry>\n";
      out += "      <entry name=\"subtitle\">A longer line of text, as a lower third shows it, "
             "row " + n + "</entry>\n";
      out += "      <entry name=\"value\">" + std::to_string(i * 0.25) + "</entry>\n";
      out += "      <entry name=\"image\">IMAGE*Flags/flag_" + n + "</entry>\n";
      out += "      <entry name=\"note\">&lt;none&gt;</entry>\n";
      out += "    </entry>\n  </element>\n";
    }
    return out + "</entry>\n";
  }();
  return text;
}

// One row that takes every value: the reader's cost, not a list's storage.
struct sink : writable_element, element_indexer {
  void set(const std::string& name, const std::string& value) override {
    ++values;
    bytes += name.size() + value.size();
  }
  writable_element* get_row(std::size_t) override { return this; }
  std::size_t values = 0, bytes = 0;
};

void prepare_host() {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.record_calls = false;
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
}

// One parse by the reader; the values it set.
std::size_t read_list(const std::string& text) {
  sink rows;
  int read = 0;
  xml_parser parser;
  parser.parse(new index_list_reader(rows, &read), text);
  benchmark::DoNotOptimize(read);
  return rows.values;
}

void list_reader(benchmark::State& state) {
  prepare_host();
  zelhost::host& h = zelhost::host::get();
  const std::string& text = document();
  std::size_t values = 0;
  for (auto _ : state) values = read_list(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["values"] = static_cast<double>(values);
  state.counters["host commands"] = static_cast<double>(h.command_log.size());
}

struct counts {
  std::size_t starts = 0, ends = 0, chars = 0;
};

void XMLCALL count_start(void* user, const XML_Char*, const XML_Char**) {
  ++static_cast<counts*>(user)->starts;
}
void XMLCALL count_end(void* user, const XML_Char*) { ++static_cast<counts*>(user)->ends; }
void XMLCALL count_text(void* user, const XML_Char*, int length) {
  static_cast<counts*>(user)->chars += static_cast<std::size_t>(length);
}

// One parse by expat with counting handlers, fed in pieces; the elements, or -1 on an error.
long count_with_expat(const std::string& text, std::size_t piece) {
  counts c;
  XML_Parser p = XML_ParserCreate(nullptr);
  XML_SetUserData(p, &c);
  XML_SetElementHandler(p, count_start, count_end);
  XML_SetCharacterDataHandler(p, count_text);
  bool ok = true;
  for (std::size_t at = 0; ok && at < text.size();) {
    const std::size_t n = std::min(piece, text.size() - at);
    at += n;
    ok = XML_Parse(p, text.data() + at - n, static_cast<int>(n),
                   at == text.size() ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
  }
  XML_ParserFree(p);
  return ok ? static_cast<long>(c.starts) : -1;
}

void raw_expat(benchmark::State& state) {
  const std::string& text = document();
  const std::size_t piece = state.range(0) ? static_cast<std::size_t>(state.range(0)) : text.size();
  long starts = 0;
  for (auto _ : state) {
    starts = count_with_expat(text, piece);
    if (starts < 0) {
      state.SkipWithError("expat failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["elements"] = static_cast<double>(starts);
}

// Argument: the piece size; 0 for the whole text in one call.
BENCHMARK(raw_expat)->Arg(64 * 1024)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(list_reader)->Unit(benchmark::kMillisecond);

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Prints each round's CPU times and the reader's share of expat's speed, then min and median.
void paired_rounds(int rounds) {
  const std::string& text = document();
  const std::size_t piece = 64 * 1024;
  prepare_host();
  read_list(text);  // warm both up, pages and caches
  count_with_expat(text, piece);
  std::vector<double> shares;
  std::printf("paired rounds, %.1f MB, expat fed %zu-byte pieces, CPU time:\n",
              static_cast<double>(text.size()) / 1e6, piece);
  for (int round = 0; round < rounds; ++round) {
    double reader = 0, expat = 0;
    // A B B A: each side runs once first and once second, so that neither gains from its
    // place (the second of two runs was measured up to 7% faster).
    for (int turn = 0; turn < 4; ++turn) {
      const bool reader_turn = (turn == 0 || turn == 3) == (round % 2 == 0);
      const double start = cpu_seconds();
      if (reader_turn)
        read_list(text);
      else
        count_with_expat(text, piece);
      (reader_turn ? reader : expat) += cpu_seconds() - start;
    }
    const double share = expat / reader;
    shares.push_back(share);
    std::printf("round %d: reader 2x %.1f ms, expat 2x %.1f ms, reader/expat speed %.3f\n", round + 1,
                reader * 1e3, expat * 1e3, share);
  }
  if (shares.empty()) return;
  std::sort(shares.begin(), shares.end());
  const std::size_t n = shares.size();
  const double median = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2;
  std::printf("reader/expat speed: min %.3f, median %.3f\n", shares.front(), median);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 8;
  const char* only = nullptr;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rounds=", 9) == 0)
      rounds = std::atoi(argv[i] + 9);
    else if (std::strncmp(argv[i], "--mb=", 5) == 0)
      document_bytes = static_cast<std::size_t>(std::atof(argv[i] + 5) * 1e6);
    else if (std::strncmp(argv[i], "--only=", 7) == 0)
      only = argv[i] + 7;
    else
      rest.push_back(argv[i]);
  }
  if (only) {
    const std::string& text = document();
    prepare_host();
    if (std::strcmp(only, "reader") == 0) {
      std::printf("values %zu\n", read_list(text));
    } else {
      std::printf("elements %ld\n", count_with_expat(text, 64 * 1024));
    }
    return 0;
  }
  paired_rounds(rounds);
  int rest_count = static_cast<int>(rest.size());
  benchmark::Initialize(&rest_count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
