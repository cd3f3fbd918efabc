#pragma once
// The fixed factors and bounds of the math library, as its callers expect them.
namespace zelmath {

constexpr double degrees_to_radians = 0.017453292519943295;
constexpr float radians_to_degrees = 57.29578f;
// The finer factor of the direction and plane angles.
constexpr double radians_to_degrees_fine = 57.29577951308232;
// The single-precision machine epsilon: below it a pivot, determinant or length counts as 0.
constexpr double epsilon = 1.1920929e-7;
// Below it the middle Euler angle is taken as +-90 degrees.
constexpr double gimbal_bound = 1.9073486e-6;
// Pi as a float gives it.
constexpr double pi_float = 3.1415927;
constexpr double pi = 3.14159265358979323846;

}  // namespace zelmath
