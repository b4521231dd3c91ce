// Makes groups of faces into offsets of other faces: every face of a target group takes the
// offset, at the group's distance and alignment, of the first face of the group's source list.
// Each target face's offset surface comes from a one-face sheet body built when first asked.
#pragma once

#include <vector>

#include "solver/operations/SheetReplacementFaces.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class CreateOffsetOptions;

class SolverCreateOffset : public SolverEvaluate {
 public:
  SolverCreateOffset(Interaction* session, const std::vector<std::vector<int32_t>>& targetGroups,
                     const std::vector<std::vector<int32_t>>& sourceGroups,
                     const std::vector<double>& distances, CreateOffsetOptions* options);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  // Asks for a new configure.
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                          std::vector<std::pair<int32_t, ZEMBody>>& replacements) override;
  int32_t GenerateReplacementSurfaceForFace(int32_t face) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeCreateOffset; }

  CreateOffsetOptions* GetOptions() const { return m_options; }
  const std::vector<int32_t>& GetAlignments() const { return m_alignments; }
  void GetOffsetsForBody(const ZEMBody& body, std::vector<std::vector<int32_t>>& targetGroups,
                         std::vector<std::vector<int32_t>>& sourceGroups,
                         std::vector<double>& distances, std::vector<int32_t>& alignments);
  // Each group has a source group with a first face and a finite distance, no group is empty,
  // and every tag is a live face.
  static bool InputFits(const std::vector<std::vector<int32_t>>& targetGroups,
                       const std::vector<std::vector<int32_t>>& sourceGroups,
                       const std::vector<double>& distances);

 private:
  std::vector<int32_t> AllTargetFaces() const;

  std::vector<std::vector<int32_t>> m_targetGroups;
  std::vector<std::vector<int32_t>> m_sourceGroups;
  std::vector<double> m_distances;
  std::vector<int32_t> m_alignments;
  SheetReplacementFaces m_replacementFaces;
  CreateOffsetOptions* m_options = nullptr;
};

}  // namespace ZEMUNIT015
