#include "plugins/e00fill/outline.h"

#include "plugins/e00reader/e00_link.h"
#include "plugins/e00reader/e00_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using points = std::vector<std::pair<float, float>>;

// A map built in memory, its arcs allocated as the reader allocates them.
class map {
 public:
  map() : data_(new e00_data()) {}
  ~map() {
    e00::free_arcs(*data_);
    delete data_;
  }
  map& arc(int left, int right, const points& pts) {
    auto* a = static_cast<e00_arc*>(std::calloc(1, sizeof(e00_arc)));
    a->number = data_->arc_count + 1;
    a->left_polygon = left;
    a->right_polygon = right;
    a->point_count = static_cast<int>(pts.size());
    if (!pts.empty()) {
      a->points = static_cast<float*>(std::malloc(pts.size() * 2 * sizeof(float)));
      for (size_t i = 0; i < pts.size(); ++i) {
        a->points[2 * i] = pts[i].first;
        a->points[2 * i + 1] = pts[i].second;
      }
    }
    data_->arcs[data_->arc_count++] = a;
    return *this;
  }
  const e00_data& data() const { return *data_; }
  // As a new load does.
  void next_generation() { ++data_->generation; }

 private:
  e00_data* data_;
};

struct traced {
  e00_fill::outline_result result;
  points outline;
  float box[4];
};

traced trace(const map& m, int polygon, float max_gap = 0.5f, float resolution = 0.3f) {
  auto out = std::make_unique<e00_fill::vertex[]>(e00_fill::max_outline);
  traced t;
  e00::reset_box(t.box);
  t.result = e00_fill::trace_outline(m.data(), polygon, max_gap, resolution, out.get(), t.box);
  for (int i = 0; i < t.result.vertices; ++i) {
    EXPECT_EQ(out[i][2], 0);
    t.outline.push_back({float(out[i][0]), float(out[i][1])});
  }
  return t;
}

TEST(outline, chains_the_arcs_around_the_polygon_in_their_running_directions) {
  map m;
  m.arc(5, 1, {{0, 0}, {10, 0}})             // bottom, polygon on its left: forward
      .arc(2, 3, {{50, 50}, {60, 60}})       // another polygon's
      .arc(1, 5, {{0, 0}, {0, 10}})          // left side, polygon on its right: backward
      .arc(5, 1, {{10, 0}, {10, 10}, {0, 10}});  // right and top
  traced t = trace(m, 5);
  EXPECT_EQ(t.result.chained, 3);
  // Points within the resolution of the last one, such as each arc's start, are left out.
  EXPECT_EQ(t.outline, (points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_EQ(std::vector<float>(t.box, t.box + 4), (std::vector<float>{0, 10, 0, 10}));
}

TEST(outline, takes_the_nearest_start_next_and_the_first_of_equals) {
  map m;
  m.arc(5, 1, {{0, 0}, {10, 0}})
      .arc(5, 1, {{10.2f, 0}, {10, 20}})  // 0.2 from the end
      .arc(5, 1, {{10, 0.1f}, {10, 10}})  // 0.1 from the end: nearest
      .arc(5, 1, {{10, 10}, {0, 0}})
      .arc(5, 1, {{10, 10}, {5, 30}});  // as near as the one before it
  traced t = trace(m, 5, 0.5f, 0);
  EXPECT_EQ(t.result.chained, 3);  // then the nearest start lies 10.2 away
  EXPECT_EQ(t.outline, (points{{0, 0}, {10, 0}, {10, 0.1f}, {10, 10}, {0, 0}}));
}

TEST(outline, ends_the_chain_at_a_gap_wider_than_max_gap) {
  map m;
  m.arc(5, 1, {{0, 0}, {10, 0}}).arc(5, 1, {{10, 0}, {10, 10}}).arc(5, 1, {{8, 10}, {0, 0}});
  traced narrow = trace(m, 5, 0.5f);
  EXPECT_EQ(narrow.result.chained, 2);
  EXPECT_EQ(narrow.outline, (points{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(trace(m, 5, 2.0f).result.chained, 3);
}

TEST(outline, leaves_out_points_within_the_resolution_the_last_one_too) {
  map m;
  m.arc(5, 1, {{0, 0}, {0.1f, 0.1f}, {1, 0}, {1.2f, 0}});
  EXPECT_EQ(trace(m, 5, 0.5f, 0.3f).outline, (points{{0, 0}, {1, 0}}));
  EXPECT_EQ(trace(m, 5, 0.5f, 0.1f).outline, (points{{0, 0}, {0.1f, 0.1f}, {1, 0}, {1.2f, 0}}));
}

TEST(outline, stays_within_its_chain_and_outline_and_skips_arcs_without_points) {
  map m;
  m.arc(5, 1, {});
  for (int i = 0; i < e00_fill::max_chain + 5; ++i) m.arc(5, 1, {{float(i), 0}, {float(i + 1), 0}});
  traced chained = trace(m, 5, 0.5f, 0);
  EXPECT_EQ(chained.result.chained, e00_fill::max_chain);
  EXPECT_EQ(chained.outline.back(), (std::pair<float, float>{float(e00_fill::max_chain), 0}));

  map big;
  points many;
  for (int i = 0; i < e00_fill::max_outline + 10; ++i) many.push_back({float(i), 0});
  big.arc(5, 1, many);
  traced capped = trace(big, 5, 0.5f, 0);
  EXPECT_EQ(capped.result.vertices, e00_fill::max_outline);
  EXPECT_EQ(trace(big, 6).result.chained, 0);
}

// The renderer finds a polygon's arcs in an index taken once a load rather than walking the
// whole table for every polygon: the same arcs, in the same order and directions.
TEST(outline, an_index_taken_once_a_load_gives_the_arcs_that_a_walk_of_the_table_does) {
  map m;
  for (int i = 0; i < 40; ++i) {
    const float x = float(i);
    m.arc(i, i + 1, {{x, 0}, {x, 1}})                 // between two neighbours
        .arc(i + 1, i + 1, {{x, 1}, {x + 1, 1}})      // the same polygon on both sides
        .arc(1, i + 1, {{x + 1, 0}, {x, 0}});         // the outside
  }
  m.arc(7, 9, {});
  e00_fill::arc_index index;
  auto traced_by_index = [&](int polygon) {
    auto out = std::make_unique<e00_fill::vertex[]>(e00_fill::max_outline);
    float box[4];
    e00::reset_box(box);
    const auto& arcs = index.arcs_of(m.data(), polygon);
    e00_fill::outline_result r = e00_fill::trace_outline(
        arcs.data(), static_cast<int>(arcs.size()), 0.5f, 0, out.get(), box);
    points outline;
    for (int i = 0; i < r.vertices; ++i) outline.push_back({float(out[i][0]), float(out[i][1])});
    return std::make_pair(r.chained, outline);
  };
  for (int polygon = -1; polygon <= 42; ++polygon) {
    traced walked = trace(m, polygon, 0.5f, 0);
    auto indexed = traced_by_index(polygon);
    EXPECT_EQ(indexed.first, walked.result.chained) << polygon;
    EXPECT_EQ(indexed.second, walked.outline) << polygon;
  }
  // Another load is indexed anew.
  m.arc(50, 1, {{0, 0}, {5, 5}});
  EXPECT_TRUE(index.arcs_of(m.data(), 50).empty());
  m.next_generation();
  EXPECT_EQ(index.arcs_of(m.data(), 50).size(), 1u);
}

}  // namespace
