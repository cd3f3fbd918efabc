/*
 * A guard on an empty name claims and later clears it; one made while a name is set only logs the
 * nesting.
 */
#include "hub/elmora/reentry_guard.h"

namespace elmora {

reentry_guard::reentry_guard(std::string& current, const char* name, std::ostream& log)
    : current_(current), owner_(current.empty()) {
  if (owner_)
    current_ = name;
  else
    log << "Illegal reentry detected:  Entering " << name << " is not legal while still in "
        << current_ << "\n";
}

reentry_guard::~reentry_guard() {
  if (owner_) current_.clear();
}

}  // namespace elmora
