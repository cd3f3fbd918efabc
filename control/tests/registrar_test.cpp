/*
 * Loads probe plug-ins through the simulator fixture and checks what the registrar records: the
 * plug-in header, the info text layout and each registration's kind, name, label, type, slot index
 * and offset. It also checks that loading installs the console buffer on std::clog. ControlProbe
 * shows the common parameters first; ListProbe shows the seven list parameters inserted after
 * them, which pushes the probe's own parameters seven slots back.
 */
#include "control/registrar.h"

#include "control_test.h"
#include "sdk/consolebuf.h"

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <typeinfo>

using zelhost::param_kind;
using zelhost::reg_kind;

namespace {

class registrar_test : public control_testing::control_test {};

TEST(control_info_text, layout) {
  const std::string text = control_info_text("Wexley", "Formats a number.", "Long words.");
  // Name and version, the short and the long description come apart by blank lines, followed by an
  // $Id: line.
  EXPECT_EQ(text.rfind("Wexley 0.1\nFormats a number.\n\nLong words.\n\n$Id: ", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 3), " $\n");
  // The $Id: line ends in " $", and its newline is the last character of the text.
  EXPECT_EQ(text.find('\n', text.find("$Id: ")), text.size() - 1);
}

TEST_F(registrar_test, a_control_plugin_registers_its_common_part_first_and_its_info_text_last) {
  zelhost::plugin_file* p = load("ControlProbe");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "ControlProbe");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Control");
  // The user data takes exactly one slot.
  EXPECT_EQ(p->user_data_size, zel_slot_size);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  EXPECT_EQ(p->info_texts[0].second,
            control_info_text("ControlProbe", "Exposes a text for tests.", ""));

  struct expected {
    const char* name;
    reg_kind kind;
    param_kind type;
    const char* label;
    int index;
    bool hidden;
  };
  // index is the parameter slot, and the offset is index * zel_slot_size, or -1 where the
  // registration takes no slot.
  const expected table[] = {
      {"", reg_kind::user_data, param_kind::integer, "", 0, false},
      {"field_id", reg_kind::plugin_param, param_kind::string, "Field Identifier", 1, false},
      {"description", reg_kind::plugin_param, param_kind::string, "Description", 2, false},
      {"expert_mode", reg_kind::plugin_param, param_kind::boolean, "Show only in Expert Mode", 3,
       false},
      {"input", reg_kind::plugin_param, param_kind::string, "Input", 4, false},
      // A push button between two parameters takes no slot.
      {"refresh", reg_kind::push_button, param_kind::integer, "Refresh", -1, false},
      {"fields", reg_kind::plugin_param, param_kind::integer, "Fields", 5, false},
      {"aux", reg_kind::plugin_param, param_kind::string, "Aux", 6, false},
      // A hidden parameter still takes its slot.
      {"secret", reg_kind::plugin_param, param_kind::integer, "Secret", 7, true},
  };
  ASSERT_EQ(p->regs.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i];
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(r.kind, table[i].kind);
    // The user-data registration's name, label and type are left uncompared.
    if (r.kind != reg_kind::user_data) {
      EXPECT_EQ(r.name, table[i].name);
      EXPECT_EQ(r.label, table[i].label);
      EXPECT_EQ(r.type, table[i].type);
    }
    EXPECT_EQ(r.index, table[i].index);
    EXPECT_EQ(r.offset, table[i].index < 0 ? -1 : table[i].index * zel_slot_size);
    EXPECT_EQ(r.hidden, table[i].hidden);
  }
  const auto& field_id = p->regs[1];
  EXPECT_EQ(field_id.size1, 32);
  EXPECT_EQ(field_id.size2, 256);
  EXPECT_EQ(field_id.allowed, "");
  EXPECT_EQ(field_id.text_default, "");
  const auto& description = p->regs[2];
  EXPECT_EQ(description.size1, 64);
  EXPECT_EQ(description.size2, 256);
  EXPECT_EQ(p->regs[3].int_default, 0);
  // The refresh button's id here is 1.
  EXPECT_EQ(p->regs[5].button_id, 1);
}

TEST_F(registrar_test, a_control_plugin_file_carries_the_console) {
  ASSERT_NE(load("ControlProbe"), nullptr);
  std::streambuf* buffer = std::clog.rdbuf();
  ASSERT_NE(buffer, nullptr);
  // Compared by name: the buffer's class lives in the plug-in file's own copy of the code.
  EXPECT_STREQ(typeid(*buffer).name(), typeid(qvell::consolebuf).name());
  // The console passes its text on to the simulator's capture.
  log();
  std::clog << "through the console\n";
  EXPECT_EQ(log(), "through the console\n");
}

TEST_F(registrar_test, list_parameters_follow_the_common_ones) {
  zelhost::plugin_file* p = load("ListProbe");
  ASSERT_NE(p, nullptr);
  const struct { const char* name; const char* label; int def, min, max; } table[] = {
      {"custom_exposed_count", "Custom Number of exposed Rows", 0, 0, 0},
      {"exposed_count", "Number of exposed Rows", 0, 0, 65536},
      {"mutable_count", "Mutable Number of Rows", 1, 0, 0},
      {"custom_min_count", "Custom minimum Number of Rows", 0, 0, 0},
      {"min_count", "Minimum Number of Rows", 0, 0, 65536},
      {"custom_max_count", "Custom maximum Number of Rows", 0, 0, 0},
      {"max_count", "Maximum Number of Rows", 65536, 0, 65536},
  };
  for (size_t k = 0; k < std::size(table); ++k) {
    // List parameters start right after the four common registrations, at registration and slot
    // index 4.
    const auto& r = p->regs[4 + k];
    SCOPED_TRACE(table[k].name);
    EXPECT_EQ(r.name, table[k].name);
    EXPECT_EQ(r.label, table[k].label);
    EXPECT_EQ(r.index, 4 + static_cast<int>(k));
    EXPECT_EQ(r.int_default, table[k].def);
    EXPECT_EQ(r.int_min, table[k].min);
    EXPECT_EQ(r.int_max, table[k].max);
  }
  // The refresh button follows the list parameters, as registration 11 with id 4.
  EXPECT_EQ(p->regs[11].kind, reg_kind::push_button);
  EXPECT_EQ(p->regs[11].name, "refresh");
  EXPECT_EQ(p->regs[11].button_id, 4);
  // The probe's own parameters come behind: 28 bytes and 7 indices further on, in slots.
  EXPECT_EQ(p->find_param("input")->index, 11);
  EXPECT_EQ(p->find_param("input")->offset, 11 * zel_slot_size);
}

}  // namespace
