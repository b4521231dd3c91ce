// Which side of each geometry a distance keeps: a distance between faces has no sign of its
// own, so equal-distance constraints and offset bonds carry a half space per geometry, chosen
// from the relation's reference senses, the faces' orientation, the sign of the value and the
// entities being replaced.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include "foundation/Assertions.h"
#include "foundation/IsSecondFaceBehindFirst.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/Geometry.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {
// Offsets below this count as not positive, so 0 and 1e-9 turn the sides just as -5 does, while
// 0.001 does not.
constexpr double kGlobalTolerance = 1e-8;

// A set flag is half space 1 and a clear one is 2, so flags (true, false) put the first geometry
// on side 1 and the second on side 2.
DimSysHalfSpace SideOf(bool flag) { return static_cast<DimSysHalfSpace>(flag ? 1 : 2); }

// Zero has no sign here: 3 and -5 are opposite, 0 and -5 are not.
bool OppositeSigns(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }

bool Holds(const std::vector<Reference*>& references, const Reference* reference) {
  for (const Reference* held : references)
    if (held == reference) return true;
  return false;
}

// Every output is passed as null because only the returned class is wanted.
int32_t ClassOf(LXUtils& lx, int32_t tag) {
  return lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
}

// The sides cannot be told when exactly one of the pair is being replaced by a surface of
// another class.
bool SidesCanBeTold(Solver& solver, Geometry* first, Geometry* second, int kernelClass,
                    bool& replaced, int& which) {
  // The call also fills the flag and index that callers later hand to
  // ToggleHalfSpaceForReplacement, so this test must run before any toggling.
  int replacementClass = 0;
  replaced = solver.IsOneOfGeometriesBeingReplaced(first, second, which, replacementClass);
  return !replaced || replacementClass == kernelClass;
}

// A face running against its surface turns its flag, unless it is a plane whose face normal is
// used as it is.
void TurnForReversedFaces(Solver& solver, LXUtils& lx, Geometry* first, Geometry* second,
                          bool planar, bool& flip1, bool& flip2) {
  Geometry* geometries[2] = {first, second};
  // Pointers to the caller's flags, so a turn in the loop changes them directly. Flags (true,
  // false) with only the second face reversed become (true, true).
  bool* flags[2] = {&flip1, &flip2};
  for (int i = 0; i < 2; ++i) {
    const int32_t tag = geometries[i]->GetEntityTag();
    // Bare geometry has no face around it, hence no orientation that could run against the
    // surface.
    if (lx.EntityIsGeom(tag)) continue;
    bool sense = true;
    if (lx.TopolAskOrientedGeometry(tag, sense) == 0 || sense) continue;
    if (planar && solver.UseFaceNormalForPlanarFace(tag)) continue;
    *flags[i] = !*flags[i];
  }
}

}  // namespace

// CreateEqualDistanceConstraint looks the value up in this map, so it must be entered before a
// constraint with half spaces is made for the relation. A second call for the same relation
// replaces the first value.
void Solver::AddEqualDistanceValue(Relation* relation, EqualDistanceValue* value) {
  m_relationToEDVMap[relation] = value;
}

bool Solver::HasPendingRelationValue(Relation* relation) const {
  bool hasValue = false;
  // Both conditions are needed, since a relation may be evaluated and still report no value.
  return RelationIsEvaluated(relation, &hasValue, nullptr) && hasValue;
}

Bond* Solver::CreateOffsetBonds(DimSysDType, std::vector<GeometryBase*>& geometries, double value,
                                Relation* relation, std::list<Bond*>& bonds) {
  if (relation == nullptr) return nullptr;
  const int references = relation->GetNumReferences();
  // A relation on a single reference is treated as aligned, any other count as opposed. Only with
  // exactly two references does validity depend on a pending value.
  const int alignment = references == 1 ? KWM_alignment_aligned_c : KWM_alignment_opposed_c;
  const bool valid = references == 2 ? HasPendingRelationValue(relation) : true;
  // Offsets between two model geometries only.
  auto* first = geometries.size() >= 2 ? dynamic_cast<Geometry*>(geometries[0]) : nullptr;
  // The cast gives null for geometry that is not a model node. That, or a list shorter than two,
  // fails the check and no bond is made; entries after the second are ignored.
  auto* second = geometries.size() >= 2 ? dynamic_cast<Geometry*>(geometries[1]) : nullptr;
  if (!Assertions::Check(first != nullptr && second != nullptr, "offset between non-model geometry"))
    return nullptr;
  return SetupOffsetBond(first, second, value, alignment, valid, true, &bonds, relation);
}

Bond* Solver::CreateEqualDistanceConstraint(Geometry* first, Geometry* second, int kernelClass,
                                            int alignment, EqualDistanceNode* node,
                                            bool withHalfSpaces, Relation* relation) {
  // The equal-distance constraint.
  EqualDistanceConstraint* constraint =
      EqualDistanceConstraint::Create(m_dimSys, node, first, second, nullptr);
  // From here on the constraint exists, so each early return hands it back without half spaces
  // rather than dropping it.
  if (!withHalfSpaces || constraint == nullptr) return constraint;
  // Which side each geometry lies on.
  bool flip1 = false;
  bool flip2 = false;
  if (relation != nullptr && relation->GetNumReferences() == 2) {
    // With two references the alignment is measured afresh from the relation, starting from a
    // copy, and the caller's argument is used only for other relations.
    int measuredAlignment = alignment;
    double measured = 0.0;
    if (!relation->ComputeKWMAlignmentAndValue(measuredAlignment, measured)) return constraint;
    if (!ComputeHalfSpaces(first, second, kernelClass, measuredAlignment, flip1, flip2, relation))
      return constraint;
    // Turning both flags moves both geometries to their other side. Flags (true, false) with a
    // measured 5 and a relation value of -5 become (false, true).
    if (OppositeSigns(measured, relation->GetValue())) {
      flip1 = !flip1;
      flip2 = !flip2;
    }
  } else if (!ComputeHalfSpaces(first, second, kernelClass, alignment, flip1, flip2, relation)) {
    return constraint;
  }
  // The equal-distance value decides against the relation's own.
  if (relation != nullptr) {
    double shared = 0.0;
    auto found = m_relationToEDVMap.find(relation);
    if (Assertions::Check(found != m_relationToEDVMap.end() && found->second != nullptr,
                          "equal-distance relation without its value"))
      found->second->GetValue(shared);
    // A second turn cancels the first. If the shared value is 5 in that same case, it differs from
    // -5 and the flags return to (true, false), giving sides 1 and 2.
    if (!DoubleEqual(shared, relation->GetValue())) {
      flip1 = !flip1;
      flip2 = !flip2;
    }
  }
  // Its half-spaces.
  constraint->SetHalfSpaceForGeom(0, SideOf(flip1));
  constraint->SetHalfSpaceForGeom(1, SideOf(flip2));
  return constraint;
}

// Builds the flags by successive turns: alignment, reference senses, face orientation, then
// replacement. False means the sides are unknown and the flags must not be used.
bool Solver::ComputeHalfSpaces(Geometry* first, Geometry* second, int kernelClass, int alignment,
                               bool& flip1, bool& flip2, Relation* relation) {
  if (first == nullptr || second == nullptr) return false;
  // The local utilities serve only when there is no interaction; otherwise the session's own are
  // used.
  LXUtils local;
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // The sides must be told apart.
  bool replaced = false;
  int which = 0;
  if (!SidesCanBeTold(*this, first, second, kernelClass, replaced, which)) return false;
  // The alignment flips the first side.
  flip1 = alignment == KWM_alignment_aligned_c;
  // Aligned geometry starts as (true, false) and opposed as (false, false). If the second
  // reference is then reversed, the aligned case becomes (true, true).
  flip2 = false;
  // So does a reversed reference sense.
  if (relation != nullptr) {
    bool sense = true;
    if (DetermineReferenceSense(first, relation, sense) && !sense) flip1 = !flip1;
    // Set back to true so that the sense found for the first geometry cannot carry over to the
    // second.
    sense = true;
    if (DetermineReferenceSense(second, relation, sense) && !sense) flip2 = !flip2;
  }
  // Lines and circles need nothing more.
  if (kernelClass == LX_CLASS_line || kernelClass == LX_CLASS_circle) return true;
  TurnForReversedFaces(*this, lx, first, second, kernelClass == LX_CLASS_plane, flip1, flip2);
  if (kernelClass == LX_CLASS_plane && replaced)
    ToggleHalfSpaceForReplacement(first->GetEntityTag(), second->GetEntityTag(), LX_CLASS_plane,
                                  which, &flip1, &flip2);
  return true;
}

// Works without a relation: the sides come from sizes or positions and from the sign of the value,
// so reference senses play no part.
bool Solver::ComputeHalfSpacesForOffset(Geometry* first, Geometry* second, int kernelClass,
                                        int alignment, double value, bool& flip1, bool& flip2) {
  if (first == nullptr || second == nullptr) return false;
  LXUtils local;
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // The sides must be told apart.
  bool replaced = false;
  int which = 0;
  if (!SidesCanBeTold(*this, first, second, kernelClass, replaced, which)) return false;
  flip1 = false;
  flip2 = false;
  const int32_t tag1 = first->GetEntityTag();
  const int32_t tag2 = second->GetEntityTag();
  // Round surfaces: the smaller one has the other outside it.
  if (kernelClass != LX_CLASS_plane) {
    double r1 = 0.0;
    double r2 = 0.0;
    // The radius to compare comes from a different output for a torus than for a cylinder or
    // sphere. A class with no branch here leaves both at 0, which sets the second flag.
    if (kernelClass == LX_CLASS_cyl || kernelClass == LX_CLASS_sphere) {
      lx.GetAnalyticData(tag1, nullptr, nullptr, nullptr, nullptr, &r1, nullptr, nullptr, nullptr,
                         nullptr);
      lx.GetAnalyticData(tag2, nullptr, nullptr, nullptr, nullptr, &r2, nullptr, nullptr, nullptr,
                         nullptr);
    } else if (kernelClass == LX_CLASS_torus) {
      lx.GetAnalyticData(tag1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r1, nullptr,
                         nullptr);
      lx.GetAnalyticData(tag2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r2, nullptr,
                         nullptr);
    } else if (kernelClass == LX_CLASS_cone) {
      // A cone has no single radius, so both are measured at the first cone's location and
      // compared at the same point. If either cannot be measured, no sides are given.
      Vec location;
      lx.GetAnalyticData(tag1, nullptr, nullptr, &location, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
      if (!lx.ConeRadiusAtPoint(tag1, location, r1) || !lx.ConeRadiusAtPoint(tag2, location, r2))
        return false;
    }
    // Radii 5 and 8 set the first flag; with a value of -3 the pair is turned and the second is
    // set instead. Equal radii count as the first being the larger.
    if (r2 > r1)
      flip1 = true;
    else
      flip2 = true;
    if (value < kGlobalTolerance) {
      flip1 = !flip1;
      flip2 = !flip2;
    }
    // Round surfaces end here, so alignment, face orientation and the replacement toggle affect
    // planes only.
    return true;
  }
  // Planes.
  if (alignment == KWM_alignment_aligned_c) {
    // Aligned planes get exactly one flag, chosen by position. Opposed planes keep both clear, so
    // a value of -2 then sets both.
    flip1 = IsSecondFaceBehindFirst(tag1, tag2);
    flip2 = !flip1;
  }
  if (value < kGlobalTolerance) {
    flip1 = !flip1;
    flip2 = !flip2;
  }
  TurnForReversedFaces(*this, lx, first, second, true, flip1, flip2);
  if (replaced) ToggleHalfSpaceForReplacement(tag1, tag2, LX_CLASS_plane, which, &flip1, &flip2);
  return true;
}

// The sense is written only when the result is true. A geometry with no reference in the
// interaction's map gives false quietly, whereas one unrelated to the relation fails a check.
bool Solver::DetermineReferenceSense(Geometry* geometry, Relation* relation, bool& sense) {
  if (geometry == nullptr || relation == nullptr || m_interaction == nullptr) return false;
  // The geometry's reference.
  Reference* reference =
      m_interaction->FindInReferenceMap(geometry->GetEntityTag(), geometry->GetInstance());
  if (reference == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  // Its sense in the relation.
  if (Holds(references, reference)) {
    sense = relation->GetReferenceSense(reference);
    return true;
  }
  // Through the one class the reference is a member of, by its head.
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  // With no class or several, no single head can speak for the reference, so the head is null and
  // the check below fails.
  Reference* head = classes.size() == 1 ? classes.front()->GetHeadReference() : nullptr;
  if (!Assertions::Check(head != nullptr && Holds(references, head),
                         "reference sense of a geometry outside the relation"))
    return false;
  const bool headSense = relation->GetReferenceSense(head);
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t tag = geometry->GetEntityTag();
  bool faceSense = true;
  // An entity whose orientation cannot be had is taken to run with its surface.
  if (lx.TopolAskOrientedGeometry(tag, faceSense) == 0) faceSense = true;
  bool same = faceSense;
  // Planes are compared by normal. For other classes the face's own orientation alone decides
  // whether the head's sense is kept.
  if (ClassOf(lx, tag) == LX_CLASS_plane) {
    Dir normal;
    Dir headNormal;
    lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    lx.GetAnalyticData(head->GetEntityTag(), nullptr, nullptr, nullptr, &headNormal, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    // The normal of a reversed face is turned before comparing, unless it is already used as the
    // face normal. A normal of (0, 0, 1) becomes (0, 0, -1), which disagrees with a head at (0, 0,
    // 1), so the head's sense is inverted.
    if (!faceSense && !UseFaceNormalForPlanarFace(tag)) normal = -normal;
    same = Dir::IsSameSense(normal, headNormal);
  }
  sense = same ? headSense : !headSense;
  return true;
}

// Adds to the set without clearing it, so faces from an earlier call remain. A null interaction
// changes nothing.
void Solver::BuildPlanarFacesUsingFaceNormal(Interaction* interaction) {
  if (interaction == nullptr) return;
  const ZEM::Version version = interaction->GetVersion();
  LXUtils& lx = interaction->GetLXUtils();
  // The plane border faces of plates whose layers are cylinders.
  std::vector<ZEMBody> bodies;
  interaction->GetSeenBodies(bodies, false, false, true);
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> plates;
    body.FindPlatesById(version, 0, &plates);
    for (int32_t plate : plates) {
      // A plate whose layers are of any other class contributes no border faces.
      if (KWMUtils::PlateAskLayerGeometryClass(version, plate) != LX_CLASS_cyl) continue;
      std::vector<int32_t> borders;
      KWMUtils::PlateAskBorderFaces(version, plate, &borders, nullptr);
      for (int32_t face : borders)
        if (ClassOf(lx, face) == LX_CLASS_plane) m_planarFacesUsingFaceNormal.insert(face);
    }
  }
  // Contour flanges' thickness faces.
  for (ContourFlange* flange : interaction->GetContourFlanges()) {
    if (flange == nullptr) continue;
    const int columns = flange->GetNumColumns();
    for (int column = 0; column < columns; ++column) {
      // Declared inside the loop, so each column starts with an empty list. These faces go in
      // without the plane test applied to plate borders.
      std::vector<int> faces;
      flange->GetTopRowThicknessFaceTagsForColumn(column, faces);
      m_planarFacesUsingFaceNormal.insert(faces.begin(), faces.end());
    }
  }
  // Corners' variational thickness faces.
  for (Corner* corner : interaction->GetCorners()) {
    if (corner == nullptr) continue;
    std::vector<int> faces;
    corner->GetVariationalThicknessFaces(faces);
    m_planarFacesUsingFaceNormal.insert(faces.begin(), faces.end());
  }
}

}  // namespace ZEMUNIT015
