/*
 * Turns one command line into its final text. Each size placeholder becomes the value as
 * lexical_cast writes it, or, when an arithmetic suffix follows, the value run through
 * apply_suffix, held to float range and written with six decimals. Flag placeholders become 1 or
 * 0, and container placeholders become text from the caller's reference_source. Numbers are read
 * with from_chars and written in the classic locale, so "." is the decimal point whatever the
 * process locale is.
 */
#include "plugins/boxactions/box_command.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <iomanip>
#include <locale>
#include <sstream>

namespace box_actions {

namespace {

const std::string size_placeholders[] = {"%dx", "%dy", "%dz"};
const std::string flag_placeholders[] = {"%xbool", "%ybool", "%zbool"};
const std::string container_placeholder = "%container";
constexpr char operator_characters[] = "-+*/";

// As the C runtime's atof reads a token: the longest number at its start, 0 when there is
// none; always with "." as the decimal point.
double read_number(const std::string& text) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;  // from_chars takes no plus sign
  double value = 0;
  auto result = std::from_chars(begin, end, value);
  // from_chars stops at the first character that is not part of the number: "12abc" gives 12,
  // while "abc" or "*" gives 0.
  return result.ec == std::errc() ? value : 0;
}

std::string fixed_text(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // Six fixed decimals: 40 is written "40.000000".
  out << std::fixed << std::setprecision(6) << value;
  return out.str();
}

// The text from pos up to the next blank or the end of the line.
std::string suffix_at(const std::string& line, size_t pos) {
  size_t blank = line.find(' ', pos);
  // When no blank follows, the suffix runs to the end of the line; a placeholder followed directly
  // by a blank gets an empty suffix.
  return line.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
}

// Replaces every occurrence of placeholder (with its suffix) by what make gives for the suffix.
template <typename Make>
void replace_with_suffix(std::string& line, const std::string& placeholder, Make make) {
  size_t pos = 0;
  while ((pos = line.find(placeholder, pos)) != std::string::npos) {
    std::string suffix = suffix_at(line, pos + placeholder.size());
    std::string text = make(suffix);
    line.replace(pos, placeholder.size() + suffix.size(), text);
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not replaced again.
    pos += text.size();
  }
}

}  // namespace

std::string number_text(float value) { return boost::lexical_cast<std::string>(value); }

float held_float(double value, bool* held) {
  constexpr double largest = std::numeric_limits<float>::max();
  double h = value;
  if (std::isnan(value))
    h = 0;
  else if (value > largest)
    h = largest;
  else if (value < -largest)
    h = -largest;
  // held is only ever set and never cleared, so one flag gathers the result of several calls.
  if (held && h != value) *held = true;
  return static_cast<float>(h);
}

double apply_suffix(double value, const std::string& suffix) {
  double r = value;
  // Keeps each operator as a token of its own: "*2+10" splits into "*", "2", "+" and "10".
  boost::char_separator<char> separator("", operator_characters);
  boost::tokenizer<boost::char_separator<char>> tokens(suffix, separator);
  std::string pending_operator, sign_prefix;
  for (const std::string& token : tokens) {
    // Traced for "*-2": "*" reads as 0 and becomes the pending operator; "-" also reads as 0 and
    // is kept as the sign prefix; "2" then reads as -2, so r becomes -2 * r.
    double n = read_number(sign_prefix + token);
    if (n != 0) {
      // A number with no operator before it, as in a leading "5", is skipped.
      if (pending_operator.empty()) continue;
      switch (pending_operator[0]) {
        case '+': r = n + r; break;
        case '-': r = r - n; break;
        case '*': r = n * r; break;
        case '/': r = r / n; break;
        default: break;  // not an operator: the number is dropped with it
      }
      pending_operator.clear();
      sign_prefix.clear();
    } else if (!pending_operator.empty()) {
      // A zero operand is stored only as a sign prefix, so in "/0" the division never happens and
      // r stays as it was.
      sign_prefix = token;
    } else {
      pending_operator = token;
    }
  }
  return r;
}

std::vector<std::string> command_lines(const std::string& commands) {
  std::vector<std::string> lines;
  std::istringstream in(commands);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string substitute(const std::string& line, const box_values& values,
                       const reference_source& references) {
  std::string out = line;
  const float value[] = {values.x, values.y, values.z};
  for (int i = 0; i < 3; ++i) {
    const std::string text = number_text(value[i]);
    replace_with_suffix(out, size_placeholders[i], [&](const std::string& suffix) {
      // Without a suffix the lexical_cast text goes in as is, so 2.5 stays "2.5".
      if (suffix.empty()) return text;
      // With a suffix the text is read back as a number: a width of 20 with "*2+10" gives 50,
      // written "50.000000".
      return fixed_text(held_float(apply_suffix(read_number(text), suffix)));
    });
  }
  for (int i = 0; i < 3; ++i) {
    const std::string flag = value[i] > 0 ? "1" : "0";
    replace_with_suffix(out, flag_placeholders[i], [&](const std::string&) { return flag; });
  }
  size_t pos = 0;
  while ((pos = out.find(container_placeholder, pos)) != std::string::npos) {
    size_t after = pos + container_placeholder.size();
    size_t close = out.find(']', after);
    std::string reference;
    size_t length = container_placeholder.size();
    // A path is taken only when a "[" directly follows and a "]" comes later; "%container[a" with
    // no closing bracket takes the own reference and leaves "[a" in the line.
    if (after < out.size() && out[after] == '[' && close != std::string::npos) {
      reference = references.at_path(out.substr(after + 1, close - after - 1));
      length = close + 1 - pos;
    } else {
      reference = references.own();
    }
    out.replace(pos, length, reference);
    // Resumes after the reference, so its own text is never searched for the placeholder.
    pos += reference.size();
  }
  return out;
}

}  // namespace box_actions
