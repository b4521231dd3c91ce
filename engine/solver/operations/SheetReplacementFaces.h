// The faces of the sheet bodies that the taper and create-offset operations build for their
// replacement surfaces: model face to sheet face (0 when building gave none). The sheet bodies
// are the operation's; they are deleted with it.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;

class SheetReplacementFaces {
 public:
  explicit SheetReplacementFaces(Interaction* session) : m_session(session) {}
  // Deletes every live sheet body once, in the kernel partition that was current before.
  ~SheetReplacementFaces();
  SheetReplacementFaces(const SheetReplacementFaces&) = delete;
  SheetReplacementFaces& operator=(const SheetReplacementFaces&) = delete;

  bool Has(int32_t face) const { return m_faces.count(face) != 0; }
  void Set(int32_t face, int32_t sheetFace) { m_faces[face] = sheetFace; }
  // The surface of the face's sheet face; 0 without one.
  int32_t SurfaceOf(int32_t face) const;
  // Moves a sheet body made for the operation into the session's partition.
  void Keep(const ZEMBody& sheet) const;
  // (surface of the sheet face, no body) for each face.
  void AppendReplacements(const std::vector<int32_t>& faces, std::vector<int32_t>& outFaces,
                          std::vector<std::pair<int32_t, ZEMBody>>& replacements) const;

 private:
  Interaction* m_session;
  std::map<int32_t, int32_t> m_faces;
};

}  // namespace ZEMUNIT015
