#pragma once
// The transformation features of the container control: position, rotation or scaling of the
// container as one "triplet" field. Each axis is exposed on its own with its own range; an axis
// that is not exposed is locked at its current value by a range of that one value. With a stop
// keyframe named, the field drives that keyframe's value in the container's animation instead of
// the transformation itself.
#include "controls/container/bindable.h"
#include "controls/container/triplet_numbers.h"
#include "sdk/container.h"
#include "sdk/transformation.h"

#include <string>

namespace halvor {

// What a transformation feature does apart from the wrapper class it works on.
class triplet_feature : public bindable {
 public:
  // The name is the property word behind TRANSFORMATION in lower case ("position").
  triplet_feature(const std::string& name, float default_min, float default_max);

  void register_parameters(plugin_registrar& r) override;
  void add_fields(binding_base& b) override;
  void update_gui(binding_base& b) override;
  void set_value(const std::string& value) override;

  static constexpr int axes = 3;
  parameter_slot expose[axes], min[axes], max[axes];
  parameter_slot kframe;
  float default_min, default_max;

 protected:
  // The own container's transformation of the feature's class; false when there is none.
  virtual bool read(const CONTAINER& own, float* x, float* y, float* z) const = 0;
  virtual void write(const CONTAINER& own, float x, float y, float z) const = 0;

 private:
  std::string name_label() const;  // the name with its first letter in upper case
};

template <typename Transformation>
struct transformation_access;

template <>
struct transformation_access<POSITION> {
  static int bind(const CONTAINER& own, POSITION& t) { return own.get_position(t); }
};
template <>
struct transformation_access<ROTATION> {
  static int bind(const CONTAINER& own, ROTATION& t) { return own.get_rotation(t); }
};
template <>
struct transformation_access<SCALING> {
  static int bind(const CONTAINER& own, SCALING& t) { return own.get_scaling(t); }
};

template <typename Transformation>
class transformation_triplet : public triplet_feature {
 public:
  using triplet_feature::triplet_feature;

 protected:
  bool read(const CONTAINER& own, float* x, float* y, float* z) const override {
    Transformation t;
    transformation_access<Transformation>::bind(own, t);
    return t.get(x, y, z) != 0;
  }
  void write(const CONTAINER& own, float x, float y, float z) const override {
    Transformation t;
    transformation_access<Transformation>::bind(own, t);
    t.set(x, y, z);
  }
};

}  // namespace halvor
