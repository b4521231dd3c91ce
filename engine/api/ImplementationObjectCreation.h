// Model objects made on the host's request, references, patterns, clearing, connectors, structure
// objects, tracking records and pattern occurrences.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationObjectCreation : public ImplementationBase {
 public:
  // ---- Model objects made on the host's request, references, patterns, clearing,
  // connectors, structure objects, tracking records and pattern occurrences, and their
  // table-A checks ----
  // The objects of the tags in index order; a tag naming no object gives null, kept in place.
  static std::vector<Object*> ObjectsOfTags(const Interaction& session,
                                            const ZEM::Array<int>& tags);
  static int CreateBendConstruction(ZEM::SessionHandle* handle, int joint, ZEM::ResultType* result);
  // An occurrence list without its first inner array, or a failure before the call, answers 5;
  // a pattern whose occurrences cannot all be set is not kept.
  static int CreateCircularPattern(ZEM::SessionHandle* handle,
                                   const ZEM::Array<ZEM::Array<int>>& occurrences, const void*,
                                   bool closed, double angle, int axis, ZEM::ResultType* result);
  static int CreateContourFlange(ZEM::SessionHandle* handle,
                                 const ZEM::Array<ZEM::Array<int>>& first,
                                 const ZEM::Array<ZEM::Array<int>>& second,
                                 const ZEM::Array<int>& references, bool flag,
                                 ZEM::ResultType* result);
  static int CreateCoordinateSystem(ZEM::SessionHandle* handle, int entity,
                                    ZEM::ResultType* result);
  static int CreateCoplaxisPlane(ZEM::SessionHandle* handle, const ZEM::Array<int>& objects,
                                 const ZEM::Position& point, const ZEM::Direction& direction,
                                 ZEM::ResultType* result);
  static int CreateCorner(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& first,
                          const ZEM::Array<ZEM::Array<int>>& second, int reference1, int reference2,
                          ZEM::CornerType type, ZEM::ResultType* result);
  static int CreateEquivalenceClass(ZEM::SessionHandle* handle, ZEM::EquivalenceClassType type,
                                    const ZEM::Array<int>& members,
                                    const ZEM::Array<int>* instances, ZEM::ResultType* result);
  static int CreateLateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                            const ZEM::Array<int>& references, const ZEM::Position* point,
                            ZEM::ResultType* result);
  static int CreateLateRuleOnReference(ZEM::SessionHandle* handle, ZEM::RuleType type,
                                       int reference, const ZEM::Position* point,
                                       ZEM::ResultType* result);
  static int CreateMirror(ZEM::SessionHandle* handle, int plane, const ZEM::Array<int>& sources,
                          const ZEM::Array<int>& images, ZEM::ResultType* result);
  static int CreatePart(ZEM::SessionHandle* handle, const ZEM::Array<int>& tags,
                        ZEM::ResultType* result);
  static int CreatePlateConstruction(ZEM::SessionHandle* handle, int plate,
                                     ZEM::ResultType* result);
  static int CreateProfile(ZEM::SessionHandle* handle, const ZEM::Array<int>& wires,
                           const ZEM::Position& position, const ZEM::Direction& normal,
                           const ZEM::Direction& xDirection, ZEM::ResultType* result);
  // An occurrence list shorter than the grid answers 5 before any pattern is made.
  static int CreateRectangularPattern(ZEM::SessionHandle* handle,
                                      const ZEM::Array<ZEM::Array<int>>& occurrences, int count1,
                                      int count2, double spacing1, double spacing2, int direction1,
                                      int direction2, ZEM::ResultType* result);
  static int CreateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                        const ZEM::Array<int>& references, const ZEM::Direction* direction,
                        ZEM::ResultType* result);
  static int CreateRuleOnReference(ZEM::SessionHandle* handle, ZEM::RuleType type, int reference,
                                   const ZEM::Direction* direction, ZEM::ResultType* result);
  static int CreateSection(ZEM::SessionHandle* handle, int plane, ZEM::ResultType* result);
  static int CreateThreeDSketch(ZEM::SessionHandle* handle, const ZEM::Array<int>& wires,
                                ZEM::ResultType* result);
  static int CreateVirtualVertex(ZEM::SessionHandle* handle, const ZEM::Array<int>& references,
                                 const double* position, ZEM::ResultType* result);
  static int CreateWrapCut(ZEM::SessionHandle* handle, const ZEM::Array<int>& references,
                           ZEM::ResultType* result);

  static ZEM::ReferenceBehaviour ReferenceGetBehaviour(ZEM::SessionHandle* handle, int reference,
                                                       ZEM::ResultType* result);
  static int ReferenceGetEntity(ZEM::SessionHandle* handle, int reference, ZEM::ResultType* result);
  static int ReferenceGetInstance(ZEM::SessionHandle* handle, int reference,
                                  ZEM::ResultType* result);
  static void ReferenceGetRules(ZEM::SessionHandle* handle, int reference, ZEM::Array<int>& rules,
                                ZEM::ResultType* result);
  static bool ReferenceIsSelected(ZEM::SessionHandle* handle, int reference,
                                  ZEM::ResultType* result);
  static int ReferenceListFeatures(ZEM::SessionHandle* handle, int reference,
                                   ZEM::Array<int>& features, ZEM::ResultType* result);
  static int ReferenceListObjects(ZEM::SessionHandle* handle, int tag, ZEM::Array<int>* objects,
                                  ZEM::ResultType* result);
  static void ReferenceSetBehaviour(ZEM::SessionHandle* handle, int reference,
                                    ZEM::ReferenceBehaviour behaviour, ZEM::ResultType* result);
  static void ReferenceSetFeatures(ZEM::SessionHandle* handle, int reference,
                                   const ZEM::Array<int>& tags, ZEM::ResultType* result);
  static void ReferenceSwapEntity(ZEM::SessionHandle* handle, int reference, int entity,
                                  bool deleteOld, bool checkGeometry, ZEM::ResultType* result);

  static ZEM::UpdateStatus CircularPatternEditSpacing(ZEM::SessionHandle* handle, int pattern,
                                                      double spacing, ZEM::ResultType* result);
  static int CircularPatternGetAxis(ZEM::SessionHandle* handle, int pattern,
                                    ZEM::ResultType* result);
  static bool CircularPatternGetIsClosed(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static double CircularPatternGetSpacing(ZEM::SessionHandle* handle, int pattern,
                                          ZEM::ResultType* result);
  static void CircularPatternGetValues(ZEM::SessionHandle* handle, int pattern, int& count,
                                       bool& closed, double& spacing, int& axis,
                                       ZEM::ResultType* result);
  static void CleanBody(ZEM::SessionHandle* handle, int body, ZEM::ResultType* result);
  static void ClearAndDestroyFoundRelationships(ZEM::SessionHandle* handle, bool destroy,
                                                ZEM::ResultType* result);
  static void ClearSelections(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void ConnectorCalculateAxis(ZEM::SessionHandle* handle, int connector, double* point,
                                     double* direction, ZEM::ResultType* result);
  static void ConnectorDelete(ZEM::SessionHandle* handle, int connector, ZEM::ResultType* result);
  static double ConnectorGetAxisOffset(ZEM::SessionHandle* handle, int connector,
                                       ZEM::ResultType* result);
  static int ConnectorGetAxisType(ZEM::SessionHandle* handle, int connector,
                                  ZEM::ResultType* result);
  static int ConnectorGetBendConstruction(ZEM::SessionHandle* handle, int connector,
                                          ZEM::ResultType* result);
  static int ConnectorGetIdentifier(ZEM::SessionHandle* handle, int connector,
                                    ZEM::ResultType* result);
  static double ConnectorGetNeutralFactor(ZEM::SessionHandle* handle, int connector,
                                          ZEM::ResultType* result);
  static void ConnectorGetPlates(ZEM::SessionHandle* handle, int connector, int& plate1,
                                 int& plate2, ZEM::ResultType* result);
  static void ConnectorSetAxisOffset(ZEM::SessionHandle* handle, int connector, double value,
                                     ZEM::ResultType* result);
  static void ConnectorSetAxisType(ZEM::SessionHandle* handle, int connector, int type,
                                   ZEM::ResultType* result);
  static void ConnectorSetIdentifier(ZEM::SessionHandle* handle, int connector, int identifier,
                                     ZEM::ResultType* result);
  static void ConnectorSetNeutralFactor(ZEM::SessionHandle* handle, int connector, double factor,
                                        ZEM::ResultType* result);

  // ---- Contour flanges, coordinate systems, coplaxis planes and corners ----
  static int ContourFlangeGetBaseFaceReferenceForColumn(ZEM::SessionHandle* handle, int flange,
                                                        int column, ZEM::ResultType* result);
  static void ContourFlangeGetColumns(ZEM::SessionHandle* handle, int flange,
                                      ZEM::Array<ZEM::Array<int>>& columns,
                                      ZEM::ResultType* result);
  static ZEM::ContourFlangeEditType ContourFlangeGetEditType(ZEM::SessionHandle* handle,
                                                             int flange, ZEM::ResultType* result);
  static bool ContourFlangeGetIsOpen(ZEM::SessionHandle* handle, int flange,
                                     ZEM::ResultType* result);
  static void ContourFlangeGetTopRowThicknessFaces(ZEM::SessionHandle* handle, int flange,
                                                   ZEM::Array<ZEM::Array<int>>& faces,
                                                   ZEM::ResultType* result);
  static int CoordinateSystemGetAuxiliaryBody(ZEM::SessionHandle* handle, int system,
                                              ZEM::ResultType* result);
  static void CoordinateSystemGetAuxiliaryBodyInstance(ZEM::SessionHandle* handle, int system,
                                                       int& first, int& second,
                                                       ZEM::ResultType* result);
  static ZEM::CoordinateSystemConstrainingType CoordinateSystemGetConstrainingType(
      ZEM::SessionHandle* handle, int system, ZEM::ResultType* result);
  static int CoordinateSystemGetCoordinateSystemEntity(ZEM::SessionHandle* handle, int system,
                                                       ZEM::ResultType* result);
  static int CoordinateSystemGetOrigin(ZEM::SessionHandle* handle, int system,
                                       ZEM::ResultType* result);
  static int CoordinateSystemGetType(ZEM::SessionHandle* handle, int system,
                                     ZEM::ResultType* result);
  static int CoordinateSystemGetXAxis(ZEM::SessionHandle* handle, int system,
                                      ZEM::ResultType* result);
  static int CoordinateSystemGetYAxis(ZEM::SessionHandle* handle, int system,
                                      ZEM::ResultType* result);
  static int CoordinateSystemGetZAxis(ZEM::SessionHandle* handle, int system,
                                      ZEM::ResultType* result);
  static void CoordinateSystemSetAuxiliaryBody(ZEM::SessionHandle* handle, int system, int body,
                                               ZEM::ResultType* result);
  // A non-zero instance tag that names no instance is refused with 1.
  static void CoordinateSystemSetAuxiliaryBodyInstance(ZEM::SessionHandle* handle, int system,
                                                       int first, int second,
                                                       ZEM::ResultType* result);
  // Null directions are absent; a given one that is not finite is refused with 1.
  static void CoordinateSystemSetAxes(ZEM::SessionHandle* handle, int system,
                                      const ZEM::Direction* x, const ZEM::Direction* y,
                                      const ZEM::Direction* z, ZEM::ResultType* result);
  static void CoordinateSystemSetConstrainingType(ZEM::SessionHandle* handle, int system,
                                                  ZEM::CoordinateSystemConstrainingType type,
                                                  ZEM::ResultType* result);
  // A position that is not finite is refused with 1.
  static int CoordinateSystemSetOrigin(ZEM::SessionHandle* handle, int system,
                                       const ZEM::Position& position, ZEM::ResultType* result);
  static void CoordinateSystemUnset(ZEM::SessionHandle* handle, int system,
                                    ZEM::ResultType* result);
  static int CoplaxisPlaneGetDirectionReferences(ZEM::SessionHandle* handle, int plane,
                                                 ZEM::Array<int>& references,
                                                 ZEM::ResultType* result);
  static int CoplaxisPlaneGetPlaneReference(ZEM::SessionHandle* handle, int plane,
                                            ZEM::ResultType* result);
  static void CornerGetBasePlateLayerReferences(ZEM::SessionHandle* handle, int corner,
                                                int& first, int& second, ZEM::ResultType* result);
  static double CornerGetGapSize(ZEM::SessionHandle* handle, int corner, ZEM::ResultType* result);
  static double CornerGetOverlapRatio(ZEM::SessionHandle* handle, int corner,
                                      ZEM::ResultType* result);
  static void CornerGetThicknessFaces(ZEM::SessionHandle* handle, int corner,
                                      ZEM::Array<ZEM::Array<int>>& first,
                                      ZEM::Array<ZEM::Array<int>>& second,
                                      ZEM::ResultType* result);
  static ZEM::CornerType CornerGetType(ZEM::SessionHandle* handle, int corner,
                                       ZEM::ResultType* result);
  static void CornerSetGapSize(ZEM::SessionHandle* handle, int corner, double gap,
                               ZEM::ResultType* result);
  static void CornerSetOverlapRatio(ZEM::SessionHandle* handle, int corner, double ratio,
                                    ZEM::ResultType* result);
  static void CornerSetType(ZEM::SessionHandle* handle, int corner, ZEM::CornerType type,
                            ZEM::ResultType* result);

  static bool SolutionChangeDataIsEntityTransformed(ZEM::SessionHandle* handle, int tag,
                                                    double (*matrix)[4], ZEM::ResultType* result);
  static void StructureAnalyserStandardiseStructures(ZEM::SessionHandle* handle, const void*,
                                                     ZEM::Array<int>& first,
                                                     ZEM::Array<int>& second,
                                                     ZEM::ResultType* result);
  static void StructureObjectGetImpliedRigidObjectGroups(ZEM::SessionHandle* handle, int tag,
                                                         ZEM::Array<ZEM::Array<int>>& groups,
                                                         ZEM::ResultType* result);
  static void StructureObjectGetRigidObjectGroups(ZEM::SessionHandle* handle, int tag,
                                                  ZEM::Array<ZEM::Array<int>>& groups,
                                                  ZEM::ResultType* result);
  static void StructureObjectGetStructureLeafReferences(ZEM::SessionHandle* handle, int tag,
                                                        ZEM::Array<int>& references,
                                                        ZEM::ResultType* result);
  static void StructureObjectGetStructureMembers(ZEM::SessionHandle* handle, int tag,
                                                 ZEM::Array<int>& members, ZEM::ResultType* result);
  static ZEM::StructureObjectBehaviourType StructureObjectGetStructureObjectBehaviour(
      ZEM::SessionHandle* handle, int tag, int& leading, ZEM::ResultType* result);
  static void StructureObjectSetStructureObjectBehaviourType(ZEM::SessionHandle* handle, int tag,
                                                             int leading,
                                                             ZEM::StructureObjectBehaviourType type,
                                                             ZEM::ResultType* result);
  static void StructureObjectSetTopLevelRigidObjectGroups(ZEM::SessionHandle* handle,
                                                          const ZEM::Array<ZEM::Array<int>>& groups,
                                                          ZEM::ResultType* result);
  static void TopolAskFeatures(ZEM::SessionHandle* handle, int topology, ZEM::Array<int>& features,
                               ZEM::ResultType* result);
  static void UserDefinedPatternDeleteOccurrence(ZEM::SessionHandle* handle, int pattern,
                                                 int occurrence, ZEM::ResultType* result);
  static void UserDefinedPatternGetOccurrenceTransform(ZEM::SessionHandle* handle, int pattern,
                                                       int first, int second, double (*matrix)[4],
                                                       ZEM::ResultType* result);

  static ZEM::UpdateStatus RectangularPatternEditXSpacing(ZEM::SessionHandle* handle, int pattern,
                                                          double spacing, ZEM::ResultType* result);
  static ZEM::UpdateStatus RectangularPatternEditYSpacing(ZEM::SessionHandle* handle, int pattern,
                                                          double spacing, ZEM::ResultType* result);
  static void RectangularPatternGetBehaviour(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::RectangularFacePatternBehaviourData& data);
  static int RectangularPatternGetXCount(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static int RectangularPatternGetXDirection(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::ResultType* result);
  static double RectangularPatternGetXSpacing(ZEM::SessionHandle* handle, int pattern,
                                              ZEM::ResultType* result);
  static int RectangularPatternGetYCount(ZEM::SessionHandle* handle, int pattern,
                                         ZEM::ResultType* result);
  static int RectangularPatternGetYDirection(ZEM::SessionHandle* handle, int pattern,
                                             ZEM::ResultType* result);
  static double RectangularPatternGetYSpacing(ZEM::SessionHandle* handle, int pattern,
                                              ZEM::ResultType* result);
  static double RectangularPatternGetYStaggerDimensionValue(ZEM::SessionHandle* handle, int pattern,
                                                            ZEM::ResultType* result);
  static ZEM::StaggerType RectangularPatternGetYStaggerType(ZEM::SessionHandle* handle,
                                                            int pattern);
  static void RectangularPatternSetBehaviour(ZEM::SessionHandle* handle, int pattern,
                                             const ZEM::RectangularFacePatternBehaviourData& data);
  static void RectangularPatternSetYStaggerDimensionValue(ZEM::SessionHandle* handle, int pattern,
                                                          double value, ZEM::ResultType* result);
  static void RectangularPatternSetYStaggerType(ZEM::SessionHandle* handle, int pattern,
                                                ZEM::StaggerType type, ZEM::ResultType* result);
  static void RectangularPatternValues(ZEM::SessionHandle* handle, int pattern, int& xCount,
                                       int& yCount, double& xSpacing, double& ySpacing,
                                       int& xDirection, int& yDirection, ZEM::ResultType* result);

  static void ValidateFacePattern(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateInstanceFlag(ZEM::Interface* iface, int reference, bool flag,
                                   ZEM::ResultType* result);
  static void ValidateModelObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  static void ValidateOccurrenceReferences(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                           int& body, ZEM::Array<int>& classes, bool acceptAllGaps,
                                           bool acceptGap, ZEM::ResultType* result);
  static void ValidateOccurrenceTags(ZEM::Interface* iface,
                                     const ZEM::Array<ZEM::Array<int>>& occurrences,
                                     ZEM::ResultType* result);
  static void ValidateRigidGroups(ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& groups,
                                  ZEM::ResultType* result);
  static void ValidateRowDirectionReference(ZEM::Interface* iface, int count, int reference,
                                            int body, ZEM::ResultType* result);
  static void ValidateSectionPlanarReferences(ZEM::Interface* iface,
                                              const ZEM::Array<int>& references,
                                              ZEM::ResultType* result);
  static void ValidateSectionPlaneReferences(ZEM::Interface* iface,
                                             const ZEM::Array<int>& references,
                                             ZEM::ResultType* result);
  static void ValidateSituatedReference(ZEM::Interface* iface, int reference, int mode,
                                        ZEM::ResultType* result);
  static void ValidateSplitSectionGeometry(ZEM::Interface* iface, int section, int first,
                                           int second, const ZEM::Array<int>& firstEntities,
                                           const ZEM::Array<int>& secondEntities, int options,
                                           ZEM::ResultType* result);
  static void ValidateSpreadInstances(ZEM::Interface* iface, int first, int second,
                                      ZEM::ResultType* result);
  static void ValidateStandardPlaneReference(ZEM::Interface* iface, int reference,
                                             ZEM::ResultType* result);
  static void ValidateSubObjectOrNone(ZEM::Interface* iface, int tag, int trailing,
                                      ZEM::ResultType* result);
  static void ValidateSymmetryObject(ZEM::Interface* iface, int tag, ZEM::ResultType* result);
  // The kind shared by every non-zero occurrence tag (reference, rectangular or circular
  // pattern) into kind; 1 stored for a mix, an unknown tag or no tag at all.
  static void ValidateSymmetryOccurrenceKinds(ZEM::Interface* iface,
                                              const ZEM::Array<ZEM::Array<int>>& occurrences,
                                              ZEM::ObjectType& kind, ZEM::ResultType* result);
  // Whether two references, or two mirrors, may be symmetric about the plane reference.
  static bool ValidateMirrorPair(Interaction& session, Reference* plane, int first, int second);
  // Rectangular patterns used as occurrences are congruent; 1 stored when not. The running
  // body is read and written.
  static void ValidateSiblingRectangularPatterns(Interaction& session,
                                                 const ZEM::Array<ZEM::Array<int>>& occurrences,
                                                 int axisReference, double angle, int& body,
                                                 ZEM::ResultType& result);
  static void ValidateSymmetryStructureBehaviour(ZEM::Interface* iface, int structure,
                                                 int reference,
                                                 ZEM::StructureObjectBehaviourType behaviour,
                                                 ZEM::ResultType* result);
  static void ValidateSymmetryStructureMembers(ZEM::Interface* iface,
                                               const ZEM::Array<ZEM::Array<int>>& members,
                                               ZEM::ResultType* result);
  static void ValidateUnusedGeometryReferences(ZEM::Interface* iface,
                                               const ZEM::Array<int>& references,
                                               ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
