#pragma once
// Guards the hub's entry-table operations against re-entry. Host calls nest: while a request
// sets a value through the host, the receiving control plug-in may rebind and free and create
// its entries in this hub before the request's call returns. Such nesting is reported in the
// log, and the nested operation still runs.
#include <ostream>
#include <string>

namespace elmora {

class reentry_guard {
 public:
  // current: the name of the operation that runs, empty when none.
  reentry_guard(std::string& current, const char* name, std::ostream& log);
  // Ends the operation this guard started. A nested guard leaves the outer operation in place,
  // so that every further nested call is reported too.
  ~reentry_guard();

  reentry_guard(const reentry_guard&) = delete;
  reentry_guard& operator=(const reentry_guard&) = delete;

 private:
  std::string& current_;
  bool owner_;
};

}  // namespace elmora
