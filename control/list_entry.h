#pragma once
// A list plug-in's list field: what its hubs see of it (schema, value XML, row commands) and
// its three row counts. It is bound into every hub of the plug-in's chain by the list binding
// (control/list_entry_binding.h) and hears from the binding's registry when row hubs come and
// go.
#include "control/count_setting.h"
#include "control/entry.h"
#include "control/list_field_interfaces.h"
#include "control/list_value.h"
#include "control/messages.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Told of every change of the registered row hubs.
class namespace_listener {
 public:
  virtual void namespaces_changed(const std::vector<row_element*>& elements) = 0;

 protected:
  ~namespace_listener() = default;
};

class list_entry : public entry_base,
                   public namespace_listener,
                   public field_entry,
                   private boost::noncopyable {
 public:
  // plugin_name starts the texts of the errors the list reports.
  explicit list_entry(std::string plugin_name);
  ~list_entry() override;

  // The list value this entry keeps its rows in; a chart makes its own.
  virtual std::shared_ptr<list_value> new_list_value();
  // "<index> <row command>"; a failure is described in error and logged.
  virtual std::string index_command(std::string_view rest, std::string& error);

  // Once per entry: the instance data block, the list value.
  void bind(void* data);
  bool bound() const { return data != nullptr; }
  // Clamped to the minimum and maximum, then told to the list value, the rows shown or hidden,
  // and written into exposed_count.
  void set_row_count(int count);

  // ---- namespace_listener ----
  void namespaces_changed(const std::vector<row_element*>& elements) override;

  // ---- field_entry ----
  void write_schema(std::ostream& out) override;
  std::string get_value(const std::string& stored, std::string& error) override;
  void set_value(const std::string& xml, std::string& error) override;
  std::string command(const std::string& command, std::string& error) override;

  // Sent to every hub of the chain; its texts point into the sender's memory during the send
  // only.
  bind_list_field_record record;
  void* data = nullptr;  // the instance data block; null until bound
  std::shared_ptr<list_value> value;
  count_setting exposed, minimum, maximum;

 private:
  // The count without clamping: told to the list value, rows shown or hidden, stored.
  void apply_row_count(int count);
  // The row count the value is read with (fixed, or exposed_count clamped).
  void sync_row_count();
  std::string row_command(std::size_t index, std::string_view text, std::string& error);
  // Logs the error, keeps it in error and answers the empty text.
  std::string fail(std::string& error, const std::string& message);

  std::string plugin_name;
};
