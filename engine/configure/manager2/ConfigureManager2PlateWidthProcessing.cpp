// Plate-width processing of algorithm 2: which thickness faces keep a plate's width, and the walk
// from a bend to the configurations of its end caps.
#include <cstdint>
#include <set>
#include <vector>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// An entry is written once; a second write is unexpected and changes nothing.
bool Record(std::map<int, bool>& answers, int face, bool value) {
  // On a repeat, emplace keeps the old entry, so the value returned is the stored one and not
  // necessarily the argument.
  const auto [it, added] = answers.emplace(face, value);
  Assertions::Check(added, "plate-width thickness face recorded twice");
  return it->second;
}

}  // namespace

bool ConfigureManager2::IsPlateWidthThicknessFace(int face) {
  // Both answers are cached, so a face once found not to keep the width is not searched again
  // until the cache is cleared.
  auto cached = m_plateWidthThicknessFaces.find(face);
  if (cached != m_plateWidthThicknessFaces.end()) return cached->second;

  Interaction* session = GetInteraction();
  LXUtils lx;
  Dir normal;
  // The order matters: the plane test also fills in the normal used further down. A face that is
  // not planar, is no thickness face or carries a corner label is recorded as false.
  if (!session->GetAllowCallbackBendConstructions() || !lx.FaceAskPlaneNormal(face, normal, nullptr) ||
      !session->FaceIsThicknessFace(face) || GetFaceCornerLabels().count(face) != 0)
    return Record(m_plateWidthThicknessFaces, face, false);

  const int32_t plate = session->FaceGetPlate(face);
  std::vector<int32_t> joints;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskJoints(session->GetVersion(), plate, &joints, &result);
  // A failed query counts as a plate without joints, which makes the answer false.
  if (result != ZEM::ResultTypeSuccess) joints.clear();

  for (int32_t joint : joints) {
    // This ends the walk over the joints once the face has an entry. The loops inside a joint run
    // on, which is why the write further down checks for an entry again.
    if (m_plateWidthThicknessFaces.count(face) != 0) break;
    const int32_t cpf = session->DetermineCPFForConnector(joint);
    if (cpf == 0) continue;
    std::set<int> caps;
    Dir axis;
    // Only bends whose axis runs along the face normal can have end caps that face the same way as
    // this face.
    if (!GetBendEndCapsForCPF(cpf, caps, axis) || !Dir::IsParallel(axis, normal) || caps.empty())
      continue;
    for (int endCap : caps) {
      Vec inside;
      if (!lx.FaceFindInteriorVec(endCap, inside)) continue;
      Dir endCapNormal;
      lx.FaceEvalCurvatureAtPoint(endCapNormal, endCap, inside, Xform::Identity());
      // The end cap must point to the same side as the face. Normals (0, 0, 1) and (0, 0, -1) give
      // -1 and are skipped, as is a perpendicular pair with 0.
      if (!(Vec::Dot(normal, endCapNormal) > 0.0)) continue;
      std::vector<PlateWidthConfiguration> configurations;
      FindPlateWidthConfigurationsForEndCap(cpf, endCap, configurations);
      for (const PlateWidthConfiguration& configuration : configurations) {
        int candidates[2];
        configuration.GetThicknessFaceCandidates(candidates);
        if ((candidates[0] == face || candidates[1] == face) &&
            GetPurityManager()->IsEntityPureForPlate(face, session->FaceGetPlate(face))) {
          if (m_plateWidthThicknessFaces.count(face) == 0)
            Record(m_plateWidthThicknessFaces, face, true);
        }
      }
    }
  }
  // No joint produced a match, so the negative answer is stored for the next call.
  if (m_plateWidthThicknessFaces.count(face) == 0)
    return Record(m_plateWidthThicknessFaces, face, false);
  return m_plateWidthThicknessFaces[face];
}

void ConfigureManager2::ProcessCPFForPlateWidth(int feature) {
  // The feature is marked before the checks below, so one without a connector or end caps is not
  // tried again either.
  if (!m_processedCPFsForPlateWidth.insert(feature).second) return;
  if (GetInteraction()->DetermineConnectorForCPF(feature) == 0) return;
  std::set<int> endCaps;
  Dir axis;
  if (!GetBendEndCapsForCPF(feature, endCaps, axis)) return;
  for (int endCap : endCaps) ProcessEndCapForPlateWidth(feature, endCap);
}

void ConfigureManager2::ProcessEndCapForPlateWidth(int feature, int endCap) {
  if (!m_plateWidthEndCaps.insert(endCap).second) return;
  std::vector<PlateWidthConfiguration> configurations;
  FindPlateWidthConfigurationsForEndCap(feature, endCap, configurations);
  for (const PlateWidthConfiguration& configuration : configurations) {
    int caps[2];
    configuration.GetEndCaps(caps);
    const int other = caps[0] == endCap ? caps[1] : caps[0];
    // Rules are made from the first end cap of a pair to be visited. For caps 7 and 9, visiting 7
    // finds 9 unseen and creates them; visiting 9 later finds 7 in the set and does not create
    // them twice. The insert at the top of the method is what makes this work.
    if (m_plateWidthEndCaps.count(other) == 0) CreateFullWidthPlateRules(configuration);
  }
}

}  // namespace ZEMUNIT015
