#pragma once
// A fixture for end-to-end tests of control plug-ins: a hub to send requests to, parameters read
// and set by name as the host does, the command log since a mark, and a check of a control
// plug-in's registrations against a table.
#include "host_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelhost::testing {

class control_plugin_test : public host_test {
 protected:
  // One row of a registration table: what the host recorded for one parameter.
  struct expected_parameter {
    std::string name;
    std::string label;
    param_kind kind;
    std::string def;           // the default as the host's GET answers it
    int size1 = 0, size2 = 0;  // strings only
  };

  // A parameter of an outside plug-in declared as a stub.
  static registration stub_parameter(param_kind kind, const char* name, int max_length = 256) {
    registration r;
    r.type = kind;
    r.name = name;
    r.size1 = r.size2 = max_length;
    return r;
  }

  std::string param(int id, const std::string& name) {
    std::string v;
    h.get_parameter(inst(id), name, v);
    return v;
  }
  // As the editor or a "SET" command sets it: the owner hears of the change.
  void set_param(int id, const std::string& name, const std::string& value) {
    h.set_parameter(inst(id), name, value, true);
  }
  // A request into a hub's `in`, as a control application sends it; the hub's result.
  std::string request(int hub, const std::string& text) {
    set_param(hub, "in", text);
    return param(hub, "result");
  }
  std::string ref(const std::string& path) { return "#" + std::to_string(h.find_path(path)); }
  std::string ref(int id) { return "#" + std::to_string(id); }

  // Commands sent from now on are those after the mark.
  size_t mark() { return h.command_log.size(); }
  std::vector<std::string> commands_since(size_t from) {
    return std::vector<std::string>(h.command_log.begin() + static_cast<long>(from),
                                    h.command_log.end());
  }

  static std::string default_text(const registration& r) {
    switch (r.type) {
      case param_kind::floating:
        return format_float(r.float_default);
      case param_kind::boolean:
      case param_kind::integer:
      case param_kind::radio:
        return std::to_string(r.int_default);
      default:
        return r.text_default;
    }
  }

  // The plug-in's own parameters (after the three common ones), in order, as the table says,
  // and its info text: name, version, short and long text.
  void expect_control_registration(const std::string& plugin, const std::string& short_text,
                                   const std::string& long_text,
                                   const std::vector<expected_parameter>& own) {
    plugin_file* p = load(plugin);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, 2);
    EXPECT_EQ(p->folder, "Control");
    std::vector<const registration*> params;
    for (const auto& r : p->regs)
      if (r.kind == reg_kind::plugin_param) params.push_back(&r);
    ASSERT_EQ(params.size(), 3 + own.size());
    EXPECT_EQ(params[0]->name, "field_id");
    for (size_t i = 0; i < own.size(); ++i) {
      const registration& r = *params[3 + i];
      SCOPED_TRACE(own[i].name);
      EXPECT_EQ(r.name, own[i].name);
      EXPECT_EQ(r.label, own[i].label);
      EXPECT_EQ(r.type, own[i].kind);
      EXPECT_EQ(default_text(r), own[i].def);
      EXPECT_EQ(r.index, static_cast<int>(4 + i));
      EXPECT_FALSE(r.hidden);
      if (r.type == param_kind::string) {
        EXPECT_EQ(r.size1, own[i].size1);
        EXPECT_EQ(r.size2, own[i].size2);
        EXPECT_EQ(r.allowed, "");
      }
    }
    ASSERT_EQ(p->info_texts.size(), 1u);
    EXPECT_EQ(p->info_texts[0].first, "info");
    EXPECT_EQ(p->info_texts[0].second.rfind(
                  plugin + " 0.1\n" + short_text + "\n\n" + long_text + "\n\n$Id: ", 0),
              0u)
        << p->info_texts[0].second;
    std::vector<std::string> exported;
    for (const auto& e : p->entries) exported.push_back(e.first);
    EXPECT_EQ(exported, (std::vector<std::string>{
                            "PLUGIN_CHANGED_CALLBACK", "PLUGIN_CLEANUP_FUNCTION",
                            "PLUGIN_DISPATCHER_CALLBACK", "PLUGIN_EXEC_ACTION", "PLUGIN_GUI_STATUS",
                            "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION"}));
  }
};

}  // namespace zelhost::testing
