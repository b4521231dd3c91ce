#include "solver/operations/SolverEditPatternSpacing.h"

#include "configure/base/ConfigureOptions.h"
#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/PatternSpacing.h"

namespace ZEMUNIT015 {

SolverEditPatternSpacing::SolverEditPatternSpacing(Interaction* session, Pattern* pattern, int kind,
                                                   const double* value)
    : SolverEvaluate(session), m_pattern(pattern), m_spacingKind(kind) {
  if (value == nullptr) {
    InitialiseValuesFromPattern();
    return;
  }
  if (kind == SpacingKindRectangularX || kind == SpacingKindCircularOpen)
    m_newValues[0] = *value;
  else if (kind == SpacingKindRectangularY)
    m_newValues[1] = *value;
  else
    Assertions::Check(false, "a spacing value for a kind that drives two spacings or none");
}

SolverEditPatternSpacing* SolverEditPatternSpacing::CreateSolverEditRectangularPatternXSpacing(
    Interaction* session, RectangularPattern* pattern, const double* value) {
  return new SolverEditPatternSpacing(session, pattern, SpacingKindRectangularX, value);
}

SolverEditPatternSpacing* SolverEditPatternSpacing::CreateSolverEditRectangularPatternYSpacing(
    Interaction* session, RectangularPattern* pattern, const double* value) {
  return new SolverEditPatternSpacing(session, pattern, SpacingKindRectangularY, value);
}

SolverEditPatternSpacing* SolverEditPatternSpacing::CreateSolverEditCircularPatternSpacing(
    Interaction* session, CircularPattern* pattern, const double* value) {
  return new SolverEditPatternSpacing(session, pattern, SpacingKindCircularOpen, value);
}

void SolverEditPatternSpacing::InitialiseValuesFromPattern() {
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  auto* circle = dynamic_cast<CircularPattern*>(m_pattern);
  switch (m_spacingKind) {
    case SpacingKindRectangularX:
    case SpacingKindRectangularY:
    case SpacingKindRectangularXY:
      if (grid == nullptr) break;
      if (m_spacingKind != SpacingKindRectangularY) m_newValues[0] = grid->GetXSpacing();
      if (m_spacingKind != SpacingKindRectangularX) m_newValues[1] = grid->GetYSpacing();
      return;
    case SpacingKindCircularOpen:
    case SpacingKindCircularClosed:
      if (circle == nullptr) break;
      m_newValues[0] = circle->GetSpacing();
      return;
    default:
      break;
  }
  Assertions::Check(false, "a pattern of another class than the spacing kind needs");
}

bool SolverEditPatternSpacing::IsAutomaticPatternBehaviour() const {
  const ConfigureOptions* options =
      m_interaction != nullptr ? m_interaction->GetConfigureOptions() : nullptr;
  return options != nullptr &&
         options->GetPatternBehaviourType() == ZEM::PatternBehaviourTypeAutomatic;
}

void SolverEditPatternSpacing::SetPatternBehaviour(Pattern* pattern,
                                                   ZEM::StructureObjectBehaviourType behaviour) {
  if (pattern == nullptr) return;
  Pattern* parent = nullptr;
  if (!pattern->GetStructureObjectParents().empty() &&
      PatternPosition::GetSingleParentPatternOfChild(pattern, parent) && parent != nullptr) {
    parent->SetStructureObjectBehaviourType(behaviour, 1);
    pattern->SetStructureObjectBehaviourType(behaviour, 1);
  }
  if (pattern->GetMemberObjectType() == 1)
    pattern->SetStructureObjectBehaviourType(behaviour, 2);
  else if (pattern->GetStructureObjectParents().empty())
    pattern->SetStructureObjectBehaviourType(behaviour, 1);
}

void SolverEditPatternSpacing::AddSolverData(Solver* solver, bool) {
  if (solver == nullptr) return;
  const bool automatic = IsAutomaticPatternBehaviour();
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  auto* circle = dynamic_cast<CircularPattern*>(m_pattern);
  const bool rectangularKind = m_spacingKind == SpacingKindRectangularX ||
                               m_spacingKind == SpacingKindRectangularY ||
                               m_spacingKind == SpacingKindRectangularXY;
  if (rectangularKind ? grid == nullptr
                      : (m_spacingKind != SpacingKindCircularOpen || circle == nullptr))
    return;
  if (automatic) {
    if (grid != nullptr) grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
    SetPatternBehaviour(m_pattern, ZEM::StructureObjectBehaviourTypeChangeSpacing);
  }
  // The driven spacing dimensions, none of them rigid.
  if (m_spacingKind == SpacingKindRectangularX || m_spacingKind == SpacingKindRectangularXY)
    m_spacingDims[0] = solver->AddPatternXSpacing(m_pattern, m_newValues[0], false);
  if (m_spacingKind == SpacingKindRectangularY || m_spacingKind == SpacingKindRectangularXY)
    m_spacingDims[1] = solver->AddPatternYSpacing(m_pattern, m_newValues[1], false);
  if (m_spacingKind == SpacingKindCircularOpen)
    m_spacingDims[0] = solver->AddPatternAxisSpacing(m_pattern, m_newValues[0], false);
}

void SolverEditPatternSpacing::GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& others) {
  blends.clear();
  std::vector<int32_t> faces;
  GetNonBlendFaces(faces);
  others.insert(faces.begin(), faces.end());
}

void SolverEditPatternSpacing::GetRDPsWithOperationRigidity(
    std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  if (m_pattern == nullptr || !m_pattern->GetRigidOccurrences()) return;
  std::vector<Reference*> faces;
  m_pattern->GetFilteredFaces(faces);
  for (const Reference* face : faces)
    if (face != nullptr) pairs.insert(face->GetRefDefPair());
}

void SolverEditPatternSpacing::SetupForSolve(Solver* solver) {
  if (m_spacingDims[0] == nullptr && m_spacingDims[1] == nullptr &&
      m_spacingKind != SpacingKindCircularClosed)
    return;
  for (int i = 0; i < 2; ++i)
    if (m_spacingDims[i] != nullptr) m_spacingDims[i]->SetValue(m_newValues[i]);
  SetRelationValuesInSolver(solver);
}

bool SolverEditPatternSpacing::SolveSystem(Solver* solver) {
  if (m_spacingDims[0] == nullptr && m_spacingDims[1] == nullptr &&
      m_spacingKind != SpacingKindCircularClosed)
    return false;
  solver->SolveSystem(nullptr);
  return true;
}

ZEM::ResultType SolverEditPatternSpacing::SetNewValue(double value) {
  if (m_spacingKind == SpacingKindRectangularX || m_spacingKind == SpacingKindCircularOpen)
    m_newValues[0] = value;
  else if (m_spacingKind == SpacingKindRectangularY)
    m_newValues[1] = value;
  else
    return ZEM::ResultTypeFailure;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverEditPatternSpacing::GetNewValue(double& value) {
  if (m_spacingKind == SpacingKindRectangularX || m_spacingKind == SpacingKindCircularOpen)
    value = m_newValues[0];
  else if (m_spacingKind == SpacingKindRectangularY)
    value = m_newValues[1];
  else
    return ZEM::ResultTypeFailure;
  return ZEM::ResultTypeSuccess;
}

void SolverEditPatternSpacing::GetSeedData(std::vector<RefDefPair>& seeds) {
  if (m_pattern != nullptr) m_pattern->AppendFilteredFaces(seeds);
  SolverEvaluate::GetSeedData(seeds);
}

void SolverEditPatternSpacing::ResetConfigure() {
  m_nonBlendFacesCached = false;
  m_nonBlendFaces.clear();
  InitialiseValuesFromPattern();
  m_spacingDims[0] = m_spacingDims[1] = nullptr;
  SolverEvaluate::ResetConfigure();
}

bool SolverEditPatternSpacing::Reset() {
  m_nonBlendFacesCached = false;
  m_nonBlendFaces.clear();
  ResetConfigure();
  return true;
}

void SolverEditPatternSpacing::SetNodesForBetweenStatusCheck(Solver* solver) {
  SolverEvaluate::SetNodesForBetweenStatusCheck(solver);
  for (PatternSpacing* spacing : m_spacingDims)
    if (spacing != nullptr) solver->SetNodeForBetweenStatusCheck(spacing);
}

void SolverEditPatternSpacing::GetNonBlendFaces(std::vector<int32_t>& faces) {
  if (!m_nonBlendFacesCached) {
    if (m_pattern != nullptr) m_pattern->GetFilteredFaces(m_nonBlendFaces);
    m_nonBlendFacesCached = true;
  }
  faces.insert(faces.end(), m_nonBlendFaces.begin(), m_nonBlendFaces.end());
}

ZEM::OperationType SolverEditPatternSpacing::GetType() const {
  switch (m_spacingKind) {
    case SpacingKindRectangularX:
      return ZEM::OperationTypeRectangularPatternXSpacing;
    case SpacingKindRectangularY:
      return ZEM::OperationTypeRectangularPatternYSpacing;
    case SpacingKindCircularOpen:
      return ZEM::OperationTypeCircularPatternSpacing;
    default:
      Assertions::Check(false, "a spacing-only edit never drives two spacings or none");
      return ZEM::OperationTypeNone;
  }
}

}  // namespace ZEMUNIT015
