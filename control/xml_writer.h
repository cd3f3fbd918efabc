#pragma once
// A minimal streaming XML writer with its own escaping, for the small documents of the list
// model, the chart control and the hub's listing.
//
// Everything it writes reads back through xml_parser to the same bytes. The characters XML can
// carry are written as XML has them; bytes XML cannot carry (NUL, the control characters other
// than tab, line feed and carriage return, bytes outside well-formed UTF-8, U+FFFE and U+FFFF)
// are written as the private-use character U+10FF00 plus the byte, which xml_parser turns back
// into the byte. A character of that block in the text is itself written byte by byte.
#include <ostream>
#include <string>

class xml_writer {
 public:
  explicit xml_writer(std::ostream& out) : out(out) {}

  void start_element(const std::string& name);
  // Opens an attribute; its value is written with text() right after.
  void attribute(const std::string& name);
  void text(const std::string& text);
  xml_writer& operator<<(long long value);
  void end_element(const std::string& name);

  std::ostream& out;
  // 0 in content, 1 a start tag is open, 2 an attribute value is open.
  int state = 0;

 private:
  void close_start_tag();
};

// Starts an element when made and ends it when it goes, so elements nest with scopes.
class xml_element_scope {
 public:
  xml_element_scope(xml_writer& writer, std::string name);
  ~xml_element_scope();
  xml_element_scope(const xml_element_scope&) = delete;
  xml_element_scope& operator=(const xml_element_scope&) = delete;

 private:
  xml_writer& writer;
  std::string name;
};

void write_int_element(xml_writer& writer, const std::string& name, long long value);

// Every byte of the text, embedded NULs included, escaped.
void write_escaped_text(std::ostream& out, const std::string& text);
// One byte on its own, taken as a single character.
void xml_escape_char(unsigned char c, std::ostream& out);

// The first code point of the private-use block that carries bytes XML cannot hold.
constexpr unsigned long xml_byte_escape_base = 0x10FF00;
