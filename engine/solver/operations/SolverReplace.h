// Replaces faces by the geometry the caller names (a surface, a face or a whole sheet body), or
// edits toolkit features, and lets the solver move what depends on them. A replacement surface
// that the model repair extends is stood in for by its extension from then on.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class ReplaceOptions;

class SolverReplace : public SolverEvaluate {
 public:
  using Replacement = std::pair<int32_t, ZEMBody>;

  // The edit of features: toolkit procedural features apart from the others.
  SolverReplace(Interaction* session, const std::vector<int32_t>& features);
  // The lists are parallel; the options are the caller's.
  SolverReplace(Interaction* session, const std::vector<int32_t>& faces,
                const std::vector<Replacement>& replacements, const std::vector<int32_t>& senses,
                ReplaceOptions* options);
  // Deletes the caller's surfaces an extension superseded and the extensions no face uses.
  ~SolverReplace() override;

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  // Asks for a new configure.
  bool Reset() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  void GetBodies(std::set<ZEMBody>& bodies) override;
  bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                          std::vector<Replacement>& replacements) override;
  void GetSeedCPFs(std::vector<int32_t>& cpfs) override;
  void SetUpKWMFaceChangeOptions(FaceChangeOptions& options) override;
  ZEM::OperationType GetType() const override;
  void GetNonBlendFaces(std::vector<int32_t>& faces) override;

  // Records the extension of the replacement the old surface stands for; always true.
  bool SetExtendedReplacementSurfaceData(int32_t oldSurface, int32_t extendedSurface);
  std::set<int32_t> GetSurfacesOfAllInputParameters();
  std::set<int32_t> GetSurfaceInputParameters();
  ReplaceOptions* GetReplaceOptions() const { return m_options; }
  void GetExtendedSurfaceToOldSurfaceMap(std::map<int32_t, int32_t>& map) const;
  // The faces of the body with their replacements (an extension standing in) and senses.
  void GetFaceReplacementDataForBody(const ZEMBody& body, std::vector<int32_t>& faces,
                                     std::vector<Replacement>& replacements,
                                     std::vector<int32_t>& senses);
  // As many replacements and senses as faces, each face live, each replacement a live surface,
  // face or body.
  static bool InputFits(const std::vector<int32_t>& faces,
                       const std::vector<Replacement>& replacements,
                       const std::vector<int32_t>& senses);

 private:
  struct ReplacementLess {
    bool operator()(const Replacement& a, const Replacement& b) const {
      return a.first != b.first ? a.first < b.first : a.second.GetTag() < b.second.GetTag();
    }
  };
  void GatherBodies();
  void DeleteUnusedExtensions();
  void ComputeNonBlendFaces();
  // The surfaces a replacement names: a body's face surfaces, a surface, or a face's surface.
  std::vector<int32_t> SurfacesOf(const Replacement& replacement);

  std::vector<int32_t> m_faces;
  std::vector<Replacement> m_replacements;
  std::map<Replacement, int32_t, ReplacementLess> m_extendedSurfaces;
  std::vector<int32_t> m_senses;
  ReplaceOptions* m_options = nullptr;
  std::vector<int32_t> m_proceduralFeatures;
  std::vector<int32_t> m_otherFeatures;
  std::set<ZEMBody> m_bodies;
  std::vector<int32_t> m_nonBlendFaces;
  bool m_nonBlendFacesValid = false;
};

}  // namespace ZEMUNIT015
