#pragma once
// The binding of a geometry plug-in that exposes fields to hubs: the control framework's
// generic binding, with the plug-in's own geometry as the object its entries carry.
#include "control/binding.h"

#include "sdk/geometry.h"

class geometry_binding_base : public generic_binding_base {
 public:
  // Binds the own geometry when it is not known yet.
  virtual void resolve_geometry();
  void resolve_function() override { resolve_geometry(); }
  boost::any get_function_any() override { return boost::any(geometry); }

  GEOMETRY geometry;  // the plug-in's own geometry; invalid until resolved
};
