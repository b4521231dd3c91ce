// The table-A checks of geometry records and reference sets through the front: one row per
// (check, input, code) on a block with a hole, a bent plate with its joint, and lines and planes
// drawn in the session. The checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/LineData.h>
#include <zem/PlaneData.h>
#include <zem/Slots.h>

#include <functional>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "TableARows.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;
using fronttest::RunCheckRows;

// Takes a vector so that a row can write a braced list, as in Doubles({0.5}); the conversion
// itself is left to fronttest::Doubles.
ZEM::Array<double> Doubles(const std::vector<double>& values) { return fronttest::Doubles(values); }

// Sets all five fields and checks none of them, so a row can put a wrong tag or an enum value made
// by a cast into one field and leave the rest as an accepted record has them.
ZEM::EdgeChangeData EdgeRecord(const std::vector<int>& edges, ZEM::EdgeChangeMethodType method,
                               const ZEM::Direction& direction, int entity,
                               ZEM::ReplaceEdgesUseType use) {
  ZEM::EdgeChangeData record;
  record.SetEdges(Ints(edges));
  record.SetMethod(method);
  record.SetDirection(direction);
  record.SetEntity(entity);
  record.SetUseType(use);
  return record;
}

// Holds two bodies, a live session and an ended one for the tests below. Each test must leave both
// bodies as SetUp built them, since the rows only ask whether an input would be accepted;
// ExpectModelUnchanged compares against the volumes taken at the start.
class GeometryChecksThroughFront : public fronttest::KernelFront {
 protected:
  // The base SetUp has to run first, because the handle is made from the tag of the session it
  // provides.
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::BlockWithHole();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_block, 0);
    ASSERT_NE(m_plate.body, 0);
    // Measured before the first check runs, as the baseline for ExpectModelUnchanged. The order
    // matters: index 0 is the block and index 1 the plate, and the comparison reads them by the
    // same indices.
    m_volumes = {kwmtest::Volume(m_block), kwmtest::Volume(m_plate.body)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // This session is ended a few lines below while m_dead keeps the old pointer value. The tables
    // get it as their last argument, and nothing in this fixture calls through it once it is
    // destroyed.
    m_dead = NewSession(result);
    ASSERT_NE(m_dead, nullptr);
    m_dead->DestroyInteraction();
  }
  // The fixture owns both bodies and deletes them before the base class takes down what they were
  // built under. Anything else a test builds, such as a loose curve or another plate, the test
  // must delete itself.
  void TearDown() override {
    LX_TAG_t bodies[2] = {m_block, m_plate.body};
    LX_ENTITY_delete(2, bodies);
    KernelFront::TearDown();
  }
  // Returns the tag of the new reference, which is not the tag of the entity; many rows turn on
  // that difference. It uses EXPECT because ASSERT needs a function that returns void, so after a
  // failure the caller still goes on with whatever tag came back.
  int Reference(int entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = Raw<slots::CreateReference>()(&m_handle, entity, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return reference;
  }
  // Draws the same line on each call: through (0, 0, 50) along x. A test that needs two curves
  // alike in shape calls it twice and tells them apart by tag.
  int Line() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int line = Raw<slots::CreateLine>()(
        &m_handle, ZEM::LineData(ZEM::Position(0, 0, 50), ZEM::Direction(1, 0, 0)), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return line;
  }
  // The plane z = 50. The line from Line() lies in it, as both pass through (0, 0, 50) and the
  // line's direction has no z component; the rows that take a plane and a line together rely on
  // this.
  int Plane() {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int plane = Raw<slots::CreatePlane>()(
        &m_handle, ZEM::PlaneData(ZEM::Position(0, 0, 50), ZEM::Direction(0, 0, 1)), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return plane;
  }
  // The first face of the block whose surface has the class.
  int Face(int geometryClass) {
    ZEMUNIT015::LXUtils lx;
    for (int face : fx::Faces(m_block))
      if (lx.TopolAskGeometryClass(face) == geometryClass) return face;
    // 0 when no face matches. The tests ask for planes and for the cylinder of the hole, and both
    // have to exist on the block for the rows to mean what their names say.
    return 0;
  }
  // Validity alone would miss a body that was changed into another sound one, so the volume is
  // compared as well. The tolerance is relative: a body of volume 1000 may differ by 1e-6.
  void ExpectModelUnchanged() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_block), m_volumes[0], 1e-9 * m_volumes[0]);
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volumes[1], 1e-9 * m_volumes[1]);
  }

  // The slots that create or select take this handle by address, while the checks take the session
  // pointer itself; both stand for the same session.
  ZEM::SessionHandle m_handle;
  int m_block = 0;
  kwmtest::LabelledPlate m_plate;
  ZEM::Interface* m_dead = nullptr;
  std::vector<double> m_volumes;
};

TEST_F(GeometryChecksThroughFront, RecordChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  // The x component of tilted is 1 and its z component 0.001, so its cosine with z is about 0.001
  // where a perpendicular axis has 0. A row that expects the lean to be refused thereby needs the
  // check's tolerance to be tighter than that.
  const ZEM::Direction z(0, 0, 1), x(1, 0, 0), tilted(1, 0, 0.001), none(0, 0, 0);
  const ZEM::Position centre(0, 0, 0);
  const std::vector<LX_TAG_t> edges = fx::Edges(m_block);
  // A live entity of the wrong kind. Rows put it where an edge, a connector or a line is wanted,
  // so that a refusal comes from the kind and not from a dead tag.
  const int face = fx::Faces(m_block)[0];
  const int line = Line();
  const ZEM::Array<int> connectors = Ints({m_plate.joint});

  // Each row is a name, the code expected and the call that should give it. The factor rows fix
  // the limits with their slack: 1 + 5e-9 and -5e-9 still pass as 1 and 0 would, while 1.1 is
  // refused.
  RunCheckRows({
      {"a circle of radius 2", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCircleData>()(iface, ZEM::CircleData(centre, z, x, 2), r); }},
      {"a circle of radius 5e-9 without axes", ZEM::ResultTypeNoPartition,
       [&](ZEM::ResultType* r) {
         // Radius and axes are both bad here, and NoPartition is expected instead of the code for
         // the axes. The row therefore fixes the order: the radius is judged first.
         Raw<slots::ValidateCircleData>()(iface, ZEM::CircleData(centre, none, none, 5e-9), r);
       }},
      {"a circle whose x axis leans", ZEM::ResultTypeAxesNotPerpendicular,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCircleData>()(iface, ZEM::CircleData(centre, z, tilted, 2), r);
       }},
      {"a circle without x axis", ZEM::ResultTypeAxesNotPerpendicular,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCircleData>()(iface, ZEM::CircleData(centre, z, none, 2), r); }},
      {"an ellipse of radii 3 and 2", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         ZEM::EllipseData ellipse;
         ellipse.SetAxis(z);
         ellipse.SetXAxis(x);
         ellipse.SetMajorRadius(3);
         ellipse.SetMinorRadius(2);
         Raw<slots::ValidateEllipseData>()(iface, ellipse, r);
       }},
      {"an ellipse of minor radius 5e-9", ZEM::ResultTypeNoPartition,
       [&](ZEM::ResultType* r) {
         // The axes stay as the record is built. The major radius of 3 is the one from the
         // accepted ellipse, which leaves the minor radius as the value to refuse.
         ZEM::EllipseData ellipse;
         ellipse.SetMajorRadius(3);
         ellipse.SetMinorRadius(5e-9);
         Raw<slots::ValidateEllipseData>()(iface, ellipse, r);
       }},
      {"an ellipse whose x axis leans", ZEM::ResultTypeAxesNotPerpendicular,
       [&](ZEM::ResultType* r) {
         ZEM::EllipseData ellipse;
         ellipse.SetAxis(z);
         ellipse.SetXAxis(tilted);
         ellipse.SetMajorRadius(3);
         ellipse.SetMinorRadius(2);
         Raw<slots::ValidateEllipseData>()(iface, ellipse, r);
       }},
      {"a factor 5e-9 above 1", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateConnectorNeutralFactor>()(iface, 1 + 5e-9, r); }},
      {"a factor 5e-9 below 0", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateConnectorNeutralFactor>()(iface, -5e-9, r); }},
      {"a factor 1.1", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateConnectorNeutralFactor>()(iface, 1.1, r); }},
      {"factors: two connectors and one factor", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Two connectors against one factor. The joint alone would answer NeutralFactorNotSet, as
         // the last row for this slot shows, so the code here also says that the counts are
         // compared before the joint's own factor is looked at.
         Raw<slots::ValidateChangedConnectorNeutralFactors>()(
             iface, Ints({m_plate.joint, m_plate.joint}), Doubles({0.5}), 0, r);
       }},
      {"factors: a face is no connector", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChangedConnectorNeutralFactors>()(iface, Ints({face}), Doubles({0.5}), 0, r);
       }},
      {"factors: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Only the flag differs from the next row, which gets as far as NeutralFactorNotSet. The
         // flag is thus refused before the connector is examined.
         Raw<slots::ValidateChangedConnectorNeutralFactors>()(iface, connectors, Doubles({0.5}), 1, r);
       }},
      {"factors: a joint whose factor was never set", ZEM::ResultTypeNeutralFactorNotSet,
       [&](ZEM::ResultType* r) {
         // Counts, kind and flag are all in order, so the check reaches the joint itself and
         // answers with a code of its own. No row for this slot expects success.
         Raw<slots::ValidateChangedConnectorNeutralFactors>()(iface, connectors, Doubles({0.5}), 0, r);
       }},
      {"edges: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEdgeChangeData>()(iface, ZEM::Array<ZEM::EdgeChangeData>(), r);
       }},
      {"edges: entity 0 and use type 2", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // Both records must pass in the same call. In the first, 0 means that no entity is given;
         // the second is swept along z and names the drawn line. The refused rows below are
         // variations on these two.
         records.Add(EdgeRecord({edges[0], edges[1]}, ZEM::EdgeChangeMethodTypeEntity, none, 0,
                                ZEM::ReplaceEdgesUseTypeYes));
         records.Add(EdgeRecord({edges[2]}, ZEM::EdgeChangeMethodTypeSwept, z, line,
                                ZEM::ReplaceEdgesUseTypeExisting));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
      {"edges: swept along no direction", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // Compared with the accepted swept record, this one has neither a direction nor an
         // entity.
         records.Add(EdgeRecord({edges[0]}, ZEM::EdgeChangeMethodTypeSwept, none, 0,
                                ZEM::ReplaceEdgesUseTypeYes));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
      {"edges: a face among them", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // The good edge comes first, so a check that looked only at the first tag of the record
         // would wrongly accept it.
         records.Add(EdgeRecord({edges[0], face}, ZEM::EdgeChangeMethodTypeEntity, none, 0,
                                ZEM::ReplaceEdgesUseTypeYes));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
      {"edges: an entity that is a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // An entity of 0 passes with this method, but a tag that is given must be of a fitting
         // kind, and a face is not.
         records.Add(EdgeRecord({edges[0]}, ZEM::EdgeChangeMethodTypeEntity, none, face,
                                ZEM::ReplaceEdgesUseTypeYes));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
      {"edges: method 4", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // The cast carries the raw number 4 through the enum type. It must be refused, not
         // handled like one of the methods used above.
         records.Add(EdgeRecord({edges[0]}, static_cast<ZEM::EdgeChangeMethodType>(4), none, 0,
                                ZEM::ReplaceEdgesUseTypeYes));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
      {"edges: use type 0", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         ZEM::Array<ZEM::EdgeChangeData> records;
         // A use type of 0 is refused and not read as a default, so a caller has to choose one.
         records.Add(EdgeRecord({edges[0]}, ZEM::EdgeChangeMethodTypeEntity, none, 0,
                                static_cast<ZEM::ReplaceEdgesUseType>(0)));
         Raw<slots::ValidateEdgeChangeData>()(iface, records, r);
       }},
  }, iface, m_dead);

  // Writes only a refusal: the caller's value stays.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // 0.5 is an accepted factor, yet the result keeps the Failure it was given. A caller must
  // therefore set the result to Success before the call, or an old code will look like a refusal.
  Raw<slots::ValidateConnectorNeutralFactor>()(iface, 0.5, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  ExpectModelUnchanged();
}

// The order of the steps matters here: the first table has to run while the session has drawn
// nothing, so Line() may only be called after it.
TEST_F(GeometryChecksThroughFront, DrawnCurvesMustBeTheSessionsOwn) {
  ZEM::Interface* iface = session;
  const ZEM::DoubleDoublePair unit(0, 1);
  const auto ranges = [](const std::vector<ZEM::DoubleDoublePair>& pairs) {
    ZEM::Array<ZEM::DoubleDoublePair> out;
    for (const ZEM::DoubleDoublePair& pair : pairs) out.Add(pair);
    return out;
  };
  // Built by the fixture helper and not through a slot of the session, so it is a live curve that
  // the session did not draw. The test owns it and deletes it at the end.
  const int foreign = fx::QuadraticBcurve(fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0));
  ASSERT_NE(foreign, 0);
  RunCheckRows({
      {"a session that drew nothing", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({foreign}), ranges({unit}), 0, r);
       }},
  }, iface, m_dead);
  // The two lines are alike in shape, and only the second gets a reference. When one is accepted
  // and the other refused, the reference must be the cause.
  const int line = Line(), used = Line();
  Reference(used);
  const int edge = fx::Edges(m_block)[0];
  RunCheckRows({
      {"a drawn line", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({line}), ranges({unit}), 0, r);
       }},
      {"the line twice", ZEM::ResultTypeAlreadyMapped,
       [&](ZEM::ResultType* r) {
         // There are two ranges for two curves, so the counts agree and the repeated tag is what
         // gets refused, with a code of its own.
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({line, line}), ranges({unit, unit}), 0,
                                                r);
       }},
      {"the range 2 to 1", ZEM::ResultTypeNoPartition,
       [&](ZEM::ResultType* r) {
         // The range runs backwards, from 2 down to 1. The same line passes with 0 to 1 in the
         // first row.
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({line}), ranges({{2.0, 1.0}}), 0, r);
       }},
      {"a curve the session did not draw", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({foreign}), ranges({unit}), 0, r);
       }},
      {"a drawn line that a reference uses", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({used}), ranges({unit}), 0, r);
       }},
      {"an edge", ZEM::ResultTypeEntityNotAllowed,
       [&](ZEM::ResultType* r) {
         // An edge is alive but was not drawn by the session, so it answers EntityNotAllowed, like
         // the foreign curve. The next row, whose tag names nothing, answers ObjectNotFound;
         // callers can tell the two cases apart.
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({edge}), ranges({unit}), 0, r);
       }},
      {"a dead tag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Relies on 987654 not being the tag of a live entity when the test runs.
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({987654}), ranges({unit}), 0, r);
       }},
      {"more ranges than curves", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({line}), ranges({unit, unit}), 0, r);
       }},
      {"a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDrawnCurveRanges>()(iface, Ints({line}), ranges({unit}), 1, r);
       }},
  }, iface, m_dead);
  // Must stay behind the last table, since the rows there still pass this tag.
  LX_ENTITY_delete(1, &foreign);
  ExpectModelUnchanged();
}

TEST_F(GeometryChecksThroughFront, ReferenceChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  // This reference and the next stand on drawn geometry that belongs to no body, whereas topRef
  // and holeRef stand on faces of the block. Several checks accept one sort and refuse the other.
  const int planeRef = Reference(Plane());
  const int lineRef = Reference(Line());
  // Whichever planar face comes first in the block's list. The code ensures only that it is a
  // plane, not that it is the uppermost one.
  const int topRef = Reference(Face(LX_CLASS_plane));
  const int holeRef = Reference(Face(LX_CLASS_cyl));
  const int onPlate = Reference(m_plate.f.top);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* second = NewSession(result);
  ASSERT_NE(second, nullptr);
  ZEM::SessionHandle secondHandle = HandleFor(second->GetTag());
  // Made on the face that Face finds for topRef as well, but through the second session's handle.
  // The owner is the difference that the rows with foreignRef test.
  const int foreignRef = Raw<slots::CreateReference>()(&secondHandle, Face(LX_CLASS_plane), 0, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // A typed null for a call without instances. The rows that pass it are refused for their
  // members: an empty list and a reference of another session.
  const ZEM::Array<int>* noInstances = nullptr;

  RunCheckRows({
      {"coplaxis geometry: a plane and a line", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCoplaxisReferenceGeometry>()(iface, Ints({planeRef, lineRef}), r);
       }},
      {"coplaxis geometry: none", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCoplaxisReferenceGeometry>()(iface, Ints({}), r); }},
      {"coplaxis geometry: the same plane twice", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // A repeated plane is fine for this check, but ValidateCoplaxisPlaneReferences below
         // refuses the same list with ReferenceNotInRelation. The two checks also differ on an
         // empty list, which passes here and is refused there.
         Raw<slots::ValidateCoplaxisReferenceGeometry>()(iface, Ints({planeRef, planeRef}), r);
       }},
      {"coplaxis geometry: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCoplaxisReferenceGeometry>()(iface, Ints({topRef}), r); }},
      {"coplaxis geometry: another session's reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCoplaxisReferenceGeometry>()(iface, Ints({foreignRef}), r);
       }},
      {"coplaxis plane: a plane and a line off bodies", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCoplaxisPlaneReferences>()(iface, Ints({planeRef, lineRef}), r);
       }},
      {"coplaxis plane: the same plane twice", ZEM::ResultTypeReferenceNotInRelation,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCoplaxisPlaneReferences>()(iface, Ints({planeRef, planeRef}), r);
       }},
      {"coplaxis plane: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCoplaxisPlaneReferences>()(iface, Ints({}), r); }},
      {"coplaxis plane: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateCoplaxisPlaneReferences>()(iface, Ints({topRef}), r); }},
      {"corresponding: two groups each side", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // Two groups on each side pass, although one of them is empty and the numbers in the
         // others are not references made in this test. The next row fails on one group against
         // none.
         Raw<slots::ValidateCorrespondingReferences>()(iface, Groups({{1}, {2}}), Groups({{3}, {}}),
                                                       topRef, holeRef, 0, r);
       }},
      {"corresponding: groups of other counts", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCorrespondingReferences>()(iface, Groups({{1}}), Groups({}), topRef,
                                                       holeRef, 0, r);
       }},
      {"corresponding: a face for the second reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // With no groups on either side the counts agree, which leaves the last tag to be
         // refused: it is a bare face, not a reference to one.
         Raw<slots::ValidateCorrespondingReferences>()(iface, Groups({}), Groups({}), topRef,
                                                       Face(LX_CLASS_plane), 0, r);
       }},
      {"class members: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDefinedClassMembers>()(iface, ZEM::EquivalenceClassTypeIdentical,
                                                   Ints({}), noInstances, r);
       }},
      {"class members: instances of another count", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         const ZEM::Array<int> instances = Ints({0});
         Raw<slots::ValidateDefinedClassMembers>()(iface, ZEM::EquivalenceClassTypeIdentical,
                                                   Ints({topRef, holeRef}), &instances, r);
       }},
      {"class members: a reference as an instance", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Two instances for two members, so the count is right this time. The second instance is
         // the tag of a reference and is refused for that.
         const ZEM::Array<int> instances = Ints({0, topRef});
         Raw<slots::ValidateDefinedClassMembers>()(iface, ZEM::EquivalenceClassTypeIdentical,
                                                   Ints({topRef, holeRef}), &instances, r);
       }},
      {"class members: a tag of another session", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDefinedClassMembers>()(iface, ZEM::EquivalenceClassTypeIdentical,
                                                   Ints({foreignRef}), noInstances, r);
       }},
      {"dividing plane: no pairs", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({}), Ints({}), r);
       }},
      {"dividing plane: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, topRef, Ints({holeRef}), Ints({holeRef}), r);
       }},
      {"dividing plane: no reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, Face(LX_CLASS_plane), Ints({holeRef}),
                                                  Ints({holeRef}), r);
       }},
      {"dividing plane: pairs of other counts", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({holeRef}), Ints({}), r);
       }},
      {"wrap cut: a face for a reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The first entry is a proper reference on the plate and the second a bare face, so the
         // check has to go through the whole list.
         Raw<slots::ValidateDrawnWrapCutReferences>()(iface, Ints({onPlate, Face(LX_CLASS_plane)}), r);
       }},
      {"axis: a plane", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, topRef, r); }},
      {"axis: a line with nothing selected", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, lineRef, r); }},
      {"axis: a hole with nothing selected", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, holeRef, r); }},
      {"axis: a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, Face(LX_CLASS_cyl), r); }},
  }, iface, m_dead);

  // With the block's top selected, the axis must lie on the block's part or off bodies with it.
  Raw<slots::AddSelectedReference>()(&m_handle, topRef, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // With nothing selected, the table above accepted both references. Now lineRef is refused, while
  // holeRef still passes because it stands on the same body as the selected face.
  RunCheckRows({
      {"axis: the hole of the selected face's body", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, holeRef, r); }},
      {"axis: a line off the selected face's body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEdgeAxisReference>()(iface, lineRef, r); }},
  }, iface, m_dead);
  ExpectModelUnchanged();
}

TEST_F(GeometryChecksThroughFront, PairsAboutADividingPlane) {
  ZEM::Interface* iface = session;
  // Not one of the fixture's bodies, so this test takes its volume, checks it and deletes it on
  // its own.
  const int plate = fx::MirroredHolePlate();
  ASSERT_NE(plate, 0);
  const double volume = kwmtest::Volume(plate);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The plane x = 50, with its normal along x.
  const int plane = Raw<slots::CreatePlane>()(
      &m_handle, ZEM::PlaneData(ZEM::Position(50, 0, 0), ZEM::Direction(1, 0, 0)), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const int planeRef = Reference(plane);
  const int left = Reference(kwmtest::FaceNear(plate, 33, 20, 5, LX_CLASS_cyl));
  // The points only have to lead FaceNear to the right cylinder and are not mirror images of each
  // other: 33 reflected in x = 50 gives 67, not 73.
  const int right = Reference(kwmtest::FaceNear(plate, 73, 20, 5, LX_CLASS_cyl));
  const int bottom = Reference(kwmtest::FaceNear(plate, 20, 20, 0, LX_CLASS_plane));
  // The same search that the bottom reference was made from, but here the face's own tag is kept,
  // to show that a face without its reference is refused.
  const int bareFace = kwmtest::FaceNear(plate, 20, 20, 0, LX_CLASS_plane);

  RunCheckRows({
      {"the two holes", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({left}), Ints({right}), r);
       }},
      {"a hole with nothing", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // The pairs are (left, 0) and (0, 0), as the lists are read side by side. A 0 means no
         // partner, and even a pair of two zeros passes.
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({left, 0}), Ints({0, 0}), r);
       }},
      {"a hole and a plane", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The first pair, left with right, passes on its own in the first row. The second sets a
         // cylinder against a plane, so one good pair does not carry the list.
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({left, left}),
                                                  Ints({right, bottom}), r);
       }},
      {"a face that is no reference, with nothing", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({bareFace}), Ints({0}), r);
       }},
      {"a hole with itself", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // One reference on both sides is refused, although the kinds agree: a pair needs two
         // different references.
         Raw<slots::ValidateDividingPlanePairs>()(iface, planeRef, Ints({left}), Ints({left}), r);
       }},
  }, iface, m_dead);
  EXPECT_TRUE(kwmtest::Valid(plate));
  EXPECT_NEAR(kwmtest::Volume(plate), volume, 1e-9 * volume);
  // The references made above stand on faces of this plate, so it is deleted only after the last
  // row has used them.
  LX_ENTITY_delete(1, &plate);
}

}  // namespace
