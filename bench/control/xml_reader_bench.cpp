// The list value reader (expat under the handler stack, the rows filled through
// writable_element) against raw expat with handlers that only count, both over the same list
// value of about 30 MB, in one run. Each prints its MB/s. The reader feeds expat in pieces of
// 64 KiB, and so does the reference; expat given the whole text in one call is shown beside.
#include "control/xml_parser.h"
#include "control/xml_readers.h"
#include "zelhost/host.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Rows of five values, the texts of a typical list with a few characters that XML escapes.
const std::string& document() {
  static const std::string text = [] {
    std::string out = "<entry>\n";
    for (int i = 0; out.size() < 30u * 1000 * 1000; ++i) {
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

void list_reader(benchmark::State& state) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  h.record_calls = false;
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  const std::string& text = document();
  std::size_t values = 0;
  for (auto _ : state) {
    sink rows;
    int read = 0;
    xml_parser parser;
    parser.parse(new index_list_reader(rows, &read), text);
    values = rows.values;
    benchmark::DoNotOptimize(read);
  }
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

void raw_expat(benchmark::State& state) {
  const std::string& text = document();
  const std::size_t piece = state.range(0) ? static_cast<std::size_t>(state.range(0)) : text.size();
  std::size_t starts = 0;
  for (auto _ : state) {
    counts c;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &c);
    XML_SetElementHandler(p, count_start, count_end);
    XML_SetCharacterDataHandler(p, count_text);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t n = std::min(piece, text.size() - at);
      at += n;
      if (XML_Parse(p, text.data() + at - n, static_cast<int>(n),
                    at == text.size() ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
        state.SkipWithError("expat failed");
        break;
      }
    }
    XML_ParserFree(p);
    starts = c.starts;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["elements"] = static_cast<double>(starts);
}

// Argument: the piece size; 0 for the whole text in one call.
BENCHMARK(raw_expat)->Arg(64 * 1024)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(list_reader)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
