#include "zelhost/id_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using table = zelhost::id_table<int>;

// Ids given out in rising order and forgotten at random, as the host's objects are, with now and
// then a fresh start from id 1: after every step the table finds exactly what an ordered map
// holds, and keeps no page of ids that are all gone.
TEST(id_table_test, finds_what_an_ordered_map_holds_through_random_churn) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    table t;
    std::map<int, int> oracle;
    int next = 1;
    for (int step = 0; step < 20000; ++step) {
      const unsigned what = random() % 100;
      if (what < 55 || oracle.empty()) {
        const int id = next++;
        t[id] = id * 7;
        oracle[id] = id * 7;
      } else if (what < 95) {
        // Mostly the newest, sometimes any: long-lived ids pin their pages.
        auto victim = oracle.end();
        if (random() % 4 == 0)
          victim = std::next(oracle.begin(), static_cast<long>(random() % oracle.size()));
        else
          --victim;
        EXPECT_TRUE(t.erase(victim->first));
        EXPECT_FALSE(t.erase(victim->first));
        oracle.erase(victim);
      } else if (what < 99) {
        // A value changed through the slot found.
        const int id = oracle.rbegin()->first;
        ASSERT_NE(t.find(id), nullptr);
        *t.find(id) += 1;
        oracle[id] += 1;
      } else if (step % 7 == 0) {
        // A fresh start: every id forgotten, the next ones given from 1 again.
        for (const auto& [id, value] : oracle) t.erase(id);
        oracle.clear();
        next = 1;
        EXPECT_EQ(t.pages(), 0u);
      }
      ASSERT_EQ(t.size(), oracle.size());
      ASSERT_EQ(t.highest(), oracle.empty() ? 0 : oracle.rbegin()->first);
    }
    for (int id = -2; id < next + 2 * table::page_size; ++id) {
      auto held = oracle.find(id);
      const int* found = t.find(id);
      ASSERT_EQ(found != nullptr, held != oracle.end()) << "id " << id;
      if (found) {
        EXPECT_EQ(*found, held->second) << "id " << id;
      }
    }
    std::map<int, int> pages;
    for (const auto& [id, value] : oracle) ++pages[id / table::page_size];
    EXPECT_EQ(t.pages(), pages.size());
  }
}

TEST(id_table_test, a_slot_made_again_starts_empty_and_far_ids_cost_only_their_page) {
  table t;
  t[5] = 9;
  EXPECT_TRUE(t.erase(5));
  EXPECT_EQ(t[5], 0);
  t[1000000] = 1;
  EXPECT_EQ(t.pages(), 2u);
  EXPECT_EQ(t.highest(), 1000000);
  EXPECT_EQ(t.find(999999), nullptr);
  EXPECT_EQ(t.find(-1), nullptr);
  EXPECT_FALSE(t.erase(-1));
  EXPECT_FALSE(t.erase(2000000));
}

}  // namespace
