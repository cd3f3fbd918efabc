// Scroll element data: a document read into a live model, then a second document (after a
// NUL byte) read and merged into it as an update and as an insert.
#include "scroll/element_xml.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string first = input.substr(0, split);
  const std::string second = split == std::string::npos ? std::string() : input.substr(split + 1);
  const scroll::error_sink ignore = [](const std::string&) {};
  for (bool latin1 : {false, true}) {
    scroll::element_model live, update;
    scroll::parse_element_data(scroll::with_declaration(first, latin1), live, ignore);
    if (scroll::parse_element_data(scroll::with_declaration(second, latin1), update, ignore) !=
        scroll::parse_outcome::ok)
      continue;
    scroll::merge_update(live, update, ignore);
    scroll::merge_insert(live, update, ignore);
  }
  return 0;
}
