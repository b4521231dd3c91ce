/*
 * Holds the star of one part: a centre element under the null instance, and an element for each
 * instance it was asked to make one for. AddReference brings a piece of the part's geometry into
 * the solver in part space and at the elements, handing the part-space node to the instance
 * elements as source. It reaches only the elements present at the call and refuses an instance
 * that has none, so GetOrMakeStarElement has to run for the instances first.
 */
#include "solver/constructions/BodyStar.h"

#include <algorithm>
#include <vector>

#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

BodyStar::BodyStar(Solver* solver, const ZEMPart& part) : Star(solver), m_part(part) {
  // The centre is made at once because GetStarCentre indexes the map, which would otherwise insert
  // and return a null element.
  GetOrMakeStarElement(nullptr, nullptr);
}

BodyStar::~BodyStar() {
  // The star owns its elements, so pointers handed out by GetStarElement end with it.
  for (auto& entry : m_elements) delete entry.second;
  m_elements.clear();
}

StarElement* BodyStar::GetStarCentre() { return m_elements[nullptr]; }

StarElement* BodyStar::GetOrMakeStarElement(Instance* instance, RTNode* rtNode) {
  // Only instances of this star's part.
  if (instance != nullptr && instance->GetZEMPart() != m_part) return nullptr;
  // An element once made stays: the centre's lines and every RT node's users refer to it.
  auto found = m_elements.find(instance);
  // The rtNode argument matters only when an element is made; an existing element is returned as
  // it is and the argument is ignored.
  if (found != m_elements.end() && found->second != nullptr) return found->second;
  // A new element placed at the instance.
  const Xform* placement = instance != nullptr ? &instance->GetXform() : nullptr;
  auto* element = new StarElement(this, placement, rtNode, nullptr, instance, nullptr, -1);
  // The element enters the map before the section work below, which looks up star elements through
  // the solver.
  m_elements[instance] = element;
  // A section instance's plane follows the instance it cuts.
  if (instance != nullptr && m_solver != nullptr &&
      m_solver->IsASectionInstance(m_part.GetInteraction(), instance)) {
    Reference* plane = m_solver->GetSectionPlaneForInstance(instance);
    Instance* cut = m_solver->GetCutInstance(instance);
    if (plane != nullptr)
      AddTemporaryConstructionForSectionPlane(
          RefDefPair(plane->GetEntityTag(), plane->GetInstance()), cut);
  }
  return element;
}

StarElement* BodyStar::GetStarElement(Instance* instance) const {
  auto found = m_elements.find(instance);
  return found != m_elements.end() ? found->second : nullptr;
}

RTNode* BodyStar::GetRTNode(Instance* instance) const {
  StarElement* element = GetStarElement(instance);
  return element != nullptr ? element->GetRTNode() : nullptr;
}

RTNode* BodyStar::GetOrMakeRTNode(Instance* instance, RTNode* rtNode) {
  if (RTNode* existing = GetRTNode(instance)) return existing;
  StarElement* element = GetOrMakeStarElement(instance, rtNode);
  return element != nullptr ? element->GetRTNode() : nullptr;
}

Set* BodyStar::GetMainSet(Instance* instance) const {
  StarElement* element = GetStarElement(instance);
  return element != nullptr ? element->GetMainSet() : nullptr;
}

void BodyStar::MakePositioning(Instance* instance) {
  if (instance == nullptr) return;
  if (StarElement* element = GetStarElement(instance)) element->MakePositioning();
}

bool BodyStar::AddReference(const RefDefPair& pair, ZEM::ReferenceBehaviour behaviour,
                            GeometrySubtype subtype) {
  const int32_t tag = pair.first;
  // 1-3.
  if (tag == 0) return false;
  // The refusals come before anything is stored, so a false answer leaves the star as it was. The
  // pair's instance may be null, which stands for the centre.
  if (ZEMPart(m_part.GetInteraction(), tag) != m_part) return false;
  if (pair.second != nullptr && pair.second->GetZEMPart() != m_part) return false;
  if (GetStarElement(pair.second) == nullptr) return false;
  const std::pair<int32_t, GeometrySubtype> done(tag, subtype);
  // The plain geometry goes in once, under the first behaviour.
  if (m_behaviours.count(tag) != 0) {
    // If tag 20 comes first with subtype A, its plain geometry and A's construction are added. Tag
    // 20 with subtype B then skips the plain geometry and adds only B's construction, and a repeat
    // with A returns here with nothing done.
    if (m_subtypesDone.count(done) != 0) return true;
  } else {
    // The reference's behaviour, and its part-space node in the system.
    m_behaviours[tag] = behaviour;
    Geometry* partNode = m_solver->GetOrMakeGeometry(RefDefPair(tag, nullptr), true, false);
    if (partNode != nullptr) {
      partNode->AddToQSM();
      // General geometry stays in the part's space.
      if (!Geometry::IsGeneralGeomClassEntity(tag)) {
        for (auto& [instance, element] : m_elements) {
          if (element == nullptr) continue;
          Geometry* node = m_solver->GetOrMakeGeometry(RefDefPair(tag, instance), true, false);
          if (node == nullptr) continue;
          node->AddToQSM();
          // The centre's node gets no source; an instance's node gets the part-space node.
          element->AddGeometry(node, behaviour, instance != nullptr ? partNode : nullptr);
        }
      }
    }
  }
  if (m_subtypesDone.insert(done).second) AddSubtypeConstruction(pair, behaviour, subtype);
  return true;
}

bool BodyStar::AddSubtypeConstruction(const RefDefPair& pair, ZEM::ReferenceBehaviour behaviour,
                                      GeometrySubtype subtype) {
  std::vector<GeometryBase*> given;
  // This only tests that the construction can be made for the caller's pair; the nodes in given
  // are not used below.
  if (!m_solver->GetOrMakeConstructionGeometry(subtype, pair, given)) return false;
  std::vector<GeometryBase*> centre;
  if (!m_solver->GetOrMakeConstructionGeometry(subtype, RefDefPair(pair.first, nullptr), centre))
    return false;
  for (auto& [instance, element] : m_elements) {
    if (element == nullptr) continue;
    std::vector<GeometryBase*> nodes;
    if (!m_solver->GetOrMakeConstructionGeometry(subtype, RefDefPair(pair.first, instance),
                                                 nodes))
      return false;
    for (size_t i = 0; i < nodes.size(); ++i) {
      GeometryBase* source = nullptr;
      // Nodes are matched by index, so the construction must come in the same order for the centre
      // and the instances. If an instance gives three nodes and the centre two, the third has a
      // null source.
      if (instance != nullptr) source = i < centre.size() ? centre[i] : nullptr;
      element->AddGeometry(nodes[i], behaviour, source);
    }
  }
  return true;
}

GeometryBase* BodyStar::AddTemporaryConstructionForSectionPlane(const RefDefPair& plane,
                                                                Instance* cutInstance) {
  // The plane's node.
  Geometry* node = m_solver->GetOrMakeGeometry(plane, true, false);
  if (node == nullptr) return nullptr;
  node->AddToQSM();
  // The section plane's construction geometry.
  GeometryBase* construction = m_solver->CreateSectionPlaneConstructionGeometry(plane, cutInstance);
  if (construction == nullptr) return nullptr;
  construction->AddToQSM();
  // Without the cut instance's star element the construction stands alone.
  BodyStar* star =
      cutInstance != nullptr ? m_solver->GetBodyStar(cutInstance->GetZEMPart()) : nullptr;
  StarElement* element = star != nullptr ? star->GetStarElement(cutInstance) : nullptr;
  if (element == nullptr) return construction;
  // Tied to the element off its centre.
  if (!element->AddNonCentreRTConstraint(construction, node)) return nullptr;
  return construction;
}

}  // namespace ZEMUNIT015
