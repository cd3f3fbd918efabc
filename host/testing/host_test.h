#pragma once
// The fixture most tests start from: a fresh scene in the simulated host, plug-ins loaded from
// the build's plug-in folder, and helpers to send commands and read what plug-ins left behind.
#include "zelhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelhost::testing {

class host_test : public ::testing::Test {
 protected:
  host& h = host::get();

  void SetUp() override {
    h.reset();
    h.plugin_dir = ZEL_PLUGIN_DIR;
    h.take_log();
  }
  // A plug-in fault the renderer would not forgive fails the test that met it; a test that
  // makes one on purpose clears h.faults once it has checked it.
  void TearDown() override {
    for (const auto& fault : h.faults.texts()) ADD_FAILURE() << "host: " << fault;
    h.reset();
  }

  plugin_file* load(const std::string& name) {
    plugin_file* p = h.load(name);
    EXPECT_NE(p, nullptr) << "cannot load " << name << ": " << h.log;
    return p;
  }
  int container(const std::string& path) { return h.ensure_path(path); }
  // Puts plug-in NAME on container PATH (created where missing); the instance's id.
  int function(const std::string& path, const std::string& name) {
    load(name);
    return h.add_function(h.ensure_path(path), name);
  }
  instance& inst(int id) { return *h.find_instance(id); }

  command_result send(const std::string& text) { return h.command(text); }
  void set(const std::string& path, const std::string& value) {
    h.command("0 " + path + " SET " + value);
  }
  std::string get(const std::string& path) { return h.command("1 " + path + " GET").answer; }
  // What the plug-ins wrote to the log stream since the last call.
  std::string log() { return h.take_log(); }
  // The host calls recorded since the last call, as "name(args)".
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const auto& c : h.calls) out.push_back(c.text());
    h.calls.clear();
    return out;
  }
};

}  // namespace zelhost::testing
