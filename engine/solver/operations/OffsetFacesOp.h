// Offsets faces along their normals by a distance, or changes the distance between the two
// sides of offset pairs: the thickness of a shell (one side or both sides moving) or of
// sheet-metal plates. One offset construction carries the distance into the solve.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "configure/base/OffsetDataArray.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class OffsetConstruction;
class OffsetDirectionDataUnit;
class OffsetFacesOptions;

class OffsetFacesOp : public SolverEvaluate {
 public:
  // Faces by a distance; shell thickness with one side or both sides moving; sheet-metal thickness.
  enum OffsetType : int32_t {
    OffsetTypeFaces = 0,
    OffsetTypeShellOneSide = 1,
    OffsetTypeShellBothSides = 2,
    OffsetTypeSheetMetalThickness = 3,
  };

  // Faces for types 0 to 2 (type 0 may hold profile edges), bodies for type 3.
  OffsetFacesOp(Interaction* session, const std::vector<int32_t>& entities,
                OffsetFacesOptions* options, OffsetType type);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) override;
  void GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) override;
  void GetRDPsWithOperationRigidity(std::set<RefDefPair, RefDefPairLessThan>& pairs) override;
  void SetupForSolve(Solver* solver) override;
  // Shell thicknesses become the change of each moving side.
  ZEM::ResultType SetNewValue(double value) override;
  ZEM::ResultType GetNewValue(double& value) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  void GetBodies(std::set<ZEMBody>& bodies) override;
  bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                          std::vector<std::pair<int32_t, ZEMBody>>& replacements) override;
  ZEM::OperationType GetType() const override;
  void GetNonBlendFaces(std::vector<int32_t>& faces) override;

  // The toolkit offset type code, 51120 unless the options say otherwise; always 0.
  ZEM::ResultType GetKWMOffsetType(int32_t& type) const;
  OffsetType GetOffsetType() const { return m_offsetType; }
  OffsetFacesOptions* GetOptions() const { return m_options; }
  // The offset pairs the operation works on.
  OffsetDataArray& GetOffsetData();
  const std::array<int32_t, 4>& GetKWMOffsetOptions() const { return m_kwmOffsetOptions; }
  // Every edge among the entities gets a point and its offset direction in its profile's plane.
  bool CalculateOffsetDirections(const std::vector<OffsetDirectionDataUnit>& units);
  // False when the edge has no direction.
  bool GetOffsetDirection(int32_t edge, Vec& position, Dir& direction) const;
  void GetSide1Faces(std::vector<int32_t>& faces) const;
  // (side-2 face, first side-1 face of its record); records without a side-1 face give none.
  void GetSide2ToSide1FacePairs(std::vector<std::pair<int32_t, int32_t>>& pairs) const;
  void GetAllOffsetFaces(std::vector<int32_t>& faces) const;
  bool GetOffsetDataForFace(int32_t face, std::vector<const OffsetData*>& records) const;
  // The thickness of the face's one offset record; 0 with none or several.
  double GetFaceThickness(int32_t face) const;
  // The side of each plate of the bodies that keeps its place (0 undecided, 1, 2); the offset
  // records of a plate given side 2 have their sides exchanged.
  void CalculateDominantPlateSides(ConfigureManagerBase& manager);
  // The third argument is not read.
  int CalculateDominantPlateSide(ConfigureManagerBase& manager, int plate, int);
  // The plates the session's contour flanges give a side: true for side 1.
  void CalculateContourFlangePlateDominantSide(ConfigureManagerBase& manager,
                                               std::map<int, bool>& sides);
  const std::map<int, int>& TestGetDominantPlateSideMap() const { return m_dominantPlateSides; }
  std::map<int, int>& TestGetDominantPlateSideMap() { return m_dominantPlateSides; }
  OffsetConstruction* TestGetConstruction() const { return m_construction; }

 private:
  void ReadOffsetData(const std::vector<int32_t>& faces);
  void ComputeNonBlendFaces();

  std::vector<int32_t> m_entities;
  double m_newValue = 0.0;
  std::array<int32_t, 4> m_kwmOffsetOptions{3, 0, 51080, 51120};
  OffsetFacesOptions* m_options = nullptr;
  // The solver's; forgotten when configure starts again.
  OffsetConstruction* m_construction = nullptr;
  OffsetDataArray m_offsetData;
  std::map<int, int> m_dominantPlateSides;
  std::map<int, std::pair<Vec, Dir>> m_offsetDirections;
  OffsetType m_offsetType;
  std::vector<int32_t> m_nonBlendFaces;
  bool m_nonBlendFacesValid = false;
};

}  // namespace ZEMUNIT015
