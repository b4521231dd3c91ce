// Setting, stepping and asking the operation of an edit; the relationships of the last configure
// and the found relationship reported to the host.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

// Declares the static entry points through which a host sets the operation of an edit, steps it,
// asks about it, and reads or rearranges the relationships found for it. The class adds no data of
// its own: each call takes the session handle first, and what one call sets is there for the next
// because the session holds it. Engine objects are passed as integer tags, points and directions
// as bare arrays of three doubles. Answers come back as return values or through output
// parameters, and the code goes to result.
class ImplementationOperation : public ImplementationBase {
 public:
  // ---- Setting the operation of an edit ----
  // Tags of engine objects are looked up with their kind tested: a tag naming nothing or an
  // object of another kind answers 1 (5 where the row says so). A null array of three doubles
  // answers 1 and calls nothing.
  static void OperationSetChangeConnectorNeutralFactor(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& entities,
                                                       const ZEM::Array<double>& factors,
                                                       const void* unread, ZEM::ResultType* result);
  static void OperationSetChangeSheetMetalThicknessValues(ZEM::SessionHandle* handle,
                                                          const ZEM::Array<int>& entities,
                                                          const ZEM::Array<double>& thicknesses,
                                                          const void* unread,
                                                          ZEM::ResultType* result);
  // Each group is an inner array of tags, so one call can carry several groups on either side.
  // Both group parameters have the same type, and the compiler will not notice if they are
  // exchanged.
  static void OperationSetCreateOffset(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<int>>& firstGroups,
                                       const ZEM::Array<ZEM::Array<int>>& secondGroups,
                                       const ZEM::Array<double>& values, int options,
                                       ZEM::ResultType* result);
  static void OperationSetDragBlendRadius(ZEM::SessionHandle* handle, const ZEM::Array<int>& blends,
                                          ZEM::ResultType* result);
  static void OperationSetDragByTransform(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // The pattern is named here and again in each call of
  // OperationStepDragCircularFacePatternSpacing, so a host has to keep the tag for the whole drag.
  static void OperationSetDragCircularFacePatternSpacing(ZEM::SessionHandle* handle, int pattern,
                                                         ZEM::ResultType* result);
  static void OperationSetDragEqualRelationsValue(ZEM::SessionHandle* handle,
                                                  const ZEM::Array<int>& relations,
                                                  ZEM::ResultType* result);
  // The point, the direction and the drag point share one pointer type, so exchanged arguments
  // compile without a warning. Each must point to three doubles, because the type carries no
  // length.
  static void OperationSetDragLinear(ZEM::SessionHandle* handle, const double* point,
                                     const double* direction, const double* dragPoint,
                                     ZEM::ResultType* result);
  // Takes the faces but no distances; those are passed with each OperationStepDragOffsetValues
  // call.
  static void OperationSetDragOffsetValues(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                           int options, ZEM::ResultType* result);
  // Has the same three pointers as OperationSetDragLinear, but the second is a normal here and not
  // a direction of travel.
  static void OperationSetDragPlanar(ZEM::SessionHandle* handle, const double* point,
                                     const double* normal, const double* dragPoint,
                                     ZEM::ResultType* result);
  static void OperationSetDragRectangularFacePatternXSpacing(ZEM::SessionHandle* handle,
                                                             int pattern, ZEM::ResultType* result);
  static void OperationSetDragRectangularFacePatternYSpacing(ZEM::SessionHandle* handle,
                                                             int pattern, ZEM::ResultType* result);
  // Takes a single relation. The step for it, OperationStepDragRelationValue, takes the relation's
  // tag once more together with the value.
  static void OperationSetDragRelationValue(ZEM::SessionHandle* handle, int relation,
                                            ZEM::ResultType* result);
  // The axis is split into a point and a direction, two pointers of the same type. The angle is
  // not given here but with each OperationStepDragRotate call.
  static void OperationSetDragRotate(ZEM::SessionHandle* handle, const double* axisPoint,
                                     const double* axisDirection, ZEM::ResultType* result);
  static void OperationSetDragScaleValue(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                         const double* point, const void* unread,
                                         ZEM::ResultType* result);
  // The thickness comes later, with OperationStepDragShellThickness. The bothSides choice is made
  // only here, as the step has no parameter for it, and OperationGetAuxiliaryFlag is the query
  // that reads it back.
  static void OperationSetDragShellThickness(ZEM::SessionHandle* handle,
                                             const ZEM::Array<int>& faces, bool bothSides,
                                             ZEM::ResultType* result);
  // Every chain is an inner array of ChamferData, so the records of one chain stay together and
  // their order inside it is kept by the array.
  static void OperationSetEditChamfers(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                                       int kind, ZEM::ResultType* result);
  static void OperationSetEditCircularFacePattern(ZEM::SessionHandle* handle, int pattern,
                                                  const ZEM::EditCircularFacePatternData& data,
                                                  const void* unread, ZEM::ResultType* result);
  static void OperationSetEditCorners(ZEM::SessionHandle* handle, const ZEM::Array<int>& corners,
                                      const void* unread, ZEM::ResultType* result);
  static void OperationSetEditFeatures(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                       const void* unread, ZEM::ResultType* result);
  static void OperationSetEditRectangularFacePattern(
      ZEM::SessionHandle* handle, int pattern, const ZEM::EditRectangularFacePatternData& data,
      const void* unread, ZEM::ResultType* result);
  static void OperationSetNewEquivalenceClass(ZEM::SessionHandle* handle, int equivalenceClass,
                                              ZEM::ResultType* result);
  static void OperationSetNewRelation(ZEM::SessionHandle* handle, int relation,
                                      ZEM::ResultType* result);
  // Three tag lists of the same type stand side by side, so their order at the call is the only
  // thing that tells the faces from the replacements and from the third list.
  static void OperationSetReplace(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                  const ZEM::Array<int>& replacements,
                                  const ZEM::Array<int>& thirdList, int options,
                                  ZEM::ResultType* result);
  // The direction is a bare pointer and falls under the rule for null arrays above, while the
  // faces, groups and values are references and have no null form.
  static void OperationSetTaper(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                const ZEM::Array<ZEM::Array<int>>& faceGroups,
                                const ZEM::Array<double>& values, const double* direction,
                                int options, ZEM::ResultType* result);

  // ---- Stepping the operation ----
  static void OperationStepDragBlendRadius(ZEM::SessionHandle* handle, double radius,
                                           ZEM::ResultType* result);
  // The pointer is to rows of four doubles. The number of rows is not part of the type, so the
  // compiler cannot tell a matrix with too few rows from a full one.
  static void OperationStepDragByTransform(ZEM::SessionHandle* handle, const double (*transform)[4],
                                           ZEM::ResultType* result);
  static void OperationStepDragCircularFacePatternSpacing(ZEM::SessionHandle* handle, int pattern,
                                                          double spacing, ZEM::ResultType* result);
  static void OperationStepDragLinear(ZEM::SessionHandle* handle, const double* position,
                                      ZEM::ResultType* result);
  // Takes an array where the other drag steps take one number, one point or one transform, because
  // the operation it steps was set on a list of faces.
  static void OperationStepDragOffsetValues(ZEM::SessionHandle* handle,
                                            const ZEM::Array<double>& offsets,
                                            ZEM::ResultType* result);
  static void OperationStepDragPlanar(ZEM::SessionHandle* handle, const double* position,
                                      ZEM::ResultType* result);
  static void OperationStepDragRectangularFacePatternXSpacing(ZEM::SessionHandle* handle,
                                                              int pattern, double spacing,
                                                              ZEM::ResultType* result);
  static void OperationStepDragRectangularFacePatternYSpacing(ZEM::SessionHandle* handle,
                                                              int pattern, double spacing,
                                                              ZEM::ResultType* result);
  // The relation and its value are given together, so the parameters differ from those of
  // OperationStepDragRotate and OperationStepDragScaleValue, which take the session's operation as
  // it stands and need only a number.
  static void OperationStepDragRelationValue(ZEM::SessionHandle* handle, int relation, double value,
                                             ZEM::ResultType* result);
  static void OperationStepDragRotate(ZEM::SessionHandle* handle, double angle,
                                      ZEM::ResultType* result);
  static void OperationStepDragScaleValue(ZEM::SessionHandle* handle, double scale,
                                          ZEM::ResultType* result);
  static void OperationStepDragShellThickness(ZEM::SessionHandle* handle, double thickness,
                                              ZEM::ResultType* result);

  // ---- Queries of the operation ----
  // A null output of three doubles or of a transform answers 1 and asks nothing.
  static bool OperationGetAuxiliaryFlag(ZEM::SessionHandle* handle, const void* unread,
                                        ZEM::ResultType* result);
  // False is also the answer when there is no session, so a host that must tell the two apart has
  // to look at result as well.
  static bool OperationGetConfigured(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // Both outputs are needed: if either one is null, neither is written. The two points are the
  // session's drag-planar positions, so the code tells whether the current operation has them.
  static void OperationGetConstraintGeometry(ZEM::SessionHandle* handle, double* first,
                                             double* second, ZEM::ResultType* result);
  // Writes three doubles through the pointer. Read them only after checking the code, since
  // without a session nothing is written and the host's old numbers stay in place.
  static void OperationGetDirection(ZEM::SessionHandle* handle, double* direction,
                                    ZEM::ResultType* result);
  // One of three position getters with the same shape. This one, OperationGetPosition and
  // OperationGetStartPosition each ask the session a different question, so they cannot stand in
  // for one another.
  static void OperationGetDragPosition(ZEM::SessionHandle* handle, double* position,
                                       ZEM::ResultType* result);
  // Answers 0.0 without a session, and also when the engine leaves the value unset. The number
  // alone therefore does not show failure; the code does.
  static double OperationGetDragScaleValue(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // The output must have room for the whole matrix the session writes, as the parameter type fixes
  // only the row length of four.
  static void OperationGetDragTransform(ZEM::SessionHandle* handle, double (*transform)[4],
                                        ZEM::ResultType* result);
  // Entity may be the tag of an operation object, the tag of a face in an offset-faces operation,
  // or 0 for the operation's value without naming an object. An engine object of another sort is
  // refused.
  static double OperationGetEntityValue(ZEM::SessionHandle* handle, int entity,
                                        ZEM::ResultType* result);
  // The host's array is handed straight to the session, so what happens to entries already in it
  // is decided there and not by this entry point.
  static void OperationGetInputSeeds(ZEM::SessionHandle* handle, ZEM::Array<int>& seeds,
                                     ZEM::ResultType* result);
  // The array is a pointer but not optional: null is refused with ResultTypeFailure, unlike the
  // reference getters below, where null asks for the count.
  static int OperationGetOperationEntities(ZEM::SessionHandle* handle, ZEM::Array<int>* entities,
                                           ZEM::ResultType* result);
  // Returns the tag of an options object, not the object. Without a session the answer is 0.
  static int OperationGetOptions(ZEM::SessionHandle* handle, int operation,
                                 ZEM::ResultType* result);
  static void OperationGetPosition(ZEM::SessionHandle* handle, const void* unread, double* position,
                                   ZEM::ResultType* result);
  // First receives the entities that are not solved and second the solved ones. The call is
  // refused while a preview mode is on, and both arrays then keep what they held.
  static void OperationGetSnapEntities(ZEM::SessionHandle* handle, ZEM::Array<int>& first,
                                       ZEM::Array<int>& second, ZEM::ResultType* result);
  static bool OperationGetSolved(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // The record gets the status in every case, 1 when the engine gives none.
  static void OperationGetSolveInformation(ZEM::SessionHandle* handle, int entity,
                                           const void* unread, ZEM::SolveInformation& information,
                                           ZEM::ResultType* result);
  // Falls under the null rule for three doubles like the other position getters, so a host cannot
  // pass null to ask merely whether a start position exists.
  static void OperationGetStartPosition(ZEM::SessionHandle* handle, double* position,
                                        ZEM::ResultType* result);
  // The criteria go in and the report comes out, both as references, so neither has a null form.
  static void OperationGetSmallChangeReport(ZEM::SessionHandle* handle,
                                            const ZEM::SmallChangeData& criteria,
                                            const void* unread, ZEM::SmallChangeReport& report,
                                            ZEM::ResultType* result);
  static void OperationGetUpdateInformation(ZEM::SessionHandle* handle,
                                            ZEM::UpdateInformation& information,
                                            ZEM::ResultType* result);
  // Asked of the session separately from OperationGetConfigured. Like that one it answers false
  // without a session.
  static bool OperationGetStarted(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // With no operation set, the type is the enumerator of value 0 and the code is
  // ResultTypeNoMatchingOperation, so a host can test either one.
  static ZEM::OperationType OperationGetType(ZEM::SessionHandle* handle, ZEM::ResultType* result);

  // ---- The relationships of the last configure and the missed-relationships options ----
  // Only the equivalence-class find answers (4 for the relation-based find, else 5); an
  // auxiliary entity without exactly one session reference stops the records with 5.
  static void OperationGetMissedRelationships(
      ZEM::SessionHandle* handle, int options,
      ZEM::Array<ZEM::MissedRelationshipData>& relationships, ZEM::ResultType* result);
  static void OperationGetOriginalFoundRelationships(
      ZEM::SessionHandle* handle, const void* unread,
      ZEM::Array<ZEM::GeometricRelationshipData>& relationships, ZEM::ResultType* result);
  // An options tag naming nothing or another kind answers the row's code (1 for the getters of
  // references, 5 for the others); a null array gives the count only.
  static int OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::Array<int>* references,
                                                                        ZEM::ResultType* result);
  // Has the same count-or-fill form as the getter before it: the return value is the count, and
  // the array may be null.
  static int OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(ZEM::SessionHandle* handle,
                                                                        int options,
                                                                        ZEM::Array<int>* references,
                                                                        ZEM::ResultType* result);
  // The levels are filled through a reference and nothing is returned, so there is no count-only
  // form here as there is for the plane references.
  static void OperationGetMissedRelationshipsOptionsGetFindLevels(ZEM::SessionHandle* handle,
                                                                  int options,
                                                                  ZEM::GeometricFindData& levels,
                                                                  ZEM::ResultType* result);
  // A tag naming no reference answers 1 and changes nothing.
  static void OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
      ZEM::ResultType* result);
  static void OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& references,
      ZEM::ResultType* result);
  // The first refused cell answers 1; the cells before it keep their new levels.
  static void OperationGetMissedRelationshipsOptionsSetFindLevels(
      ZEM::SessionHandle* handle, int options, const ZEM::GeometricFindData& levels,
      ZEM::ResultType* result);
  // 140 without update manager or transform; 1 for a tag naming no pattern, an occurrence out
  // of range or a null output.
  static void OperationGetPatternOccurrenceTransform(ZEM::SessionHandle* handle, const void* unread,
                                                     int pattern, int occurrence,
                                                     double (*transform)[4],
                                                     ZEM::ResultType* result);

  // ---- The found relationship reported to the host's found-relationship callback ----
  // By index among the found relationships of the finder the session's information refers
  // to: 5 without information or finder, 1 for an index outside them. The members are appended.
  static void FoundRelationshipGetMemberData(ZEM::SessionHandle* handle, int index,
                                             ZEM::Array<ZEM::RelationshipMemberData>& members,
                                             ZEM::ResultType* result);
  // Takes the same kind of index as FoundRelationshipGetMemberData. The type is the return value,
  // so an index that is refused shows in result.
  static ZEM::GeometricFindRelationshipType FoundRelationshipGetType(ZEM::SessionHandle* handle,
                                                                     int index,
                                                                     ZEM::ResultType* result);
  // Through the information's tag; a tag naming no information answers 5 (the type getter
  // with 15).
  static void FoundRelationshipInformationGetAuxiliaryInfo(ZEM::SessionHandle* handle,
                                                           int information,
                                                           ZEM::Array<int>& references,
                                                           ZEM::ResultType* result);
  // 1 unless the candidate is a coplaxis, or for a null output.
  static void FoundRelationshipInformationGetCoplaxisPlaneData(ZEM::SessionHandle* handle,
                                                               int information, double* origin,
                                                               double* direction,
                                                               ZEM::ResultType* result);
  // Links the two families of calls: it starts from an information's tag and gives indices, the
  // form in which FoundRelationshipGetMemberData and FoundRelationshipGetType name a relationship.
  static void FoundRelationshipInformationGetFoundRelationshipIndices(ZEM::SessionHandle* handle,
                                                                      int information,
                                                                      ZEM::Array<int>& indices,
                                                                      ZEM::ResultType* result);
  // No result: false without a session or information.
  static bool FoundRelationshipInformationGetIsPreConfigureFind(ZEM::SessionHandle* handle,
                                                                int information);
  // The outer array has one entry per group and each inner array holds that group's members. The
  // setter below takes the same nested form, so a host can read, rearrange and pass back one
  // array.
  static void FoundRelationshipInformationGetMemberGroupings(
      ZEM::SessionHandle* handle, int information,
      ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings, ZEM::ResultType* result);
  // Without records the array is left as it was.
  static void FoundRelationshipInformationGetSymmetryInfoData(
      ZEM::SessionHandle* handle, int information,
      ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result);
  static ZEM::GeometricFindRelationshipType FoundRelationshipInformationGetType(
      ZEM::SessionHandle* handle, int information, ZEM::ResultType* result);
  // The groupings are const here, so the host's array is not changed by the call; the getter above
  // is the way to see what is stored afterwards.
  static void FoundRelationshipInformationSetMemberGroupings(
      ZEM::SessionHandle* handle, int information,
      const ZEM::Array<ZEM::Array<ZEM::RelationshipMemberData>>& groupings,
      ZEM::ResultType* result);
  // Only a reordering of the current records, sides swapped or records of a group with itself
  // dropped, is taken; anything else answers 1 and changes nothing.
  static void FoundRelationshipInformationSetSymmetryInfoData(
      ZEM::SessionHandle* handle, int information,
      const ZEM::Array<ZEM::RelationshipSymmetryData>& symmetry, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
