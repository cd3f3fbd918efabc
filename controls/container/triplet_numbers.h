#pragma once
// Numbers of the container control's triplets, as values arrive and as the host answers.
#include <array>
#include <optional>
#include <string>

namespace halvor {

// The three numbers of a triplet value: words separated by blanks or tabs, each of which must
// read whole as a number; anything after the third is ignored. Nothing when a number is missing
// or does not read.
std::optional<std::array<float, 3>> parse_triplet(const std::string& value);

// A number from the start of a host answer, as a standard stream reads one (blanks skipped,
// reading stops where the number ends); 0 when none reads.
float leading_number(const std::string& answer);

}  // namespace halvor
