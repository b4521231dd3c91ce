// The front's object for one session: the host's calls on a session go through it, the engine
// receives it with table A and C calls and keeps its address in kernel attributes of
// references. Registered with InterfaceManager.
//
// Every call presets the caller's result to 0 and forwards to the engine's entry point of the
// same name. An entry point the engine does not offer answers 9999 (one line on the standard
// error stream, nothing called); an exception leaving the engine answers 9996.
#pragma once

#include <zem/Array.h>
#include <zem/Callbacks.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/ChamferData.h>
#include <zem/Double4x4.h>
#include <zem/EdgeChangeData.h>
#include <zem/Position.h>
#include <zem/EditFacePatternData.h>
#include <zem/Enums.h>
#include <zem/GeometricFindData.h>
#include <zem/GeometricRelationshipData.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/SessionHandle.h>
#include <zem/SmallChangeData.h>
#include <zem/SmallChangeReport.h>
#include <zem/SnapshotRepresentation.h>
#include <zem/SolveInformation.h>
#include <zem/UpdateInformation.h>

namespace ZEM {

// Gives the host one object per session and turns its calls into engine calls made with the
// session's handle. The static calls make or load sessions, and the member calls then set options,
// choose an operation, step and update it, and read back what happened. Operations, options,
// references and marks are passed as plain int tags, so the compiler cannot tell one kind from
// another. The result code is the place to look for failure, since the returned values are
// ordinary numbers, flags and enums. The handle with its keep and track bytes is shared by the
// calls, so a change to it lasts beyond the call it was made for.
class Interface {
 public:
  // Wraps the tag of a session; the static Create and Load calls below are the way to get a new
  // session together with its interface.
  Interface(int tag, Version version);
  // The engine holds this object's address, so the object must stay where it is. Deleting the
  // copies also rules out moves, because no move operations are declared.
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // The session's tag; 0 once the session is destroyed or its interface ended.
  int GetTag() const { return m_handle.tag; }
  // There is no setter: the version is the one given at construction.
  Version GetVersion() const { return m_version; }
  // Whether the table-A argument checks run for this session's calls.
  bool GetCheckArguments() const { return m_checkArguments; }
  // Only stores the flag. No engine call is made and there is no result to look at, so it can be
  // switched around a single call.
  void SetCheckArguments(bool on) { m_checkArguments = on; }

  // The handle's keep and track bytes, passed with every later call; both false by default.
  bool GetKeep() const { return m_handle.keep; }
  // The byte stays set until it is changed again. To keep for one call only, read GetKeep first,
  // set it, make the call and put the old value back.
  void SetKeep(bool keep) { m_handle.keep = keep; }
  bool GetTrack() const { return m_handle.track; }
  // Sticky in the same way as keep, and independent of it: setting one byte leaves the other
  // alone.
  void SetTrack(bool track) { m_handle.track = track; }
  // Hands out the address of the member itself, not a copy. A write through it changes the tag and
  // flags that the getters above report, and the pointer must not be used after the interface is
  // freed.
  SessionHandle* GetHandle() { return &m_handle; }

  // Sessions. A created or loaded session gets its interface, registered with
  // InterfaceManager, and the interface is installed on the session's references. Null is
  // returned with the engine's code, or with 5 when the engine answers no session and no code.
  static Interface* CreateInteraction(Version version, ResultType& result);
  // The text is taken by non-const reference, so neither a temporary nor a const snapshot can be
  // passed.
  static Interface* CreateInteractionFromXML(Version version, SnapshotRepresentation& text,
                                             ResultType& result);
  // Gives back a single interface; for a file with several sessions use the array form below.
  static Interface* DebugLoadInteractionFromFile(Version version, const char* file,
                                                 ResultType& result);
  // Appends one interface per session read, in load order; answers how many were appended.
  static int DebugLoadInteractionsFromFile(Version version, const char* file,
                                           Array<Interface*>& sessions, ResultType& result);
  // Needs an existing session, so unlike the load calls it is not static. The file path comes
  // first here, as there is no version to give.
  void DebugSaveInteractionToFile(const char* file, ResultType& result);
  // Ends the session and this interface; the object stays allocated until ClearInteractions.
  void DestroyInteraction();
  // Empties the engine's set of sessions and frees every interface.
  static void ClearInteractions();
  // The module's information of the kind: its length with the terminating zero, or -1 for an
  // unknown kind. The text is written only when the buffer holds the whole of it.
  static int DebugGeneralInformation(int kind, char* buffer, int bufferSize);
  void InteractionUpdateReferenceAttributes(ResultType& result);

  // The life cycle of an edit set on the session.
  bool OperationConfigure(ResultType& result);
  // Has no return value, so the result code is the only sign of whether the operation started.
  void OperationStart(ResultType& result);
  // Answers in two places: the code in result tells about the call, the returned status about the
  // update. Read the code first; with 9999 nothing was called, so the status then says nothing
  // about the model.
  UpdateStatus OperationUpdate(ResultType& result);
  void OperationEnd(ResultType& result);
  // Abort, end and clear are separate engine entry points, so one cannot be swapped for another as
  // a matter of style.
  void OperationAbort(ResultType& result);
  void OperationClear(ResultType& result);
  // Goes with OperationConfigure and is a different call from OperationClear, which stands in the
  // list above for the operation as a whole.
  void OperationResetConfigure(ResultType& result);
  // The input is const and the answer is a bool, so the caller's data is the same after the
  // preview and can be used again for another one.
  bool OperationPreviewConfigure(const OperationPreviewConfigureInputData& input,
                                 ResultType& result);
  // Like OperationConfigure, it gives a bool besides the code; a false with a nonzero code must
  // not be read as the engine's plain no.
  bool OperationProcessRules(ResultType& result);
  // Null references: propagation from the session's own seeds.
  void OperationPropagate(Array<int>* references, ResultType& result);
  // Null statuses: the caller wants none back.
  UpdateStatus OperationSnapUpdate(const Array<Array<int>>& conditions,
                                   Array<SnappingConditionStatus>* statuses, ResultType& result);

  // The reference of an entity seen through an instance (0: none); its tag, 0 when none made.
  int CreateReference(int entity, int instance, ResultType& result);
  // Takes a reference's tag, such as CreateReference returns. That call answers 0 when no
  // reference was made, so test for 0 before passing its answer on.
  void AddSelectedReference(int reference, ResultType& result);
  // The counterpart of AddSelectedReference; it takes the reference's tag again, not a position in
  // the selection.
  void RemoveSelectedReference(int reference, ResultType& result);
  // Chooses the algorithm used for finding, while the level tables below say how far a find goes.
  // They are separate settings with separate calls.
  void OptionSetGeometricFindAlgorithm(GeometricFindAlgorithm algorithm, ResultType& result);
  GeometricFindAlgorithm OptionGetGeometricFindAlgorithm(ResultType& result);
  // How far relationship finding goes, per relationship type and geometry type.
  void OptionSetGeometricFindData(const GeometricFindData& data, ResultType& result);
  // Fills the caller's object. To change a few entries, read the data here, edit it and hand the
  // whole object back to OptionSetGeometricFindData.
  void OptionGetGeometricFindData(GeometricFindData& data, ResultType& result);
  // The highest level at which the relation-based find searches a relation between two
  // geometry types; -1 for a combination never searched.
  void OptionSetFindRelationGeometryOption(FindRelationType relation, FindGeometryType from,
                                           FindGeometryType to, int level, ResultType& result);
  // The level belongs to the relation and the two geometry types together. Since -1 is a proper
  // answer, a negative number is no sign of failure; that is read from result.
  int OptionGetFindRelationGeometryOption(FindRelationType relation, FindGeometryType from,
                                          FindGeometryType to, ResultType& result);
  // Takes no relation or geometry type, so it cannot be aimed at one combination. To restore just
  // one, note its level first and set it again with OptionSetFindRelationGeometryOption.
  void OptionResetAllRelationGeometryOptions(ResultType& result);
  // Plane references offered to the finds as symmetry planes.
  void OptionSetFindSymmetryPlanes(const Array<int>& references, ResultType& result);
  // Null references: only the count.
  int OptionGetFindSymmetryPlanes(Array<int>* references, ResultType& result);

  // Setting the operation of an edit; points and vectors are three doubles.
  void OperationSetChangeConnectorNeutralFactor(const Array<int>& entities,
                                                const Array<double>& factors, ResultType& result);
  // The two arrays carry their own lengths and nothing in the signature ties them together, so
  // build them side by side in one loop.
  void OperationSetChangeSheetMetalThicknessValues(const Array<int>& entities,
                                                   const Array<double>& thicknesses,
                                                   ResultType& result);
  // The two group lists have the same type, so swapping them compiles; keep the order first, then
  // second. The options value is the tag of an option object such as CreateCreateOffsetOptions
  // gives.
  void OperationSetCreateOffset(const Array<Array<int>>& firstGroups,
                                const Array<Array<int>>& secondGroups, const Array<double>& values,
                                int options, ResultType& result);
  // Names the blends only. The radius comes later, through OperationStepDragBlendRadius.
  void OperationSetDragBlendRadius(const Array<int>& blends, ResultType& result);
  // Needs no geometry, because each step brings a whole transform.
  void OperationSetDragByTransform(ResultType& result);
  // The pattern is named here and again in OperationStepDragCircularFacePatternSpacing, so the
  // caller has to keep its tag for the length of the drag.
  void OperationSetDragCircularFacePatternSpacing(int pattern, ResultType& result);
  // Takes several relations at once, unlike OperationSetDragRelationValue, which takes a single
  // tag.
  void OperationSetDragEqualRelationsValue(const Array<int>& relations, ResultType& result);
  // Three pointers of one type follow each other, so a wrong order compiles. The middle one is a
  // direction and the outer two are points.
  void OperationSetDragLinear(const double* point, const double* direction, const double* dragPoint,
                              ResultType& result);
  // Fixes the faces and options for the drag; the distances follow as an array in
  // OperationStepDragOffsetValues.
  void OperationSetDragOffsetValues(const Array<int>& faces, int options, ResultType& result);
  // Has the same parameter types as the linear drag, but the middle vector is the plane's normal,
  // not the direction of travel.
  void OperationSetDragPlanar(const double* point, const double* normal, const double* dragPoint,
                              ResultType& result);
  // X and Y spacing are two operations with their own step calls; set and step must name the same
  // axis.
  void OperationSetDragRectangularFacePatternXSpacing(int pattern, ResultType& result);
  void OperationSetDragRectangularFacePatternYSpacing(int pattern, ResultType& result);
  // One relation is given by its tag, and its new values arrive through
  // OperationStepDragRelationValue, which asks for the tag again.
  void OperationSetDragRelationValue(int relation, ResultType& result);
  // The axis is fixed here by a point and a direction, so a step needs to give only an angle.
  void OperationSetDragRotate(const double* axisPoint, const double* axisDirection,
                              ResultType& result);
  // A single point goes with the faces, and no axis is given; a step then supplies one number for
  // the scale.
  void OperationSetDragScaleValue(const Array<int>& faces, const double* point, ResultType& result);
  // The choice of one or both sides is made at set-up. OperationStepDragShellThickness carries
  // only the thickness, so the sides cannot be changed from step to step.
  void OperationSetDragShellThickness(const Array<int>& faces, bool bothSides, ResultType& result);
  // The outer array holds chains and the inner one the chamfer data of a chain. A single chamfer
  // therefore still needs an outer array of one chain.
  void OperationSetEditChamfers(const Array<Array<ChamferData>>& chains, int kind,
                                ResultType& result);
  // Circular and rectangular patterns have different data types, so the compiler catches data of
  // the wrong shape. It cannot catch a wrong pattern tag.
  void OperationSetEditCircularFacePattern(int pattern, const EditCircularFacePatternData& data,
                                           ResultType& result);
  void OperationSetEditCorners(const Array<int>& corners, ResultType& result);
  // Despite the name, the tags handed over are listed as faces.
  void OperationSetEditFeatures(const Array<int>& faces, ResultType& result);
  void OperationSetEditRectangularFacePattern(int pattern,
                                              const EditRectangularFacePatternData& data,
                                              ResultType& result);
  // Takes one class or, in the next call, one relation as a bare tag; the two calls look alike to
  // the compiler, so check which tag is being passed.
  void OperationSetNewEquivalenceClass(int equivalenceClass, ResultType& result);
  void OperationSetNewRelation(int relation, ResultType& result);
  // Three int lists in a row can be swapped without a compile error. The faces come first and
  // their replacements second.
  void OperationSetReplace(const Array<int>& faces, const Array<int>& replacements,
                           const Array<int>& thirdList, int options, ResultType& result);
  // The nested array is a list of face groups and stands apart from the plain face list before it.
  // The direction is one vector for the whole operation.
  void OperationSetTaper(const Array<int>& faces, const Array<Array<int>>& faceGroups,
                         const Array<double>& values, const double* direction, int options,
                         ResultType& result);

  // Stepping the operation.
  void OperationStepDragBlendRadius(double radius, ResultType& result);
  // The sixteen doubles lie row by row, so transform[1][2] is the seventh of them (1 * 4 + 2 = 6,
  // counting from 0). Only the row length of 4 is part of the parameter's type; the number of rows
  // is up to the caller.
  void OperationStepDragByTransform(const double transform[4][4], ResultType& result);
  // The step calls return nothing, so the status of an update comes from OperationUpdate and not
  // from here.
  void OperationStepDragCircularFacePatternSpacing(int pattern, double spacing, ResultType& result);
  // Gives a position, not a distance moved; the direction was handed over in
  // OperationSetDragLinear.
  void OperationStepDragLinear(const double* position, ResultType& result);
  // An array of values for a drag over an array of faces. The single-number steps around it have
  // no such list to keep in order.
  void OperationStepDragOffsetValues(const Array<double>& offsets, ResultType& result);
  void OperationStepDragPlanar(const double* position, ResultType& result);
  // Must be used with the X set-up call; the Y step has the same parameters and would compile in
  // its place.
  void OperationStepDragRectangularFacePatternXSpacing(int pattern, double spacing,
                                                       ResultType& result);
  void OperationStepDragRectangularFacePatternYSpacing(int pattern, double spacing,
                                                       ResultType& result);
  // The tag comes before the value. If the two are swapped the call still compiles, and a value of
  // 2.5 becomes tag 2.
  void OperationStepDragRelationValue(int relation, double value, ResultType& result);
  // Only the angle is passed, so a new axis means setting the operation again.
  void OperationStepDragRotate(double angle, ResultType& result);
  void OperationStepDragScaleValue(double scale, ResultType& result);
  void OperationStepDragShellThickness(double thickness, ResultType& result);

  // The short drags: a start, steps that update the model at once, an end.
  void DragByTransformBegin(ResultType& result);
  // Has the same signature as DragByTransformBegin but its own entry point in the engine. The two
  // are not interchangeable, and one may answer 9999 where the other works.
  void DragByTransformBegin_D29(ResultType& result);
  // Starts the same kind of drag with a reference named by its tag; steps and end are shared with
  // the plain begin.
  void DragByTransformBeginWithReference(int reference, ResultType& result);
  void DragByTransformEnd(ResultType& result);
  // Returns the update status at once, so no OperationUpdate is needed for it.
  // OperationStepDragByTransform takes the same matrix but returns nothing.
  UpdateStatus DragByTransformStep(const double transform[4][4], ResultType& result);
  void DragLinearEnd(ResultType& result);
  // Takes the same three vectors, in the same order, as OperationSetDragLinear. The difference
  // lies in the steps, which here answer with a status.
  void DragLinearStart(const double* point, const double* direction, const double* dragPoint,
                       ResultType& result);
  // Takes only the new position, because the direction was given at the start; a step without its
  // start has no line to follow.
  UpdateStatus DragLinearStep(const double* position, ResultType& result);
  UpdateStatus DragPlanarStep(const double* position, ResultType& result);
  void DragPlanarEnd(ResultType& result);
  // The planar counterpart of DragLinearStart: its second vector is a normal, and it must be
  // paired with DragPlanarStep and DragPlanarEnd.
  void DragPlanarStart(const double* point, const double* normal, const double* dragPoint,
                       ResultType& result);
  // Passes just the value, as the relation was named in DragRelationValueStart. The operation step
  // for the same drag wants the relation's tag each time.
  UpdateStatus DragRelationValue(double value, ResultType& result);
  void DragRelationValueEnd(ResultType& result);
  void DragRelationValueStart(int relation, ResultType& result);

  // Queries of the operation; three doubles or a 4 x 4 transform are written to the outputs.
  bool OperationGetAuxiliaryFlag(ResultType& result);
  // A bool leaves no room for an error, so look at result before trusting a false. The same holds
  // for the solved and started queries below.
  bool OperationGetConfigured(ResultType& result);
  // Writes two outputs in one call. Both pointers need real buffers, and they should not be the
  // same buffer, or one answer would overwrite the other.
  void OperationGetConstraintGeometry(double* first, double* second, ResultType& result);
  // The pointer carries no length, so a caller's buffer shorter than three doubles would be
  // overrun.
  void OperationGetDirection(double* direction, ResultType& result);
  void OperationGetDragPosition(double* position, ResultType& result);
  double OperationGetDragScaleValue(ResultType& result);
  // Fills a 4 x 4 array laid out like the one OperationStepDragByTransform takes, so it can be
  // declared and passed in the same form.
  void OperationGetDragTransform(double transform[4][4], ResultType& result);
  // Any double may be a proper value, so zero does not show that the call failed; the code in
  // result does.
  double OperationGetEntityValue(int entity, ResultType& result);
  void OperationGetInputSeeds(Array<int>& seeds, ResultType& result);
  // Null entities: the count only.
  int OperationGetOperationEntities(Array<int>* entities, ResultType& result);
  // The operation is a plain int here, though OperationGetType answers with an enum.
  int OperationGetOptions(int operation, ResultType& result);
  void OperationGetPosition(double* position, ResultType& result);
  // Fills two lists of the same type. Keep the order of the arguments when wrapping this call,
  // since a swap goes unnoticed by the compiler.
  void OperationGetSnapEntities(Array<int>& first, Array<int>& second, ResultType& result);
  bool OperationGetSolved(ResultType& result);
  // Asks about one entity at a time, so a report on several needs a loop with a result check in
  // each round.
  void OperationGetSolveInformation(int entity, SolveInformation& information, ResultType& result);
  // The criteria go in and the report comes out: the first object is const and only the second is
  // filled.
  void OperationGetSmallChangeReport(const SmallChangeData& criteria, SmallChangeReport& report,
                                     ResultType& result);
  // Concerns the update as a whole, so it takes no entity, unlike OperationGetSolveInformation.
  void OperationGetUpdateInformation(UpdateInformation& information, ResultType& result);
  void OperationGetStartPosition(double* position, ResultType& result);
  bool OperationGetStarted(ResultType& result);
  OperationType OperationGetType(ResultType& result);

  // The relationships configure found or missed, and the missed-relationships options; a null
  // array of references gives the count only.
  void OperationGetMissedRelationships(int options, Array<MissedRelationshipData>& relationships,
                                       ResultType& result);
  // This group works on the option object whose tag comes from
  // CreateOperationGetMissedRelationshipsOptions. Fill it through the Set calls below before
  // passing the tag to OperationGetMissedRelationships.
  int OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(int options,
                                                                 Array<int>* references,
                                                                 ResultType& result);
  // Uses the same data type as the session's find levels, but reads it from the given option
  // object. OptionGetGeometricFindData is the call for the session's own.
  void OperationGetMissedRelationshipsOptionsGetFindLevels(int options, GeometricFindData& levels,
                                                           ResultType& result);
  int OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(int options,
                                                                 Array<int>* references,
                                                                 ResultType& result);
  // Takes a reference to an array, not a pointer, so there is no null form for setting. An empty
  // array is the way to pass no planes.
  void OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(int options,
                                                                  const Array<int>& references,
                                                                  ResultType& result);
  void OperationGetMissedRelationshipsOptionsSetFindLevels(int options,
                                                           const GeometricFindData& levels,
                                                           ResultType& result);
  // Symmetry planes and coplaxis planes are held under separate calls, with the same array type
  // for both; mixing them up compiles.
  void OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(int options,
                                                                  const Array<int>& references,
                                                                  ResultType& result);
  void OperationGetOriginalFoundRelationships(Array<GeometricRelationshipData>& relationships,
                                              ResultType& result);
  // The pattern and the occurrence are both ints next to each other: the first is a tag, the
  // second picks the occurrence within that pattern.
  void OperationGetPatternOccurrenceTransform(int pattern, int occurrence, double transform[4][4],
                                              ResultType& result);

  // The found relationship being reported to the host's found-relationship callback: read by
  // its index among the finder's found relationships, or through the information's tag.
  void FoundRelationshipGetMemberData(int index, Array<RelationshipMemberData>& members,
                                      ResultType& result);
  // Wants an index, not an information tag. Given a tag, first ask
  // FoundRelationshipInformationGetFoundRelationshipIndices and use the indices it lists.
  GeometricFindRelationshipType FoundRelationshipGetType(int index, ResultType& result);
  void FoundRelationshipInformationGetAuxiliaryInfo(int information, Array<int>& references,
                                                    ResultType& result);
  // Writes the origin and the direction into two separate buffers of three doubles each.
  void FoundRelationshipInformationGetCoplaxisPlaneData(int information, double origin[3],
                                                        double direction[3], ResultType& result);
  // Links the two ways of reading a found relationship: it takes the tag and fills in the indices
  // that FoundRelationshipGetType and FoundRelationshipGetMemberData accept.
  void FoundRelationshipInformationGetFoundRelationshipIndices(int information, Array<int>& indices,
                                                               ResultType& result);
  // Takes no result, so the caller gets the bool and no code with it. Calls beside it that do
  // report a code are better suited to checking a doubtful tag.
  bool FoundRelationshipInformationGetIsPreConfigureFind(int information);
  void FoundRelationshipInformationGetMemberGroupings(
      int information, Array<Array<RelationshipMemberData>>& groupings, ResultType& result);
  // Fills an array the caller may edit and hand back through
  // FoundRelationshipInformationSetSymmetryInfoData.
  void FoundRelationshipInformationGetSymmetryInfoData(int information,
                                                       Array<RelationshipSymmetryData>& symmetry,
                                                       ResultType& result);
  GeometricFindRelationshipType FoundRelationshipInformationGetType(int information,
                                                                    ResultType& result);
  // Takes the nested form that the matching Get call fills. Read the groupings, change them and
  // pass the whole list back, as there is no call here for a single group.
  void FoundRelationshipInformationSetMemberGroupings(
      int information, const Array<Array<RelationshipMemberData>>& groupings, ResultType& result);
  void FoundRelationshipInformationSetSymmetryInfoData(
      int information, const Array<RelationshipSymmetryData>& symmetry, ResultType& result);

  // Session settings: the value, or the front's neutral value with the engine's code.
  bool OptionGetAdaptiveLiftMode(ResultType& result);
  // The setters return nothing, so a refused value shows only in result.
  void OptionSetAdaptiveLiftMode(bool value, ResultType& result);
  bool OptionGetAllowCallbackBendConstructions(ResultType& result);
  void OptionSetAllowCallbackBendConstructions(bool value, ResultType& result);
  bool OptionGetAllowSelfIntersectingProfileBodies(ResultType& result);
  void OptionSetAllowSelfIntersectingProfileBodies(bool value, ResultType& result);
  bool OptionGetBetweenStatusChecking(ResultType& result);
  void OptionSetBetweenStatusChecking(bool value, ResultType& result);
  // The ratio and the type of automatic behaviour are two settings, and
  // OptionSetUseBlendRadiusChangeBehaviourControl is a third. Changing one of them does not pass a
  // value for the others.
  double OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ResultType& result);
  void OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(double value, ResultType& result);
  BlendRadiusChangeBehaviourAutomaticType OptionGetBlendRadiusChangeBehaviourAutomaticType(
      ResultType& result);
  void OptionSetBlendRadiusChangeBehaviourAutomaticType(
      BlendRadiusChangeBehaviourAutomaticType value, ResultType& result);
  bool OptionGetConfigureSolveChecking(ResultType& result);
  void OptionSetConfigureSolveChecking(bool value, ResultType& result);
  // An enum and not a flag, so compare it with named values and do not test it as true or false.
  CreateFoundDataType OptionGetCreateFoundDataOption(ResultType& result);
  void OptionSetCreateFoundDataOption(CreateFoundDataType value, ResultType& result);
  DiscoveredCPFUpdateBehaviourType OptionGetDiscoveredCPFUpdateBehaviour(ResultType& result);
  void OptionSetDiscoveredCPFUpdateBehaviour(DiscoveredCPFUpdateBehaviourType value,
                                             ResultType& result);
  bool OptionGetExactDragging(ResultType& result);
  void OptionSetExactDragging(bool value, ResultType& result);
  // A plain 64-bit number for the host's own use with its found-relationship callback. It carries
  // no type, so setter and callback must agree on what it holds; a pointer put in must be turned
  // back into the same type.
  uint64_t OptionGetFoundRelationshipCallbackData(ResultType& result);
  void OptionSetFoundRelationshipCallbackData(uint64_t value, ResultType& result);
  GrowFaceType OptionGetGrowFaceType(ResultType& result);
  void OptionSetGrowFaceType(GrowFaceType value, ResultType& result);
  bool OptionGetIncludeMutuallyDependentBlends(ResultType& result);
  void OptionSetIncludeMutuallyDependentBlends(bool value, ResultType& result);
  bool OptionGetMergeFaces(ResultType& result);
  void OptionSetMergeFaces(bool value, ResultType& result);
  // The neutral value returned with a failed call is still a double. Check result before using it
  // in a comparison, or lengths would be judged by a tolerance nobody set.
  double OptionGetModellingTolerance(ResultType& result);
  void OptionSetModellingTolerance(double value, ResultType& result);
  bool OptionGetMultibodyRPFFeaturesSupport(ResultType& result);
  void OptionSetMultibodyRPFFeaturesSupport(bool value, ResultType& result);
  // Preview mode, profile solver and clash repair use distinct enum types, so a value meant for
  // one does not compile in a call for another if they are scoped or plain enums alike.
  PreviewMode OptionGetPreviewMode(ResultType& result);
  void OptionSetPreviewMode(PreviewMode value, ResultType& result);
  ProfileSolverType OptionGetProfileSolverType(ResultType& result);
  void OptionSetProfileSolverType(ProfileSolverType value, ResultType& result);
  RepairDistantClashMode OptionGetRepairDistantClashMode(ResultType& result);
  void OptionSetRepairDistantClashMode(RepairDistantClashMode value, ResultType& result);
  bool OptionGetSmallChangeReporting(ResultType& result);
  void OptionSetSmallChangeReporting(bool value, ResultType& result);
  SolutionDataMode OptionGetSolutionDataMode(ResultType& result);
  void OptionSetSolutionDataMode(SolutionDataMode value, ResultType& result);
  StepFaceType OptionGetStepFaceType(ResultType& result);
  void OptionSetStepFaceType(StepFaceType value, ResultType& result);
  // Shares its type with OptionGetStepFaceType but is a setting of its own for dragging. Code that
  // wants one behaviour in both cases has to set both.
  StepFaceType OptionGetStepFaceTypeDragging(ResultType& result);
  void OptionSetStepFaceTypeDragging(StepFaceType value, ResultType& result);
  bool OptionGetTrackChanges(ResultType& result);
  void OptionSetTrackChanges(bool value, ResultType& result);
  // Merge tracking, update reporting and change tracking have a switch each. All of them concern
  // the session and are separate from the handle's track byte, which SetTrack changes without an
  // engine call.
  bool OptionGetTrackMergeCallbackData(ResultType& result);
  void OptionSetTrackMergeCallbackData(bool value, ResultType& result);
  bool OptionGetTrackReportUpdateData(ResultType& result);
  void OptionSetTrackReportUpdateData(bool value, ResultType& result);
  // The update method and the stepping mode are chosen separately, by two enums of different
  // types.
  UpdateMethod OptionGetUpdateMethod(ResultType& result);
  void OptionSetUpdateMethod(UpdateMethod value, ResultType& result);
  UpdateSteppingMode OptionGetUpdateSteppingMode(ResultType& result);
  void OptionSetUpdateSteppingMode(UpdateSteppingMode value, ResultType& result);
  bool OptionGetUseBlendRadiusChangeBehaviourControl(ResultType& result);
  void OptionSetUseBlendRadiusChangeBehaviourControl(bool value, ResultType& result);
  bool OptionGetUsePositionContourFlangeBends(ResultType& result);
  void OptionSetUsePositionContourFlangeBends(bool value, ResultType& result);

  // Geometric find and configure options; a null array asks for the count only.
  bool OptionGetConfigureFindGeometricChamfers(ResultType& result);
  void OptionSetConfigureFindGeometricChamfers(bool value, ResultType& result);
  // Goes with the switch for finding chamfers above; it is a ratio and so has no length unit.
  double OptionGetConfigureFindGeometricChamfersMinUnderRatio(ResultType& result);
  void OptionSetConfigureFindGeometricChamfersMinUnderRatio(double value, ResultType& result);
  // Mirrors and slotdogs have modes, whereas chamfers have an on and off switch with a ratio.
  FindGeometricMirrorsMode OptionGetConfigureFindGeometricMirrorsMode(ResultType& result);
  void OptionSetConfigureFindGeometricMirrorsMode(FindGeometricMirrorsMode value,
                                                  ResultType& result);
  FindGeometricSlotdogsType OptionGetConfigureFindGeometricSlotdogsMode(ResultType& result);
  void OptionSetConfigureFindGeometricSlotdogsMode(FindGeometricSlotdogsType value,
                                                   ResultType& result);
  // Hands back the callback itself. To put in another for a while, fetch the current one here, set
  // the new one, and restore the first afterwards.
  AcceptRelationCallback OptionGetFindAcceptRelationCallback(ResultType& result);
  void OptionSetFindAcceptRelationCallback(AcceptRelationCallback value, ResultType& result);
  bool OptionGetFindCoplaxisSearchConnected(ResultType& result);
  void OptionSetFindCoplaxisSearchConnected(bool value, ResultType& result);
  bool OptionGetFindCreateRelations(ResultType& result);
  void OptionSetFindCreateRelations(bool value, ResultType& result);
  // A ratio, so it does not take a length in model units. As with the other doubles, a failed call
  // also returns a number.
  double OptionGetFindMinimumOffsetSizeRatio(ResultType& result);
  void OptionSetFindMinimumOffsetSizeRatio(double value, ResultType& result);
  bool OptionGetFindPreferSymmetry(ResultType& result);
  void OptionSetFindPreferSymmetry(bool value, ResultType& result);
  bool OptionGetFindRPFTopols(ResultType& result);
  void OptionSetFindRPFTopols(bool value, ResultType& result);
  FindRectangularPatternOccurrencesType OptionGetFindRectangularPatternOccurrencesType(
      ResultType& result);
  void OptionSetFindRectangularPatternOccurrencesType(FindRectangularPatternOccurrencesType value,
                                                      ResultType& result);
  SelfSymmetricBehaviourType OptionGetFindSelfSymmetricBehaviour(ResultType& result);
  void OptionSetFindSelfSymmetricBehaviour(SelfSymmetricBehaviourType value, ResultType& result);
  ShellLikeMode OptionGetFindShellLikeMode(ResultType& result);
  void OptionSetFindShellLikeMode(ShellLikeMode value, ResultType& result);
  bool OptionGetFindSimilarMatchAxes(ResultType& result);
  void OptionSetFindSimilarMatchAxes(bool value, ResultType& result);
  bool OptionGetFindSymmetryMatchExact(ResultType& result);
  void OptionSetFindSymmetryMatchExact(bool value, ResultType& result);
  FoundRelationshipCallback OptionGetFoundRelationshipCallback(ResultType& result);
  // The host's data for this callback is not an argument here; it is set through
  // OptionSetFoundRelationshipCallbackData. Set the data first, so that the callback does not run
  // without it.
  void OptionSetFoundRelationshipCallback(FoundRelationshipCallback value, ResultType& result);
  ConfigureAlgorithm OptionGetConfigureAlgorithm(ResultType& result);
  void OptionSetConfigureAlgorithm(ConfigureAlgorithm value, ResultType& result);
  AutoIgnoreSelectedBoundaryBlendsType OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(
      ResultType& result);
  void OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
      AutoIgnoreSelectedBoundaryBlendsType value, ResultType& result);
  // Axis locking here and ortho locking further down are two modes with their own types and calls.
  AxisLockingMode OptionGetConfigureAxisLockingMode(ResultType& result);
  void OptionSetConfigureAxisLockingMode(AxisLockingMode value, ResultType& result);
  BlendTippingPositionType OptionGetConfigureBlendTippingPositionType(ResultType& result);
  void OptionSetConfigureBlendTippingPositionType(BlendTippingPositionType value,
                                                  ResultType& result);
  bool OptionGetConfigureIdentifyLabelledChamfers(ResultType& result);
  void OptionSetConfigureIdentifyLabelledChamfers(bool value, ResultType& result);
  // Eight locks follow, one for each dimension. The ellipse and the torus have two radii and so
  // two switches: holding both radii of a torus takes the minor-radius call and the radius call.
  bool OptionGetConfigureLockCircleRadius(ResultType& result);
  void OptionSetConfigureLockCircleRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockConeHalfAngle(ResultType& result);
  void OptionSetConfigureLockConeHalfAngle(bool value, ResultType& result);
  bool OptionGetConfigureLockCylinderRadius(ResultType& result);
  void OptionSetConfigureLockCylinderRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockEllipseMajorRadius(ResultType& result);
  void OptionSetConfigureLockEllipseMajorRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockEllipseMinorRadius(ResultType& result);
  void OptionSetConfigureLockEllipseMinorRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockSphereRadius(ResultType& result);
  void OptionSetConfigureLockSphereRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockTorusMinorRadius(ResultType& result);
  void OptionSetConfigureLockTorusMinorRadius(bool value, ResultType& result);
  bool OptionGetConfigureLockTorusRadius(ResultType& result);
  void OptionSetConfigureLockTorusRadius(bool value, ResultType& result);
  bool OptionGetConfigureUnsupportedGeometryChecking(ResultType& result);
  void OptionSetConfigureUnsupportedGeometryChecking(bool value, ResultType& result);
  OrthoLockingMode OptionGetFindOrthoLockingMode(ResultType& result);
  void OptionSetFindOrthoLockingMode(OrthoLockingMode value, ResultType& result);
  // The last of the session-wide settings in this group; the calls after it make option objects,
  // whose values belong to single edits.
  PatternBehaviourType OptionGetPatternBehaviourType(ResultType& result);
  void OptionSetPatternBehaviourType(PatternBehaviourType value, ResultType& result);

  // Option objects: the new object's tag, 0 when none was made.
  int CreateBodyExpandConstructionBodiesOptions(ResultType& result);
  // These calls take no starting values: create the object, adjust it with the setters for its
  // kind, then pass its tag to the edit. A tag from CreateCutOptions compiles where shell options
  // are wanted, so keep the kind clear in the variable's name. If the entry point is not offered,
  // result is 9999 and no object was made.
  int CreateBodyIsPasteToolOptions(ResultType& result);
  int CreateConnectorOptions(ResultType& result);
  int CreateCopyOptions(ResultType& result);
  int CreateCreateOffsetOptions(ResultType& result);
  int CreateCutOptions(ResultType& result);
  int CreateDeleteFacesOptions(ResultType& result);
  int CreateDeleteProfileEdgesOptions(ResultType& result);
  int CreateEditChamfersOptions(ResultType& result);
  int CreateExtractBodyPersistentDataOptions(ResultType& result);
  int CreateFeatureRemoveTopolsOptions(ResultType& result);
  int CreateFeatureRestoreTopolsOptions(ResultType& result);
  int CreateFeatureSetUndersOptions(ResultType& result);
  int CreateFindGeometricChamfersOptions(ResultType& result);
  int CreateFindGeometricCloneFeaturesOptions(ResultType& result);
  int CreateFindGeometricFeaturePatternsOptions(ResultType& result);
  int CreateFindGeometricHoleFeaturesOptions(ResultType& result);
  int CreateIdentifyBlendsOptions(ResultType& result);
  int CreateIdentifyChamfersOptions(ResultType& result);
  int CreateMakeFeatureOptions(ResultType& result);
  int CreateMakeOffsetOptions(ResultType& result);
  int CreateOffsetFacesOptions(ResultType& result);
  int CreateOperationGetMissedRelationshipsOptions(ResultType& result);
  int CreatePasteOptions(ResultType& result);
  int CreatePlateOptions(ResultType& result);
  int CreateRemoveFaceShellPersistentDataOptions(ResultType& result);
  int CreateReorderBlendsOptions(ResultType& result);
  int CreateReplaceFacesWithSheetOptions(ResultType& result);
  int CreateReplaceOptions(ResultType& result);
  int CreateRestoreBodyPersistentDataOptions(ResultType& result);
  int CreateSectionAddGeometryOptions(ResultType& result);
  int CreateSectionGenerateGeometryOptions(ResultType& result);
  int CreateShellOptions(ResultType& result);
  int CreateTaperOptions(ResultType& result);

  // Option accessors, reference-list settings, rule behaviours, host callbacks, the one-shot
  // update, an object's entity id, and marks.
  double ConnectorOptionsGetAxisOffset(int options, ResultType& result);
  // Takes a relation's tag, although it stands among the accessors of option objects.
  double RelationGetValue(int relation, ResultType& result);
  // Gives the axis type as an int, and the setter takes an int too. SetConnectorAxisType is the
  // session-level call and uses the enum.
  int ConnectorOptionsGetAxisType(int options, ResultType& result);
  void ConnectorOptionsSetAxisOffset(int options, double offset, ResultType& result);
  void ConnectorOptionsSetAxisType(int options, int type, ResultType& result);
  // The array is a pointer here and may be null when only the count is wanted; the matching setter
  // takes a reference and needs a real array.
  int CreateOffsetOptionsGetAlignments(int options, Array<AlignmentType>* alignments,
                                       ResultType& result);
  int CreateOffsetOptionsGetReblendFaces(int options, Array<int>* faces, ResultType& result);
  int CreateOffsetOptionsGetRechamferFaces(int options, Array<int>* faces, ResultType& result);
  void CreateOffsetOptionsSetAlignments(int options, const Array<AlignmentType>& alignments,
                                        ResultType& result);
  // Reblend and rechamfer faces are two lists with the same type. Each has its own setter, and a
  // face list sent to the wrong one is not caught by the compiler.
  void CreateOffsetOptionsSetReblendFaces(int options, const Array<int>& faces, ResultType& result);
  void CreateOffsetOptionsSetRechamferFaces(int options, const Array<int>& faces,
                                            ResultType& result);
  // The heal action of a cut is a plain int, unlike that of DeleteFacesOptionsGetHealAction, which
  // has its own enum.
  int CutOptionsGetHealAction(int options, ResultType& result);
  bool CutOptionsGetIncludeDependentBlends(int options, ResultType& result);
  // Both lists come from one call, so they describe the same state of the options.
  void CutOptionsGetMappingsAndMethods(int options, Array<int>& mappings, Array<int>& methods,
                                       ResultType& result);
  bool CutOptionsGetReportMethods(int options, ResultType& result);
  void CutOptionsSetHealAction(int options, int action, ResultType& result);
  void CutOptionsSetIncludeDependentBlends(int options, bool include, ResultType& result);
  // Mappings and methods are set together; to change one list, read both with the Get call and
  // send both back.
  void CutOptionsSetMappingsAndMethods(int options, const Array<int>& mappings,
                                       const Array<int>& methods, ResultType& result);
  void CutOptionsSetReportMethods(int options, bool report, ResultType& result);
  void OptionSetFindCoplaxisReferences(const Array<int>& references, ResultType& result);
  int OptionGetFindCoplaxisReferences(Array<int>* references, ResultType& result);
  // Takes a list of lists, so a single group of entities must still be wrapped in an outer array.
  void OptionSetFindEntitiesToExclude(const Array<Array<int>>& entities, ResultType& result);
  void OptionGetFindEntitiesToExclude(Array<Array<int>>& entities, ResultType& result);
  // Combines a switch with an optional list: the references are a pointer, which lets a caller who
  // wants all of them pass no list. The matching getter returns the bool and offers the list
  // through its pointer.
  void OptionSetFindVirtualGeoms(bool useAll, const Array<int>* references, ResultType& result);
  bool OptionGetFindVirtualGeoms(Array<int>* references, ResultType& result);
  // One pair of calls serves a whole family of switches; the type picks which rule is meant, so a
  // caller sets them one by one.
  bool OptionGetConfigureRuleBehaviour(ConfigureRuleBehaviourType type, ResultType& result);
  void OptionSetConfigureRuleBehaviour(ConfigureRuleBehaviourType type, bool value,
                                       ResultType& result);
  // A list separate from the symmetry planes and the coplaxis references, though all three are
  // arrays of reference tags.
  void OptionSetFindPrinciplePlanes(const Array<int>& references, ResultType& result);
  int OptionGetFindPrinciplePlanes(Array<int>* references, ResultType& result);
  // The only callback setter here that takes user data and a name with the function. The
  // found-relationship callback gets its data through an option of its own.
  void SetClashCallback(ClashCallback callback, void* userData, const char* name,
                        ResultType& result);
  // Passes four functions at once. There is no call for one of them alone, so a host that changes
  // one has to name the other three again.
  void SetComplexProceduralFeatureCallbacks(ComplexFeatureProcedureRemoveCallback remove,
                                            ComplexFeatureProcedureRecreateCallback recreate,
                                            ComplexFeaturePriorityCallback priority,
                                            ComplexFeatureConstructionCallback construction,
                                            ResultType& result);
  void SetConnectorAxisType(ConnectorAxisType type, ResultType& result);
  void SetFeaturePostApplyCallback(FeaturePostApplyCallback callback, ResultType& result);
  void SetFeatureProcedureCallback(FeatureProcedureCallback callback, ResultType& result);
  void SetFeatureRemakeCallback(FeatureRemakeCallback callback, ResultType& result);
  void SetFeatureTransformCallback(FeatureTransformCallback callback, ResultType& result);
  void SetReplaceToolBodyCallback(ReplaceToolBodyCallback callback, ResultType& result);
  // Removal and recreation are given as a pair, which keeps a host from setting one and forgetting
  // the other.
  void SetRigidProceduralFeatureRemoveRecreateCallbacks(
      RigidFeatureProcedureRemoveCallback remove, RigidFeatureProcedureRecreateCallback recreate,
      ResultType& result);
  void SetSurfaceExtensionCallback(SurfaceExtensionCallback callback, ResultType& result);
  // Two ints in a row: the object's tag comes first, the id it is to carry second.
  void SetTaggedEntityId(int tag, int id, ResultType& result);
  // Returns a status like OperationUpdate, but is an entry point of its own for the one-shot form.
  UpdateStatus Update(ResultType& result);
  int CreateMark(ResultType& result);
  // Takes the number CreateMark returned. Keep it until the roll is done, and do not use it after
  // DeleteMark.
  void RollToMark(int mark, ResultType& result);

  // Deletions, one-shot edits of blends, chamfers, offsets and features, shell and taper, paste,
  // reorder and replace, persistent data, and the options of those edits.
  void DeleteEntityHandle(int handleTag, ResultType& result);
  // Unlike OperationSetReplace and its kind, this performs the edit in one call, so the options
  // must be complete beforehand. CreateDeleteFacesOptions gives the object to fill.
  void DeleteFaces(const Array<int>& faces, int options, ResultType& result);
  bool DeleteFacesOptionsGetAllowNegated(int options, ResultType& result);
  void DeleteFacesOptionsGetBlendCaps(int options, Array<BlendCapData>& caps, ResultType& result);
  // Takes a pointer for the blend data, while the blend-faces call below takes a reference; both
  // return an int besides the list.
  int DeleteFacesOptionsGetBlendData(int options, Array<BlendData>* data, ResultType& result);
  int DeleteFacesOptionsGetBlendFaces(int options, Array<int>& faces, ResultType& result);
  BlendRecognitionMethod DeleteFacesOptionsGetBlendRecognitionMethod(int options,
                                                                     ResultType& result);
  // Two lists of different depth: one plain list of surfaces and one list of face lists, which
  // allows several capped faces for one surface.
  int DeleteFacesOptionsGetCappingSurfaces(int options, Array<int>& surfaces,
                                           Array<Array<int>>& cappedFaces, ResultType& result);
  DeleteFacesOptionsHealAction DeleteFacesOptionsGetHealAction(int options, ResultType& result);
  bool DeleteFacesOptionsGetIncludeDependentBlends(int options, ResultType& result);
  // The profile-edge deletion answers 5 for options it cannot find.
  void DeleteProfileEdges(const Array<int>& edges, int options, ResultType& result);
  // Edge deletion and face deletion have separate heal-action enums and separate option objects;
  // neither tag nor value should be carried from one to the other.
  DeleteProfileEdgesOptionsHealAction DeleteProfileEdgesOptionsGetHealAction(int options,
                                                                             ResultType& result);
  bool DeleteProfileEdgesOptionsGetIncludeDependentBlends(int options, ResultType& result);
  void DeleteProfileEdgesOptionsSetHealAction(int options, DeleteProfileEdgesOptionsHealAction value,
                                              ResultType& result);
  void DeleteProfileEdgesOptionsSetIncludeDependentBlends(int options, bool value,
                                                          ResultType& result);
  // Fills two int lists whose order in the call matters, mappings first and methods second.
  void DeleteFacesOptionsGetMappings(int options, Array<int>& mappings, Array<int>& methods,
                                     ResultType& result);
  bool DeleteFacesOptionsGetReportMethods(int options, ResultType& result);
  void DeleteFacesOptionsSetAllowNegated(int options, bool value, ResultType& result);
  void DeleteFacesOptionsSetBlendCaps(int options, const Array<BlendCapData>& caps,
                                      ResultType& result);
  void DeleteFacesOptionsSetBlendData(int options, const Array<BlendData>& data,
                                      ResultType& result);
  void DeleteFacesOptionsSetBlendFaces(int options, const Array<int>& faces, ResultType& result);
  void DeleteFacesOptionsSetBlendRecognitionMethod(int options, BlendRecognitionMethod value,
                                                   ResultType& result);
  // Give the surfaces and the nested face lists together, in the form the Get call returns them.
  void DeleteFacesOptionsSetCappingSurfaces(int options, const Array<int>& surfaces,
                                            const Array<Array<int>>& cappedFaces,
                                            ResultType& result);
  // Has the same arguments as DeleteFacesOptionsSetHealAction but a different entry point. Treat
  // them as two settings and do not fold one into the other.
  void DeleteFacesOptionsSetHealActionFirstSlot(int options, DeleteFacesOptionsHealAction value,
                                                ResultType& result);
  void DeleteFacesOptionsSetHealAction(int options, DeleteFacesOptionsHealAction value,
                                       ResultType& result);
  void DeleteFacesOptionsSetIncludeDependentBlends(int options, bool value, ResultType& result);
  void DeleteFacesOptionsSetMappings(int options, const Array<int>& mappings,
                                     const Array<int>& methods, ResultType& result);
  void DeleteFacesOptionsSetReportMethods(int options, bool value, ResultType& result);
  void DeleteLaminarEdgeControls(const Array<int>& entities, const void* unread,
                                 ResultType& result);
  // Ends the use of a mark made by CreateMark; its number must not go to RollToMark afterwards.
  void DeleteMark(int mark, ResultType& result);
  // Takes any object's tag as a plain int, so the caller has to make sure no later call still uses
  // it.
  void DestroyObject(int object, ResultType& result);
  void DestroyUnusedReferences(ResultType& result);
  // Fills a list of bodies, which is the form RejoinBodies takes. Keep the list if the parts are
  // to be joined again.
  bool DisjoinBody(int body, const void* disjoinOptions, Array<int>& bodies, ResultType& result);
  // A one-shot edit with a single radius for all the blends listed; blends that need different
  // radii take separate calls.
  UpdateStatus EditBlendRadius(const Array<int>& blends, double radius, ResultType& result);
  // The nested chain list is the one OperationSetEditChamfers takes, but the int after it is an
  // options tag here and is called a kind there.
  void EditChamfers(const Array<Array<ChamferData>>& chains, int options, ResultType& result);
  int EditChamfersOptionsGetChamferFaces(int options, Array<int>& faces, ResultType& result);
  bool EditChamfersOptionsGetMaintainShell(int options, ResultType& result);
  int EditChamfersOptionsGetReblendFaces(int options, Array<int>& faces, ResultType& result);
  void EditChamfersOptionsSetChamferFaces(int options, const Array<int>& faces, ResultType& result);
  void EditChamfersOptionsSetMaintainShell(int options, bool value, ResultType& result);
  void EditChamfersOptionsSetReblendFaces(int options, const Array<int>& faces, ResultType& result);
  void EditFeatureRecreate(int feature, ResultType& result);
  // One distance applies to the whole face list, unlike the array of offsets in
  // OperationStepDragOffsetValues.
  UpdateStatus EditOffsetFaces(const Array<int>& faces, double distance, bool flag,
                               ResultType& result);
  // The thickness stands first. With body and thickness swapped the call still compiles: the tag
  // becomes a double, and a thickness of 2.5 is cut to 2 and taken for a body.
  void ShellBody(double thickness, int body, int options, ResultType& result);
  void ShellOptionsSetLocalFaces(int options, const Array<int>& faces, int localFaceType,
                                 ResultType& result);
  // Inward and outward offsets have separate setters, so the side is chosen by the call and not by
  // a sign in the signature. Faces and values are built side by side.
  void ShellOptionsSetOffsetInFaces(int options, const Array<int>& faces,
                                    const Array<double>& values, ResultType& result);
  void ShellOptionsSetOffsetOutFaces(int options, const Array<int>& faces,
                                     const Array<double>& values, ResultType& result);
  // Pierce faces need no values, so only the list is given.
  void ShellOptionsSetPierceFaces(int options, const Array<int>& faces, ResultType& result);
  void ShellOptionsSetShellType(int options, ShellType value, ResultType& result);
  // The one angle covers the call as a whole; TaperOptionsSetTaperAngles is the place for a list
  // of them.
  void TaperFaces(const Array<int>& faces, const double* direction, double angle,
                  const Array<Array<int>>& faceSets, int options, ResultType& result);
  // Boundary and internal faces have a step type each, with the same enum for both, so a change to
  // one must name the right call.
  StepFaceType TaperOptionsGetBoundaryStepFaceType(int options, ResultType& result);
  StepFaceType TaperOptionsGetInternalStepFaceType(int options, ResultType& result);
  // The body comes back through an int reference and its edges through the array, since one return
  // value could not hold both.
  void TaperOptionsGetPartingBodyAndEdges(int options, int& body, Array<int>& edges,
                                          ResultType& result);
  int TaperOptionsGetRechamferFaces(int options, Array<int>* faces, ResultType& result);
  int TaperOptionsGetTaperAngles(int options, Array<double>* angles, ResultType& result);
  void TaperOptionsSetBoundaryStepFaceType(int options, StepFaceType value, ResultType& result);
  void TaperOptionsSetInternalStepFaceType(int options, StepFaceType value, ResultType& result);
  void TaperOptionsSetMaintainShell(int options, bool value, ResultType& result);
  void TaperOptionsSetNormalEdges(int options, const Array<int>& edges, ResultType& result);
  // Body and edges are set in one call, which lets the edges be given with the body they belong
  // to.
  void TaperOptionsSetPartingBodyAndEdges(int options, int body, const Array<int>& edges,
                                          ResultType& result);
  void TaperOptionsSetReblendFaces(int options, const Array<int>& faces, ResultType& result);
  void TaperOptionsSetRechamferFaces(int options, const Array<int>& faces, ResultType& result);
  void TaperOptionsSetTaperAngles(int options, const Array<double>& angles, ResultType& result);
  void TaperOptionsSetTaperEdges(int options, const Array<int>& edges, ResultType& result);
  void TaperOptionsSetTaperLaminarEdgeType(int options, TaperLaminarEdgeType value,
                                           ResultType& result);
  void TaperOptionsSetTaperMethodType(int options, TaperMethodType value, ResultType& result);
  // Takes the matrix as a Double4x4 object, not as the raw array used by the drags, so a raw array
  // needs converting first. The int returned is a tag, with failure told by result.
  int CreateInstance(int tag, const Double4x4& transform, ResultType& result);
  // Tool, target and options are three ints in a row, so any mix-up compiles. The tool comes
  // before the target.
  void Paste(int tool, int target, int options, ResultType& result);
  void PasteOptionsSetPasteType(int options, PasteType value, ResultType& result);
  void PasteOptionsSetReblend(int options, bool value, ResultType& result);
  int RejoinBodies(const Array<int>& bodies, ResultType& result);
  void RemoveFaceShellPersistentData(int face, int options, ResultType& result);
  // Both face lists are non-const references: a caller that needs the lists as they were should
  // copy them first, and temporaries cannot be passed.
  void ReorderBlends(Array<int>& firstFaces, Array<int>& secondFaces, int options,
                     ResultType& result);
  // Answers in three ways: a bool, the list of repaired entities and the code in result.
  bool RepairPersistentData(const Array<int>& entities, const void* unread, Array<int>& repaired,
                            ResultType& result);
  // All three lists are non-const and of one type, so keep the order and pass copies if the
  // originals matter later. The order is faces, replacements, values.
  void ReplaceFaces(Array<int>& faces, Array<int>& replacements, Array<int>& values, int options,
                    ResultType& result);
  // Here the replacement is one sheet body given by its tag, not a list of surfaces matched to the
  // faces.
  void ReplaceFacesWithSheet(Array<int>& faces, int sheetBody, int options, ResultType& result);
  bool RestoreBodyPersistentData(int body, int options, ResultType& result);
  void ReplaceOptionsGetEdgeData(int options, Array<EdgeChangeData>& data, ResultType& result);
  int ReplaceOptionsGetRechamferFaces(int options, Array<int>* faces, ResultType& result);
  // Returns the count and fills the list only if one is given; the matching setter wants a list
  // that it may write to.
  int ReplaceOptionsGetReplaceFlags(int options, Array<int>* values, ResultType& result);
  void ReplaceOptionsSetEdgeData(int options, const Array<EdgeChangeData>& data,
                                 ResultType& result);
  // Edges and curves are const but the tolerances are not, so do not share one tolerance array
  // between calls that need the same starting values.
  void ReplaceOptionsSetEdges(int options, const Array<int>& edges, const Array<int>& curves,
                              Array<double>& tolerances, int edgeUseType, ResultType& result);
  // The edge list is non-const while the points are const; the points are Position objects, not
  // runs of three doubles.
  void ReplaceOptionsSetHelpEdges(int options, Array<int>& edges, const Array<Position>& points,
                                  ResultType& result);
  void ReplaceOptionsSetMaintainShell(int options, bool value, ResultType& result);
  void ReplaceOptionsSetReblendFaces(int options, Array<int>& faces, ResultType& result);
  void ReplaceOptionsSetRechamferFaces(int options, const Array<int>& faces, ResultType& result);
  void ReplaceOptionsSetReplaceFlags(int options, Array<int>& values, ResultType& result);
  void ReplaceOptionsSetReplaceMergeType(int options, ReplaceMergeType value, ResultType& result);
  // Three lists describe the vertices, and only the tolerances can be changed by the call. Build
  // them in one loop so that their lengths agree.
  void ReplaceOptionsSetVertexData(int options, const Array<int>& vertices,
                                   const Array<Position>& positions, Array<double>& tolerances,
                                   ResultType& result);
  // Separate from the vertex data above: it gives help points and no tolerances, and here the
  // vertex list is the non-const one.
  void ReplaceOptionsSetVertexHelpPoints(int options, Array<int>& vertices,
                                         const Array<Position>& points, ResultType& result);

 private:
  // Gives the registry direct access to the handle, version and check flag below.
  friend class InterfaceManager;

  // Held by value, so GetHandle's pointer lives exactly as long as this object.
  SessionHandle m_handle;
  Version m_version;
  // Has no default here, so a constructor has to set it before the first call reads it.
  bool m_checkArguments;
};

}  // namespace ZEM
