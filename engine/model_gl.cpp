// The display lists of a model: one per render mesh, one for the model.

#include <GL/gl.h>

#include "engine/model.h"

namespace {

void SetMaterial(const TMaterial& m) {
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, m.Shininess);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &m.Emission.r);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &m.Ambient.r);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &m.Diffuse.r);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &m.Specular.r);
  glShadeModel(m.ShadeModel);
  if (m.TwoSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  if (m.TextureId != 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m.TextureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m.WrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m.WrapT));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(m.EnvMode));
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

} // namespace

void CompileMeshList(TRenderMesh& mesh, int32_t release, TMaterialTable& materials) {
  mesh.ListId = static_cast<int32_t>(glGenLists(1));
  if (mesh.ListId == 0) return;
  glNewList(static_cast<GLuint>(mesh.ListId), GL_COMPILE);
  glFrontFace(FacesClockwise(release) ? GL_CW : GL_CCW);
  // Client state is not recorded: it takes effect now, for the draws compiled below.
  glVertexPointer(3, GL_FLOAT, 0, mesh.Vertices.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glNormalPointer(GL_FLOAT, 0, mesh.Normals.data());
  glEnableClientState(GL_NORMAL_ARRAY);
  if (!mesh.TexCoords.empty()) {
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.TexCoords.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  for (const TFaceGroup& group : mesh.Groups) {
    TMaterial& m = materials[group.MaterialIndex];
    OpaqueZeroAlphas(m);
    SetMaterial(m);
    glDrawElements(GL_TRIANGLES, group.IndexCount, GL_UNSIGNED_INT, group.Indices.data());
  }
  glEndList();
}

int32_t CompileModelList(const std::vector<TRenderMesh>& meshes,
                         const std::vector<TMeshCall>& calls) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  for (const TMeshCall& call : calls) {
    const GLuint meshList = static_cast<GLuint>(meshes[call.MeshIndex].ListId);
    if (!call.Placed) {
      glCallList(meshList);
      continue;
    }
    glPushMatrix();
    glMultMatrixf(call.Matrix.data());
    glCallList(meshList);
    glPopMatrix();
  }
  glEndList();
  return static_cast<int32_t>(list);
}
