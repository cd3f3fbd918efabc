// Instances created on a container and deleted again, many times with fields between, leave
// nothing behind: neither records in the simulator's stores nor memory held by the plug-in or
// the host. Growth is measured, not time: the bytes the allocator holds for the program
// (the sanitizer's count in sanitized builds, mallinfo2 otherwise) after many cycles.
#include "host_test.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"
#include "zelhost/view.h"

#include <malloc.h>

#include <cstddef>
#include <string>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

size_t allocated_bytes() {
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}

constexpr int warm_up_cycles = 30;
constexpr int measured_cycles = 300;
// Far below what one kept record, string or list node costs a cycle, far above noise.
constexpr double allowed_bytes_per_cycle = 16;

struct record_counts {
  size_t containers, instances, objects, animations, channels, keys, directors, materials,
      textures, values;
  bool operator==(const record_counts& o) const {
    return containers == o.containers && instances == o.instances && objects == o.objects &&
           animations == o.animations && channels == o.channels && keys == o.keys &&
           directors == o.directors && materials == o.materials && textures == o.textures &&
           values == o.values;
  }
};

std::ostream& operator<<(std::ostream& os, const record_counts& c) {
  return os << "containers " << c.containers << ", instances " << c.instances << ", objects "
            << c.objects << ", animations " << c.animations << ", channels " << c.channels
            << ", keys " << c.keys << ", directors " << c.directors << ", materials "
            << c.materials << ", textures " << c.textures << ", values " << c.values;
}

class churn_test : public zelhost::testing::host_test,
                   public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    host_test::SetUp();
    h.record_calls = false;
  }
  void TearDown() override {
    h.record_calls = true;
    host_test::TearDown();
  }
  // What the simulator records for tests to read is emptied each cycle: it is no retention.
  void drop_records() {
    h.take_log();
    h.command_log.clear();
    h.gui_errors.clear();
    h.gui_commands.clear();
    h.gui_shown.clear();
    h.diagnostics.clear();
    h.calls.clear();
    zelhost::view_store::get().system.container_updates.clear();
  }
  record_counts counts() const {
    const auto& s = zelhost::stage_store::get();
    const auto& surfaces = zelhost::surface_store::get();
    return {h.containers.size(), h.instances.size(), h.object_count(), s.animations.size(),
            s.channels.size(), s.keys.size(), s.directors.size(), surfaces.materials.size(),
            surfaces.textures.size(), surfaces.values.size()};
  }
  void cycle(int box, const char* plugin) {
    int id = h.add_function(box, plugin);
    ASSERT_GE(id, 0) << "cannot create " << plugin;
    h.render_fields(2);
    h.delete_instance(id);
    h.render_fields(1);
    drop_records();
  }
};

TEST_P(churn_test, an_instance_created_and_deleted_again_leaves_nothing_behind) {
  const char* plugin = GetParam();
  ASSERT_NE(load(plugin), nullptr);
  int box = container("$churn$box");
  for (int i = 0; i < warm_up_cycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle(box, plugin));
  const record_counts before = counts();
  const size_t bytes_before = allocated_bytes();
  for (int i = 0; i < measured_cycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle(box, plugin));
  const size_t bytes_after = allocated_bytes();
  EXPECT_EQ(counts(), before);
  const double growth = (static_cast<double>(bytes_after) - static_cast<double>(bytes_before)) /
                        measured_cycles;
  EXPECT_LT(growth, allowed_bytes_per_cycle) << plugin << " keeps bytes each cycle";
}

// The scroll, the cloth and every control plug-in.
INSTANTIATE_TEST_SUITE_P(
    plugins, churn_test,
    ::testing::Values("Ambrel", "Cloth", "Abrant", "Betony", "Brisco", "Calder", "Corvin",
                      "Delmar", "Dorvik", "Farrow", "Fennick", "Gilder", "Halvor", "Hollis",
                      "Ivrel", "Jessop", "Kestra", "Kirwan", "Lomond", "Marrek", "Morven",
                      "Nessel", "Orrin", "Pellam", "Quillon", "Rendal", "Sorrel", "Tavish",
                      "Ulbrin", "Varden", "Wexley", "Yarrel", "Zindel"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
