#pragma once
// Observers of a core's life: when the owning core shuts down, every observer still linked is
// unlinked and told, once.
#include "qvell/export.h"

#include <boost/noncopyable.hpp>

#include <vector>

namespace qvell {

class lifespan;

class QVELL_API lifespan_observer : private boost::noncopyable {
public:
  virtual ~lifespan_observer();
  // Called on the main thread, after the observer has been unlinked.
  virtual void end_of_life() = 0;

  void observe(lifespan* span);
  void stop_observing();
  bool observing() const { return span_ != nullptr; }

private:
  friend class lifespan;
  lifespan* span_ = nullptr;
};

class QVELL_API lifespan : private boost::noncopyable {
public:
  ~lifespan();
  // Unlinks every observer and calls its end_of_life.
  void end();

private:
  friend class lifespan_observer;
  std::vector<lifespan_observer*> observers_;
};

}  // namespace qvell
