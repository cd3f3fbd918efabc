#include "control/xml_readers.h"

#include "sdk/zelutil.h"

namespace {
constexpr char entry_tag[] = "entry";
constexpr char element_tag[] = "element";
constexpr char data_key[] = "data";
constexpr char name_attribute[] = "name";
}  // namespace

element_counter::element_counter(int* counter) : counter(counter) { *counter = 0; }

xml_handler* element_counter::start_element(const std::string& name, const attribute_map&) {
  if (name == entry_tag) return this;
  if (name == element_tag) ++*counter;
  return nullptr;
}

xml_handler* element_list_reader_base::start_element(const std::string& name,
                                                     const attribute_map&) {
  if (name == entry_tag) return this;
  if (name == element_tag) {
    writable_element* target = next_target();
    return target ? new element_reader(target) : nullptr;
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

element_reader::element_reader(writable_element* target) : target(target) {}

xml_handler* element_reader::start_element(const std::string& name,
                                           const attribute_map& attributes) {
  auto named = attributes.find(name_attribute);
  const std::string& key = named != attributes.end() ? named->second : name;
  return key == data_key ? new element_data_reader(target) : nullptr;
}

element_data_reader::element_data_reader(writable_element* target) : target(target) {}

xml_handler* element_data_reader::start_element(const std::string& name,
                                                const attribute_map& attributes) {
  if (name != entry_tag) return nullptr;
  auto named = attributes.find(name_attribute);
  if (named == attributes.end()) return nullptr;
  return new element_data_entry_reader(named->second, target);
}

element_data_entry_reader::element_data_entry_reader(std::string name, writable_element* target)
    : target(target), name(std::move(name)) {}

void element_data_entry_reader::end_element() {
  target->set(name, zelutil::utf8_to_font_text(text));
}
