// Drawing the cloth. Node positions are already in the scene's space, so the drawing starts
// from the identity.
#include "plugins/cloth/cloth.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstring>

namespace cloth {

namespace {

constexpr float normal_length = 20;

// One triangle strip per pair of rows; before each node, its stress colour when asked for.
void draw_strips(const cloth_system& s, bool coloured) {
  for (int i = 0; i + 1 < s.rows(); ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j < s.columns(); ++j) {
      for (const VertexNode* n : {&s.node(i + 1, j), &s.node(i, j)}) {
        if (coloured) {
          float red = 0, green = 0;
          cloth_system::stress_colour(s.stress(*n), red, green);
          glColor3f(red, green, 0);
        }
        n->draw();
      }
    }
    glEnd();
  }
}

void draw_normals(const cloth_system& s) {
  glBegin(GL_LINES);
  for (int i = 0; i < s.rows(); ++i) {
    for (int j = 0; j < s.columns(); ++j) {
      const VertexNode& n = s.node(i, j);
      const LaVertex& from = n;
      const LaVertex to = from + n.normal * normal_length;
      glVertex3f(from.x, from.y, from.z);
      glVertex3f(to.x, to.y, to.z);
    }
  }
  glEnd();
}

}  // namespace

void render(void* data) {
  cloth_system* s = nullptr;
  std::memcpy(&s, static_cast<const unsigned char*>(data) + offsetof(cloth_block, system), sizeof s);
  if (!s) return;
  const cloth_parameters p = read_parameters(data);
  // The host finds lighting, texturing and its colour as it left them.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glPushMatrix();
  glLoadIdentity();
  glEnable(GL_NORMALIZE);
  if (!p.render_force) {
    s->compute_normals();
    draw_strips(*s, false);
  }
  glDisable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_TEXTURE_2D);
  if (p.render_normals) draw_normals(*s);
  if (p.render_force) draw_strips(*s, true);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace cloth
