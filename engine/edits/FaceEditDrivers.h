// The drivers of the face copy, cut, delete, taper and offset edits: each turns its options
// object into the toolkit's record, runs the guarded model operation or face change and answers
// a ZEM::ResultType. Copy and cut file the new body in the session as an Instance with the
// identity transform.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class CopyOptions;
class CreateOffsetOptions;
class CutOptions;
class DeleteFacesOptions;
class Instance;
class Interaction;
class MakeOffsetOptions;
class TaperOptions;

ZEM::ResultType DoCopyFaces(Interaction* session, const std::vector<int32_t>& faces, int word,
                            CopyOptions& options, Instance** instance);
ZEM::ResultType DoCutFaces(Interaction* session, const std::vector<int32_t>& faces, int32_t tag,
                           CutOptions& options, Instance** instance);
// 89, and nothing done, when a blend cap names a face that is not among the blend faces.
ZEM::ResultType DoDeleteFaces(Interaction* session, const std::vector<int32_t>& faces,
                              DeleteFacesOptions& options);
// Each face tilts by the angle (the options' face angles, when it holds them) about its edge
// list, under the reference direction; 5 when the face change fails.
ZEM::ResultType DoTaperFaces(Interaction* session, const std::vector<int32_t>& faces,
                             const std::vector<std::vector<int32_t>>& edges, double angle,
                             const double direction[3], TaperOptions* options);
// Every face of set i goes to offset i from the first face of base set i (negated for an opposed
// set); 5 when the face change fails.
ZEM::ResultType DoCreateOffsetFaces(Interaction* session,
                                    const std::vector<std::vector<int32_t>>& faceSets,
                                    const std::vector<std::vector<int32_t>>& baseFaceSets,
                                    const std::vector<double>& offsets,
                                    CreateOffsetOptions& options);
// Pairs of face sets of the body moved to the offsets; 1 for a plate layer face among them or
// alignment or dominance lists that do not match the sets.
ZEM::ResultType DoMakeOffset(Interaction* session, int32_t body,
                             const std::vector<std::vector<int32_t>>& faceSets,
                             const std::vector<std::vector<int32_t>>& secondFaceSets,
                             const std::vector<double>& offsets, MakeOffsetOptions& options);

}  // namespace ZEMUNIT015
