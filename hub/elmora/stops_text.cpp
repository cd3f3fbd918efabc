/*
 * Writes and reads the hub's `stops` text. stops_text_point formats one point and escapes its name
 * through the escapes table. parse_stops_text splits the text at its first ";" and passes each
 * side to parse_part, which scans for parenthesised points, splits each at its first "/" and
 * decodes the name. encode and decode read the same table, so a character added to it is written
 * and read alike.
 */
#include "hub/elmora/stops_text.h"

#include "hub/elmora/toggle_error.h"
#include "hub/stops/stop_tokens.h"
#include "sdk/finite_number.h"

#include <boost/lexical_cast.hpp>

namespace elmora {

namespace {

constexpr char unnamed[] = "unnamed";
constexpr char no_separator[] = "Cannot find separator in stop point data.";
constexpr char no_time[] = "Cannot extract stop point time data.";

// Each character the text format uses, and how a name writes it.
const struct {
  char plain;
  const char* encoded;
} escapes[] = {{'%', "%25"}, {'(', "%28"}, {')', "%29"}, {';', "%3B"}, {',', "%2C"}};

// Each character is compared with every row of the table and replaced by its code when one
// matches. For example "a;b" becomes "a%3Bb" and "50%" becomes "50%25".
std::string encode(const std::string& name) {
  std::string out;
  for (char c : name) {
    const char* encoded = nullptr;
    for (const auto& e : escapes)
      if (e.plain == c) encoded = e.encoded;
    if (encoded)
      out += encoded;
    else
      out += c;
  }
  return out;
}

// At each position the escapes are tried in table order and the first whole match is taken. A "%"
// that starts no known code is copied as it is, so "a%b" reads back as "a%b".
std::string decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& e : escapes) {
      // Near the end of the text the compared substring is shorter than the code, so it never
      // matches, and the character is copied instead.
      if (text.compare(i, std::char_traits<char>::length(e.encoded), e.encoded) == 0) {
        out += e.plain;
        i += std::char_traits<char>::length(e.encoded);
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

void parse_part(const std::string& part, bool stop, std::vector<stored_point>& points) {
  std::size_t at = 0;
  // If a part has no "(" or ")" after the last point, the loop ends without an error, and whatever
  // follows that point is not read.
  while (at < part.size()) {
    std::size_t open = part.find('(', at);
    if (open == std::string::npos) return;
    std::size_t close = part.find(')', open + 1);
    if (close == std::string::npos) return;
    const std::string point = part.substr(open + 1, close - open - 1);
    // The point is split at its first "/", and a "/" in a name is not escaped. For example
    // "(1.5/a/b)" gives time 1.5 and name "a/b".
    std::size_t slash = point.find('/');
    if (slash == std::string::npos) throw invalid_data(no_separator);
    stored_point p;
    p.stop = stop;
    try {
      // A time that fails conversion is rethrown as invalid_data, the one failure the header
      // documents.
      p.time = zelutil::finite_float(point.substr(0, slash));
    } catch (const boost::bad_lexical_cast&) {
      throw invalid_data(no_time);
    }
    p.name = decode(point.substr(slash + 1));
    points.push_back(p);
    at = close + 1;
  }
}

}  // namespace

std::string stops_text_point(float time, const std::string& name) {
  // An empty name is written "unnamed" and reads back as "unnamed", not as empty.
  return "(" + stop_tokens::time_text(time) + "/" + (name.empty() ? std::string(unnamed) : encode(name)) + ")";
}

void parse_stops_text(const std::string& text, std::vector<stored_point>& points) {
  // A ";" inside a name is always encoded, so the first ";" is the separator. With no ";", substr
  // takes the whole text as stop points and no tag points are read.
  std::size_t semicolon = text.find(';');
  parse_part(text.substr(0, semicolon), true, points);
  if (semicolon != std::string::npos) parse_part(text.substr(semicolon + 1), false, points);
}

}  // namespace elmora
