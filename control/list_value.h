#pragma once
// The rows of a list field and what they hold. Each row is bound to the namespace of one row
// hub (its data element), the row hubs in the order they registered; the row's cells are that
// hub's fields. A list may also have schema fields, columns that every row has whatever its
// hub lists (the chart axes).
#include "control/list_field_interfaces.h"
#include "control/xml_readers.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class xml_writer;
class list_value;

// A column that every row of a list has.
class schema_field {
 public:
  virtual ~schema_field() = default;
  virtual std::string name() const = 0;
  // Its "field" element of the list's schema.
  virtual void write_schema(std::ostream& out) const = 0;
};

// One row of a list; unbound (no data element) beyond the registered row hubs.
class row : public writable_element, private boost::noncopyable {
 public:
  explicit row(list_value& owner) : owner(owner) {}

  // Sets a cell from the list's value XML; a failure goes to the log stream.
  void set(const std::string& name, const std::string& value) override;
  // Reported with the cells the row's hub refused.
  void refuse(const std::string& name, const std::string& why) override;
  virtual bool has_field(const std::string& name);
  // The empty text when unbound.
  virtual std::string get_field(const std::string& name, std::string& error);
  // Nothing when unbound.
  virtual void set_field(const std::string& name, const std::string& value, std::string& error);

  row_element* element = nullptr;  // owned by the row hub

 protected:
  list_value& owner;
};

class list_value : public element_indexer, private boost::noncopyable {
 public:
  typedef std::vector<row_element*> element_list;

  list_value() = default;
  ~list_value() override;

  // Makes sure index + 1 rows exist and returns row index.
  writable_element* get_row(std::size_t index) override;
  row& row_at(std::size_t index);
  virtual std::unique_ptr<row> new_row(std::size_t index);

  // While a value is being set: the errors of the cells it could not set, for the hub's error.
  std::vector<std::string>* refused_cells = nullptr;
  void refuse_cell(const std::string& error) {
    if (refused_cells) refused_cells->push_back(error);
  }

  // Called once, when the list entry is bound.
  virtual void on_bound() {}
  // Writes every schema field's value of every bound row into the row's data element.
  virtual void refresh();
  // The refresh after the value was read, and after it was set; a list that keeps its cells
  // elsewhere (a chart geometry's number lists) loads or stores them around the refresh.
  virtual void refresh_after_read() { refresh(); }
  virtual void refresh_after_set() { refresh(); }
  // A list whose number of rows is given by what it shows (a bar chart) has a fixed count.
  virtual bool has_fixed_count() { return false; }
  virtual int fixed_count() { return 0; }
  // Told of every new row count before the rows are shown or hidden.
  virtual void on_row_count(int count) {}
  // Each field name that a data element lists, with the first data element that lists it.
  virtual void collect_field_owners(std::map<std::string, row_element*>& owners);
  // Minimum 0; maximum and exposed the number of data elements.
  virtual void default_counts(int& minimum, int& maximum, int& exposed);
  // Row index as an "element" of the value XML. A field whose value cannot be read is reported
  // in the log stream and ends the row.
  virtual void write_row(xml_writer& writer, std::size_t index);
  // A cell of row index, as the row's set_field and get_field take it (a list whose rows do
  // more than pass cells on to their data elements overrides both); the empty text when the
  // row has no data element.
  virtual std::string get_field(std::size_t index, const std::string& name, std::string& error);
  virtual void set_field(std::size_t index, const std::string& name, const std::string& value,
                         std::string& error);
  // Makes what row index shows the edited object; false when the list has nothing to focus,
  // and the row's hub is asked instead.
  virtual bool focus(std::size_t index, const std::string& text, std::string& error) {
    return false;
  }
  // Whether the value can be read now; when not, error (the hub's error text) says why.
  virtual bool can_read(std::string& error) { return true; }

  // Takes the registered data elements: one row per element, the rows bound again, the field
  // names rebuilt.
  void set_elements(const element_list& elements);
  // Row i to data element i, rows beyond the data elements to none.
  void bind_rows();
  // The schema fields' names in their order, then every other name a data element lists, in
  // ascending text order.
  void update_field_names();
  // How many cells row index can take: one per field it has; a row beyond the data elements,
  // one per field of the list (as of the last update_field_names).
  std::size_t row_field_count(std::size_t index) const;
  // Shows the rows below count and hides the others.
  void show_rows(int count);

  // The data element of row index, or null.
  row_element* element_at(std::size_t index) const {
    return index < elements.size() ? elements[index] : nullptr;
  }

  std::vector<std::unique_ptr<schema_field>> schema_fields;
  std::vector<std::string> field_names;
  std::vector<std::unique_ptr<row>> rows;
  // The registered row hubs' namespaces, in registration order; kept as a copy, so that the
  // rows never see the registry change under them.
  element_list elements;
};
