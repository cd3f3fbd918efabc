// Instances created on a container and deleted again, many times with fields between, leave
// nothing behind: neither records in the simulator's stores nor memory held by the plug-in or
// the host, whose lists of what plug-ins did keep their newest entries only. Growth is
// measured, not time: the bytes the allocator holds for the program (the sanitizer's count in
// sanitized builds, mallinfo2 otherwise) after many cycles.
#include "host_test.h"
#include "zelhost/stage.h"
#include "zelhost/surface.h"
#include "zelhost/view.h"

#include <malloc.h>

#include <cstddef>
#include <iostream>
#include <string>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

size_t allocated_bytes() {
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  return mallinfo2().uordblks;
}

constexpr int warm_up_cycles = 20;
constexpr int measured_cycles = 150;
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

class churn : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    saved_limit_ = h.record_limit;
    h.record_limit = 20;
  }
  void TearDown() override {
    h.record_limit = saved_limit_;
    host_test::TearDown();
  }
  // The log stream is a text that tests take as they read it.
  void drop_records() { h.take_log(); }
  record_counts counts() const {
    const auto& s = zelhost::stage_store::get();
    const auto& surfaces = zelhost::surface_store::get();
    return {h.containers.size(), h.instances.size(), h.object_count(), s.animations.size(),
            s.channels.size(), s.keys.size(), s.directors.size(), surfaces.materials.size(),
            surfaces.textures.size(), surfaces.values.size()};
  }
  size_t saved_limit_ = 0;
  // Runs round warm_up times, then measured_cycles times while counting; the records must be
  // as they were, and the bytes the allocator holds grown by so much a cycle (returned).
  template <typename Round>
  double growth_per_cycle(Round round, int warm_up) {
    for (int i = 0; i < warm_up; ++i) {
      round();
      if (::testing::Test::HasFatalFailure()) return 0;
    }
    const record_counts before = counts();
    const size_t bytes_before = allocated_bytes();
    for (int i = 0; i < measured_cycles; ++i) {
      round();
      if (::testing::Test::HasFatalFailure()) return 0;
    }
    const size_t bytes_after = allocated_bytes();
    EXPECT_EQ(counts(), before);
    return (static_cast<double>(bytes_after) - static_cast<double>(bytes_before)) /
           measured_cycles;
  }
  // An instance of the plug-in on box, as the kind it registered: a geometry or a function.
  int add(int box, const char* plugin) {
    const zelhost::plugin_file* p = h.plugin(plugin);
    return p && p->type == 1 ? h.set_geometry(box, plugin) : h.add_function(box, plugin);
  }
  void cycle(int box, const char* plugin) {
    int id = add(box, plugin);
    ASSERT_GE(id, 0) << "cannot create " << plugin;
    h.render_fields(2);
    h.delete_instance(id);
    h.render_fields(1);
    drop_records();
  }
};

class churn_test : public churn, public ::testing::WithParamInterface<const char*> {};

TEST_P(churn_test, an_instance_created_and_deleted_again_leaves_nothing_behind) {
  const char* plugin = GetParam();
  ASSERT_NE(load(plugin), nullptr);
  int box = container("$churn$box");
  const double growth = growth_per_cycle([&] { cycle(box, plugin); }, warm_up_cycles);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_LT(growth, allowed_bytes_per_cycle) << plugin << " keeps bytes each cycle";
}

// A control plug-in on a container of its own below a hub that stays: each control's
// container is a new one, and the hub must not keep a record for every container a control
// plug-in ever sat on.
TEST_F(churn, control_plug_ins_on_new_containers_below_a_hub_leave_nothing_behind) {
  for (const char* plugin : {"Wexley", "Calder"}) {
    SCOPED_TRACE(plugin);
    ASSERT_NE(load(plugin), nullptr);
    h.add_function(container("$hub"), "Elmora");
    auto round = [&] {
      int box = container("$hub$box");
      ASSERT_GE(h.add_function(box, plugin), 0);
      h.render_fields(1);
      h.delete_container(box);
      drop_records();
    };
    const double growth = growth_per_cycle(round, warm_up_cycles);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LT(growth, allowed_bytes_per_cycle) << plugin << " keeps bytes each cycle";
    h.delete_container(h.find_path("$hub"));
  }
}

// Rows of a list come and go below a hub that stays: each row is a container with a hub of its
// own and a control plug-in, whose field the list reports to the hub above by the control's
// container. The hub above must not keep a name for every row container that ever was.
TEST_F(churn, list_rows_with_a_control_below_a_hub_that_stays_leave_nothing_behind) {
  int top = h.add_function(container("$show"), "Elmora");
  int list = h.add_function(container("$show$list"), "Calder");
  ASSERT_GE(list, 0);
  h.set_parameter(*h.find_instance(list), "field_id", "rows", true);
  int n = 0;
  auto round = [&] {
    const std::string path = "$show$list$row" + std::to_string(n++);
    int row = container(path);
    ASSERT_GE(h.add_function(row, "Elmora"), 0);
    h.set_geometry(row, "Text");
    int cell = h.add_function(row, "Wexley");
    ASSERT_GE(cell, 0);
    h.set_parameter(*h.find_instance(cell), "field_id", "score", true);
    h.set_parameter(*h.find_instance(top), "in", "WITH rows INDEX 0 ON GET score", true);
    h.render_fields(1);
    h.delete_container(row);
    drop_records();
  };
  // Longer than the others: the first hundred rows still grow the host's and the hub's tables
  // to the size they keep.
  const double growth = growth_per_cycle(round, 5 * warm_up_cycles);
  ASSERT_FALSE(HasFatalFailure());
  std::cout << "list row churn: " << growth << " bytes a cycle\n";
  EXPECT_LT(growth, allowed_bytes_per_cycle) << "the hub keeps bytes for each row";
  std::string result;
  h.get_parameter(*h.find_instance(top), "result", result);
  EXPECT_EQ(result, "1.0");
}

// A container deleted with its plug-ins takes along what they built on and below it: the
// toggle's placeholders with their animations, channels and keys.
TEST_F(churn, a_container_deleted_with_its_plug_ins_leaves_no_records) {
  for (const char* plugin : {"Toggle", "Ambrel", "Cloth", "Wexley"}) {
    SCOPED_TRACE(plugin);
    ASSERT_NE(load(plugin), nullptr);
    auto round = [&] {
      int box = container("$show$box");
      ASSERT_GE(add(box, plugin), 0);
      h.render_fields(2);
      h.delete_container(box);
      drop_records();
    };
    ASSERT_NO_FATAL_FAILURE(round());
    const record_counts before = counts();
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(round());
    EXPECT_EQ(counts(), before);
  }
}

// A container is deleted, or its scene loaded again or closed, as one: its plug-ins are
// cleaned up with the others of the container still there, whichever order they sit in, so
// that a control plug-in (or the scroll) freeing its entries in a hub on its own container does
// not find the hub's id gone and take it for a hub removed on its own.
TEST_F(churn, a_container_goes_with_its_hub_and_the_plug_ins_registered_with_it_as_one) {
  struct plugin {
    const char* name;
    bool geometry;
  };
  struct layout {
    const char* what;
    std::vector<plugin> plugins;  // on the top container $box, in this order
  };
  const std::vector<layout> layouts = {
      {"hub, then a control", {{"Elmora", false}, {"Wexley", false}}},
      {"a control, then its hub", {{"Wexley", false}, {"Elmora", false}}},
      {"a list row: hub, switch, control", {{"Elmora", false}, {"Yarbic", false}, {"Dorvik", false}}},
      {"the scroll and the hub it made", {{"Ambrel", true}}},
  };
  h.declare_stub("Yarbic", 2, {});
  enum class ending { deleted, reloaded, taken_down };
  for (const layout& l : layouts)
    for (ending end : {ending::deleted, ending::reloaded, ending::taken_down}) {
      SCOPED_TRACE(std::string(l.what) + (end == ending::deleted    ? ", deleted"
                                          : end == ending::reloaded ? ", reloaded"
                                                                    : ", taken down"));
      h.reset();
      int box = container("$box");
      for (const plugin& p : l.plugins) {
        if (p.name != std::string("Yarbic")) ASSERT_NE(load(p.name), nullptr);
        ASSERT_GE(p.geometry ? h.set_geometry(box, p.name) : h.add_function(box, p.name), 0);
      }
      h.render_fields(1);
      h.take_log();
      if (end == ending::deleted) h.delete_container(box);
      if (end == ending::reloaded) h.reload_scene();
      if (end == ending::taken_down) h.take_down();
      EXPECT_EQ(h.take_log().find("not valid on free"), std::string::npos);
    }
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
