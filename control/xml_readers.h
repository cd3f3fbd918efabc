#pragma once
// Readers that turn a list value text into rows:
//
//   <entry>
//     <element description="...">
//       <entry name="data">
//         <entry name="field">value</entry> ...
//       </entry>
//     </element> ...
//   </entry>
//
// A "data" element may stand in place of the entry named "data".
#include "control/xml_parser.h"

#include <cstddef>
#include <string>
#include <vector>

// What a reader fills: one row of a list.
class writable_element {
 public:
  virtual ~writable_element() = default;
  virtual void set(const std::string& name, const std::string& value) = 0;
  // A named value that was read but cannot be taken, and why; nothing by default.
  virtual void refuse(const std::string& name, const std::string& why) {}
};

// Hands out the rows of a list by position.
class element_indexer {
 public:
  virtual ~element_indexer() = default;
  // Makes sure index + 1 rows exist and returns row index.
  virtual writable_element* get_row(std::size_t index) = 0;
};

// Counts the "element" children of an "entry" root.
class element_counter : public xml_handler {
 public:
  explicit element_counter(int* counter);
  xml_handler* start_element(const std::string& name, const attribute_map& attributes) override;

 private:
  int* counter;
};

// One named value; set on the target, in the host's font code, when the element ends.
class element_data_entry_reader : public xml_handler {
 private:
  friend class element_data_reader;
  // Kept by a data reader and made ready again for each value.
  explicit element_data_entry_reader(bool latin1);
  // The name is the data reader's and stays as it is until the value ends.
  void reuse(const std::string* value_name, writable_element* value_target) {
    target = value_target;
    name = value_name;
    nested = false;
    text.clear();
  }
  // A value is text: an element inside it is refused with the value, never dropped in silence.
  xml_handler* start_raw_element(const char* name, const char* const* attributes) override;
  void end_element() override;

  writable_element* target;
  const std::string* name;
  bool latin1;  // the host's texts are Latin-1
  bool nested = false;  // an element stood inside the value
};

// The "data" of one element: every named "entry" is one value.
class element_data_reader : public xml_handler {
 private:
  friend class element_reader;
  explicit element_data_reader(bool latin1);
  void reuse(writable_element* data_target) {
    target = data_target;
    next_name = 0;
    text.clear();
  }
  xml_handler* start_raw_element(const char* name, const char* const* attributes) override;

  writable_element* target;
  element_data_entry_reader entry;
  // The value names of the data before, by place: the rows of a list name the same values in
  // the same order, so a name is compared with the one before it and copied only when it
  // differs. The first few places are kept; the names after them share the last string.
  struct kept_name {
    std::string text;
    bool plain = false;  // no zero byte and no escape in it: it reads as it is written
  };
  std::vector<kept_name> names;
  std::size_t next_name = 0;
};

// One "element": its "data" child holds the values.
class element_reader : public xml_handler {
 private:
  friend class element_list_reader_base;
  explicit element_reader(bool latin1);
  void reuse(writable_element* element_target);
  xml_handler* start_raw_element(const char* name, const char* const* attributes) override;

  writable_element* target;
  element_data_reader data;
  std::string scratch;  // an escaped key, unescaped
};

// Every "element" child of an "entry" root fills the next target. The host's font code is
// asked once, when the reader is made; the readers below it are kept and used again for each
// element and value, not made anew.
class element_list_reader_base : public xml_handler {
 public:
  element_list_reader_base();

 protected:
  xml_handler* start_raw_element(const char* name, const char* const* attributes) override;
  // The target of the next element, or none.
  virtual writable_element* next_target() = 0;

 private:
  element_reader element;
};

// Fills the rows of a list one after the other from row 0, and reports how many elements it
// read when it goes.
class index_list_reader : public element_list_reader_base {
 public:
  index_list_reader(element_indexer& list, int* result);
  ~index_list_reader() override;

 protected:
  writable_element* next_target() override;

 private:
  element_indexer& list;
  int running_count = 0;
  int* result;
};
