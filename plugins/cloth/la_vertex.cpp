#include "plugins/cloth/la_vertex.h"

#include <GL/gl.h>

#include <stdexcept>

namespace cloth {

void LaVertex::draw() const { glVertex3f(x, y, z); }

void LaArrow::draw() const {
  glNormal3f(normal.x, normal.y, normal.z);
  LaVertex::draw();
}

void VertexNode::draw() const {
  // Texture coordinates as OpenGL takes them, 0 to 1 across the sheet: integer coordinates
  // would not be scaled down and would repeat the texture thousands of times per cell.
  glTexCoord2f(u, v);
  LaArrow::draw();
}

bool VertexNode::linked_to(const VertexNode* other) const {
  for (int i = 0; i < neighbour_count; ++i)
    if (neighbours[i] == other) return true;
  return false;
}

void VertexNode::link(VertexNode* other, float rest_length) {
  if (neighbour_count >= max_neighbours) throw std::logic_error("cloth node has too many neighbours");
  neighbours[neighbour_count] = other;
  rest_lengths[neighbour_count] = rest_length;
  ++neighbour_count;
}

}  // namespace cloth
