#pragma once
// The events of one named director of the plug-in's scene, read from the host: its stop points
// and tag points in the host's order, and its time range. A record holds copies and does not
// follow later changes of the director; it is built when needed and dropped after use.
//
// Failures are std::runtime_error: "Current scene is not valid.", "Invalid director data.",
// "Director <name> is not defined.", "Parsing of stop points failed. Bad lexical cast.".
#include "hub/stops/tag_point.h"

#include <string>
#include <vector>

struct DirectorPoints {
  // Loads the director's events ("*EVENT GET").
  explicit DirectorPoints(const std::string& name);

  // Reads the director data of the whole stage ("*STAGE*ANIMATION GET_DIRECTOR_DATA") and fills
  // the record from this director's part; the lists are replaced.
  void reload();

  int id = 0;  // the director's object id; set only by reload
  bool found = false;
  std::string name;
  std::vector<TagPoint> tags;
  std::vector<StopPoint> stops;
  float range_begin = 0, range_end = 0;

 private:
  // Reads "id time kind" triples from tokens[at] until "}" or the end.
  void read_events(const std::vector<std::string>& tokens, std::size_t at);
};
