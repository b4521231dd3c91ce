#include "solver/operations/SolverReplace.h"

#include <kwm/kwm.h>

#include <algorithm>

#include "edits/ReplaceOptions.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/NonBlendFaces.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

void AppendNew(std::vector<int32_t>& list, const std::vector<int32_t>& more) {
  for (int32_t tag : more)
    if (std::find(list.begin(), list.end(), tag) == list.end()) list.push_back(tag);
}

}  // namespace

SolverReplace::SolverReplace(Interaction* session, const std::vector<int32_t>& features)
    : SolverEvaluate(session) {
  if (session != nullptr) {
    for (int32_t feature : features) {
      if (KWMUtils::FeatAskType(session->GetVersion(), feature) == KWM_feat_rigid_c)
        m_proceduralFeatures.push_back(feature);
      else
        m_otherFeatures.push_back(feature);
    }
    // Only the features present before this walk are asked for their relations.
    const std::vector<int32_t> others = m_otherFeatures;
    for (int32_t feature : others) {
      FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(feature);
      std::vector<int32_t> related;
      if (params == nullptr ||
          !KWMUtils::FeatAskRelatedFeats(session->GetVersion(), feature, *params, related))
        continue;
      for (int32_t other : related) {
        if (!Assertions::Check(
                KWMUtils::FeatAskType(session->GetVersion(), other) == KWM_feat_complex_c,
                "replace: a related feature of an unexpected type"))
          continue;
        AppendNew(m_otherFeatures, {other});
      }
    }
  }
  GatherBodies();
}

SolverReplace::SolverReplace(Interaction* session, const std::vector<int32_t>& faces,
                             const std::vector<Replacement>& replacements,
                             const std::vector<int32_t>& senses, ReplaceOptions* options)
    : SolverEvaluate(session),
      m_faces(faces),
      m_replacements(replacements),
      m_senses(senses),
      m_options(options) {
  GatherBodies();
}

bool SolverReplace::InputFits(const std::vector<int32_t>& faces,
                              const std::vector<Replacement>& replacements,
                              const std::vector<int32_t>& senses) {
  if (faces.empty() || replacements.size() != faces.size() || senses.size() != faces.size())
    return false;
  LXUtils lx;
  for (int32_t face : faces)
    if (!lx.EntityIsFace(face)) return false;
  // A surface, a face, or a body.
  for (const auto& [tag, body] : replacements) {
    const bool named = tag != 0 ? lx.EntityIsSurf(tag) || lx.EntityIsFace(tag)
                                : body.IsValid() && lx.EntityIsBody(body.GetTag());
    if (!named) return false;
  }
  return true;
}

void SolverReplace::GatherBodies() {
  if (m_interaction == nullptr) return;
  for (const std::vector<int32_t>* list : {&m_faces, &m_proceduralFeatures, &m_otherFeatures})
    for (int32_t entity : *list) {
      const ZEMBody body = m_interaction->EntityGetParentBody(entity);
      if (body.IsValid()) m_bodies.insert(body);
    }
}

SolverReplace::~SolverReplace() {
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const auto& [replacement, extended] : m_extendedSurfaces) {
    if (!lx.EntityIsSurf(extended) || lx.SurfAskFaces(extended, nullptr) <= 0 ||
        !lx.EntityIsSurf(replacement.first))
      continue;
    // The caller's surface is superseded: a body that carries only it goes with it.
    ZEMBody owner = ZEMBody::FromEntity(replacement.first);
    std::vector<int32_t> geometries;
    if (owner.IsValid() && owner.GetGeoms(m_interaction->GetVersion(), geometries) &&
        geometries.size() < 2)
      owner.Delete(m_interaction->GetVersion());
    else
      lx.EntityDelete(replacement.first);
  }
  DeleteUnusedExtensions();
}

void SolverReplace::DeleteUnusedExtensions() {
  if (m_interaction != nullptr) {
    LXUtils& lx = m_interaction->GetLXUtils();
    for (const auto& [replacement, extended] : m_extendedSurfaces)
      if (lx.EntityIs(extended) && lx.EntityIsSurf(extended) &&
          lx.SurfAskFaces(extended, nullptr) == 0)
        lx.EntityDelete(extended);
  }
  m_extendedSurfaces.clear();
}

void SolverReplace::AddSolverData(Solver* solver, bool) {
  std::vector<int32_t> modified;
  for (std::size_t i = 0; i < m_faces.size() && i < m_replacements.size(); ++i)
    if (m_replacements[i].first != 0) modified.push_back(m_faces[i]);
  solver->AddEntitiesBeingModified(modified);
  SolverEvaluate::AddSolverData(solver, false);
}

void SolverReplace::GetBlendData(std::set<int32_t>&, std::set<int32_t>& unders) {
  std::vector<int32_t> nonBlends;
  GetNonBlendFaces(nonBlends);
  unders.insert(nonBlends.begin(), nonBlends.end());
}

void SolverReplace::GetSeedData(std::vector<RefDefPair>& seeds) {
  for (int32_t face : m_faces) seeds.emplace_back(face, nullptr);
  if (m_interaction != nullptr) {
    auto topolsOf = [this](int32_t feature, std::vector<int32_t>& topols) {
      FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
      return params != nullptr && KWMUtils::FeatAskTopolList(feature, *params, topols);
    };
    for (int32_t feature : m_proceduralFeatures) {
      std::vector<int32_t> topols;
      if (topolsOf(feature, topols))
        for (int32_t topol : topols) seeds.emplace_back(topol, nullptr);
    }
    for (int32_t feature : m_otherFeatures) {
      std::vector<int32_t> topols;
      if (topolsOf(feature, topols))
        for (int32_t topol : topols)
          if (m_interaction->TopolIsRemainVariational(topol)) seeds.emplace_back(topol, nullptr);
    }
  }
  SolverEvaluate::GetSeedData(seeds);
}

void SolverReplace::ResetConfigure() {
  DeleteUnusedExtensions();
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  SolverEvaluate::ResetConfigure();
}

bool SolverReplace::Reset() {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  SetReconfigureRequired(true);
  return false;
}

bool SolverReplace::GetOperationFaces(std::vector<int32_t>& faces) {
  faces.insert(faces.end(), m_faces.begin(), m_faces.end());
  return true;
}

void SolverReplace::GetBodies(std::set<ZEMBody>& bodies) {
  bodies.insert(m_bodies.begin(), m_bodies.end());
}

bool SolverReplace::GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                                       std::vector<Replacement>& replacements) {
  features = m_proceduralFeatures;
  faces = m_faces;
  replacements = m_replacements;
  return true;
}

void SolverReplace::GetSeedCPFs(std::vector<int32_t>& cpfs) { cpfs = m_otherFeatures; }

void SolverReplace::SetUpKWMFaceChangeOptions(FaceChangeOptions& options) {
  if (m_options != nullptr) m_options->SetUpKWMFaceChangeOptions(options);
}

ZEM::OperationType SolverReplace::GetType() const {
  if (!m_faces.empty()) return ZEM::OperationTypeReplaceWithFaces;
  if (!m_proceduralFeatures.empty() || !m_otherFeatures.empty())
    return ZEM::OperationTypeReplaceWithoutFaces;
  Assertions::Check(false, "replace: neither faces nor features");
  return ZEM::OperationTypeNone;
}

bool SolverReplace::SetExtendedReplacementSurfaceData(int32_t oldSurface, int32_t extendedSurface) {
  m_nonBlendFaces.clear();
  m_nonBlendFacesValid = false;
  const Replacement* key = nullptr;
  for (const Replacement& replacement : m_replacements) {
    auto extended = m_extendedSurfaces.find(replacement);
    if (replacement.first == oldSurface ||
        (extended != m_extendedSurfaces.end() && extended->second == oldSurface)) {
      key = &replacement;
      break;
    }
  }
  if (key == nullptr && m_interaction != nullptr) {
    LXUtils& lx = m_interaction->GetLXUtils();
    for (const Replacement& replacement : m_replacements) {
      if (lx.EntityIsFace(replacement.first) && lx.EntityAskGeometry(replacement.first) == oldSurface) {
        key = &replacement;
        break;
      }
      std::vector<int32_t> faces;
      if (replacement.second.IsValid())
        replacement.second.GetFaces(m_interaction->GetVersion(), &faces);
      if (std::any_of(faces.begin(), faces.end(),
                      [&](int32_t face) { return lx.EntityAskGeometry(face) == oldSurface; })) {
        key = &replacement;
        break;
      }
    }
  }
  // No replacement stands for the surface: the extension goes under the empty pair.
  const Replacement found = key != nullptr ? *key : Replacement(0, ZEMBody());
  Assertions::Check(key != nullptr, "replace: an extension of no replacement");
  auto held = m_extendedSurfaces.find(found);
  if (held != m_extendedSurfaces.end() && m_interaction != nullptr) {
    LXUtils& lx = m_interaction->GetLXUtils();
    // The earlier extension goes only when no face uses it.
    if (lx.EntityIs(found.first) && lx.EntityIsSurf(held->second) &&
        lx.SurfAskFaces(held->second, nullptr) == 0)
      lx.EntityDelete(held->second);
  }
  m_extendedSurfaces[found] = extendedSurface;
  return true;
}

std::vector<int32_t> SolverReplace::SurfacesOf(const Replacement& replacement) {
  std::vector<int32_t> surfaces;
  if (m_interaction == nullptr) return surfaces;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (replacement.first == 0) {
    std::vector<int32_t> faces;
    if (replacement.second.IsValid()) replacement.second.GetFaces(m_interaction->GetVersion(), &faces);
    for (int32_t face : faces) surfaces.push_back(lx.EntityAskGeometry(face));
  } else if (lx.EntityIsSurf(replacement.first)) {
    surfaces.push_back(replacement.first);
  } else if (lx.EntityIsFace(replacement.first)) {
    surfaces.push_back(lx.EntityAskGeometry(replacement.first));
  }
  return surfaces;
}

std::set<int32_t> SolverReplace::GetSurfaceInputParameters() {
  std::set<int32_t> surfaces;
  if (m_interaction == nullptr) return surfaces;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const Replacement& replacement : m_replacements) {
    auto extended = m_extendedSurfaces.find(replacement);
    if (extended != m_extendedSurfaces.end())
      surfaces.insert(extended->second);
    else if (replacement.first != 0 && lx.EntityIsSurf(replacement.first))
      surfaces.insert(replacement.first);
  }
  return surfaces;
}

std::set<int32_t> SolverReplace::GetSurfacesOfAllInputParameters() {
  std::set<int32_t> surfaces;
  if (m_interaction == nullptr) return surfaces;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (const Replacement& replacement : m_replacements) {
    auto extended = m_extendedSurfaces.find(replacement);
    const std::vector<int32_t> found = extended != m_extendedSurfaces.end()
                                           ? std::vector<int32_t>{extended->second}
                                           : SurfacesOf(replacement);
    for (int32_t surface : found)
      if (lx.EntityIsSurf(surface)) surfaces.insert(surface);
  }
  return surfaces;
}

void SolverReplace::GetExtendedSurfaceToOldSurfaceMap(std::map<int32_t, int32_t>& map) const {
  for (const auto& [replacement, extended] : m_extendedSurfaces) map[extended] = replacement.first;
}

void SolverReplace::GetFaceReplacementDataForBody(const ZEMBody& body,
                                                  std::vector<int32_t>& faces,
                                                  std::vector<Replacement>& replacements,
                                                  std::vector<int32_t>& senses) {
  const ZEM::Version version =
      m_interaction != nullptr ? m_interaction->GetVersion() : ZEM::Version{};
  for (std::size_t i = 0; i < m_faces.size() && i < m_replacements.size() && i < m_senses.size();
       ++i) {
    if (ZEMBody::FromEntityResolvingConstructions(version, m_faces[i], nullptr, nullptr) != body)
      continue;
    faces.push_back(m_faces[i]);
    auto extended = m_extendedSurfaces.find(m_replacements[i]);
    replacements.push_back(extended != m_extendedSurfaces.end()
                               ? Replacement(extended->second, ZEMBody())
                               : m_replacements[i]);
    senses.push_back(m_senses[i]);
  }
}

void SolverReplace::GetNonBlendFaces(std::vector<int32_t>& faces) {
  if (!m_nonBlendFacesValid) ComputeNonBlendFaces();
  faces.insert(faces.end(), m_nonBlendFaces.begin(), m_nonBlendFaces.end());
}

void SolverReplace::ComputeNonBlendFaces() {
  m_nonBlendFaces = m_faces;
  m_nonBlendFacesValid = true;
  if (m_interaction == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  KWMIdentifyBlendsOptions options = m_interaction->GetDefaultFaceIdentifyBlendsOptions();
  options.m_includeMutuallyDependentBlends = true;
  std::vector<int32_t> bySurface, byOther;
  for (std::size_t i = 0; i < m_faces.size() && i < m_replacements.size(); ++i) {
    const int32_t tag = m_replacements[i].first;
    (lx.EntityIs(tag) && lx.EntityIsSurf(tag) ? bySurface : byOther).push_back(m_faces[i]);
  }
  const std::vector<int32_t> fromOther = IdentifyDependentBlends(options, byOther);
  m_nonBlendFaces.insert(m_nonBlendFaces.end(), fromOther.begin(), fromOther.end());
  const std::vector<int32_t> blendsB = IdentifyDependentBlends(options, bySurface);
  if (!blendsB.empty()) {
    AppendBlendsBetweenBlends(options, blendsB, m_faces, m_nonBlendFaces);
    for (const Replacement& replacement : m_replacements)
      for (int32_t surface : SurfacesOf(replacement))
        for (int32_t blend : blendsB)
          if (lx.GeomIsCoincident(lx.EntityAskGeometry(blend), surface))
            m_nonBlendFaces.push_back(blend);
  }
  const std::vector<int32_t> listed = m_nonBlendFaces;
  for (int32_t face : listed) {
    std::vector<int32_t> first, second;
    if (!m_interaction->FaceGetOffsetFaces(face, first, second)) continue;
    m_nonBlendFaces.insert(m_nonBlendFaces.end(), first.begin(), first.end());
    m_nonBlendFaces.insert(m_nonBlendFaces.end(), second.begin(), second.end());
  }
}

}  // namespace ZEMUNIT015
