// Tapers faces, each by its own angle about its own reference entities, relative to one pull
// direction. The tapered geometry comes from a sheet body built, group by group of faces that
// name each other, the first time a face's replacement surface is asked for.
#pragma once

#include <map>
#include <vector>

#include "foundation/Vec.h"
#include "solver/operations/SheetReplacementFaces.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class TaperOptions;

class SolverTaper : public SolverEvaluate {
 public:
  SolverTaper(Interaction* session, const std::vector<int32_t>& faces,
              const std::vector<std::vector<int32_t>>& referenceEntities,
              const std::vector<double>& angles, const double* direction, TaperOptions* options);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) override;
  ZEM::ResultType GetDirection(double* direction) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  // Asks for a new configure.
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                          std::vector<std::pair<int32_t, ZEMBody>>& replacements) override;
  int32_t GenerateReplacementSurfaceForFace(int32_t face) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeTaper; }
  void GetNonBlendFaces(std::vector<int32_t>& faces) override;

  TaperOptions* GetOptions() const { return m_options; }
  Vec GetDirectionVector() const { return Vec(m_direction[0], m_direction[1], m_direction[2]); }
  void GetTapersForBody(const ZEMBody& body, std::vector<int32_t>& faces,
                        std::vector<std::vector<int32_t>>& referenceEntities,
                        std::vector<double>& angles);
  // The group of faces linked to the face at the index through face references.
  void FindFacesToTaper(std::size_t index, std::vector<int32_t>& faces,
                        std::vector<std::vector<int32_t>>& referenceEntities,
                        std::vector<double>& angles);
  void TestFindFacesToTaper(std::size_t index, std::vector<int32_t>& faces,
                            std::vector<std::vector<int32_t>>& referenceEntities,
                            std::vector<double>& angles) {
    FindFacesToTaper(index, faces, referenceEntities, angles);
  }
  // Faces at all, as many reference sets and finite angles as faces, every tag live and every
  // face a face.
  static bool InputFits(const std::vector<int32_t>& faces,
                       const std::vector<std::vector<int32_t>>& referenceEntities,
                       const std::vector<double>& angles);

 private:
  void ComputeNonBlendFaces();

  std::vector<int32_t> m_faces;
  std::vector<std::vector<int32_t>> m_referenceEntities;
  std::vector<double> m_angles;
  double m_direction[3] = {0, 0, 0};
  std::map<int32_t, std::vector<int32_t>> m_referencingFaces;
  std::map<int32_t, std::size_t> m_faceIndex;
  SheetReplacementFaces m_replacementFaces;
  TaperOptions* m_options = nullptr;
  std::vector<int32_t> m_nonBlendFaces;
  bool m_nonBlendFacesValid = false;
};

}  // namespace ZEMUNIT015
