/*
 * Holds target groups, source groups, distances and alignments as parallel lists, where one index
 * describes one offset. GenerateReplacementSurfaceForFace builds a sheet for a target face and
 * records it in m_replacementFaces. GetReplacementData only reads that record, so surfaces have to
 * be generated before it can report them. Target faces seed configure, while source faces are
 * listed as the ones to fix.
 */
#include "solver/operations/SolverCreateOffset.h"

#include <algorithm>
#include <cmath>

#include "edits/CreateOffsetOptions.h"
#include "edits/ReplacementGenerator.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

SolverCreateOffset::SolverCreateOffset(Interaction* session,
                                       const std::vector<std::vector<int32_t>>& targetGroups,
                                       const std::vector<std::vector<int32_t>>& sourceGroups,
                                       const std::vector<double>& distances,
                                       CreateOffsetOptions* options)
    : SolverEvaluate(session),
      m_targetGroups(targetGroups),
      m_sourceGroups(sourceGroups),
      m_distances(distances),
      m_replacementFaces(session),
      m_options(options) {
  if (m_options != nullptr) m_options->GetAlignments(&m_alignments);
  // Without alignments from the options every group is taken as opposed. A list from the options
  // is kept as it is, so its length is checked against the groups below.
  if (m_alignments.empty() && !m_targetGroups.empty())
    m_alignments.assign(m_targetGroups.size(), KWM_alignment_opposed_c);
  Assertions::Check(m_alignments.size() == m_targetGroups.size(),
                    "create offset: alignments do not match the groups");
}

bool SolverCreateOffset::InputFits(const std::vector<std::vector<int32_t>>& targetGroups,
                                  const std::vector<std::vector<int32_t>>& sourceGroups,
                                  const std::vector<double>& distances) {
  // The sizes must agree before the loop, which uses one index into all three lists.
  if (targetGroups.empty() || sourceGroups.size() != targetGroups.size() ||
      distances.size() != targetGroups.size())
    return false;
  LXUtils lx;
  for (std::size_t g = 0; g < targetGroups.size(); ++g) {
    // Rejects NaN and infinite distances; zero and negative ones pass.
    if (targetGroups[g].empty() || sourceGroups[g].empty() || !std::isfinite(distances[g]))
      return false;
    for (const std::vector<int32_t>* group : {&targetGroups[g], &sourceGroups[g]})
      for (int32_t face : *group)
        if (!lx.EntityIsFace(face)) return false;
  }
  return true;
}

std::vector<int32_t> SolverCreateOffset::AllTargetFaces() const {
  std::vector<int32_t> faces;
  for (const std::vector<int32_t>& group : m_targetGroups)
    faces.insert(faces.end(), group.begin(), group.end());
  return faces;
}

void SolverCreateOffset::AddSolverData(Solver* solver, bool) {
  std::vector<int32_t> modified = AllTargetFaces();
  for (const std::vector<int32_t>& group : m_sourceGroups)
    modified.insert(modified.end(), group.begin(), group.end());
  // Source faces are entered as modified too, although GetRefDefPairsToFix also lists them to be
  // fixed.
  solver->AddEntitiesBeingModified(modified);
  // The base class gets false whatever the caller passed, so relation groups are not used for this
  // operation even when all operations have them.
  SolverEvaluate::AddSolverData(solver, false);
}

void SolverCreateOffset::GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) {
  for (const std::vector<int32_t>& group : m_sourceGroups)
    for (int32_t face : group) pairs.emplace_back(face, nullptr);
}

void SolverCreateOffset::GetSeedData(std::vector<RefDefPair>& seeds) {
  for (int32_t face : AllTargetFaces()) seeds.emplace_back(face, nullptr);
  // Neighbours of the adaptive lift widen the seeds only in that mode; otherwise configure starts
  // from the target faces alone.
  if (UseAdaptiveLiftMode())
    seeds.insert(seeds.end(), m_adaptiveLift.neighbours.begin(), m_adaptiveLift.neighbours.end());
}

bool SolverCreateOffset::Reset() {
  SetReconfigureRequired(true);
  return false;
}

bool SolverCreateOffset::GetOperationFaces(std::vector<int32_t>& faces) {
  const std::vector<int32_t> all = AllTargetFaces();
  faces.insert(faces.end(), all.begin(), all.end());
  return true;
}

bool SolverCreateOffset::GetReplacementData(
    std::vector<int32_t>&, std::vector<int32_t>& faces,
    std::vector<std::pair<int32_t, ZEMBody>>& replacements) {
  // A target face whose surface was not generated, or whose build failed, is still listed, with
  // surface 0. The feature list is left alone.
  m_replacementFaces.AppendReplacements(AllTargetFaces(), faces, replacements);
  return true;
}

int32_t SolverCreateOffset::GenerateReplacementSurfaceForFace(int32_t face) {
  // A recorded face is answered from the map even when its sheet face is 0, so a failed build is
  // not tried again.
  if (m_replacementFaces.Has(face)) return m_replacementFaces.SurfaceOf(face);
  std::size_t g = 0;
  // Finds the first group that holds the face. With target groups {5, 6} and {7}, face 7 gives g =
  // 1, and so the first face of source group 1, with distance and alignment 1. A face in two
  // groups follows the earlier one.
  while (g < m_targetGroups.size() && std::find(m_targetGroups[g].begin(), m_targetGroups[g].end(),
                                                face) == m_targetGroups[g].end())
    ++g;
  // A face outside the target groups ends here with 0 and is not recorded. The other tests guard
  // the indexing and front() below.
  if (g == m_targetGroups.size() || g >= m_sourceGroups.size() || m_sourceGroups[g].empty() ||
      g >= m_distances.size() || g >= m_alignments.size())
    return 0;
  int32_t sheetFace = 0;
  const ZEMBody sheet = ReplacementGenerator(m_interaction)
                            .CreateOffsetSheetBody(m_sourceGroups[g].front(), m_distances[g],
                                                   m_alignments[g], sheetFace);
  if (sheet.IsValid() &&
      Assertions::Check(sheetFace != 0, "create offset: a sheet body without its face"))
    m_replacementFaces.Keep(sheet);
  else if (sheet.IsValid())
    // A sheet that came back without its face is of no use: it goes at once.
    ZEMBody(sheet).Delete(m_interaction != nullptr ? m_interaction->GetVersion() : ZEM::Version{});
  // Recorded on failure as well, with 0. The map is also how the sheet body is found for deletion
  // later.
  m_replacementFaces.Set(face, sheetFace);
  return m_replacementFaces.SurfaceOf(face);
}

void SolverCreateOffset::GetOffsetsForBody(const ZEMBody& body,
                                           std::vector<std::vector<int32_t>>& targetGroups,
                                           std::vector<std::vector<int32_t>>& sourceGroups,
                                           std::vector<double>& distances,
                                           std::vector<int32_t>& alignments) {
  if (m_interaction == nullptr) return;
  for (std::size_t g = 0; g < m_targetGroups.size(); ++g) {
    // The group's body is judged by its first target face alone. Groups with a missing partner
    // entry are left out whole, so the four output lists grow together and stay parallel.
    if (m_targetGroups[g].empty() || g >= m_sourceGroups.size() || g >= m_distances.size() ||
        g >= m_alignments.size() ||
        m_interaction->EntityGetParentBody(m_targetGroups[g].front()) != body)
      continue;
    targetGroups.push_back(m_targetGroups[g]);
    sourceGroups.push_back(m_sourceGroups[g]);
    distances.push_back(m_distances[g]);
    alignments.push_back(m_alignments[g]);
  }
}

}  // namespace ZEMUNIT015
