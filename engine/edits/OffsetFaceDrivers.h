// The drivers of the offset-faces, body paste and blend reorder edits, and the face checks and
// offset-type deduction that the shell-thickness edits share. Offsetting faces runs one solver
// update of its own; paste and reorder are one guarded toolkit call each.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class OffsetFacesOptions;
class PasteOptions;
class ReorderBlendsOptions;

// Face by face, the first hit wins: 49 for a face listed earlier, 16 for a face in a fixed
// relation, 17 for one in a radius or minor-radius relation, 1 for a tag that is no live face
// (and for no faces at all); else 0.
int CheckOffsetFaces(Interaction* session, const std::vector<int32_t>& faces);
// Some relation of the session of that type references the face.
bool FaceHasRelationOfType(Interaction* session, int32_t face, int relationType);
// The offset-faces operation's offset type for a shell-thickness change of the faces: 1 for one
// side, 2 for both sides or a symmetric offset. The error becomes 1 for a face without offset
// data or offsets that do not agree; a thickness change differing from the wanted thickness by
// more than 1e-8 is stored when asked for.
int GetOffsetTypeForShellFaces(Interaction* session, const std::vector<int32_t>& faces,
                               bool bothSides, double wantedThickness, double* thicknessChange,
                               int* error);

// Offsets the faces by one distance (every offset equal to the first within 1e-8, else result
// 1); answers the update status, the result in the out-parameter (5 when the update does not
// change the model).
int DoOffsetFaces(Interaction* session, const std::vector<int32_t>& faces,
                  const std::vector<double>& offsets, OffsetFacesOptions* options, int& result);
// Pastes the tool body onto the target through the toolkit; the toolkit's error mapped.
int DoBodyPaste(Interaction* session, ZEMBody tool, ZEMBody target, int transform,
                PasteOptions* options);
// Reorders the two sets of blend faces; the toolkit's error mapped.
int DoReorderBlends(Interaction* session, const std::vector<int32_t>& firstFaces,
                    const std::vector<int32_t>& secondFaces, ReorderBlendsOptions* options);

}  // namespace ZEMUNIT015
