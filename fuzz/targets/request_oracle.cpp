// An oracle over a whole scene: one hub over every control plug-in that takes a value (a list
// with a hub in each row, the scroll with a hub in its element among them). Each input line goes
// to the hub as a control application's request, a field runs after it, and the target fails
// (aborts, with the reason on standard error) when what reached the host shows that the request
// shaped a command beyond its field's value:
//  - a host command holds a control character other than the tab (the simulator's fault, as any other fault), or
//    the SDK's outbound gate had to refuse one (no source refused it first with an error);
//  - a command's verb is one of the host's verbs taken from the request, where the field's
//    location does not take one: only a command to a listed location carries the request's own
//    command (ON <key> <command>); elsewhere a verb from the request must be a command channel
//    verb (SET, GET, GET_OBJECT, INVOKE), DROP (HIT) or a clock verb sent to a bare reference,
//    and nothing the host reads as a verb may follow a text update ("*UPDATE_TEXT <text>");
//  - a command's object part holds a word of the request that the scene does not know (no
//    container, plug-in, parameter or host property of that name);
//  - an object-valued SET (an image or geometry from the pool) carries more than one word;
//  - a data-pool statement names a pool object (KQ_<n>_...) that no control of the scene owns;
//  - one request, or the field after it, holds the host thread over 100 ms of CPU time.
// Seeds: the requests of the examples, against the same field keys.
#include "host_harness.h"

#include "zelhost/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
const char* const pool_names[] = {"Hoardex ", "Kinvale ", "Schemix "};
constexpr double request_budget_ms = 100;

template <typename List>
bool among(const List& list, const std::string& word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

[[noreturn]] void finding(const std::string& what, const std::string& request,
                          const std::string& evidence) {
  std::fprintf(stderr, "request_oracle: %s\n  request: %s\n  %s\n", what.c_str(),
               request.c_str(), evidence.c_str());
  std::abort();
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

std::string word_at(const std::string& text, std::string::size_type& at) {
  const std::string::size_type end = std::min(text.find(' ', at), text.size());
  std::string word = text.substr(at, end - at);
  at = end < text.size() ? end + 1 : end;
  return word;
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

struct scene_knowledge {
  std::set<std::string> words;      // every name the scene and the host know
  std::set<std::string> locations;  // the locations the hub lists
  std::set<std::string> pool_objects;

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
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
      for (const char* pool : pool_names)
        if (line.compare(0, std::char_traits<char>::length(pool), pool) == 0 &&
            (line.compare(0, 13, "Kinvale FIEL ") == 0) == announced)
          for (const std::string& w : split_any(line, " =;:,[]{}"))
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
};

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
  const std::string listing = h.command("1 $Show*FUNCTION*Elmora*result GET").answer;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> parts = split_any(line, ":");
    if (parts.size() < 2) continue;
    k.locations.insert(parts[1]);
    for (const std::string& w : split_any(parts[1], "*$")) k.words.insert(w);
  }
  return k;
}

// The checks on one command a plug-in sent while the request ran.
void check_command(const scene_knowledge& k, const std::string& request,
                   const std::string& command) {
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

  const bool object_value = value.compare(0, 6, "IMAGE*") == 0 || value.compare(0, 5, "GEOM*") == 0 ||
                            (object.size() >= 6 && object.compare(object.size() - 6, 6, "*IMAGE") == 0);
  if (verb == "SET" && object_value && !k.locations.count(object) && value[0] != '"' &&
      value.find(' ') != std::string::npos)
    finding("an object-valued SET carries more than one word", request, "command: " + command);
}

void check_pool_lines(scene_knowledge& k, const std::string& request, const std::string& log) {
  k.learn_pool_lines(log);
  for (const std::string& object : scene_knowledge::pool_objects_named(log, false))
    if (!k.pool_objects.count(object))
      finding("a data-pool statement names a pool object no control owns", request,
              "object: " + object + "\n  log: " + log);
}

// The SDK's gate refused a command: the last line of defence held, but no source refused the
// control character first with an error that the control application can read.
void check_gate(const std::string& request, const std::string& log) {
  const std::string::size_type at = log.find(": host command with a control character refused");
  if (at == std::string::npos) return;
  const std::string::size_type start = log.rfind('\n', at);
  const std::string::size_type end = log.find('\n', at);
  finding("a control character reached the outbound gate", request,
          log.substr(start == std::string::npos ? 0 : start + 1, end - start));
}

void check_faults(zelhost::host& h, const std::string& request) {
  if (!h.faults.texts().empty()) finding("host: " + h.faults.texts().front(), request, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelhost::host& h = zelfuzz::fresh_host();
  {
    std::ostringstream out;
    zelhost::script_player player(out);
    std::istringstream setup(scene_script);
    int n = 0;
    for (std::string line; std::getline(setup, line);)
      if (!player.line(line, "scene:" + std::to_string(++n))) {
        std::fprintf(stderr, "request_oracle: the scene does not build:\n%s", out.str().c_str());
        std::abort();
      }
  }
  check_faults(h, "(the scene)");
  h.plugin_commands.distinct = false;
  h.faults.distinct = false;
  scene_knowledge k = learn_scene(h);
  h.take_log();
  h.plugin_commands.clear();
  h.calls.clear();
  h.command_log.clear();

  std::istringstream lines(zelfuzz::text(data, size));
  int sent = 0;
  for (std::string request; std::getline(lines, request) && sent < 64; ++sent) {
    const double start = cpu_ms();
    h.command("0 " + std::string(hub_in) + " SET " + request);
    const double ran = cpu_ms() - start;
    h.render_fields(1);
    const double field = cpu_ms() - start - ran;
    if (ran > request_budget_ms || field > request_budget_ms)
      finding("the request holds the host thread too long", request.substr(0, 200),
              "request " + std::to_string(ran) + " ms, the field after it " +
                  std::to_string(field) + " ms of CPU time");
    const std::string shown = request.substr(0, 400);
    check_faults(h, shown);
    for (const std::string& command : h.plugin_commands.texts())
      check_command(k, request, command);
    const std::string log = h.take_log();
    check_gate(shown, log);
    check_pool_lines(k, shown, log);
    h.plugin_commands.clear();
    h.calls.clear();
    h.command_log.clear();
  }
  return 0;
}
