#pragma once
// The scene most scroll tests start from: a hub on $show and the scroll Ambrel as the geometry
// of $show$scroll, with prototypes in the host's object pool, the outside element function
// AmbrelElement as a stub, and helpers to hand the scroll element data and read where its
// copies stand.
#include "host_test.h"
#include "zelhost/objects.h"
#include "zelhost/stage.h"
#include "zelhost/view.h"

#include <string>
#include <vector>

namespace ambrel_testing {

using zelhost::param_kind;
using zelhost::registration;

inline registration stub_param(param_kind kind, const std::string& name, int length = 0) {
  registration r;
  r.type = kind;
  r.name = name;
  r.size1 = r.size2 = length;
  return r;
}

// The element function as the scroll's call sites fix it.
inline void declare_element_function(zelhost::host& h) {
  std::vector<registration> params = {stub_param(param_kind::string, "prototype", 256),
                                      stub_param(param_kind::floating, "spaceBefore"),
                                      stub_param(param_kind::floating, "spaceAfter")};
  for (int i = 0; i < 5; ++i) {
    const std::string e = "ease" + std::to_string(i) + "_";
    params.push_back(stub_param(param_kind::boolean, e + "enabled"));
    params.push_back(stub_param(param_kind::string, e + "id", 64));
    for (const char* v : {"out_length", "in_length", "pause_time", "element_alignment",
                          "screen_alignment"})
      params.push_back(stub_param(param_kind::floating, e + v));
  }
  h.declare_stub("AmbrelElement", 2, params);
}

struct xyz {
  float x, y, z;
  bool operator==(const xyz& o) const { return x == o.x && y == o.y && z == o.z; }
};
inline std::ostream& operator<<(std::ostream& out, const xyz& v) {
  return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// One element of the credit list in XML; inner goes into the element after its prototype.
inline std::string element(const std::string& name, const std::string& prototype,
                           const std::string& inner = "") {
  return "<element name=\"" + name + "\"><zel><front><scene>" + prototype +
         "</scene></front></zel>" + inner + "</element>";
}
inline std::string data_of(const std::string& fields) { return "<data>" + fields + "</data>"; }
inline std::string value(const std::string& name, const std::string& text) {
  return "<entry name=\"" + name + "\">" + text + "</entry>";
}
inline std::string ease(const std::string& name, const std::string& values) {
  return "<entry name=\"" + name + "\" type=\"ease_point\">" + values + "</entry>";
}
inline std::string scroll_data(const std::string& values) {
  return "<entry name=\"scroll\" type=\"scroll_data\">" + values + "</entry>";
}

class ambrel_test : public zelhost::testing::host_test {
 protected:
  const std::string show = "$show";
  const std::string scroll = "$show$scroll";
  const std::string hub_in = "$show*FUNCTION*Elmora*in";
  int pool_scene = -1;
  int scroll_id = -1;  // the scroll's geometry instance

  void SetUp() override {
    host_test::SetUp();
    declare_element_function(h);
    zelhost::view_store::get().system = zelhost::system_state();
    pool_scene = h.new_scene("Pool");
    load("Elmora");
    load("Ambrel");
  }
  void TearDown() override {
    zelhost::view_store::get().system = zelhost::system_state();
    host_test::TearDown();
  }

  // A block of width x height in the pool under location: a child whose text of width / 10
  // characters is scaled to the height.
  void pool_block(const std::string& location, int width, float height) {
    int top = h.add_container(-1, "block", pool_scene);
    int shape = h.add_container(top, "shape", pool_scene);
    h.set_geometry(shape, "Text", {{"text", std::string(static_cast<size_t>(width / 10), 'x')}});
    h.find_container(shape)->scaling[1] = height / 20;
    zelhost::object_pool::get().save(location, top);
  }

  // A text line in the pool whose hub exposes a number field of the given id (text 20 high).
  void pool_number_line(const std::string& location, const std::string& field_id) {
    int top = h.add_container(-1, "line", pool_scene);
    h.add_function(top, "Elmora");
    int number = h.add_container(top, "number", pool_scene);
    h.set_geometry(number, "Text");
    load("Wexley");
    h.add_function(number, "Wexley", {{"field_id", field_id}});
    zelhost::object_pool::get().save(location, top);
  }

  // The hub on $show and the scroll below it; the scroll's geometry instance.
  int make_scroll(const zelhost::param_values& values = {}) {
    function(show, "Elmora");
    scroll_id = h.set_geometry(h.ensure_path(scroll), "Ambrel", values);
    return scroll_id;
  }

  // Hands the element list to the scroll through the hub, as a control application does.
  void deliver(const std::string& elements, const std::string& root = "entry") {
    set(hub_in, "ON 1 SET <" + root + ">" + elements + "</" + root.substr(0, root.find(' ')) +
                    ">");
  }

  void fields(int n) { h.render_fields(n); }
  void param(const std::string& name, const std::string& v) {
    h.set_parameter(inst(scroll_id), name, v, true);
  }
  std::string param(const std::string& name) {
    std::string v;
    h.get_parameter(inst(scroll_id), name, v);
    return v;
  }
  float fparam(const std::string& name) { return std::stof(param(name)); }
  void press(const std::string& button) { h.invoke(inst(scroll_id), button); }
  void command(const std::string& text) {
    param("command", text);
    press("execCommand");
  }

  int find(const std::string& path) { return h.find_path(path); }
  std::string hub_error() { return get("$show*FUNCTION*Elmora*error"); }
  std::vector<std::string> bases() { return children(scroll + "$base_elements"); }
  // The copies the scroll shows (those it makes ahead of a merge wait hidden).
  size_t shown_copies() {
    size_t n = 0;
    if (const zelhost::container* c = h.find_container(find(scroll + "$active_elements")))
      for (int id : c->children) n += h.find_container(id)->active ? 1 : 0;
    return n;
  }
  // The object's id as a command names it.
  std::string ref(const std::string& path) { return "#" + std::to_string(find(path)); }
  xyz position(const std::string& path) {
    const zelhost::container* c = h.find_container(find(path));
    if (!c) return {-1e9f, -1e9f, -1e9f};
    return {c->position[0], c->position[1], c->position[2]};
  }
  std::string copy(int i) {
    return scroll + "$active_elements$active_element_" + std::to_string(i);
  }
  std::string base(const std::string& name) { return scroll + "$base_elements$" + name; }
  std::vector<std::string> children(const std::string& path) {
    std::vector<std::string> names;
    if (const zelhost::container* c = h.find_container(find(path)))
      for (int id : c->children) names.push_back(h.find_container(id)->name);
    return names;
  }
  // The value of a parameter of the element function on a base element.
  std::string element_param(const std::string& element, const std::string& name) {
    return get(base(element) + "*FUNCTION*AmbrelElement*" + name);
  }
  std::vector<std::string> gui_errors() {
    std::vector<std::string> out;
    out.swap(h.gui_errors);
    return out;
  }
  // The commands sent since the last call that begin with prefix.
  std::vector<std::string> commands_sent(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : h.command_log)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    h.command_log.clear();
    return out;
  }
};

// A credit list of two elements in an area 375 high: "a" of the pool block "tall" (300 x 100),
// then "b" of "short" (300 x 50).
class two_elements_test : public ambrel_test {
 protected:
  // The credit list, settled after two fields: on the second the scroll starts (and takes its
  // first step when it starts by itself). a_inner goes into "a" after its prototype.
  void roll(const zelhost::param_values& values, const std::string& a_inner = "") {
    make_scroll(values);
    deliver(element("a", "tall", a_inner) + element("b", "short"));
    fields(2);
  }
  float current() { return fparam("currentPos"); }

  void SetUp() override {
    ambrel_test::SetUp();
    pool_block("tall", 300, 100);
    pool_block("short", 300, 50);
  }
};

}  // namespace ambrel_testing
