// Containers the scroll lets go of are deleted a bounded number a field: the rest wait hidden
// (when asked) and go on later fields, the newest first, or all at once when flushed.
#include "scroll/container_reaper.h"

#include "zelhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(container_reaper, deletes_within_the_fields_allowance_and_hides_what_waits) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  const int group = h.add_container(-1, "group");
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(h.add_container(group, "c" + std::to_string(i)));
  auto alive = [&] {
    std::vector<std::string> names;
    for (int id : h.find_container(group)->children) names.push_back(h.find_container(id)->name);
    return names;
  };

  // An allowance of four deletions a field.
  scroll::field_budget budget(4 * scroll::field_budget::deletion_cost);
  scroll::container_reaper reaper(budget);
  budget.start_field();
  reaper.start_field();
  for (int i = 0; i < 7; ++i) reaper.bury(CONTAINER(ids[static_cast<size_t>(i)]), i != 6);
  reaper.bury(CONTAINER(), true);  // nothing to delete: takes no share
  // Four deleted at once; of the three kept, those to hide are hidden.
  EXPECT_EQ(alive(), (std::vector<std::string>{"c4", "c5", "c6", "c7", "c8", "c9"}));
  EXPECT_FALSE(h.find_container(ids[4])->active);
  EXPECT_FALSE(h.find_container(ids[5])->active);
  EXPECT_TRUE(h.find_container(ids[6])->active);
  EXPECT_EQ(reaper.waiting(), 3u);

  // The next field deletes the newest two of them, half its allowance; the other half goes to
  // what is let go of in the field.
  budget.start_field();
  reaper.start_field();
  EXPECT_EQ(alive(), (std::vector<std::string>{"c4", "c7", "c8", "c9"}));
  reaper.bury(CONTAINER(ids[7]), false);
  reaper.bury(CONTAINER(ids[8]), false);
  EXPECT_EQ(alive(), (std::vector<std::string>{"c4", "c9"}));
  // The field's allowance is spent: the next one waits; so does all after a hold.
  reaper.bury(CONTAINER(ids[9]), false);
  EXPECT_EQ(reaper.waiting(), 2u);
  // A container that went meanwhile (with its group, say) is passed over.
  h.delete_container(ids[4]);
  reaper.flush();
  EXPECT_EQ(alive(), std::vector<std::string>{});
  EXPECT_EQ(reaper.waiting(), 0u);
}

}  // namespace
