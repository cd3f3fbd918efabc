#pragma once
// The number lists of the chart geometries: one data series in one text parameter, numbers
// separated by any character of a delimiter text ("1;2;3" with ";", "1;2,3" with ";,").
#include <string>
#include <vector>

// Splits at every delimiter character, dropping empty pieces; a piece that is no finite number
// counts as 0. Blanks around a number are allowed. An empty delimiter text splits nothing.
std::vector<float> split_number_list(const std::string& text, const std::string& delimiters);

// The pieces with the whole delimiter text between each two.
std::string join_number_list(const std::vector<std::string>& pieces,
                             const std::string& delimiter);
