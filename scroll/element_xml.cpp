/*
 * Reads element-data XML with expat into an element model, and merges update and insert documents
 * into a live model. Expat's callbacks go through parse_run::guarded to one reader. The reader
 * keeps its place in the model's parse state as a path with one component per open element, and
 * fills records, hub data, ease points and scroll data as their elements close. Breaking a limit
 * on counts, depth or names throws document_refused; guarded stores it and stops the parser.
 * parse_element_data then reports either that refusal alone or the problems held back during the
 * parse.
 */
#include "scroll/element_xml.h"

#include "scroll/scroll_axis.h"

#include "sdk/control_characters.h"
#include "sdk/zelutil.h"

#include <expat.h>

#include <exception>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

namespace scroll {

namespace {

// An entry or element tag takes its path component from its name attribute; data and the zel parts
// keep the tag itself.
constexpr char tag_entry[] = "entry";
constexpr char tag_element[] = "element";
constexpr char tag_update[] = "update";
constexpr char tag_insert[] = "insert";
constexpr char tag_data[] = "data";
constexpr char attr_name[] = "name";
constexpr char attr_type[] = "type";
constexpr char attr_index[] = "index";
// Compared with the path from its third component on, that is the nested zel, front and scene
// elements inside a record.
constexpr char prototype_path[] = "zel/front/scene";
constexpr char group_ease_point[] = "ease_point";
constexpr char group_scroll_data[] = "scroll_data";

// Depths counted as open elements: the document, an element, its fields.
constexpr size_t depth_document = 1;
// These are path sizes after the current element is pushed: 2 is a record, 3 its data, 4 a plain
// field or a group, 5 a group's field.
constexpr size_t depth_element = 2;
constexpr size_t depth_data = 3;
constexpr size_t depth_group = 4;
constexpr size_t depth_group_field = 5;
// Nothing in the format lies deeper than a group's field; deeper elements are skipped with
// their text, so that the work per element stays the same however deep a document nests.
constexpr size_t deepest = depth_group_field;

// Whether the components of path from `from` on, joined by "/", spell text; without building
// the joined text.
bool joined_equals(const std::vector<std::string>& path, size_t from, const std::string& text) {
  // Take the path entry, title, zel, front, scene with from 2 and the text "zel/front/scene": at
  // goes 3, 4 (past the slash), 9, 10, 15, and 15 is the text's size, so the result is true; a
  // path ending at front stops at 9 and fails.
  size_t at = 0;
  for (size_t i = from; i < path.size(); ++i) {
    if (i > from) {
      if (at >= text.size() || text[at] != '/') return false;
      ++at;
    }
    const std::string& part = path[i];
    if (text.compare(at, part.size(), part) != 0) return false;
    at += part.size();
  }
  // An empty range of components never matches, not even an empty text.
  return at == text.size() && path.size() > from;
}

// A whole text read as one number in the classic locale; only white space may stand around it.
template <typename T>
bool read_number(const std::string& text, T& value) {
  const char* const blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return false;
  // Only the outer blanks are cut: " 12 " reads as 12, while "12 3", or "1.5" read as an int,
  // leaves input behind and fails.
  std::istringstream in(text.substr(first, text.find_last_not_of(blanks) + 1 - first));
  // With the classic locale the decimal point is always '.', whatever the global locale is.
  in.imbue(std::locale::classic());
  in >> std::noskipws >> value;
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// Expat passes attributes as name, value pairs ending at a null name; an absent attribute gives an
// empty text, the same as an empty value.
std::string attribute(const XML_Char** attributes, const char* name) {
  for (const XML_Char** a = attributes; a && *a; a += 2)
    if (std::string(a[0]) == name) return a[1] ? a[1] : "";
  return std::string();
}

std::string last_part(const std::string& name) {
  // Only the part after the last dot is the key: "a.b.in_length" gives "in_length", and a name
  // without a dot stays whole.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// A character that would end a host command early (a line break, NUL or another control
// character) where a text of the document reaches one.
bool has_control(const std::string& text) {
  std::size_t length = 0;
  return zelutil::find_control_character(text, "", false, length) !=
         std::string::npos;
}

// A text in a report: control characters as \xNN or \uNNNN, so that the report stays one line.
std::string shown(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // k is the length of a control character starting at i, 0 for an ordinary byte; the loop steps
    // by k, or by 1 for an ordinary byte, which is copied as it is.
    const std::size_t k = zelutil::control_character_length(
        text.data() + i, text.data() + text.size(), false);
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    // A one-byte control character becomes two hex digits, so byte 0x0a is written as \x0a.
    if (k == 1) {
      out += "\\x";
      out += hex[ch >> 4];
      out += hex[ch & 15];
    } else if (k > 1) {
      // A longer control character takes its digits from control_character_name, with that name's
      // first two characters dropped.
      out += "\\u" + zelutil::control_character_name(text, i, k).substr(2);
    } else {
      out += static_cast<char>(ch);
    }
    i += k ? k : 1;
  }
  return out;
}

// Names become container names and ease-point ids that commands address: "*" and "$" there
// would name another object.
bool unsafe_name(const std::string& name) {
  return has_control(name) || name.find_first_of("*$") != std::string::npos;
}

// A number of the scroll data held to the extents a layout takes.
float held_extent(float v) { return held(v, -max_layout_extent, max_layout_extent); }

// Thrown by a handler when the document goes beyond what one document may carry.
struct document_refused {
  std::string reason;
};

// One reader serves one document: it keeps the path and the current record in model.parse, and the
// limit counters in its own fields.
class reader {
 public:
  reader(element_model& model, const error_sink& report, bool host_latin1)
      : model_(model), report_(report), host_latin1_(host_latin1) {}

  void start(const std::string& tag, const XML_Char** attributes) {
    element_parse_state& s = model_.parse;
    // Text collected before a child starts is dropped, so a field gets only the text after the
    // last start or end.
    s.text.clear();
    const size_t k = s.path.size();
    // Counted before any skipping, so skipped elements still count toward the element limit.
    if (++xml_elements_ > max_document_xml_elements)
      throw document_refused{"element data holds more than " +
                             std::to_string(max_document_xml_elements) +
                             " XML elements, refused"};
    // k + skipped_ is the number of elements already open, so the 65th element open at once is
    // refused.
    if (k + skipped_ >= max_document_depth)
      throw document_refused{"element data nested deeper than " +
                             std::to_string(max_document_depth) + " levels, refused"};
    // Below depth 5 nothing is pushed; skipped_ counts those open elements so that end can unwind
    // them, and the report is given once per document.
    if (skipped_ > 0 || k >= deepest) {
      if (skipped_++ == 0 && !reported_deep_) {
        reported_deep_ = true;
        report_("element data nested deeper than " + std::to_string(deepest) +
                " levels, the deeper elements are skipped");
      }
      return;
    }
    std::string component = tag;
    if (tag == tag_entry || tag == tag_element) {
      const std::string name = attribute(attributes, attr_name);
      if (!name.empty()) component = name;
    }
    // The components name elements and ease points; the format's own words are ASCII.
    if (host_latin1_) component = zelutil::utf8_to_latin1(component);
    s.path.push_back(component);

    // The root sets the mode; an insert index that does not read as an integer is reported and
    // leaves -1, which merge_insert takes as the end.
    if (k == 0) {
      s.mode = document_entry;
      s.insert_index = -1;
      if (tag == tag_update) {
        s.mode = document_update;
      } else if (tag == tag_insert) {
        s.mode = document_insert;
        const std::string index = attribute(attributes, attr_index);
        int i = -1;
        if (!index.empty()) {
          if (read_number(index, i))
            s.insert_index = i;
          else
            report_("expected integer index, got " + index);
        }
      } else if (tag != tag_entry) {
        std::clog << "Warning: base XML element named '" << tag
                  << "', expected 'entry', 'update' or 'insert'\n";
      }
    } else if (k == 1) {
      // Every record start counts, duplicates included.
      if (++records_ > max_document_elements)
        throw document_refused{"element data holds more than " +
                               std::to_string(max_document_elements) + " elements, refused"};
      if (tag != tag_entry && tag != tag_element)
        std::clog << "Warning: XML scroll element named '" << tag
                  << "', should be 'entry' or 'element'\n";
      // The name is checked after the Latin-1 conversion, in the form it will be used.
      if (unsafe_name(component))
        throw document_refused{"element data refused: the element name '" + shown(component) +
                               "' holds a line break, a control character, '*' or '$'"};
      scroll_element record;
      record.name = component;
      // A duplicate name replaces the earlier record with an empty one at the same place in the
      // order, so the earlier fields are lost.
      if (scroll_element* old = model_.find(component)) {
        report_("Duplicate element identificator " + component);
        *old = record;
      } else {
        model_.elements[component] = record;
        model_.order.push_back(component);
      }
      s.current = component;
      s.has_current = true;
    } else if (k >= 3 && s.path[2] == tag_data) {
      s.field_name = attribute(attributes, attr_name);
      if (k == 3) s.group_type = attribute(attributes, attr_type);
    }
  }

  void end() {
    element_parse_state& s = model_.parse;
    // Ends of skipped elements only count down; their text is thrown away.
    if (skipped_ > 0) {
      --skipped_;
      s.text.clear();
      return;
    }
    // Runs before the pop, so the path still ends with the closing element.
    field_value();
    const size_t k = s.path.size();
    if (k == depth_element) {
      if (scroll_element* e = current()) {
        if (e->prototype.empty()) report_("Missing zel/front/scene for scroll element " + e->name);
      }
      s.has_current = false;
      s.current.clear();
    } else if (k >= depth_group) {
      s.field_name.clear();
      if (k == depth_group) {
        // The point filled from the group's fields is named element/id and appended; it is reset
        // to the defaults even when no record is current.
        if (s.group_type == group_ease_point) {
          if (scroll_element* e = current()) {
            if (unsafe_name(s.path[3]))
              throw document_refused{"element data refused: element '" + shown(e->name) +
                                     "' has an ease point id '" + shown(s.path[3]) +
                                     "' holding a line break, a control character, '*' or '$'"};
            s.point.name = e->name + "/" + s.path[3];
            e->ease_points.push_back(s.point);
          }
          s.point = ease_point();
        }
        s.group_type.clear();
      }
    }
    s.path.pop_back();
  }

  void characters(const XML_Char* text, int length) {
    // Expat may hand one run of text over in several calls, so the pieces are appended.
    model_.parse.text.append(text, static_cast<size_t>(length));
  }

 private:
  scroll_element* current() {
    const element_parse_state& s = model_.parse;
    return s.has_current ? model_.find(s.current) : nullptr;
  }

  // The field path (the components from depth 3 on, joined by "/") is the prototype's.
  bool at_prototype_path() const {
    return joined_equals(model_.parse.path, depth_data - 1, prototype_path);
  }

  // A number of an ease point or of the scroll data; the default when the text is none.
  float number(const std::string& text, float fallback) {
    float v = 0;
    if (read_number(text, v)) return v;
    report_("expected float, got " + text);
    return fallback;
  }

  void field_value() {
    element_parse_state& s = model_.parse;
    std::string text;
    // The swap takes the text and leaves the buffer empty for the next element.
    text.swap(s.text);
    scroll_element* e = current();
    // The prototype is stored before the field-name check, since its elements carry no name
    // attribute.
    if (at_prototype_path()) {
      if (e) e->prototype = text;
      return;
    }
    if (s.field_name.empty()) return;
    // Fields directly under data (path size 4), and fields of groups of any other type, become hub
    // data.
    if (s.path.size() < depth_group_field || (s.group_type != group_ease_point &&
                                              s.group_type != group_scroll_data)) {
      // The element's hub gets its data in one host command.
      if (e && (has_control(s.field_name) || has_control(text)))
        throw document_refused{"element data refused: element '" + shown(e->name) +
                               "' has a line break or control character in its data field '" +
                               shown(s.field_name) + "'"};
      // A repeated field name overwrites the earlier value.
      if (e) e->data[s.field_name] = text;
      return;
    }
    const std::string key = last_part(s.field_name);
    if (s.group_type == group_ease_point) {
      const ease_point defaults;
      ease_point& p = s.point;
      // A pointer to member picks the field by key; an unreadable number falls back to that
      // member's default, so a bad pause_time gives -1.
      float ease_point::*member = key == "in_length"           ? &ease_point::in_length
                                  : key == "out_length"        ? &ease_point::out_length
                                  : key == "pause_time"        ? &ease_point::pause_time
                                  : key == "element_alignment" ? &ease_point::element_alignment
                                  : key == "screen_alignment"  ? &ease_point::screen_alignment
                                                               : nullptr;
      if (member)
        p.*member = number(text, defaults.*member);
      else
        report_("unknown ease point value " + s.field_name);
      return;
    }
    // The text is split into blank-separated words and only the first three are read, each through
    // number and held_extent; with fewer than three the adjust is set to zero.
    if (key == "position_adjust") {
      std::vector<std::string> parts;
      std::istringstream words(text);
      for (std::string w; words >> w;) parts.push_back(w);
      VECTOR3 adjust(0, 0, 0);
      if (parts.size() >= 3) {
        adjust = VECTOR3(held_extent(number(parts[0], 0)), held_extent(number(parts[1], 0)),
                         held_extent(number(parts[2], 0)));
      } else {
        report_("expected 3 floats, got " + text);
      }
      if (e) e->position_adjust = adjust;
    } else if (key == "space_before") {
      const float v = held_extent(number(text, 0));
      if (e) e->space_before = v;
    } else if (key == "space_after") {
      const float v = held_extent(number(text, 0));
      if (e) e->space_after = v;
    } else {
      report_("unknown scroll_data value " + s.field_name);
    }
  }

  element_model& model_;
  const error_sink& report_;
  const bool host_latin1_;
  size_t skipped_ = 0;  // open elements below the deepest level
  size_t xml_elements_ = 0;  // XML elements started so far
  size_t records_ = 0;       // scroll elements started so far
  // Limits the deep-nesting report to one per document.
  bool reported_deep_ = false;
};

// The expat side: what a handler throws waits here until the parser has returned.
struct parse_run {
  reader* r;
  XML_Parser parser;
  std::exception_ptr failure;

  template <typename Work>
  void guarded(Work&& work) {
    // Once a handler has failed, any later callbacks do nothing.
    if (failure) return;
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
      // With XML_FALSE the parse cannot be resumed, and XML_Parse returns an error status.
      XML_StopParser(parser, XML_FALSE);
    }
  }
};

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attributes) {
  // The user data is the parse_run set up in parse_element_data.
  auto* run = static_cast<parse_run*>(user);
  run->guarded([&] { run->r->start(name, attributes); });
}

void XMLCALL on_end(void* user, const XML_Char*) {
  auto* run = static_cast<parse_run*>(user);
  run->guarded([&] { run->r->end(); });
}

void XMLCALL on_characters(void* user, const XML_Char* text, int length) {
  auto* run = static_cast<parse_run*>(user);
  run->guarded([&] { run->r->characters(text, length); });
}

}  // namespace

std::string with_declaration(const std::string& text, bool font_is_default) {
  // Text that already starts with <?xml, and any text when font_is_default is false, is returned
  // unchanged.
  if (text.rfind("<?xml", 0) == 0 || !font_is_default) return text;
  return latin1_declaration + text;
}

parse_outcome parse_element_data(const std::string& text, element_model& model,
                                 const error_sink& report, bool host_latin1) {
  // XML_Parse takes an int length, so longer text is turned away as malformed before a parser is
  // created.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    return parse_outcome::malformed;
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return parse_outcome::no_parser;
  // Held until the end: a refused document reports its refusal alone.
  std::vector<std::string> reports;
  // Reports wait in this vector; a refusal drops them unread.
  const error_sink held = [&reports](const std::string& text) { reports.push_back(text); };
  reader r(model, held, host_latin1);
  parse_run run{&r, parser, nullptr};
  XML_SetUserData(parser, &run);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_characters);
  const XML_Status status =
      XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
  // The parser is freed before the outcome is looked at, so every return path releases it.
  XML_ParserFree(parser);
  if (run.failure) {
    try {
      // Only document_refused is caught here; any other stored exception goes on to the caller.
      std::rethrow_exception(run.failure);
    } catch (const document_refused& refused) {
      report(refused.reason);
      return parse_outcome::refused;
    }
  }
  // Held reports are given for malformed XML too; the outcome follows expat's status.
  for (const std::string& text : reports) report(text);
  return status == XML_STATUS_OK ? parse_outcome::ok : parse_outcome::malformed;
}

std::vector<std::string> merge_update(element_model& live, const element_model& update,
                                      const error_sink& report) {
  std::vector<std::string> replaced;
  // The update's map is walked, so names come in name order, not document order; each live record
  // is replaced whole, ease points and data included.
  for (const auto& [name, record] : update.elements) {
    if (scroll_element* old = live.find(name)) {
      *old = record;
      replaced.push_back(name);
    } else {
      report("scroll element '" + name + "' not found, cannot update");
    }
  }
  return replaced;
}

std::vector<std::string> merge_insert(element_model& live, const element_model& insert,
                                      const error_sink& report) {
  std::vector<std::string> inserted;
  // An index past the live size means the end: with live a, b, c, index 1 and new x, y, the order
  // becomes a, x, y, b, c.
  size_t at = live.order.size();
  if (insert.parse.insert_index >= 0 && static_cast<size_t>(insert.parse.insert_index) <= at)
    at = static_cast<size_t>(insert.parse.insert_index);
  for (const std::string& name : insert.order) {
    if (live.find(name)) {
      report("cannot add element '" + name + "', already exists");
      continue;
    }
    // Records enter the map first; their names join the order in one insert afterwards.
    live.elements[name] = insert.elements.at(name);
    inserted.push_back(name);
  }
  // One insertion into the order for the whole block: the names after it move once.
  live.order.insert(live.order.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(),
                    inserted.end());
  return inserted;
}

}  // namespace scroll
