#pragma once
// The readings and writings shared by the stop-point classes: host answers split into tokens,
// tokens read as numbers only as a whole, and times written as the host takes them.
#include <string>
#include <vector>

namespace stop_tokens {

// Blank, tab and line feed separate tokens and are dropped; "{" and "}" are tokens of their own
// wherever they stand. No empty tokens.
std::vector<std::string> split(const std::string& answer);

// boost::bad_lexical_cast when any character of the token is left over or it is no number.
int to_int(const std::string& token);
float to_float(const std::string& token);

// A time with at most 7 significant digits in the default notation ("12.5", "0.02", "10").
std::string time_text(float time);

}  // namespace stop_tokens
