// The number lists of the chart geometries: split by the delimiters a chart uses, then joined
// again.
#include "control/chart/number_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const char* delimiters : {";", ",", "; \t"}) {
    const std::vector<float> numbers = split_number_list(input, delimiters);
    std::vector<std::string> pieces;
    for (float n : numbers) pieces.push_back(std::to_string(n));
    join_number_list(pieces, delimiters);
  }
  return 0;
}
