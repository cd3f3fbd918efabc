#pragma once
// What the bar chart computes from its parameters alone.
namespace barchart {

constexpr int max_bars = 25;

// The largest of the first `count` values (count held to 1 .. max_bars); an equal later value
// does not replace an earlier one. Values that are not numbers are passed over; only when all
// are does the result stay one.
float largest_value(const float* values, int count);
// The share of its value that bar `index` (from 0) shows while the grow-in animation stands
// at `anim`: anim - index held to [0, 1], so the bars grow one after another.
float grow_factor(float anim, int index);
// Bar_Anim held to NumBars: the animation ends when the last bar has grown.
float limited_anim(int num_bars, float anim);

}  // namespace barchart
