#include "solver/operations/SolverTaper.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "edits/ReplacementGenerator.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/NonBlendFaces.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace ZEMUNIT015 {

SolverTaper::SolverTaper(Interaction* session, const std::vector<int32_t>& faces,
                         const std::vector<std::vector<int32_t>>& referenceEntities,
                         const std::vector<double>& angles, const double* direction,
                         TaperOptions* options)
    : SolverEvaluate(session),
      m_faces(faces),
      m_referenceEntities(referenceEntities),
      m_angles(angles),
      m_replacementFaces(session),
      m_options(options) {
  if (direction != nullptr)
    for (int i = 0; i < 3; ++i) m_direction[i] = direction[i];
  LXUtils lx;
  for (std::size_t i = 0; i < m_faces.size(); ++i) {
    m_faceIndex[m_faces[i]] = i;
    if (i >= m_referenceEntities.size()) continue;
    for (int32_t entity : m_referenceEntities[i])
      if (lx.EntityIsFace(entity)) m_referencingFaces[entity].push_back(m_faces[i]);
  }
}

bool SolverTaper::InputFits(const std::vector<int32_t>& faces,
                            const std::vector<std::vector<int32_t>>& referenceEntities,
                            const std::vector<double>& angles) {
  if (faces.empty() || referenceEntities.size() != faces.size() || angles.size() != faces.size())
    return false;
  LXUtils lx;
  for (int32_t face : faces)
    if (!lx.EntityIsFace(face)) return false;
  for (const std::vector<int32_t>& references : referenceEntities)
    for (int32_t entity : references)
      if (!lx.EntityIs(entity)) return false;
  return std::all_of(angles.begin(), angles.end(), [](double angle) { return std::isfinite(angle); });
}

void SolverTaper::AddSolverData(Solver* solver, bool) {
  solver->AddEntitiesBeingModified(m_faces);
  SolverEvaluate::AddSolverData(solver, false);
}

void SolverTaper::GetBlendData(std::set<int32_t>&, std::set<int32_t>& unders) {
  std::vector<int32_t> nonBlends;
  GetNonBlendFaces(nonBlends);
  unders.insert(nonBlends.begin(), nonBlends.end());
}

ZEM::ResultType SolverTaper::GetDirection(double* direction) {
  for (int i = 0; i < 3; ++i) direction[i] = m_direction[i];
  return ZEM::ResultTypeSuccess;
}

void SolverTaper::GetSeedData(std::vector<RefDefPair>& seeds) {
  for (int32_t face : m_faces) seeds.emplace_back(face, nullptr);
  if (UseAdaptiveLiftMode())
    seeds.insert(seeds.end(), m_adaptiveLift.neighbours.begin(), m_adaptiveLift.neighbours.end());
}

void SolverTaper::ResetConfigure() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  SolverEvaluate::ResetConfigure();
}

bool SolverTaper::Reset() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  SetReconfigureRequired(true);
  return false;
}

bool SolverTaper::GetOperationFaces(std::vector<int32_t>& faces) {
  faces.insert(faces.end(), m_faces.begin(), m_faces.end());
  return true;
}

bool SolverTaper::GetReplacementData(std::vector<int32_t>&, std::vector<int32_t>& faces,
                                     std::vector<std::pair<int32_t, ZEMBody>>& replacements) {
  m_replacementFaces.AppendReplacements(m_faces, faces, replacements);
  return true;
}

void SolverTaper::FindFacesToTaper(std::size_t index, std::vector<int32_t>& faces,
                                   std::vector<std::vector<int32_t>>& referenceEntities,
                                   std::vector<double>& angles) {
  if (index >= m_faces.size() || index >= m_referenceEntities.size() || index >= m_angles.size())
    return;
  LXUtils lx;
  std::set<int32_t> visited{m_faces[index]};
  // A face is appended with its lists only when it is one of the tapered faces.
  auto append = [&](int32_t face) {
    auto at = m_faceIndex.find(face);
    if (!Assertions::Check(at != m_faceIndex.end(), "taper: a reference face not tapered"))
      return;
    faces.push_back(face);
    referenceEntities.push_back(m_referenceEntities[at->second]);
    angles.push_back(m_angles[at->second]);
  };
  const std::size_t first = faces.size();
  append(m_faces[index]);
  // The list grows while it is walked.
  for (std::size_t i = first; i < faces.size(); ++i) {
    const int32_t face = faces[i];
    auto referencing = m_referencingFaces.find(face);
    if (referencing != m_referencingFaces.end())
      for (int32_t other : referencing->second)
        if (visited.insert(other).second) append(other);
    auto at = m_faceIndex.find(face);
    if (at == m_faceIndex.end()) continue;
    for (int32_t entity : m_referenceEntities[at->second])
      if (lx.EntityIsFace(entity) && m_faceIndex.count(entity) != 0 &&
          visited.insert(entity).second)
        append(entity);
  }
}

int32_t SolverTaper::GenerateReplacementSurfaceForFace(int32_t face) {
  if (m_replacementFaces.Has(face)) return m_replacementFaces.SurfaceOf(face);
  auto at = m_faceIndex.find(face);
  if (at == m_faceIndex.end()) return 0;
  std::vector<int32_t> group;
  std::vector<std::vector<int32_t>> references;
  std::vector<double> angles;
  FindFacesToTaper(at->second, group, references, angles);
  std::vector<int32_t> sheetFaces;
  const ZEMBody sheet = ReplacementGenerator(m_interaction)
                            .CreateTaperFacesSheetBody(group, references, angles, m_direction,
                                                       m_options, sheetFaces);
  for (std::size_t i = 0; i < group.size(); ++i)
    m_replacementFaces.Set(group[i], sheet.IsValid() && i < sheetFaces.size() ? sheetFaces[i] : 0);
  m_replacementFaces.Keep(sheet);
  return m_replacementFaces.SurfaceOf(face);
}

void SolverTaper::GetTapersForBody(const ZEMBody& body, std::vector<int32_t>& faces,
                                   std::vector<std::vector<int32_t>>& referenceEntities,
                                   std::vector<double>& angles) {
  if (m_interaction == nullptr) return;
  for (std::size_t i = 0;
       i < m_faces.size() && i < m_referenceEntities.size() && i < m_angles.size(); ++i) {
    if (m_interaction->EntityGetParentBody(m_faces[i]) != body) continue;
    faces.push_back(m_faces[i]);
    referenceEntities.push_back(m_referenceEntities[i]);
    angles.push_back(m_angles[i]);
  }
}

void SolverTaper::GetNonBlendFaces(std::vector<int32_t>& faces) {
  if (!m_nonBlendFacesValid) ComputeNonBlendFaces();
  faces.insert(faces.end(), m_nonBlendFaces.begin(), m_nonBlendFaces.end());
}

void SolverTaper::ComputeNonBlendFaces() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = true;
  if (m_interaction == nullptr) return;
  for (int32_t face : m_faces) {
    std::vector<int32_t> first, second;
    if (m_interaction->FaceGetOffsetFaces(face, first, second)) {
      m_nonBlendFaces.insert(m_nonBlendFaces.end(), first.begin(), first.end());
      m_nonBlendFaces.insert(m_nonBlendFaces.end(), second.begin(), second.end());
    } else {
      m_nonBlendFaces.push_back(face);
    }
  }
  KWMIdentifyBlendsOptions options = m_interaction->GetDefaultFaceIdentifyBlendsOptions();
  options.m_includeMutuallyDependentBlends = true;
  options.m_blendRecognitionMethod = 0;
  std::vector<int32_t> blends = IdentifyDependentBlends(options, m_nonBlendFaces);
  if (blends.empty()) return;
  const std::vector<int32_t> listed = m_nonBlendFaces;
  std::erase_if(blends, [&listed](int32_t blend) {
    return std::find(listed.begin(), listed.end(), blend) != listed.end();
  });
  AppendBlendsBetweenBlends(options, blends, listed, m_nonBlendFaces);
}

}  // namespace ZEMUNIT015
