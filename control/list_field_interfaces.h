#pragma once
// The two interfaces between a list plug-in and the hubs (control/messages.h declares them):
// the list field that a list plug-in binds into its hubs, and the namespace of fields that a
// hub inside one of the list's rows offers to the list plug-in.
//
// Objects cross plug-in files through these, so every file must see this one definition and
// the same layout: change them only together with every plug-in of the suite.
#include <ostream>
#include <string>
#include <vector>

class field_entry {
 public:
  virtual ~field_entry() = default;
  // The list's schema as XML.
  virtual void write_schema(std::ostream& out) = 0;
  // The list's value as XML. The hub passes the request's result so far and its error text,
  // which the list sets when it cannot read its value.
  virtual std::string get_value(const std::string& stored, std::string& error) = 0;
  // Sets the list's value from XML.
  // What was not applied goes into error (left as it is when all was).
  virtual void set_value(const std::string& xml, std::string& error) = 0;
  // A row command ("INDEX <n> ..."); a failure is described in error.
  virtual std::string command(const std::string& command, std::string& error) = 0;
};

// What a row element answers when asked for the value of a field it does not have.
inline constexpr char no_such_field_value[] = "[GET dispatch failed]";

class row_element {
 public:
  // A failure is described in error. Setting a field the element does not have does nothing.
  virtual void set_value(const std::string& name, const std::string& value,
                         std::string& error) = 0;
  virtual ~row_element() = default;
  // no_such_field_value for a field the element does not have.
  virtual std::string get_value(const std::string& name) = 0;
  virtual std::vector<std::string> field_names() = 0;
  // The schema of one field as XML.
  virtual void describe_field(std::ostream& out, const std::string& name) = 0;
  // Interprets a request of the hub's request language; the result when it is an answer.
  virtual std::string run_request(const std::string& request, std::string& error) = 0;
  virtual std::string description() = 0;
  // true makes the row's container inactive, false active.
  virtual void set_hidden(bool hidden) = 0;
};
