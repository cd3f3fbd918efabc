#pragma once
// The elements a scroll shows: one record per element, kept by name and in scroll order, with
// the state of the element-data reader that fills a model.
#include "scroll/ease_points.h"

#include "sdk/container.h"
#include "sdk/math/vector.h"

#include <map>
#include <string>
#include <vector>

namespace scroll {

struct scroll_element {
  std::string name;
  std::string prototype;                    // object-pool path of the prototype geometry
  std::map<std::string, std::string> data;  // values for the element's hub fields, by key
  CONTAINER container;                      // the element's container under "base_elements"
  std::string hub;  // reference of the container that carries the element's hub, or empty
  VECTOR3 centre;   // bounding-box centre
  VECTOR3 size;     // bounding-box size
  VECTOR3 position_adjust;  // added to the shown copy's position
  float space_before = 0;
  float space_after = 0;
  std::vector<ease_point> ease_points;  // in the element's order
  bool ready = false;                   // measured and settled
  int instance = -1;                    // instance number of the current container
};

// Document modes of element data.
enum document_mode { document_entry = 0, document_update = 1, document_insert = 2 };

// Where the element-data reader stands while a document is read.
struct element_parse_state {
  std::vector<std::string> path;  // one component per open XML element
  std::string current;            // the current record's name; none while has_current is false
  bool has_current = false;
  std::string field_name;
  std::string group_type;
  ease_point point;  // the ease point being read, with the defaults while none is
  std::string text;  // character data collected since the last start or end
  int mode = document_entry;
  int insert_index = -1;  // -1 when not given
};

class element_model {
 public:
  std::map<std::string, scroll_element> elements;
  std::vector<std::string> order;  // every name here is a key of elements
  element_parse_state parse;

  scroll_element* find(const std::string& name);
  const scroll_element* find(const std::string& name) const;
  int index_of(const std::string& name) const;  // position in the order, -1 when absent
  scroll_element& at(size_t i) { return elements.at(order.at(i)); }
  const scroll_element& at(size_t i) const { return elements.at(order.at(i)); }
  size_t size() const { return order.size(); }

  // Moves the element to position i of the order (the last position when i is past the end);
  // false for an unknown name.
  bool move(const std::string& name, size_t i);
  // Deletes the element's container and forgets the element; false for an unknown name.
  bool remove(const std::string& name);
};

// The next instance number of an element container: process-wide, 1 up to 2^30 - 1 and round.
int next_instance_number();

}  // namespace scroll
