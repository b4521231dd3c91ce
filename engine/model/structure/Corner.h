// A sheet-metal corner: where two flanges meet, held as the thickness faces of its two sides,
// level by level up from the base plates, gathered in a complex feature of the toolkit (the
// corner's CPF) that carries an attribute naming the corner and its session.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/TaggedFirstLessThan.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ContourFlange;
class EntityChanges;
class Reference;
struct CornerDataCache;

class Corner : public SerializableObject {
 public:
  using FaceCornerLabelMap = std::map<int32_t, std::pair<Corner*, int>>;
  using PlatePositionMap =
      std::map<int32_t, std::vector<std::pair<ContourFlange*, std::pair<int, int>>>>;
  using RepresentativeMap =
      std::map<std::pair<Corner*, int>, std::pair<int, int>, TaggedFirstLessThan>;

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCorner;

  explicit Corner(Interaction* session);
  ~Corner() override = default;

  // levels[i] holds the thickness faces of one side at level i + 1. Null with a code stored
  // when no corner can be made.
  static Corner* Create(Interaction* session, const std::vector<std::vector<int>>& side1Levels,
                        const std::vector<std::vector<int>>& side2Levels,
                        Reference* side1BasePlateLayerFace, Reference* side2BasePlateLayerFace,
                        ZEM::CornerType type, ZEM::ResultType* result);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  // ---- The corner attribute ----
  static const char* GetAttDefName() { return "KALORIS/ZEM_CORNER"; }
  static void InitAttDefDescriptor(KWM_ATTDEF_sf_s& definition);
  // The one corner attribute on the feature; 0 when there is none or several.
  static int32_t GetAttributeFromCPF(Interaction* session, int32_t cpf);
  // The corner the attribute on the feature names; null for anything else.
  static Corner* GetCornerFromCPF(Interaction* session, int32_t cpf);
  // The session tag a corner attribute holds; 0 for anything else. Needs no session.
  static int32_t GetInteractionTagFromAttribute(int32_t attDef, int32_t attribute);
  void WriteCornerAttribute(int32_t attribute);

  // ---- Fields ----
  ZEM::CornerType GetCornerType() const { return m_cornerType; }
  double GetGapSize() const { return m_gapSize; }
  double GetOverlapRatio() const { return m_overlapRatio; }
  // The setters report the change to rollback first; no range check (the facade checks).
  void SetCornerType(ZEM::CornerType type);
  void SetGapSize(double gap);
  void SetOverlapRatio(double ratio);
  // The base-plate layer face references of side 1 and side 2; null where there is none.
  void GetBasePlateLayerReferences(Reference*& side1, Reference*& side2) const;
  // The plate of side 1's or side 2's base reference; 0 for a null reference or another side.
  int32_t GetBasePlate(int side) const;
  bool AreBasePlatesTheSame() const;
  // The CPF when it is a live toolkit item, else 0.
  int32_t GetCPF() const;
  // The body owning the CPF; the null body when the CPF is not a live toolkit item.
  ZEMBody GetBody() const;

  // True when a session reference lies on the face, one of its edges or vertices.
  static bool IsFaceReferenced(Interaction* session, int32_t face);
  static bool AreFacesReferenced(Interaction* session, const std::vector<int32_t>& faces);

  // ---- Thickness faces and satisfaction ----
  // Entry k of each list holds one level's faces of that side; false without a live CPF.
  bool GetThicknessFaces(std::vector<std::vector<int32_t>>& side1,
                         std::vector<std::vector<int32_t>>& side2) const;
  // Appends the thickness faces that stay variational.
  void GetVariationalThicknessFaces(std::vector<int>& faces);
  void InsertPlates(std::set<int32_t>& plates) const;
  // A breadth-first walk through unlabelled thickness faces; true once two faces of this
  // corner are found.
  bool CanFindMultipleCornerThicknessFacesByAdjacencySearch(const FaceCornerLabelMap& labels,
                                                            int32_t startFace,
                                                            std::set<int32_t>& found) const;
  // A border face of the plate next to exactly one face of this corner; 0 when none.
  int32_t FindTopRowThicknessFaceForGeneralCornerPlate(int32_t plate,
                                                       const FaceCornerLabelMap& labels) const;
  // The plane of symmetry between the two base plates after the changes; false when both base
  // faces lie on one plate.
  bool ComputeBasePlateSymmetryPlane(EntityChanges& changes, Vec& point, Dir& normal) const;
  // A single-level corner bent up from one base plate; the first three arguments are unused.
  bool IsSingleLevel2BendCorner(int* count, std::vector<int32_t>* tags,
                                std::vector<ZEM::InvalidityType>* kinds,
                                std::vector<int32_t>* facesPerSide, int32_t* platesPerSide) const;
  // True when the simple corner keeps its gap; findings are counted and appended when asked for.
  bool IsSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                   std::vector<ZEM::InvalidityType>* kinds) const;

  // True when the two faces' normals make less than a right angle; halfAngle gets half their
  // angle.
  static bool IsRightAngleBetweenEntities(Interaction* session, int32_t face1, int32_t face2,
                                          double* halfAngle);
  // Per k, the layer faces next to faces[k]: on plates[0] or plates[1], and on any other plate.
  bool FindAdjacentLayerFaces(const int32_t plates[2], const int32_t faces[2],
                              int32_t onPlates[2], int32_t offPlates[2]) const;
  // Both bends platesA[k] - platesB[k] exist, each with coincident inner and outer axes, the
  // two inner axes coplanar and of equal radius.
  bool CheckBendPair(const int32_t platesA[2], const int32_t platesB[2], int32_t inner[2],
                     int32_t outer[2]) const;
  // pi/2 minus the angle between b and a.
  static double ComputeDeviationFromRightAngle(const Dir& a, const Dir& b);
  static bool IsAngleBelowQuarterPi(double value);

  // ---- Cached data for configure ----
  // Labels, base bend, then the general-corner walk; result 139 when the walk cannot be made.
  void BuildCachedData(const PlatePositionMap& platePositions, CornerDataCache& cache,
                       ZEM::ResultType& result) const;
  void BuildGeneralCornerData(const PlatePositionMap& platePositions, CornerDataCache& cache,
                              ZEM::ResultType& result) const;
  // Which contour flanges the two side plates of a row belong to; 0 or 139.
  int DetermineLevelContourFlanges(int level, const std::vector<int32_t>& faces1,
                                   const std::vector<int32_t>& faces2,
                                   const PlatePositionMap& platePositions,
                                   ContourFlange*& flange1, ContourFlange*& flange2) const;
  bool ComputeInitialAlignmentDirections(const int32_t plates[2], const int32_t innerBendFaces[2],
                                         Dir directions[3],
                                         RepresentativeMap& representatives) const;
  bool ComputeRowRepresentativesForLevel(int rowIndex, const int32_t plates[2],
                                         const int32_t previousPlates[2], const int32_t inner[2],
                                         const int32_t outer[2], const Dir directions[3],
                                         RepresentativeMap& representatives) const;
  // Orders the two layer faces of each plate (near first).
  void DetermineNearFarSideFacesForGeneralCornerLevel(const int32_t plates[2], const Dir& primary,
                                                      const Dir axes[2], EntityChanges& changes,
                                                      std::pair<int32_t, int32_t> faces[2],
                                                      bool parallel[2]) const;
  bool AreNearSidesConsistent(const int32_t plates[2], const int32_t faces[2], const Dir& primary,
                              const Dir axes[2]) const;
  bool AreLayerSidesConsistent(const int32_t plates[2], const int32_t faces[2],
                               const std::pair<int32_t, int32_t> ordered[2]) const;

  // ---- Test hooks ----
  int32_t TestGetCPF() const { return GetCPF(); }
  int32_t TestGetAttributeFromCPF() const { return GetAttributeFromCPF(GetInteraction(), m_cpf); }
  // Unbinds the old references, reports, sets and binds the new ones.
  void TestSetBaseRefs(Reference* side1, Reference* side2);

  // ---- Persistent slots ----
  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void SwapToAlternate() override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

 private:
  static bool CheckCornerFaces(Interaction* session,
                               const std::vector<std::vector<int>>& side1Levels,
                               const std::vector<std::vector<int>>& side2Levels,
                               ZEM::CornerType type, bool& referencedFaces,
                               ZEM::ResultType& result);
  static bool CheckFlaredCornerFaces(Interaction* session, int32_t plate1, int32_t plate2,
                                     int32_t outerBendFace,
                                     const std::vector<std::vector<int>>& side1Levels,
                                     const std::vector<std::vector<int>>& side2Levels,
                                     ZEM::ResultType& result);
  // The CPF's faces and labels, read with the corner filter off; false without a live CPF.
  bool ReadFacesAndLabels(std::vector<int32_t>& faces, std::vector<int32_t>& labels) const;
  // Binds to side 1 and, when different, to side 2.
  void BindReferences();
  void UnbindReferences();
  void DeleteCPF();
  ZEM::Version Version() const;

  ZEM::CornerType m_cornerType = ZEM::CornerTypeFixedGapSize;
  int32_t m_cpf = 0;
  double m_gapSize = 1e-5;
  double m_overlapRatio = 0.0;
  Reference* m_side1BasePlateLayerFace = nullptr;
  Reference* m_side2BasePlateLayerFace = nullptr;
};

}  // namespace ZEMUNIT015
