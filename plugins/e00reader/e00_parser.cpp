#include "plugins/e00reader/e00_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace e00 {

namespace {

constexpr char arc_section[] = "ARC";
// The number after "ARC" tells how the section writes its points: single precision puts two
// x, y pairs on a line, double precision one.
constexpr int single_precision = 2, double_precision = 3;
constexpr char boundary_table[] = ".BND";
constexpr char attribute_table[] = ".PAT";
constexpr char table_marker[] = "XX";
// The polygon numbers of the outside polygon, which opens the table, and of the first real one.
constexpr int outside_polygon = 1;
constexpr int first_polygon = 2;

// Lines as the format's readers take them: at most 255 characters, longer ones in pieces. No
// more than a bound of bytes is read in one load, so that a huge file cannot hold the host's
// thread for seconds; a line may be given back, to be read again by the next call.
class line_reader {
 public:
  line_reader(std::FILE* file, std::size_t max_bytes) : file_(file), max_bytes_(max_bytes) {
    line_[0] = 0;
  }
  bool next() {
    if (again_) {
      again_ = false;
      return true;
    }
    std::size_t n = 0;
    while (n < sizeof line_ - 1) {
      if (at_ == held_ && !fill()) break;
      const char c = buffer_[at_++];
      line_[n++] = c;
      if (c == '\n') break;
    }
    line_[n] = 0;
    return n > 0;
  }
  // Reads until a line contains the text; false when the file ends first.
  bool find(const char* text) {
    while (next())
      if (std::strstr(line_, text)) return true;
    return false;
  }
  void give_back() { again_ = true; }
  char* line() { return line_; }
  // Whether the file's first bytes are text, as an E00 file's are: no NUL byte and no control
  // character but the white space that lines are made of. An empty file counts as text.
  bool starts_as_text() {
    if (at_ == held_ && !fill()) return true;
    for (std::size_t i = at_; i < held_; ++i) {
      const unsigned char c = static_cast<unsigned char>(buffer_[i]);
      if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != '\v') return false;
      if (c == 0x7f) return false;
    }
    return true;
  }
  // Whether the reader stopped at its bound of bytes, with more of the file unread.
  bool stopped_at_bound() const { return stopped_; }

 private:
  bool fill() {
    if (read_ >= max_bytes_) {
      stopped_ = stopped_ || std::fgetc(file_) != EOF;
      return false;
    }
    const std::size_t want = std::min(sizeof buffer_, max_bytes_ - read_);
    held_ = std::fread(buffer_, 1, want, file_);
    at_ = 0;
    read_ += held_;
    return held_ > 0;
  }

  std::FILE* file_;
  std::size_t max_bytes_, read_ = 0;
  char buffer_[1 << 16];
  std::size_t at_ = 0, held_ = 0;
  bool again_ = false, stopped_ = false;
  char line_[256];
};

// Whether the line is an arc header, or the arc section's end record, rather than points: seven
// whole numbers and nothing else. Points are always written with a decimal point.
bool arc_header_line(const char* line) {
  if (std::strpbrk(line, ".eE")) return false;
  int values[7], used = 0;
  if (std::sscanf(line, "%d %d %d %d %d %d %d%n", &values[0], &values[1], &values[2], &values[3],
                  &values[4], &values[5], &values[6], &used) != 7)
    return false;
  return line[used + std::strspn(line + used, " \t\r\n")] == 0;
}

// Cuts the text at the first of the given characters' sequence.
void cut_at(std::string& text, const char* at) {
  size_t p = text.find(at);
  if (p != std::string::npos) text.erase(p);
}

// The line break itself; a carriage return before it as well, as reading in text mode on the
// original platform drops it.
void cut_line_end(std::string& text) {
  cut_at(text, "\n");
  if (!text.empty() && text.back() == '\r') text.pop_back();
}

void free_arc(e00_arc* arc) {
  if (!arc) return;
  std::free(arc->points);
  std::free(arc);
}

// The section's precision when the line is the arc section's header ("ARC  2"), else 0. A line
// that only holds the letters elsewhere, as a path in the file's first line may, is not one.
int arc_section_precision(const char* line) {
  if (std::strncmp(line, arc_section, sizeof arc_section - 1) != 0) return 0;
  int precision = 0;
  if (std::sscanf(line + sizeof arc_section - 1, "%d", &precision) != 1 || precision <= 0)
    return -1;
  return precision;
}

// The header line of an INFO table lays out the table's name in 32 columns (padded with blanks),
// the marker "XX" and then the numbers. Where the numbers start, or null when the line has no
// marker in its place: a name may hold the letters itself (a coverage named FOXX).
const char* table_header_numbers(const char* line) {
  constexpr size_t name_width = 32;
  size_t name = std::strcspn(line, " \t\r\n");
  if (name > name_width) name = name_width;  // a name of full width runs into the marker
  const char* p = line + name;
  while (*p == ' ' || *p == '\t') ++p;
  const size_t marker = sizeof table_marker - 1;
  if (std::strncmp(p, table_marker, marker) != 0) return nullptr;
  return p + marker;
}

// Whether the file's first line says it was written compressed ("EXP  1"); the reader takes the
// plain form ("EXP  0") only.
bool compressed(const char* first_line) {
  int form = 0;
  return std::strncmp(first_line, "EXP ", 4) == 0 && std::sscanf(first_line + 4, "%d", &form) == 1 &&
         form == 1;
}

// Reads the points of one arc, as many x, y pairs a line as the precision puts there. False
// when the file ends first; the points read until then are kept.
// A point that is not a number or lies beyond float range has no place on the map: it is left
// out of its arc and counted in not_finite.
// An arc header where a point line should be means the arc holds fewer points than its own
// header says: the header is given back to be read as the next arc's, and short counts it.
bool read_points(line_reader& in, std::int32_t count, int pairs_per_line,
                 const point_transform& transform, std::vector<float>& points, bool& bad_point,
                 std::int64_t& not_finite, std::int32_t& short_by) {
  for (std::int32_t i = 0; i < count;) {
    if (!in.next()) return false;
    if (arc_header_line(in.line())) {
      in.give_back();
      short_by = count - i;
      return true;
    }
    float v[4] = {0, 0, 0, 0};
    int got = pairs_per_line == 2 ? std::sscanf(in.line(), "%f %f %f %f", &v[0], &v[1], &v[2],
                                                &v[3])
                                  : std::sscanf(in.line(), "%f %f", &v[0], &v[1]);
    for (int k = 0; k < pairs_per_line && i < count; ++k, ++i) {
      if (got < 2 * k + 2) bad_point = true;
      float x = v[2 * k], y = v[2 * k + 1];
      if (transform && std::isfinite(x) && std::isfinite(y)) transform(x, y);
      if (!std::isfinite(x) || !std::isfinite(y)) {
        ++not_finite;
        continue;
      }
      points.push_back(x);
      points.push_back(y);
    }
  }
  return true;
}

// Reads the arc section up to its end record. Arcs beyond the table are read past and dropped.
void read_arcs(line_reader& in, e00_data& data, const point_transform& transform,
               int pairs_per_line, read_result& result) {
  bool table_full = false, bad_point = false;
  std::int64_t not_finite = 0;
  std::int32_t first_not_finite_arc = 0;
  while (true) {
    if (!in.next()) {
      result.problems.push_back("the file ends inside the arc section");
      break;
    }
    std::int32_t h[7];
    int got = std::sscanf(in.line(), "%d %d %d %d %d %d %d", &h[0], &h[1], &h[2], &h[3], &h[4],
                          &h[5], &h[6]);
    if (got >= 1 && h[0] < 0) break;  // the section's end record
    if (got < 7) {
      result.problems.push_back("an unreadable arc header ends the arc section");
      break;
    }
    if (h[6] < 0) {
      result.problems.push_back("arc " + std::to_string(h[0]) + " has a negative point count");
      h[6] = 0;
    }
    std::vector<float> points;
    const std::int64_t not_finite_before = not_finite;
    std::int32_t short_by = 0;
    bool ended = !read_points(in, h[6], pairs_per_line, transform, points, bad_point,
                              not_finite, short_by);
    if (short_by > 0)
      result.problems.push_back("arc " + std::to_string(h[0]) + " holds " +
                                std::to_string(h[6] - short_by) + " point(s), not the " +
                                std::to_string(h[6]) + " its header says");
    if (not_finite_before == 0 && not_finite > 0) first_not_finite_arc = h[0];
    if (ended)
      result.problems.push_back("the file ends inside the points of arc " + std::to_string(h[0]));
    if (data.arc_count >= max_arcs) {
      table_full = true;
    } else {
      auto* arc = static_cast<e00_arc*>(std::calloc(1, sizeof(e00_arc)));
      if (!arc) throw std::bad_alloc();
      std::memcpy(arc, h, sizeof h);
      arc->point_count = static_cast<std::int32_t>(points.size() / 2);
      if (!points.empty()) {
        arc->points = static_cast<float*>(std::malloc(points.size() * sizeof(float)));
        if (!arc->points) {
          std::free(arc);
          throw std::bad_alloc();
        }
        std::memcpy(arc->points, points.data(), points.size() * sizeof(float));
      }
      data.arcs[data.arc_count++] = arc;
    }
    if (ended) break;
  }
  data.arcs[data.arc_count] = nullptr;
  if (bad_point) result.problems.push_back("unreadable point coordinates were taken as 0");
  if (not_finite)
    result.problems.push_back(std::to_string(not_finite) +
                              " point(s) that are not numbers or lie beyond float range, the "
                              "first in arc " +
                              std::to_string(first_not_finite_arc) +
                              ", are left out of their arcs");
  if (table_full)
    result.problems.push_back("more than " + std::to_string(max_arcs) +
                              " arcs; the arcs beyond them are left out");
}

// Collects the states of the attribute table by name; false when the table cannot be read.
bool read_states(line_reader& in, std::map<std::string, e00_state*>& states,
                 read_result& result) {
  if (!in.find(boundary_table) || !in.find(attribute_table)) return false;
  const char* marker = table_header_numbers(in.line());
  if (!marker) return false;
  // The header gives the number of items, then the number of item definitions that follow:
  // files written with redefined items have more definitions than items.
  int definitions = 0, records = 0;
  if (std::sscanf(marker, "%*d %d %*d %d", &definitions, &records) <
      2) {
    result.problems.push_back("unreadable attribute table header");
    return false;
  }
  auto ended = [&](const std::string& where) {
    result.problems.push_back("the file ends inside the attribute table, " + where +
                              "; its states are left out");
    return false;
  };
  for (int i = 0; i < definitions; ++i)
    if (!in.next())
      return ended("after " + std::to_string(i) + " of the " + std::to_string(definitions) +
                   " item definitions its header claims");

  // The outside polygon's record tells how many lines a record takes.
  float area, perimeter;
  int polygon = 0;
  if (!in.next()) return ended("before its first record");
  if (std::sscanf(in.line(), "%f %f %d", &area, &perimeter, &polygon) != 3 ||
      polygon != outside_polygon)
    return false;
  int lines_per_record = 1;
  while (true) {
    if (!in.next()) {
      // No record after the outside polygon's: a table of that one alone is whole.
      if (records > 1)
        result.problems.push_back("the attribute table ends after 1 of " +
                                  std::to_string(records) + " records");
      return true;
    }
    if (std::sscanf(in.line(), "%f %f %d", &area, &perimeter, &polygon) == 3 &&
        polygon == first_polygon)
      break;
    ++lines_per_record;
  }

  for (int record = 2; record <= records; ++record) {
    if (record > 2 && !in.next()) {
      result.problems.push_back("the attribute table ends after " +
                                std::to_string(record - 1) + " of " +
                                std::to_string(records) + " records");
      break;
    }
    char token[256] = "";
    int got = std::sscanf(in.line(), "%*f %*f %d %255s", &polygon, token);
    std::string line = in.line();
    cut_line_end(line);
    int rest = lines_per_record - 1;
    if (got >= 1 && lines_per_record > 1) {
      // The name starts where the token does once the cover id's digits in front are gone;
      // a token of digits alone finds the line's start.
      const char* word = token;
      while (*word >= '0' && *word <= '9') ++word;
      size_t start = line.find(word);
      std::string name = line.substr(start == std::string::npos ? 0 : start);
      if (!in.next()) {
        result.problems.push_back("the attribute table ends inside record " +
                                  std::to_string(record) + " of " + std::to_string(records));
        break;
      }
      --rest;
      std::string more = in.line();
      cut_at(more, "  ");
      cut_at(more, "\n");
      cut_at(more, "\r");
      name += more;
      if (name.size() > static_cast<size_t>(max_state_name)) name.erase(max_state_name);
      e00_state*& state = states[name];
      if (!state) {
        state = new e00_state();
        state->name = new char[name.size() + 1];
        std::memcpy(state->name, name.c_str(), name.size() + 1);
      }
      state->collected.insert(polygon);
    } else if (got < 1) {
      result.problems.push_back("attribute record " + std::to_string(record) +
                                " has no polygon number and is left out");
    }
    bool cut = false;
    for (; rest > 0 && !cut; --rest) cut = !in.next();
    if (cut && record < records) {
      result.problems.push_back("the attribute table ends inside record " +
                                std::to_string(record) + " of " + std::to_string(records));
      break;
    }
  }
  return true;
}

// Numbers the states in name order, moves their polygons into arrays and lists them.
std::string list_states(std::map<std::string, e00_state*>& states, e00_data& data) {
  std::string listing;
  data.states = new e00_state*[states.size()];
  int k = 0;
  char number[32];
  for (auto& [name, state] : states) {
    state->index = ++k;
    state->polygon_count = static_cast<std::int32_t>(state->collected.size());
    state->polygons = new std::int32_t[state->collected.size()];
    std::snprintf(number, sizeof number, "%2d. ", k);
    listing += number + name + " (";
    int i = 0;
    for (std::int32_t p : state->collected) {
      state->polygons[i] = p;
      listing += (i ? "," : "") + std::to_string(p);
      ++i;
    }
    listing += ")\n";
    state->collected.clear();
    data.states[k - 1] = state;
  }
  data.state_count = k;
  states.clear();
  return listing;
}

}  // namespace

void free_arcs(e00_data& data) {
  for (int i = 0; i < arc_capacity; ++i) {
    free_arc(data.arcs[i]);
    data.arcs[i] = nullptr;
  }
  data.arc_count = 0;
}

void free_states(e00_data& data) {
  if (data.states) {
    for (std::int32_t i = 0; i < data.state_count; ++i) {
      if (e00_state* s = data.states[i]) {
        delete[] s->name;
        delete[] s->polygons;
        delete s;
      }
    }
    delete[] data.states;
  }
  data.states = nullptr;
  data.state_count = 0;
}

namespace {

void read_sections(line_reader& in, e00_data& data, const point_transform& transform,
                   read_result& result) {
  int precision = 0;
  if (in.next()) {
    if (compressed(in.line())) {
      result.problems.push_back(
          "the file is compressed (as e00conv writes it) and must be uncompressed first");
      return;
    }
    precision = arc_section_precision(in.line());
  }
  while (precision == 0) {
    if (!in.find(arc_section)) {
      result.problems.push_back("no arc section");
      return;
    }
    precision = arc_section_precision(in.line());
  }
  if (precision == single_precision || precision == double_precision) {
    read_arcs(in, data, transform, precision == single_precision ? 2 : 1, result);
  } else {
    data.arcs[0] = nullptr;
    result.problems.push_back(
        (precision < 0 ? std::string("the arc section gives no precision")
                       : "the arc section has precision " + std::to_string(precision)) +
        ", which is neither 2 (single) nor 3 (double); its arcs are not read");
  }

  std::map<std::string, e00_state*> states;
  try {
    if (read_states(in, states, result)) {
      result.listing = list_states(states, data);
      result.listed = true;
    }
  } catch (...) {
    for (auto& [name, state] : states) {
      delete[] state->name;
      delete state;
    }
    throw;
  }
  for (auto& [name, state] : states) {  // left when the table broke off early
    delete[] state->name;
    delete state;
  }
}

}  // namespace

read_result read_file(std::FILE* file, e00_data& data, const point_transform& transform,
                      std::size_t max_bytes) {
  read_result result;
  line_reader in(file, max_bytes);
  free_arcs(data);
  free_states(data);
  if (!in.starts_as_text()) {
    result.problems.push_back("the file holds no E00 text; it is not read");
    return result;
  }
  read_sections(in, data, transform, result);
  if (in.stopped_at_bound())
    result.problems.push_back("the file is larger than " + std::to_string(max_bytes) +
                              " bytes; what follows them is not read");
  return result;
}

}  // namespace e00
