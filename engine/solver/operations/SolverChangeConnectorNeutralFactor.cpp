/*
 * Gathers, at construction, what configure needs to know about the connectors: their factors, CPF
 * features and wrap cuts. The seed methods hand this on, and Reset compares the stored features
 * with the model. Since the operation adds no solver data of its own, its solve is a plain run of
 * the system that configure set up.
 */
#include "solver/operations/SolverChangeConnectorNeutralFactor.h"

#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

SolverChangeConnectorNeutralFactor::SolverChangeConnectorNeutralFactor(
    Interaction* session, const std::vector<int32_t>& connectors,
    const std::vector<double>& factors)
    : SolverOperation(session), m_connectors(connectors), m_factors(factors) {
  // Pairs stop at the shorter list: three connectors with four factors give three pairs, and the
  // fourth factor is unused.
  for (std::size_t i = 0; i < m_connectors.size() && i < m_factors.size(); ++i)
    m_connectorFactors.emplace_back(m_connectors[i], m_factors[i]);
  // Without a session only the pairs exist; the feature and wrap cut lists stay empty.
  if (session == nullptr) return;
  for (int32_t connector : m_connectors) {
    const int32_t cpf = session->DetermineCPFForConnector(connector);
    Assertions::Check(cpf != 0, "connector without a CPF feature");
    m_cpfFeatures.push_back(cpf);
  }
  for (int32_t connector : m_connectors) {
    std::vector<WrapCut*> cuts;
    session->ConnectorGetWrapCuts(connector, cuts);
    m_wrapCuts.insert(m_wrapCuts.end(), cuts.begin(), cuts.end());
  }
}

bool SolverChangeConnectorNeutralFactor::SolveSystem(Solver* solver) {
  solver->SolveSystem(nullptr);
  return true;
}

void SolverChangeConnectorNeutralFactor::GetSeedData(std::vector<RefDefPair>& seeds) {
  if (m_interaction == nullptr) return;
  for (int32_t connector : m_connectors) {
    const BendConstruction* bend = m_interaction->FindBendConstruction(connector);
    // A connector without a bend construction adds no seeds, but its wrap cuts still do.
    if (bend == nullptr) continue;
    for (const Reference* side : {bend->GetInnerGeometry(), bend->GetOuterGeometry()})
      if (side != nullptr) seeds.push_back(side->GetRefDefPair());
  }
  for (const WrapCut* cut : m_wrapCuts) {
    if (cut == nullptr) continue;
    for (const Reference* face : cut->GetCutFaceRefs())
      if (face != nullptr) seeds.push_back(face->GetRefDefPair());
  }
}

bool SolverChangeConnectorNeutralFactor::Reset() {
  if (m_interaction != nullptr)
    for (int32_t cpf : m_cpfFeatures) {
      if (KWMUtils::ItemIsFeature(m_interaction->GetInterfaceVersion(), cpf)) continue;
      SetReconfigureRequired(true);
      m_connectors.clear();
      m_factors.clear();
      m_connectorFactors.clear();
      m_cpfFeatures.clear();
      m_wrapCuts.clear();
      // The loop must end here, because the list it walks has just been cleared.
      break;
    }
  // Also false when an earlier call had already asked for a new configure.
  return !GetReconfigureRequired();
}

void SolverChangeConnectorNeutralFactor::GetSeedCPFs(std::vector<int32_t>& cpfs) {
  cpfs.insert(cpfs.end(), m_cpfFeatures.begin(), m_cpfFeatures.end());
}

}  // namespace ZEMUNIT015
