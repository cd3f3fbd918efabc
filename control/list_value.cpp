#include "control/list_value.h"

#include "control/quoted_text.h"
#include "control/xml_writer.h"
#include "sdk/zelutil.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace {
constexpr char element_tag[] = "element";
constexpr char entry_tag[] = "entry";
constexpr char description_attribute[] = "description";
constexpr char name_attribute[] = "name";
constexpr char data_key[] = "data";
constexpr char log_error[] = "Error: ";

// An element's content after its attributes: the writer puts text behind an attribute into the
// attribute's value until the value is closed.
void write_content(xml_writer& writer, const std::string& text) {
  if (writer.state == 2) {
    writer.out << '"';
    writer.state = 1;
  }
  writer.text(text);
}
}  // namespace

// ---- row ----

void row::set(const std::string& name, const std::string& value) {
  if (!element) return;
  // A cell that names no field of its row is not dropped in silence.
  if (!has_field(name)) {
    refuse(name, "its row has no such field");
    return;
  }
  std::string error;
  element->set_value(name, value, error);
  if (error.empty()) return;
  std::clog << log_error << error << "\n";
  owner.refuse_cell(error);
}

void row::refuse(const std::string& name, const std::string& why) {
  const std::string error = "cell '" + quoted_text(name) + "' refused: " + why;
  std::clog << log_error << error << "\n";
  owner.refuse_cell(error);
}

bool row::has_field(const std::string& name) {
  if (!element) return false;
  const std::vector<std::string> names = element->field_names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string row::get_field(const std::string& name, std::string&) {
  return element ? element->get_value(name) : std::string();
}

void row::set_field(const std::string& name, const std::string& value, std::string& error) {
  if (element) element->set_value(name, value, error);
}

// ---- list_value ----

list_value::~list_value() = default;

writable_element* list_value::get_row(std::size_t index) { return &row_at(index); }

row& list_value::row_at(std::size_t index) {
  while (rows.size() <= index) {
    rows.push_back(new_row(rows.size()));
    rows.back()->element = element_at(rows.size() - 1);
  }
  return *rows[index];
}

std::unique_ptr<row> list_value::new_row(std::size_t) { return std::make_unique<row>(*this); }

void list_value::refresh() {
  for (const auto& field : schema_fields) {
    const std::string name = field->name();
    for (const auto& r : rows) {
      if (!r->element) continue;
      std::string error;
      const std::string value = r->get_field(name, error);
      if (error.empty()) r->element->set_value(name, value, error);
      if (!error.empty()) std::clog << log_error << error << "\n";
    }
  }
}

void list_value::collect_field_owners(std::map<std::string, row_element*>& owners) {
  for (row_element* element : elements)
    for (const std::string& name : element->field_names()) owners.emplace(name, element);
}

void list_value::default_counts(int& minimum, int& maximum, int& exposed) {
  minimum = 0;
  maximum = exposed = static_cast<int>(elements.size());
}

void list_value::write_row(xml_writer& writer, std::size_t index) {
  row_element* element = element_at(index);
  xml_element_scope element_scope(writer, element_tag);
  writer.attribute(description_attribute);
  // The host's texts are Latin-1 under the font code DEFAULT; the value XML is UTF-8, and its
  // reader converts back, so a value read and set again leaves every cell as it was.
  writer.text(zelutil::font_text_to_utf8(element ? element->description() : std::string()));
  xml_element_scope data_scope(writer, entry_tag);
  writer.attribute(name_attribute);
  writer.text(data_key);
  if (!element) return;
  std::vector<std::string> names = element->field_names();
  // A hub lists a key once per entry; a row has one cell per key.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& name : names) {
    std::string error;
    const std::string value = get_field(index, name, error);
    if (!error.empty()) {
      std::clog << log_error << error << "\n";
      return;
    }
    xml_element_scope cell(writer, entry_tag);
    writer.attribute(name_attribute);
    writer.text(name);
    write_content(writer, zelutil::font_text_to_utf8(value));
  }
}

// A plain list's row only passes its cells on to its data element, so a cell goes there
// straight: at a thousand rows and more the row object is one more wait for memory.
std::string list_value::get_field(std::size_t index, const std::string& name,
                                  std::string& error) {
  row_element* element = element_at(index);
  return element ? element->get_value(name) : std::string();
}

void list_value::set_field(std::size_t index, const std::string& name, const std::string& value,
                           std::string& error) {
  if (row_element* element = element_at(index)) element->set_value(name, value, error);
}

void list_value::set_elements(const element_list& list) {
  elements = list;
  if (rows.size() < elements.size()) row_at(elements.size() - 1);
  bind_rows();
  update_field_names();
}

void list_value::bind_rows() {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->element = element_at(i);
}

void list_value::update_field_names() {
  field_names.clear();
  std::set<std::string> taken;
  for (const auto& field : schema_fields) {
    field_names.push_back(field->name());
    taken.insert(field_names.back());
  }
  std::set<std::string> others;
  for (row_element* element : elements)
    for (const std::string& name : element->field_names())
      if (!taken.count(name)) others.insert(name);
  field_names.insert(field_names.end(), others.begin(), others.end());
}

std::size_t list_value::row_field_count(std::size_t index) const {
  row_element* element = element_at(index);
  if (!element) return field_names.size();
  std::size_t count = schema_fields.size();
  for (const std::string& name : element->field_names()) {
    bool schema = false;
    for (const auto& field : schema_fields) schema = schema || field->name() == name;
    if (!schema) ++count;
  }
  return count;
}

void list_value::show_rows(int count) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]->element) rows[i]->element->set_hidden(static_cast<long long>(i) >= count);
}
