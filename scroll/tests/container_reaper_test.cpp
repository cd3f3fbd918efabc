// Containers the scroll lets go of are deleted a bounded number a field: the rest wait hidden
// (when asked) and go on later fields, the newest first, or all at once when flushed.
#include "scroll/container_reaper.h"

#include "zelhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(container_reaper, deletes_a_share_a_field_and_hides_what_waits) {
  zelhost::host& h = zelhost::host::get();
  h.reset();
  const int group = h.add_container(-1, "group");
  std::vector<int> ids;
  for (int i = 0; i < 7; ++i) ids.push_back(h.add_container(group, "c" + std::to_string(i)));
  auto alive = [&] {
    std::vector<std::string> names;
    for (int id : h.find_container(group)->children) names.push_back(h.find_container(id)->name);
    return names;
  };

  scroll::container_reaper reaper(2);
  reaper.start_field();
  for (int i = 0; i < 5; ++i) reaper.bury(CONTAINER(ids[static_cast<size_t>(i)]), i != 4);
  reaper.bury(CONTAINER(), true);  // nothing to delete: takes no share
  // Two deleted at once; of the three kept, those to hide are hidden.
  EXPECT_EQ(alive(), (std::vector<std::string>{"c2", "c3", "c4", "c5", "c6"}));
  EXPECT_FALSE(h.find_container(ids[2])->active);
  EXPECT_FALSE(h.find_container(ids[3])->active);
  EXPECT_TRUE(h.find_container(ids[4])->active);
  EXPECT_EQ(reaper.waiting(), 3u);

  reaper.start_field();  // the newest two
  EXPECT_EQ(alive(), (std::vector<std::string>{"c2", "c5", "c6"}));
  // The field's share is spent: the next one waits.
  reaper.bury(CONTAINER(ids[5]), false);
  EXPECT_EQ(reaper.waiting(), 2u);
  // A container that went meanwhile (with its group, say) is passed over.
  h.delete_container(ids[2]);
  reaper.flush();
  EXPECT_EQ(alive(), std::vector<std::string>{"c6"});
  EXPECT_EQ(reaper.waiting(), 0u);
}

}  // namespace
