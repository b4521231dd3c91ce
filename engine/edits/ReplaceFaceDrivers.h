// The replacement of faces by the faces of a sheet, as the session's reintegration of
// procedural features drives it. Declared ahead of the direct edits that own it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

struct KWM_ENTITY_track_r_s;

namespace ZEMUNIT015 {

class FaceChanger;
class Interaction;

// A sheet body, or one sheet shell per face; with a caller's face changer the operations are
// only added to it. Answers 0, 1 (inconsistent arguments), 5 or 36 (face change failed).
int ReplaceFacesWithSheet(Interaction* session, const std::vector<int32_t>& faces,
                          int32_t sheetBody, const std::vector<int32_t>& sheetShells,
                          bool finishFaceSets, bool recordFaceSet, KWM_ENTITY_track_r_s* tracking,
                          FaceChanger* changer, const int32_t* sheetReplaceToken,
                          std::map<int32_t, int32_t>* faceMap, int32_t mappingDataTag);

}  // namespace ZEMUNIT015
