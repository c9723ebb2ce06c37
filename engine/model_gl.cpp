// The display lists of a model: one per render mesh, one for the model.

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "engine/model.h"

namespace {

// Sets every state in which materials can differ, in both directions (culling on or off, texturing
// on or off), because GL state carries over from the group drawn before. The texture binding is
// the exception: an untextured material only disables texturing and leaves the old texture bound,
// which EndStateOf has to track.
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
    // Wrap modes belong to the bound texture object, so the binding must come first.
    glBindTexture(GL_TEXTURE_2D, m.TextureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m.WrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m.WrapT));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(m.EnvMode));
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

} // namespace

// Opens a new mesh list with the mesh's face winding and vertex arrays; 0 when GL hands out no
// list.
int32_t BeginMeshList(const TRenderMesh& mesh, int32_t release) {
  // On success the list is left open: the caller adds its draws and must call glEndList. On 0
  // nothing was opened, so the caller must return without it.
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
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
    // An array enabled for the previous mesh would otherwise still be read for this one.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  return static_cast<int32_t>(list);
}

void CallPlaced(const TMeshCall& call, GLuint meshList) {
  if (!call.Placed) {
    glCallList(meshList);
    return;
  }
  // The saved matrix keeps one call's placement from carrying over into the next.
  glPushMatrix();
  glMultMatrixf(call.Matrix.data());
  glCallList(meshList);
  glPopMatrix();
}

void CompileMeshList(TRenderMesh& mesh, int32_t release, TMaterialTable& materials) {
  mesh.ListId = BeginMeshList(mesh, release);
  if (mesh.ListId == 0) return;
  for (const TFaceGroup& group : mesh.Groups) {
    TMaterial& m = materials[group.MaterialIndex];
    // Changes the table itself, so the reversed lists and the end state, compiled later from a
    // const table, get the same alphas. Materials that no group uses keep theirs.
    OpaqueZeroAlphas(m);
    SetMaterial(m);
    // GL reads the arrays while compiling, so the finished list does not depend on the vectors.
    glDrawElements(GL_TRIANGLES, group.IndexCount, GL_UNSIGNED_INT, group.Indices.data());
  }
  glEndList();
}

int32_t CompileModelList(const std::vector<TRenderMesh>& meshes,
                         const std::vector<TMeshCall>& calls) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  // Only the call is recorded, not the mesh's content: mesh lists must be compiled before they are
  // drawn through this list and must live as long as it does.
  for (const TMeshCall& call : calls)
    CallPlaced(call, static_cast<GLuint>(meshes[call.MeshIndex].ListId));
  glEndList();
  return static_cast<int32_t>(list);
}

void CompileReversedMeshList(TRenderMesh& mesh, int32_t release, const TMaterialTable& materials) {
  mesh.ReversedListId = BeginMeshList(mesh, release);
  if (mesh.ReversedListId == 0) return;
  std::vector<uint32_t> reversed;
  for (auto group = mesh.Groups.rbegin(); group != mesh.Groups.rend(); ++group) {
    SetMaterial(materials[group->MaterialIndex]);
    const size_t count = static_cast<size_t>(group->IndexCount);
    // With six indices a b c d e f, t = 0 copies a b c to places 3..5 and t = 3 copies d e f to
    // places 0..2, giving d e f a b c. Keeping the corner order keeps the winding, and with it the
    // culling.
    reversed.resize(count);
    // Whole triangles swap places; each keeps its own corner order.
    for (size_t t = 0; t + 2 < count; t += 3)
      std::copy_n(group->Indices.begin() + static_cast<std::ptrdiff_t>(t), 3,
                  reversed.end() - static_cast<std::ptrdiff_t>(t + 3));
    // The indices are read during this call, so the next group can reuse the buffer.
    glDrawElements(GL_TRIANGLES, group->IndexCount, GL_UNSIGNED_INT, reversed.data());
  }
  glEndList();
}

int32_t CompileReversedModelList(const std::vector<TRenderMesh>& meshes,
                                 const std::vector<TMeshCall>& calls) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  // Calls, groups and triangles are each reversed, so the whole model comes out in exactly the
  // opposite triangle order.
  for (auto call = calls.rbegin(); call != calls.rend(); ++call)
    CallPlaced(*call, static_cast<GLuint>(meshes[call->MeshIndex].ReversedListId));
  glEndList();
  return static_cast<int32_t>(list);
}

TEndState EndStateOf(const std::vector<TRenderMesh>& meshes, const std::vector<TMeshCall>& calls,
                     const TMaterialTable& materials) {
  TEndState end;
  end.Faced = !calls.empty();
  for (const TMeshCall& call : calls)
    for (const TFaceGroup& group : meshes[call.MeshIndex].Groups) {
      // Later groups overwrite earlier ones, so the walk must follow drawing order. If the last
      // two groups use textured material 2 and untextured material 5, Last is 5 and Textured is 2;
      // SetEndState then applies 2 for its binding and 5 for the rest.
      end.Last = group.MaterialIndex;
      if (materials[group.MaterialIndex].TextureId != 0) end.Textured = group.MaterialIndex;
    }
  return end;
}

void SetEndState(const TEndState& end, int32_t release, const TMaterialTable& materials) {
  if (!end.Faced) return;
  glFrontFace(FacesClockwise(release) ? GL_CW : GL_CCW);
  // A last group without a texture leaves bound the texture of the last group with one.
  if (end.Textured >= 0 && end.Textured != end.Last) SetMaterial(materials[end.Textured]);
  if (end.Last >= 0) SetMaterial(materials[end.Last]);
}

int32_t CompileEndStateList(const TEndState& end, int32_t release,
                            const TMaterialTable& materials) {
  if (!end.Faced) return 0;
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  SetEndState(end, release, materials);
  glEndList();
  return static_cast<int32_t>(list);
}
