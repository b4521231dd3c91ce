/*
 * Holds blend faces as owned per-face connections and, when a face changes, turns them into blend
 * requests. Propagation maps the changed face, asks the connection array whether it is to be
 * reblended, derives a possible new radius from the solved change, then emits one face and one
 * request per valid blend. Copying clones the face connections and destruction goes through Clear,
 * so no two chains share a ReblendFace.
 */
#include "configure/base/ReblendChain.h"

#include <lithocore/lx.h>

#include <cmath>

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ReblendChain::ReblendChain() : OldConfigureConnection(ConfigureConnectionTypeBlendChain) {
  m_faces.reserve(50);
}

ReblendChain::ReblendChain(const std::vector<int32_t>& faces, double radius) : ReblendChain() {
  SetFaceArray(faces);
  m_radius = radius;
}

ReblendChain::ReblendChain(int32_t face, const std::vector<int32_t>& additionalFaces,
                           double radius)
    : ReblendChain() {
  AddFace(face);
  m_additionalFaces = additionalFaces;
  m_radius = radius;
}

ReblendChain::ReblendChain(const ReblendChain& other) : OldConfigureConnection(other) {
  m_faces.reserve(50);
  *this = other;
}

ReblendChain& ReblendChain::operator=(const ReblendChain& other) {
  if (this == &other) return *this;
  ConfigureConnection::operator=(other);
  // Frees the old face connections before cloning, so the self-assignment test has to come first
  // or the source would be emptied.
  Clear();
  for (const ReblendFace* face : other.m_faces) m_faces.push_back(new ReblendFace(*face));
  m_radius = other.m_radius;
  m_additionalFaces = other.m_additionalFaces;
  return *this;
}

ReblendChain::~ReblendChain() { Clear(); }

void ReblendChain::AddFace(int32_t face) { m_faces.push_back(new ReblendFace(face)); }

void ReblendChain::SetFaceArray(const std::vector<int32_t>& faces) {
  for (int32_t face : faces) AddFace(face);
}

void ReblendChain::Clear() {
  for (ReblendFace* face : m_faces) delete face;
  m_faces.clear();
  m_radius = 0.0;
  m_additionalFaces.clear();
}

size_t ReblendChain::GetBlendFaces(std::vector<int32_t>* out) const {
  if (out != nullptr)
    for (const ReblendFace* face : m_faces) out->push_back(face->GetFace());
  return m_faces.size();
}

int32_t ReblendChain::GetFace(size_t index) const {
  if (!Assertions::Check(index < m_faces.size(), "a reblend chain face index out of range"))
    return 0;
  return m_faces[index]->GetFace();
}

size_t ReblendChain::GetAdditionalReblendFaces(std::vector<int32_t>* out) const {
  // Replaces out, unlike GetBlendFaces, which appends.
  if (out != nullptr) *out = m_additionalFaces;
  return m_additionalFaces.size();
}

void ReblendChain::GetEntities(std::vector<int32_t>& out) const { GetBlendFaces(&out); }

void ReblendChain::ConfigureConnectionKWMPropagationWithoutDependentOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections, FaceSetMap&,
    FaceSetMap&) const {
  // Each early return leaves faces and requests untouched, so a rigid chain or a changed face that
  // cannot be mapped contributes nothing.
  if (IsRigid()) return;
  int32_t mapped = 0;
  if (!ReblendFace::MapForFaceChange(changer, face, mapped)) return;
  int32_t representative = face;
  if (const UpdateManager* manager = changer.GetUpdateManager(); manager != nullptr)
    manager->MapToProfileEdgeIfEntityIsSweptFace(representative);
  // Serves only as an output argument; its contents are not read, and the requests below are built
  // from this chain.
  ReblendChain scratch;
  if (!connections.ShouldReblendFace(representative, &scratch)) return;

  double newRadius = 0.0;
  // A change solved for the mapped face wins; the representative is tried only when there is none.
  // With neither, newRadius stays 0.
  const ChangedGeomData* change = connections.FindSolvedChange(mapped);
  if (change == nullptr) change = connections.FindSolvedChange(representative);
  if (change != nullptr) {
    LXUtils& lx = changer.GetInteraction()->GetLXUtils();
    const bool torus = lx.GetAnalyticData(mapped, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr) == LX_CLASS_torus;
    // On a torus the tube radius is the minor one. The solved figure is a difference: with
    // m_radius 5 and a change of 2, value is 7, and newRadius becomes 7 if 2 exceeds
    // LooseTolerance. A zero change leaves newRadius at 0, which the code below takes as no new
    // radius.
    const double radiusChange = torus ? change->GetRadiusMinor() : change->GetRadius();
    double value = 0.0;
    if (!DoubleIsZero(radiusChange)) value = radiusChange + m_radius;
    if (std::fabs(value - m_radius) > LooseTolerance) newRadius = value;
  }

  const auto reblend = [&](int32_t blend) {
    // The two lists run in parallel, so a face and its request are pushed together; an invalid tag
    // is dropped before a request is created for it.
    if (!connections.IsValidTopologyEntity(blend)) return;
    KWMFaceChangeData* request = KWMFaceChangeData::Create(changer);
    KWMFaceChangeData::GenerateBlendDataOperation(request, nullptr, m_radius, newRadius, false);
    faces.push_back(blend);
    requests.push_back(request);
  };
  for (const ReblendFace* blend : m_faces) reblend(blend->GetFace());
  if (!DoubleIsZero(newRadius))
    for (int32_t additional : m_additionalFaces) reblend(additional);
}

bool ReblendChain::ConfigureConnectionGetNextSteps(int32_t, std::vector<int32_t>& next,
                                                   ConfigureManager2*) const {
  GetBlendFaces(&next);
  return true;
}

}  // namespace ZEMUNIT015
