/*
 * Collects, from a list of corners, the features and the faces that a corner edit starts from.
 * Both lists are built at construction and again on every reset, and the two getters hand out
 * these stored results without asking the corners again. The corners are held as plain pointers,
 * so they must still exist whenever a reset happens.
 */
#include "solver/operations/SolverEditCorners.h"

#include <set>

#include "model/structure/Corner.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

SolverEditCorners::SolverEditCorners(Interaction* session, const std::vector<Corner*>& corners)
    : SolverEvaluate(session), m_corners(corners) {
  CollectCornerFeatures();
  CollectCornerSeeds();
}

void SolverEditCorners::CollectCornerFeatures() {
  m_cornerFeatures.clear();
  if (m_interaction == nullptr) return;
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  // The set drops features reached by more than one route and leaves the final list in ascending
  // order.
  std::set<int32_t> features;
  {
    FilterCornerCPFs filter(m_interaction, true);
    for (Corner* corner : m_corners) {
      if (corner == nullptr) continue;
      const int32_t cpf = corner->GetCPF();
      // Inserted before the parameters are looked up, so a corner without them still contributes
      // its own feature.
      features.insert(cpf);
      FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(cpf);
      if (params == nullptr) continue;
      std::vector<int32_t> dependents;
      KWMUtils::FeatAskDependentFeats(version, cpf, *params, dependents);
      features.insert(dependents.begin(), dependents.end());
      // The walk goes one step beyond the dependents and stops there. If corner feature 5 has
      // dependent 8, and 8 is related to 9, the set receives 5, 8 and 9; what is related to 9 is
      // not asked for.
      for (int32_t dependent : dependents) {
        std::vector<int32_t> related;
        KWMUtils::FeatAskRelatedFeats(version, dependent, *params, related);
        features.insert(related.begin(), related.end());
      }
    }
  }
  m_cornerFeatures.assign(features.begin(), features.end());
}

void SolverEditCorners::CollectCornerSeeds() {
  m_seeds.clear();
  for (Corner* corner : m_corners) {
    if (corner == nullptr) continue;
    std::vector<int> faces;
    corner->GetVariationalThicknessFaces(faces);
    // Duplicates are kept: a face reported by two corners is seeded twice.
    for (int face : faces) m_seeds.emplace_back(face, nullptr);
  }
}

// This replaces the caller's list, whereas GetSeedCPFs appends to it.
void SolverEditCorners::GetSeedData(std::vector<RefDefPair>& seeds) { seeds = m_seeds; }

void SolverEditCorners::ResetConfigure() {
  // The base forgets the solver objects, which went with the last configure's solver.
  SolverEvaluate::ResetConfigure();
  CollectCornerFeatures();
  CollectCornerSeeds();
}

void SolverEditCorners::GetSeedCPFs(std::vector<int32_t>& cpfs) {
  cpfs.insert(cpfs.end(), m_cornerFeatures.begin(), m_cornerFeatures.end());
}

}  // namespace ZEMUNIT015
