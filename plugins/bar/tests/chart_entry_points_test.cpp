/*
 * Tests chart_entry_points with probe, whose constructor, destructor and members append to events.
 * block is value-initialised, so it starts zero-filled like a block the host hands out, and
 * TearDown destroys any object left. The tests check that calls reach the object only between
 * init_function and cleanup_function. They also check that exceptions, standard or not, are
 * printed under the plug-in name "Probe" while the entry point still returns 0.
 */
#include "plugins/bar/chart_entry_points.h"

#include "plugins/bar/instance_block.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what the entry points did to it in a log shared with the test.
std::vector<std::string> events;

class probe {
 public:
  explicit probe(param_slot*) { events.push_back("built"); }
  ~probe() { events.push_back("destroyed"); }
  void created() { events.push_back("created"); }
  void per_field() { events.push_back("field"); }
  void action(int id) const { events.push_back("action " + std::to_string(id)); }
  void fail(int kind) {
    if (kind == 0) throw std::runtime_error("no room");
    throw kind;
  }
};

using probe_block = instance_block<2, probe>;
constexpr chart_entry_points<probe_block> entries("Probe");

void register_probe() { throw std::runtime_error("cannot register"); }

class chart_entry_points_test : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  void TearDown() override { block.destroy(); }
  // The host hands out zero-filled blocks.
  probe_block block{};
};

TEST_F(chart_entry_points_test, calls_reach_the_object_only_while_it_lives) {
  // constructed is still 0, so the call finds no object and logs nothing.
  EXPECT_EQ(entries.call(&block, &probe::per_field), 0);
  EXPECT_EQ(entries.init_function(&block, &probe::created), 0);
  EXPECT_EQ(entries.call(&block, &probe::per_field), 0);
  EXPECT_EQ(entries.call(&block, &probe::action, 7), 0);
  EXPECT_EQ(entries.cleanup_function(&block), 0);
  EXPECT_EQ(entries.call(&block, &probe::per_field), 0);
  // A second cleanup finds no object, so "destroyed" is logged once.
  EXPECT_EQ(entries.cleanup_function(&block), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"built", "created", "field", "action 7",
                                              "destroyed"}));
  // Without a creation member the object is only built.
  events.clear();
  // init_function after cleanup builds a new object.
  EXPECT_EQ(entries.init_function(&block), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"built"}));
}

TEST_F(chart_entry_points_test, exceptions_are_reported_under_the_plugin_name_and_go_no_further) {
  entries.init_function(&block);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(entries.call(&block, &probe::fail, 0), 0);
  EXPECT_EQ(entries.call(&block, &probe::fail, 1), 0);
  // The function given to init throws; its message is printed like the others.
  EXPECT_EQ(entries.init(register_probe), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Probe: no room\nProbe: unknown exception\nProbe: cannot register\n");
}

}  // namespace
