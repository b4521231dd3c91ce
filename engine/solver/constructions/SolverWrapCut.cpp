/*
 * Builds the flattened space of a wrap cut from its tree, whose rows hold a parent plate, a child
 * plate and a connector. The parent of the first row is the base plate, whose geometry stands for
 * itself, while a child plate gets a link, a star and transformed copies. Build prepares the
 * behaviour set and its axis plane, then makes links and stars row by row, and last the geometry
 * of the cut faces, which depends on those stars. The maps filled on the way answer the later
 * queries by plate, face or connector.
 */
#include "solver/constructions/SolverWrapCut.h"

#include <lithocore/lx_tokens.h>

#include <string>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/PlateStarLink.h"
#include "solver/constructions/SinglePlateStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {
// Goes in front of the info string of the axis plane copy, its bond and the thickness face copies;
// the connector axis copies keep the string they come with.
constexpr const char* kBehaviourPrefix = "wrap cut behavior - ";
}  // namespace

SolverWrapCut* SolverWrapCut::CreateSolverWrapCut(WrapCut* wrapCut,
                                                  const std::vector<int>& operationConnectors,
                                                  Solver* solver, Interaction* session,
                                                  ZEM::ResultType& result) {
  auto* made = new SolverWrapCut(session, wrapCut, operationConnectors, solver);
  result = ZEM::ResultTypeSuccess;
  made->Build(result);
  if (result != ZEM::ResultTypeSuccess) {
    // What it built may be a user of nodes that stay in the dimension system.
    solver->RetireSolverWrapCut(made);
    return nullptr;
  }
  return made;
}

// A link or star sits either in its map or in the retired list, not in both, so the four loops
// delete it once. Code that moves one to a retired list must also take it out of the map or
// overwrite its slot.
SolverWrapCut::~SolverWrapCut() {
  for (auto& [plate, link] : m_plateStarLinks) delete link;
  for (auto& [plate, star] : m_singlePlateStars) delete star;
  for (PlateStarLink* link : m_retiredLinks) delete link;
  for (SinglePlateStar* star : m_retiredStars) delete star;
  m_plateStarLinks.clear();
  m_singlePlateStars.clear();
}

// Answers 0 when the tree is empty or its first row is shorter than three; MakeBehaviourAxisPlane
// reads 0 as no connector.
int SolverWrapCut::GetSupportingConnector() const {
  return !m_tree.empty() && m_tree.front().size() > 2 ? m_tree.front()[2] : 0;
}

void SolverWrapCut::Build(ZEM::ResultType& result) {
  m_tree.clear();
  if (m_wrapCut != nullptr) m_wrapCut->GetPlatePlateConnectorTree(m_tree);
  m_basePlate = !m_tree.empty() && !m_tree.front().empty() ? m_tree.front()[0] : 0;
  if (m_behaviourSet == nullptr) {
    m_behaviourSet = Set::Create(m_solver->GetDimSys(), true);
    // Already there: the add does nothing.
    m_behaviourSet->AddToQSM();
  }
  // Needs the base plate and the behaviour set from the lines above. When it gives up early, the
  // build still goes on and the result is not touched.
  MakeBehaviourAxisPlane();

  // For rows {10, 20, 5} and {20, 30, 6} the base plate is 10, and links and stars are stored
  // under 20 and 30. A row with fewer than three entries is skipped.
  for (const std::vector<int32_t>& entry : m_tree) {
    if (entry.size() < 3) continue;
    const int parent = entry[0];
    const int child = entry[1];
    auto* link = new PlateStarLink(this, child, parent);
    link->Initialise(this, result);
    if (result == ZEM::ResultTypeSuccess) link->Build(result);
    if (result != ZEM::ResultTypeSuccess) {
      m_retiredLinks.push_back(link);
      break;
    }
    // A child that comes up in a second row takes over the slot; the earlier link is only retired,
    // so it stays alive until the destructor.
    PlateStarLink*& held = m_plateStarLinks[child];
    if (held != nullptr) m_retiredLinks.push_back(held);
    held = link;

    auto* star = new SinglePlateStar(m_solver);
    star->SetOwner(this);
    star->SetPlate(child);
    star->Build(result);
    if (result != ZEM::ResultTypeSuccess) {
      m_retiredStars.push_back(star);
      break;
    }
    SinglePlateStar*& heldStar = m_singlePlateStars[child];
    if (heldStar != nullptr) m_retiredStars.push_back(heldStar);
    heldStar = star;

    // The link's own connector wins over the one in the row, and its tag becomes the key of both
    // axis maps.
    const int connector =
        link->GetConnector() != nullptr ? link->GetConnector()->GetConnectorTag() : entry[2];
    // One axis per connector: the first row that yields a copy wins, and later rows with the same
    // connector add nothing to the set.
    if (m_behaviourSetAxes.count(connector) != 0) continue;
    GeometryBase* axis = link->GetParentFlattenedFrame().xLine;
    GeometryBase* copy = nullptr;
    if (axis == nullptr || !m_solver->ConstructGeometryCopy(axis, copy, nullptr) || copy == nullptr)
      continue;
    // Reached only with a copy in hand, so both axis maps gain the connector together. No bond is
    // made here between the copy and the flattened axis.
    m_behaviourSet->AddGeometry(copy);
    m_behaviourGeometries.push_back(copy);
    m_behaviourSetAxes[connector] = copy;
    m_flattenedConnectorAxes[connector] = axis;
  }
  // Also after a failure: the copies of what was built are asked for.
  MakeCutFaceFlattenedGeometries();
  // Must follow the cut face step, because it copies from the flattened geometries which that step
  // records.
  MakeThicknessFaceCopies();
}

void SolverWrapCut::MakeBehaviourAxisPlane() {
  Plate* plate = m_solver->FindPlate(m_basePlate);
  const int connector = GetSupportingConnector();
  if (plate == nullptr || connector == 0) return;
  GeometryBase* axisPlane = plate->GetAxisPlane(connector);
  if (axisPlane == nullptr) return;
  GeometryBase* copy = nullptr;
  if (!m_solver->ConstructGeometryCopy(axisPlane, copy, nullptr) || copy == nullptr) return;
  SetBehaviourInfoString(copy, kBehaviourPrefix);
  m_behaviourSet->AddGeometry(copy);
  m_behaviourGeometries.push_back(copy);
  m_behaviourAxisPlaneCopy = copy;
  // Ties the copy in the behaviour set to the plate's own axis plane. The copy is stored before
  // this, so it stays in the set when the bond is refused.
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident, axisPlane,
                                      copy, 0.0, nullptr);
  if (bond == nullptr) return;
  SetBehaviourInfoString(bond, kBehaviourPrefix);
  m_solver->AddBondToQSM(bond);
}

void SolverWrapCut::MakeCutFaceFlattenedGeometries() {
  if (m_wrapCut == nullptr) return;
  std::vector<int32_t> faces;
  m_wrapCut->GetCutFaces(faces);
  for (int32_t face : faces) {
    // Looks the face's node up without making one; a null node is passed on, and for a face of the
    // base plate it becomes the recorded result.
    GeometryBase* node = m_solver->FindGeometry(RefDefPair(face, nullptr), true);
    GetOrMakeGeometryForLXEntityInFlattenedSpace(face, node);
  }
}

void SolverWrapCut::MakeThicknessFaceCopies() {
  if (m_wrapCut == nullptr) return;
  LXUtils& lx = m_session->GetLXUtils();
  std::vector<int32_t> faces;
  m_wrapCut->GetCutFaces(faces);
  for (int32_t face : faces) {
    // A face is copied only if it has no copy yet, is a thickness face, is planar or cylindrical,
    // and has non-null flattened geometry. Others are passed over without an error.
    if (m_thicknessFaceCopies.count(face) != 0) continue;
    if (!m_session->FaceIsThicknessFace(face)) continue;
    if (!lx.EntityIsPlanarFace(face) && lx.EntityAskGeometryClass(face) != LX_CLASS_cyl) continue;
    auto flattened = m_flattenedGeometries.find(face);
    if (flattened == m_flattenedGeometries.end() || flattened->second == nullptr) continue;
    GeometryBase* copy = nullptr;
    if (!m_solver->ConstructGeometryCopy(flattened->second, copy, nullptr) || copy == nullptr)
      continue;
    SetBehaviourInfoString(copy, kBehaviourPrefix);
    m_behaviourGeometries.push_back(copy);
    m_behaviourSet->AddGeometry(copy);
    m_thicknessFaceCopies[face] = copy;
  }
}

GeometryBase* SolverWrapCut::GetOrMakeGeometryForLXEntityInFlattenedSpace(
    int32_t entity, GeometryBase* realSpaceGeometry) {
  // A null result is recorded too and returned by later calls, so the star of the entity's plate
  // has to be in place before the first request.
  auto known = m_flattenedGeometries.find(entity);
  if (known != m_flattenedGeometries.end()) return known->second;
  GeometryBase* result = nullptr;
  const int plate = GetPlateOfEntity(entity);
  // On the base plate the real-space geometry is itself the answer. On a plate with a star a new
  // node is made under the star's flattened transform, and for other plates the result stays null.
  if (plate == m_basePlate) {
    result = realSpaceGeometry;
  } else if (SinglePlateStar* star = GetSinglePlateStar(plate)) {
    const Xform transform = star->GetFlattenedTransform();
    Geometry* node = Geometry::Create(m_solver->GetDimSys(), entity, transform,
                                      m_solver->UseFaceNormalForPlanarFace(entity), nullptr);
    if (node != nullptr) {
      node->SetInfoString("geom copy in flattened space");
      node->AddToQSM();
      star->GetFlattenedGeometries().push_back(node);
      // Pairs the new node with its real-space geometry in the flattened element; without such an
      // element the node is still made, listed with the star and returned.
      if (StarElement* element = star->GetFlattenedElement())
        element->AddGeometry(node, ZEM::ReferenceBehaviourModelling, realSpaceGeometry);
    }
    result = node;
  }
  m_flattenedGeometries[entity] = result;
  return result;
}

// A thickness face answers its own plate. Otherwise the first reference of the equivalence class
// headed by the entity is followed recursively, and 0 means that no plate was found.
int SolverWrapCut::GetPlateOfEntity(int entity) {
  if (m_session->GetLXUtils().EntityIsFace(entity) && m_session->FaceIsThicknessFace(entity))
    return m_session->FaceGetPlate(entity);
  EquivalenceClass* equivalenceClass = nullptr;
  if (m_session->IsEntityReferenceEquivalenceClassHead(entity, &equivalenceClass) &&
      equivalenceClass != nullptr) {
    std::vector<RefDefPair> references;
    equivalenceClass->GetAllReferences(references, false);
    if (!references.empty()) return GetPlateOfEntity(references.front().first);
  }
  return 0;
}

// The old text is read first and kept behind the prefix, so a second call on the same node would
// put the prefix there twice.
void SolverWrapCut::SetBehaviourInfoString(Node* node, const char* prefix) {
  if (node == nullptr) return;
  std::string existing;
  node->GetInfoString(existing);
  node->SetInfoString(std::string(prefix) + existing);
}

SinglePlateStar* SolverWrapCut::GetSinglePlateStar(int plate) const {
  auto found = m_singlePlateStars.find(plate);
  return found != m_singlePlateStars.end() ? found->second : nullptr;
}

PlateStarLink* SolverWrapCut::GetPlateStarLink(int plate) const {
  auto found = m_plateStarLinks.find(plate);
  return found != m_plateStarLinks.end() ? found->second : nullptr;
}

void SolverWrapCut::TestGetBasePlateAndSupportingConnectorForBehaviour(Plate*& plate,
                                                                      int& connector) const {
  plate = m_solver->FindPlate(m_basePlate);
  connector = GetSupportingConnector();
}

bool SolverWrapCut::GetBehaviourSetAxisAndCopyForConnector(int connector,
                                                           GeometryBase*& behaviourSetAxis,
                                                           GeometryBase*& flattenedAxis) const {
  auto axis = m_behaviourSetAxes.find(connector);
  if (axis == m_behaviourSetAxes.end()) return false;
  behaviourSetAxis = axis->second;
  auto flattened = m_flattenedConnectorAxes.find(connector);
  if (flattened != m_flattenedConnectorAxes.end()) flattenedAxis = flattened->second;
  return true;
}

bool SolverWrapCut::GetThicknessFaceCopy(int face, GeometryBase*& copy) const {
  auto found = m_thicknessFaceCopies.find(face);
  if (found == m_thicknessFaceCopies.end()) return false;
  copy = found->second;
  return true;
}

bool SolverWrapCut::GetThicknessFaceAndCopyGeometries(int face,
                                                      GeometryBase*& thicknessFaceGeometry,
                                                      GeometryBase*& copy) const {
  // The copy is written here, before the face's own node is looked up. A false answer from the
  // last line therefore comes with both outputs written, unlike the one from this line.
  if (!GetThicknessFaceCopy(face, copy)) return false;
  // Among all nodes: one kept for another entity counts as well.
  thicknessFaceGeometry = m_solver->FindGeometry(RefDefPair(face, nullptr), true);
  return copy != nullptr && thicknessFaceGeometry != nullptr;
}

}  // namespace ZEMUNIT015
