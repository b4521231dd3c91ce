// Value relations measured by the solver on real bodies: the value a relation has in the model,
// and whether it means anything for the geometry it joins (parallel planes, a point, a plane
// along a cone's straight lines, subtypes).
#include <cmath>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"

namespace {

using namespace solvertest;

// MakeOn and NodesOf take the same two lists, entities and subtypes, matched by index, so that a
// relation and the nodes it is judged on describe the same geometry. The block's volume is read
// before the test to show that measuring leaves the body unchanged.
class SolverRelationMeasurementTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_volume = kwmtest::Volume(m_block);
  }
  // A relation between entities, each with its subtype.
  Relation* MakeOn(ZEM::RelationType type, const std::vector<LX_TAG_t>& entities,
                   const std::vector<ZEM::RelationSubtype>& subtypes = {}) {
    // The class name is needed: this method hides the base one, and a plain call with two
    // arguments would pick this method again through its default subtypes and recurse without end.
    Relation* relation = SolverOnBlockTest::MakeOn(type, entities);
    // Stops at the shorter list, so without subtypes the references keep what they have. The
    // references are taken to stand in the order of the entities.
    for (size_t i = 0; i < subtypes.size() && i < entities.size(); ++i)
      EXPECT_TRUE(relation->SetRelationSubtype(relation->GetReferences()[i], subtypes[i], false));
    return relation;
  }
  // The bond geometry of each entity: its construction geometry for a subtype, else its own.
  std::vector<GeometryBase*> NodesOf(const std::vector<LX_TAG_t>& entities,
                                     const std::vector<ZEM::RelationSubtype>& subtypes = {}) {
    std::vector<GeometryBase*> nodes;
    for (size_t i = 0; i < entities.size(); ++i) {
      // An entity past the end of the subtypes counts as having none. The cast carries the number
      // over unchanged, so the two enumerations must agree in their values.
      const auto subtype =
          i < subtypes.size() ? static_cast<GeometrySubtype>(subtypes[i]) : GeometrySubtypeNone;
      Geometry* node = nullptr;
      GeometryBase* main = nullptr;
      std::vector<GeometryBase*> further;
      if (subtype != GeometrySubtypeNone)
        m_solver->GetOrMakeConstructionGeometryForRefDef(subtype, {entities[i], nullptr}, node,
                                                         main, further);
      else
        node = m_solver->GetOrMakeGeometry({entities[i], nullptr}, true, false);
      // The construction call can fill both outputs, and its main geometry then wins. For an
      // entity without a subtype main is still null and its own node is taken.
      nodes.push_back(main != nullptr ? main : node);
      // A fatal assertion cannot stand in a function that returns a value, so a missing node is
      // reported here and the null stays in the list.
      EXPECT_NE(nodes.back(), nullptr) << i;
    }
    return nodes;
  }
  // The first edge of the body whose kernel curve class is the one given, and lies along the
  // direction (any direction when zero).
  static LX_TAG_t EdgeOf(LX_TAG_t body, int32_t curveClass, const Vec& along = Vec(0, 0, 0)) {
    LXUtils lx;
    for (LX_TAG_t edge : fx::Edges(body)) {
      if (lx.EntityAskGeometryClass(edge) != curveClass) continue;
      Dir direction;
      // A zero vector is accepted before any direction is read. Otherwise the edge may run either
      // way: for (0, 0, 1), an edge going (0, 0, -1) gives a dot product of -1, whose magnitude is
      // 1. The vector must have unit length, since (0, 0, 2) would give 2 and match nothing.
      if (Vec::Length(along) == 0.0 ||
          (lx.GetAnalyticData(edge, nullptr, nullptr, nullptr, &direction, nullptr, nullptr,
                              nullptr, nullptr, nullptr) != 0 &&
           std::fabs(std::fabs(Vec::Dot(direction, along)) - 1.0) < 1e-12))
        return edge;
    }
    return 0;
  }
  LX_TAG_t Face(const Vec& direction) { return FaceFacing(m_block, direction); }

  double m_volume = 0.0;
};

TEST_F(SolverRelationMeasurementTest, ARelationMeasuresItsValueInTheModel) {
  const LX_TAG_t holed = Seen(fx::BlockWithHole(40, 40, 10, 3));
  const LX_TAG_t corner = fx::Vertices(m_block).front();
  // The listed magnitudes are alternatives, and one match is enough. In a directed distance the
  // third entity gives the direction: top and bottom lie 40 apart along z, which leaves 40 along
  // an upright normal and 0 along the left side's. A planar angle may come out as a quarter turn
  // or as three quarters.
  const struct {
    const char* name;
    ZEM::RelationType type;
    std::vector<LX_TAG_t> entities;
    std::vector<double> expected;  // the magnitudes it may have
  } rows[] = {
      {"the width between parallel sides",
       ZEM::RelationTypeDistance,
       {Face(kRight), Face(kLeft)},
       {100}},
      {"a corner to the top (on the top or the bottom)",
       ZEM::RelationTypeDistance,
       {corner, Face(kTop)},
       {0, 40}},
      {"the hole's radius", ZEM::RelationTypeRadius, {fx::FaceOfClass(holed, LX_CLASS_cyl)}, {3}},
      {"the height along another body's upright normal",
       ZEM::RelationTypeDirectedDistance,
       {Face(kTop), Face(kBottom), FaceFacing(holed, kTop)},
       {40}},
      {"the height along a side's normal",
       ZEM::RelationTypeDirectedDistance,
       {Face(kTop), Face(kBottom), Face(kLeft)},
       {0}},
      {"a planar angle about the top",
       ZEM::RelationTypePlanarAngle,
       {Face(kRight), Face(Vec(0, 1, 0)), Face(kTop)},
       {M_PI / 2, 3 * M_PI / 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Relation* relation = MakeOn(row.type, row.entities);
    double value = -7;
    bool valid = false;
    ASSERT_TRUE(relation->MeasureRelationValueAndValidate(value, valid));
    EXPECT_TRUE(valid);
    bool matches = false;
    for (double magnitude : row.expected)
      matches = matches || std::fabs(std::fabs(value) - magnitude) < 1e-9;
    EXPECT_TRUE(matches) << value;
  }
  EXPECT_NE(m_session->GetUpdateManager(), nullptr) << "made for the face set";

  // Straight on this solver: the value node stays under the relation.
  Relation* width = MakeOn(ZEM::RelationTypeDistance, {Face(kRight), Face(kLeft)});
  double value = 0;
  bool valid = false;
  ASSERT_TRUE(m_solver->MeasureRelationValueAndValidate(width, value, valid));
  double kept = 0;
  ASSERT_TRUE(m_solver->GetVariableRelationValue(width, kept));
  EXPECT_NEAR(kept, 100, 1e-9);
  // Nothing to measure: a null relation touches nothing, one without references fails.
  value = 7;
  // With 7 and true set beforehand, the null relation shows that it writes nothing, and the bare
  // relation that follows shows that a failure clears both outputs to 0 and false.
  valid = true;
  EXPECT_TRUE(m_solver->MeasureRelationValueAndValidate(nullptr, value, valid));
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(valid);
  auto* bare = new Relation(m_session, ZEM::RelationTypeDistance, {});
  bare->RegisterWithInteraction();
  EXPECT_FALSE(m_solver->MeasureRelationValueAndValidate(bare, value, valid));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-6);
  EXPECT_TRUE(kwmtest::Valid(holed));
}

TEST_F(SolverRelationMeasurementTest,
       ADistanceBetweenPlanesTenDegreesApartIsNotValidByItsGeometry) {
  const LX_TAG_t tilted = Seen(fx::Block(10, 10, 10, fx::Vec(0, 0, 100)));
  TurnAboutX(tilted, 10);
  // Turning the top normal by 10 degrees about x gives (0, -sin, cos) of 0.1745 radians. The 0.17
  // used here is about 9.74 degrees, so the lookup counts on FaceFacing accepting a direction a
  // quarter of a degree off.
  const LX_TAG_t top = FaceFacing(tilted, Vec(0, -std::sin(0.17), std::cos(0.17)));
  const std::vector<LX_TAG_t> entities{Face(kTop), top};
  Relation* relation = MakeOn(ZEM::RelationTypeDistance, entities);
  EXPECT_FALSE(m_solver->IsRelationMeasurementValid(relation, NodesOf(entities)));
  double value = 0;
  bool valid = false;
  // This solver makes the planes parallel to hold the distance: they move, so nothing counts.
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct);
    value = -1;
    valid = true;
    EXPECT_FALSE(direct ? m_solver->MeasureRelationValueAndValidate(relation, value, valid)
                        : relation->MeasureRelationValueAndValidate(value, valid));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(valid);
  }
  // The solve succeeded, so the measurement was refused because the geometry moved and not because
  // the solver failed. A caller cannot take a solved status as proof of a valid measurement.
  EXPECT_EQ(m_solver->GetSolvedStatus(), 1) << "solved, and yet";
  EXPECT_NE(m_solver->GetDimSysTransform(NodesOf(entities)[1], nullptr), 0) << "moved";
  EXPECT_TRUE(kwmtest::Valid(tilted));
}

TEST_F(SolverRelationMeasurementTest, ValidityByTheKindsOfGeometryAndTheSubtypes) {
  const LX_TAG_t holed = Seen(fx::BlockWithHole(40, 40, 10, 3));
  const LX_TAG_t hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
  const LX_TAG_t holedTop = FaceFacing(holed, kTop);
  const LX_TAG_t holedSide = FaceFacing(holed, kRight);
  const LX_TAG_t upright = EdgeOf(m_block, LX_CLASS_line, Vec(0, 0, 1));
  const LX_TAG_t level = EdgeOf(m_block, LX_CLASS_line, Vec(1, 0, 0));
  std::vector<LX_TAG_t> circles;
  for (LX_TAG_t edge : fx::Edges(holed))
    if (LXUtils().EntityAskGeometryClass(edge) == LX_CLASS_circle) circles.push_back(edge);
  ASSERT_EQ(circles.size(), 2u);
  ASSERT_NE(upright, 0);
  ASSERT_NE(level, 0);
  const auto centre = ZEM::RelationSubtypeCentre;
  const auto axis = ZEM::RelationSubtypeAxis;
  const auto boundary = ZEM::RelationSubtypeBoundary;
  // Validity is asked of the model as it stands, with nothing solved. The order of the entities
  // can matter: a circle and then a plane is valid, the reverse is not. Subtypes change the answer
  // too: the hole's axis meets the end plane at right angles and fails, while its centre is a
  // point and passes.
  const struct {
    const char* name;
    ZEM::RelationType type;
    std::vector<LX_TAG_t> entities;
    std::vector<ZEM::RelationSubtype> subtypes;
    bool valid;
  } rows[] = {
      {"parallel planes", ZEM::RelationTypeDistance, {Face(kTop), Face(kBottom)}, {}, true},
      {"planes at right angles", ZEM::RelationTypeDistance, {Face(kTop), Face(kRight)}, {}, false},
      {"an offset between planes at right angles",
       ZEM::RelationTypeOffset,
       {Face(kTop), Face(kRight)},
       {},
       false},
      {"an angle is never tested", ZEM::RelationTypeAngle, {Face(kTop), Face(kRight)}, {}, true},
      {"a point and a plane",
       ZEM::RelationTypeDistance,
       {fx::Vertices(m_block).front(), Face(kRight)},
       {},
       true},
      {"a level line and a plane", ZEM::RelationTypeDistance, {level, Face(kTop)}, {}, true},
      {"an upright line and a plane", ZEM::RelationTypeDistance, {upright, Face(kTop)}, {}, false},
      {"a plane and an upright line", ZEM::RelationTypeDistance, {Face(kTop), upright}, {}, false},
      {"a line and a circle", ZEM::RelationTypeDistance, {upright, circles[0]}, {}, true},
      {"two lines at right angles", ZEM::RelationTypeDistance, {upright, level}, {}, false},
      {"two parallel circles", ZEM::RelationTypeDistance, {circles[0], circles[1]}, {}, true},
      {"a circle and a plane", ZEM::RelationTypeDistance, {circles[0], holedTop}, {}, true},
      {"a plane and a circle", ZEM::RelationTypeDistance, {holedTop, circles[0]}, {}, false},
      {"a cylinder and its end plane", ZEM::RelationTypeDistance, {hole, holedTop}, {}, false},
      {"a plane and the cylinder", ZEM::RelationTypeDistance, {holedTop, hole}, {}, false},
      {"a cylinder and a plane beside it", ZEM::RelationTypeDistance, {hole, holedSide}, {}, true},
      {"a cylinder and itself", ZEM::RelationTypeDistance, {hole, hole}, {}, true},
      {"the hole's axis and a plane beside it",
       ZEM::RelationTypeDistance,
       {hole, holedSide},
       {axis, boundary},
       true},
      {"the hole's axis and its end plane",
       ZEM::RelationTypeDistance,
       {hole, holedTop},
       {axis, boundary},
       false},
      {"the hole's centre and its end plane",
       ZEM::RelationTypeDistance,
       {hole, holedTop},
       {centre, boundary},
       true},
      {"a circle's centre and a plane at right angles",
       ZEM::RelationTypeDistance,
       {holedSide, circles[0]},
       {boundary, centre},
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Relation* relation = MakeOn(row.type, row.entities, row.subtypes);
    // The nodes need the same subtypes as the relation; without them the whole cylinder would be
    // judged where the row means its axis or centre.
    EXPECT_EQ(m_solver->IsRelationMeasurementValid(relation, NodesOf(row.entities, row.subtypes)),
              row.valid);
  }
  EXPECT_TRUE(kwmtest::Valid(holed));
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

TEST_F(SolverRelationMeasurementTest, APlaneAlongTheConesStraightLinesIsValid) {
  // A cone of half angle 30 degrees about z; planes whose normals lean from z by the angle.
  const LX_TAG_t cone = Seen(fx::Cone(2 * std::tan(M_PI / 6), 2));
  const LX_TAG_t conical = fx::FaceOfClass(cone, LX_CLASS_cone);
  ASSERT_NE(conical, 0);
  // A straight line of the cone leans 30 degrees from z, as (0, 0.5, 0.866). A plane runs along it
  // when its normal is at right angles to it: at 60 degrees the normal is (0, -0.866, 0.5) and the
  // dot product is 0. At 120 degrees the same holds for the line on the opposite side. At 50
  // degrees the product is about 0.17, so no distance is meaningful.
  for (const auto& [degrees, valid] :
       std::vector<std::pair<double, bool>>{{60, true}, {120, true}, {50, false}, {0, false}}) {
    SCOPED_TRACE(degrees);
    // A new plate for each angle keeps the turns from adding up.
    const LX_TAG_t plate = Seen(fx::Block(4, 4, 1, fx::Vec(10, 0, 0)));
    TurnAboutX(plate, degrees);
    const double a = degrees * M_PI / 180;
    const LX_TAG_t leaning = FaceFacing(plate, Vec(0, -std::sin(a), std::cos(a)));
    ASSERT_NE(leaning, 0);
    // Unlike the circle and the plane in the table above, these two must give the same answer in
    // either order.
    for (const std::vector<LX_TAG_t>& order :
         {std::vector<LX_TAG_t>{leaning, conical}, std::vector<LX_TAG_t>{conical, leaning}}) {
      Relation* relation = MakeOn(ZEM::RelationTypeDistance, order);
      EXPECT_EQ(m_solver->IsRelationMeasurementValid(relation, NodesOf(order)), valid);
    }
  }
}

}  // namespace
