#pragma once
// One event of a stage director: a tag point, or a stop point where a running director halts.
// Points hold copies of what the host reported (the event's object id and time); the name is
// read from the host when first asked for. Points are kept and copied by value.
#include <ostream>
#include <string>

class TagPoint {
 public:
  TagPoint(int id, float time);
  TagPoint(const TagPoint& other) = default;
  TagPoint& operator=(const TagPoint& other) = default;
  virtual ~TagPoint() = default;

  // Creates a tag event with this point's time and name on the director of the scene that
  // scene_reference ("#" and the scene's id) names. std::runtime_error when the host creates
  // none.
  virtual void add_event(const std::string& scene_reference, const std::string& director_name);

  // The name, read from the host first while it is empty.
  const std::string& get_name();
  // Reads the event's name from the host; it stays empty when the host gives none.
  void read_name();

  int id;        // the host's object id of the event ("#" and the id)
  float time;    // seconds on the director's time line
  std::string name;

 protected:
  // kind: " TAG" or " STOP".
  void add_event_of_kind(const std::string& scene_reference, const std::string& director_name,
                         const char* kind);
};

class StopPoint : public TagPoint {
 public:
  using TagPoint::TagPoint;

  void add_event(const std::string& scene_reference, const std::string& director_name) override;
};

// "[", the time as the stream writes floats, ",", the name (or "unnamed") and "]".
std::ostream& operator<<(std::ostream& out, TagPoint& point);
