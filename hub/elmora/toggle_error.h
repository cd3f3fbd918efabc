#pragma once
// Failures of the hub's stop-point management. The hub's entry points catch them and report
// them in the log.
#include <stdexcept>
#include <string>

namespace elmora {

class toggle_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A malformed `stops` text.
class invalid_data : public toggle_error {
 public:
  using toggle_error::toggle_error;
};

// No placeholder container above the hub.
class invalid_container : public toggle_error {
 public:
  using toggle_error::toggle_error;
};

}  // namespace elmora
