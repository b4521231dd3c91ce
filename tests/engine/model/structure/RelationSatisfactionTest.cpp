// Whether relations hold in the current geometry, on faces of a real block and on kernel
// geometry placed for each case; and the mirror rigid relation recognised by its two
// construction lines.
#include "RelationTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace modeltest {
namespace {

// The helpers take their arguments by value because the kernel calls need addresses, and a case in
// the table passes temporaries such as Vec(5, 0, 0). Each returns a Reference, so a row can place
// its own surface inside the initialiser.
class RelationSatisfaction : public RelationSessionTest {
 protected:
  Reference* Plane(Vec at, Dir normal) {
    return Free(m_lx.CreatePlane(&at, &normal, nullptr, nullptr));
  }
  Reference* Cylinder(Vec at, Dir axis, double radius) {
    return Free(m_lx.CreateCylinder(&at, &axis, radius, nullptr, nullptr));
  }
  Reference* Sphere(Vec at, double radius) {
    return Free(m_lx.CreateSphere(&at, radius, nullptr, nullptr, nullptr));
  }
};

TEST_F(RelationSatisfaction, EachConditionOnTheGeometryOfTheFirstTwoReferences) {
  const Dir x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const Vec o(0, 0, 0);
  // In the rows that pair a plane with a cylinder, sphere or line, the plane is always b; the
  // reverse order is not tried here.
  struct Case {
    const char* what;
    ZEM::RelationType type;
    Reference* a;
    Reference* b;
    // The expected answer. In the last row it is true although nothing is measured: a type that
    // has no geometric test counts as satisfied and must not make a session fail.
    bool holds;
  };
  // The block's faces 0 and 1 are opposite, 0 and 2 adjacent.
  Reference* top = m_refs[0];
  Reference* bottom = m_refs[1];
  Reference* side = m_refs[2];
  // The numbers sit on and beside the limits. Two parallel cylinders of radius 5 and 2 touch
  // outside when their axes are 5 + 2 = 7 apart and inside when they are 5 - 2 = 3 apart; at 4
  // they cross, so neither limit is met. For the sphere only the centre counts: radius 3 plays no
  // part at z = 0 or z = 1. Plane(o, x) has its normal along x, so Line(o, x) pierces it at a
  // single point, while Plane(o, z) contains the line.
  const Case cases[] = {
      {"opposite faces are parallel", ZEM::RelationTypeParallel, top, bottom, true},
      {"adjacent faces are not parallel", ZEM::RelationTypeParallel, top, side, false},
      {"adjacent faces are perpendicular", ZEM::RelationTypePerpendicular, top, side, true},
      {"an axis across a normal is parallel to the plane", ZEM::RelationTypeParallel,
       Cylinder(o, z, 5), Plane(o, x), true},
      {"an axis along a normal is not", ZEM::RelationTypeParallel, Cylinder(o, z, 5), Plane(o, z),
       false},
      {"a cylinder touching a plane", ZEM::RelationTypeTangent, Cylinder(o, z, 5),
       Plane(Vec(5, 0, 0), x), true},
      {"a cylinder short of a plane", ZEM::RelationTypeTangent, Cylinder(o, z, 5),
       Plane(Vec(6, 0, 0), x), false},
      {"cylinders touching outside", ZEM::RelationTypeTangent, Cylinder(o, z, 5),
       Cylinder(Vec(7, 0, 0), z, 2), true},
      {"cylinders touching inside", ZEM::RelationTypeTangent, Cylinder(o, z, 5),
       Cylinder(Vec(0, 3, 0), z, 2), true},
      {"cylinders apart", ZEM::RelationTypeTangent, Cylinder(o, z, 5), Cylinder(Vec(4, 0, 0), z, 2),
       false},
      {"a sphere centred on a plane", ZEM::RelationTypeCoincident, Sphere(Vec(1, 2, 0), 3),
       Plane(o, z), true},
      {"a sphere centred off a plane", ZEM::RelationTypeCoincident, Sphere(Vec(0, 0, 1), 3),
       Plane(o, z), false},
      {"a line through a plane is not comparable", ZEM::RelationTypeCoincident, Line(o, x),
       Plane(o, x), false},
      {"a line in a plane", ZEM::RelationTypeCoincident, Line(o, x), Plane(o, z), true},
      {"one axis", ZEM::RelationTypeConcentric, Cylinder(o, z, 5), Cylinder(Vec(0, 0, 9), z, 2),
       true},
      {"two axes", ZEM::RelationTypeConcentric, Cylinder(o, z, 5), Cylinder(Vec(1, 0, 0), z, 2),
       false},
      {"equal radii", ZEM::RelationTypeEqualRadius, Cylinder(o, z, 5), Cylinder(Vec(9, 0, 0), y, 5),
       true},
      {"different radii", ZEM::RelationTypeEqualRadius, Cylinder(o, z, 5),
       Cylinder(Vec(9, 0, 0), y, 2), false},
      {"a type without a geometric test", ZEM::RelationTypeSymmetric, top, side, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All surfaces were created while the table was filled, so a creation that failed first shows
    // here, before Make receives a null reference.
    ASSERT_NE(c.a, nullptr);
    ASSERT_NE(c.b, nullptr);
    Relation* relation = Make(c.type, {c.a, c.b});
    EXPECT_EQ(relation->IsGeometricallySatisfied(), c.holds);
    relation->Destroy();
  }
}

TEST_F(RelationSatisfaction, AFilletIsTangentToTheFacesItJoins) {
  const int32_t filleted = fx::FilletedBlock(2);
  m_geometry.push_back(filleted);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  // One reference to the fillet serves all the relations below; the neighbouring face gets a new
  // one each time.
  Reference* round = Reference::TestCreate(m_session, fillet, nullptr);
  // Of the planes round the fillet, the two it rounds off touch it; its end faces cut across.
  int tangent = 0, across = 0;
  for (int32_t face : fx::Faces(filleted)) {
    // Leaves the planar faces that share an edge with the fillet. The fillet itself, faces that do
    // not border it and curved neighbours are passed over.
    if (face == fillet || !m_lx.FaceHasCommonEdge(face, fillet) ||
        m_lx.EntityAskGeometryClass(face) != LX_CLASS_plane)
      continue;
    Relation* relation =
        Make(ZEM::RelationTypeTangent, {round, Reference::TestCreate(m_session, face, nullptr)});
    // The conditional yields one of the two counters itself, so the increment lands on that
    // counter.
    ++(relation->IsGeometricallySatisfied() ? tangent : across);
    relation->Destroy();
  }
  // Both counts are needed: a test that called everything tangent would give 4 and 0, and one that
  // missed a contact would give 1 and 3.
  EXPECT_EQ(tangent, 2);
  EXPECT_EQ(across, 2);
}

TEST_F(RelationSatisfaction, TheSessionAsksEveryRelation) {
  // Relations pile up from here on, so each later answer covers all those made before it. With
  // none at all the answer is true.
  EXPECT_TRUE(m_session->AreRelationsSatisfied()) << "none";
  Relation* parallel = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  // Made through the constructor without references, so there is no geometry to compare with 12.5.
  auto* offset = new Relation(m_session, ZEM::RelationTypeOffset, 12.5);
  offset->RegisterWithInteraction();
  EXPECT_TRUE(m_session->AreRelationsSatisfied()) << "an offset holds whatever its value";
  auto* distance = new Relation(m_session, ZEM::RelationTypeDistance, 3.0);
  distance->RegisterWithInteraction();
  EXPECT_TRUE(m_session->AreRelationsSatisfied()) << "a distance that cannot be measured holds";
  // One relation that fails is enough to turn the answer, although the three before it still hold.
  Relation* notParallel = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[2]});
  EXPECT_FALSE(m_session->AreRelationsSatisfied());
  for (Relation* relation : {notParallel, distance, offset, parallel}) relation->Destroy();
}

TEST_F(RelationSatisfaction, AMirrorRigidRelationStandsOnTwoPerpendicularLinesWithSymmetries) {
  const Vec o(0, 0, 0);
  // The first two lines cross at the origin at right angles. The third runs along x like the
  // first, 4 higher, and serves as the counterexample.
  Reference* first = Line(o, Dir(1, 0, 0));
  Reference* second = Line(o, Dir(0, 1, 0));
  Reference* parallel = Line(Vec(0, 0, 4), Dir(1, 0, 0));
  Reference* plane = m_refs[0];
  Relation* firstSymmetry = Make(ZEM::RelationTypeSymmetric, {first, m_refs[1], plane});
  Relation* secondSymmetry = Make(ZEM::RelationTypeSymmetric, {second, m_refs[1], plane});
  // The lines take places 0 and 1, and the face is the third reference that a mirror relation
  // needs. The index found for the second line below is therefore 1.
  Relation* rigid = Make(ZEM::RelationTypeRigid, {first, second, m_refs[3]});

  // The list starts with one symmetry already in it, which shows that the call keeps existing
  // entries and adds just the missing one.
  std::vector<Relation*> symmetries{firstSymmetry};
  EXPECT_TRUE(rigid->IsRigidRelationForGeometricMirror(&symmetries));
  EXPECT_EQ(symmetries, (std::vector<Relation*>{firstSymmetry, secondSymmetry}))
      << "appended, each once";
  Relation* found = nullptr;
  int index = -1;
  EXPECT_TRUE(second->IsMirrorLineReference(&found, &index));
  EXPECT_EQ(found, rigid);
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(m_refs[3]->IsMirrorLineReference(&found, &index)) << "a face is no line";

  // The last two rows lack one condition each. In the second the lines are perpendicular and both
  // have symmetries, but no third reference follows; in the third the z line is perpendicular to
  // the first but has no symmetric relation. The parallel line fails on direction and has no
  // symmetry either.
  struct Case {
    const char* what;
    std::vector<Reference*> references;
  } notMirrors[] = {
      {"parallel lines", {first, parallel, m_refs[3]}},
      {"only two references", {first, second}},
      {"a line without symmetry", {first, Line(o, Dir(0, 0, 1)), m_refs[3]}},
  };
  for (const Case& c : notMirrors) {
    SCOPED_TRACE(c.what);
    Relation* relation = Make(ZEM::RelationTypeRigid, c.references);
    // The list of symmetries is optional here: null asks for the answer alone.
    EXPECT_FALSE(relation->IsRigidRelationForGeometricMirror(nullptr));
    relation->Destroy();
  }
  // The rigid relation that held this line was destroyed in the loop, so no mirror relation names
  // it any more.
  EXPECT_FALSE(parallel->IsMirrorLineReference(&found, &index));
  for (Relation* relation : {rigid, secondSymmetry, firstSymmetry}) relation->Destroy();
}

}  // namespace
}  // namespace modeltest
