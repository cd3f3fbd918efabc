#pragma once
// Segments and polygons in 2D, or in the x-z plane of 3D points.
#include "sdk/math/vector.h"

float vector2_angle(const VECTOR2& a, const VECTOR2& b);
VECTOR2 vector2_foot_on_line(const VECTOR2& a, const VECTOR2& b, const VECTOR2& c);
VECTOR2 vector2_mirror_on_line(const VECTOR2& a, const VECTOR2& b, const VECTOR2& c);

// Where the lines through p1, p2 and through p3, p4 cross, written to out unless they are
// parallel (false); true when the crossing lies on both segments.
bool segment_intersection(const VECTOR2& p1, const VECTOR2& p2, const VECTOR2& p3,
                          const VECTOR2& p4, VECTOR2& out);

// Whether the polygon runs counter-clockwise, judged at its lowest vertex.
bool polygon_is_ccw(int count, const VECTOR2* points);
bool polygon_xz_is_ccw(int count, const VECTOR3* points);

// Even-odd test with half-open edges: a point on a lower edge is inside, on an upper edge
// outside.
bool point_in_polygon(int count, const VECTOR3* points, const VECTOR3& point);
bool point_in_polygon_xz(int count, const VECTOR3* points, const VECTOR3& point);
