// Sections in the solver: which instance a section cuts, whether a section edge needs section
// constraints, and the entities and planes such constraints involve.
#include <lithocore/lx.h>

#include <algorithm>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {

// Answers the solver's questions about sections by scanning the session's sections and the
// geometry behind a section edge. An edge counts as required through its own geometry class or
// that of its sources, or through a blend among its sources whose unders are not blends.
// IsRequiredSectionEdge and IsRequiredSectionEdgeForDependentBlends prepare a source list and hand
// it to IsRequiredSectionEdgeWithSources, which tries both routes. Each route gathers entities in
// a local map and copies them to the caller's map once it has succeeded. The constant below tells
// a refused blend from an entity that is no blend.
constexpr int kBlendUnderIsBlend = 93;

// The empty vector is static because a reference is returned and must outlive the call. It makes a
// null session read as one without sections, so the loops below need no null check of their own.
const std::vector<Section*>& SectionsOf(Interaction* session) {
  static const std::vector<Section*> none;
  return session != nullptr ? session->GetSections() : none;
}

// The behaviour is set again when the lookup fails, so nothing the failed call may have written is
// stored. Since emplace leaves an existing entry alone, collecting a pair twice changes nothing
// and the first behaviour stands.
void Collect(Interaction* session, const RefDefPair& pair, Solver::SectionEntityMap& collected) {
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  if (!Reference::FindBehaviourForEntity(session, pair.first, behaviour))
    behaviour = ZEM::ReferenceBehaviourModelling;
  collected.emplace(pair, behaviour);
}

}  // namespace

bool Solver::IsASectionInstance(Interaction* interaction, Instance* instance) {
  for (Section* section : SectionsOf(interaction))
    if (section->IsASectionInstance(instance)) return true;
  return false;
}

bool Solver::IsASectionPlane(Interaction* interaction, const RefDefPair& pair) {
  for (Section* section : SectionsOf(interaction))
    if (section->IsASectionPlane(pair)) return true;
  return false;
}

// The first section that knows the instance decides, so the order of the session's sections
// matters if several cut it.
Instance* Solver::GetCutInstance(Instance* instance) {
  if (instance == nullptr) return nullptr;
  for (Section* section : SectionsOf(instance->GetInteraction()))
    if (Instance* cut = section->GetCutInstance(instance)) return cut;
  return nullptr;
}

// Stops at the same section as GetCutInstance, so both answers belong together. It stops there
// even if that section has no plane, so a null result does not prove that the instance is uncut.
Reference* Solver::GetSectionPlaneForInstance(Instance* instance) {
  if (instance == nullptr) return nullptr;
  for (Section* section : SectionsOf(instance->GetInteraction()))
    if (section->GetCutInstance(instance) != nullptr) return section->GetSectionPlane();
  return nullptr;
}

bool Solver::IsEntityRequiringSectionConstraints(int32_t edge, Section* section) {
  LXUtils lx;
  const int32_t own = lx.EntityAskGeometryClass(edge);
  // The range test leans on the numeric order of the LX_CLASS constants: whatever is numbered from
  // ellipse to trcurve counts, and curve is tested apart. An edge of another class is not turned
  // down yet, because its sources may still require constraints.
  if (own == LX_CLASS_curve || (own >= LX_CLASS_ellipse && own <= LX_CLASS_trcurve)) return true;
  std::vector<int32_t> sources;
  section->GetSourceEntities(edge, sources);
  for (int32_t source : sources) {
    const int32_t sourceClass = lx.EntityAskGeometryClass(source);
    // One source of a fitting class is enough. This range also depends on the order of the
    // constants, and an edge without sources ends with false.
    if (sourceClass == LX_CLASS_bcurve || (sourceClass >= LX_CLASS_bsurf && sourceClass <= LX_CLASS_spun))
      return true;
  }
  return false;
}

// False has two meanings: with resultCode untouched the entity is no blend or there is no session,
// with the code set the blend was refused. The caller must therefore set resultCode to 0 before
// the call.
bool Solver::IsSectionBlendWithUnders(Interaction* interaction, int32_t entity, Instance* instance,
                                      Section*, SectionEntityMap* collected, int& resultCode) {
  // Only blends.
  if (interaction == nullptr || !interaction->EntityIsBlend(entity)) return false;
  // A blend whose under is a blend is refused.
  std::vector<int32_t> unders;
  interaction->EntityGetBlendUnders(entity, unders);
  // The unders are checked before anything is collected, so a refused blend leaves the caller's
  // map as it was. A blend without unders passes and is collected alone.
  for (int32_t under : unders)
    if (interaction->EntityIsBlend(under)) {
      resultCode = kBlendUnderIsBlend;
      return false;
    }
  // The blend and its unders are collected.
  if (collected != nullptr) {
    Collect(interaction, RefDefPair(entity, instance), *collected);
    for (int32_t under : unders) Collect(interaction, RefDefPair(under, instance), *collected);
  }
  return true;
}

// False means that a source blend was refused; neither collected nor planes has been touched then,
// because the scan fills a local map.
bool Solver::GetRefDefPairsForSectionEdge(Interaction* interaction, int32_t edge,
                                          Instance* cutInstance, Section* section,
                                          SectionEntityMap* collected,
                                          std::vector<RefDefPair>* planes) {
  // The edge's own entities.
  SectionEntityMap local;
  // The edge is paired with the section's own instance of the cut instance, while the sources
  // below are paired with the cut instance itself.
  Collect(interaction, RefDefPair(edge, section->GetSectionInstance(cutInstance)), local);
  // A blend over a blend ends the scan; a source that is no blend does not.
  std::vector<int32_t> sources;
  section->GetSourceEntities(cutInstance, edge, sources);
  for (int32_t source : sources) {
    Collect(interaction, RefDefPair(source, cutInstance), local);
    // The code starts at 0 for each source, so a nonzero value after a false answer can only come
    // from this source.
    int code = 0;
    if (!IsSectionBlendWithUnders(interaction, source, cutInstance, section, &local, code) &&
        code != 0)
      return false;
  }
  // Collected, with the section plane.
  if (collected != nullptr) {
    collected->insert(local.begin(), local.end());
    if (planes != nullptr && section->GetSectionPlane() != nullptr)
      planes->push_back(section->GetSectionPlane()->GetRefDefPair());
  }
  return true;
}

// Answers for one source. The code goes out only when the blend was refused, so a caller passing
// resultCode should preset it.
bool Solver::IsRequiredSectionSourceBlend(Interaction* interaction, int32_t edge, int32_t source,
                                          Instance* cutInstance, Section* section,
                                          SectionEntityMap* collected,
                                          std::vector<RefDefPair>* planes, int* resultCode) {
  SectionEntityMap local;
  int code = 0;
  if (!IsSectionBlendWithUnders(interaction, source, cutInstance, section, &local, code)) {
    if (code != 0 && resultCode != nullptr) *resultCode = code;
    return false;
  }
  if (collected != nullptr) {
    collected->insert(local.begin(), local.end());
    if (planes != nullptr) planes->push_back(RefDefPair(edge, nullptr));
  }
  return true;
}

bool Solver::IsRequiredSectionEdgeItself(int32_t edge, Instance* cutInstance, Section* section,
                                         SectionEntityMap* collected,
                                         std::vector<RefDefPair>* planes) {
  // The order of the tests matters: the class test runs only on a real edge, and the collecting
  // call, which writes the outputs, runs last and only if both tests passed.
  return LXUtils().EntityIsEdge(edge) && IsEntityRequiringSectionConstraints(edge, section) &&
         GetRefDefPairsForSectionEdge(m_interaction, edge, cutInstance, section, collected,
                                      planes);
}

bool Solver::IsRequiredSectionEdgeWithSources(int32_t edge, const std::vector<int32_t>& sources,
                                              Instance* cutInstance, Section* section,
                                              SectionEntityMap* collected,
                                              std::vector<RefDefPair>* planes) {
  // Without outputs the first hit settles the answer. With outputs the scan goes on after a hit:
  // if the edge itself and two source blends qualify, the entities of all three are gathered
  // before true is returned.
  const bool outputs = collected != nullptr || planes != nullptr;
  bool answer = false;
  // The edge itself.
  if (IsRequiredSectionEdgeItself(edge, cutInstance, section, collected, planes)) {
    if (!outputs) return true;
    answer = true;
  }
  // Then blends among its sources.
  for (int32_t source : sources) {
    if (!Geometry::IsGeneralGeomClassEntity(source)) continue;
    // No result code is asked for, so a refused blend simply does not count and the next source is
    // tried.
    if (IsRequiredSectionSourceBlend(m_interaction, edge, source, cutInstance, section, collected,
                                     planes, nullptr)) {
      if (!outputs) return true;
      answer = true;
    }
  }
  return answer;
}

bool Solver::IsRequiredSectionEdge(int32_t edge, Instance* cutInstance, Section* section,
                                   SectionEntityMap* collected, std::vector<RefDefPair>* planes) {
  std::vector<int32_t> sources;
  section->GetSourceEntities(cutInstance, edge, sources);
  return IsRequiredSectionEdgeWithSources(edge, sources, cutInstance, section, collected, planes);
}

// Narrows the edge's sources to the blends that depend on the entity. Without a session, or when
// no dependent blends are found, the list stays empty and the edge itself alone decides.
bool Solver::IsRequiredSectionEdgeForDependentBlends(int32_t edge, int32_t entity,
                                                     Instance* cutInstance, Section* section,
                                                     SectionEntityMap* collected,
                                                     std::vector<RefDefPair>* planes) {
  std::vector<int32_t> dependents;
  std::vector<int32_t> sources;
  if (m_interaction != nullptr && m_interaction->EntityGetDependentBlends(entity, dependents)) {
    std::vector<int32_t> all;
    section->GetSourceEntities(cutInstance, edge, all);
    for (int32_t source : all)
      if (std::find(dependents.begin(), dependents.end(), source) != dependents.end())
        sources.push_back(source);
  }
  return IsRequiredSectionEdgeWithSources(edge, sources, cutInstance, section, collected, planes);
}

}  // namespace ZEMUNIT015
