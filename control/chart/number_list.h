#pragma once
// The number lists of the chart geometries: one data series in one text parameter, numbers
// separated by any character of a delimiter text ("1;2;3" with ";", "1;2,3" with ";,").
#include <string>
#include <vector>

// Splits at every delimiter character, dropping empty pieces; a piece that is no finite number
// counts as 0. Blanks around a number are allowed. An empty delimiter text splits nothing.
std::vector<float> split_number_list(const std::string& text, const std::string& delimiters);

// The same pieces as texts: each number as the list writes it (without the blanks around it),
// "0" for a piece that is no finite number. A cell that nobody changes goes back as it came.
std::vector<std::string> split_number_texts(const std::string& text,
                                            const std::string& delimiters);

// The shortest text that reads back as the same float ("12345678", "0.1", "1234.5677").
std::string round_trip_number(float value);

// The pieces with the whole delimiter text between each two.
std::string join_number_list(const std::vector<std::string>& pieces,
                             const std::string& delimiter);
