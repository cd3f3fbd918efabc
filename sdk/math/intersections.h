#pragma once
// Lines, planes and triangles in 3D. Angles in radians unless stated.
#include "sdk/math/vector.h"

// The point where the line through p along d meets the plane through a with normal n. A line
// parallel to the plane divides by 1 instead of n . d (callers rely on that point).
VECTOR3 line_plane_intersection(const VECTOR3& a, const VECTOR3& n, const VECTOR3& p,
                                const VECTOR3& d);
// The squared distance of c from the line through a and b; |c - a|^2 when a equals b.
float distance_squared_to_line(const VECTOR3& c, const VECTOR3& a, const VECTOR3& b);
// The point of the line through a and b nearest to c; c itself when it lies on the line.
VECTOR3 foot_on_line(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
// c mirrored at the line through a and b.
VECTOR3 mirror_on_line(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
// The midpoint of the closest points of the lines p1 + s d1 and p2 + t d2; (p1 + p2) / 2 for
// parallel lines.
VECTOR3 closest_point_of_lines(const VECTOR3& p1, const VECTOR3& d1, const VECTOR3& p2,
                               const VECTOR3& d2);
// a . (b x c)
float triple_product(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
// The angle between a and b; pi / 2 when either has no length.
float vector3_angle(const VECTOR3& a, const VECTOR3& b);
VECTOR3 triangle_centroid(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
float triangle_area(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c);
// Elevation and azimuth of a direction, in degrees.
void direction_angles(const VECTOR3& direction, float& elevation, float& azimuth);
// The angles (degrees) of MATRIX::rotate_xyz that turn the x-y plane into the plane through
// p1, p2 and p3, with the x axis along p2 - p1.
VECTOR3 plane_angles(const VECTOR3& p1, const VECTOR3& p2, const VECTOR3& p3);
