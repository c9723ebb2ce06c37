/*
 * Queries the current GL context's fixed-function state into one TDrawState, so that snapshots
 * taken around a drawing can be compared with its memberwise equality. It changes no drawing state
 * and needs a current context.
 */
#include "gl_support/gl_state.h"

TDrawState DrawStateNow() {
  // Zeroed first because a glGet call that raises an error leaves its output untouched.
  TDrawState s{};
  glGetFloatv(GL_CURRENT_COLOR, s.Colour.data());
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.TexCoord.data());
  glGetFloatv(GL_CURRENT_NORMAL, s.Normal.data());
  // Materials are read for the front face alone.
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.Diffuse.data());
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.Ambient.data());
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, s.Specular.data());
  glGetMaterialfv(GL_FRONT, GL_EMISSION, s.Emission.data());
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &s.Shininess);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.Texture);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.Env);
  glGetIntegerv(GL_BLEND_SRC, &s.BlendSrc);
  glGetIntegerv(GL_BLEND_DST, &s.BlendDst);
  glGetIntegerv(GL_FRONT_FACE, &s.Front);
  glGetIntegerv(GL_SHADE_MODEL, &s.Shade);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &s.DepthMask);
  s.Textured = glIsEnabled(GL_TEXTURE_2D);
  s.Blended = glIsEnabled(GL_BLEND);
  s.Lit = glIsEnabled(GL_LIGHTING);
  s.Culled = glIsEnabled(GL_CULL_FACE);
  s.RescaledNormals = glIsEnabled(GL_RESCALE_NORMAL);
  s.SphereMapped = glIsEnabled(GL_TEXTURE_GEN_S);
  return s;
}
