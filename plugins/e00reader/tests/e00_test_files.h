#pragma once
// Small E00 files for the tests, written as the format lays them out: arc headers of seven
// numbers, one point per line, the boundary and polygon attribute tables of the INFO section.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace e00_files {

using points = std::vector<std::pair<float, float>>;

inline std::string arc(int number, int user_id, int left, int right, const points& pts) {
  char line[128];
  std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d%10d\n", number, user_id, number,
                number + 1, left, right, static_cast<int>(pts.size()));
  std::string out = line;
  for (const auto& [x, y] : pts) {
    std::snprintf(line, sizeof line, "%21.13E%21.13E\n", x, y);
    out += line;
  }
  return out;
}

// The same arc in a single-precision section: two points a line, narrower numbers, which
// run together where a number is negative.
inline std::string single_arc(int number, int user_id, int left, int right, const points& pts) {
  char line[128];
  std::snprintf(line, sizeof line, "%10d%10d%10d%10d%10d%10d%10d\n", number, user_id, number,
                number + 1, left, right, static_cast<int>(pts.size()));
  std::string out = line;
  for (size_t i = 0; i < pts.size(); ++i) {
    std::snprintf(line, sizeof line, "%14.7E%14.7E", pts[i].first, pts[i].second);
    out += line;
    if (i % 2 == 1 || i + 1 == pts.size()) out += "\n";
  }
  return out;
}

inline std::string arc_section(const std::string& arcs, int precision = 3) {
  return "EXP  0 /maps/test.e00\nARC  " + std::to_string(precision) + "\n" + arcs +
         "        -1         0         0         0         0         0         0\n"
         "CNT  3\n        -1         0         0         0         0         0         0\n";
}

// A record of two lines: the numbers and the start of the name, then the rest of the name.
struct record {
  int polygon;
  std::string first;  // what follows the polygon number on the first line
  std::string second;
};

inline std::string attribute_table(const std::vector<record>& records) {
  std::string out =
      "IFO  3\n"
      "TEST.BND                  XX   4   4  16         1\n"
      "XMIN              4-1  14-1  12 3 60-1  -1  -1-1                   1-\n"
      " 0.0000000E+00 0.0000000E+00 1.0000000E+02 1.0000000E+02\n";
  char line[128];
  std::snprintf(line, sizeof line, "TEST.PAT                  XX   3   3  54%10d\n",
                static_cast<int>(records.size() + 1));
  out += line;
  out += "AREA              4-1  14-1  12 3 60-1  -1  -1-1                   1-\n"
         "PERIMETER         4-1  54-1  12 3 60-1  -1  -1-1                   2-\n"
         "NAME             30-1  94-1  30 20 -1  -1  -1-1                   3-\n"
         " 0.0000000E+00 0.0000000E+00         1         0\n"
         "                              \n";
  for (const auto& r : records) {
    std::snprintf(line, sizeof line, " 1.0000000E+01 2.0000000E+01%10d", r.polygon);
    out += line + r.first + "\n" + r.second + "\n";
  }
  return out + "EOS\n";
}

// Two lines per record: the cover id runs into the first letters of the name, the rest of the
// name follows on the next line up to a wide gap.
inline record state(int polygon, const std::string& name) {
  std::string id = std::to_string(polygon);
  return {polygon, std::string(10 - id.size(), ' ') + id + name.substr(0, 3),
          name.substr(3) + "                   48"};
}

// Test cases run as parallel processes: the process id keeps their files apart.
inline std::string write_temp(const std::string& name, const std::string& text) {
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

}  // namespace e00_files
