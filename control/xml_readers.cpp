/*
 * Fills writable_element rows from a list document, reading expat's raw names and attributes. The
 * list reader hands each "element" child to its one element_reader, which takes only the "data"
 * child and passes it to an element_data_reader. Each "entry" there gives its name attribute and
 * text to one element_data_entry_reader, which sets the value on the target. The readers below the
 * list are kept for reuse and repointed through reuse(); element_counter only counts the elements.
 */
#include "control/xml_readers.h"

#include "sdk/zelutil.h"

#include <string_view>

namespace {
// Views, so that a comparison with a name of another length stops at the length.
constexpr std::string_view entry_tag = "entry";
constexpr std::string_view element_tag = "element";
constexpr std::string_view data_key = "data";
constexpr std::string_view name_attribute = "name";

// Places beyond this share one name string: a hostile value of a million entries keeps no
// million names.
constexpr std::size_t kept_names = 64;
}  // namespace

element_counter::element_counter(int* counter) : counter(counter) {
  *counter = 0;
  ignore_attributes();
}

xml_handler* element_counter::start_element(const std::string& name, const attribute_map&) {
  // Returning this puts the counter on the stack again, so elements wrapped in entry children are
  // counted too, while an element's own subtree is skipped.
  if (name == entry_tag) return this;
  if (name == element_tag) ++*counter;
  return nullptr;
}

// Only a value's entry reads its text; the readers above it leave theirs uncollected.
element_list_reader_base::element_list_reader_base()
    : element(zelutil::font_code_is_latin1()) {
  ignore_text();
  ignore_attributes();
  read_raw_children();
}

xml_handler* element_list_reader_base::start_raw_element(const char* name, const char* const*) {
  if (xml_raw_name_is(name, entry_tag)) return this;
  if (!xml_raw_name_is(name, element_tag)) return nullptr;
  writable_element* target = next_target();
  // When there is no row, the element and its whole subtree are skipped.
  if (!target) return nullptr;
  element.reuse(target);
  return &element;
}

index_list_reader::index_list_reader(element_indexer& list, int* result)
    : list(list), result(result) {}

// running_count counts every row asked for, including rows that get_row did not give.
index_list_reader::~index_list_reader() {
  if (result) *result = running_count;
}

writable_element* index_list_reader::next_target() {
  return list.get_row(static_cast<std::size_t>(running_count++));
}

element_reader::element_reader(bool latin1) : target(nullptr), data(latin1) {
  keep_for_reuse();
  ignore_text();
  read_raw_children();
}

void element_reader::reuse(writable_element* element_target) {
  target = element_target;
  text.clear();
}

// The child's key is its "name" attribute when it has one, else its element name.
xml_handler* element_reader::start_raw_element(const char* name,
                                               const char* const* attributes) {
  const char* named = xml_raw_attribute(attributes, name_attribute);
  // With a name attribute, its unescaped value must be "data"; without one, the element name as
  // written must be "data".
  if (named ? !xml_raw_text_is(named, data_key, scratch) : !xml_raw_name_is(name, data_key))
    return nullptr;
  data.reuse(target);
  return &data;
}

element_data_reader::element_data_reader(bool latin1) : target(nullptr), entry(latin1) {
  keep_for_reuse();
  ignore_text();
  read_raw_children();
}

xml_handler* element_data_reader::start_raw_element(const char* name,
                                                    const char* const* attributes) {
  if (!xml_raw_name_is(name, entry_tag)) return nullptr;
  const char* named = xml_raw_attribute(attributes, name_attribute);
  if (!named) return nullptr;
  if (next_name == names.size()) names.emplace_back();
  kept_name& kept = names[next_name];
  // The slots stop growing at 64: from the 64th entry on, every entry of the element writes into
  // names[63].
  if (next_name + 1 < kept_names) ++next_name;
  // A plain kept name holds no zero or 0xF4 byte, so it is compared raw, and an unchanged name is
  // not unescaped again.
  if (!kept.plain || !xml_raw_name_is(named, kept.text)) {
    xml_unescaped_into(kept.text, named);
    kept.plain = kept.text.find_first_of(std::string_view("\0\xF4", 2)) == std::string::npos;
  }
  entry.reuse(&kept.text, target);
  return &entry;
}

element_data_entry_reader::element_data_entry_reader(bool latin1)
    : target(nullptr), name(nullptr), latin1(latin1) {
  keep_for_reuse();
  read_raw_children();
}

xml_handler* element_data_entry_reader::start_raw_element(const char*, const char* const*) {
  nested = true;
  return nullptr;
}

void element_data_entry_reader::end_element() {
  if (nested) {
    // A child element inside the entry refuses the value rather than setting text that lacks the
    // child's part.
    target->refuse(*name, "its text holds markup");
    return;
  }
  // With latin1, chosen once at construction, the UTF-8 text is converted before it is set.
  if (latin1)
    target->set(*name, zelutil::utf8_to_latin1(text));
  else
    target->set(*name, text);
}
