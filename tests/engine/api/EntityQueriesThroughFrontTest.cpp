// Queries of single entities, entity handles and plate faces through the front's tables only,
// on real bodies: the analytic records written only for the geometry of their class, the kind of
// an entity's geometry, the handles attached to a face, the entity id of a session object, and
// the plate queries of a face of no plate. No query changes the body.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <functional>
#include <string>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;

constexpr ZEM::ResultType kOk = ZEM::ResultTypeSuccess;

// The body's entities and geometry, without the toolkit's record, which the toolkit writes,
// empty, the first time it is asked about a body.
std::string Shape(int body) {
  std::string text = fx::Describe(body);
  for (size_t at = text.find(" payload="); at != std::string::npos; at = text.find(" payload="))
    text.erase(at, text.find('\n', at) - at);
  return text;
}

std::vector<int> ListOf(const ZEM::Array<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values.GetAt(i));
  return out;
}

class EntityQueriesThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_body = fx::BlockWithHole(10, 20, 30, 2);
    ASSERT_NE(m_body, 0);
    m_before = Shape(m_body);
  }
  void TearDown() override {
    EXPECT_EQ(Shape(m_body), m_before) << "a query changed the body";
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), (200.0 - fronttest::kPi * 4) * 30, 1e-6);
    fronttest::KernelFront::TearDown();
  }
  ZEM::SessionHandle* H() { return session->GetHandle(); }
  // An edge of the body whose curve is of the class.
  int EdgeOfClass(int curveClass) const {
    for (int edge : fx::Edges(m_body)) {
      LX_TAG_t curve = 0;
      int found = 0;
      if (LX_EDGE_ask_curve(edge, &curve) == 0 && LX_ENTITY_ask_class(curve, &found) == 0 &&
          found == curveClass)
        return edge;
    }
    ADD_FAILURE() << "no edge of class " << curveClass;
    return 0;
  }
  int m_body = 0;
  std::string m_before;
};

// A circular edge answers the circle query (with or without a record, the result untouched) and
// refuses the line query with 80, the record left as it was; a straight edge the other way.
TEST_F(EntityQueriesThroughFront, AnalyticRecordsAreWrittenOnlyForTheirClass) {
  const int round = EdgeOfClass(LX_CLASS_circle);
  const int straight = EdgeOfClass(LX_CLASS_line);
  ZEM::ResultType result = kOk;
  EXPECT_TRUE(Raw<slots::EntityGetCircleData>()(H(), round, nullptr, &result));
  EXPECT_EQ(result, kOk);
  ZEM::CircleData circle;
  EXPECT_TRUE(Raw<slots::EntityGetCircleData>()(H(), round, &circle, &result));
  EXPECT_NEAR(circle.GetRadius(), 2, 1e-12);
  EXPECT_NEAR(std::abs(circle.GetAxis().GetZ()), 1, 1e-12);
  EXPECT_NEAR(circle.GetCentre().GetX(), 5, 1e-12);
  EXPECT_NEAR(circle.GetCentre().GetY(), 10, 1e-12);

  const ZEM::LineData untouched(ZEM::Position(7, 7, 7), ZEM::Direction(0, 1, 0));
  ZEM::LineData line = untouched;
  EXPECT_FALSE(Raw<slots::EntityGetLineData>()(H(), round, &line, &result));
  EXPECT_EQ(result, ZEM::ResultTypeGeometryNotComputed);
  EXPECT_EQ(line.GetPosition(), untouched.GetPosition());
  EXPECT_EQ(line.GetDirection(), untouched.GetDirection());

  result = kOk;
  EXPECT_FALSE(Raw<slots::EntityGetCircleData>()(H(), straight, &circle, &result));
  EXPECT_EQ(result, ZEM::ResultTypeGeometryNotComputed);
  EXPECT_NEAR(circle.GetRadius(), 2, 1e-12) << "the record is left as it was";
  result = kOk;
  EXPECT_TRUE(Raw<slots::EntityGetLineData>()(H(), straight, &line, &result));
  EXPECT_EQ(result, kOk);
  EXPECT_NEAR(std::abs(line.GetDirection().GetX()) + std::abs(line.GetDirection().GetY()) +
                  std::abs(line.GetDirection().GetZ()),
              1, 1e-12);
  ZEM::PlaneData plane;
  EXPECT_TRUE(Raw<slots::EntityGetPlaneData>()(H(), kwmtest::FaceNear(m_body, 1, 1, 30), &plane,
                                               &result));
  EXPECT_NEAR(plane.GetPosition().GetZ(), 30, 1e-12);
  EXPECT_NEAR(std::abs(plane.GetNormal().GetZ()), 1, 1e-12);
  ZEM::SplineCurveData spline;
  EXPECT_FALSE(Raw<slots::EntityGetSplineCurveData>()(H(), straight, &spline, &result));
  EXPECT_EQ(result, ZEM::ResultTypeGeometryNotComputed);
}

// The geometry kind of a face, an edge and a tag of nothing: a cylinder is no kind the front
// knows (4, answer 1), a dead tag is no entity (5, answer 1).
TEST_F(EntityQueriesThroughFront, TheGeometryKindOfAnEntityIsItsGeometrysClass) {
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  struct Case {
    const char* what;
    int entity;
    int kind;
    ZEM::ResultType code;
  };
  const std::vector<Case> cases = {
      {"planar face", kwmtest::FaceNear(m_body, 1, 1, 30), 5, kOk},
      {"straight edge", EdgeOfClass(LX_CLASS_line), 1, kOk},
      {"circular edge", EdgeOfClass(LX_CLASS_circle), 2, kOk},
      {"cylindrical face", fx::FaceOfClass(m_body, LX_CLASS_cyl), 1,
       ZEM::ResultTypeNotApplicable},
      {"dead tag", dead, 1, ZEM::ResultTypeFailure},
  };
  for (const Case& c : cases) {
    ZEM::ResultType result = kOk;
    EXPECT_EQ(Raw<slots::EntityGetGeometryType>()(H(), c.entity, &result), c.kind) << c.what;
    EXPECT_EQ(result, c.code) << c.what;
  }
}

// Handles on a face are found through the face (the customer ones only), read back entity by
// entity with their type and identifier, and appended to what the array held; a body carries
// no handles (1).
TEST_F(EntityQueriesThroughFront, EntityHandlesOfAFaceReadBack) {
  const int top = kwmtest::FaceNear(m_body, 1, 1, 30);
  int handle = 0, internal = 0;
  ASSERT_EQ(KWM_ENTITY_make_cref(1, &top, 1001, 7, nullptr, &handle), 0);
  ASSERT_EQ(KWM_ENTITY_make_cref(1, &top, 3, 7, nullptr, &internal), 0);
  m_before = Shape(m_body);

  ZEM::ResultType result = kOk;
  ZEM::Array<int> handles = Ints({42});
  EXPECT_EQ(Raw<slots::EntityGetEntityHandles>()(H(), top, 7, &handles, &result), 1);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(ListOf(handles), std::vector<int>({handle}));
  EXPECT_EQ(Raw<slots::EntityGetEntityHandles>()(H(), top, 7, nullptr, &result), 1);

  ZEM::Array<int> entities;
  EXPECT_EQ(Raw<slots::EntityHandleGetEntities>()(H(), handle, nullptr, entities, &result), 1);
  EXPECT_EQ(Raw<slots::EntityHandleGetEntities>()(H(), handle, nullptr, entities, &result), 1);
  EXPECT_EQ(ListOf(entities), std::vector<int>({top, top}));
  EXPECT_EQ(Raw<slots::EntityHandleGetType>()(H(), handle, nullptr, &result), 1001);
  EXPECT_EQ(Raw<slots::EntityHandleGetIdentifier>()(H(), handle, nullptr, &result), 7);
  EXPECT_EQ(result, kOk);

  EXPECT_EQ(Raw<slots::EntityGetEntityHandles>()(H(), m_body, 7, &handles, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = kOk;
  EXPECT_EQ(Raw<slots::EntityHandleGetType>()(H(), top, nullptr, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a face is no handle";
}

// The entity id of a session object finds the object again; a missing object and a gone session
// answer 1.
TEST_F(EntityQueriesThroughFront, AnObjectsEntityIdFindsItAgain) {
  // References are anchored on a block of their own, so that the body under test stays as it was.
  const int block = fx::Block(10, 20, 30, fx::Vec(100, 0, 0));
  const int face = kwmtest::FaceNear(block, 105, 10, 30);
  ZEM::ResultType result = kOk;
  const int reference = session->CreateReference(face, 0, result);
  ASSERT_EQ(result, kOk);
  for (auto row : {Raw<slots::EvaluateEntityId>(), Raw<slots::EvaluateEntityIdOfObject>()}) {
    ASSERT_NE(row, nullptr);
    const int id = row(session, reference, &result);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(Raw<slots::GetTaggedEntityFromId>()(session, id, &result), reference);
    EXPECT_EQ(row(session, m_body, &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    result = kOk;
  }
  ZEM::ResultType made = kOk;
  ZEM::Interface* other = NewSession(made);
  ASSERT_NE(other, nullptr);
  const int foreign = other->CreateReference(face, 0, made);
  ASSERT_EQ(made, kOk);
  EXPECT_EQ(Raw<slots::EvaluateEntityId>()(session, foreign, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "another session's object";
  result = kOk;
  other->DestroyInteraction();
  EXPECT_EQ(Raw<slots::EvaluateEntityId>()(other, foreign, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
}

// A face of a plain block: no coincident faces, modelling behaviour, no coordinate system, no
// laminar-edge controls, no plate; the toolkit's own answers for the plate queries.
TEST_F(EntityQueriesThroughFront, AFaceOfAPlainBlockHasNothingRecorded) {
  int top = kwmtest::FaceNear(m_body, 1, 1, 30);
  ZEM::ResultType result = kOk;
  ZEM::Array<int> faces = Ints({42});
  EXPECT_EQ(Raw<slots::EntityFindCoincidentFaces>()(H(), top, nullptr, &faces, &result), 0);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(faces.GetSize(), 0);
  EXPECT_EQ(Raw<slots::EntityFindReferenceBehaviour>()(H(), top, &result),
            ZEM::ReferenceBehaviourModelling);
  EXPECT_EQ(Raw<slots::EntityGetCoordinateSystemFromAttribute>()(H(), top, &result), 0);
  EXPECT_EQ(result, kOk);
  ZEM::Array<ZEM::LaminarEdgeControlData> controls;
  EXPECT_EQ(Raw<slots::EntityGetLaminarEdgeControls>()(H(), top, nullptr, &controls, &result), 0);
  EXPECT_EQ(controls.GetSize(), 0);
  EXPECT_EQ(Raw<slots::EntityGetCoordinateSystem>()(H(), top, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = kOk;
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(H(), top, &result), 0);
  EXPECT_FALSE(Raw<slots::FaceIsLayerFace>()(H(), top, &result));
  EXPECT_FALSE(Raw<slots::FaceIsPlateBorderFace>()(H(), top, &result));
  Raw<slots::FaceRemoveFromPlate>()(H(), Ints({top}), &result);
  ZEM::Array<int> features = Ints({42});
  Raw<slots::EntityGetDependentFeatures>()(H(), top, features, &result);
  EXPECT_EQ(features.GetSize(), 0);
}

// Without a session every query stores 5 and answers its neutral value.
TEST_F(EntityQueriesThroughFront, WithoutASessionEveryQueryAnswers5) {
  ZEM::SessionHandle gone = HandleFor(-7);
  const int top = kwmtest::FaceNear(m_body, 1, 1, 30);
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::EntityGetGeometryType>()(&gone, top, &result), 1);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = kOk;
  EXPECT_EQ(Raw<slots::EntityFindReferenceBehaviour>()(&gone, top, &result),
            ZEM::ReferenceBehaviourModelling);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = kOk;
  EXPECT_FALSE(Raw<slots::EntityGetPlaneData>()(&gone, top, nullptr, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = kOk;
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(&gone, top, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

// On a real part every face and edge answers the record query of its kind, and only that one;
// the circles' radii are positive. The part stays as it was, valid with its volume.
TEST_F(EntityQueriesThroughFront, TheEntitiesOfARealPartAnswerTheRecordOfTheirKind) {
  const std::vector<LX_TAG_t> bodies = fronttest::ImportCorpusModel("CrankArm");
  ASSERT_FALSE(bodies.empty());
  const int part = bodies.front();
  const std::string before = Shape(part);
  const double volume = kwmtest::Volume(part);
  ASSERT_TRUE(kwmtest::Valid(part));
  std::vector<int> entities = fx::Faces(part);
  for (int edge : fx::Edges(part)) entities.push_back(edge);
  int circles = 0;
  for (int entity : entities) {
    ZEM::ResultType result = kOk;
    const int kind = Raw<slots::EntityGetGeometryType>()(H(), entity, &result);
    const bool known = result == kOk;
    result = kOk;
    ZEM::CircleData circle;
    const bool isCircle = Raw<slots::EntityGetCircleData>()(H(), entity, &circle, &result);
    EXPECT_EQ(isCircle, known && kind == 2) << entity;
    if (isCircle) {
      ++circles;
      EXPECT_GT(circle.GetRadius(), 0) << entity;
    }
    result = kOk;
    EXPECT_EQ(Raw<slots::EntityGetLineData>()(H(), entity, nullptr, &result), known && kind == 1)
        << entity;
    result = kOk;
    EXPECT_EQ(Raw<slots::EntityGetPlaneData>()(H(), entity, nullptr, &result), known && kind == 5)
        << entity;
  }
  EXPECT_GT(circles, 0);
  EXPECT_EQ(Shape(part), before);
  EXPECT_TRUE(kwmtest::Valid(part));
  EXPECT_NEAR(kwmtest::Volume(part), volume, 1e-9 * volume);
}

// A dead tag, or a tag of another kind, given to each query: its code, the neutral answer, the
// caller's outputs left empty or untouched, the body as it was.
TEST_F(EntityQueriesThroughFront, DeadTagsAndTagsOfAnotherKindAnswerTheirCode) {
  const int dead = fx::Block(1, 1, 1, fx::Vec(500, 0, 0));
  LX_ENTITY_delete(1, &dead);
  const int top = kwmtest::FaceNear(m_body, 1, 1, 30);
  ZEM::ResultType made = kOk;
  const int options = session->CreateCopyOptions(made);
  ASSERT_EQ(made, kOk);
  ZEM::Array<int> out;
  struct Row {
    const char* what;
    std::function<int(ZEM::ResultType&)> call;
    ZEM::ResultType code;
  };
  const std::vector<Row> rows = {
      {"circle of a dead tag",
       [&](auto& r) { return int(Raw<slots::EntityGetCircleData>()(H(), dead, nullptr, &r)); },
       ZEM::ResultTypeGeometryNotComputed},
      {"point of a face",
       [&](auto& r) { return int(Raw<slots::EntityGetPointData>()(H(), top, nullptr, &r)); },
       ZEM::ResultTypeGeometryNotComputed},
      {"ellipse of an options object",
       [&](auto& r) { return int(Raw<slots::EntityGetEllipseData>()(H(), options, nullptr, &r)); },
       ZEM::ResultTypeGeometryNotComputed},
      {"spline of a dead tag",
       [&](auto& r) { return int(Raw<slots::EntityGetSplineCurveData>()(H(), dead, nullptr, &r)); },
       ZEM::ResultTypeGeometryNotComputed},
      {"handles of a dead tag",
       [&](auto& r) { return Raw<slots::EntityGetEntityHandles>()(H(), dead, 1, &out, &r); },
       ZEM::ResultTypeObjectNotFound},
      {"handles of an options object",
       [&](auto& r) { return Raw<slots::EntityGetEntityHandles>()(H(), options, 1, &out, &r); },
       ZEM::ResultTypeObjectNotFound},
      {"entities of a dead handle",
       [&](auto& r) {
         return Raw<slots::EntityHandleGetEntities>()(H(), dead, nullptr, out, &r);
       },
       ZEM::ResultTypeFailure},
      {"identifier of a dead handle",
       [&](auto& r) { return Raw<slots::EntityHandleGetIdentifier>()(H(), dead, nullptr, &r); },
       ZEM::ResultTypeFailure},
      {"coordinate system of a dead tag",
       [&](auto& r) { return Raw<slots::EntityGetCoordinateSystem>()(H(), dead, &r); },
       ZEM::ResultTypeObjectNotFound},
      {"dependent features of a dead tag",
       [&](auto& r) {
         Raw<slots::EntityGetDependentFeatures>()(H(), dead, out, &r);
         return out.GetSize();
       },
       ZEM::ResultTypeFailure},
      {"entity id of a kernel face",
       [&](auto& r) { return Raw<slots::EvaluateEntityId>()(session, top, &r); },
       ZEM::ResultTypeObjectNotFound},
  };
  for (const Row& row : rows) {
    ZEM::ResultType result = kOk;
    EXPECT_EQ(row.call(result), 0) << row.what;
    EXPECT_EQ(result, row.code) << row.what;
    EXPECT_EQ(out.GetSize(), 0) << row.what;
  }
}

// A slab made a plate: its layer faces and border faces answer as such and name the plate; the
// plate carries handles (none yet); a border face removed from the plate names no plate after.
// The slab keeps its shape and volume.
TEST_F(EntityQueriesThroughFront, ThePlateFacesOfASlabAnswerTheirRole) {
  const int slab = fx::Block(10, 20, 2, fx::Vec(100, 0, 0));
  const int top = kwmtest::FaceNear(slab, 105, 10, 2);
  const int bottom = kwmtest::FaceNear(slab, 105, 10, 0);
  const int side = kwmtest::FaceNear(slab, 100, 10, 1);
  std::vector<int> sides;
  for (int face : fx::Faces(slab))
    if (face != top && face != bottom) sides.push_back(face);
  int plate = 0;
  ASSERT_EQ(KWM_FACE_make_plate(1, &top, 1, &bottom, 0, nullptr, &plate), 0);
  ASSERT_EQ(KWM_PLATE_add_border_faces(plate, int(sides.size()), sides.data(), nullptr), 0);
  const std::string before = Shape(slab);

  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(H(), top, &result), plate);
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(H(), side, &result), plate);
  EXPECT_TRUE(Raw<slots::FaceIsLayerFace>()(H(), bottom, &result));
  EXPECT_FALSE(Raw<slots::FaceIsLayerFace>()(H(), side, &result));
  EXPECT_TRUE(Raw<slots::FaceIsPlateBorderFace>()(H(), side, &result));
  EXPECT_FALSE(Raw<slots::FaceIsPlateBorderFace>()(H(), top, &result));
  ZEM::Array<int> handles = Ints({42});
  EXPECT_EQ(Raw<slots::EntityGetEntityHandles>()(H(), plate, 1, &handles, &result), 0);
  EXPECT_EQ(handles.GetSize(), 0);
  EXPECT_EQ(result, kOk);

  Raw<slots::FaceRemoveFromPlate>()(H(), Ints({side}), &result);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(H(), side, &result), 0);
  EXPECT_FALSE(Raw<slots::FaceIsPlateBorderFace>()(H(), side, &result));
  EXPECT_EQ(Raw<slots::FaceGetPlate>()(H(), top, &result), plate);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Shape(slab), before);
  EXPECT_TRUE(kwmtest::Valid(slab));
  EXPECT_NEAR(kwmtest::Volume(slab), 400, 1e-9);
}

}  // namespace
