// The face replacements made outside the solver: faces replaced by surfaces, or by the faces of
// a sheet body (or of shells of one sheet), with an options object or without. With a caller's
// face changer the operations are only added to it; otherwise the face change runs here.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

struct KWM_ENTITY_track_r_s;

namespace ZEMUNIT015 {

class FaceChanger;
class Interaction;
class ReplaceFacesWithSheetOptions;
class ReplaceOptions;

// Each face by the surface at its index with the sense there; options may be null. 0, 1
// (faces, surfaces and senses not all given or all absent) or 36 (the face change failed).
int DoReplaceFaces(Interaction* session, const std::vector<int32_t>* faces,
                   const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                   ReplaceOptions* options, KWM_ENTITY_track_r_s* tracking);
// The worker: maintainShell counts only without options.
int ReplaceFaces(Interaction* session, const std::vector<int32_t>* faces,
                 const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                 ReplaceOptions* options, bool maintainShell, KWM_ENTITY_track_r_s* tracking,
                 FaceChanger* changer);
// The replacements added to a face changer that the caller drives; 0, or 1 when only some of
// the three lists are given.
int AddReplaceFaceChanges(Interaction* session, const std::vector<int32_t>* faces,
                          const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                          ReplaceOptions* options, FaceChanger& changer);
// 1 when there are no faces and no sheet body.
int AddReplaceWithSheetChanges(Interaction* session, const std::vector<int32_t>& faces,
                               int32_t sheetBody, FaceChanger& changer);
// 34 for a sheet body that is not bare; otherwise as ReplaceFacesWithSheet.
int DoReplaceFacesWithSheet(Interaction* session, const std::vector<int32_t>& faces,
                            int32_t sheetBody, ReplaceFacesWithSheetOptions* options);
// A sheet body, or one sheet shell per face; the sheet's parent body is copied once per body
// changed and the copies go after the change. Answers 0, 1 (inconsistent arguments), 5 (a copy
// that does not match its original) or 36 (face change failed).
int ReplaceFacesWithSheet(Interaction* session, const std::vector<int32_t>& faces,
                          int32_t sheetBody, const std::vector<int32_t>& sheetShells,
                          bool finishFaceSets, bool recordFaceSet, KWM_ENTITY_track_r_s* tracking,
                          FaceChanger* changer, const int32_t* sheetReplaceToken,
                          std::map<int32_t, int32_t>* faceMap, int32_t mappingDataTag);

}  // namespace ZEMUNIT015
