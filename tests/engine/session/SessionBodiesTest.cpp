// The session's bodies and partitions on real bodies: which seen bodies a caller gets, the
// body that carries created geometry, geometry made and undone with the marks, the clean-up of
// the session's marks on bodies and of its own corner features, and the lookups by class.
#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "SessionTestSupport.h"
#include "foundation/BcurveData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/structure/Corner.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Asks the kernel about the bare tag, so it can be called on tags kept from before a roll or a
// clean-up, when the entity behind them may be gone.
bool Live(int32_t tag) { return LXUtils().EntityIs(tag); }

using SessionBodies = SessionTest;

// Three seen bodies of different kinds go in: a plain block, a cylinder attached to it as a
// construction, and a sphere that is deleted afterwards. Each flag of GetSeenBodies lets one more
// kind through, and the plain block comes out whatever the flags are.
TEST_F(SessionBodies, SeenBodiesAreFilteredByKind) {
  const ZEMBody block(fx::Block());
  const ZEMBody construction(fx::SolidCylinder());
  const ZEMBody gone(fx::Sphere());
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), block.GetTag(),
                                          construction.GetTag(), nullptr),
            0);
  m_session->AddSeenBodies({block.GetTag(), construction.GetTag(), gone.GetTag()}, true);
  // The sphere is deleted in the kernel without telling the session, so its tag stays among the
  // seen bodies but no longer names a body. That is the kind the first flag lets through.
  ASSERT_TRUE(m_session->GetLXUtils().EntityDelete(gone.GetTag()));

  struct Row {
    bool nonBodies, constructions, partBodies;
    std::vector<ZEMBody> expected;
  };
  // With all flags off only the block remains; the first flag adds the deleted sphere, the second
  // the construction. No part is made in this test, so the third flag adds nothing in the last
  // row.
  const Row rows[] = {
      {false, false, false, {block}},
      {true, false, false, {block, gone}},
      {false, true, false, {block, construction}},
      {true, true, true, {block, construction, gone}},
  };
  for (const Row& row : rows) {
    // The list starts with a made-up body to show that the call replaces what the caller passes in
    // instead of appending to it.
    std::vector<ZEMBody> out = {ZEMBody(12345)};
    m_session->GetSeenBodies(out, row.nonBodies, row.constructions, row.partBodies);
    std::vector<ZEMBody> expected = row.expected;
    // The result comes back in the order of ZEMBody, while the rows are written by kind, so the
    // expected list has to be sorted before the two are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(out, expected) << row.nonBodies << row.constructions << row.partBodies;
  }
  EXPECT_TRUE(m_session->IsSeenBody(block));
  EXPECT_FALSE(m_session->IsSeenBody(ZEMBody(fx::Block())));
}

TEST_F(SessionBodies, TheGeometryHolderIsMadeOnceOnlyWhenAskedAndGoesWithUndo) {
  // A made-up tag goes in, so an invalid holder afterwards shows that the call clears its output
  // when there is no holder and none may be made.
  ZEMBody holder(999);
  m_session->GetOwningBodyForCreateGeometries(holder, false);
  EXPECT_FALSE(holder.IsValid());

  // The mark has to come before the holder is made; otherwise the roll below would have nothing to
  // take back.
  const int32_t mark = m_session->CreateMark();
  m_session->GetOwningBodyForCreateGeometries(holder, true);
  ASSERT_TRUE(holder.IsBody());
  ZEMBody again;
  m_session->GetOwningBodyForCreateGeometries(again, true);
  EXPECT_EQ(again, holder);
  EXPECT_TRUE(m_session->IsSeenBody(holder));
  // Making the holder leaves a partition current that rolls with the marks. The roll below
  // therefore removes the body from the kernel as well as from the session's own record.
  EXPECT_TRUE(m_session->IsRollingPartition(m_session->GetLXUtils().GetCurrentPartition()));

  m_session->RollToMark(mark);
  // Asked with false on purpose: with true a new holder would be made here and would hide whether
  // the roll had made the session forget the old one.
  m_session->GetOwningBodyForCreateGeometries(again, false);
  EXPECT_FALSE(again.IsValid());
  EXPECT_FALSE(Live(holder.GetTag()));
}

TEST_F(SessionBodies, PartitionsListTheRollingOnesThenTheSessionsOwn) {
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t partition = lx.PartitionCreateEmpty();
  m_session->RegisterRollingPartition(partition);
  // The -1 stands for what a caller already has in the list; unlike GetSeenBodies, GetPartitions
  // keeps it in front and adds behind it.
  std::vector<int32_t> partitions = {-1};
  m_session->GetPartitions(partitions);
  // Three is the least possible: the -1, the partition registered above and the session's own.
  // Other rolling partitions may stand between them, so the registered one is searched for, while
  // the session's own is expected last.
  ASSERT_GE(partitions.size(), 3u);
  EXPECT_EQ(partitions.front(), -1) << "appended";
  EXPECT_NE(std::find(partitions.begin(), partitions.end(), partition), partitions.end());
  EXPECT_EQ(partitions.back(), m_session->GetSessionPartition());
  EXPECT_EQ(m_session->GetZEMPartition(false), m_session->GetSessionPartition());
  EXPECT_FALSE(m_session->IsRollingPartition(m_session->GetSessionPartition()));
}

TEST_F(SessionBodies, PartBodiesAreKeptOnlyWhenAsked) {
  const ZEMBody held(fx::Block());
  const ZEMBody loose(fx::SolidCylinder());
  m_session->AddSeenBodies({held.GetTag(), loose.GetTag()}, true);
  // From here the part holds the block, and a held body is left out of the seen bodies until the
  // last flag asks for it. The cylinder belongs to no part and is returned both times.
  ASSERT_NE(Part::Create(m_session, {held}), nullptr);
  std::vector<ZEMBody> out;
  m_session->GetSeenBodies(out, false, false, false);
  EXPECT_EQ(out, std::vector<ZEMBody>{loose});
  m_session->GetSeenBodies(out, false, false, true);
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(SessionBodies, ABareBodyKeepsNoReferencesGroupsPartsOrMarks) {
  // References tell sessions apart by the front's interface of each.
  ZEM::Interface* iface =
      ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
  const ZEMBody body(fx::Block());
  // The second block stands apart from the first and gets a reference of its own, which must
  // outlive the clean-up of the first body.
  const ZEMBody other(fx::Block(1, 1, 1, fx::Vec(50, 0, 0)));
  const std::vector<int32_t> faces = fx::Faces(body.GetTag());
  EXPECT_TRUE(m_session->IsBareBody(body));
  // Two faces of the same body are referenced, so the clean-up has to deal with more than one
  // reference on it.
  Reference* first = Reference::Create(m_session, faces[0], nullptr, nullptr, nullptr);
  Reference* second = Reference::Create(m_session, faces[1], nullptr, nullptr, nullptr);
  Reference* elsewhere =
      Reference::Create(m_session, fx::Faces(other.GetTag())[0], nullptr, nullptr, nullptr);
  ASSERT_TRUE(first != nullptr && second != nullptr && elsewhere != nullptr);
  EXPECT_FALSE(m_session->IsBareBody(body)) << "a reference into it";
  EXPECT_TRUE(m_session->IsBodyReferenced(body));
  ASSERT_NE(Part::Create(m_session, {body}), nullptr);

  // One call has to undo everything built on the body above: both references, the part, the
  // reference groups and the attributes. The checks after it take these one by one, since
  // IsBareBody alone would not tell which of them was left.
  m_session->MakeBodyBare(body);
  EXPECT_TRUE(m_session->IsBareBody(body));
  EXPECT_TRUE(m_session->GetParts().empty());
  EXPECT_EQ(m_session->GetAllReferences(), std::set<Reference*>{elsewhere});
  std::vector<int32_t> groups;
  Reference::FindInteractionReferencesGroupsForParentBodyOnly(m_session, body, groups);
  EXPECT_TRUE(groups.empty()) << "no reference group left on the body";
  std::vector<int32_t> attributes;
  // The search takes in the body's constructions too, so a reference attribute left on one of
  // those would also be found.
  body.GetAttribsOfDefIncludingConstructions(m_session->GetVersion(),
                                             m_session->GetReferenceAttDefTag(), attributes);
  EXPECT_TRUE(attributes.empty());
  EXPECT_FALSE(m_session->IsBareBody(other));
  // The test made this interface itself and gives it back, but only after the last check that
  // works with references.
  ZEM::InterfaceManager::DestroyInterface(iface);
}

// ---- Created geometry ----

TEST_F(SessionBodies, GeometryIsRefusedInTheSessionsOwnPartition) {
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t current = lx.GetCurrentPartition();
  // The session's own partition does not roll with the marks, so geometry made there could not be
  // undone. Making it current sets up the case that the creation call has to refuse.
  lx.PartitionSetCurrent(m_session->GetSessionPartition());
  const double origin[3] = {0, 0, 0};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A refusal shows in two ways: the returned tag is 0 and the result holds a specific code
  // instead of the general failure.
  EXPECT_EQ(m_session->CreatePoint(origin, result), 0);
  EXPECT_EQ(result, 155);
  // The earlier partition is made current again so that nothing after this point, the fixture's
  // own clean-up included, runs with the session's partition current.
  lx.PartitionSetCurrent(current);
  EXPECT_TRUE(m_session->GetCreatedGeometries().empty());
}

TEST_F(SessionBodies, CreatedGeometryGoesWithUndoAndComesBackWithRedo) {
  const double origin[3] = {1, 2, 3};
  const double axis[3] = {0, 0, 1};
  const double reference[3] = {1, 0, 0};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int32_t before = m_session->CreateMark();
  // One call for each kind of curve or surface, with the circle made both without and with a
  // reference direction. A braced list is evaluated from left to right, so the calls can share one
  // result variable: a failure in one would still show at the end, as success is not written over
  // it.
  const std::vector<int32_t> made = {
      m_session->CreatePoint(origin, result),
      m_session->CreateLine(origin, axis, result),
      m_session->CreatePlane(origin, axis, result),
      m_session->CreateCircle(origin, axis, 2.0, nullptr, result),
      m_session->CreateCircle(origin, axis, 2.0, reference, result),
      m_session->CreateEllipse(origin, axis, reference, 3.0, 1.0, result),
  };
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "written only on failure";
  // This second mark closes the state that contains the geometry. Without it there would be
  // nothing to roll forward to after the undo.
  const int32_t after = m_session->CreateMark();
  for (int32_t tag : made) {
    ASSERT_NE(tag, 0);
    EXPECT_TRUE(m_session->IsCreatedGeometry(tag));
  }
  EXPECT_TRUE(m_session->IsRollingPartition(m_session->GetLXUtils().GetCurrentPartition()));

  m_session->RollToMark(before);
  for (int32_t tag : made) {
    EXPECT_FALSE(Live(tag));
    EXPECT_FALSE(m_session->IsCreatedGeometry(tag));
  }
  // Rolling to the later mark is the redo. The same tags must be live again and known to the
  // session, so callers may keep a tag across undo and redo.
  m_session->RollToMark(after);
  for (int32_t tag : made) {
    EXPECT_TRUE(Live(tag));
    EXPECT_TRUE(m_session->IsCreatedGeometry(tag));
  }
}

TEST_F(SessionBodies, AnEllipseWithEqualRadiiIsACircleOnASeenCarrier) {
  const double origin[3] = {0, 0, 0};
  const double axis[3] = {0, 0, 1};
  const double reference[3] = {1, 0, 0};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Both radii are 2.0, which makes the curve a circle; the unequal 3.0 and 1.0 of the test above
  // make a true ellipse.
  const int32_t curve = m_session->CreateEllipse(origin, axis, reference, 2.0, 2.0, result);
  ASSERT_NE(curve, 0);
  int kernelClass = 0;
  // The kernel is asked directly here and through the wrapper below, and the answers differ:
  // circle from the kernel, ellipse from EntityAskClass. Code that branches on the class must know
  // which of the two it has asked.
  ASSERT_EQ(LX_ENTITY_ask_class(curve, &kernelClass), 0);
  EXPECT_EQ(kernelClass, LX_CLASS_circle);
  EXPECT_EQ(m_session->GetLXUtils().EntityAskClass(curve), LX_CLASS_ellipse) << "labelled";
  // A curve cannot be among the seen bodies itself; the body that carries it is, and it got there
  // through the creation call alone.
  const ZEMBody carrier = ZEMBody::FromEntity(curve);
  ASSERT_TRUE(carrier.IsValid());
  EXPECT_TRUE(m_session->IsSeenBody(carrier));
  EXPECT_TRUE(m_session->IsCreatedGeometry(curve));
}

TEST_F(SessionBodies, AnInvalidSplineRecordGivesTheGeneralFailure) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A default-made record describes no curve. The call returns 0 with the general failure, and
  // nothing is entered among the created geometries.
  EXPECT_EQ(m_session->CreateSplineCurve(BcurveData(), result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_TRUE(m_session->GetCreatedGeometries().empty());
}

// ---- Clean-up ----

TEST_F(SessionBodies, CleanBodyRemovesReferenceGroupsAndProfileMarksOnly) {
  const int32_t block = fx::Block();
  const std::vector<int32_t> faces = fx::Faces(block);
  const std::vector<int32_t> edges = fx::Edges(block);
  LX_TAG_t group = 0;
  // Both groups hold one face and differ only in what is attached next: the first gets a reference
  // attribute, the second stays plain. This shows that the attribute, not the group, decides what
  // is cleaned.
  ASSERT_EQ(LX_GROUP_create_from_entities(block, 1, &faces[0], nullptr, &group), 0);
  LX_TAG_t otherGroup = 0;
  ASSERT_EQ(LX_GROUP_create_from_entities(block, 1, &faces[1], nullptr, &otherGroup), 0);
  Attach(group, m_session->GetReferenceAttDefTag());
  const int marker = Attach(edges[0], m_session->GetProfileEntityAttDefTag());
  const int blend = Attach(faces[2], m_session->GetBlendAttDefTag());

  // A made-up tag goes in first; the call has to come back from it without harm to the run.
  m_session->CleanBody(ZEMBody(12345678));
  m_session->CleanBody(ZEMBody(block));
  // The whole group goes, not just the attribute on it. Of the attributes placed on the block
  // itself, the profile one is removed and the blend one stays, and the faces keep their tags and
  // order.
  EXPECT_FALSE(Live(group));
  EXPECT_FALSE(Live(marker));
  EXPECT_TRUE(Live(otherGroup)) << "a group without a reference attribute";
  EXPECT_TRUE(Live(blend));
  EXPECT_EQ(fx::Faces(block), faces);
}

TEST_F(SessionBodies, AnotherSessionsCornerFeaturesSurviveThisSessionsCleanUp) {
  const int32_t block = fx::Block();
  const std::vector<int32_t> faces = fx::Faces(block);
  // The two features sit on different faces and differ in identifier, 1 and 2; up to here neither
  // belongs to a session.
  const int32_t mine = toolkittest::MakeFeature({faces[0]}, {1}, 1, 1, 50522);
  const int32_t theirs = toolkittest::MakeFeature({faces[1]}, {1}, 1, 2, 50522);
  const int32_t attdef = m_session->GetCornerAttDefTag();
  // Writes the owner into the feature's corner attribute: field 0 takes the version number, field
  // 1 two integers of which the second is the session's tag. GetInteractionTagFromAttribute reads
  // that tag back below.
  auto mark = [&](int32_t feature, int32_t sessionTag) {
    const int attribute = Attach(feature, attdef);
    const int version = 2;
    const int integers[] = {0, sessionTag};
    EXPECT_EQ(LX_ATTRIB_set_ints(attribute, 0, 1, &version), 0);
    EXPECT_EQ(LX_ATTRIB_set_ints(attribute, 1, 2, integers), 0);
    return attribute;
  };
  const int mineAttribute = mark(mine, m_session->GetTag());
  Interaction* other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  mark(theirs, other->GetTag());
  EXPECT_EQ(Corner::GetInteractionTagFromAttribute(attdef, mineAttribute), m_session->GetTag());
  // The same attribute asked about under another definition gives 0, so a blend attribute's
  // numbers cannot be taken for a session's tag.
  EXPECT_EQ(Corner::GetInteractionTagFromAttribute(m_session->GetBlendAttDefTag(), mineAttribute),
            0);
  // Both sessions see the same block. What keeps the second feature alive in the clean-up is
  // therefore the tag in its attribute and not the body it lies on.
  m_session->BodySeen(ZEMBody(block));
  other->BodySeen(ZEMBody(block));

  m_session->DeleteSessionCornerFeatures();
  EXPECT_FALSE(KWMUtils::ItemIs(m_session->GetVersion(), mine));
  EXPECT_TRUE(KWMUtils::ItemIs(m_session->GetVersion(), theirs));
  // Destroying the other session takes its own corner feature with it.
  other->Destroy();
  EXPECT_FALSE(KWMUtils::ItemIs(m_session->GetVersion(), theirs));
}

// ---- Lookups ----

TEST_F(SessionBodies, PatternsAreFoundByClassAndIndexInCreationOrder) {
  auto* rectangular = new Filed<RectangularPattern>(m_session);
  auto* circular = new Filed<CircularPattern>(m_session);
  auto* secondCircular = new Filed<CircularPattern>(m_session);
  // The index counts within one class only: the first circular pattern has index 0 although the
  // rectangular one was made before it. An index equal to the count, or a negative one, gives
  // null.
  EXPECT_EQ(m_session->GetCircularPattern(0), circular);
  EXPECT_EQ(m_session->GetCircularPattern(1), secondCircular);
  EXPECT_EQ(m_session->GetCircularPattern(2), nullptr);
  EXPECT_EQ(m_session->GetRectangularPattern(0), rectangular);
  EXPECT_EQ(m_session->GetUserDefinedPattern(0), nullptr);
  EXPECT_EQ(m_session->GetCircularPattern(-1), nullptr);
}

TEST_F(SessionBodies, RigidObjectGroupsAreCopiedOnlyForTheirOwnStructure) {
  std::vector<Reference*> missing = {nullptr};
  m_session->GetRectangularPatternMissingOccurrenceFaces(missing);
  EXPECT_TRUE(missing.empty()) << "emptied without rectangular patterns";
  auto* grouped = new Filed<RectangularPattern>(m_session);
  auto* other = new Filed<CircularPattern>(m_session);
  std::vector<std::vector<Object*>> groups = {{other}};
  m_session->SetRigidObjectGroups(*grouped, groups);
  // The list goes in holding two groups, so an empty one afterwards shows that the call cleared
  // it.
  std::vector<std::vector<Object*>> out = {{grouped}, {}};
  // This pattern is a member of a stored group but has no groups of its own. The lookup goes by
  // the structure the groups were set for, not by membership.
  m_session->GetRigidObjectGroups(static_cast<StructureObject*>(other), out);
  EXPECT_TRUE(out.empty()) << "emptied even when it held groups";
  m_session->GetRigidObjectGroups(static_cast<StructureObject*>(grouped), out);
  EXPECT_EQ(out, groups);
  // Without references or virtual vertices there is nothing to find on a face.
  std::vector<Pattern*> patterns = {grouped};
  // The pattern passed in does not survive the call: the list is an output and is emptied even
  // when nothing is found.
  EXPECT_EQ(m_session->FindPatternsByFace(fx::Faces(fx::Block())[0], patterns), 0);
  EXPECT_TRUE(patterns.empty());
  EXPECT_EQ(m_session->FindExistingVirtualVertex({}, nullptr), nullptr);
}

TEST_F(SessionBodies, FindLevelsAreCopiedToTheFrontsRecord) {
  ZEM::GeometricFindData data;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_session->GetGeometricFindData(data, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The first relationship and geometry values serve as a sample; the copied level must equal the
  // one in the session's own options.
  const auto r = static_cast<ZEM::GeometricFindRelationshipType>(0);
  const auto g = static_cast<ZEM::GeometricFindGeometryType>(0);
  EXPECT_EQ(data.GetFindLevel(r, g), m_session->GetGeometricFindOptions()->GetFindLevel(r, g));
}

}  // namespace
}  // namespace modeltest
