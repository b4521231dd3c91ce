/*
 * Pairs requested chamfers with the ones found in the model and answers lookups by face. The
 * constructor runs the matching once and fills three members that belong together: the identified
 * groups, and two maps that give a face's group and its position within that group. The lookups go
 * through the maps, so a request that was not matched has no entry and its lookup fails. The
 * requests themselves are kept unchanged and still supply the seeds.
 */
#include "solver/operations/SolverEditChamfers.h"

#include <set>

#include "finders/patterns/FeatureFinder.h"
#include "foundation/Assertions.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

SolverEditChamfers::SolverEditChamfers(Interaction* session,
                                       const std::vector<std::vector<ChamferDataUnit>>& chamfers)
    : SolverEvaluate(session), m_requested(chamfers) {
  IdentifyChamferGroups();
}

void SolverEditChamfers::IdentifyChamferGroups() {
  // Without a session the maps stay empty, and the lookups below report failure.
  if (m_interaction == nullptr) return;
  for (const std::vector<ChamferDataUnit>& group : m_requested)
    for (const ChamferDataUnit& requested : group) {
      const int32_t entity = requested.GetChamferEntity();
      // Only matched chamfers are in the map, so a repeat of a request that was turned down is
      // tried again, while a repeat of a matched one is reported and skipped.
      if (!Assertions::Check(m_groupIndex.count(entity) == 0, "a chamfer requested twice"))
        continue;
      const std::vector<std::vector<int32_t>>& unders = requested.GetUnders();
      // The comparison below reads one face from each side, so a request with several faces on a
      // side is left unmatched.
      if (unders.size() != 2 || unders[0].size() != 1 || unders[1].size() != 1) continue;
      // The finder owns the units it answers; they are copied before it goes.
      std::vector<ChamferDataUnit> found;
      {
        FeatureFinder finder(*m_interaction);
        FeatureFinder::ChamferChains chains;
        ZEM::ResultType result = ZEM::ResultTypeSuccess;
        const uint64_t count =
            finder.IdentifyChamfers(*m_interaction, {entity}, ZEM::ChamferIdentifyTypeWithinEntities,
                                    std::set<int32_t>(), chains, result);
        if (count != 1 || chains.size() != 1 || chains.front().size() != 1 ||
            chains.front().front() == nullptr)
          continue;
        std::vector<int32_t> flat;
        chains.front().front()->GetFlatUnders(flat);
        const int32_t a = unders[0][0], b = unders[1][0];
        // The finder may list the two faces in either order. A request between faces 7 and 9
        // accepts both 7, 9 and 9, 7, but not 7, 8.
        if (flat.size() != 2 || !((flat[0] == a && flat[1] == b) || (flat[0] == b && flat[1] == a)))
          continue;
        ChamferDataUnit::ChamferDataUnitPtrArrayToChamferDataUnitArray(chains.front(), found);
      }
      // The size before the push_back below is the slot the group will take: with two groups
      // already stored, the index is 2. The maps must be filled before found is moved away.
      const int index = static_cast<int>(m_identified.size());
      for (std::size_t p = 0; p < found.size(); ++p) {
        m_groupIndex[found[p].GetChamferEntity()] = index;
        m_position[found[p].GetChamferEntity()] = static_cast<int>(p);
      }
      m_identified.push_back(std::move(found));
    }
}

void SolverEditChamfers::AddSolverData(Solver* solver, bool) {
  SolverEvaluate::AddSolverData(solver, false);
}

void SolverEditChamfers::GetSeedData(std::vector<RefDefPair>& seeds) {
  SolverEvaluate::GetSeedData(seeds);
  // The seeds come from the requests, so chamfers that were not matched are included.
  for (const std::vector<ChamferDataUnit>& group : m_requested)
    for (const ChamferDataUnit& unit : group) seeds.emplace_back(unit.GetChamferEntity(), nullptr);
}

int SolverEditChamfers::GetChamferGroupIndex(int32_t entity) const {
  const auto found = m_groupIndex.find(entity);
  if (!Assertions::Check(found != m_groupIndex.end(), "a chamfer with no identified group"))
    return -1;
  return found->second;
}

bool SolverEditChamfers::GetChamferDataUnit(int32_t entity, ChamferDataUnit*& unit) {
  const auto group = m_groupIndex.find(entity);
  const auto position = m_position.find(entity);
  // An unknown entity is an ordinary answer here and raises no assertion, unlike in the other
  // lookups.
  if (group == m_groupIndex.end() || position == m_position.end()) return false;
  if (!Assertions::Check(group->second >= 0 && position->second >= 0, "a negative chamfer index"))
    return false;
  // The pointer leads into m_identified, which is filled only during construction, so it stays
  // good while the operation lives. Changes made through it alter the stored unit.
  unit = &m_identified[static_cast<std::size_t>(group->second)]
                      [static_cast<std::size_t>(position->second)];
  return true;
}

bool SolverEditChamfers::GetChamferParamsAndType(int32_t entity, std::vector<double>& params,
                                                 ZEM::ChamferType& type) {
  ChamferDataUnit* unit = nullptr;
  if (!Assertions::Check(GetChamferDataUnit(entity, unit), "no identified chamfer to edit"))
    return false;
  // These are the parameters the finder identified, not the requested new ones.
  params = unit->GetParams();
  type = unit->GetChamferType();
  return true;
}

bool SolverEditChamfers::GetChamferGroupDataUnits(int32_t entity,
                                                  std::vector<ChamferDataUnit*>& units) {
  const auto group = m_groupIndex.find(entity);
  if (!Assertions::Check(group != m_groupIndex.end(), "a chamfer with no identified group"))
    return false;
  // Units are appended to the caller's list, which is left untouched when the lookup fails.
  for (ChamferDataUnit& unit : m_identified[static_cast<std::size_t>(group->second)])
    units.push_back(&unit);
  return true;
}

}  // namespace ZEMUNIT015
