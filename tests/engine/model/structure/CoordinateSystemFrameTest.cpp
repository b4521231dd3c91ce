// Coordinate systems made for real entities: the joint of the labelled bent plate, a block as a
// body coordinate system, and a boss labelled as a rigid feature whose frame is kept in its
// attribute. The frames are checked against the kernel geometry they made.
#include <kwm/kwm.h>

#include <cmath>

#include "../../toolkit/PlateSupport.h"
#include "RelationTestSupport.h"
#include "foundation/Predicates.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

// The matrix is read row by row with the shift in the fourth column. LX_BODY_transform_2 takes the
// tag of a transform entity, so one is made for the call and deleted afterwards; the body itself
// is changed in place and keeps its tag. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void Move(int32_t body, const LX_TRANSF_sf_t& matrix) {
  LX_TAG_t transform = 0;
  ASSERT_EQ(LX_TRANSF_create(&matrix, &transform), 0);
  LX_BODY_transform_o_t options;
  ASSERT_EQ(LX_BODY_transform_2(body, transform, 1e-8, &options, nullptr, nullptr), 0);
  LXUtils().EntityDelete(transform);
}

// The tolerance holds for each coordinate on its own, not for the distance between the two points.
void ExpectNear(const Vec& a, const Vec& b, double tolerance = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CoordinateSystemFrames : public RelationSessionTest {
 protected:
  // Without an origin this records a failure and returns a default Vec, so the caller's next
  // comparison still runs. The system must not be null.
  Vec Origin(CoordinateSystem* system) {
    Vec origin;
    EXPECT_TRUE(system->GetOriginVec(origin));
    return origin;
  }
  // The line's own point and direction.
  void LineOf(Reference* axis, Vec& point, Dir& direction) {
    // The ASSERT returns from LineOf alone. After a null axis, point and direction keep the
    // caller's values, and ExpectAxisThrough still runs its two checks on them.
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(m_lx.GetAnalyticData(axis->GetEntityTag(), nullptr, nullptr, &point, &direction,
                                   nullptr, nullptr, nullptr, nullptr, nullptr),
              LX_CLASS_line);
  }
  // The line's stored point may lie anywhere along it, so the test asks whether origin is on the
  // line instead of comparing points.
  void ExpectAxisThrough(Reference* axis, const Vec& origin, const Dir& expected) {
    Vec point;
    Dir direction;
    LineOf(axis, point, direction);
    EXPECT_TRUE(IsPointOnLine(origin, point, direction));
    EXPECT_TRUE(Dir::IsParallel(direction, expected));
  }
};

// ---- Joints ----

TEST_F(CoordinateSystemFrames, AJointGetsItsOriginOnTheBendAxisAndTheXAxisAlongIt) {
  const toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  // The constraining entity alone decides the kind: the joint's tag gives kJoint here, a body's
  // tag kBody and a rigid feature's tag kRigidFeature in the tests below.
  CoordinateSystem* system = CoordinateSystem::Create(m_session, plate.joint);
  ASSERT_NE(system, nullptr);
  // The second call hands back the same pointer, so the two calls together need a single Destroy.
  EXPECT_EQ(CoordinateSystem::Create(m_session, plate.joint), system) << "one per joint";
  EXPECT_EQ(m_session->FindCoordinateSystem(plate.joint, nullptr), system);
  EXPECT_EQ(system->GetBody(), ZEMBody(plate.body));
  int kind = 0;
  ASSERT_TRUE(system->GetConstrainingData(kind));
  EXPECT_EQ(kind, CoordinateSystem::kJoint);
  EXPECT_EQ(system->GetCoordinateSystemEntity(), plate.joint);

  // The bend axis is the line x = 0, z = 5 along y; the joint runs from y = 0 to 40.
  const Vec origin = Origin(system);
  Vec axisPoint;
  Dir axisDirection;
  m_lx.GetAnalyticData(plate.f.bendInner, nullptr, nullptr, &axisPoint, &axisDirection, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
  EXPECT_NEAR(DistancePointToLine(origin, axisPoint, axisDirection), 0.0, 1e-9);
  // The origin is the middle of the joint along the axis: y = (0 + 40) / 2 = 20, with x = 0 and z
  // = 5 from the axis itself.
  ExpectNear(origin, Vec(0, 20, 5));
  ExpectAxisThrough(system->GetXAxis(), origin, Dir(0, 1, 0));
  // A joint fixes one direction only, so code that uses these axes must accept null for y and z.
  EXPECT_EQ(system->GetYAxis(), nullptr);
  EXPECT_EQ(system->GetZAxis(), nullptr);
  EXPECT_EQ(system->GetAttrib(), 0);
  // Having no attribute does not make a joint's system stale. A rigid feature's system in the same
  // state is stale.
  EXPECT_FALSE(system->IsStale());
  // Only body systems have rigid topology of their own.
  std::vector<int32_t> rigid;
  system->AppendMainBodyRigidTopolsAndGeoms(rigid);
  EXPECT_TRUE(rigid.empty());
  std::vector<int32_t> entities;
  system->AppendReferenceEntities(entities);
  // The order is fixed: the origin point first, then the lines. The body test below relies on it
  // when it picks entities by index.
  EXPECT_EQ(entities, (std::vector<int32_t>{system->GetOriginPoint(),
                                            system->GetXAxis()->GetEntityTag()}));

  // Destroying it deletes the frame geometry.
  system->Destroy();
  // The tags were collected before Destroy, because the system can't be asked for them afterwards.
  for (int32_t entity : entities) EXPECT_FALSE(m_lx.EntityIs(entity));
  EXPECT_EQ(m_session->FindCoordinateSystem(plate.joint, nullptr), nullptr);
  // Destroying the system removed its point and line but not the plate, which this test made and
  // has to delete itself.
  m_lx.EntityDelete(plate.body);
}

TEST_F(CoordinateSystemFrames, AJointFarOutIsCutWithTheBoxOrGetsNoSystem) {
  // Turned about z so that the bend runs along x, then moved so that its middle is (600, 0, 5):
  // the axis crosses the box at x = -500 and 500.
  const toolkittest::LabelledPlate along = toolkittest::LabelBentPlate();
  // The matrix sends (x, y, z) to (620 - y, x, z). The joint's ends at y = 0 and 40 land on x =
  // 620 and 580, and its middle (0, 20, 5) on (600, 0, 5), so the whole joint lies beyond the box
  // side at x = 500.
  Move(along.body, {{{0, -1, 0, 620}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
  CoordinateSystem* system = CoordinateSystem::Create(m_session, along.joint);
  ASSERT_NE(system, nullptr);
  // The joint's own middle at x = 600 is outside the box, so the middle of the axis piece inside
  // the box is used instead: (-500 + 500) / 2 = 0.
  ExpectNear(Origin(system), Vec(0, 0, 5));
  ExpectAxisThrough(system->GetXAxis(), Origin(system), Dir(1, 0, 0));
  system->Destroy();

  // Only moved: the axis along y at x = 600 misses the box.
  const toolkittest::LabelledPlate beside = toolkittest::LabelBentPlate();
  // A pure shift keeps the bend along y. Each point of its axis has x = 600, beyond 500, so no
  // piece of it is left inside the box.
  Move(beside.body, {{{1, 0, 0, 600}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
  // Taken just before the failing call, so that a system which Create registers and then gives up
  // would show as a larger count.
  const size_t before = m_session->GetCoordinateSystems().size();
  EXPECT_EQ(CoordinateSystem::Create(m_session, beside.joint), nullptr);
  EXPECT_EQ(m_session->GetCoordinateSystems().size(), before) << "the half-made one is gone";
  m_lx.EntityDelete(along.body);
  m_lx.EntityDelete(beside.body);
}

// ---- Bodies: origin and axes ----

TEST_F(CoordinateSystemFrames, MovingTheOriginMovesThePointAndTheThreeLinesTogether) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_body);
  ASSERT_NE(system, nullptr);
  int kind = 0;
  ASSERT_TRUE(system->GetConstrainingData(kind));
  EXPECT_EQ(kind, CoordinateSystem::kBody);
  EXPECT_EQ(system->GetOrigin(), nullptr) << "a body system starts without a frame";
  Dir x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // The axis lines run through the origin point, so the origin has to be set before the
  // directions.
  EXPECT_FALSE(system->SetDirections(&x, &y, &z)) << "no origin yet";

  Vec start(1, 2, 3);
  ASSERT_TRUE(system->ValidateAndSetOrigin(start, true));
  ASSERT_TRUE(system->SetDirections(&x, &y, &z));
  std::vector<int32_t> before;
  // The entries are the point, then the x, y and z lines, at indexes 0 to 3. The checks further
  // down use these indexes.
  system->AppendReferenceEntities(before);
  ASSERT_EQ(before.size(), 4u);

  Vec moved(11, -2, 3);
  // The shift is (11 - 1, -2 - 2, 3 - 3) = (10, -4, 0). Keeping the tags matters to whatever
  // refers to the lines: a second origin transforms the entities where new directions replace
  // them.
  ASSERT_TRUE(system->ValidateAndSetOrigin(moved, true));
  std::vector<int32_t> after;
  system->AppendReferenceEntities(after);
  EXPECT_EQ(after, before) << "the same entities, transformed";
  ExpectNear(Origin(system), moved);
  ExpectAxisThrough(system->GetXAxis(), moved, x);
  ExpectAxisThrough(system->GetYAxis(), moved, y);
  ExpectAxisThrough(system->GetZAxis(), moved, z);
  EXPECT_EQ(system->GetAttrib(), 0) << "only rigid features keep an attribute";
  EXPECT_FALSE(system->IsStale());

  // Directions 89.9 degrees apart are refused and change nothing.
  const double a = 89.9 * M_PI / 180.0;
  // The cosine of 89.9 degrees is about 0.0017, so this direction is a unit vector that misses the
  // right angle to x by only a tenth of a degree.
  Dir slanted(std::cos(a), std::sin(a), 0);
  EXPECT_FALSE(system->SetDirections(&x, &slanted, nullptr));
  std::vector<int32_t> same;
  // The refusal has to come before any old line is deleted; otherwise this list would be shorter
  // or hold other tags.
  system->AppendReferenceEntities(same);
  EXPECT_EQ(same, before);

  // Only x given: the y and z lines go with their references.
  Dir turned(0, 0, -1);
  // A null direction means that the axis is removed, not that it is left as it was. A caller who
  // wants to keep y and z has to pass them again.
  ASSERT_TRUE(system->SetDirections(&turned, nullptr, nullptr));
  EXPECT_EQ(system->GetYAxis(), nullptr);
  EXPECT_EQ(system->GetZAxis(), nullptr);
  EXPECT_FALSE(m_lx.EntityIs(before[2]));
  EXPECT_FALSE(m_lx.EntityIs(before[3]));
  ExpectAxisThrough(system->GetXAxis(), moved, turned);
  EXPECT_NE(system->GetXAxis()->GetEntityTag(), before[1]) << "a new line";
  EXPECT_FALSE(m_lx.EntityIs(before[1]));

  // Unset takes the frame away; the system itself stays.
  system->Unset();
  EXPECT_EQ(system->GetOrigin(), nullptr);
  EXPECT_EQ(system->GetXAxis(), nullptr);
  // The point is the last of the four entities to go. The x line was replaced above, and y and z
  // went with it.
  EXPECT_FALSE(m_lx.EntityIs(before[0]));
  system->Destroy();
}

TEST_F(CoordinateSystemFrames, OnlyJointsFeaturesAndPlainBodiesGetASystem) {
  // A plain face: no system, and a frame left stored on it goes.
  const int32_t face = fx::Faces(m_body).front();
  int32_t stale = 0;
  // Attached by hand with the session's own definition, so that FindTagFromAttribute takes it for
  // a stored frame.
  ASSERT_TRUE(m_lx.AttribCreateEmpty(face, m_session->GetCoordinateSystemAttDefTag(), stale));
  EXPECT_EQ(CoordinateSystem::FindTagFromAttribute(m_session, face), stale);
  // Create returns null here and still changes the model: it deletes the attribute found on the
  // face. A caller can't treat a null result as nothing having happened.
  EXPECT_EQ(CoordinateSystem::Create(m_session, face), nullptr);
  EXPECT_FALSE(m_lx.EntityIs(stale));
  EXPECT_EQ(CoordinateSystem::Create(m_session, 0), nullptr);

  // A construction body of the block.
  const int32_t construction = fx::Block(1, 1, 1, fx::Vec(50, 0, 0));
  // The small block is still a body, but it now belongs to m_body as construction geometry. That
  // relation is what makes Create refuse it.
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), m_body, construction, nullptr),
            0);
  EXPECT_EQ(CoordinateSystem::Create(m_session, construction), nullptr);
  // Covers the three refused calls together: the face, the zero tag and the construction body left
  // no registered system behind.
  EXPECT_TRUE(m_session->GetCoordinateSystems().empty());
}

TEST_F(CoordinateSystemFrames, ABodySystemKeepsItsFacesRigidAndTakesAnAuxiliaryBodyOnlyOfItsPart) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_body);
  ASSERT_NE(system, nullptr);
  // The -1 stands in front to show that the call appends and does not clear the list.
  std::vector<int32_t> rigid{-1};
  system->AppendMainBodyRigidTopolsAndGeoms(rigid);
  const std::vector<int32_t> faces = fx::Faces(m_body);
  // The size is asserted first so that the iterator range below stays inside the vector. For a
  // block's 6 faces at least 7 entries are needed, and indexes 1 to 6 are compared. Further
  // entries after the faces are allowed.
  ASSERT_GE(rigid.size(), faces.size() + 1);
  EXPECT_EQ(std::vector<int32_t>(rigid.begin() + 1, rigid.begin() + 1 + faces.size()), faces);

  const int32_t other = fx::Block(1, 1, 1, fx::Vec(40, 0, 0));
  Vec origin(0, 0, 0);
  // An auxiliary body is refused while there is no origin. Setting one first makes sure that the
  // two refusals below come from the body that is passed.
  ASSERT_TRUE(system->ValidateAndSetOrigin(origin, false));
  EXPECT_FALSE(system->SetAuxiliaryBody(other)) << "another part";
  EXPECT_FALSE(system->SetAuxiliaryBody(m_body)) << "the main body itself";
  // Zero means no auxiliary body. It is accepted though none was set, because clearing needs only
  // an origin.
  EXPECT_TRUE(system->SetAuxiliaryBody(0));

  system->Destroy();
  m_lx.EntityDelete(other);
}

TEST_F(CoordinateSystemFrames, BodySystemsCompareByTheSizeOfTheirBodies) {
  // Equal in size to the session's block but elsewhere, so position must not enter the comparison.
  const int32_t same = fx::Block(10, 20, 30, fx::Vec(100, 0, 0));
  // Wider by 1e-7 in one edge of 10, which already has to count as a different size.
  const int32_t wider = fx::Block(10 + 1e-7, 20, 30, fx::Vec(0, 100, 0));
  CoordinateSystem* a = CoordinateSystem::Create(m_session, m_body);
  CoordinateSystem* b = CoordinateSystem::Create(m_session, same);
  CoordinateSystem* c = CoordinateSystem::Create(m_session, wider);
  ASSERT_TRUE(a && b && c);
  Reference* none[3] = {nullptr, nullptr, nullptr};
  EXPECT_TRUE(a->TestComparisonMethodWithBodyCSys(b, nullptr, none));
  EXPECT_FALSE(a->TestComparisonMethodWithBodyCSys(c, nullptr, none));
  // Compare answers the other way round from the method above: 0 stands for equal and 1 for
  // different.
  EXPECT_EQ(a->Compare(c, TaggedEntity::CompareModeByContent), 1);
  // The systems go while their bodies still exist; the two extra blocks are deleted only after
  // that.
  for (CoordinateSystem* system : {a, b, c}) system->Destroy();
  m_lx.EntityDelete(same);
  m_lx.EntityDelete(wider);
}

// ---- Rigid features ----

class RigidFeatureFrames : public CoordinateSystemFrames {
 protected:
  void SetUp() override {
    // The base comes first, since it provides the session that the rest of the fixture works in.
    CoordinateSystemFrames::SetUp();
    m_boss = fx::BlockWithBoss();
    // The boss's faces above the block's top (z = 30), the top as the under.
    std::vector<int> topols;
    // Faces are sorted by the height of their centre with a margin of 1e-6. One above 30 belongs
    // to the boss; one at 30 is taken as the under only if it is a plane, so a curved face centred
    // at that height is passed over.
    for (LX_TAG_t face : fx::Faces(m_boss)) {
      const LX_VECTOR_t centre = kwmtest::Centre(face);
      if (centre.coord[2] > 30 + 1e-6) topols.push_back(face);
      else if (std::fabs(centre.coord[2] - 30) < 1e-6 && kwmtest::SurfaceClass(face) == LX_CLASS_plane)
        m_under = face;
    }
    // A fatal failure in SetUp skips the test body, while TearDown still runs and deletes m_boss.
    ASSERT_FALSE(topols.empty());
    ASSERT_NE(m_under, 0);
    // The label array runs parallel to topols, so both need the same length. The boss faces share
    // label 1 and the under face gets 2.
    std::vector<int> labels(topols.size(), 1);
    int underLabel = 2;
    // The options hold pointers to m_under and underLabel, so both variables have to stay alive
    // until the make call returns.
    KWM_TOPOL_make_feat_o_s options{4, KWM_VERSION, 1, &m_under, &underLabel, 0,
                                    KWM_feat_rigid_c, 0, nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 0,
                                  0, &options, &m_feature),
              0);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_boss);
    CoordinateSystemFrames::TearDown();
  }
  // A field that can't be read records a failure and gives back what values holds at that point,
  // so the comparison at the caller fails as well.
  std::vector<int32_t> Ints(int32_t attrib, const char* field) {
    std::vector<int32_t> values;
    EXPECT_TRUE(m_lx.AttribAskNamedInts(attrib, field, values));
    return values;
  }
  std::vector<double> Doubles(int32_t attrib) {
    std::vector<double> values;
    EXPECT_TRUE(m_lx.AttribAskNamedDoubles(attrib, "doubles", values));
    return values;
  }

  // Made in SetUp and deleted in TearDown. The under face and the feature belong to this body and
  // are not deleted on their own.
  int32_t m_boss = 0;
  int m_under = 0;
  int m_feature = 0;
};

TEST_F(RigidFeatureFrames, TheFrameIsKeptInTheAttributeAndOutlivesTheSystem) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_feature);
  ASSERT_NE(system, nullptr);
  int kind = 0;
  int32_t under = 0;
  // The under face is handed out through the optional second argument; the joint and body tests
  // leave it out.
  ASSERT_TRUE(system->GetConstrainingData(kind, &under));
  EXPECT_EQ(kind, CoordinateSystem::kRigidFeature);
  EXPECT_EQ(under, m_under);
  EXPECT_EQ(system->GetCoordinateSystemEntity(), m_feature);
  EXPECT_EQ(system->GetOrigin(), nullptr) << "no stored frame yet";
  EXPECT_EQ(system->GetAttrib(), 0);
  EXPECT_TRUE(system->IsStale()) << "a rigid feature's system without attribute";

  // The origin must lie on the under face, within 1e-8.
  Vec off(0, 0, 30 + 1e-6);
  // 1e-6 above the plane is a hundred times the tolerance of 1e-8, while the 1e-9 used next is a
  // tenth of it. The refused call must leave no origin behind.
  EXPECT_FALSE(system->ValidateAndSetOrigin(off, true));
  EXPECT_EQ(system->GetOrigin(), nullptr);
  Vec on(1, 2, 30 + 1e-9);
  ASSERT_TRUE(system->ValidateAndSetOrigin(on, true));
  const int32_t attrib = system->GetAttrib();
  // The first accepted origin creates the attribute. Later changes are written into the same one,
  // which is why this tag serves for the rest of the test.
  ASSERT_NE(attrib, 0);
  EXPECT_EQ(CoordinateSystem::FindTagFromAttribute(m_session, m_feature), attrib);
  EXPECT_EQ(Ints(attrib, "version"), std::vector<int32_t>{2});
  EXPECT_EQ(Ints(attrib, "integers"), (std::vector<int32_t>{0, 0, 0, 0, system->GetTag()}));
  // Compared exactly: the origin is stored as given and not snapped onto the plane at z = 30.
  EXPECT_EQ(Doubles(attrib), (std::vector<double>{1, 2, 30 + 1e-9}));
  EXPECT_FALSE(system->IsStale());

  Dir x(1, 0, 0), z(0, 0, 1);
  ASSERT_TRUE(system->SetDirections(&x, nullptr, &z));
  ASSERT_TRUE(system->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeRigidToNCS));
  // The first three entries tell which of x, y and z are present, here 1, 0, 1. The fourth holds
  // the constraining type and the fifth the tag of the system that owns the frame.
  EXPECT_EQ(Ints(attrib, "integers"), (std::vector<int32_t>{1, 0, 1, 2, system->GetTag()}));
  // Three numbers for the origin, then three for each axis present, with no gap for the missing y.
  // The second direction can be recognised as z only through the flags in the integers.
  EXPECT_EQ(Doubles(attrib), (std::vector<double>{1, 2, 30 + 1e-9, 1, 0, 0, 0, 0, 1}));

  // Destroyed, the attribute stays with object tag 0 and the frame geometry goes.
  const int32_t point = system->GetOriginPoint();
  system->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(point));
  ASSERT_TRUE(m_lx.EntityIs(attrib));
  // Only the owner's tag is reset. Flags and type have to survive, since the next Create rebuilds
  // the frame from them.
  EXPECT_EQ(Ints(attrib, "integers"), (std::vector<int32_t>{1, 0, 1, 2, 0}));

  // A new system reads the frame back from the feature.
  CoordinateSystem* again = CoordinateSystem::Create(m_session, m_feature);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetAttrib(), attrib);
  ExpectNear(Origin(again), Vec(1, 2, 30 + 1e-9));
  // The stored origin is 1e-9 higher than this point, a difference that the point-on-line check
  // accepts.
  ExpectAxisThrough(again->GetXAxis(), Vec(1, 2, 30), x);
  ExpectAxisThrough(again->GetZAxis(), Vec(1, 2, 30), z);
  EXPECT_EQ(again->GetYAxis(), nullptr);
  EXPECT_EQ(again->GetConstrainingType(), ZEM::CoordinateSystemConstrainingTypeRigidToNCS);
  // Reading the frame back also writes: the zero left by Destroy is replaced by the new system's
  // tag.
  EXPECT_EQ(Ints(attrib, "integers"), (std::vector<int32_t>{1, 0, 1, 2, again->GetTag()}));
  again->Destroy();
}

TEST_F(RigidFeatureFrames, AStoredFrameThatNoLongerFitsIsDeleted) {
  int32_t attrib = 0;
  ASSERT_TRUE(m_lx.AttribCreateEmpty(m_feature, m_session->GetCoordinateSystemAttDefTag(), attrib));
  // Filling the attribute directly goes round ValidateAndSetOrigin, which would refuse a point 1
  // above the plane at z = 30.
  CSysAttribData data(attrib, m_session);
  ASSERT_EQ(data.attrib, attrib);
  data.origin = Vec(1, 2, 31);  // above the under plane
  ASSERT_TRUE(data.WriteAttributeData(2));
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_feature);
  ASSERT_NE(system, nullptr) << "the system is still made";
  // A misfit costs the stored frame but not the system: the attribute is deleted and the system
  // starts with neither attribute nor origin, as if nothing had been stored.
  EXPECT_FALSE(m_lx.EntityIs(attrib));
  EXPECT_EQ(system->GetAttrib(), 0);
  EXPECT_EQ(system->GetOrigin(), nullptr);
  system->Destroy();
}

TEST_F(RigidFeatureFrames, TheSnapshotElementReadsBackBound) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_feature);
  ASSERT_NE(system, nullptr);
  Vec on(1, 2, 30);
  ASSERT_TRUE(system->ValidateAndSetOrigin(on, true));
  Dir x(0, 1, 0);
  ASSERT_TRUE(system->SetDirections(&x, nullptr, nullptr));
  ASSERT_TRUE(system->SetConstrainingType(ZEM::CoordinateSystemConstrainingTypeAxisLocking));

  // The writer and the reader get the same mapping for the boss, so that the feature written by
  // one can be found again by the other.
  auto mapped = [&](SnapshotXMLIO& io) {
    ASSERT_TRUE(XMLObjectAddMappedBody(io, m_session->GetVersion(), m_boss, 1, 0, false));
  };
  SnapshotXMLIO out("ZEMXML", false, false);
  mapped(out);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(system->Serialize(out));
  // The Objects element is closed before the text is taken, so that the reader gets well-formed
  // XML.
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("ConstrainingType=\"CoordinateSystemConstrainingTypeAxisLocking\""),
            std::string::npos);
  // With no auxiliary body set, its attributes are left out entirely and not written as empty or
  // null.
  EXPECT_EQ(text.find("auxiliaryBodyId"), std::string::npos);
  EXPECT_EQ(text.find("auxiliaryBodyInstance"), std::string::npos);

  SnapshotXMLIO in("ZEMXML", true, false);
  mapped(in);
  ASSERT_TRUE(in.LoadNodeFromString(text.c_str(), "ZEMXML"));
  ASSERT_TRUE(in.BeginElement("ZEMXML", -1));
  ASSERT_TRUE(in.BeginElement("Objects", -1));
  auto* copy = static_cast<CoordinateSystem*>(CoordinateSystem::CreateFromXML(m_session, in));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCoordinateSystemEntity(), m_feature);
  // Pointers are compared on purpose: the copy attaches to the references that already exist in
  // the session and makes none of its own.
  EXPECT_EQ(copy->GetOrigin(), system->GetOrigin());
  EXPECT_EQ(copy->GetXAxis(), system->GetXAxis());
  EXPECT_EQ(copy->GetAttrib(), system->GetAttrib());
  EXPECT_EQ(copy->GetConstrainingType(), ZEM::CoordinateSystemConstrainingTypeAxisLocking);
  EXPECT_EQ(Bindings(system->GetOrigin(), copy), 1);
  // Two objects on one frame: the copy lets go of it without deleting it.
  system->GetOrigin()->RemoveObject(copy);
  system->GetXAxis()->RemoveObject(copy);
  // The copy's bindings are removed before this call. The frame then still belongs to the first
  // system, whose Destroy comes last.
  copy->DestroyInvalid();
  system->Destroy();
}

}  // namespace
}  // namespace modeltest
