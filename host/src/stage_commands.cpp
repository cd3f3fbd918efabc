// Host command texts that reach the stage model, as control applications and plug-ins send
// them: "<scene>*STAGE*DIRECTOR*<name>*EVENT ADD 1.5 STOP", "...*EVENT GET", "... START",
// "... CONTINUE", "...*TIME SET 2", "<scene>*STAGE ADD <name>", and the event keys themselves
// ("#<event>*NAME SET <name>", "#<event>*DATA GET"). Unknown directors answer "ERROR" and
// what was missed ("ERROR no director Intro").
#include "zelhost/host.h"
#include "handlers.h"
#include "zelhost/stage.h"
#include "zelhost/text_util.h"

#include <cstdio>
#include <cstdlib>
// The handler is installed while the library loads, which makes the host, which takes over
// std::clog; including <iostream> makes sure the standard streams exist by then.
#include <iostream>

namespace zelhost {

namespace {

// Routes host property commands on keyframes and scene stages to the stage store and fills the
// command_result answer. handle, added to the host's property handlers by
// install_stage_command_handlers, splits the property at '*' and sends keyframe objects to
// key_command and scenes whose property starts with STAGE to stage_command. stage_command finds
// the director by name and passes the remaining words to director_property, which falls back to
// director_verb when none are left. A false return means the command is not taken here. A failure
// goes through fail, which still returns true because the command was taken.
const char* const error_answer = "ERROR";
const char* const word_stage = "STAGE";
const char* const word_director = "DIRECTOR";

// Records the reason in the host's diagnostics and sets the answer to the bare error word. It
// returns true so that callers can write `return fail(...)` and still report the command as
// handled.
bool fail(const std::string& why, command_result& r) {
  host::get().diagnostics.add(why);
  r = command_result{false, error_answer};
  return true;
}

// "#42" for id 42, the form that OBJECT SET and KEY DELETE read back.
std::string reference(int id) { return "#" + std::to_string(id); }

// The director's time group and events for GET_DIRECTOR_DATA:
// "<name> #<id> { <begin> <end> } { <events> }", directors after the first behind
// "DIRECTOR <index> NAME".
std::string director_data(stage_store& s, const stage& st) {
  // Example: director A (#5, end 3) and director B (#9, end 0) give "A #5 { 0 3 } {...} DIRECTOR 2
  // NAME B #9 { } {...}". A director with no end shows an empty time group, and index counts only
  // directors that are found.
  std::string out;
  int index = 0;
  for (int id : st.directors) {
    director* d = s.find_director(id);
    if (!d) continue;
    if (index > 0) out += " DIRECTOR " + std::to_string(index + 1) + " NAME ";
    double end = s.end_of(*d);
    out += d->name + " " + reference(d->id) + " {";
    if (end > 0) out += " 0 " + number_text(end);
    out += " } " + s.event_list(*d);
    ++index;
  }
  return out;
}

bool director_verb(stage_store& s, director& d, const std::string& verb, const std::string& arg,
                   command_result& r) {
  // "START REVERSE" and "CONTINUE REVERSE" play backwards as the one-word verbs do.
  const bool reverse = arg == "REVERSE";
  if (verb == "START") s.start(d, reverse);
  else if (verb == "START_REVERSE") s.start(d, true);
  else if (verb == "CONTINUE") s.carry_on(d, reverse);
  else if (verb == "CONTINUE_REVERSE") s.carry_on(d, true);
  else if (verb == "STOP") d.state = play_state::stopped;
  else if (verb == "DELETE") s.delete_director(d.id);
  else if (verb == "GET_OBJECT") r.answer = reference(d.id);
  else if (verb == "GET") r.answer = d.name;
  else if (verb == "SHOW") {
    double t = 0;
    if (arg == "BEGIN") t = 0;
    else if (arg == "END") t = s.end_of(d);
    else if (arg.size() > 1 && arg[0] == '$') {  // "$<event name>": where that event stands
      const keyframe* named = nullptr;
      if (channel* events = s.find_channel(d.events))
        for (int k : events->keys)
          if (!named && s.keys[k].name == arg.substr(1)) named = &s.keys[k];
      if (!named) return fail("no event " + arg, r);
      t = named->time;
    } else if (!number(arg, t)) return fail("bad time " + arg, r);
    s.show(d, t);
  } else {
    return fail("unknown director verb " + verb, r);
  }
  return true;
}

bool director_property(stage_store& s, director& d, const std::vector<std::string>& p, size_t at,
                       const std::string& verb, const std::string& arg, command_result& r) {
  // at indexes the first word after the director's name, and with no words left the verb applies
  // to the director itself. Unknown words return false so that other handlers may take the
  // command.
  if (at == p.size()) return director_verb(s, d, verb, arg, r);
  const std::string& what = p[at];
  if (what == "EVENT" && at + 1 == p.size()) {
    if (verb == "GET") {
      r.answer = s.event_list(d);
      return true;
    }
    // "ADD 1.5 STOP" splits into ["1.5", "STOP"], adds a stop event at 1.5 and answers with the
    // new key's "#<id>".
    std::vector<std::string> a = words(arg);
    double t = 0;
    if (verb != "ADD" || a.size() != 2 || !number(a[0], t) || (a[1] != "STOP" && a[1] != "TAG"))
      return fail("bad event command " + verb + " " + arg, r);
    r.answer = reference(s.add_event(d, t, a[1] == "STOP" ? event_stop : event_tag));
    return true;
  }
  if (what == "TIME" && at + 1 == p.size()) {
    double t = 0;
    if (verb == "GET") r.answer = number_text(d.time);
    else if (verb == "SET" && number(arg, t)) s.show(d, t);
    else return fail("bad time command " + verb + " " + arg, r);
    return true;
  }
  if (what == "OBJECT" && at + 1 == p.size()) {
    host& h = host::get();
    if (verb == "GET") {
      // The container attached last, or an empty answer when none is attached.
      r.answer = d.objects.empty() ? "" : reference(d.objects.back());
      return true;
    }
    // "#12" is read as an id and anything else as a container path. Every verb other than SET
    // fails with the same message.
    int target = arg.size() > 1 && arg[0] == '#' ? std::atoi(arg.c_str() + 1) : h.find_path(arg);
    if (verb != "SET" || !h.find_container(target)) return fail("no container " + arg, r);
    s.set_director_of_container(target, d.id);
    return true;
  }
  // "...*KEY*#<id> DELETE" only deletes keys on this director's own event channel, so keys of
  // other directors or of animations are refused.
  if (what == "KEY" && at + 2 == p.size() && verb == "DELETE") {
    int key_id = p[at + 1].size() > 1 && p[at + 1][0] == '#' ? std::atoi(p[at + 1].c_str() + 1) : -1;
    keyframe* k = s.find_key(key_id);
    if (!k || k->channel != d.events) return fail("no event " + p[at + 1], r);
    s.delete_key(key_id);
    return true;
  }
  return false;
}

bool stage_command(int scene_id, const std::vector<std::string>& p, const std::string& verb,
                   const std::string& arg, command_result& r) {
  stage_store& s = stage_store::get();
  // stage_of_scene creates the stage and its default director on first use, so every existing
  // scene answers here.
  stage* st = s.stage_of_scene(scene_id);
  if (!st) return false;
  if (p.size() == 1) {
    if (verb != "ADD") return false;
    // Adding a name that already exists returns that director, so the answer is its existing id.
    // An empty name fails.
    director* d = s.add_director(st->id, arg);
    if (!d) return fail("bad director name " + arg, r);
    r.answer = reference(d->id);
    return true;
  }
  if (p[1] == "ANIMATION" && p.size() == 2 && verb == "GET_DIRECTOR_DATA") {
    r.answer = director_data(s, *st);
    return true;
  }
  if (p[1] != word_director || p.size() < 3) return false;
  director* d = s.director_named(st->id, p[2]);
  if (!d) {
    // The host names what it missed behind the error word.
    fail("no director " + p[2], r);
    // fail left the bare error word, so the answer becomes e.g. "ERROR no director Intro".
    r.answer += " no director " + p[2];
    return true;
  }
  return director_property(s, *d, p, 3, verb, arg, r);
}

// "#<key>*NAME", "#<key>*DATA", "#<key>*TIME", "#<key>*DIRECTION" and "#<key> DELETE".
bool key_command(keyframe& k, const std::vector<std::string>& p, const std::string& verb,
                 const std::string& arg, command_result& r) {
  stage_store& s = stage_store::get();
  // With no property words, only "#<key> DELETE" is taken.
  if (p.empty()) {
    if (verb != "DELETE") return false;
    s.delete_key(k.id);
    return true;
  }
  if (p.size() != 1) return false;
  const std::string& what = p[0];
  if (what == "NAME") {
    if (verb == "GET") r.answer = k.name;
    else if (verb == "SET") k.name = arg;
    else return false;
  } else if (what == "DATA" && verb == "GET") {
    // "{ <time> <event value> <name> }", with the name left out when it is empty.
    r.answer = "{ " + number_text(k.time) + " " + std::to_string(k.event_value) +
               (k.name.empty() ? "" : " " + k.name) + " }";
  } else if (what == "TIME") {
    double t = 0;
    if (verb == "GET") r.answer = number_text(k.time);
    else if (verb == "SET" && number(arg, t)) {
      k.time = t;
      // Re-sorting keeps the channel in time order, as add_key does, which SHOW $name relies on.
      if (channel* c = s.find_channel(k.channel)) s.sort_keys(*c);
    } else return fail("bad time " + arg, r);
  } else if (what == "DIRECTION") {
    if (verb == "GET") r.answer = k.direction == direction_reverse ? "REVERSE" : "NORMAL";
    else if (verb == "SET" && (arg == "NORMAL" || arg == "REVERSE"))
      k.direction = arg == "NORMAL" ? direction_normal : direction_reverse;
    else return fail("bad direction " + arg, r);
  } else {
    return false;
  }
  return true;
}

bool handle(int object, const std::string& property, const std::string& verb,
            const std::string& arg, command_result& r) {
  host& h = host::get();
  std::vector<std::string> p;
  // "STAGE*DIRECTOR*Intro*EVENT" becomes [STAGE, DIRECTOR, Intro, EVENT]. Keyframe ids are checked
  // before scenes.
  if (!property.empty()) p = split(property, '*');
  if (keyframe* k = stage_store::get().find_key(object)) return key_command(*k, p, verb, arg, r);
  if (h.find_scene(object) && !p.empty() && p[0] == word_stage)
    return stage_command(object, p, verb, arg, r);
  return false;
}

}  // namespace

void install_stage_command_handlers(host& h) {
  h.property_handlers.push_back(handle);
}

}  // namespace zelhost
