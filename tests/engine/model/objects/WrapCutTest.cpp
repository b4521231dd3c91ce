// Wrap cuts on the bent plate with a slot cut across its bend, oblique in the flat pattern:
// the object's bindings, plates, connectors and plate tree, the checks of its cut faces, the
// plate-space transform that unfolds one flange onto the other, continuity across the bend,
// removal of references, rollback and the snapshot element.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ObjectsReader.h"
#include "WrapCutFixture.h"
#include "configure/base/ConnectorProperties.h"
#include "finders/relationships/GeometryData.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

// A nonzero slope is what ties the slot to one neutral factor. A change in the bend's developed
// length shifts the unfolded wall along the plate, and a wall with slope s then parts from its
// partner by shift * s / hypot(1, s). At slope 0 that gap is zero.
constexpr double kSlope = 0.2;
const double kPi = std::numbers::pi;

// Each test gets its own bent plate, with references on the four slot walls that lie on the
// flanges. The tests change only modelling data such as factors, joints and features, and TearDown
// holds them to that by comparing the body's volume with the one taken in Build.
class WrapCuts : public ReferenceSessionTest {
 protected:
  void SetUp() override { Build(kSlope); }
  // Takes the slope so that a derived fixture can build another slot, and calls the base SetUp
  // itself, so an override of SetUp needs to call only Build. It returns void because the ASSERT
  // macros need that, and a fatal failure here keeps the test body from running.
  void Build(double slope) {
    ReferenceSessionTest::SetUp();
    m_plate = kwmtest::LabelWrapCutPlate(slope);
    ASSERT_NE(m_plate.body, 0);
    const kwmtest::WrapCutFaces& f = m_plate.f;
    // A zero tag means that a face was not labelled. The tests index these walls and ends without
    // further checks, so the fixture stops here if one is missing.
    for (int32_t face : {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1],
                         f.bendWall[0], f.bendWall[1], f.flatEnd, f.uprightEnd})
      ASSERT_NE(face, 0);
    m_session->BodySeen(ZEMBody(m_plate.body));
    // The cut face checks accept this axis type. With the joint set to the plain inside axis they
    // fail with InvalidityTypeWrapCut4, as a later test shows.
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    // The oblique slot is continuous at 0.5. The plate is 2 thick, so the neutral layer lies 1
    // from the inner face, at radius 3 + 1 = 4.
    SetFactor(0.5);
    m_volume = kwmtest::Volume(m_plate.body);
    // The letter names the side of the slot and the digit the flange, 1 for flat and 2 for
    // upright. So m_a1 and m_a2 are partners across the bend, while m_a1 and m_b1 face each other
    // on one plate.
    m_a1 = Ref(f.flatWall[0]);
    m_b1 = Ref(f.flatWall[1]);
    m_a2 = Ref(f.uprightWall[0]);
    m_b2 = Ref(f.uprightWall[1]);
  }
  void TearDown() override {
    // The body must be measured before it is deleted, and it is deleted before the base class
    // takes the session down.
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume) << "never changed";
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    ReferenceSessionTest::TearDown();
  }
  Reference* Ref(int32_t entity) { return Reference::TestCreate(m_session, entity, nullptr); }
  // Tests call this again partway through to change the bend's developed length without touching
  // the body.
  void SetFactor(double factor) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_session->ConnectorSetNeutralFactor(m_plate.joint, factor, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  std::vector<Reference*> Cut() const { return {m_a1, m_b1, m_a2, m_b2}; }
  // The result starts as a failure, so the check passes only if Create writes success itself. The
  // pointer is returned unchecked, and a caller that could get null has to test it.
  WrapCut* Make(const std::vector<Reference*>& references) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    WrapCut* wrapCut = WrapCut::Create(m_session, references, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return wrapCut;
  }
  // Counts entries rather than testing for presence, so a reference that a cut holds twice shows
  // as 2 and a binding left behind shows as more than 0.
  static int Bindings(const Reference* reference, const Object* object) {
    std::vector<Object*> bound;
    reference->GetObjects(bound);
    return static_cast<int>(std::count(bound.begin(), bound.end(), object));
  }
  // The face's plane moved by the transform coincides with the other face's plane.
  static bool MovedOnto(int32_t face, const Xform& x, int32_t other) {
    // Only a copy of the face's plane is moved. The transform has to lead from the plate of the
    // first face to the plate of the other, so the two faces cannot be swapped without a new
    // transform.
    const GeometryData moved = GeometryData(RefDefPair(face, nullptr)).Transform(x);
    return CompareGeometryData(moved, GeometryData(RefDefPair(other, nullptr)), nullptr, nullptr,
                               nullptr, nullptr, nullptr);
  }

  kwmtest::LabelledWrapCut m_plate;
  double m_volume = 0;
  Reference *m_a1 = nullptr, *m_b1 = nullptr, *m_a2 = nullptr, *m_b2 = nullptr;
};

TEST_F(WrapCuts, TheFixtureIsTheSlottedBentPlate) {
  // This second body is not known to the fixture, so the test deletes it itself.
  LX_TAG_t plain = kwmtest::BentPlate();
  // Two flange slots 6 x 20 x 2 and the bend's helical slot 6 wide over radii 3 to 5.
  const double slot = 2 * 240 + 6 * (kPi / 2) * (25 - 9) / 2;
  // The flange slots take 2 * 240 = 480 and the bend's part about 75.4, so the slotted plate
  // should be about 555.4 smaller, within 0.5.
  EXPECT_NEAR(kwmtest::Volume(plain) - m_volume, slot, 0.5);
  LX_ENTITY_delete(1, &plain);
  EXPECT_EQ(m_session->FaceGetPlate(m_plate.f.flatWall[0]), m_plate.flat);
  EXPECT_EQ(m_session->FaceGetPlate(m_plate.f.uprightWall[1]), m_plate.upright);
  EXPECT_TRUE(m_session->FaceIsThicknessFace(m_plate.f.flatWall[1]));
  EXPECT_EQ(m_session->DetermineCPFForConnector(m_plate.joint), m_plate.bend);
}

TEST_F(WrapCuts, CreateBindsAndTheQueriesDeriveFromTheCutFaces) {
  WrapCut* cut = Make(Cut());
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->GetObjectType(), ZEM::ObjectTypeWrapCut);
  EXPECT_EQ(m_session->GetWrapCuts(), std::vector<WrapCut*>{cut});
  // One binding per reference, since Cut() names each wall once.
  for (Reference* reference : Cut()) EXPECT_EQ(Bindings(reference, cut), 1);

  // The returned counts are the sizes of the vectors afterwards. The 7 already present plus four
  // faces gives 5, while the reference vector that starts with m_a1 comes back with 4 because its
  // old content is dropped.
  std::vector<int32_t> faces{7};
  EXPECT_EQ(cut->GetCutFaces(faces), 5u) << "appends";
  EXPECT_EQ(faces, (std::vector<int32_t>{7, m_plate.f.flatWall[0], m_plate.f.flatWall[1],
                                         m_plate.f.uprightWall[0], m_plate.f.uprightWall[1]}));
  std::vector<Reference*> refs{m_a1};
  EXPECT_EQ(cut->GetCutFaceRefs(refs), 4u) << "replaces";
  std::vector<int32_t> plates, connectors;
  EXPECT_EQ(cut->GetPlates(plates), 2u);
  // The plates are expected in ascending tag order, hence min and max rather than flat and
  // upright.
  EXPECT_EQ(plates, (std::vector<int32_t>{std::min(m_plate.flat, m_plate.upright),
                                          std::max(m_plate.flat, m_plate.upright)}));
  EXPECT_EQ(cut->GetConnectors(connectors), 1u);
  EXPECT_EQ(connectors, std::vector<int32_t>{m_plate.joint});
  // Both queries add to the same vector without clearing it, so the one cut is found through the
  // face and again through the joint and appears twice.
  std::vector<WrapCut*> found;
  EXPECT_TRUE(m_session->FaceGetWrapCuts(m_plate.f.uprightWall[0], found));
  EXPECT_TRUE(m_session->ConnectorGetWrapCuts(m_plate.joint, found));
  EXPECT_EQ(found, (std::vector<WrapCut*>{cut, cut}));

  // The base plate has the smallest identifier; of equal ones the later plate in tag order.
  const ZEM::Version v = m_session->GetVersion();
  KWMUtils::PlateSetIdentifier(v, m_plate.flat, 2, nullptr);
  KWMUtils::PlateSetIdentifier(v, m_plate.upright, 1, nullptr);
  EXPECT_EQ(cut->GetBasePlateTag(), m_plate.upright);
  KWMUtils::PlateSetIdentifier(v, m_plate.flat, 1, nullptr);
  EXPECT_EQ(cut->TestGetBasePlateTag(), plates.back());
  std::vector<std::vector<int32_t>> tree;
  // One row per joined pair: the base plate, the plate reached from it, and the joint between
  // them. With the identifiers now equal, the base is the plate with the larger tag, so the row
  // starts with plates.back().
  cut->GetPlatePlateConnectorTree(tree);
  EXPECT_EQ(tree, (std::vector<std::vector<int32_t>>{{plates.back(), plates.front(),
                                                      m_plate.joint}}));

  WrapCut* out = nullptr;
  // The answer is true only if exactly one cut holds all the given references. An empty list
  // belongs to none, and once the second cut also holds m_a1 and m_b2 that pair is ambiguous,
  // while m_a1 and m_b1 still lie together in the first cut alone.
  EXPECT_TRUE(WrapCut::AreReferencesInSingleWrapCut({m_a1, m_b2}, &out));
  EXPECT_EQ(out, cut);
  EXPECT_FALSE(WrapCut::AreReferencesInSingleWrapCut({}, &out));
  WrapCut* second = Make({m_a1, m_b2});
  EXPECT_FALSE(WrapCut::AreReferencesInSingleWrapCut({m_a1, m_b2}, nullptr)) << "two hold both";
  EXPECT_TRUE(WrapCut::AreReferencesInSingleWrapCut({m_a1, m_b1}, nullptr));
  EXPECT_EQ(cut->CheckConnectorAxisTypes(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(WrapCut::CheckNeutralFactorSetOnAllConnectors(Cut()), ZEM::ResultTypeSuccess);
  EXPECT_EQ(WrapCut::CheckNeutralFactorSetOnAllConnectors({}), ZEM::ResultTypeSuccess);

  second->Destroy();
  cut->Destroy();
  // m_a1 and m_b2 were bound to both cuts, so a count of zero shows that each Destroy released its
  // own bindings.
  for (Reference* reference : Cut()) EXPECT_EQ(reference->GetObjectCount(), 0);
  EXPECT_TRUE(m_session->GetWrapCuts().empty());
}

TEST_F(WrapCuts, TheCutFacesMustBeThicknessFacesOfTwoJoinedPlates) {
  Reference* layer = Ref(m_plate.f.top);
  std::vector<int32_t> edges;
  // An edge of a slot wall serves as a reference that resolves to something other than a face.
  m_lx.FaceAskEdges(m_plate.f.flatWall[0], edges);
  ASSERT_FALSE(edges.empty());
  Reference* edge = Ref(edges.front());
  struct Row {
    std::vector<Reference*> references;
    int result;
    std::vector<ZEM::InvalidityType> issues;
  };
  // The result is 0 for a usable set and 1 otherwise. No faces, or faces of one plate, raise
  // WrapCut2. A layer face or an edge raises WrapCut1, and only once even where both are present.
  // A null reference fails without recording an issue.
  const std::vector<Row> rows = {
      {Cut(), 0, {}},
      {{}, 1, {ZEM::InvalidityTypeWrapCut2}},
      {{m_a1, m_b1}, 1, {ZEM::InvalidityTypeWrapCut2}},
      {{m_a1, layer, edge}, 1, {ZEM::InvalidityTypeWrapCut1}},
      {{edge, m_a2}, 1, {ZEM::InvalidityTypeWrapCut1}},
      {{m_a1, nullptr}, 1, {}},
  };
  for (const Row& row : rows) {
    int count = 0;
    std::vector<int32_t> tags;
    std::vector<ZEM::InvalidityType> types;
    // The tracker writes into the three outputs it is given. Each issue raises the count by one
    // and stores the tracker's tag, here 42, beside the issue type, so the tag list is as long as
    // the list of issues.
    WrapCut::ValidityIssueTracker tracker(42, &count, &tags, &types);
    EXPECT_EQ(WrapCut::EvaluateCutFaceReferences(m_session, row.references, &tracker), row.result)
        << row.references.size();
    EXPECT_EQ(types, row.issues);
    EXPECT_EQ(count, static_cast<int>(row.issues.size()));
    EXPECT_EQ(tags, std::vector<int32_t>(row.issues.size(), 42));
  }

  WrapCut* cut = Make(Cut());
  const ZEM::Version v = m_session->GetVersion();
  // The faces are still valid here; only the joint's axis type stands in the way. The type is put
  // back before the joint is deleted, so the next evaluation fails for the missing joint alone.
  KWMUtils::JointSetAxisType(v, m_plate.joint, KWM_axis_inside_c, nullptr);
  int count = 0;
  std::vector<int32_t> tags;
  std::vector<ZEM::InvalidityType> types;
  // This tracker is shared by both failing evaluations below, so its lists collect WrapCut4 for
  // the axis type and then WrapCut3 for the missing joint, in that order.
  WrapCut::ValidityIssueTracker tracker(cut->GetTag(), &count, &tags, &types);
  EXPECT_EQ(WrapCut::EvaluateCutFaceReferences(m_session, Cut(), &tracker), 1);
  EXPECT_EQ(cut->CheckConnectorAxisTypes(), ZEM::ResultTypeObjectNotFound);
  KWMUtils::JointSetAxisType(v, m_plate.joint, KWM_axis_inside_plus_offset_c, nullptr);

  KWMUtils::JointDelete(v, m_plate.joint, nullptr);
  EXPECT_EQ(WrapCut::EvaluateCutFaceReferences(m_session, Cut(), &tracker), 1);
  EXPECT_EQ(types, (std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeWrapCut4,
                                                    ZEM::InvalidityTypeWrapCut3}));
  EXPECT_EQ(tags, (std::vector<int32_t>(2, cut->GetTag())));
  EXPECT_EQ(WrapCut::CheckNeutralFactorSetOnAllConnectors(Cut()), ZEM::ResultTypeSuccess)
      << "no connector is left to ask";
  cut->Destroy();
}

TEST_F(WrapCuts, ThePlateSpaceTransformUnfoldsOneFlangeOntoTheOther) {
  const kwmtest::WrapCutFaces& f = m_plate.f;
  double angle = 0;
  Dir axis;
  Vec position;
  // The bend axis runs along y through x = 0, z = 5. Only x and z of the position are checked,
  // because a point anywhere along the axis describes the same line.
  ASSERT_TRUE(WrapCut::TestFindBendAngle(m_session, f.flatWall[0], f.uprightWall[0], angle, &axis,
                                         &position));
  EXPECT_NEAR(angle, kPi / 2, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(axis, Dir(0, 1, 0)));
  EXPECT_NEAR(position.x, 0, 1e-9);
  EXPECT_NEAR(position.z, 5, 1e-9);
  double radius = 0, neutral = 0;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(WrapCut::TestFacesGetAxisOffsetAndNeutralOffset(m_session, f.flatWall[0],
                                                              f.uprightWall[0], radius, neutral,
                                                              result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The inner face of the bend is 3 from the axis and the neutral layer lies 0.5 * 2 = 1 further
  // out. The developed length is therefore (pi / 2) * (3 + 1) = 2 pi.
  EXPECT_NEAR(radius, 3, 1e-9);
  EXPECT_NEAR(neutral, 1, 1e-9);

  Xform x;
  ASSERT_TRUE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.flatWall[0],
                                                          f.uprightWall[0], x, result));
  // A point 10 along the flat flange's neutral layer lands 10 plus the bend's developed
  // length 2 pi below the upright flange's start.
  const Vec moved = Xform::TransformedPoint(x, Vec(10, 30, 1));
  // The upright flange's neutral layer stands 4 from the axis, hence x = -4. The y value stays,
  // being measured along the axis, and z is 5 - 10 - 6.283, about -11.283.
  EXPECT_NEAR(moved.x, -4, 1e-9);
  EXPECT_NEAR(moved.y, 30, 1e-9);
  EXPECT_NEAR(moved.z, 5 - 10 - 2 * kPi, 1e-9);
  EXPECT_TRUE(MovedOnto(f.flatWall[0], x, f.uprightWall[0]));
  EXPECT_TRUE(MovedOnto(f.flatWall[1], x, f.uprightWall[1]));
  // The opposite walls are parallel but a slot width apart, so the comparison has to tell
  // coincident planes from merely parallel ones.
  EXPECT_FALSE(MovedOnto(f.flatWall[0], x, f.uprightWall[1]));
  ASSERT_TRUE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.uprightWall[1],
                                                          f.flatWall[1], x, result));
  EXPECT_TRUE(MovedOnto(f.uprightWall[1], x, f.flatWall[1])) << "and back";

  ASSERT_TRUE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.flatWall[0], f.flatEnd, x,
                                                          result));
  EXPECT_TRUE(Xform::IsIdentity(x)) << "one plate";
  EXPECT_FALSE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.bendWall[0],
                                                           f.uprightWall[0], x, result))
      << "the bend wall lies on no plate";

  // Another factor gives another developed length: the planes part by the slope's share.
  SetFactor(0.3);
  ASSERT_TRUE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.flatWall[0],
                                                          f.uprightWall[0], x, result));
  EXPECT_FALSE(MovedOnto(f.flatWall[0], x, f.uprightWall[0]));
  int32_t e1 = f.flatWall[0], e2 = f.uprightWall[0];
  double distance = 0;
  ASSERT_TRUE(WrapCut::MeasureDistancesBetweenGeometriesUnderTransform(
      e1, ZEM::RelationSubtypeBoundary, e2, ZEM::RelationSubtypeBoundary, x, distance));
  // Going from 0.5 to 0.3 moves the neutral layer by 0.2 * 2 = 0.4, which changes the developed
  // length by 0.4 * pi / 2 = 0.2 pi, about 0.628. Measured square to a wall of slope 0.2 that is
  // 0.628 * 0.2 / 1.0198, about 0.123.
  EXPECT_NEAR(distance, 0.2 * kPi * kSlope / std::hypot(1, kSlope), 1e-9);
  int32_t bend = f.bends.front();
  EXPECT_FALSE(WrapCut::MeasureDistancesBetweenGeometriesUnderTransform(
      e1, ZEM::RelationSubtypeBoundary, bend, ZEM::RelationSubtypeBoundary, x, distance));

  // The neutral factor is lost with the connector's properties. Without it the developed length is
  // unknown, so no transform is given and the result names the reason.
  ConnectorProperties(m_session, m_plate.joint).TestDelete();
  EXPECT_FALSE(WrapCut::FacesGetTransformBetweenPlateSpace(m_session, f.flatWall[0],
                                                           f.uprightWall[0], x, result));
  EXPECT_EQ(result, ZEM::ResultTypeNeutralFactorNotSet);
  EXPECT_EQ(WrapCut::CheckNeutralFactorSetOnAllConnectors(Cut()),
            ZEM::ResultTypeNeutralFactorNotSet);
}

TEST_F(WrapCuts, TheSlotContinuesAcrossTheBendOnlyAtItsOwnNeutralFactor) {
  WrapCut* cut = Make(Cut());
  const kwmtest::WrapCutFaces& f = m_plate.f;
  // The entry for 999 is there to show that the mapping adds to the map without clearing it. It
  // must go before the continuity check, where a face with an empty partner list counts as an
  // issue.
  std::map<int, std::vector<int>> partners{{999, {}}};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  WrapCut::GetBendPartnerFaceMappings(Cut(), partners, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  partners.erase(999);
  // The mapping is symmetric: each wall is a key and lists its partner on the other flange, so two
  // pairs make four entries.
  EXPECT_EQ(partners, (std::map<int, std::vector<int>>{{f.flatWall[0], {f.uprightWall[0]}},
                                                       {f.uprightWall[0], {f.flatWall[0]}},
                                                       {f.flatWall[1], {f.uprightWall[1]}},
                                                       {f.uprightWall[1], {f.flatWall[1]}}}));
  EXPECT_EQ(WrapCut::CheckIsContinuousAcrossBend(m_session, partners, nullptr),
            ZEM::ResultTypeSuccess);
  int count = 0;
  std::vector<int32_t> tags;
  std::vector<ZEM::InvalidityType> types;
  EXPECT_TRUE(cut->IsSatisfied(m_session, &count, &tags, &types));
  EXPECT_EQ(count, 0);

  // A slot end has no partner and is no key.
  std::vector<Reference*> withEnd = Cut();
  withEnd.push_back(Ref(f.flatEnd));
  std::map<int, std::vector<int>> again;
  WrapCut::GetBendPartnerFaceMappings(withEnd, again, result);
  EXPECT_EQ(again, partners);

  // The body and the partners stay as they were, but the unfolded walls now lie about 0.123 apart,
  // which breaks continuity.
  SetFactor(0.3);
  EXPECT_FALSE(cut->IsSatisfied(m_session, &count, &tags, &types));
  // With null outputs the check reports through its return value alone, so the count of 1 below
  // comes from IsSatisfied only.
  EXPECT_EQ(WrapCut::CheckReferencesForInvalidities(m_session, withEnd, nullptr, nullptr, nullptr,
                                                    nullptr),
            ZEM::ResultTypeWrapCutNotContinuous);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tags, std::vector<int32_t>{cut->GetTag()});
  EXPECT_EQ(types, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeWrapCut8});
  cut->Destroy();
}

TEST_F(WrapCuts, PartnerMapsThatCannotHoldReportTheirIssue) {
  const kwmtest::WrapCutFaces& f = m_plate.f;
  std::vector<int32_t> edges;
  m_lx.FaceAskEdges(f.flatWall[0], edges);
  struct Row {
    std::map<int, std::vector<int>> partners;
    ZEM::InvalidityType issue;
  };
  // The return value is the same for every row, so the issue type is what tells the cases apart:
  // no partners at all, a face without a partner, a partner that is not a face, and a partner
  // whose plane does not meet the face's plane.
  const std::vector<Row> rows = {
      {{}, ZEM::InvalidityTypeWrapCut5},
      {{{f.flatWall[0], {f.uprightWall[0]}}, {f.flatWall[1], {}}}, ZEM::InvalidityTypeWrapCut6},
      {{{f.flatWall[0], {edges.front()}}}, ZEM::InvalidityTypeWrapCut7},
      {{{f.flatWall[0], {f.uprightWall[1]}}}, ZEM::InvalidityTypeWrapCut8},
  };
  for (const Row& row : rows) {
    int count = 0;
    std::vector<int32_t> tags;
    std::vector<ZEM::InvalidityType> types;
    WrapCut::ValidityIssueTracker tracker(7, &count, &tags, &types);
    EXPECT_EQ(WrapCut::CheckIsContinuousAcrossBend(m_session, row.partners, &tracker),
              ZEM::ResultTypeWrapCutNotContinuous);
    EXPECT_EQ(types, std::vector<ZEM::InvalidityType>{row.issue});
  }

  // Without the bend's procedural feature no partner can be read.
  ASSERT_TRUE(KWMUtils::FeatDelete(m_plate.bend));
  std::map<int, std::vector<int>> partners;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  WrapCut::GetBendPartnerFaceMappings(Cut(), partners, result);
  // The result has to be read before the map. An empty map would by itself count as not
  // continuous, but CheckReferencesForInvalidities passes on the unsettled state instead.
  EXPECT_EQ(result, ZEM::ResultTypeNotSettled);
  EXPECT_TRUE(partners.empty());
  std::vector<Reference*> references = Cut();
  EXPECT_EQ(WrapCut::CheckReferencesForInvalidities(m_session, references, nullptr, nullptr,
                                                    nullptr, nullptr),
            ZEM::ResultTypeNotSettled);
}

TEST_F(WrapCuts, RelationsBetweenFacesAreMeasuredAcrossTheBend) {
  const kwmtest::WrapCutFaces& f = m_plate.f;
  struct Row {
    ZEM::RelationType type;
    int32_t second;
    bool holds;
  };
  // Each row is measured from flatWall[0] after unfolding. The return value says whether the
  // relation holds and the result whether it could be judged, so rows that do not hold still end
  // in success. Concentric and Distance do not hold even for the pair that coincides.
  const std::vector<Row> rows = {
      {ZEM::RelationTypeCoincident, f.uprightWall[0], true},
      {ZEM::RelationTypeCoincident, f.uprightWall[1], false},
      {ZEM::RelationTypeParallel, f.uprightWall[1], true},
      {ZEM::RelationTypePerpendicular, f.uprightWall[0], false},
      {ZEM::RelationTypePerpendicular, f.inner, true},
      {ZEM::RelationTypeConcentric, f.uprightWall[0], false},
      {ZEM::RelationTypeDistance, f.uprightWall[0], false},
  };
  for (const Row& row : rows) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_EQ(WrapCut::WrapCutRelationBetweenFacesIsSatisfied(
                  m_session, f.flatWall[0], row.second, row.type, &result,
                  ZEM::RelationSubtypeBoundary, ZEM::RelationSubtypeBoundary, 0.0),
              row.holds)
        << row.type << " " << row.second;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // The cross product of a and b is (0, 1, 0), which is up. The return value tells whether that
  // normal agrees with the given direction; with down it is false, and the normal is still up
  // rather than turned round.
  Dir a(0, 0, 1), b(1, 0, 0), up(0, 1, 0), down(0, -1, 0), out;
  EXPECT_TRUE(WrapCut::CommonNormalRelativeToDir(a, b, up, out));
  EXPECT_TRUE(Vec::IsEqual(out, up));
  EXPECT_FALSE(WrapCut::CommonNormalRelativeToDir(a, b, down, out));
  EXPECT_TRUE(Vec::IsEqual(out, up));
  // The angle is measured around the reference direction over a full turn. From a to b it is pi /
  // 2 about up and 2 pi - pi / 2 = 3 pi / 2 about down. Parallel and opposite directions, which
  // have no common normal, give 0 and pi.
  EXPECT_NEAR(WrapCut::MeasureBendAngle(a, a, up), 0, 1e-12);
  Dir minusA(0, 0, -1);
  EXPECT_NEAR(WrapCut::MeasureBendAngle(a, minusA, up), kPi, 1e-12);
  EXPECT_NEAR(WrapCut::MeasureBendAngle(a, b, up), kPi / 2, 1e-12);
  EXPECT_NEAR(WrapCut::MeasureBendAngle(a, b, down), 3 * kPi / 2, 1e-12);
}

TEST_F(WrapCuts, RelationsAndIdenticalClassesOfTheCutHoldAcrossTheBend) {
  WrapCut* cut = Make(Cut());
  // One side of the slot is tied by a relation and the other by an identical class, so both kinds
  // have to be collected from the cut and checked.
  Relation* coincident = Relation::CreateBinary(m_session, ZEM::RelationTypeCoincident, m_a1, m_a2);
  ASSERT_NE(coincident, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EquivalenceClass* identical = EquivalenceClass::Create(m_session, {m_b1, m_b2}, &result);
  ASSERT_NE(identical, nullptr);
  std::vector<Relation*> relations;
  std::vector<EquivalenceClass*> classes;
  EXPECT_TRUE(WrapCut::GetWrapCutRelations(cut, relations, classes));
  EXPECT_EQ(relations, std::vector<Relation*>{coincident});
  EXPECT_EQ(classes, std::vector<EquivalenceClass*>{identical});
  EXPECT_TRUE(WrapCut::WrapCutRelationIsSatisfied(m_session, coincident));
  EXPECT_TRUE(WrapCut::IdenticalECWrapCutFacesIsSatisfied(m_session, identical));
  EXPECT_TRUE(WrapCut::CheckWrapCutRelationsSatisfied(cut));

  // A layer face in the class is passed over; in a relation it fails the relation.
  Reference* layer = Ref(m_plate.f.inner);
  EXPECT_TRUE(identical->AddMember(layer));
  EXPECT_TRUE(WrapCut::IdenticalECWrapCutFacesIsSatisfied(m_session, identical));
  auto* onLayer = new Relation(m_session, ZEM::RelationTypeParallel, {m_a1, layer});
  EXPECT_FALSE(WrapCut::WrapCutRelationIsSatisfied(m_session, onLayer));
  onLayer->Destroy();
  // These three walls are parallel to one another once unfolded, so it is the third member that
  // makes the relation fail. It is destroyed before the checks of the whole cut below.
  auto* three = new Relation(m_session, ZEM::RelationTypeParallel, {m_a1, m_a2, m_b2});
  EXPECT_FALSE(WrapCut::WrapCutRelationIsSatisfied(m_session, three));
  three->Destroy();

  SetFactor(0.3);
  EXPECT_FALSE(WrapCut::WrapCutRelationIsSatisfied(m_session, coincident));
  EXPECT_FALSE(WrapCut::IdenticalECWrapCutFacesIsSatisfied(m_session, identical));
  EXPECT_FALSE(WrapCut::CheckWrapCutRelationsSatisfied(cut));
  // Restoring the factor makes the same relation and class hold again, so the outcome follows the
  // current factor and not an earlier answer.
  SetFactor(0.5);
  EXPECT_TRUE(WrapCut::CheckWrapCutRelationsSatisfied(cut));

  EquivalenceClass* samePlane = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<Object*>{m_a1, m_b2}, &result);
  ASSERT_NE(samePlane, nullptr);
  EXPECT_FALSE(WrapCut::CheckWrapCutRelationsSatisfied(cut)) << "a class that is not identical";
  samePlane->Destroy();
  identical->Destroy();
  coincident->Destroy();
  cut->Destroy();
}

TEST_F(WrapCuts, RemovingACutFaceKeepsAValidRestOrEmptiesAndRollbackRestores) {
  // m_a1 is given twice on purpose: the cut keeps both entries and binds the reference once for
  // each.
  WrapCut* cut = Make({m_a1, m_b1, m_a1, m_a2, m_b2});
  EXPECT_EQ(Bindings(m_a1, cut), 2);
  // The mark is set after the cut exists, so rolling back returns to the five entries and does not
  // undo the creation.
  const int32_t mark = m_session->CreateMark();
  cut->RemoveReference(m_a1);
  EXPECT_EQ(cut->GetCutFaceRefs(), (std::vector<Reference*>{m_b1, m_a2, m_b2}));
  EXPECT_EQ(Bindings(m_a1, cut), 0) << "one binding per entry removed";
  cut->RemoveReference(m_a1);
  EXPECT_EQ(cut->GetCutFaceRefs().size(), 3u) << "not held: nothing happens";
  // This leaves m_a2 and m_b2, both on the upright flange. A cut needs two plates, so the
  // remaining references are released as well, whereas removing m_a1 had left walls on both
  // flanges.
  cut->RemoveReference(m_b1);
  EXPECT_TRUE(cut->GetCutFaceRefs().empty()) << "one plate left";
  for (Reference* reference : Cut()) EXPECT_EQ(Bindings(reference, cut), 0);
  EXPECT_EQ(m_session->GetWrapCuts(), std::vector<WrapCut*>{cut}) << "kept, empty";

  m_session->RollToMark(mark);
  // The same object is filled again, with its order, the repeated entry and both bindings of m_a1
  // restored.
  EXPECT_EQ(cut->GetCutFaceRefs(), (std::vector<Reference*>{m_a1, m_b1, m_a1, m_a2, m_b2}));
  EXPECT_EQ(Bindings(m_a1, cut), 2);
  EXPECT_EQ(Bindings(m_b2, cut), 1);
  cut->Destroy();
}

TEST_F(WrapCuts, TheSnapshotElementNamesTheCutFacesAndReadsThemBack) {
  // The mixed order lets the round trip show that the sequence of references is kept, while the
  // comparison by content further down ignores it.
  WrapCut* cut = Make({m_b2, m_a1, m_b1, m_a2});
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(cut->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("<CutFaceReference referenceRef="), std::string::npos) << text;

  {
    ObjectsReader in(text);
    auto* read = dynamic_cast<WrapCut*>(WrapCut::CreateFromXML(m_session, in.io));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCutFaceRefs(), cut->GetCutFaceRefs());
    EXPECT_EQ(Bindings(m_b2, read), 1);
    EXPECT_EQ(read->Compare(cut, TaggedEntity::CompareModeByContent), 0);
    read->Destroy();
  }
  WrapCut* reordered = Make({m_a1, m_a2, m_b1, m_b2});
  EXPECT_EQ(reordered->Compare(cut, TaggedEntity::CompareModeByContent), 0) << "order aside";
  WrapCut* fewer = Make({m_a1, m_a2});
  EXPECT_LT(fewer->Compare(cut, TaggedEntity::CompareModeByContent), 0);

  // The closing quote is part of the search text, so an id that merely begins with the same digits
  // is not matched.
  const std::string id = "referenceRef=\"id" + std::to_string(m_a2->GetEntityId()) + "\"";
  std::string broken = text;
  const size_t at = broken.find(id);
  ASSERT_NE(at, std::string::npos) << text;
  broken.replace(at, id.size(), "referenceRef=\"id99999\"");
  // Counted while the three cuts made here are alive, so a half-read cut left in the session would
  // show as a fourth.
  const size_t before = m_session->GetWrapCuts().size();
  ObjectsReader in(broken);
  EXPECT_EQ(WrapCut::CreateFromXML(m_session, in.io), nullptr);
  EXPECT_EQ(m_session->GetWrapCuts().size(), before);
  EXPECT_EQ(Bindings(m_b2, cut), 1) << "the failed read bound nothing";
  fewer->Destroy();
  reordered->Destroy();
  cut->Destroy();
}

// The callback is a plain function without a context argument, so the test hands it its answer
// through this global.
std::vector<int> g_alternates;

// Adds one list of alternates whatever entity is asked about. With g_alternates empty the list is
// still added, but has nothing in it.
void AnswerAlternates(ZEM::Array<int>&, int, ZEM::Array<ZEM::Array<int>>& alternates) {
  ZEM::Array<int> answer;
  for (int tag : g_alternates) answer.Add(tag);
  alternates.Add(answer);
}

TEST_F(WrapCuts, AnEntityIsTakenOnTheBodyTheHostShowsOnlyForOneAlternate) {
  const int32_t face = m_plate.f.flatWall[0], other = m_plate.f.uprightWall[1];
  int32_t tag = face;
  WrapCut::CheckForAlternateBodyEntity(tag);
  EXPECT_EQ(tag, face) << "no host callback";
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&AnswerAlternates);
  // A single alternate replaces the tag. Two are ambiguous, even when one is the face itself, and
  // none leaves nothing to take, so the tag stays in both cases.
  for (const auto& [answer, expected] :
       std::vector<std::pair<std::vector<int>, int32_t>>{{{other}, other},
                                                         {{other, face}, face},
                                                         {{}, face}}) {
    g_alternates = answer;
    tag = face;
    WrapCut::CheckForAlternateBodyEntity(tag);
    EXPECT_EQ(tag, expected) << answer.size();
  }
  // The callback is static and outlives the test, so it must be taken out again, or later tests
  // would be answered from g_alternates. The loop uses EXPECT, so a failed row still reaches this
  // line.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  g_alternates.clear();
}

class StraightWrapCut : public WrapCuts {
 protected:
  // Replaces the inherited SetUp instead of extending it, since calling that too would build a
  // second plate.
  void SetUp() override { Build(0.0); }
};

TEST_F(StraightWrapCut, ASlotSquareToTheBendContinuesAtAnyFactor) {
  std::vector<Reference*> references = Cut();
  EXPECT_EQ(WrapCut::CheckReferencesForInvalidities(m_session, references, nullptr, nullptr,
                                                    nullptr, nullptr),
            ZEM::ResultTypeSuccess);
  // The developed length changes by 0.2 pi as for the oblique slot, but walls square to the bend
  // slide within their own planes: 0.2 pi * 0 / 1 = 0, so no gap opens.
  SetFactor(0.3);
  EXPECT_EQ(WrapCut::CheckReferencesForInvalidities(m_session, references, nullptr, nullptr,
                                                    nullptr, nullptr),
            ZEM::ResultTypeSuccess);
}

}  // namespace
}  // namespace modeltest
