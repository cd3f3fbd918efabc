// An oracle over a whole scene: one hub over every control plug-in that takes a value (a list
// with a hub in each row, the scroll with a hub in its element among them, the parameter control
// as a number, a text, an image, a geometry and a material, and through it the threshold, the
// system time and the data view). Each input line goes to the hub as a control application's
// request, fields run after it, and the target fails (aborts, with the reason on standard error)
// when what reached the host shows that the request shaped a command beyond its field's value,
// or when the hub let a value pass that its listing does not allow:
//  - a host command, or a data-pool statement, holds a control character other than the tab or
//    a line separator (U+0085, U+2028, U+2029; the simulator's fault, as any other fault), or
//    the SDK's outbound gate had to refuse one (no source refused it first with an error);
//  - a command's verb is one of the host's verbs taken from the request, where the field's
//    location does not take one: only a command to a listed location carries the request's own
//    command (ON <key> <command>); elsewhere a verb from the request must be a command channel
//    verb (SET, GET, GET_OBJECT, INVOKE), DROP (HIT) or a clock verb sent to a bare reference,
//    and nothing the host reads as a verb may follow a text update ("*UPDATE_TEXT <text>");
//    words are split at blanks and tabs, as the host splits them;
//  - a command's object part holds a word of the request that the scene does not know (no
//    container, plug-in, parameter or host property of that name);
//  - an object-valued SET (an image, geometry, material or any other object of the host, as
//    "KIND*name" or to a "*KIND" property) carries more than one word;
//  - a data-pool statement names a pool object (KQ_<n>_...) that no control of the scene owns;
//  - the hub's `error` stays empty while the request set a value its listing does not allow:
//    a number of a single, pair or triplet field that is no finite number, lies outside the
//    listed range or has text after it, a choice that is none of the listed ones, an on/off
//    that is not 0 or 1, a value over the listed size, text that is not UTF-8 under the font
//    code UTF_8, or a list cell of a field the list does not have; or a plug-in refused the
//    value in its log only, or a hub further down refused, and the top hub's `error` does not
//    say so; or the host cut a value;
//  - one request, or one of the fields after it, holds the host thread over 100 ms of CPU time,
//    confirmed by running the input again: the median of three timings must be over.
// Seeds: the requests of the examples, against the same field keys.
#include "host_harness.h"

#include "zelhost/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const char* const hub_in = "$Show*FUNCTION*Elmora*in";

// The scene of the examples under one hub, with their field keys (several share a key, as
// fields may: a request reaches every field under its key).
const char* const scene_script = R"(load PoolProbeHoardex
load PoolProbeKinvale
load PoolProbeSchemix
stub Yarbic function vis_con:int
stub Caddrel function latitude:float longitude:float
stub Plakko function ClipURI:string
stub Marnoway function clipFile:string
stub Cylinder geometry angle:float rotation:float
env ZEL_SYSTEM_TIME 1236607509
load RelayFeeder
stub AmbrelElement function prototype:string spaceBefore:float spaceAfter:float ease0_enabled:bool ease0_id:string ease0_out_length:float ease0_in_length:float ease0_pause_time:float ease0_element_alignment:float ease0_screen_alignment:float
scene Library
text $title The Cast
function $title Elmora
function $title Fennick field_id=text1
save $title credits/title
text $home HOME
save $home logos/home
scene Scene
function $Show Elmora
text $Show$Votes 0
function $Show$Votes Wexley field_id=votes suffix=%
text $Show$Score 0
function $Show$Score Wexley field_id=score
text $Show$Home 0
function $Show$Home Wexley field_id=home decimal_places=0
text $Show$Away 0
function $Show$Away Wexley field_id=away decimal_places=0
container $Show$Banner
function $Show$Banner Kestra field_id=lead format=0 condition=1 use_else_action=1
set $Show$Banner*FUNCTION*Kestra*arguments = 10
set $Show$Banner*FUNCTION*Kestra*action = $Show$Banner*ACTIVE SET 1
set $Show$Banner*FUNCTION*Kestra*else_action = $Show$Banner*ACTIVE SET 0
container $Show$Reset
function $Show$Reset Marrek field_id=reset
set $Show$Reset*FUNCTION*Marrek*action = $Show$Score*FUNCTION*Wexley*input SET 0;$Show$Banner*ACTIVE SET 1
container $Show$Pick
function $Show$Pick Quillon field_id=team action_method=1
set $Show$Pick*FUNCTION*Quillon*value_1 = home
set $Show$Pick*FUNCTION*Quillon*action_1 = ON score SET 1
set $Show$Pick*FUNCTION*Quillon*default_action = ON score SET 99
container $Show$Box
function $Show$Box Halvor field_id=box active=1 geom=1 position_y=1
container $Show$Logo
function $Show$Logo Ulbrin field_id=logo expose_image_pos=1 expose_image_scaling=1
geometry $Show$Countdown Clock
set $Show$Countdown*GEOM*clock = 2
function $Show$Countdown Orrin field_id=countdown expose_limit=1 action=1
function $Show$Team Kinvale
set $Show$Team*FUNCTION*Kinvale*TypeStr = Team
function $Show$Team Tavish field_id=team type=1 isTable=1
set $Show$Team*FUNCTION*Tavish*tableName = Teams
container $Show$Tally
function $Show$Tally Nessel field_id=score
set $Show$Tally*FUNCTION*Nessel*kq_variable = score
text $Show$Pin
function $Show$Pin Caddrel
function $Show$Pin Corvin field_id=city
container $Show$Dial
function $Show$Dial Pellam field_id=dial expose_time=1
set $Show$Dial*FUNCTION*Pellam*keyframe = k1
container $Show$Bar
function $Show$Bar Sorrel field_id=size
container $Show$Teams
function $Show$Teams Calder field_id=teams
function $Show$Teams$Home Elmora
function $Show$Teams$Home Yarbic
function $Show$Teams$Home Dorvik field_id=side
function $Show$Teams$Away Elmora
function $Show$Teams$Away Yarbic
function $Show$Teams$Away Dorvik field_id=side
text $Show$Height 0
function $Show$Height Rendal field_id=height
set $Show$Height*FUNCTION*Rendal*parameter = GEOM*TEXT
container $Show$Car
function $Show$Car Farrow field_id=car
container $Show$Emblem
function $Show$Emblem Varden field_id=logo
set $Show$Emblem*FUNCTION*Varden*geom_prefix = GEOM*logos/
text $Show$Title
function $Show$Title Fennick field_id=title richtext=1
text $Show$Name
function $Show$Name Ormond
function $Show$Name Fennick field_id=name
text $Show$Strap
function $Show$Strap Jessop field_id=name
container $Show$Badge
function $Show$Badge Delmar field_id=temperature
container $Show$Trend$neg
container $Show$Trend$pos
container $Show$Trend$zero
function $Show$Trend Morven field_id=trend
send SCENE*STAGE ADD Intro
container $Show$Wall
function $Show$Wall Lomond field_id=wall loop_clip=1
set $Show$Wall*FUNCTION*Lomond*director = Intro
container $Show$Feed
function $Show$Feed Brisco field_id=feed channel=4
container $Show$Fade
function $Show$Fade Hollis field_id=fade channel=2
container $Show$Sound
function $Show$Sound Ivrel field_id=jingle channel=16
function $Show$Player Marnoway
function $Show$Player Plakko
function $Show$Player Evander field_id=player
function $Show$Stop Jorunn field_id=hold director=Intro stoppoint=hold
function $Show$Chart Zorin
set $Show$Chart*FUNCTION*Zorin*NumBars = 2
function $Show$Chart$Red Bar
function $Show$Chart$Blue Bar
function $Show$Chart Betony field_id=votes
function $Show$Chart Gilder field_id=bars
geometry $Show$Credits Ambrel
text $Show$Credits$base_elements$Title The Cast
function $Show$Credits$base_elements$Title AmbrelElement
send $Show$Credits*GEOM*init INVOKE
geometry $Show$Pie$A Cylinder
function $Show$Pie$A Yelton
geometry $Show$Pie$B Cylinder
function $Show$Pie$B Yelton
function $Show$Pie Aldous
function $Show$Pie Yarrel field_id=pie start_field=21 end_field=22 expose_pie_max=1
container $Show$Poster
function $Show$Poster Rendal field_id=poster type=3 parameter=IMAGE prefix=IMAGE*
container $Show$Shape
function $Show$Shape Rendal field_id=shape type=4 parameter=GEOM prefix=GEOM*
container $Show$Paint
function $Show$Paint Rendal field_id=paint type=5 parameter=MATERIAL prefix=MATERIAL*
container $Show$Act
function $Show$Act Nimbrow
function $Show$Act Abrant field_id=action
container $Show$Locator
function $Show$Locator Tolbrine
function $Show$Locator Kirwan field_id=locator
container $Show$Clip
function $Show$Clip Plakko
function $Show$Clip Lindor field_id=clip
container $Show$Map
function $Show$Map Quarnby
function $Show$Map Zindel field_id=map
container $Show$Gauge
function $Show$Gauge$Level Bar
function $Show$Gauge Tolland effectCounters=1 TriggerType0=1 threshold0=50 TriggerType1=2 threshold1=10
set $Show$Gauge*FUNCTION*Tolland*command0 = $Show$Banner*ACTIVE SET 0
set $Show$Gauge*FUNCTION*Tolland*command1 = $Show$Banner*ACTIVE SET 1
function $Show$Gauge Hobstel
function $Show$Gauge Counter
function $Show$Gauge Rendal field_id=gauge type=2 parameter=FUNCTION*Tolland*value
text $Show$Clock
function $Show$Clock Perrin tz=UTC0
function $Show$Clock Rendal field_id=clock_format type=0 parameter=FUNCTION*Wilmorth*FORMAT
text $Show$Zone
function $Show$Zone Perrin
function $Show$Zone Rendal field_id=clock_zone type=0 parameter=FUNCTION*Wilmorth*tz
container $Show$Feeder
function $Show$Feeder RelayFeeder
set $Show$Feeder*FUNCTION*RelayFeeder*values = EURUSD/bid=1234.5;GBPUSD/bid=-3
function $Show$Feeder Rendal field_id=rates type=0 parameter=FUNCTION*RelayFeeder*values
text $Show$Rate
container $Show$Rate$negative
container $Show$Rate$positive
container $Show$Rate$zero
function $Show$Rate Quarles
set $Show$Rate*FUNCTION*Quarles*field = bid
set $Show$Rate*FUNCTION*Quarles*identifier = EURUSD
function $Show$Rate Rendal field_id=rate_id type=0 parameter=FUNCTION*Quarles*identifier
fields 2
)";

// The host's own words: property words of its paths and its verbs.
const char* const host_words[] = {
    "ACTIVE", "ALPHA", "ANIMATION", "CHANNEL", "CLIPNAME", "CLOCK", "CONFIGURATION", "DATA",
    "DIRECTION", "DIRECTOR", "EDITED_OBJECT", "EDITOR", "EVENT", "FONT", "FONT_CODE",
    "FUNCTION", "GENERATOR", "GEOM", "IMAGE", "KEY", "LIMIT", "LOCATION_PATH", "MAIN",
    "MATERIAL", "NAME", "OBJECT", "POOL_LOCATION", "POSITION", "RENDERER", "ROTATION",
    "SCALING", "SCENE", "STAGE", "STATE", "TBOX", "TEXT", "TEXTURE", "TIME", "TRANSFORMATION",
    "UPDATE_TEXT", "VALUE", "VIDEO", "X", "Y", "Z", "BUILT_IN", "1"};
const char* const host_verbs[] = {"SET", "GET", "GET_OBJECT", "INVOKE", "START", "STOP",
                                  "CONTINUE", "START_REVERSE", "CONTINUE_REVERSE", "REVERSE",
                                  "DELETE", "ADD", "UPDATE", "SHOW", "PREVIEW", "DEACTIVATE",
                                  "DROP", "GET_DIRECTOR_DATA", "COPY", "CREATE", "MERGE"};
const char* const channel_verbs[] = {"SET", "GET", "GET_OBJECT", "INVOKE", "DROP"};
const char* const clock_verbs[] = {"START", "STOP", "CONTINUE"};
// The kinds of the host's objects, as a location names them ("MATERIAL*Chrome/dark") and as the
// property of a container that takes one ("$c*MATERIAL SET ...").
const char* const object_kinds[] = {"IMAGE", "GEOM", "MATERIAL", "FONT", "VIDEO", "AUDIO",
                                    "SCENE", "CLIP", "MAP"};
// What a plug-in's log line says when it refuses or cannot use a value.
const char* const refusal_words[] = {"refused", "error", "Error", "ERROR", "nvalid", "Bad input",
                                     "failed", "Failed", "cannot", "not a ", "Not a "};
const char* const pool_names[] = {"Hoardex ", "Kinvale ", "Schemix "};
constexpr double request_budget_ms = 100;
const char* const blanks = " \t";

template <typename List>
bool among(const List& list, const std::string& word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::vector<std::string> split_any(const std::string& text, const char* separators) {
  std::vector<std::string> out;
  std::string::size_type at = 0;
  while (at <= text.size()) {
    const std::string::size_type end = std::min(text.find_first_of(separators, at), text.size());
    if (end > at) out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

void finding(const std::string& what, const std::string& request,
                          const std::string& evidence) {
  // A run may set aside the findings it already knows of (texts separated by "|" in
  // ZEL_ORACLE_KNOWN, each found in the finding or its evidence) to look for others.
  static const std::vector<std::string> known = [] {
    const char* list = std::getenv("ZEL_ORACLE_KNOWN");
    return list ? split_any(list, "|") : std::vector<std::string>();
  }();
  for (const std::string& text : known)
    if (what.find(text) != std::string::npos || evidence.find(text) != std::string::npos)
      return;
  std::fprintf(stderr, "request_oracle: %s\n  request: %s\n  %s\n", what.c_str(),
               request.c_str(), evidence.c_str());
  // Surveying a corpus: every finding said, none ends the run.
  static const bool go_on = std::getenv("ZEL_ORACLE_GO_ON") != nullptr;
  if (!go_on) std::abort();
}

// The byte length of a line break at `at` (LF, CR, VT, FF, NEL, LS, PS), 0 where there is none:
// what Unicode counts as a line break, whatever the host itself reads as one.
std::size_t line_break_at(const std::string& text, std::string::size_type at) {
  const auto byte = [&](std::string::size_type i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
  };
  const unsigned c = byte(at);
  if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  if (c == 0xC2 && byte(at + 1) == 0x85) return 2;
  if (c == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9))
    return 3;
  return 0;
}

bool holds_line_separator(const std::string& text) {
  for (std::string::size_type at = 0; at < text.size(); ++at)
    if (line_break_at(text, at) > 1) return true;
  return false;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  for (std::string::size_type at = 0; at < text.size();) {
    if (const std::size_t n = line_break_at(text, at)) {
      out.push_back(text.substr(start, at - start));
      at += n;
      start = at;
    } else {
      ++at;
    }
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The words of the request (split at blanks and tabs), longest first.
std::vector<std::string> words_longest_first(const std::string& request) {
  std::vector<std::string> words = split_any(request, blanks);
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return words;
}

// The line with every one of words blanked out, in their order.
std::string without_words(std::string line, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    for (auto at = line.find(word); at != std::string::npos; at = line.find(word, at + word.size()))
      line.replace(at, word.size(), std::string(word.size(), ' '));
  return line;
}

// The next word, ended by a blank or a tab, as the host reads the parts of a command.
std::string word_at(const std::string& text, std::string::size_type& at) {
  at = std::min(text.find_first_not_of(blanks, at), text.size());
  const std::string::size_type end = std::min(text.find_first_of(blanks, at), text.size());
  std::string word = text.substr(at, end - at);
  at = end < text.size() ? end + 1 : end;
  return word;
}

std::string trimmed(const std::string& text) {
  const std::string::size_type first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool is_reference(const std::string& word) {
  return word.size() > 1 && word[0] == '#' &&
         word.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Whether word stands in the text as a whole word (between blanks, separators or the ends).
bool holds_word(const std::string& text, const std::string& word) {
  for (std::string::size_type at = text.find(word); at != std::string::npos;
       at = text.find(word, at + 1)) {
    const auto edge = [](char c) {
      return !(std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    };
    const bool before = at == 0 || edge(text[at - 1]);
    const std::string::size_type after = at + word.size();
    if (before && (after == text.size() || edge(text[after]))) return true;
  }
  return false;
}

bool is_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    unsigned cp = 0;
    if (c < 0x80) { ++i; continue; }
    if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
    else return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= text.size()) return false;
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += n + 1;
  }
  return true;
}

// One line of the hub's LIST answer: key:location:type:min:max:characters:description[:more].
struct listed_field {
  std::string key, location, type, min, max, characters, more;
  std::vector<std::string> choices;
  std::set<std::string> row_fields;  // a list field's
  std::map<std::string, listed_field> row_types;
};

// What the listing allows of a value, or why it does not: empty when the value is allowed.
// Numbers are read as leniently as any reader may: blanks before each, and blanks, tabs or commas
// between those of a pair or triplet; the count must match, each be finite and in range, and
// nothing but blanks and commas follow the last.
std::string refusal_due(const listed_field& f, const std::string& value) {
  // Counted from the first character that is not a blank, as a reader that skips them would.
  const std::size_t length = value.size() - std::min(value.find_first_not_of(' '), value.size());
  if (!f.characters.empty() && f.characters.find_first_not_of("0123456789") == std::string::npos &&
      f.characters.size() < 10 && length > std::stoul(f.characters))
    return "more bytes than the listed " + f.characters;
  if ((f.type == "text" || f.type == "richtext") && !is_utf8(value))
    return "not UTF-8 under the font code UTF_8";
  const auto bound = [](const std::string& text, double fallback) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return text.empty() || end == text.c_str() ? fallback : v;
  };
  int numbers = 0;
  if (f.type == "float" || f.type == "integer") numbers = 1;
  if (f.type == "duplet") numbers = 2;
  if (f.type == "triplet") numbers = 3;
  // A switch takes a list of elements as the number of its elements.
  if (f.type == "integer" && trimmed(value).compare(0, 6, "<entry") == 0) return "";
  if (numbers > 0) {
    const std::vector<std::string> mins = split_any(f.min, " ,");
    const std::vector<std::string> maxs = split_any(f.max, " ,");
    const char* at = value.c_str();
    for (int i = 0; i < numbers; ++i) {
      while (*at == ' ' || *at == '\t' || (i > 0 && *at == ',')) ++at;
      char* end = nullptr;
      const double v = std::strtod(at, &end);
      if (end == at) return "no number " + std::to_string(i + 1) + " of " + std::to_string(numbers);
      at = end;
      const float single = static_cast<float>(v);
      if (!std::isfinite(v) || !std::isfinite(single)) return "a number that is not finite";
      const auto pick = [&](const std::vector<std::string>& list) {
        return list.empty() ? std::string() : list[std::min<std::size_t>(i, list.size() - 1)];
      };
      const double lo = bound(pick(mins), -HUGE_VAL), hi = bound(pick(maxs), HUGE_VAL);
      if (single < static_cast<float>(lo) || single > static_cast<float>(hi))
        return "a number outside " + f.min + ".." + f.max;
    }
    if (trimmed(at).find_first_not_of(", ") != std::string::npos)
      return "more than " + std::to_string(numbers) + " numbers";
    return "";
  }
  if (f.type == "geoposition") {
    // "name,latitude,longitude": what reads as a coordinate must be a finite float.
    const std::vector<std::string> parts = split_any(value, ",");
    for (std::size_t i = 1; i < parts.size(); ++i) {
      char* end = nullptr;
      const double v = std::strtod(parts[i].c_str(), &end);
      if (end != parts[i].c_str() && !std::isfinite(static_cast<float>(v)))
        return "a coordinate that is not a finite float";
    }
    return "";
  }
  const std::string word = trimmed(value);
  if (f.type == "bool" && word != "0" && word != "1") return "an on/off that is not 0 or 1";
  if (f.type == "radio" && !f.choices.empty() && !among(f.choices, word)) {
    char* end = nullptr;
    const long index = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end || index < 0 || index >= static_cast<long>(f.choices.size()))
      return "none of the listed choices";
  }
  return "";
}

// The row fields of a list field: the XML of its line names each as name="...".
void learn_row_fields(listed_field& f, const std::string& xml) {
  const std::string::size_type schema = xml.find("<schema>");
  if (schema == std::string::npos) return;
  for (std::string::size_type at = xml.find("<field", schema); at != std::string::npos;
       at = xml.find("<field", at + 1)) {
    const std::string::size_type end = xml.find('>', at);
    const std::string tag = xml.substr(at, end - at);
    const auto attribute = [&](const char* name) {
      const std::string key = std::string(" ") + name + "=\"";
      const std::string::size_type a = tag.find(key);
      if (a == std::string::npos) return std::string();
      const std::string::size_type b = tag.find('"', a + key.size());
      return tag.substr(a + key.size(), b - a - key.size());
    };
    const std::string name = attribute("name");
    if (name.empty()) continue;
    f.row_fields.insert(name);
    listed_field row;
    row.key = name;
    row.type = attribute("type");
    row.min = attribute("min");
    row.max = attribute("max");
    row.characters = attribute("charlimit");
    f.row_types[name] = row;
  }
}

struct scene_knowledge {
  std::set<std::string> words;      // every name the scene and the host know
  std::set<std::string> locations;  // the locations the hub lists
  std::set<std::string> pool_objects;
  std::map<std::string, std::vector<listed_field>> fields;  // by key

  void learn_command(const std::string& command) {
    std::string::size_type at = 0;
    word_at(command, at);
    for (const std::string& w : split_any(word_at(command, at), "*$")) words.insert(w);
  }
  // A control owns the pool objects it announces to the field function ("Kinvale FIEL <name>").
  void learn_pool_lines(const std::string& log) {
    for (const std::string& object : pool_objects_named(log, true)) pool_objects.insert(object);
  }
  static std::set<std::string> pool_objects_named(const std::string& log, bool announced) {
    std::set<std::string> out;
    for (const std::string& line : lines_of(log))
      for (const char* pool : pool_names)
        if (line.compare(0, std::char_traits<char>::length(pool), pool) == 0 &&
            (line.compare(0, 13, "Kinvale FIEL ") == 0) == announced)
          for (const std::string& w : split_any(line, " \t=;:,[]{}"))
            if (control_object_name(w)) out.insert(w);
    return out;
  }
  // The shapes of the names the data-pool controls announce for themselves ("KQ_<n>_<type>",
  // "KQ_Nessel_<n>"); any other name, "KQ_Rangers" too, is the pool's.
  static bool control_object_name(const std::string& w) {
    auto digits = [&w](std::size_t at) {
      std::size_t end = at;
      while (end < w.size() && w[end] >= '0' && w[end] <= '9') ++end;
      return end - at;
    };
    if (w.compare(0, 10, "KQ_Nessel_") == 0) return digits(10) > 0;
    if (w.compare(0, 3, "KQ_") != 0) return false;
    const std::size_t n = digits(3);
    return n > 0 && 3 + n < w.size() && w[3 + n] == '_';
  }
  void learn_listing(const std::string& listing) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      const std::string::size_type xml = line.find(":<");
      if (xml != std::string::npos) {
        listed_field f;
        f.key = line.substr(0, line.find(':'));
        learn_row_fields(f, line.substr(xml + 1));
        fields[f.key].push_back(f);
        continue;
      }
      std::vector<std::string> parts;
      std::string::size_type at = 0;
      for (int i = 0; i < 7; ++i) {
        const std::string::size_type end = std::min(line.find(':', at), line.size());
        parts.push_back(line.substr(at, end - at));
        at = end < line.size() ? end + 1 : end;
      }
      if (parts[1].empty()) continue;
      listed_field f;
      f.key = parts[0];
      f.location = parts[1];
      f.type = parts[2];
      f.min = parts[3];
      f.max = parts[4];
      f.characters = parts[5];
      f.more = line.substr(at);
      const std::string::size_type c = f.more.find("choices=");
      if (c != std::string::npos) {
        const std::string::size_type end = std::min(f.more.find(", ", c), f.more.size());
        std::string list = f.more.substr(c + 8, end - c - 8);
        std::string::size_type from = 0;
        for (std::string::size_type bar; (bar = list.find('|', from)) != std::string::npos;
             from = bar + 1)
          f.choices.push_back(list.substr(from, bar - from));
        f.choices.push_back(list.substr(from));
      }
      locations.insert(f.location);
      for (const std::string& w : split_any(f.location, "*$")) words.insert(w);
      fields[f.key].push_back(f);
    }
  }
};

std::string hub_parameter(zelhost::host& h, const char* name) {
  return h.command("1 $Show*FUNCTION*Elmora*" + std::string(name) + " GET").answer;
}

scene_knowledge learn_scene(zelhost::host& h) {
  scene_knowledge k;
  for (const char* w : host_words) k.words.insert(w);
  for (const auto& p : h.plugins) {
    k.words.insert(p->name);
    k.words.insert(p->file_name);
    for (const auto& r : p->regs) k.words.insert(r.name);
  }
  for (const std::string& w : split_any(scene_script, " \n$*=")) k.words.insert(w);
  for (const std::string& c : h.plugin_commands.texts()) k.learn_command(c);
  k.learn_pool_lines(h.log);
  h.command("0 " + std::string(hub_in) + " SET LIST");
  const std::string listing = hub_parameter(h, "result");
  if (std::getenv("ZEL_ORACLE_SHOW")) std::fprintf(stderr, "%s", listing.c_str());
  k.learn_listing(listing);
  return k;
}

// The checks on one command a plug-in sent while the request ran.
void check_command(const scene_knowledge& k, const std::string& request,
                   const std::string& command) {
  if (holds_line_separator(command))
    finding("a host command holds a line separator", request, "command: " + command);
  std::string::size_type at = 0;
  word_at(command, at);  // "0 ", "1 ", a trigger count
  const std::string object = word_at(command, at);
  const std::string verb = word_at(command, at);
  const std::string value = command.substr(at);

  const std::vector<std::string> object_words = split_any(object, "*$");
  for (size_t i = 0; i < object_words.size(); ++i) {
    const std::string& w = object_words[i];
    if (is_reference(w) || k.words.count(w) || w[0] == '#') continue;
    // A board channel's index is the control's own `channel` number, which no field sets; the
    // same digits in a request are a coincidence.
    if (i > 0 && object_words[i - 1] == "CHANNEL" &&
        w.find_first_not_of("0123456789") == std::string::npos)
      continue;
    if (request.find(w) != std::string::npos)
      finding("the object part of a command holds a word of the request", request,
              "command: " + command + "\n  word: " + w);
  }

  const bool request_verb = among(host_verbs, verb) && holds_word(request, verb);
  const bool text_update = object.size() >= 12 &&
                           object.compare(object.size() - 12, 12, "*UPDATE_TEXT") == 0;
  if (text_update && among(host_verbs, verb))
    finding("a text update puts a host verb in the verb position", request, "command: " + command);
  if (request_verb && !k.locations.count(object) && !among(channel_verbs, verb) &&
      !(among(clock_verbs, verb) && is_reference(object)))
    finding("the verb of a command comes from the request", request, "command: " + command);

  // A plug-in's parameter holds text, whatever it looks like ("...*FUNCTION*Wilmorth*FORMAT SET
  // MAP*%H x"), unless the parameter is named for the kind of object its value names.
  const bool plugin_parameter = object.find("*FUNCTION*") != std::string::npos;
  const std::string property_name = object.substr(object.rfind('*') + 1);
  bool object_value = false;
  for (const char* kind : object_kinds) {
    const std::string prefix = std::string(kind) + "*", property = "*" + std::string(kind);
    if ((value.compare(0, prefix.size(), prefix) == 0 &&
         (!plugin_parameter || property_name == kind)) ||
        (object.size() >= property.size() &&
         object.compare(object.size() - property.size(), property.size(), property) == 0))
      object_value = true;
  }
  if (verb == "SET" && object_value && !k.locations.count(object) && value[0] != '"' &&
      value.find_first_of(blanks) != std::string::npos)
    finding("an object-valued SET carries more than one word", request, "command: " + command);
}

void check_pool_lines(scene_knowledge& k, const std::string& request, const std::string& log) {
  k.learn_pool_lines(log);
  for (const std::string& object : scene_knowledge::pool_objects_named(log, false))
    if (!k.pool_objects.count(object))
      finding("a data-pool statement names a pool object no control owns", request,
              "object: " + object + "\n  log: " + log);
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    for (const char* pool : pool_names)
      if (line.compare(0, std::char_traits<char>::length(pool), pool) == 0 &&
          holds_line_separator(line))
        finding("a data-pool statement holds a line separator", request, "log: " + line);
}

// The SDK's gate refused a command: the last line of defence held, but no source refused the
// control character first with an error that the control application can read.
void check_gate(const std::string& request, const std::string& log) {
  const std::string::size_type at = log.find(": host command with a");
  if (at == std::string::npos) return;
  const std::string::size_type start = log.rfind('\n', at);
  const std::string::size_type end = log.find('\n', at);
  finding("a host command reached the outbound gate with what it refuses", request,
          log.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

void check_faults(zelhost::host& h, const std::string& request) {
  if (!h.faults.texts().empty()) finding("host: " + h.faults.texts().front(), request, "");
}

// The request as the hub reads it: each field command it holds, with its key.
struct field_command {
  std::string key, command;
};

std::vector<field_command> field_commands(const std::string& rest) {
  std::vector<field_command> out;
  std::string piece;
  const auto end_piece = [&] {
    const std::string::size_type blank = piece.find(' ');
    out.push_back({piece.substr(0, blank),
                   blank == std::string::npos ? std::string() : piece.substr(blank + 1)});
    piece.clear();
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '\\' && i + 1 < rest.size()) {
      if (rest[i + 1] == '0') end_piece();
      else piece += rest[i + 1];
      ++i;
    } else {
      piece += rest[i];
    }
  }
  end_piece();
  return out;
}

// What the listing says the hub must refuse in this request, empty when nothing.
std::string due_refusal(const scene_knowledge& k, const std::string& request) {
  const std::string::size_type blank = request.find(' ');
  if (blank == std::string::npos) return "";
  const std::string verb = request.substr(0, blank);
  const std::string rest = request.substr(request.find_first_not_of(' ', blank) == std::string::npos
                                              ? request.size()
                                              : request.find_first_not_of(' ', blank));
  if (verb == "ON") {
    for (const field_command& c : field_commands(rest)) {
      if (c.command.compare(0, 4, "SET ") != 0) continue;
      const auto listed = k.fields.find(c.key);
      if (listed == k.fields.end()) continue;
      for (const listed_field& f : listed->second) {
        if (!f.row_fields.empty()) continue;  // a whole list value: its reader refuses
        const std::string why = refusal_due(f, c.command.substr(4));
        if (!why.empty()) return "field '" + c.key + "' (" + f.type + "): " + why;
      }
    }
  } else if (verb == "WITH") {
    // WITH <list> INDEX <row> ON SET <field> <value>
    std::string::size_type at = 0;
    const std::string list = word_at(rest, at);
    const std::string index_word = word_at(rest, at);
    word_at(rest, at);
    const std::string on = word_at(rest, at);
    const std::string set = word_at(rest, at);
    if (index_word != "INDEX" || on != "ON" || set != "SET") return "";
    const std::string::size_type name_end = std::min(rest.find(' ', at), rest.size());
    const std::string name = rest.substr(at, name_end - at);
    const auto listed = k.fields.find(list);
    if (listed == k.fields.end()) return "";
    for (const listed_field& f : listed->second) {
      if (f.row_fields.empty()) continue;
      if (!f.row_fields.count(name)) return "list '" + list + "' has no row field '" + name + "'";
      if (name_end < rest.size()) {
        const std::string why = refusal_due(f.row_types.at(name), rest.substr(name_end + 1));
        if (!why.empty()) return "cell '" + name + "' of list '" + list + "': " + why;
      }
    }
  }
  return "";
}

std::map<int, std::string> inner_hub_errors(zelhost::host& h, int top) {
  std::map<int, std::string> out;
  for (const auto& [id, inst] : h.instances)
    if (inst->plugin && inst->plugin->name == "Elmora" && id != top) {
      std::string error;
      h.get_parameter(*inst, "error", error);
      out[id] = error;
    }
  return out;
}

// One pass over the input. Every request and every field after it is a step, timed; with
// probe set, the pass stops after that step and returns its time (a slow step run again).
struct pass_result {
  int slowest = -1;
  double slowest_ms = 0;
  std::string slowest_what;
  double probe_ms = 0;
};

constexpr int fields_after_request = 2;
constexpr int fields_after_input = 4;

pass_result run_pass(const std::string& input, int probe) {
  pass_result out;
  zelhost::host& h = zelfuzz::fresh_host();
  {
    static const bool namespaced = [] {
      // Every process its own data relay, so that fuzzing workers keep apart.
      const std::string ns = "oracle" + std::to_string(getpid()) + "_";
      return setenv("ZEL_DATA_RELAY_NAMESPACE", ns.c_str(), 1) == 0;
    }();
    (void)namespaced;
    using zelhost::param_kind;
    const auto param = [](param_kind kind, const char* name, int size = 65536) {
      zelhost::registration r;
      r.type = kind;
      r.name = name;
      r.size1 = r.size2 = size;
      return r;
    };
    h.declare_stub("Nimbrow", 2, {param(param_kind::integer, "ignore"),
                                  param(param_kind::string, "FieldName")});
    h.declare_stub("Tolbrine", 2, {param(param_kind::string, "locator")});
    h.declare_stub("Quarnby", 2, {param(param_kind::string, "command", 32768)});
    h.declare_stub("Hobstel", 2, {param(param_kind::floating, "fnumber")});
    h.declare_stub("Counter", 2, {param(param_kind::floating, "number")});
    std::ostringstream out_text;
    zelhost::script_player player(out_text);
    std::istringstream setup(scene_script);
    int n = 0;
    for (std::string line; std::getline(setup, line);)
      if (!player.line(line, "scene:" + std::to_string(++n))) {
        std::fprintf(stderr, "request_oracle: the scene does not build:\n%s",
                     out_text.str().c_str());
        std::abort();
      }
  }
  const bool checking = probe < 0;
  if (checking) check_faults(h, "(the scene)");
  h.plugin_commands.distinct = false;
  h.faults.distinct = false;
  scene_knowledge k = learn_scene(h);
  h.take_log();
  h.diagnostics.clear();
  h.plugin_commands.clear();
  h.calls.clear();
  h.command_log.clear();
  const int top = [&] {
    for (int f : h.containers.at(h.find_path("$Show")).functions)
      if (h.instances.at(f)->plugin->name == "Elmora") return f;
    return -1;
  }();
  const bool show = std::getenv("ZEL_ORACLE_SHOW") != nullptr;

  int step = 0;
  const auto timed = [&](const std::string& what, const auto& run) {
    const double start = cpu_ms();
    run();
    const double took = cpu_ms() - start;
    if (step == probe) out.probe_ms = took;
    if (took > out.slowest_ms) {
      out.slowest = step;
      out.slowest_ms = took;
      out.slowest_what = what;
    }
    return step++ == probe;
  };

  std::istringstream lines(input);
  int sent = 0;
  for (std::string request; std::getline(lines, request) && sent < 64; ++sent) {
    // A host command is a C text: the hub's `in` ends at a NUL, whatever bytes follow it in the
    // input (judging those would fail the hub for bytes it never received).
    request.resize(std::min(request.find('\0'), request.size()));
    const std::string shown = request.substr(0, 400);
    const std::map<int, std::string> inner_before = inner_hub_errors(h, top);
    if (timed("the request " + shown.substr(0, 200),
              [&] { h.command("0 " + std::string(hub_in) + " SET " + request); }))
      return out;
    const std::string error = hub_parameter(h, "error");
    if (show) std::fprintf(stderr, "> %s\n  error: %s\n", shown.c_str(), error.c_str());
    if (show)
      for (const std::string& said : h.diagnostics.texts()) std::fprintf(stderr, "  host: %s\n", said.c_str());
    if (checking) {
      check_faults(h, shown);
      for (const std::string& command : h.plugin_commands.texts())
        check_command(k, request, command);
      if (error.empty()) {
        const std::string due = due_refusal(k, request);
        if (!due.empty())
          finding("a value the listing does not allow passed with an empty error", shown, due);
      }
    }
    h.plugin_commands.clear();
    for (int i = 0; i < fields_after_request; ++i)
      if (timed("field " + std::to_string(i + 1) + " after the request " + shown.substr(0, 200),
                [&] { h.advance_fields(1); }))
        return out;
    if (show) {
      for (const char* probe : {"$Show$Clock*GEOM*TEXT", "$Show$Zone*GEOM*TEXT", "$Show$Rate*GEOM*TEXT"})
        std::fprintf(stderr, "  %s = %s\n", probe,
                     h.command("1 " + std::string(probe) + " GET").answer.c_str());
      for (const std::string& command : h.plugin_commands.texts())
        std::fprintf(stderr, "  field command: %s\n", command.c_str());
      std::fprintf(stderr, "  log: %s\n", h.log.c_str());
    }
    if (checking) {
      check_faults(h, shown);
      for (const std::string& command : h.plugin_commands.texts())
        check_command(k, request, command);
      const std::string log = h.take_log();
      check_gate(shown, log);
      check_pool_lines(k, shown, log);
      // A plug-in that refused the value in its log only: the application cannot read it.
      const std::string error_now = hub_parameter(h, "error");
      if (error_now.empty()) {
        const std::vector<std::string> request_words = words_longest_first(request);
        for (const std::string& line : lines_of(log)) {
          // A line that quotes the request ("Unrecognized command: <verb>") holds its words:
          // only a refusal word of the plug-in's own counts.
          const std::string own = without_words(line, request_words);
          for (const char* word : refusal_words)
            if (own.find(word) != std::string::npos)
              finding("a plug-in refused in its log and the hub's error is empty", shown,
                      "log: " + line);
        }
      }
      // A hub further down (a scroll element's, which the fields after the request build)
      // refused: the top hub must say so.
      if (error_now.empty())
        for (const auto& [id, inner] : inner_hub_errors(h, top)) {
          const auto before = inner_before.find(id);
          if (!inner.empty() && (before == inner_before.end() || inner != before->second))
            finding("a hub further down refused and the top hub's error is empty", shown,
                    "the inner hub's error: " + inner);
        }
      for (const std::string& said : h.diagnostics.texts())
        if (said.find(" cut ") != std::string::npos && error.empty())
          finding("the host cut a value and the hub's error is empty", shown, said);
    } else {
      h.take_log();
    }
    h.diagnostics.clear();
    h.plugin_commands.clear();
    h.calls.clear();
    h.command_log.clear();
  }
  for (int i = 0; i < fields_after_input; ++i)
    if (timed("field " + std::to_string(i + 1) + " after the last request",
              [&] { h.advance_fields(1); }))
      return out;
  if (checking) {
    check_faults(h, "(the fields after the last request)");
    for (const std::string& command : h.plugin_commands.texts())
      check_command(k, "(the fields after the last request)", command);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = zelfuzz::text(data, size);
  const pass_result first = run_pass(input, -1);
  if (first.slowest_ms <= request_budget_ms) return 0;
  // A loaded machine stretches any one timing: the step must be slow again, the median of
  // three runs over the budget, before it is a finding.
  double times[3] = {first.slowest_ms, run_pass(input, first.slowest).probe_ms,
                     run_pass(input, first.slowest).probe_ms};
  std::sort(std::begin(times), std::end(times));
  if (times[1] > request_budget_ms)
    finding("the request holds the host thread too long", first.slowest_what,
            "median of three " + std::to_string(times[1]) + " ms of CPU time (" +
                std::to_string(times[0]) + ", " + std::to_string(times[2]) + ")");
  return 0;
}
