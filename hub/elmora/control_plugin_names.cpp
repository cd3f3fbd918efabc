/*
 * Answers whether a registered plug-in name belongs to one of the suite's control plug-ins, using
 * a binary search over a fixed, sorted list of names. Any name not in the list counts as not a
 * control plug-in.
 */
#include "hub/elmora/control_plugin_names.h"

#include <algorithm>
#include <iterator>

namespace elmora {

namespace {
// Sorted, for the binary search. "Plunkard" is the stop control's registered name.
const char* const control_plugins[] = {
    "Abrant", "Betony",  "Brisco", "Calder", "Corvin", "Delmar",  "Dorvik", "Evander",
    "Farrow", "Fennick", "Gilder", "Halvor", "Hollis", "Ivrel",   "Jessop", "Kestra",
    "Kirwan", "Lindor",  "Lomond", "Marrek", "Morven", "Nessel",  "Orrin",  "Pellam",
    "Plunkard", "Quillon", "Rendal", "Sorrel", "Tavish", "Ulbrin", "Varden", "Wexley",
    "Yarrel", "Zindel",
};
}  // namespace

// The match is exact and case-sensitive. The list must stay sorted in std::string order, or the
// search can miss names that are present.
bool is_control_plugin(const std::string& registered_name) {
  return std::binary_search(std::begin(control_plugins), std::end(control_plugins),
                            registered_name,
                            [](const std::string& a, const std::string& b) { return a < b; });
}

}  // namespace elmora
