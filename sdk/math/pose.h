#pragma once
// Points recovered from the directions in which a camera at the origin sees them.
#include "sdk/math/vector.h"

// Directions are pan and tilt pairs in degrees: the third column of the identity after
// MATRIX::rotate_y (pan) and MATRIX::rotate_x (tilt). Finds the points along the three rays
// whose distances are d12 (first to second), d23 and d13: up to four solutions, each three
// points in solutions[k]. Returns the number found, or -1 when the third direction equals the
// first or the second.
int three_point_pose(const float angles[6], float d12, float d23, float d13,
                     VECTOR3 solutions[4][3]);

// The corners of a rectangle from the directions of its four corners (pan and tilt pairs, in
// order around it), its side lengths (corner 0 to 1 is the width, 1 to 2 the height) and its
// diagonal, each taken times 100. Returns 1 with the corners, or 0 when there is no solution.
int rectangle_from_angles(const float angles[8], float width, float height, float diagonal,
                          VECTOR3 corners[4]);
// The same with the diagonal of a right-angled rectangle.
int rectangle_from_angles(const float angles[8], float width, float height, VECTOR3 corners[4]);
