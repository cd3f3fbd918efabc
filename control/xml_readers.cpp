#include "control/xml_readers.h"

#include "sdk/zelutil.h"

#include <string_view>

namespace {
// Views, so that a comparison with a name of another length stops at the length.
constexpr std::string_view entry_tag = "entry";
constexpr std::string_view element_tag = "element";
constexpr std::string_view data_key = "data";
constexpr std::string_view name_attribute = "name";

// The "name" attribute's value, or none. An element of a list value has one attribute: that
// one is compared alone, with no search of the map.
const std::string* name_of(const xml_handler::attribute_map& attributes) {
  if (attributes.size() == 1) {
    const auto& only = *attributes.begin();
    return only.first == name_attribute ? &only.second : nullptr;
  }
  auto named = attributes.find(name_attribute);
  return named != attributes.end() ? &named->second : nullptr;
}
}  // namespace

element_counter::element_counter(int* counter) : counter(counter) {
  *counter = 0;
  ignore_attributes();
}

xml_handler* element_counter::start_element(const std::string& name, const attribute_map&) {
  if (name == entry_tag) return this;
  if (name == element_tag) ++*counter;
  return nullptr;
}

// Only a value's entry reads its text; the readers above it leave theirs uncollected.
element_list_reader_base::element_list_reader_base()
    : element(zelutil::font_code_is_latin1()) {
  ignore_text();
  ignore_attributes();
}

xml_handler* element_list_reader_base::start_element(const std::string& name,
                                                     const attribute_map&) {
  if (name == entry_tag) return this;
  if (name == element_tag) {
    writable_element* target = next_target();
    if (!target) return nullptr;
    element.reuse(target);
    return &element;
  }
  return nullptr;
}

index_list_reader::index_list_reader(element_indexer& list, int* result)
    : list(list), result(result) {}

index_list_reader::~index_list_reader() {
  if (result) *result = running_count;
}

writable_element* index_list_reader::next_target() {
  return list.get_row(static_cast<std::size_t>(running_count++));
}

element_reader::element_reader(bool latin1) : target(nullptr), data(latin1) {
  keep_for_reuse();
  ignore_text();
}

void element_reader::reuse(writable_element* element_target) {
  target = element_target;
  text.clear();
}

xml_handler* element_reader::start_element(const std::string& name,
                                           const attribute_map& attributes) {
  const std::string* named = name_of(attributes);
  if ((named ? *named : name) != data_key) return nullptr;
  data.reuse(target);
  return &data;
}

element_data_reader::element_data_reader(bool latin1) : target(nullptr), entry(latin1) {
  keep_for_reuse();
  ignore_text();
}

void element_data_reader::reuse(writable_element* data_target) {
  target = data_target;
  text.clear();
}

xml_handler* element_data_reader::start_element(const std::string& name,
                                                const attribute_map& attributes) {
  if (name != entry_tag) return nullptr;
  const std::string* named = name_of(attributes);
  if (!named) return nullptr;
  entry.reuse(*named, target);
  return &entry;
}

element_data_entry_reader::element_data_entry_reader(bool latin1)
    : target(nullptr), latin1(latin1) {
  keep_for_reuse();
}

void element_data_entry_reader::reuse(const std::string& value_name,
                                      writable_element* value_target) {
  target = value_target;
  name = value_name;
  nested = false;
  text.clear();
}

xml_handler* element_data_entry_reader::start_element(const std::string&, const attribute_map&) {
  nested = true;
  return nullptr;
}

void element_data_entry_reader::end_element() {
  if (nested) {
    target->refuse(name, "its text holds markup");
    return;
  }
  if (latin1)
    target->set(name, zelutil::utf8_to_latin1(text));
  else
    target->set(name, text);
}
