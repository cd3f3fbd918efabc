#include "control/xml_parser.h"

#include "control/quoted_text.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace {
constexpr std::size_t parse_piece_size = 64 * 1024;
}  // namespace

xml_handler* xml_handler::start_element(const std::string&, const attribute_map&) {
  return nullptr;
}

xml_handler* xml_handler::start_raw_element(const char*, const char* const*) { return nullptr; }

void xml_handler::end_element() {}

std::string xml_unescape_bytes(const std::string& text) {
  std::string out;
  xml_unescape_bytes_append(out, text.data(), text.size());
  return out;
}

void xml_unescape_bytes_append(std::string& out, const char* text, std::size_t length) {
  // U+10FF00 + b is F4 8F followed by BC..BF and one continuation byte. The runs between
  // escapes go over as they are, in one piece each.
  const char* end = text + length;
  // Expat hands text over in short runs (every entity reference is one): a loop over a few
  // bytes costs less than the call that searches them.
  if (length < 16) {
    const char* p = text;
    while (p != end && *p != '\xF4') ++p;
    if (p == end) {
      out.append(text, length);
      return;
    }
  }
  const char* run = text;
  for (const char* p = text;;) {
    p = static_cast<const char*>(std::memchr(p, '\xF4', static_cast<std::size_t>(end - p)));
    if (!p) break;
    if (end - p > 3 && p[1] == '\x8F') {
      auto b2 = static_cast<unsigned char>(p[2]);
      auto b3 = static_cast<unsigned char>(p[3]);
      if (b2 >= 0xBC && b2 <= 0xBF && (b3 & 0xC0) == 0x80) {
        out.append(run, p);
        out.push_back(static_cast<char>(((b2 & 0x03) << 6) | (b3 & 0x3F)));
        p += 4;
        run = p;
        continue;
      }
    }
    ++p;
  }
  out.append(run, end);
}

std::string escape_for_log(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 32 && c < 127) || c == '\t' || c == '\n' || c == '\r') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

namespace {
// A text that ends in a zero byte, and whether a byte of it is escaped. Attribute names and
// values are mostly a few bytes: one pass finds both the end and whether anything is escaped.
std::string_view scan_escaped(const char* text, bool& escaped) {
  const char* p = text;
  escaped = false;
  for (; *p; ++p) escaped |= *p == '\xF4';
  return std::string_view(text, static_cast<std::size_t>(p - text));
}

// Sets out to the unescaped text of a short string that ends in a zero byte.
void assign_unescaped(std::string& out, const char* text) {
  if (!text) {
    out.clear();
    return;
  }
  bool escaped;
  const std::string_view raw = scan_escaped(text, escaped);
  if (!escaped) {
    out.assign(raw.data(), raw.size());
    return;
  }
  out.clear();
  xml_unescape_bytes_append(out, raw.data(), raw.size());
}
}  // namespace

void xml_unescaped_into(std::string& out, const char* raw) { assign_unescaped(out, raw); }

namespace {
bool has_escape(const char* raw) {
  for (; *raw; ++raw)
    if (*raw == '\xF4') return true;
  return false;
}
}  // namespace

bool xml_raw_text_is(const char* raw, std::string_view text, std::string& scratch) {
  if (xml_raw_name_is(raw, text)) return true;
  if (!has_escape(raw)) return false;
  assign_unescaped(scratch, raw);
  return scratch == text;
}

const char* xml_raw_attribute_escaped(const char* const* attributes, std::string_view name) {
  const char* found = nullptr;
  std::string scratch;
  for (const char* const* a = attributes; a[0]; a += 2)
    if (xml_raw_text_is(a[0], name, scratch))
      found = a[1] ? a[1] : "";
  return found;
}

const xml_handler::attribute_map& no_attributes() {
  static const xml_handler::attribute_map none;
  return none;
}

// The handler stack of one parse. A handler may stand on the stack several times (a handler
// that takes its children itself); it is deleted once, when its last place is popped.
struct xml_parser::state {
  XML_Parser expat;
  std::vector<xml_handler*> stack;
  std::exception_ptr failure;
  // The attributes of the current element. Kept from element to element, so that a run of
  // elements with the same attribute names (the usual case) reuses its nodes and strings.
  xml_handler::attribute_map attributes;
  // The map of the element before, when its names differed: elements of two kinds taking
  // turns (a list's "element" and its "entry" children) swap the two maps, and neither is
  // made anew.
  xml_handler::attribute_map other_attributes;
  std::string key;
  // The current element's name, kept for the same reason.
  std::string name;
  // Why the document was refused while it was read (an entity it cannot be read without).
  std::string refusal;
  // Whether expat reports character data: only while the top handler collects it, so that
  // the white space between elements the readers skip costs no call.
  bool text_on = false;
  // Where the top handler's text stops being unescaped. Character data is appended as expat
  // gives it and unescaped in one pass before the handler is next called, not piece by piece:
  // an escape is one character, which expat never splits, so the result is the same.
  std::size_t raw_from = 0;
  // The top handler's text, while expat reports character data.
  std::string* collected = nullptr;

  // Unescapes what the top handler collected since it was last called; before it is called.
  void finish_text(xml_handler* top) {
    std::string& text = top->text;
    if (text.size() <= raw_from) return;
    const void* escape = std::memchr(text.data() + raw_from, '\xF4', text.size() - raw_from);
    raw_from = text.size();
    if (escape) unescape_from(text, static_cast<const char*>(escape) - text.data());
  }

  void unescape_from(std::string& text, std::ptrdiff_t at) {
    const std::string tail = text.substr(static_cast<std::size_t>(at));
    text.resize(static_cast<std::size_t>(at));
    xml_unescape_bytes_append(text, tail.data(), tail.size());
    raw_from = text.size();
  }

  void pop() {
    xml_handler* h = stack.back();
    stack.pop_back();
    if (h && h->owned_by_parser() && std::find(stack.begin(), stack.end(), h) == stack.end())
      delete h;
  }

  const xml_handler::attribute_map& read_attributes(const XML_Char** list) {
    if (!list || !list[0]) return no_attributes();
    // One attribute named as the element before's: its node takes the value, nothing counted.
    if (!list[2] && attributes.size() == 1 && find_attribute(list[0]) != attributes.end()) {
      assign_unescaped(attributes.begin()->second, list[1]);
      return attributes;
    }
    std::size_t count = 0;
    for (const XML_Char** a = list; a[0]; a += 2) ++count;
    if (count != attributes.size() || !same_names(list)) {
      attributes.swap(other_attributes);
      if (count != attributes.size() || !same_names(list)) return rebuild_attributes(list);
    }
    // XML allows no name twice: the same count and every name found means the same names,
    // and their nodes take the new values.
    for (const XML_Char** a = list; a[0]; a += 2) {
      auto it = attributes.size() == 1 ? attributes.begin() : find_attribute(a[0]);
      assign_unescaped(it->second, a[1]);
    }
    return attributes;
  }

  xml_handler::attribute_map::iterator find_attribute(const XML_Char* raw) {
    bool escaped;
    std::string_view name = scan_escaped(raw, escaped);
    if (escaped) {
      key.clear();
      xml_unescape_bytes_append(key, name.data(), name.size());
      name = key;
    }
    // One attribute is the usual case: compared once, lengths first.
    if (attributes.size() == 1)
      return attributes.begin()->first == name ? attributes.begin() : attributes.end();
    return attributes.find(name);
  }

  // Whether every name of the list is in the map; the counts are the same.
  bool same_names(const XML_Char** list) {
    for (const XML_Char** a = list; a[0]; a += 2)
      if (find_attribute(a[0]) == attributes.end()) return false;
    return true;
  }

  const xml_handler::attribute_map& rebuild_attributes(const XML_Char** list) {
    attributes.clear();
    for (const XML_Char** a = list; a[0]; a += 2)
      attributes[xml_unescape_bytes(a[0])] = xml_unescape_bytes(a[1] ? a[1] : "");
    return attributes;
  }

  void fail() {
    failure = std::current_exception();
    XML_StopParser(expat, XML_FALSE);
  }

  // The character data handler on or off for the handler now on top.
  void follow(xml_handler* top) {
    const bool want = top && top->collects_text();
    if (want) {
      collected = &top->text;
      raw_from = collected->size();
    }
    if (want == text_on) return;
    text_on = want;
    XML_SetCharacterDataHandler(expat, want ? &state::on_text : nullptr);
  }

  static void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attributes) {
    auto* s = static_cast<state*>(user);
    if (s->failure) return;
    s->start(s->stack.back(), name, attributes);
  }

  void start(xml_handler* top, const XML_Char* name, const XML_Char** list) {
    try {
      if (!top) {
        stack.push_back(nullptr);
        follow(nullptr);
        return;
      }
      if (text_on) finish_text(top);
      // The list readers' way, taken once for every value.
      if (top->reading_raw) {
        // Pushed before anything can throw, so that the stack owns it.
        stack.push_back(nullptr);
        stack.back() = top->start_raw_element(name, list);
        follow(stack.back());
        return;
      }
      const xml_handler::attribute_map& map =
          top->reads_attributes() ? read_attributes(list) : no_attributes();
      // Siblings mostly share their name: compared, it is not copied again.
      if (std::strcmp(name, this->name.c_str()) != 0) this->name.assign(name);
      stack.push_back(nullptr);
      stack.back() = top->start_element(this->name, map);
      follow(stack.back());
    } catch (...) {
      fail();
    }
  }

  static void XMLCALL on_end(void* user, const XML_Char*) {
    auto* s = static_cast<state*>(user);
    if (s->failure || s->stack.size() <= 1) return;
    s->end(s->stack.back());
  }

  // A reader its parent keeps (every value of a list) is ended and popped, never deleted.
  void end(xml_handler* top) {
    try {
      if (top) {
        if (text_on) finish_text(top);
        top->end_element();
      }
      pop();
      follow(stack.back());
    } catch (...) {
      pop();
      fail();
    }
  }

  // A value is the text the sender wrote: an entity from outside it (a file, an address) is
  // never read, and the document is refused rather than read with a gap.
  static int XMLCALL on_external_entity(XML_Parser expat, const XML_Char*, const XML_Char*,
                                        const XML_Char* system_id, const XML_Char*) {
    auto* s = static_cast<state*>(XML_GetUserData(expat));
    if (s && s->refusal.empty())
      s->refusal = "external entity (SYSTEM \"" + quoted_text(system_id ? system_id : "") +
                   "\") refused";
    return XML_STATUS_ERROR;
  }
  static void XMLCALL on_skipped_entity(void* user, const XML_Char* name, int) {
    auto* s = static_cast<state*>(user);
    if (s->refusal.empty())
      s->refusal = "entity '" + quoted_text(name ? name : "") + "' refused: it is not declared in the value";
    XML_StopParser(s->expat, XML_FALSE);
  }

  static void XMLCALL on_text(void* user, const XML_Char* text, int length) {
    auto* s = static_cast<state*>(user);
    if (s->failure) return;
    try {
      // An entity reference comes alone, one byte: appended in place, with no call.
      if (length == 1)
        s->collected->push_back(*text);
      else
        s->collected->append(text, static_cast<std::size_t>(length));
    } catch (...) {
      s->fail();
    }
  }
};

xml_parser::xml_parser() : parser(XML_ParserCreate(nullptr)) {}

xml_parser::~xml_parser() {
  if (parser) XML_ParserFree(static_cast<XML_Parser>(parser));
}

void xml_parser::set_logger(qvell::logger_ptr l) { logger = std::move(l); }

void xml_parser::parse(xml_handler* root, const std::string& text) {
  error_text.clear();
  if (text.empty()) {
    delete root;
    return;
  }
  auto expat = static_cast<XML_Parser>(parser);
  state s{expat, {root}, nullptr, {}, {}, {}, {}};
  if (!expat) {
    while (!s.stack.empty()) s.pop();
    return;
  }
  // A parser reads one document: every parse starts afresh.
  XML_ParserReset(expat, nullptr);
  XML_SetUserData(expat, &s);
  XML_SetElementHandler(expat, &state::on_start, &state::on_end);
  XML_SetExternalEntityRefHandler(expat, &state::on_external_entity);
  XML_SetSkippedEntityHandler(expat, &state::on_skipped_entity);
  s.follow(root);
  // Fed in pieces: expat reads a long text in one call at about half the speed it reads the
  // same text a piece at a time. The last piece is the final one.
  XML_Status status = XML_STATUS_OK;
  for (std::size_t at = 0; status == XML_STATUS_OK && at < text.size();) {
    const std::size_t n = std::min(parse_piece_size, text.size() - at);
    at += n;
    status = XML_Parse(expat, text.data() + at - n, static_cast<int>(n),
                       at == text.size() ? XML_TRUE : XML_FALSE);
  }
  if (status != XML_STATUS_OK && !s.failure) {
    const XML_LChar* what = XML_ErrorString(XML_GetErrorCode(expat));
    const auto line = XML_GetCurrentLineNumber(expat);
    const auto column = XML_GetCurrentColumnNumber(expat);
    error_text = (s.refusal.empty() ? std::string(what ? what : "parse error") : s.refusal) +
                 " at line " + std::to_string(line) + ", column " + std::to_string(column);
    if (logger && logger->should_log(qvell::log_error))
      logger->stream(qvell::log_error) << "XML_Parse error:" << (what ? what : "") << "\n"
                                       << "Line: " << line << "\n"
                                       << "Column: " << column << "\n";
    if (logger && logger->should_log(qvell::log_trace))
      logger->stream(qvell::log_trace) << "Xml input was:\n" << escape_for_log(text) << "\n";
  }
  while (!s.stack.empty()) s.pop();
  // Handlers must not be reached through the parser after the stack is gone.
  XML_SetUserData(expat, nullptr);
  if (s.failure) std::rethrow_exception(s.failure);
}
