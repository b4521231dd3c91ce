/*
 * Carries a change of one face of a mirrored pair over to the other face. The connection holds
 * just the mirror and two references, and asks them for tags and plane whenever needed, so it
 * follows changes in the model. Propagation finds the partner of the changed face, builds a
 * mirrored or copied request in that face's partition and appends partner and request to parallel
 * lists.
 */
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// The order of the two references is kept from the key, and CloneInto rebuilds the same key from
// these members.
ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionMirrorSymmetryPair(const Key& key)
    : NewConfigureConnection(ConfigureConnectionTypeMirrorSymmetryPair),
      m_mirror(key.first),
      m_first(key.second.first),
      m_second(key.second.second) {}

void ConfigureConnectionMirrorSymmetryPair::GetEntityPair(int32_t& first, int32_t& second) const {
  first = m_first != nullptr ? m_first->GetEntityTag() : 0;
  second = m_second != nullptr ? m_second->GetEntityTag() : 0;
}

// The plane reference may name a planar face or a plane itself. The outputs are written after the
// last test, which is what leaves them untouched on failure.
bool ConfigureConnectionMirrorSymmetryPair::GetMirrorPlane(Vec& location, Dir& normal) const {
  const Reference* plane = m_mirror != nullptr ? m_mirror->GetMirrorPlaneReference() : nullptr;
  if (plane == nullptr) return false;
  LXUtils lx;
  int32_t entity = plane->GetEntityTag();
  // A planar face answers through its surface.
  if (lx.EntityIsFace(entity)) entity = lx.EntityAskGeometry(entity);
  if (entity == 0 || lx.EntityAskClass(entity) != LX_CLASS_plane) return false;
  location = lx.PlaneAskLocation(entity);
  normal = lx.PlaneAskNormal(entity);
  return true;
}

// Two entries are appended in every case, so a missing reference shows up as a 0 in the list.
void ConfigureConnectionMirrorSymmetryPair::GetEntities(std::vector<int32_t>& out) const {
  int32_t first = 0;
  int32_t second = 0;
  GetEntityPair(first, second);
  out.push_back(first);
  out.push_back(second);
}

void ConfigureConnectionMirrorSymmetryPair::
    ConfigureConnectionKWMPropagationWithoutDependentOperations(
        FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
        std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray&, FaceSetMap&,
        FaceSetMap& partners) const {
  if (!Assertions::Check(GetPurity() == ConfigureConnectionPurityStatusPure,
                         "mirror pair: toolkit propagation of a connection that is not pure"))
    return;
  int32_t first = 0;
  int32_t second = 0;
  GetEntityPair(first, second);
  // For the pair 21 and 34, a change of 34 gives partner 21, while a change of 50 gives 0 and ends
  // the call with nothing appended.
  const int32_t partner = face == first ? second : (face == second ? first : 0);
  if (partner == 0 || request == nullptr) return;
  LXUtils lx;
  // The requests are made in the face's own partition.
  const int32_t previous = lx.GetCurrentPartition();
  const int32_t own = lx.EntityAskPartition(face);
  // A face whose partition is answered as 0 leaves the current partition alone. From here on the
  // function must run to its end, since the last line restores the previous partition; that is why
  // the cases below leave by break and not by return.
  const bool switched = own != 0 && own != previous;
  if (switched) lx.PartitionSetCurrent(own);
  Vec location;
  Dir normal;
  // Asked for every kind of request, but a missing plane matters only to transforms and
  // replacements.
  const bool hasPlane = GetMirrorPlane(location, normal);
  auto append = [&](KWMFaceChangeData* made) {
    faces.push_back(partner);
    requests.push_back(made);
  };
  switch (request->GetType()) {
    case KWMFaceChangeTypeTransform:
    case KWMFaceChangeTypeReplace: {
      // A request that cannot be mirrored stays with the face changer unchanged and unused.
      KWMFaceChangeData* made = KWMFaceChangeData::Create(changer);
      const KWM_FACE_change_s& change = request->GetFaceChange();
      // Without a plane the && stops before either generator is called, so the location and normal
      // are not read unset.
      const bool mirrored =
          hasPlane &&
          (request->GetType() == KWMFaceChangeTypeTransform
               ? KWMFaceChangeData::GenerateMirrorSymmetryTransformOperation(
                     made, change.data.transform.transform, location, normal)
               : KWMFaceChangeData::GenerateMirrorSymmetryReplaceOperation(
                     made, request->GetReplacementSurface(),
                     static_cast<unsigned char>(change.data.replace.sense), location, normal));
      if (Assertions::Check(mirrored, "mirror pair: the request cannot be mirrored")) append(made);
      break;
    }
    case KWMFaceChangeTypeDependentOffset:
    case KWMFaceChangeTypeBlend:
    case KWMFaceChangeTypeBlendFlagged: {
      // These kinds need no plane, because the request is duplicated as it stands. For the two
      // blend kinds the pair is also recorded in partners, from the changed face to its partner
      // and not back.
      KWMFaceChangeData* copy = KWMFaceChangeData::DuplicateOperation(changer, request);
      if (Assertions::Check(copy != nullptr, "mirror pair: no copy of the request")) append(copy);
      if (request->GetType() != KWMFaceChangeTypeDependentOffset) partners[face].insert(partner);
      break;
    }
    // Nothing is appended for other kinds, and the partition is still restored below.
    default:
      Assertions::Check(false, "mirror pair: a request of a kind it cannot mirror");
      break;
  }
  if (switched) lx.PartitionSetCurrent(previous);
}

void ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  ConfigureConnectionKWMPropagationWithoutDependentOperations(
      changer, face, request, faces, requests, connections, groups, partners);
}

bool ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionGetNextSteps(
    int32_t entity, std::vector<int32_t>& next, ConfigureManager2*) const {
  // A face outside the pair adds no step, yet the answer is still true.
  int32_t first = 0;
  int32_t second = 0;
  GetEntityPair(first, second);
  if (entity == first)
    next.push_back(second);
  else if (entity == second)
    next.push_back(first);
  return true;
}

bool ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionIsConfigured(Solver* solver) const {
  // Without a solver the pair counts as configured. The solver is asked about the mirror together
  // with both references, not about the mirror alone.
  bool configured = true;
  if (solver != nullptr && !solver->IsConfigured(m_mirror, {m_first, m_second}, configured))
    AssertConfiguredUnknown();
  return configured;
}

void ConfigureConnectionMirrorSymmetryPair::CloneInto(ConfigureConnectionArray& target) const {
  target.AddConfigureConnectionMirrorSymmetryPair(new ConfigureConnectionMirrorSymmetryPair(*this),
                                                  {m_mirror, {m_first, m_second}});
}

}  // namespace ZEMUNIT015
