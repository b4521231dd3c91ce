// Feature finders and their options, pattern linking, face marking, feature, body, offset and plate
// making.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationFeatureFinders : public ImplementationBase {
 public:
  // ---- Feature finders (D-717, D-736, D-803, D-875, D-893, D-951) ----
  // Every output is emptied first and holds what the finder found, whatever its code.
  static int FindGeometricAssemblyCloneFeatures(ZEM::SessionHandle* handle,
                                                const ZEM::Array<int>& sampleFaces,
                                                const ZEM::Array<ZEM::Double4x4>& transforms,
                                                const ZEM::Array<ZEM::TagIndexPair>& pairs,
                                                const ZEM::Array<int>& searchBodies, int options,
                                                ZEM::Array<ZEM::AssemblyCloneFeatureData>& out,
                                                ZEM::ResultType* result);
  static int FindGeometricChamfers(ZEM::SessionHandle* handle, int options,
                                   const ZEM::Array<int>& entities,
                                   ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out,
                                   ZEM::ResultType* result);
  static int FindGeometricCloneFeatures(ZEM::SessionHandle* handle,
                                        const ZEM::Array<int>& sampleFaces,
                                        const ZEM::Array<int>& environmentFaces, int options,
                                        ZEM::Array<ZEM::CloneFeatureData>& out,
                                        ZEM::ResultType* result);
  static int FindGeometricFeaturePatterns(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<ZEM::FeatureData>& features,
                                          ZEM::Array<ZEM::PatternData>& out,
                                          ZEM::ResultType* result);
  static int FindGeometricHoleFeatures(ZEM::SessionHandle* handle, int options,
                                       const ZEM::Array<int>& bodies,
                                       ZEM::Array<ZEM::HoleFeatureData>& out,
                                       ZEM::ResultType* result);
  static void GroupFeatures(ZEM::SessionHandle* handle,
                            const ZEM::Array<ZEM::FeatureData>& features,
                            const ZEM::Array<int>& first, const ZEM::Array<int>& second,
                            const void* unread, ZEM::Array<ZEM::FeatureGroupStatus>& statuses,
                            ZEM::Array<ZEM::Array<int>>& groups, ZEM::ResultType* result);
  // False, and no unit, for a null record or an axis of length at most 1e-8.
  static bool HoleFeatureDataToUnit(const ZEM::HoleFeatureData* data, HoleFeatureDataUnit** unit);
  static void HoleFeatureDataUnitToData(const HoleFeatureDataUnit& unit, ZEM::HoleFeatureData& out);
  // False, the record as it was, for a unit of another kind than its type says.
  static bool PatternDataUnitToPatternData(const PatternDataUnit& unit, ZEM::PatternData& out,
                                           int indexOffset);

  // ---- Options of the feature finders (D-724 to D-733, D-805, D-806, D-819 to D-824, D-858,
  // D-859, D-867, D-868, D-895): a tag naming no options of the class answers 5 ----
  static void FindGeometricChamfersOptionsGetMinUnderRatio(ZEM::SessionHandle* handle, int options,
                                                           double& ratio, ZEM::ResultType* result);
  static ZEM::ChamferType FindGeometricChamfersOptionsGetOffsetChamferType(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside(ZEM::SessionHandle* handle,
                                                                         int options,
                                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsGetOffsetRange(ZEM::SessionHandle* handle, int options,
                                                         double& min, double& max,
                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsGetUnderAngleRange(ZEM::SessionHandle* handle,
                                                             int options, double& min, double& max,
                                                             ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetMinUnderRatio(ZEM::SessionHandle* handle, int options,
                                                           double ratio, ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetChamferType(ZEM::SessionHandle* handle,
                                                               int options, ZEM::ChamferType type,
                                                               ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside(ZEM::SessionHandle* handle,
                                                                         int options, bool value,
                                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetOffsetRange(ZEM::SessionHandle* handle, int options,
                                                         double min, double max,
                                                         ZEM::ResultType* result);
  static void FindGeometricChamfersOptionsSetUnderAngleRange(ZEM::SessionHandle* handle,
                                                             int options, double min, double max,
                                                             ZEM::ResultType* result);
  static ZEM::BoundaryMatchType FindGeometricCloneFeaturesOptionsGetBoundaryMatchType(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static bool FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns(
      ZEM::SessionHandle* handle, int options, ZEM::ResultType* result);
  static void FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns(
      ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result);
  static double FindGeometricHoleFeaturesOptionsGetAngularTolerance(ZEM::SessionHandle* handle,
                                                                    int options,
                                                                    ZEM::ResultType* result);
  static bool FindGeometricHoleFeaturesOptionsGetCreateProfile(ZEM::SessionHandle* handle,
                                                               int options,
                                                               ZEM::ResultType* result);
  static int FindGeometricHoleFeaturesOptionsGetSeedFaces(ZEM::SessionHandle* handle, int options,
                                                          ZEM::Array<int>* faces,
                                                          ZEM::ResultType* result);
  static int FindGeometricHoleFeaturesOptionsGetSeedUnders(ZEM::SessionHandle* handle, int options,
                                                           ZEM::Array<int>* faces,
                                                           ZEM::ResultType* result);
  static double FindGeometricHoleFeaturesOptionsGetTolerance(ZEM::SessionHandle* handle,
                                                             int options, ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetAngularTolerance(ZEM::SessionHandle* handle,
                                                                  int options, double tolerance,
                                                                  ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetCreateProfile(ZEM::SessionHandle* handle,
                                                               int options, bool value,
                                                               ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetSeedFaces(ZEM::SessionHandle* handle, int options,
                                                           const ZEM::Array<int>& faces,
                                                           ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetSeedUnders(ZEM::SessionHandle* handle, int options,
                                                            const ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result);
  static void FindGeometricHoleFeaturesOptionsSetTolerance(ZEM::SessionHandle* handle, int options,
                                                           double tolerance,
                                                           ZEM::ResultType* result);

  // ---- Pattern linking, face marking and body make (D-251, D-256, D-267, D-268, D-421,
  // D-441, D-599, D-603, D-618, D-637, D-701) ----
  // Occurrence list 0 holds the seeds; a tag naming no object of the session answers 5.
  static int LinkCircularPatternClosed(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<int>>& occurrences, int axis,
                                       ZEM::ResultType* result);
  static int LinkCircularPatternOpen(ZEM::SessionHandle* handle,
                                     const ZEM::Array<ZEM::Array<int>>& occurrences, double angle,
                                     int axis, ZEM::ResultType* result);
  static int LinkRectangularPattern(ZEM::SessionHandle* handle,
                                    const ZEM::Array<ZEM::Array<int>>& occurrences, int xCount,
                                    int yCount, double xSpacing, double ySpacing, int xDirection,
                                    int yDirection, ZEM::ResultType* result);
  static int LinkUserDefinedPattern(ZEM::SessionHandle* handle,
                                    const ZEM::Array<ZEM::Array<int>>& occurrences,
                                    const ZEM::Array<ZEM::Double4x4>& transforms,
                                    ZEM::ResultType* result);
  // A refused record stops the work and the blends marked before it are rolled back.
  static void MakeBlends(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::BlendData>& blends,
                         ZEM::ResultType* result);
  static void MakeBodyBare(ZEM::SessionHandle* handle, const ZEM::Array<int>& bodies,
                           ZEM::ResultType* result);
  static void MakeChamfer(ZEM::SessionHandle* handle, const ZEM::ChamferData& chamfer,
                          ZEM::ResultType* result);
  static void MakeCoincidentFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                  const void* unread, ZEM::ResultType* result);
  static int MakeConnector(ZEM::SessionHandle* handle, int entity, int firstPlate, int secondPlate,
                           int options, ZEM::ResultType* result);
  static void MakeConstructionBody(ZEM::SessionHandle* handle, int parent, int construction,
                                   const void* unread, ZEM::ResultType* result);
  static int MakeEntityHandle(ZEM::SessionHandle* handle, const ZEM::Array<int>& entities, int type,
                              int identifier, ZEM::ResultType* result);

  // ---- Feature making and its options (D-308, D-309, D-438, D-475) ----
  static int MakeFeature(ZEM::SessionHandle* handle, const ZEM::Array<int>& topologies,
                         ZEM::Array<int>& labels, int canonicalCount, int identifier, int options,
                         ZEM::ResultType* result);
  static void MakeFeatureOptionsSetType(ZEM::SessionHandle* handle, int options,
                                        ZEM::FeatureType type, ZEM::ResultType* result);
  static void MakeFeatureOptionsSetUnders(ZEM::SessionHandle* handle, int options,
                                          const ZEM::Array<int>& unders,
                                          const ZEM::Array<int>& labels, int canonicalCount,
                                          ZEM::ResultType* result);
  static void MakeFeatureOptionsSetVariationalLabels(
      ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& labels,
      const ZEM::Array<ZEM::FeatureLabelVariationalType>& types, ZEM::ResultType* result);
  // With the result 0: true, with 1 stored, at an under that is no face.
  static bool ValidateUnderFaces(Interaction* session, const ZEM::Array<int>& unders,
                                 ZEM::ResultType& result);
  // True, with 52 or 146 stored, unless the entities lie on one body, or on bodies of one part
  // where the session allows multi-body rigid features.
  static bool ValidateSharedBodyOrPart(Interaction* session, const std::set<int>& entities,
                                       ZEM::ResultType& result);
  // True, with 41, 47 or 146 stored, for faces a rigid or complex feature may not take; faces of
  // the allowed set (when given) are spared the structure tests.
  static bool ValidateToolFeatureFaces(Interaction* session, int32_t type, int32_t feature,
                                       const std::vector<int32_t>& faces,
                                       const std::set<int32_t>* allowed, ZEM::ResultType& result);
  // For a rigid feature only: true, with 1 stored, for more than one under or one that is no
  // face of a surface class a rigid feature stands on; with 146 for a face outside the
  // feature's part (a non-zero feature). The face may be absent (null).
  static bool ValidateUnderFeaturePart(Interaction* session, int32_t type, int32_t feature,
                                       int32_t count, const int32_t* face,
                                       ZEM::ResultType& result);
  // The session's references on the faces and on their edges and vertices are destroyed.
  static void DestroyTopologyReferences(Interaction* session, const std::vector<int32_t>& faces);

  // ---- Laminar-edge, offset and plate making (D-401 to D-403, D-405, D-510, D-511, D-632,
  // D-774, D-775) ----
  static void MakeLaminarEdgeOffsets(ZEM::SessionHandle* handle,
                                     const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
                                     ZEM::ResultType* result);
  // Second face sets fewer than the first answer 1.
  static void MakeOffset(ZEM::SessionHandle* handle, int body,
                         const ZEM::Array<ZEM::Array<int>>& firstSets,
                         const ZEM::Array<ZEM::Array<int>>& secondSets,
                         const ZEM::Array<double>& distances, int options, ZEM::ResultType* result);
  static int MakeOffsetOptionsGetAlignments(ZEM::SessionHandle* handle, int options,
                                            ZEM::Array<ZEM::AlignmentType>* alignments,
                                            ZEM::ResultType* result);
  static double MakeOffsetOptionsGetMaxDeviation(ZEM::SessionHandle* handle, int options,
                                                 ZEM::ResultType* result);
  static int MakeOffsetOptionsGetOffsetDominances(ZEM::SessionHandle* handle, int options,
                                                  ZEM::Array<ZEM::OffsetDominanceType>& dominances,
                                                  ZEM::ResultType* result);
  static void MakeOffsetOptionsSetAlignments(ZEM::SessionHandle* handle, int options,
                                             const ZEM::Array<ZEM::AlignmentType>& alignments,
                                             ZEM::ResultType* result);
  static void MakeOffsetOptionsSetMaxDeviation(ZEM::SessionHandle* handle, int options,
                                               double deviation, ZEM::ResultType* result);
  static void MakeOffsetOptionsSetOffsetDominances(
      ZEM::SessionHandle* handle, int options,
      const ZEM::Array<ZEM::OffsetDominanceType>& dominances, ZEM::ResultType* result);
  // A plate of the two sides, the second moved to the thickness from the first, with the
  // border faces; the integer is passed on to the toolkit's plate call. The arrays are written
  // back as the driver left them.
  static int MakePlate(ZEM::SessionHandle* handle, int passThrough, ZEM::Array<int>& sideOne,
                       ZEM::Array<int>& sideTwo, double thickness, ZEM::Array<int>& borders,
                       int options, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
