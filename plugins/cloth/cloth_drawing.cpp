// Drawing the cloth. Node positions are already in the scene's space, so the drawing starts
// from the identity.
#include "plugins/cloth/cloth.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstring>

namespace cloth {

namespace {

constexpr float normal_length = 20;

// One node: its texture coordinate, normal and point. Texture coordinates go as OpenGL takes
// them, 0 to 1 across the sheet: integer coordinates would not be scaled down and would repeat
// the texture thousands of times per cell.
void draw_node(const cloth_system& s, int i, int j) {
  glTexCoord2f(s.u(j), s.v(i));
  const LaVertex& n = s.normal(i, j);
  glNormal3f(n.x, n.y, n.z);
  const LaVertex p = s.position(i, j);
  glVertex3f(p.x, p.y, p.z);
}

// One triangle strip per pair of rows; before each node, its stress colour when asked for.
void draw_strips(const cloth_system& s, bool coloured) {
  for (int i = 0; i + 1 < s.rows(); ++i) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j < s.columns(); ++j) {
      for (int row : {i + 1, i}) {
        if (coloured) {
          float red = 0, green = 0;
          cloth_system::stress_colour(s.stress(row, j), red, green);
          glColor3f(red, green, 0);
        }
        draw_node(s, row, j);
      }
    }
    glEnd();
  }
}

void draw_normals(const cloth_system& s) {
  glBegin(GL_LINES);
  for (int i = 0; i < s.rows(); ++i) {
    for (int j = 0; j < s.columns(); ++j) {
      const LaVertex from = s.position(i, j);
      const LaVertex to = from + s.normal(i, j) * normal_length;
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
