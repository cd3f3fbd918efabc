#pragma once
// Sets an environment variable for the life of the object and then puts back what it was, or
// removes it again. TZ changes reload the C library's zone data both ways, so a test that sets
// a zone leaves the process in the zone it found.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zelhost::testing {

class scoped_env {
 public:
  // value null: the variable is removed for the object's life.
  scoped_env(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    put(value);
  }
  ~scoped_env() { put(old_ ? old_->c_str() : nullptr); }
  scoped_env(const scoped_env&) = delete;
  scoped_env& operator=(const scoped_env&) = delete;

 private:
  void put(const char* value) {
    if (value)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
    if (name_ == "TZ") tzset();
  }
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace zelhost::testing
