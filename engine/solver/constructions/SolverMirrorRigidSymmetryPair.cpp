/*
 * Ties the two sides of a mirror together as whole rigid groups instead of reference by reference.
 * Create allocates the pair and runs Make, which builds the groups, picks one point on side 1,
 * reflects it and the plane's axes, and puts two construction lines into a set of each group.
 * Symmetric bonds between matching lines then carry the symmetry over to the groups. The steps
 * depend on each other in that order: lines need the plane's basis, sets need the groups, and the
 * bonds need both lines of a pair. The info strings come last because they touch every line and
 * bond.
 */
#include "solver/constructions/SolverMirrorRigidSymmetryPair.h"

#include <lithocore/lx.h>

#include <string>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "session/Interaction.h"
#include "solver/constructions/MirrorConstructionSupport.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

using mirrorconstruction::GeometryOf;
using mirrorconstruction::TagAndId;

namespace {

// Where the reference's entity is: a face's first parameter-box corner, an edge's middle, a
// vertex's position; the origin otherwise or when the kernel cannot say.
Vec PositionOf(LXUtils& lx, const Reference* reference) {
  // The class of the tag decides how it is read, so a reference to some other kind of entity, such
  // as a datum plane, yields the origin.
  const int32_t entity = reference->GetEntityTag();
  switch (lx.EntityAskClass(entity)) {
    case LX_CLASS_face: {
      std::vector<Vec> corners;
      if (lx.FaceEvalUVBoxPoints(entity, corners) != 0 && !corners.empty()) return corners[0];
      return Vec(0, 0, 0);
    }
    case LX_CLASS_edge: {
      Vec start, middle, end;
      return lx.EdgeEval(entity, start, middle, end) ? middle : Vec(0, 0, 0);
    }
    case LX_CLASS_vertex:
      return lx.VertexAskPosition(entity);
    default:
      return Vec(0, 0, 0);
  }
}

// The basis of the plane the reference stands on: its face's surface, or the plane itself.
void PlaneBasisOf(LXUtils& lx, const Reference* plane, Dir& normal, Dir& reference, Vec& location) {
  const int32_t entity = plane->GetEntityTag();
  if (lx.EntityAskClass(entity) == LX_CLASS_face)
    lx.PlaneAskBasisOfFace(entity, &normal, &reference, &location);
  else
    lx.PlaneAskBasis(entity, normal, reference, location);
}

// Each entry is followed by a comma and a space, the last one too, so the caller can append its
// next sentence directly.
std::string GroupText(const std::vector<Reference*>& references) {
  std::string text;
  for (const Reference* reference : references) text += TagAndId(reference) + ", ";
  return text;
}

}  // namespace

// Make reports failure by a plain false from several places, and deleting the pair here covers
// them all. The delete frees just the record, since the class has no destructor that releases its
// members.
SolverMirrorRigidSymmetryPair* SolverMirrorRigidSymmetryPair::Create(
    Solver* solver, const MirrorRigidSymmetryPairRecord& data) {
  if (solver == nullptr) return nullptr;
  auto* pair = new SolverMirrorRigidSymmetryPair(solver);
  if (pair->Make(data)) return pair;
  delete pair;
  return nullptr;
}

bool SolverMirrorRigidSymmetryPair::Make(const MirrorRigidSymmetryPairRecord& data) {
  Mirror* mirror = data.first;
  const std::vector<Reference*>& side1 = data.second.first;
  const std::vector<Reference*>& side2 = data.second.second;
  // A rigid group for each side.
  m_group1 = m_solver->MakeRigidGroup(side1, nullptr);
  m_group2 = m_solver->MakeRigidGroup(side2, nullptr);
  // Both groups are requested before the plane is looked up, so a mirror without a plane fails
  // after the solver was already asked for them.
  Reference* plane = mirror != nullptr ? mirror->GetMirrorPlaneReference() : nullptr;
  if (plane == nullptr || m_group1 == nullptr || m_group2 == nullptr) return false;
  // The mirror plane's geometry.
  Geometry* planeGeometry = GeometryOf(m_solver, plane);
  // A group is made only from live references, so the first one is there.
  Interaction* session = m_solver->GetInteraction();
  // The local instance backs the reference when there is no session. It must be declared at this
  // level, since lx is used until the plane's basis has been read.
  LXUtils local;
  LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;
  // Side 2 is never measured. Its lines are derived from this point by reflection, so the
  // symmetric bonds start out satisfied by construction wherever side 2's own entities lie.
  const Vec p = PositionOf(lx, side1.front());
  // The plane's normal, reference direction and location.
  Dir n, r;
  Vec location;
  PlaneBasisOf(lx, plane, n, r, location);
  // Construction lines through a point and its mirror image.
  Xform reflection;
  // With equal directions the A and B lines would coincide, and the pair would no longer fix the
  // groups' orientation about that line. A failed reflection ends the work here too, before any
  // line is made.
  if (Vec::IsEqual(n, r) || !Xform::MakeReflection(reflection, location, n)) return false;
  const Vec mirroredP = Xform::TransformedPoint(reflection, p);
  auto line = [this](const Vec& point, const Dir& direction) {
    return m_solver->MakeConstructionGeometryFromDefinition(nullptr, LX_CLASS_line, point,
                                                            direction, 0, 0, 0, true, nullptr);
  };
  // For the plane z = 0 with n = (0,0,1), r = (1,0,0) and p = (2,3,5), the mirrored point is
  // (2,3,-5). Line A2 then runs along (0,0,-1), while B2 keeps (1,0,0) because r lies in the
  // plane.
  m_lineA1 = line(p, n);
  m_lineB1 = line(p, r);
  m_lineA2 = line(mirroredP, Xform::RotateDir(reflection, n));
  m_lineB2 = line(mirroredP, Xform::RotateDir(reflection, r));
  if (m_lineA1 == nullptr || m_lineB1 == nullptr || m_lineA2 == nullptr || m_lineB2 == nullptr)
    return false;
  // The body-level sets of both sides.
  Reference* first = mirror->GetFirstReference();
  // The instance of the mirror's first reference selects the body-level set in both groups. A null
  // instance is passed on as it is.
  Instance* instance = first != nullptr ? first->GetInstance() : nullptr;
  Set* set1 = m_group1->GetBodyLevelSet(instance);
  Set* set2 = m_group2->GetBodyLevelSet(instance);
  if (set1 == nullptr || set2 == nullptr) return false;
  // Membership in the set is what links a line to its group: a bond on the line then acts on the
  // whole rigid set. Both sets are checked beforehand, so lines are never added to one side alone.
  set1->AddGeometry(m_lineA1);
  set1->AddGeometry(m_lineB1);
  set2->AddGeometry(m_lineA2);
  set2->AddGeometry(m_lineB2);
  // Without the plane's node there is nothing to be symmetric about.
  auto symmetry = [this, planeGeometry](GeometryBase* a, GeometryBase* b) -> Bond* {
    if (planeGeometry == nullptr) return nullptr;
    TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeSymmetric,
                                        {a, b, planeGeometry}, 0.0, nullptr, nullptr);
    // The bond joins the solver at once, so bond A is already there if bond B then fails.
    if (bond != nullptr) m_solver->AddBondToQSM(bond);
    return bond;
  };
  m_bondA = symmetry(m_lineA1, m_lineA2);
  m_bondB = symmetry(m_lineB1, m_lineB2);
  if (m_bondA == nullptr || m_bondB == nullptr) return false;
  // Reached only when both bonds exist, so a pair that fails does not fix the mirror's plane
  // through this call.
  mirrorconstruction::FixMirrorPlane(m_solver, mirror);
  SetInfoStrings(data);
  return true;
}

// Dereferences the mirror, the four lines and both bonds without checks, so it may run only after
// Make has tested them. The pair's address in the texts tells apart pairs of the same mirror.
void SolverMirrorRigidSymmetryPair::SetInfoStrings(const MirrorRigidSymmetryPairRecord& data) {
  Mirror* mirror = data.first;
  const std::string of = FormatString(" of SolverMirrorRigidSymmetryPair %p for mirror ",
                                      static_cast<const void*>(this)) +
                         TagAndId(mirror) + ".";
  m_lineA1->SetInfoString("line A in Group1" + of);
  m_lineB1->SetInfoString("line B in Group1" + of);
  m_lineA2->SetInfoString("line A in Group2" + of);
  m_lineB2->SetInfoString("line B in Group2" + of);
  const std::string rest = FormatString(" for SolverMirrorRigidSymmetryPair %p for Mirror ref ",
                                        static_cast<const void*>(this)) +
                           TagAndId(mirror) +
                           ", plane ref: " + TagAndId(mirror->GetMirrorPlaneReference()) +
                           ". Side 1 rigid Group : " + GroupText(data.second.first) +
                           "Side 2 rigid Group : " + GroupText(data.second.second);
  m_bondA->SetInfoString("Symmetry bond A" + rest);
  m_bondB->SetInfoString("Symmetry bond B" + rest);
}

// Holds for each pair that Create returns, because Make succeeds only after testing these same
// members.
bool SolverMirrorRigidSymmetryPair::IsValid() const {
  return m_solver != nullptr && m_bondA != nullptr && m_bondB != nullptr && m_group1 != nullptr &&
         m_group2 != nullptr && m_lineA1 != nullptr && m_lineA2 != nullptr && m_lineB1 != nullptr &&
         m_lineB2 != nullptr;
}

// Any line number other than 0 means B, and any side other than 0 means side 2.
GeometryBase* SolverMirrorRigidSymmetryPair::TestGetLine(int line, int side) const {
  if (line == 0) return side == 0 ? m_lineA1 : m_lineA2;
  return side == 0 ? m_lineB1 : m_lineB2;
}

}  // namespace ZEMUNIT015
