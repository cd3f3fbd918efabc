// A stand-in hub for the framework's tests: registered as "Elmora" (the framework finds hubs by
// that name) but built only into the tests' own plug-in folder. It answers the framework's
// messages the way a hub does and writes one log line for each, so that tests can follow what
// a binding sends:
//   hub <container>: create id=<id> outer=<0|1> container=#<id> function=#<id> extra=<text>
//       command=<text> descriptor=<text>
//   hub <container>: free <id>            (or "free unknown <id>")
//   hub <container>: name? #<container>   (answered with name_answer, when not empty)
//   hub <container>: number?              (answered with number_answer)
#include "control/messages.h"
#include "control/parameter_slot.h"
#include "control/registrar.h"
#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/zelutil.h"

#include <iostream>
#include <map>
#include <string>

namespace {

parameter_slot user_slot, namespace_slot, name_answer_slot, number_answer_slot, refuse_slot;

struct fake_hub {
  std::string name;
  std::int32_t next_id = 1;
  std::map<std::int32_t, std::string> live;
  std::string answer;  // keeps the name answer alive for the asker
};

std::string text_of(const char* p) { return p ? p : ""; }

std::string function_of(const boost::any* holder) {
  if (!holder) return "none";
  if (const FUNCTION* f = boost::any_cast<FUNCTION>(holder)) return "#" + std::to_string(f->get_id());
  return holder->empty() ? "empty" : "other";
}

}  // namespace

extern "C" {

int PLUGIN_INIT() {
  tkRegisterPlugin("Elmora");
  tkRegisterPluginType(2);
  tkRegisterPluginFolder("Control");
  plugin_registrar r;
  user_slot = r.register_user_data();
  namespace_slot = r.register_string("namespace", "Namespace prefix", "", 64, 256, "");
  name_answer_slot = r.register_string("name_answer", "Name answer", "", 64, 1024, "");
  number_answer_slot = r.register_int("number_answer", "Number answer", 1, 0, 1000000);
  refuse_slot = r.register_bool("refuse", "Refuse entries", false);
  return 1;
}

int PLUGIN_INIT_FUNCTION(void* data) {
  auto* hub = new fake_hub;
  CONTAINER own;
  own.get_local();
  try {
    hub->name = zelutil::get_container_name(own);
  } catch (const zelutil::name_lookup_failure&) {
    hub->name = "?";
  }
  set_pointer(data, user_slot, hub);
  return 1;
}

int PLUGIN_CLEANUP_FUNCTION(void* data) {
  delete get_pointer<fake_hub>(data, user_slot);
  set_pointer<fake_hub>(data, user_slot, nullptr);
  return 1;
}

int PLUGIN_DISPATCHER_CALLBACK(void* data, int message, zel_word arg, zel_word reply) {
  fake_hub* hub = get_pointer<fake_hub>(data, user_slot);
  if (!hub) return 0;
  std::clog << "hub " << hub->name << ": ";
  switch (message) {
    case control_message::create_entry: {
      const auto& r = *reinterpret_cast<const create_entry_record*>(arg);
      std::int32_t id = get_bool(data, refuse_slot) ? 0 : hub->next_id++;
      if (id) hub->live[id] = text_of(r.descriptor);
      *reinterpret_cast<entry_id_answer*>(reply) = id;
      std::clog << "create id=" << id << " outer=" << r.outer << " container=#" << r.container_id
                << " function=" << function_of(r.function) << " extra=" << text_of(r.extra_text)
                << " command=" << text_of(r.on_change_command)
                << " descriptor=" << text_of(r.descriptor) << "\n";
      return 1;
    }
    case control_message::free_entry: {
      auto id = static_cast<std::int32_t>(arg);
      bool known = hub->live.erase(id) > 0;
      std::clog << "free " << (known ? "" : "unknown ") << id << "\n";
      return 1;
    }
    case control_message::default_field_name: {
      std::clog << "name? #" << arg << "\n";
      hub->answer = get_text_or_empty(data, name_answer_slot);
      if (!hub->answer.empty()) *reinterpret_cast<field_name_answer*>(reply) = hub->answer.c_str();
      return 1;
    }
    case control_message::default_field_number: {
      std::clog << "number?\n";
      *reinterpret_cast<field_number_answer*>(reply) =
          static_cast<field_number_answer>(get_int(data, number_answer_slot));
      return 1;
    }
    default:
      std::clog << "message " << message << "\n";
      return 0;
  }
}

}  // extern "C"
