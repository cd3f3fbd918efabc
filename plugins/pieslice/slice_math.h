#pragma once
// What a pie slice computes from its values alone.
#include <string>

namespace pieslice {

// Control Text Values choices.
enum text_kind : int { text_none, text_integer, text_float, text_formatted };

// The direction, in radians, in which a slice that starts at `rotation` and spans `angle`
// degrees moves out of the pie: the middle of the slice, turned by a quarter turn so that 0
// degrees points along z. Single precision, as stored pies were laid out.
float slice_direction(float rotation, float angle);

// The text a slice of value `value` shows: "Integer" the value rounded half up, "Float" and
// "Formatted" with two decimals; empty for "No" and for a slice that shows nothing (rounded
// to 0 or less, or a value of 0 or less).
std::string slice_text(text_kind kind, float value);

}  // namespace pieslice
