// The render-context queries: the state of the OpenGL context that is current while a plug-in
// renders, read from OpenGL itself. Outside rendering no context is current and every query
// answers 0.
#include "impl_declarations.h"
#include "zelhost/render.h"
#include "zelhost/view.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_BLEND_EQUATION, where gl.h stops at OpenGL 1.1

namespace {

constexpr GLenum texture_compressed = 0x86A1;  // GL_TEXTURE_COMPRESSED, OpenGL 1.3

// A context that a frame (or a test standing in for one) made current; the host's own context
// between frames is current too, but nothing renders there.
bool current() { return glGetString(GL_VERSION) != nullptr && !zelhost::host_context_idle(); }

// Returns 0 without a current context, else 1, with out set to 1 or 0 from glIsEnabled.
int enabled(GLenum cap, int* out) {
  if (!current()) return 0;
  if (out) *out = glIsEnabled(cap) ? 1 : 0;
  return 1;
}

int integer(GLenum name, int* out) {
  if (!current()) return 0;
  // Four slots are allocated because some names return several values, such as GL_POLYGON_MODE
  // returning two; only the first is passed back.
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(name, v);
  if (out) *out = v[0];
  return 1;
}

// Bit i set for each enabled capability first + i.
int mask(GLenum first, int count, int* out) {
  if (!current()) return 0;
  int m = 0;
  for (int i = 0; i < count; ++i)
    if (glIsEnabled(first + static_cast<GLenum>(i))) m |= 1 << i;
  if (out) *out = m;
  return 1;
}

// Reads level 0 of whatever texture is bound to GL_TEXTURE_2D, whether or not 2D texturing is
// enabled.
int texture_level(GLenum name, int* out) {
  if (!current()) return 0;
  GLint v = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &v);
  if (out) *out = v;
  return 1;
}

int texture_parameter(GLenum name, int* out) {
  if (!current()) return 0;
  GLint v = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
  if (out) *out = v;
  return 1;
}

// The front-face material is read into four zeroed slots, and only count of them are copied out.
// Shininess uses one slot.
int material(GLenum name, float* out, int count) {
  if (!current()) return 0;
  GLfloat v[4] = {0, 0, 0, 0};
  glGetMaterialfv(GL_FRONT, name, v);
  if (out)
    for (int i = 0; i < count; ++i) out[i] = v[i];
  return 1;
}

}  // namespace

extern "C" {

// Only reports whether a rendering context is current; nothing is reset.
int zelimpl__api__texture_renderer_reset(void) { return current() ? 1 : 0; }
int zelimpl__api__context_valid(void) { return current() ? 1 : 0; }
int zelimpl__api__context_multisampled(void) {
  if (!current()) return 0;
  GLint samples = 0;
  // More than one sample counts as multisampled; 0 or 1 samples do not.
  glGetIntegerv(0x80A9, &samples);  // GL_SAMPLES
  return samples > 1 ? 1 : 0;
}
int zelimpl__api__context_get_GL_BLEND(int* v) { return enabled(GL_BLEND, v); }
int zelimpl__api__context_get_GL_DEPTH_TEST(int* v) { return enabled(GL_DEPTH_TEST, v); }
int zelimpl__api__context_get_GL_CULL_FACE(int* v) { return enabled(GL_CULL_FACE, v); }
int zelimpl__api__context_get_GL_NORMALIZE(int* v) { return enabled(GL_NORMALIZE, v); }
int zelimpl__api__context_get_GL_ALPHA_TEST(int* v) { return enabled(GL_ALPHA_TEST, v); }
int zelimpl__api__context_get_GL_LINE_STIPPLE(int* v) { return enabled(GL_LINE_STIPPLE, v); }
int zelimpl__api__context_get_GL_LINE_SMOOTH(int* v) { return enabled(GL_LINE_SMOOTH, v); }
int zelimpl__api__context_get_GL_LOGIC_OP(int* v) { return enabled(GL_COLOR_LOGIC_OP, v); }
int zelimpl__api__context_get_GL_STENCIL_TEST(int* v) { return enabled(GL_STENCIL_TEST, v); }
// One bit for each of the six clip planes.
int zelimpl__api__context_get_GL_CLIP_PLANES(int* v) { return mask(GL_CLIP_PLANE0, 6, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE0(int* v) { return enabled(GL_CLIP_PLANE0, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE1(int* v) { return enabled(GL_CLIP_PLANE1, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE2(int* v) { return enabled(GL_CLIP_PLANE2, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE3(int* v) { return enabled(GL_CLIP_PLANE3, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE4(int* v) { return enabled(GL_CLIP_PLANE4, v); }
int zelimpl__api__context_get_GL_CLIP_PLANE5(int* v) { return enabled(GL_CLIP_PLANE5, v); }
int zelimpl__api__context_get_GL_LIGHTING(int* v) { return enabled(GL_LIGHTING, v); }
int zelimpl__api__context_get_GL_LIGHT_MODEL_TWO_SIDE(int* v) { return integer(GL_LIGHT_MODEL_TWO_SIDE, v); }
int zelimpl__api__context_get_GL_LIGHT_MODEL_LOCAL_VIEWER(int* v) { return integer(GL_LIGHT_MODEL_LOCAL_VIEWER, v); }
// One bit for each of the eight fixed-function lights.
int zelimpl__api__context_get_GL_LIGHTS(int* v) { return mask(GL_LIGHT0, 8, v); }
int zelimpl__api__context_get_GL_LIGHT0(int* v) { return enabled(GL_LIGHT0, v); }
int zelimpl__api__context_get_GL_LIGHT1(int* v) { return enabled(GL_LIGHT1, v); }
int zelimpl__api__context_get_GL_LIGHT2(int* v) { return enabled(GL_LIGHT2, v); }
int zelimpl__api__context_get_GL_LIGHT3(int* v) { return enabled(GL_LIGHT3, v); }
int zelimpl__api__context_get_GL_LIGHT4(int* v) { return enabled(GL_LIGHT4, v); }
int zelimpl__api__context_get_GL_LIGHT5(int* v) { return enabled(GL_LIGHT5, v); }
int zelimpl__api__context_get_GL_LIGHT6(int* v) { return enabled(GL_LIGHT6, v); }
int zelimpl__api__context_get_GL_LIGHT7(int* v) { return enabled(GL_LIGHT7, v); }
int zelimpl__api__context_get_GL_POLYGON_MODE(int* v) { return integer(GL_POLYGON_MODE, v); }  // front faces
int zelimpl__api__context_get_GL_FRONT_FACE(int* v) { return integer(GL_FRONT_FACE, v); }
int zelimpl__api__context_get_GL_DEPTH_MASK(int* v) { return integer(GL_DEPTH_WRITEMASK, v); }
int zelimpl__api__context_get_GL_DEPTH_FUNC(int* v) { return integer(GL_DEPTH_FUNC, v); }
int zelimpl__api__context_get_GL_BLEND_SFACTOR(int* v) { return integer(GL_BLEND_SRC, v); }
int zelimpl__api__context_get_GL_BLEND_DFACTOR(int* v) { return integer(GL_BLEND_DST, v); }
int zelimpl__api__context_get_GL_BLEND_EQUATION(int* v) { return integer(GL_BLEND_EQUATION, v); }
int zelimpl__api__context_get_GL_SHADE_MODEL(int* v) { return integer(GL_SHADE_MODEL, v); }
int zelimpl__api__context_get_GL_LINE_WIDTH(float* v) {
  if (!current()) return 0;
  GLfloat w = 0;
  glGetFloatv(GL_LINE_WIDTH, &w);
  if (v) *v = w;
  return 1;
}
int zelimpl__api__context_get_GL_TEXTURE_ENABLED(int* v) { return enabled(GL_TEXTURE_2D, v); }
int zelimpl__api__context_get_GL_TEXTURE_ENVIRONMENT(int* v) {
  if (!current()) return 0;
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  if (v) *v = mode;
  return 1;
}
// The texture target in use: 2D, else 1D, else 0.
int zelimpl__api__context_get_GL_TEXTURE_TARGET(int* v) {
  if (!current()) return 0;
  // When both targets are enabled, 2D wins.
  if (v) *v = glIsEnabled(GL_TEXTURE_2D) ? GL_TEXTURE_2D : glIsEnabled(GL_TEXTURE_1D) ? GL_TEXTURE_1D : 0;
  return 1;
}
int zelimpl__api__context_get_GL_TEXTURE_COMPONENTS(int* v) { return texture_level(GL_TEXTURE_COMPONENTS, v); }
int zelimpl__api__context_get_GL_TEXTURE_FORMAT(int* v) { return texture_level(GL_TEXTURE_INTERNAL_FORMAT, v); }
// Only generation of the S coordinate is reported.
int zelimpl__api__context_get_GL_TEXTURE_COORD_GEN(int* v) { return enabled(GL_TEXTURE_GEN_S, v); }
// The texture type is answered with the wrap mode along S of the bound 2D texture.
int zelimpl__api__context_get_GL_TEXTURE_TYPE(int* v) { return texture_parameter(GL_TEXTURE_WRAP_S, v); }
int zelimpl__api__context_get_GL_TEXTURE_COMPRESSION(int* v) { return texture_level(texture_compressed, v); }
// The quality is answered with the minification filter of the bound 2D texture.
int zelimpl__api__context_get_GL_TEXTURE_QUALITY(int* v) { return texture_parameter(GL_TEXTURE_MIN_FILTER, v); }
int zelimpl__api__context_get_GL_TEXTURE_SIZE(int* width, int* height) {
  // The width is queried first. Without a current context the first query fails and neither output
  // is written.
  return texture_level(GL_TEXTURE_WIDTH, width) && texture_level(GL_TEXTURE_HEIGHT, height) ? 1 : 0;
}
// The image is given as the name of the texture bound to GL_TEXTURE_2D.
int zelimpl__api__context_get_GL_TEXTURE_IMAGE(int* v) { return integer(GL_TEXTURE_BINDING_2D, v); }
int zelimpl__api__context_get_material_ambient(float* rgba) { return material(GL_AMBIENT, rgba, 4); }
int zelimpl__api__context_get_material_diffuse(float* rgba) { return material(GL_DIFFUSE, rgba, 4); }
int zelimpl__api__context_get_material_specular(float* rgba) { return material(GL_SPECULAR, rgba, 4); }
int zelimpl__api__context_get_material_emission(float* rgba) { return material(GL_EMISSION, rgba, 4); }
int zelimpl__api__context_get_material_shininess(float* v) { return material(GL_SHININESS, v, 1); }
// The material's alpha is the alpha of its diffuse colour.
int zelimpl__api__context_get_material_alpha(float* v) {
  // A local buffer is used, so the alpha can be taken even when the caller passes null.
  float rgba[4];
  if (!material(GL_DIFFUSE, rgba, 4)) return 0;
  if (v) *v = rgba[3];
  return 1;
}
int zelimpl__api__context_get_viewport(int* viewport) {
  if (!current()) return 0;
  GLint v[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, v);
  if (viewport)
    for (int i = 0; i < 4; ++i) viewport[i] = v[i];
  return 1;
}
int zelimpl__api__context_get_window_size(int* width, int* height) {
  if (!current()) return 0;
  // The size comes from the view store, not from OpenGL, but it is still given only while a
  // rendering context is current.
  const zelhost::system_state& s = zelhost::view_store::get().system;
  if (width) *width = s.window_width;
  if (height) *height = s.window_height;
  return 1;
}

}  // extern "C"
