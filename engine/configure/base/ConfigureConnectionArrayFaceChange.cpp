// What the connection array answers a face changer: coincident groups, the entity check, the
// dependent-chamfer connections of its chamfer chains, and the propagation of changes through
// the connections registered for the changed faces.
#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/ReblendChain.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

// Adds the dependent-chamfer connections that are missing, answers questions about single faces
// and tags, and carries changes from faces to the faces connected with them. The propagation finds
// its way through the index of connections by master face, so connections must be registered
// before it runs. It also leaves a used mark on the connections it went through, which stays until
// ClearUsedInKWMPropagationFlags takes it off. The reblend decision works from the solved changes
// instead and alters nothing in the array.
void ConfigureConnectionArray::AddDependentChamferConnections(
    const std::vector<std::vector<ChamferDataUnit>>& chains) {
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain) {
      auto entry = m_dependentChamferConnections.find(chamfer.GetChamferEntity());
      // An entry that holds null counts as missing, so its chamfer still gets a connection.
      if (entry != m_dependentChamferConnections.end() && entry->second != nullptr) continue;
      AddDependentChamferConnection(new DependentChamferConnection(chamfer));
    }
}

bool ConfigureConnectionArray::CoincidentControlContainsFace(int32_t face,
                                                             CoincidentControlData* out) const {
  const CoincidentControlData* control = nullptr;
  if (!m_coincidentControls.ContainsFace(face, &control)) return false;
  // The result can be true with out left as it was, when the lookup succeeds but hands back no
  // control.
  if (out != nullptr && control != nullptr) *out = *control;
  return true;
}

bool ConfigureConnectionArray::IsValidTopologyEntity(int32_t tag) const {
  LXUtils lx;
  // With the check off a tag's liveness is not asked, and whatever is not geometry passes.
  if (m_validateEntities && !lx.EntityIs(tag)) return false;
  return !lx.EntityIsGeom(tag);
}

bool ConfigureConnectionArray::ShouldReblendFace(int32_t face, ReblendChain* chain) const {
  // The chain is copied out before the decision is made, so a caller can receive it together with
  // a false answer.
  if (!m_reblendChains.ContainsTagAsBlend(face, chain)) return false;
  const ChangedGeomData* change = FindSolvedChange(face);
  if (change == nullptr) return true;
  // A blend without a solved change is reblended, while one moved without scaling keeps its solved
  // position. Only a scaled change goes on to the tests below.
  if (!LXUtils::XformIsScaled(change->GetTransform())) return false;
  constexpr double kPi = 3.141592653589793;
  ReblendChain held;
  m_reblendChains.ContainsTagAsBlend(face, &held);
  // From here on only a single cylindrical blend face between two supports, each a plane or a
  // cylinder, can avoid the reblend. Each test that does not fit this case, or cannot be computed,
  // answers true.
  if (held.GetBlendFaces(nullptr) != 1) return true;
  if (GeometryData(RefDefPair(face, nullptr)).GetEffectiveGeomType() !=
      ZEM::GeometricFindGeometryTypeCylinder)
    return true;
  LXUtils lx;
  double uSize = 0.0;
  double vSize = 0.0;
  lx.FaceAskUVBoxSize(face, uSize, vSize);
  if (uSize > kPi) return true;
  std::vector<int32_t> supports;
  if (!m_reblendChains.ContainsTagAsDependentBlend(face, supports, nullptr) ||
      supports.size() != 2)
    return true;
  GeometryData geometry[2];
  for (int i = 0; i < 2; ++i) {
    geometry[i] = GeometryData(RefDefPair(supports[i], nullptr));
    const ZEM::GeometricFindGeometryType kind = geometry[i].GetEffectiveGeomType();
    if (kind != ZEM::GeometricFindGeometryTypePlane &&
        kind != ZEM::GeometricFindGeometryTypeCylinder)
      return true;
  }
  const GeometryData blend(RefDefPair(face, nullptr));
  double angle = 0.0;
  if (!ComputeTangentContactAngle(blend, geometry[0], geometry[1], angle)) return true;
  // An angle of 3π/2 from the first support to the second is π/2 from the second to the first.
  // Both arrays are swapped together because the loop below looks up the change by supports[i] and
  // applies it to geometry[i].
  if (angle > kPi) {
    std::swap(supports[0], supports[1]);
    std::swap(geometry[0], geometry[1]);
  }
  // The supports in the order that spans the blend's arc; moved by the solution, contact lines
  // half a turn or more apart leave the blend as the solution moved it.
  const auto moved = [](const GeometryData& data, const ChangedGeomData& solved) {
    return data.Transform(Xform::FromMatrix4x4(&solved.GetTransform().matrix[0][0]));
  };
  for (int i = 0; i < 2; ++i) {
    const ChangedGeomData* supportChange = FindSolvedChange(supports[i]);
    // A support without a solved change stays where it is, and the angle is then measured against
    // its present geometry.
    if (supportChange != nullptr) geometry[i] = moved(geometry[i], *supportChange);
  }
  if (!ComputeTangentContactAngle(moved(blend, *change), geometry[0], geometry[1], angle))
    return true;
  // The supports are not swapped again after the move, so an angle that has grown past π shows as
  // such. A moved angle of π/2 gives true; exactly π gives false, as the small margin counts it as
  // a half turn.
  return angle < kPi - 1e-11;
}

void ConfigureConnectionArray::PropagateFaceChangeOperations(
    FaceChanger& faceChanger, const std::vector<int32_t>& faces,
    const std::vector<KWMFaceChangeData*>& operations, std::vector<int32_t>& outFaces,
    std::vector<KWMFaceChangeData*>& outOperations,
    std::map<int32_t, std::set<int32_t>>& equivalentFaces,
    std::map<int32_t, std::set<int32_t>>& dependentFaces, int mode) {
  if (!Assertions::Check(mode == 0 || mode == 1, "face-change propagation mode is 0 or 1")) return;
  std::vector<int32_t> waveFaces = faces;
  std::vector<KWMFaceChangeData*> waveOperations = operations;
  // The used-in-propagation marks end the waves: a connection derives once per face changer.
  while (!waveFaces.empty()) {
    std::vector<int32_t> nextFaces;
    std::vector<KWMFaceChangeData*> nextOperations;
    // Faces and operations are paired by index, so entries of the longer list without a partner
    // are ignored.
    const size_t count = std::min(waveFaces.size(), waveOperations.size());
    for (size_t i = 0; i < count; ++i) {
      KWMFaceChangeData* operation = waveOperations[i];
      if (operation == nullptr || operation->GetType() == KWMFaceChangeTypeUnset) continue;
      auto registered = m_dependentObjects.find(waveFaces[i]);
      if (registered == m_dependentObjects.end()) continue;
      // A copy: a derivation may register connections of its own.
      const ConnectionList connectionsOfFace = registered->second;
      for (const ConfigureConnection* connection : connectionsOfFace) {
        if (connection == nullptr || connection->IsRedundant() ||
            connection->IsUsedInKWMPropagation())
          continue;
        std::vector<int32_t> derivedFaces;
        std::vector<KWMFaceChangeData*> derivedOperations;
        if (mode == 0)
          connection->ConfigureConnectionKWMPropagationWithoutDependentOperations(
              faceChanger, waveFaces[i], operation, derivedFaces, derivedOperations, *this,
              equivalentFaces, dependentFaces);
        else
          connection->ConfigureConnectionKWMPropagationWithoutChainOperations(
              faceChanger, waveFaces[i], operation, derivedFaces, derivedOperations, *this,
              equivalentFaces, dependentFaces);
        const size_t derived = std::min(derivedFaces.size(), derivedOperations.size());
        // A connection that derives nothing stays unmarked and can be tried again from another of
        // its faces, in this wave or a later one.
        if (derived == 0) continue;
        connection->SetUsedInKWMPropagationFlag(true);
        for (size_t k = 0; k < derived; ++k) {
          const int32_t face = derivedFaces[k];
          KWMFaceChangeData* derivedOperation = derivedOperations[k];
          // Each derived pair enters the next wave, even when it is not reported. A face that
          // fails the topology test can still lead to further connections, and a null operation is
          // dropped when its turn comes.
          nextFaces.push_back(face);
          nextOperations.push_back(derivedOperation);
          if (derivedOperation == nullptr || !IsLiveTopology(face)) continue;
          derivedOperation->SetIsFromZEMOperation(false);
          derivedOperation->SetSourceConnection(connection);
          outFaces.push_back(face);
          outOperations.push_back(derivedOperation);
        }
      }
    }
    // If A's connection derives B and B's derives C, the waves are A, B, C and then an empty one,
    // which ends the loop. The output holds B and C, but not the starting face A.
    waveFaces.swap(nextFaces);
    waveOperations.swap(nextOperations);
  }
}

}  // namespace ZEMUNIT015
