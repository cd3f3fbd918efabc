// The elements of Ambrel on the host: the three groups, element containers built from
// prototypes or imported from a designer's base elements, their measures, their hubs' data,
// their settings in the element function, and the element data read from XML.
#include "scroll/ambrel.h"

#include "scroll/ambrel_parameters.h"
#include "scroll/element_xml.h"
#include "scroll/scroll_axis.h"

#include "control/messages.h"
#include "control/registrar.h"

#include "sdk/control_characters.h"
#include "sdk/plugin_parameter.h"
#include "sdk/system.h"
#include "sdk/transformation.h"
#include "sdk/zelutil.h"

#include <iostream>
#include <unordered_set>

using namespace ambrel;
using scroll::scroll_element;

namespace {

constexpr char prototypes_name[] = "prototypes";
constexpr char base_elements_name[] = "base_elements";
constexpr char active_elements_name[] = "active_elements";
constexpr float out_of_sight = 100000;  // where the base elements wait, both ways

constexpr char hub_plugin[] = "Elmora";
constexpr char element_plugin[] = "AmbrelElement";
constexpr char element_function[] = "BUILT_IN*FUNCTION*AmbrelElement";
constexpr int max_stored_ease_points = 5;

constexpr char prototype_prefix[] = "geom_";
constexpr char pool_prefix[] = "GEOM*";
constexpr char imported_prefix[] = "base_element_";
constexpr char pool_location_get[] = "*GEOM*POOL_LOCATION GET";
constexpr char pool_location_deactivate[] = "*GEOM*POOL_LOCATION DEACTIVATE";

constexpr char font_code_path[] = "MAIN*CONFIGURATION*FONT_CODE";
constexpr char font_utf8[] = "UTF_8";
constexpr char font_default[] = "DEFAULT";

// Characters that would make a prototype path address something else in a host command or a
// name lookup: the path separator, the container indicators and control characters.
bool is_safe_prototype(const std::string& path) {
  std::size_t length = 0;
  return path.find_first_of("*$#") == std::string::npos &&
         zelutil::find_control_character(path, "", false, length) ==
             std::string::npos;
}

std::string name_of(const CONTAINER& c) {
  const char* name = nullptr;
  c.get_name(&name);
  return name ? name : "";
}

// The child of parent with that name; no object when none.
CONTAINER child_named(const CONTAINER& parent, const char* name) {
  CONTAINER c = parent;
  c.level_down();
  while (c.valid() && name_of(c) != name) c.next();
  return c;
}

std::string ease_name(int i, const char* suffix) {
  return "ease" + std::to_string(i) + "_" + suffix;
}

PLUGIN_PARAMETER element_parameter(const std::string& name) {
  return PLUGIN_PARAMETER(element_plugin, name.c_str());
}

void write_float(const FUNCTION& f, const std::string& name, float v) {
  PLUGIN_PARAMETER p = element_parameter(name);
  p.set_float(v);
  f.set_params(p);
}

void write_bool(const FUNCTION& f, const std::string& name, bool v) {
  PLUGIN_PARAMETER p = element_parameter(name);
  p.set_bool(v);
  f.set_params(p);
}

void write_string(const FUNCTION& f, const std::string& name, const std::string& v) {
  PLUGIN_PARAMETER p = element_parameter(name);
  p.set_string(v.c_str());
  f.set_params(p);
}

PLUGIN_PARAMETER read(const FUNCTION& f, const std::string& name) {
  PLUGIN_PARAMETER p = element_parameter(name);
  f.get_params(p);
  return p;
}

std::string read_string(const FUNCTION& f, const std::string& name) {
  const PLUGIN_PARAMETER p = read(f, name);
  const char* text = p.get_string();
  return text ? text : "";
}

std::string strip_prefix(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

}  // namespace

// ---- groups ----

bool Ambrel::ensure_groups() {
  CONTAINER own;
  own.get_local();
  GUI::container_set_open(own, 0);

  auto find_or_create = [&](CONTAINER& group, const char* name) {
    bool existed = group.valid() != 0;
    if (!existed) {
      group = child_named(own, name);
      existed = group.valid() != 0;
      if (!existed && !zelutil::create_named_container(name, group))
        report_error(std::string("failed to create group ") + name);
    }
    return existed;
  };
  find_or_create(prototypes_group, prototypes_name);
  prototypes_group.set_active(0);

  const bool base_existed = find_or_create(base_group, base_elements_name);
  base_group.set_active(1);
  POSITION position;
  if (base_group.get_position(position)) position.set(out_of_sight, out_of_sight, 0);

  find_or_create(active_group, active_elements_name);
  active_group.delete_under();
  active.group = active_group;

  CONTAINER child = own;
  child.level_down();
  while (child.valid()) {
    CONTAINER next = child;
    next.next();
    const int id = child.get_id();
    if (id != prototypes_group.get_id() && id != base_group.get_id() && id != active_group.get_id())
      child.delete_container();
    child = next;
  }
  return base_existed;
}

// ---- element data ----

bool Ambrel::font_is_default() {
  static std::string code;
  if (code.empty()) code = zelutil::get_value(font_code_path);
  if (code != font_utf8 && code != font_default)
    std::clog << "Warning: unknown font code " << code << ", assuming UTF-8 or ascii.\n";
  return code == font_default;
}

std::string Ambrel::read_document(std::string& text, scroll::element_model& doc) {
  const bool latin1 = font_is_default();
  text = scroll::with_declaration(text, latin1);
  std::vector<std::string> reports;
  const auto held = [&reports](const std::string& line) { reports.push_back(line); };
  const scroll::parse_outcome outcome = scroll::parse_element_data(text, doc, held, latin1);
  // A refused document comes with its refusal alone; the others with what they reported.
  if (outcome == scroll::parse_outcome::refused)
    return reports.empty() ? std::string("element data refused") : reports.back();
  for (const std::string& line : reports) report_error(line);
  switch (outcome) {
    case scroll::parse_outcome::no_parser: return "failed to create XML parser";
    case scroll::parse_outcome::malformed: return "XML parsing failed";
    default: return std::string();
  }
}

std::string Ambrel::check_bound(const scroll::element_model& doc, bool take) {
  if (pending.empty() && !building) {
    projected_count = model.size();
    projected_replaced = false;
    projected_added.clear();
    pending_records = 0;
  }
  size_t count = projected_count;
  if (doc.parse.mode == scroll::document_entry) {
    count = doc.size();
  } else if (doc.parse.mode == scroll::document_insert) {
    for (const std::string& name : doc.order)
      if (!projected_added.count(name) && !(!projected_replaced && model.find(name))) ++count;
  }
  if (count > scroll::max_scroll_elements)
    return "element data refused: the scroll would hold " + std::to_string(count) +
           " elements, more than " + std::to_string(scroll::max_scroll_elements);
  // What waits is kept parsed: bounded too, at twice what the scroll holds.
  if (!pending.empty() && pending_records + doc.size() > 2 * scroll::max_scroll_elements)
    return "element data refused: " + std::to_string(pending.size()) +
           " documents wait to be built, one a field";
  if (take) {
    if (doc.parse.mode == scroll::document_entry) {
      projected_replaced = true;
      projected_added.clear();
    }
    if (doc.parse.mode != scroll::document_update)
      projected_added.insert(doc.order.begin(), doc.order.end());
    projected_count = count;
    pending_records += doc.size();
  }
  return std::string();
}

std::string Ambrel::take_document(std::string& text, scroll::element_model& doc, bool take) {
  std::string refusal = read_document(text, doc);
  if (refusal.empty()) refusal = check_bound(doc, take);
  if (!refusal.empty()) report_error(refusal);
  return refusal;
}

std::string Ambrel::receive_element_data(const std::string& value) {
  std::string text = value;
  scroll::element_model doc;
  const std::string refusal = take_document(text, doc, true);
  if (!refusal.empty()) return refusal;
  element_data = text;
  pending.push_back(std::move(doc));
  reset_progress();
  reparse();
  return std::string();
}

bool Ambrel::load_element_data() {
  scroll::element_model doc;
  if (!take_document(element_data, doc, false).empty()) return false;
  begin_document(std::move(doc));
  return true;
}

void Ambrel::begin_document(scroll::element_model doc) {
  building = std::make_unique<document_build>();
  // What the merge will take: every record of an entry document, the records an update
  // replaces, the names an insert adds. The rest are reported when it is merged.
  for (const std::string& name : doc.order) {
    const bool known = model.find(name) != nullptr;
    const bool taken = doc.parse.mode == scroll::document_entry ||
                       (doc.parse.mode == scroll::document_update ? known : !known);
    if (taken) building->names.push_back(name);
  }
  building->doc = std::move(doc);
}

bool Ambrel::build_slice() {
  document_build& b = *building;
  if (b.built == b.names.size()) return true;  // the last slice went in an earlier field
  const bool whole = b.built == 0 && b.names.size() <= builds_per_field;
  const size_t end = std::min(b.names.size(), b.built + builds_per_field);
  // An insert's containers go where the merge will put them, before the element at its index.
  CONTAINER before;
  const int index = b.doc.parse.insert_index;
  if (b.doc.parse.mode == scroll::document_insert && index >= 0 &&
      static_cast<size_t>(index) < model.size())
    before = model.at(static_cast<size_t>(index)).container;
  if (base_group.valid()) {
    for (size_t i = b.built; i < end; ++i) {
      scroll_element* e = b.doc.find(b.names[i]);
      if (!e) continue;
      make_element(*e, before);
      active.prepare(snapshot_of(*e));
    }
  }
  b.built = end;
  // A document that fits one field is merged in it; a larger one in the field after its last
  // slice, so that no field carries a full slice and the merge.
  return whole;
}

void Ambrel::finish_document() {
  const auto report = [this](const std::string& text) { report_error(text); };
  const std::unique_ptr<document_build> b = std::move(building);
  scroll::element_model& doc = b->doc;
  // A document built over several fields leaves what it replaces to the fields after: this
  // one merges and lays out.
  if (b->names.size() > builds_per_field) reaper.hold();
  const int mode = doc.parse.mode;
  std::vector<std::string> fresh;
  switch (mode) {
    case scroll::document_update:
      for (const std::string& name : doc.order)
        if (scroll_element* old = model.find(name)) reaper.bury(old->container, false);
      fresh = scroll::merge_update(model, doc, report);
      break;
    case scroll::document_insert: fresh = scroll::merge_insert(model, doc, report); break;
    default: {
      // Everything under the base elements but what the document built.
      std::unordered_set<int> built;
      for (const auto& [name, e] : doc.elements)
        if (e.container.valid()) built.insert(e.container.get_id());
      CONTAINER c = base_group;
      c.level_down();
      while (c.valid()) {
        CONTAINER next = c;
        next.next();
        if (!built.count(c.get_id())) reaper.bury(c, false);
        c = next;
      }
      model = std::move(doc);  // every record is taken
      fresh = model.order;
      break;
    }
  }
  // Built records the merge did not take (a command removed or moved elements meanwhile).
  if (mode != scroll::document_entry) {  // an entry document's records are all taken
    for (const auto& [name, e] : doc.elements) {
      const scroll_element* kept = model.find(name);
      if (e.container.valid() && !(kept && kept->container.get_id() == e.container.get_id()))
        reaper.bury(e.container, false);
    }
  }
  // What is still without a container: every element after a reload, or a name the merge
  // took that was not built.
  const bool all = rebuild_all;
  rebuild_all = false;
  for (const std::string& name : all ? model.order : fresh) {
    scroll_element* e = model.find(name);
    if (!e || e->container.valid() || !base_group.valid()) continue;
    make_element(*e, CONTAINER());
  }
  active.forget_layout();
  if (base_group.valid()) {
    if (all || fresh.size() == model.size())
      reorder_containers();
    else
      place_containers(fresh);
    GUI::container_set_open(base_group, 0);
  } else {
    report_error("scroll group not valid");
  }
  settle_count = 0;
}

void Ambrel::make_element(scroll_element& e, const CONTAINER& before) {
  build_container(e);
  if (before.valid() && e.container.valid()) e.container.move(before, 2);
  push_hub_data(e);
  measure_element(e);
}

void Ambrel::requeue_building() {
  if (!building) return;
  scroll::element_model doc = std::move(building->doc);
  building.reset();
  for (auto& [name, e] : doc.elements) {
    if (e.container.valid()) e.container.delete_container();
    e.container = CONTAINER();
    e.hub.clear();
    e.instance = -1;
  }
  pending_records += doc.size();
  pending.push_front(std::move(doc));
}

// ---- element containers ----

CONTAINER Ambrel::prototype_container(const std::string& prototype) {
  std::string name = prototype_prefix + prototype;
  for (char& ch : name)
    if (ch == '/') ch = '_';
  CONTAINER c;
  c.get_by_name(name.c_str());
  if (c.valid()) return c;
  c = prototypes_group;
  c.add_mode_3();
  if (c.valid()) {
    c.set_name(name.c_str());
    zelutil::send_command(zelutil::object_reference(c) + "*GEOM SET " + pool_prefix + prototype);
  }
  return c;
}

std::string Ambrel::own_hub_of(const CONTAINER& element, bool request_ids) {
  CONTAINER hub;
  if (!zelutil::find_container_with_function(hub_plugin, element, hub)) return std::string();
  if (request_ids) {
    CONTAINER child = hub;
    child.level_down_2();
    for (; child.valid(); child.next()) zelutil::request_field_ids(child);
  }
  return zelutil::object_reference(hub);
}

void Ambrel::build_container(scroll_element& e) {
  if (!base_group.valid()) {
    report_error("scroll group not valid");
    return;
  }
  if (!e.prototype.empty() && !is_safe_prototype(e.prototype)) {
    report_error("invalid prototype path " + e.prototype + " for element " + e.name);
    e.prototype.clear();
  }
  if (!e.prototype.empty()) {
    if (e.container.valid()) e.container.delete_container();
    CONTAINER made = base_group;
    made.add_mode_3();
    const CONTAINER prototype = prototype_container(e.prototype);
    made.copy_props(prototype);
    made.set_name(e.name.c_str());
    e.container = made;
    e.instance = scroll::next_instance_number();
  } else if (!e.container.valid()) {
    report_error("no prototype or valid group found for element " + e.name);
    CONTAINER made = base_group;
    made.add_mode_3();
    made.set_name(e.name.c_str());
    e.container = made;
    e.instance = scroll::next_instance_number();
  }
  e.hub = own_hub_of(e.container, true);
  write_element_parameters(e);
  zelutil::send_query(zelutil::object_reference(e.container) + pool_location_deactivate);
}

void Ambrel::reorder_containers() {
  // One walk along the siblings: the cursor is the container that stands at position i, so
  // each element is either there already or moved in front of it. The host is asked a number
  // of times linear in the elements, where stepping from the first sibling for every element
  // would cost their square.
  // Containers that wait to be deleted stand among them: the cursor passes over them.
  std::unordered_set<int> own;
  for (const auto& [name, e] : model.elements)
    if (e.container.valid()) own.insert(e.container.get_id());
  CONTAINER parent, cursor;
  for (size_t i = 0; i < model.size(); ++i) {
    const scroll_element& e = model.at(i);
    if (!e.container.valid()) {
      report_error("error reordering elements, invalid container");
      return;
    }
    if (i == 0) {
      parent = e.container;
      parent.level_up();
      cursor = parent;
      cursor.level_down();
    }
    while (cursor.valid() && !own.count(cursor.get_id())) cursor.next();
    const bool at_cursor = cursor.valid() && cursor.get_id() == e.container.get_id();
    if (at_cursor)
      cursor.next();
    else if (cursor.valid())
      e.container.move(cursor, 2);
    else
      e.container.move(parent, 3);
  }
}

void Ambrel::place_containers(const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::unordered_set<std::string> wanted(names.begin(), names.end());
  std::vector<size_t> at;
  for (size_t i = 0; i < model.size(); ++i)
    if (wanted.count(model.order[i])) at.push_back(i);
  // From the last: the container after each one stands where it belongs already.
  for (auto i = at.rbegin(); i != at.rend(); ++i) {
    const scroll_element& e = model.at(*i);
    if (!e.container.valid()) {
      report_error("error reordering elements, invalid container");
      return;
    }
    // Built in its place already (an insert is put there a slice a field): nothing to move.
    CONTAINER after = e.container;
    after.next();
    if (*i + 1 < model.size() && model.at(*i + 1).container.valid()) {
      const CONTAINER& successor = model.at(*i + 1).container;
      if (!(after.valid() && after.get_id() == successor.get_id())) e.container.move(successor, 2);
    } else if (after.valid()) {
      CONTAINER parent = e.container;
      parent.level_up();
      e.container.move(parent, 3);
    }
  }
}

bool Ambrel::measure_elements() {
  bool changed = false;
  for (const std::string& name : model.order) {
    scroll_element& e = model.elements.at(name);
    if (e.ready) continue;
    const VECTOR3 size = e.size, centre = e.centre;
    measure_element(e);
    changed = changed || !(e.size == size && e.centre == centre);
  }
  return changed;
}

void Ambrel::measure_element(scroll_element& e) {
  zelutil::rebuild_geometry_tree(e.container);
  float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  if (e.container.valid() && e.container.get_bounding_box(&x1, &y1, &z1, &x2, &y2, &z2)) {
    // Held to what a layout takes, so that the scroll's length stays finite.
    const float most = scroll::max_layout_extent;
    e.size = VECTOR3(scroll::held(x2 - x1, 0, most), scroll::held(y2 - y1, 0, most),
                     scroll::held(z2 - z1, 0, most));
    e.centre = VECTOR3(scroll::held((x1 + x2) / 2, -most, most),
                       scroll::held((y1 + y2) / 2, -most, most),
                       scroll::held((z1 + z2) / 2, -most, most));
  } else {
    report_error("failed to get bounding box");
  }
}

void Ambrel::push_hub_data(scroll_element& e) {
  if (e.data.empty()) return;
  if (e.hub.empty()) {
    report_error("element has data, but no Elmora found");
    return;
  }
  // Backslashes are the request language's escape: doubled, so that neither a key nor a value
  // can end its field command early.
  auto escaped = [](const std::string& text) {
    std::string out;
    for (char ch : text) {
      if (ch == '\\') out += '\\';
      out += ch;
    }
    return out;
  };
  std::string request;
  for (const auto& [key, value] : e.data) {
    if (!request.empty()) request += "\\0";
    request += escaped(key) + " SET " + escaped(value);
  }
  if (font_is_default()) request = zelutil::utf8_to_latin1(request);
  const std::string hub = e.hub + "*FUNCTION*" + hub_plugin;
  zelutil::send_query(hub + "*in SET ON " + request);
  // What the element's own hub refused (a value out of its field's range, a key for no field)
  // is named in the error of the hubs that took the document, where the control application
  // looks; the request that brought it has ended by now.
  std::string refused = zelutil::get_value(hub + "*error");
  if (refused.empty()) return;
  if (refused.back() == '\n') refused.pop_back();
  const std::string text = "Elmora error. Field id '" + sparam(control_slots::field_id) +
                           "' refused the value: Ambrel plugin: element '" + e.name + "': " +
                           refused + "\n";
  std::clog << text;
  const hub_list chain = hubs;
  for (const auto& h : chain) {
    zel_word unread = 0;
    h->dispatcher(control_message::late_refusal, reinterpret_cast<zel_word>(text.c_str()),
                  reinterpret_cast<zel_word>(&unread));
  }
}

void Ambrel::import_base_elements() {
  if (!base_group.valid()) ensure_groups();
  // Only the elements themselves are read: what waits to be deleted goes now, and a document
  // being built starts again after the import.
  reaper.flush();
  requeue_building();
  scroll::element_model fresh;
  CONTAINER c = base_group;
  c.level_down();
  while (c.valid()) {
    CONTAINER next = c;
    next.next();
    const std::string own_name = name_of(c);
    const std::string stripped = strip_prefix(own_name, imported_prefix);
    std::string name = stripped;
    for (int k = 1; fresh.find(name); ++k) name = stripped + "(" + std::to_string(k) + ")";
    if (name != own_name) c.set_name(name.c_str());

    scroll_element e;
    e.name = name;
    e.container = c;
    const std::string reference = zelutil::object_reference(c);
    const std::string location =
        strip_prefix(strip_prefix(zelutil::send_query(reference + pool_location_get), "0 "), "1 ");
    if (location.rfind(pool_prefix, 0) == 0) e.prototype = location.substr(sizeof pool_prefix - 1);
    read_element_parameters(e);
    zelutil::send_query(reference + pool_location_deactivate);
    e.hub = own_hub_of(c, false);
    // Numbered like a built element, so that its copy is known as its own after a move.
    e.instance = scroll::next_instance_number();
    write_element_parameters(e);
    fresh.elements[name] = e;
    fresh.order.push_back(name);
    c = next;
  }
  model = fresh;
  if (active_group.valid()) active_group.delete_under();
  active.forget_layout();
  GUI::container_set_open(base_group, 0);
  settle_count = 0;
}

// ---- the element function's parameters ----

void Ambrel::write_element_parameters(scroll_element& e) {
  FUNCTION f;
  // One element function per container: an imported element may carry it already.
  if (!e.container.get_function(f, element_plugin)) {
    e.container.create_function(element_function);
    e.container.get_function(f, element_plugin);
  }
  if (!f.valid()) report_error("Failed to get/create AmbrelElement plugin.");
  write_string(f, "prototype", e.prototype);
  write_float(f, "spaceBefore", e.space_before);
  write_float(f, "spaceAfter", e.space_after);
  int n = static_cast<int>(e.ease_points.size());
  if (n > max_stored_ease_points) {
    const std::string limit = std::to_string(max_stored_ease_points);
    report_error("More than " + limit + " easepoints for element " + e.name + ", only the first " +
                 limit + " will be stored.");
    n = max_stored_ease_points;
  }
  const std::string prefix = e.name + "/";
  for (int i = 0; i < n; ++i) {
    const scroll::ease_point& p = e.ease_points[static_cast<size_t>(i)];
    write_bool(f, ease_name(i, "enabled"), true);
    write_string(f, ease_name(i, "id"), strip_prefix(p.name, prefix));
    write_float(f, ease_name(i, "out_length"), p.out_length);
    write_float(f, ease_name(i, "in_length"), p.in_length);
    write_float(f, ease_name(i, "pause_time"), p.pause_time);
    write_float(f, ease_name(i, "element_alignment"), p.element_alignment);
    write_float(f, ease_name(i, "screen_alignment"), p.screen_alignment);
  }
  for (int i = n; i < max_stored_ease_points; ++i) write_bool(f, ease_name(i, "enabled"), false);
}

void Ambrel::read_element_parameters(scroll_element& e) {
  FUNCTION f;
  if (!e.container.get_function(f, element_plugin) || !f.valid()) return;
  e.prototype = read_string(f, "prototype");
  e.space_before = read(f, "spaceBefore").get_single();
  e.space_after = read(f, "spaceAfter").get_single();
  e.ease_points.clear();
  for (int i = 0; i < max_stored_ease_points; ++i) {
    if (!read(f, ease_name(i, "enabled")).get_bool()) continue;
    scroll::ease_point p;
    p.name = e.name + "/" + read_string(f, ease_name(i, "id"));
    p.out_length = read(f, ease_name(i, "out_length")).get_single();
    p.in_length = read(f, ease_name(i, "in_length")).get_single();
    p.pause_time = read(f, ease_name(i, "pause_time")).get_single();
    p.element_alignment = read(f, ease_name(i, "element_alignment")).get_single();
    p.screen_alignment = read(f, ease_name(i, "screen_alignment")).get_single();
    e.ease_points.push_back(p);
  }
}
