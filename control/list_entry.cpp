#include "control/list_entry.h"

#include "control/list_parameters.h"
#include "control/quoted_text.h"
#include "control/registrar.h"
#include "control/xml_parser.h"
#include "control/xml_readers.h"
#include "control/xml_writer.h"
#include "sdk/control_characters.h"
#include "sdk/utf8.h"
#include "sdk/words.h"
#include "sdk/zelutil.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

constexpr char entry_tag[] = "entry";
constexpr char field_tag[] = "field";
constexpr char schema_tag[] = "schema";
constexpr char count_tag[] = "count";
constexpr char mincount_tag[] = "mincount";
constexpr char maxcount_tag[] = "maxcount";
constexpr char list_type[] = "list";
constexpr char true_text[] = "true";

constexpr char word_index[] = "INDEX";
constexpr char word_on[] = "ON";
constexpr char word_focus[] = "FOCUS";
constexpr char word_get[] = "GET";
constexpr char word_set[] = "SET";

constexpr char log_error[] = "ERROR: ";

// A row command is taken apart three levels deep on every cell: views, no copies.
using zelutil::split_first_word;
using zelutil::split_words;

int clamp_count(int count, int minimum, int maximum) {
  count = std::max(count, minimum);
  return std::min(count, maximum);
}

// A value is read whole before any of it is applied, so that a value that does not parse
// leaves the rows as they were. It never fills more rows than the list's maximum count: reading
// stops at the first element beyond it, so that a value with far more elements than the list
// has rows costs no more than a full list. A row takes no more cells than it has fields: each
// cell becomes a host command, so a row of many thousand cells would hold the host for seconds.
struct rows_full {};
struct row_overfull {
  std::size_t row, fields;
};

class staged_rows : public element_indexer {
 public:
  struct cell {
    std::string name, value;
  };
  struct staged_row : writable_element {
    std::size_t index = 0, fields = 0;
    std::vector<cell> cells;
    std::vector<std::string> refused;  // cells the reader could not take, and why
    void set(const std::string& name, const std::string& value) override {
      if (cells.size() >= fields) throw row_overfull{index, fields};
      cells.push_back(cell{name, value});
    }
    void refuse(const std::string& name, const std::string& why) override {
      refused.push_back("cell '" + quoted_text(name) + "' refused: " + why);
    }
  };

  staged_rows(int limit, list_value& list) : limit(limit), list(list) {}
  writable_element* get_row(std::size_t index) override {
    if (limit <= 0 || index >= static_cast<std::size_t>(limit)) throw rows_full();
    while (rows.size() <= index) {
      rows.push_back(std::make_unique<staged_row>());
      rows.back()->index = rows.size() - 1;
      rows.back()->fields = list.row_field_count(rows.size() - 1);
    }
    return rows[index].get();
  }

  std::vector<std::unique_ptr<staged_row>> rows;

 private:
  int limit;
  list_value& list;
};

// Notes whether the document's root is an "entry".
class entry_root_reader : public index_list_reader {
 public:
  entry_root_reader(element_indexer& list, int* result, bool* entry_root)
      : index_list_reader(list, result), entry_root(entry_root) {}

 private:
  xml_handler* start_raw_element(const char* name, const char* const* attributes) override {
    if (first) {
      first = false;
      *entry_root = xml_raw_name_is(name, entry_tag);
    }
    return index_list_reader::start_raw_element(name, attributes);
  }

  bool* entry_root;
  bool first = true;
};

}  // namespace

list_entry::list_entry(std::string plugin_name)
    : exposed(list_slots::custom_exposed_count, list_slots::exposed_count),
      minimum(list_slots::custom_min_count, list_slots::min_count),
      maximum(list_slots::custom_max_count, list_slots::max_count),
      plugin_name(std::move(plugin_name)) {
  record.list_field = this;
}

list_entry::~list_entry() = default;

std::shared_ptr<list_value> list_entry::new_list_value() {
  return std::make_shared<list_value>();
}

void list_entry::bind(void* block) {
  if (data) return;
  data = exposed.data = minimum.data = maximum.data = block;
  value = new_list_value();
  value->on_bound();
}

void list_entry::apply_row_count(int count) {
  value->on_row_count(count);
  value->show_rows(count);
  exposed.store(count);
}

void list_entry::set_row_count(int count) {
  if (!bound()) return;
  apply_row_count(clamp_count(count, minimum.value, maximum.value));
}

void list_entry::sync_row_count() {
  if (value->has_fixed_count())
    apply_row_count(value->fixed_count());
  else
    apply_row_count(clamp_count(held_count(data, list_slots::exposed_count), minimum.value,
                                maximum.value));
}

void list_entry::namespaces_changed(const std::vector<row_element*>& elements) {
  if (!bound()) return;
  // The rows shown follow the rows there are; a list that has had none yet keeps its count
  // (its rows' hubs start after it in a loaded scene), while one whose last row's hub went has
  // no row left to show.
  const bool had_rows = !value->elements.empty();
  value->set_elements(elements);
  int least = 0, most = 0, shown = 0;
  value->default_counts(least, most, shown);
  minimum.value = least;
  maximum.value = most;
  if (shown > 0 || had_rows) exposed.value = shown;
  exposed.sync();
  minimum.sync();
  maximum.sync();
}

void list_entry::write_schema(std::ostream& out) {
  if (!bound()) return;
  xml_writer writer(out);
  xml_element_scope field(writer, field_tag);
  writer.attribute("name");
  writer.text(get_text_or_empty(data, control_slots::field_id));
  writer.attribute("type");
  writer.text(list_type);
  writer.attribute("description");
  writer.text(get_text_or_empty(data, control_slots::description));
  if (get_bool(data, control_slots::expert_mode)) {
    writer.attribute("expert_mode");
    writer.text(true_text);
  }
  if (get_bool(data, list_slots::mutable_count)) {
    if (minimum.value != 0 || maximum.value != 0) {
      write_int_element(writer, mincount_tag, minimum.value);
      write_int_element(writer, maxcount_tag, maximum.value);
    }
  } else {
    write_int_element(writer, count_tag, exposed.value);
  }
  xml_element_scope schema(writer, schema_tag);
  // The fields write onto the stream themselves: the start tag must be closed first.
  writer.text("");
  std::set<std::string> written;
  for (const auto& f : value->schema_fields) {
    f->write_schema(out);
    written.insert(f->name());
  }
  std::map<std::string, row_element*> owners;
  value->collect_field_owners(owners);
  for (const auto& [name, owner] : owners)
    if (!written.count(name)) owner->describe_field(out, name);
}

std::string list_entry::get_value(const std::string& stored, std::string& error) {
  if (!bound()) return std::string();
  if (!stored.empty()) {
    int elements = 0;
    xml_parser parser;
    parser.parse(new element_counter(&elements), stored);
    if (elements > exposed.value) return stored;
  }
  if (!value->can_read(error))
    apply_row_count(std::min(minimum.value, maximum.value));
  sync_row_count();
  value->refresh_after_read();

  std::ostringstream out;
  xml_writer writer(out);
  {
    xml_element_scope list(writer, entry_tag);
    for (int i = 0; i < exposed.value; ++i) value->write_row(writer, static_cast<std::size_t>(i));
  }
  return out.str();
}

void list_entry::set_value(const std::string& xml, std::string& error) {
  if (!bound()) return;
  int read = 0;
  bool entry_root = false;
  bool full = false;
  value->update_field_names();
  staged_rows staged(maximum.value, *value);
  std::string parse_error;
  const std::string refused = plugin_name + ": list value refused: ";
  if (!xml.empty()) {
    xml_parser parser;
    try {
      parser.parse(new entry_root_reader(staged, &read, &entry_root), xml);
    } catch (const rows_full&) {
      full = true;
    } catch (const row_overfull& o) {
      fail(error, refused + "element " + std::to_string(o.row) + " holds more than " +
                      std::to_string(o.fields) + " cells, one for each field of its row");
      return;
    }
    parse_error = parser.error();
  }
  if (!parse_error.empty()) {
    fail(error, refused + parse_error);
    return;
  }
  if (!xml.empty() && !entry_root) {
    fail(error, refused + "its root element is not <" + entry_tag + ">");
    return;
  }
  // A value that names fields, none of them the list's, is a mistake, not a list of empty rows.
  bool named = false, known = false;
  for (std::size_t i = 0; i < staged.rows.size() && !known; ++i)
    for (const auto& c : staged.rows[i]->cells) {
      named = true;
      if (value->row_at(i).has_field(c.name) || value->row_at(0).has_field(c.name)) {
        known = true;
        break;
      }
    }
  if (named && !known) {
    fail(error, refused + "it names no field of the list");
    return;
  }
  std::vector<std::string> refused_cells;
  for (const auto& staged_row : staged.rows)
    refused_cells.insert(refused_cells.end(), staged_row->refused.begin(),
                         staged_row->refused.end());
  value->refused_cells = &refused_cells;
  try {
    for (std::size_t i = 0; i < staged.rows.size(); ++i) {
      writable_element* target = value->get_row(i);
      for (const auto& c : staged.rows[i]->cells) target->set(c.name, c.value);
    }
  } catch (...) {
    value->refused_cells = nullptr;
    throw;
  }
  value->refused_cells = nullptr;
  if (get_bool(data, list_slots::mutable_count))
    apply_row_count(clamp_count(read, minimum.value, maximum.value));
  value->refresh_after_set();
  std::string not_applied;
  for (const std::string& cell : refused_cells) {
    if (!not_applied.empty() && not_applied.back() != '\n') not_applied += "\n";
    not_applied += cell;
  }
  if (full)
    not_applied += plugin_name + ": the list holds at most " + std::to_string(maximum.value) +
                   " rows; the rows after them were not read.";
  if (!not_applied.empty()) error = plugin_name + ": not all of the list value was applied: " + not_applied;
}

std::string list_entry::fail(std::string& error, const std::string& message) {
  std::clog << log_error << message << "\n";
  error = message;
  return std::string();
}

std::string list_entry::command(const std::string& text, std::string& error) {
  const split_words words = split_first_word(text);
  if (words.first == word_index) return index_command(words.rest, error);
  return fail(error, plugin_name + ": unrecognized command: \"" + std::string(words.first) + "\"");
}

std::string list_entry::index_command(std::string_view rest, std::string& error) {
  const split_words words = split_first_word(rest);
  unsigned index = 0;
  bool converted = false;
  // A negative number would come back as a huge index.
  if (!words.first.empty() && words.first[0] != '-') {
    try {
      index = boost::lexical_cast<unsigned>(std::string(words.first));
      converted = true;
    } catch (const boost::bad_lexical_cast&) {
    }
  }
  if (!converted)
    return fail(error, plugin_name + ": invalid index given \"" + std::string(words.first) +
                           "\".");
  if (!bound() || exposed.value <= 0)
    return fail(error, plugin_name + ": cannot access row " + std::to_string(index) +
                           " as there are no rows.");
  if (index >= static_cast<unsigned>(exposed.value))
    return fail(error, plugin_name + ": index " + std::to_string(index) + " out of bounds [0, " +
                           std::to_string(exposed.value - 1) + "].");
  return row_command(index, words.rest, error);
}

std::string list_entry::row_command(std::size_t index, std::string_view text,
                                    std::string& error) {
  const split_words words = split_first_word(text);
  if (words.first == word_on) {
    const split_words sub = split_first_word(words.rest);
    // A cell's error is a command error like any other: logged as well as returned.
    // Cells travel in UTF-8 as whole values do, whatever the host's font code.
    if (sub.first == word_get) {
      const std::string cell = value->get_field(index, std::string(sub.rest), error);
      return error.empty() ? zelutil::font_text_to_utf8(cell) : fail(error, error);
    }
    if (sub.first == word_set) {
      const split_words cell = split_first_word(sub.rest);
      const std::string name(cell.first);
      // As the XML reader refuses a whole value that is not UTF-8, so is a cell: converted to
      // the host's font code, its broken bytes would stand for other characters.
      if (!utf8::is_valid(cell.rest.data(), cell.rest.data() + cell.rest.size()))
        return fail(error, plugin_name + ": the value of field \"" + name + "\" in row " +
                               std::to_string(index) + " is not UTF-8 text; refused.");
      // What a whole value may not hold, a cell may not either.
      std::size_t length = 0;
      const std::size_t at = zelutil::find_control_character(cell.rest, "\t", false, length);
      if (at != std::string::npos)
        return fail(error, plugin_name + ": the value of field \"" + name + "\" in row " +
                               std::to_string(index) + " holds a control character (" +
                               zelutil::control_character_name(cell.rest, at, length) +
                               " at byte " + std::to_string(at) + "); refused.");
      value->set_field(index, name, zelutil::utf8_to_font_text(std::string(cell.rest)), error);
      if (!error.empty()) return fail(error, error);
      row_element* const element = value->element_at(index);
      std::string now;
      if (element) now = value->get_field(index, name, error);
      if (!error.empty()) return fail(error, error);
      // A cell of no field would be dropped unseen. The row's hub leaves a field it does not
      // have alone and says so when the value is read back, so the row is asked for its fields
      // only then, and the cell costs the row's hub no more than the set and the read-back.
      if ((!element || now == no_such_field_value) && !value->row_at(index).has_field(name) &&
          !value->row_at(0).has_field(name))
        return fail(error, plugin_name + ": row " + std::to_string(index) +
                               " has no field \"" + quoted_text(name) + "\"; refused.");
      // What the row made of the value goes to its hub, as a refresh would write it.
      if (element) element->set_value(name, now, error);
      return error.empty() ? std::string() : fail(error, error);
    }
    return fail(error, plugin_name + ": unknown subcommand \"" + std::string(sub.first) +
                           "\", must be one of " + word_get + ", " + word_set + ".");
  }
  if (words.first == word_focus && value->focus(index, std::string(words.rest), error))
    return std::string();
  row_element* element = value->element_at(index);
  return element ? element->run_request(std::string(text), error) : std::string();
}
