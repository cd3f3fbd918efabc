/*
 * Parses text as float or double through boost::lexical_cast and turns a non-finite result into
 * the same bad_lexical_cast that malformed text raises.
 */
#include "sdk/finite_number.h"

#include <boost/lexical_cast.hpp>

#include <cmath>

namespace zelutil {

namespace {

template <typename T>
T finite(const std::string& text) {
  const T value = boost::lexical_cast<T>(text);
  if (!std::isfinite(value)) throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
  return value;
}

}  // namespace

float finite_float(const std::string& text) { return finite<float>(text); }
double finite_double(const std::string& text) { return finite<double>(text); }

}  // namespace zelutil
