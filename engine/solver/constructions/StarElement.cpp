#include "solver/constructions/StarElement.h"

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/constructions/Star.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

StarElement::StarElement(Star* star, const Xform* placement, RTNode* rtNode, Set* set,
                         Instance* instance, Pattern* pattern, int32_t occurrence)
    : SolverConstruction(star->GetSolver()),
      m_star(star),
      m_instance(instance),
      m_pattern(pattern),
      m_occurrence(occurrence) {
  DimSys* dimSys = m_solver->GetDimSys();
  // Where the lines go: the origin and the x and y axes, placed.
  Vec location(0, 0, 0);
  Dir x(1, 0, 0);
  Dir y(0, 1, 0);
  if (placement != nullptr) {
    location = Xform::TransformedPoint(*placement, Vec(0, 0, 0));
    x = Xform::RotateDir(*placement, Vec(1, 0, 0));
    y = Xform::RotateDir(*placement, Vec(0, 1, 0));
  }
  // The orientation lines.
  m_firstLine = GLine::Create(dimSys, location, x, nullptr, nullptr);
  m_secondLine = GLine::Create(dimSys, location, y, nullptr, nullptr);
  for (GLine* line : {m_firstLine, m_secondLine}) {
    line->AddUser(this);
    line->AddToQSM();
  }
  // The main set, fixed until positioning geometry frees it.
  Set* main = set != nullptr ? set : Set::Create(dimSys, true);
  main->AddGeometry(m_firstLine);
  main->AddGeometry(m_secondLine);
  main->Fix(true);
  // A centre stops here.
  if (placement == nullptr) return;
  // The placement's transform node.
  m_rtNode = rtNode != nullptr ? rtNode : RTNode::Create(dimSys, *placement);
  m_rtNode->AddUser(this);
  m_rtNode->AddToQSM();
  // Tied to the centre's lines.
  StarElement* centre = m_star->GetStarCentre();
  AddRTConstraint(centre->m_firstLine, m_firstLine, true);
  AddRTConstraint(centre->m_secondLine, m_secondLine, true);
}

StarElement::StarElement(Star* star, const Xform* placement, Set*, GLine* first, GLine* second)
    : SolverConstruction(star->GetSolver()),
      m_star(star),
      m_firstLine(first),
      m_secondLine(second) {
  if (placement == nullptr) return;
  m_rtNode = RTNode::Create(m_solver->GetDimSys(), *placement);
  m_rtNode->AddUser(this);
  m_rtNode->AddToQSM();
  StarElement* centre = m_star->GetStarCentre();
  AddRTConstraint(centre->m_firstLine, first, true);
  AddRTConstraint(centre->m_secondLine, second, true);
}

bool StarElement::AddSupports(GNode*) {
  if (m_instance != nullptr) return m_solver->AddSupportsFromInstance(m_instance);
  if (m_pattern != nullptr) return m_solver->AddSupportsFromStarElement(this, m_occurrence, false);
  return true;
}

bool StarElement::AddDirectConditions(GNode*) { return true; }

bool StarElement::AddSupportsForRTNode() {
  return m_instance == nullptr || m_solver->AddSupportsFromInstance(m_instance);
}

bool StarElement::IsStarCentre() const { return m_star->GetStarCentre() == this; }

void StarElement::AddGeometry(GeometryBase* geometry, ZEM::ReferenceBehaviour behaviour,
                              GeometryBase* source) {
  const bool positioning = behaviour == ZEM::ReferenceBehaviourPositioning;
  if (positioning) {
    m_solver->UnionGeometryWithSet(GetMainSet(), geometry);
    if (!IsStarCentre()) MakePositioning();
  }
  if (source != nullptr) AddRTConstraint(source, geometry, positioning);
}

void StarElement::AddRTConstraint(GeometryBase* centreSide, GeometryBase* elementSide,
                                  bool flag) {
  std::vector<GeometryBase*> geoms = {centreSide, elementSide};
  RTConstraint* constraint = RTConstraint::Create(m_solver->GetDimSys(), m_rtNode, geoms, flag);
  if (constraint == nullptr) return;
  m_solver->AddBondToQSM(constraint);
  m_rtConstraints.push_back(constraint);
}

void StarElement::AddRTConstraints(const LinePair& centreSide, const LinePair& elementSide) {
  AddRTConstraint(centreSide.first, elementSide.first, false);
  AddRTConstraint(centreSide.second, elementSide.second, false);
}

bool StarElement::AddNonCentreRTConstraint(GeometryBase* centreSide, GeometryBase* elementSide) {
  if (IsStarCentre()) return false;
  AddRTConstraint(centreSide, elementSide, false);
  return true;
}

StarElement::LinePair StarElement::MakeOrientationLinePair() {
  DimSys* dimSys = m_solver->GetDimSys();
  GLine* made[2] = {nullptr, nullptr};
  GLine* own[2] = {m_firstLine, m_secondLine};
  for (int i = 0; i < 2; ++i) {
    Vec location;
    Dir direction;
    own[i]->GetLocation(location, true);
    own[i]->GetDirection(direction, true);
    made[i] = GLine::Create(dimSys, location, direction, nullptr, nullptr);
    made[i]->AddToQSM();
  }
  m_additionalLines.emplace_back(made[0], made[1]);
  return m_additionalLines.back();
}

void StarElement::AddPairToSet(Set* set, const LinePair& lines) {
  set->AddGeometry(lines.first);
  set->AddGeometry(lines.second);
}

void StarElement::GetOrMakeOrientationLinesInSets(Set* centreSet, Set* elementSet,
                                                  LinePair* centreLines,
                                                  LinePair* elementLines) {
  // The centre's pair in the centre set, made when it has none there.
  StarElement* centre = m_star->GetStarCentre();
  LinePair centrePair(nullptr, nullptr);
  bool madeNew = false;
  if (centre->m_firstLine != nullptr && centre->m_firstLine->GetSet() == centreSet) {
    centrePair = centre->GetOrientationLines();
  } else {
    for (const LinePair& pair : centre->m_additionalLines)
      if (pair.first->GetSet() == centreSet) {
        centrePair = pair;
        break;
      }
  }
  if (centrePair.first == nullptr) {
    centrePair = centre->MakeOrientationLinePair();
    AddPairToSet(centreSet, centrePair);
    madeNew = true;
  }
  // The centre lines.
  if (centreLines != nullptr) *centreLines = centrePair;
  if (elementSet == nullptr || elementSet == centreSet) return;
  // An existing pair of this element in the element set, tied to the centre's pair; the last
  // one confirmed wins.
  if (!madeNew) {
    LinePair confirmed(nullptr, nullptr);
    std::list<LinePair> candidates = {GetOrientationLines()};
    candidates.insert(candidates.end(), m_additionalLines.begin(), m_additionalLines.end());
    for (const LinePair& pair : candidates) {
      if (pair.first == nullptr || pair.first->GetSet() != elementSet) continue;
      for (Bond* bond : m_rtConstraints) {
        if (bond->GetNumGeoms() == 2 && bond->GetGeom(0) == centrePair.first &&
            bond->GetGeom(1) == pair.first) {
          confirmed = pair;
          break;
        }
      }
    }
    if (confirmed.first != nullptr) {
      if (elementLines != nullptr) *elementLines = confirmed;
      return;
    }
  }
  // A new pair on this element, in the element set, tied to the centre's.
  LinePair pair = MakeOrientationLinePair();
  AddPairToSet(elementSet, pair);
  AddRTConstraint(centrePair.first, pair.first, false);
  AddRTConstraint(centrePair.second, pair.second, false);
  if (elementLines != nullptr) *elementLines = pair;
}

void StarElement::DefineRTConstraintsFromCentreChildPatternStarToRigidSetOnParentPatternStar(
    StarElement* childCentre, StarElement* parent, Set* rigidSet) {
  // Without lines on either side there is nothing to tie.
  if (childCentre == nullptr || parent == nullptr || rigidSet == nullptr ||
      parent->m_rtNode == nullptr)
    return;
  double matrix[4][4];
  parent->m_rtNode->GetInitialXform(matrix);
  const Xform transform = Xform::FromMatrix4x4(&matrix[0][0]);
  GLine* first = nullptr;
  GLine* second = nullptr;
  if (childCentre->GetMainSet() != nullptr) {
    first = childCentre->m_firstLine;
    second = childCentre->m_secondLine;
  }
  if (first == nullptr || second == nullptr) return;
  LinePair made(nullptr, nullptr);
  rigidSet->MakeOrientationLinesFromGeoms(first, second, transform, made);
  if (made.first == nullptr || made.second == nullptr) return;
  parent->m_additionalLines.push_back(made);
  parent->AddRTConstraint(first, made.first, false);
  parent->AddRTConstraint(second, made.second, false);
}

void StarElement::MakePositioning() {
  if (Set* main = GetMainSet()) main->Fix(false);
  if (m_rtNode != nullptr) {
    // Other users are expected to be elements; anything else is left alone.
    for (DimSysGNodeUser* user : m_rtNode->GetUsers()) {
      auto* element = dynamic_cast<StarElement*>(user);
      if (element == nullptr || element == this) continue;
      if (Set* main = element->GetMainSet()) main->Fix(false);
    }
  }
  if (m_solver->GetKSVEmulator() != nullptr && m_rtNode != nullptr)
    m_solver->AddToKSVEmulator(m_rtNode);
}

Set* StarElement::GetMainSet() const {
  return m_firstLine != nullptr ? m_firstLine->GetSet() : nullptr;
}

RTConstraint* StarElement::GetRTCon(RefDefPair pair) const {
  for (Bond* bond : m_rtConstraints) {
    if (bond->GetNumGeoms() != 2) continue;
    for (int i = 0; i < 2; ++i) {
      auto* geometry = dynamic_cast<Geometry*>(bond->GetGeom(i));
      if (geometry != nullptr && geometry->GetEntityTag() == pair.first &&
          geometry->GetInstance() == pair.second)
        return static_cast<RTConstraint*>(bond);
    }
  }
  return nullptr;
}

}  // namespace ZEMUNIT015
