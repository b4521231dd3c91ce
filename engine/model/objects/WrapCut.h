// A cut through sheet metal that continues across a bend: references to its cut faces, the
// thickness faces of two plates joined by a connector. Plates, connectors, base plate and plate
// tree are derived from the faces through the toolkit each time they are asked for. The
// plate-space geometry (WrapCutGeometry.cpp) carries geometry of one plate into the unfolded
// space of its neighbour; continuity and satisfaction across the bend are in
// WrapCutContinuity.cpp.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Reference;
class Relation;

class WrapCut : public SerializableObject {
 public:
  // Collects the issues a check finds: each issue counts one, appends the tag and its kind.
  class ValidityIssueTracker {
   public:
    ValidityIssueTracker(int tag, int* issueCount, std::vector<int32_t>* badTags,
                         std::vector<ZEM::InvalidityType>* invalidityTypes)
        : m_tag(tag), m_count(issueCount), m_badTags(badTags), m_types(invalidityTypes) {}
    void Report(ZEM::InvalidityType type) const;

   private:
    int m_tag;
    int* m_count;
    std::vector<int32_t>* m_badTags;
    std::vector<ZEM::InvalidityType>* m_types;
  };

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Stores 0 and returns the wrap cut bound to every reference; the references are not
  // validated.
  static WrapCut* Create(Interaction* session, const std::vector<Reference*>& references,
                         ZEM::ResultType* result);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeWrapCut;

  explicit WrapCut(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Keeps the rest when they are still a valid set of cut faces, else lets go of all.
  void RemoveReference(Reference* reference) override;
  // The element "WrapCut"; binding is left to CreateFromXML.
  bool Serialize(SnapshotXMLIO& io) override;

  // ---- Queries; outputs of ints are appended to and their size returned ----
  const std::vector<Reference*>& GetCutFaceRefs() const { return m_cutFaceRefs; }
  size_t GetCutFaceRefs(std::vector<Reference*>& out) const;
  size_t GetCutFaces(std::vector<int32_t>& faces) const;
  size_t GetPlates(std::vector<int32_t>& plates) const;
  size_t GetConnectors(std::vector<int32_t>& connectors) const;
  static size_t GetEntityTagsOfReferences(const std::vector<Reference*>& references,
                                          std::vector<int32_t>& out);
  static size_t GetPlates(Interaction* session, const std::vector<Reference*>& references,
                          std::vector<int32_t>& plates);
  static size_t GetConnectors(Interaction* session, const std::vector<Reference*>& references,
                              std::vector<int32_t>& connectors);
  // The plate of smallest toolkit identifier; 0 without plates.
  int32_t GetBasePlateTag() const;
  int32_t TestGetBasePlateTag() const { return GetBasePlateTag(); }
  // The breadth-first tree of the plates from the base plate: rows [plate, plate, joint].
  void GetPlatePlateConnectorTree(std::vector<std::vector<int32_t>>& rows) const;

  // ---- Checks ----
  // 0 for a valid set of cut faces, else 1 with issues 18 to 21.
  static int EvaluateCutFaceReferences(Interaction* session,
                                       const std::vector<Reference*>& references,
                                       ValidityIssueTracker* tracker);
  // 0 when every connector of the references has its neutral factor set.
  static ZEM::ResultType CheckNeutralFactorSetOnAllConnectors(
      const std::vector<Reference*>& references);
  // 0 when every connector has the toolkit axis type InsidePlusOffset, else 1.
  ZEM::ResultType CheckConnectorAxisTypes() const;
  // Exactly one wrap cut is bound to every one of the references; written to `out` when given.
  static bool AreReferencesInSingleWrapCut(const std::vector<Reference*>& references,
                                           WrapCut** out);
  // The host's one alternate of the entity in place of it, when the host has alternates.
  static void CheckForAlternateBodyEntity(int32_t& tag);

  // ---- Plate-space geometry ----
  static bool PlateGetInsidePlaneWithRespectToConnector(Interaction* session, int32_t plate,
                                                        int32_t connector, Vec& point,
                                                        Dir& normal,
                                                        std::vector<int32_t>* outerFaces,
                                                        std::vector<int32_t>* innerFaces);
  static Dir PlateGetNormalAwayFromAxis(Interaction* session, int32_t plate, int32_t connector);
  // The inside-plane normals of the connector's two plates point opposite ways.
  static bool ConnectorPlateNormalsAreOpposite(Interaction* session, int32_t connector);
  static bool GetConnectorPositionAndDirection(Interaction* session, int32_t connector,
                                               Vec& position, Dir& direction);
  static bool TestGetConnectorPositionAndDirection(Interaction* session, int32_t connector,
                                                   Vec& position, Dir& direction) {
    return GetConnectorPositionAndDirection(session, connector, position, direction);
  }
  static Dir GetConnectorDirection(Interaction* session, int32_t connector);
  static bool IsConnectorFoldedFlat(Interaction* session, int32_t connector);
  static void GetReferenceDirectionsForPlate(ZEM::Version version, int32_t plate,
                                             const Dir& insideNormal,
                                             const Dir& connectorDirection,
                                             const Vec& connectorPosition, Dir& out1, Dir& out2);
  // The layer-face edges parallel to the direction, each with the face it was found on.
  static void GetFaceEdgesParallelToDirection(const std::vector<int32_t>& faces,
                                              const Dir& direction,
                                              std::vector<int32_t>& edges,
                                              std::map<int32_t, int32_t>& faceOfEdge);
  static bool GetAxisOffsetAndNeutralOffset(Interaction* session, int32_t plate,
                                            int32_t connector, double& axisOffset,
                                            double& neutralOffset, ZEM::ResultType& result);
  static bool TestFacesGetAxisOffsetAndNeutralOffset(Interaction* session, int32_t face1,
                                                     int32_t face2, double& axisOffset,
                                                     double& neutralOffset,
                                                     ZEM::ResultType& result);
  // From the space of face1's plate into the unfolded space of face2's plate.
  static bool FacesGetTransformBetweenPlateSpace(Interaction* session, int32_t face1,
                                                 int32_t face2, Xform& transform,
                                                 ZEM::ResultType& result);
  static bool TestFindBendAngle(Interaction* session, int32_t face1, int32_t face2,
                                double& angle, Dir* axisDirection, Vec* axisPosition);
  static bool CommonNormalRelativeToDir(Dir& a, Dir& b, Dir& direction, Dir& out);
  static double MeasureBendAngle(Dir& a, Dir& b, Dir& axis);
  static bool MeasureDistancesBetweenGeometriesUnderTransform(int32_t& entity1,
                                                              ZEM::RelationSubtype subtype1,
                                                              int32_t& entity2,
                                                              ZEM::RelationSubtype subtype2,
                                                              Xform transform,
                                                              double& distance);

  // ---- Continuity across the bend and satisfaction ----
  // Adds the partner pairs of the references' cut faces; result is written only with 87.
  static void GetBendPartnerFaceMappings(const std::vector<Reference*>& references,
                                         std::map<int, std::vector<int>>& partners,
                                         ZEM::ResultType& result);
  // 0 when every face and its partners coincide across the bend.
  static ZEM::ResultType CheckIsContinuousAcrossBend(Interaction* session,
                                                     const std::map<int, std::vector<int>>& partners,
                                                     ValidityIssueTracker* tracker);
  // The full check of a would-be wrap cut; issues are reported only when all four pointers
  // are given.
  static ZEM::ResultType CheckReferencesForInvalidities(
      Interaction* session, std::vector<Reference*>& references, int* tag, int* issueCount,
      std::vector<int32_t>* badTags, std::vector<ZEM::InvalidityType>* invalidityTypes);
  // True when the wrap cut's references give no invalidity; findings are counted and appended
  // when asked for.
  bool IsSatisfied(Interaction* session, int* issueCount, std::vector<int32_t>* badTags,
                   std::vector<ZEM::InvalidityType>* invalidityTypes) const;
  static bool WrapCutRelationBetweenFacesIsSatisfied(Interaction* session, int32_t face1,
                                                     int32_t face2, ZEM::RelationType type,
                                                     ZEM::ResultType* result,
                                                     ZEM::RelationSubtype subtype1,
                                                     ZEM::RelationSubtype subtype2, double value);
  static bool WrapCutRelationIsSatisfied(Interaction* session, Relation* relation);
  static bool IdenticalECWrapCutFacesIsSatisfied(Interaction* session,
                                                 EquivalenceClass* equivalenceClass);
  static bool GetWrapCutRelations(WrapCut* wrapCut, std::vector<Relation*>& relations,
                                  std::vector<EquivalenceClass*>& classes);
  static bool CheckWrapCutRelationsSatisfied(WrapCut* wrapCut);

 private:
  void BindAll();
  void UnbindAll();

  std::vector<Reference*> m_cutFaceRefs;
};

}  // namespace ZEMUNIT015
