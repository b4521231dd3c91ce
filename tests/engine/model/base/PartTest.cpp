// Parts on real bodies and the ZEMPart values made from part bodies, loose bodies and nothing:
// what they hold, how they compare and order, and the part's checks, alternates and undo.
#include <algorithm>
#include <map>

#include "ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/RollbackAction.h"
#include "model/base/ZEMPart.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Three separate blocks: m_first at the default place, m_second moved 40 along x and m_loose moved
// -40. They are made after the base SetUp and deleted before the base TearDown, so they exist only
// while the session does.
class Parts : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_first = ZEMBody(fx::Block());
    m_second = ZEMBody(fx::Block(5, 5, 5, fx::Vec(40, 0, 0)));
    m_loose = ZEMBody(fx::Block(2, 2, 2, fx::Vec(-40, 0, 0)));
  }
  void TearDown() override {
    // A test may already have deleted one of these, as the check of a deleted body does, so this
    // also meets a tag that names nothing.
    for (const ZEMBody& body : {m_first, m_second, m_loose}) m_lx.EntityDelete(body.GetTag());
    SessionTest::TearDown();
  }
  // The journal's answer is keyed by object, so this tells whether the object changed since the
  // mark, not how often. The mark must still exist.
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }

  LXUtils m_lx;
  ZEMBody m_first, m_second, m_loose;
};

TEST_F(Parts, CreateStoresEachParentBodyOnceAscending) {
  const ZEMBody construction(fx::Block(1, 1, 1, fx::Vec(0, 50, 0)));
  // Attached to m_second, the construction body no longer counts as a parent body itself but leads
  // to m_second.
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), m_second.GetTag(),
                                          construction.GetTag(), nullptr),
            0);
  EXPECT_EQ(Part::Create(m_session, {}), nullptr) << "nothing to group";
  // Four entries shrink to two: the construction resolves to m_second, which is also listed twice.
  Part* part = Part::Create(m_session, {construction, m_second, m_first, m_second});
  ASSERT_NE(part, nullptr);
  std::vector<ZEMBody> expected{m_first, m_second};
  // Sorted here because the order in which the bodies were made is not relied on to be their order
  // by comparison.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(part->GetParentBodies(), expected);
  EXPECT_EQ(m_session->GetParts(), std::vector<Part*>{part});
  EXPECT_EQ(m_session->GetPart(construction, false), part) << "through the parent body";
  // With true the body itself must be a parent body of a part, and a construction body is not.
  EXPECT_EQ(m_session->GetPart(construction, true), nullptr);
  m_lx.EntityDelete(construction.GetTag());
}

TEST_F(Parts, ValuesFromPartBodiesLooseBodiesAndNothingCompareAndOrderByTags) {
  Part* part = Part::Create(m_session, {m_first, m_second});
  // A face stands for its body, so a value made from it must lead to the part holding m_second.
  const int32_t face = fx::Faces(m_second.GetTag())[0];
  const ZEMPart fromPart(part);
  const ZEMPart fromEntity(m_session, face);
  const ZEMPart fromBody(m_session, m_first, true);
  const ZEMPart loose(m_session, m_loose, false);
  const ZEMPart none;

  EXPECT_EQ(fromEntity.GetPart(), part);
  EXPECT_EQ(fromEntity, fromPart);
  EXPECT_EQ(fromBody, fromPart);
  EXPECT_EQ(fromPart.GetParentBodies(), part->GetParentBodies());
  EXPECT_EQ(loose.GetPart(), nullptr);
  EXPECT_EQ(loose.GetParentBodies(), std::vector<ZEMBody>{m_loose});
  EXPECT_NE(loose, fromPart);
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none, ZEMPart::ZEMPartNull);
  EXPECT_TRUE(ZEMPart(m_session, 0).IsNull()) << "a dead tag gives the empty value";
  EXPECT_TRUE(loose.IsNotNull());

  // No holder before a holder; loose values by their bodies.
  EXPECT_TRUE(none < loose);
  EXPECT_TRUE(loose < fromPart);
  EXPECT_FALSE(fromPart < loose);
  // Equal values must not precede each other, or sorted containers would treat them as distinct.
  EXPECT_FALSE(fromPart < fromEntity);
  std::vector<ZEMBody> bodies;
  EXPECT_TRUE(ZEMPart::FeatureGetBodiesInSameZEMPart(m_session, face, bodies));
  EXPECT_EQ(bodies, part->GetParentBodies());
  // Emptied so that the check below shows that a failed call adds nothing.
  bodies.clear();
  EXPECT_FALSE(ZEMPart::FeatureGetBodiesInSameZEMPart(m_session, 0, bodies));
  EXPECT_TRUE(bodies.empty());

  std::vector<int32_t> partitions;
  fromPart.GetPartitions(partitions);
  // The part has two bodies, yet one partition is expected, not one entry per body.
  EXPECT_EQ(partitions, std::vector<int32_t>{m_lx.EntityAskPartition(m_first.GetTag())});
}

TEST_F(Parts, ADeletedBodyIsReportedOnceWithCode5) {
  Part* part = Part::Create(m_session, {m_first, m_second});
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(part->CheckValidity(objects, codes));
  // Copied before the delete, since the tag is still needed to name the body.
  const ZEMBody gone = part->GetParentBodies()[1];
  m_lx.EntityDelete(gone.GetTag());
  EXPECT_FALSE(part->CheckValidity(objects, codes));
  EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(5)});
  EXPECT_EQ(objects, std::vector<TaggedEntity*>{part});
  // The failing call left one entry in each list; without clearing, the count below would include
  // it.
  objects.clear();
  codes.clear();
  // Index 0 now holds a face while index 1 still holds the deleted body. Two bad entries and a
  // single code show that the check stops early.
  part->TestSetBody(0, ZEMBody(fx::Faces(m_loose.GetTag())[0]));
  part->CheckValidity(objects, codes);
  EXPECT_EQ(codes.size(), 1u) << "a face is no body; examining stops at the first";
}

TEST_F(Parts, AlternatesReplaceOnlyWhatTheyTouchAndUndoRestores) {
  Part* part = Part::Create(m_session, {m_first});
  const int32_t mark = m_session->CreateMark();
  // The map runs from current body to alternate. The part holds m_first, so the key m_second finds
  // nothing to replace.
  part->SwapToAlternate({{m_second, m_loose}});
  EXPECT_FALSE(Journalled(part, mark)) << "a map that touches no body";
  part->SwapToAlternate({{m_first, ZEMBody()}});
  EXPECT_FALSE(Journalled(part, mark)) << "an alternate without a parent body";
  EXPECT_EQ(part->GetParentBodies(), std::vector<ZEMBody>{m_first});

  part->SwapToAlternate({{m_first, m_loose}});
  EXPECT_TRUE(Journalled(part, mark));
  EXPECT_EQ(part->GetParentBodies(), std::vector<ZEMBody>{m_loose});
  // The swap also makes the new body known to the session.
  EXPECT_EQ(m_session->TestGetSeenBodies().count(m_loose), 1u);

  part->Destroy();
  EXPECT_TRUE(m_session->GetParts().empty());
  // The journal keeps the destroyed part, so the same address comes back. The roll passes over the
  // swap as well, hence m_first and not m_loose.
  m_session->RollToMark(mark);
  ASSERT_EQ(m_session->GetParts(), std::vector<Part*>{part});
  EXPECT_EQ(part->GetParentBodies(), std::vector<ZEMBody>{m_first});
  m_session->DeleteMark(mark);
}

}  // namespace
}  // namespace modeltest
