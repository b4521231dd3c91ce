// The solved-change records of one update on real bodies: per-body bookkeeping, the groups one
// toolkit change takes, and the kernel transforms the records share through the update
// manager's cache, applied by the toolkit to a block's top face.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "foundation/Xform.h"
#include "model/base/Profile.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Builds the kind of record that the tests store in EntityChanges under a body and one of its
// entities: the transform flag plus a matrix that only moves. A stored record is read back through
// EntityHasAChange and asked for a kernel transform tag, which the update manager makes or finds
// in its cache, and that tag is what the toolkit applies to a face. The offsets end up in the last
// matrix column, so dx is read back as matrix[0][3]. Zero offsets give the identity.
ChangedGeomData Translation(double dx, double dy, double dz) {
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  Xform move;
  move.t[0] = dx;
  move.t[1] = dy;
  move.t[2] = dz;
  change.SetTransform(move);
  return change;
}

class ChangeRecordsTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_manager = std::make_unique<UpdateManager>(m_session);
  }
  void TearDown() override {
    // The update manager is built on the session, so it has to go before the base class takes the
    // session down, the reverse of SetUp.
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  // Passes the tag through and reports a zero one, without stopping the test.
  static LX_TAG_t Keep(LX_TAG_t body) {
    EXPECT_NE(body, 0);
    return body;
  }

  std::unique_ptr<UpdateManager> m_manager;
};

TEST_F(ChangeRecordsTest, BodiesAreListedExactlyWhileTheyHaveRecords) {
  const ZEMBody a(Keep(fx::Block())), b(Keep(fx::Block()));
  const std::vector<LX_TAG_t> faces = fx::Faces(a.GetTag());
  EntityChanges changes;
  // Two entities and three calls: the second call for faces[1] overwrites its offset of 2 with 3,
  // so two records remain.
  changes.AddOrUpdateEntityChange(a, faces[0], Translation(1, 0, 0));
  changes.AddOrUpdateEntityChange(a, faces[1], Translation(2, 0, 0));
  changes.AddOrUpdateEntityChange(a, faces[1], Translation(3, 0, 0));
  EXPECT_EQ(changes.BodyNumChanges(a), 2u) << "a second record of one entity replaces the first";
  ChangedGeomData read;
  ASSERT_TRUE(changes.EntityHasAChange(a, faces[1], &read));
  EXPECT_EQ(read.GetTransform().matrix[0][3], 3.0);

  // faces[0] does have a record, but under body a; the lookup goes by body as well as by entity.
  EXPECT_FALSE(changes.RemoveEntityChange(b, faces[0])) << "a body without records";
  EXPECT_FALSE(changes.RemoveEntityChange(a, faces[2])) << "an entity without a record";
  EXPECT_TRUE(changes.RemoveEntityChange(a, faces[0]));
  EXPECT_EQ(changes.GetBodies(), std::set<ZEMBody>{a}) << "one of two removed keeps the body";
  EXPECT_TRUE(changes.RemoveEntityChange(a, faces[1]));
  EXPECT_TRUE(changes.GetBodies().empty()) << "the only record removed takes the body with it";
  EXPECT_FALSE(changes.BodyHasChanges(a));

  EntityChanges other;
  ZEMBody target = a;
  changes.AddOrUpdateEntityChange(a, faces[3], Translation(4, 0, 0));
  // The source has no records for the body at this point, and the existing record of faces[3] must
  // survive.
  changes.ReplaceAllChangesForBody(other, target);
  EXPECT_EQ(changes.BodyNumChanges(a), 1u) << "nothing to copy leaves the records alone";
  other.AddOrUpdateEntityChange(a, faces[4], Translation(5, 0, 0));
  // Now the source has one, and the body's records are replaced as a whole, not merged: faces[3]
  // loses its record and faces[4] gains one.
  changes.ReplaceAllChangesForBody(other, target);
  EXPECT_FALSE(changes.EntityHasAChange(a, faces[3], nullptr));
  EXPECT_TRUE(changes.EntityHasAChange(a, faces[4], nullptr));
}

TEST_F(ChangeRecordsTest, GroupsSplitByPartitionAndKindProfilesFirst) {
  const LX_TAG_t wire = Keep(fx::TriangleWire());
  const LX_TAG_t solid = Keep(fx::Block());
  m_session->BodySeen(ZEMBody(wire));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The profile made on the wire is what sets it apart from the solid; without it the test would
  // not show that profiles come first.
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis(),
                            &result),
            nullptr);
  // A block of another partition never shares a group with those of this one.
  const int32_t home = m_lx.GetCurrentPartition();
  const int32_t away = m_lx.PartitionCreateEmpty();
  // The third block is made while the other partition is current, which puts it there; the home
  // partition is then made current again for the rest of the test.
  m_lx.PartitionSetCurrent(away);
  const LX_TAG_t far = fx::Block();
  m_lx.PartitionSetCurrent(home);

  EntityChanges changes;
  std::vector<std::set<ZEMBody>> groups;
  std::vector<EntityChanges::ChangeMap> maps;
  changes.SplitBodyEntityChangesInCompatibleGroups(nullptr, m_manager.get(), groups, maps);
  EXPECT_TRUE(groups.empty()) << "no records and no operations give no group";

  const int32_t wireEdge = fx::Edges(wire).at(0);
  const int32_t solidFace = fx::Faces(solid).at(0);
  const int32_t farFace = fx::Faces(far).at(0);
  // The solid's record is added before the wire's, so the expected order cannot come from the
  // order of insertion.
  changes.AddOrUpdateEntityChange(ZEMBody(solid), solidFace, Translation(0, 0, 1));
  changes.AddOrUpdateEntityChange(ZEMBody(wire), wireEdge, Translation(0, 0, 2));
  changes.AddOrUpdateEntityChange(ZEMBody(far), farFace, Translation(0, 0, 3));
  changes.SplitBodyEntityChangesInCompatibleGroups(nullptr, m_manager.get(), groups, maps);

  // Groups are ordered by partition tag first and by kind within a partition. Which of the two
  // tags is lower is not fixed, so the expected list is built for either case.
  const bool homeFirst = home < away;
  const std::vector<std::set<ZEMBody>> expected =
      homeFirst ? std::vector<std::set<ZEMBody>>{{ZEMBody(wire)}, {ZEMBody(solid)}, {ZEMBody(far)}}
                : std::vector<std::set<ZEMBody>>{{ZEMBody(far)}, {ZEMBody(wire)}, {ZEMBody(solid)}};
  EXPECT_EQ(groups, expected);
  ASSERT_EQ(maps.size(), groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    // Each body has one record, so each map has one entry; this is asserted before begin() is
    // dereferenced.
    ASSERT_EQ(maps[i].size(), 1u);
    const ZEMBody body = *groups[i].begin();
    EXPECT_TRUE(changes.EntityHasAChange(body, maps[i].begin()->first, nullptr))
        << "entry " << i << " holds its own group's records";
  }

  EntityChanges wires, faces;
  // All three bodies end on the face side, the wire included, because having a profile keeps it
  // out of the wire list.
  changes.SplitWirebodyEntityChangesAndFaceChanges(m_manager.get(), wires, faces);
  EXPECT_TRUE(wires.GetBodies().empty()) << "a profile is no 3D sketch";
  EXPECT_EQ(faces.GetBodies().size(), 3u);
  // The body is deleted first and its partition after it.
  m_lx.EntityDelete(far);
  m_lx.PartitionDelete(away);
}

TEST_F(ChangeRecordsTest, EqualMatricesShareOneKernelTransformUntilTheManagerClears) {
  ChangedGeomData a = Translation(0, 0, 10);
  ChangedGeomData b = Translation(0, 0, 10);
  // This is the next double above 10, the smallest difference a matrix entry can have here.
  ChangedGeomData nudged = Translation(0, 0, std::nextafter(10.0, 20.0));
  ChangedGeomData negativeZero = Translation(-0.0, 0, 10);
  const int32_t tag = a.GetLXTransformTag(m_manager.get());
  ASSERT_NE(tag, 0);
  EXPECT_EQ(b.GetLXTransformTag(m_manager.get()), tag);
  EXPECT_EQ(negativeZero.GetLXTransformTag(m_manager.get()), tag) << "-0.0 and 0.0 are one key";
  EXPECT_NE(nudged.GetLXTransformTag(m_manager.get()), tag) << "a last-bit difference counts";
  // Four requests have made two transforms: one shared by a, b and the negative zero, and one for
  // the nudged matrix.
  EXPECT_EQ(m_manager->TestGetLXTransformCount(), 2u);
  EXPECT_EQ(m_lx.EntityAskPartition(tag), m_session->GetZEMPartition(false))
      << "made in the session's partition";
  EXPECT_NE(m_lx.GetCurrentPartition(), m_session->GetZEMPartition(false))
      << "the current partition is given back";
  EXPECT_FALSE(a.IsLXTransformIdentity(m_manager.get()));

  // The cached tag is forgotten by a new matrix; the flag waits for the next request.
  ChangedGeomData still = Translation(0, 0, 0);
  // This request adds the identity matrix to the cache as its third transform.
  EXPECT_TRUE(still.IsLXTransformIdentity(m_manager.get()));
  still.SetTransform(Xform::FromMatrix4x4(&a.GetTransform().matrix[0][0]));
  // Without a manager nothing is worked out anew, so the answer is still that of the old identity
  // matrix, although the record now holds a move of 10. The next call passes the manager, which
  // refreshes both the flag and the tag.
  EXPECT_TRUE(still.IsLXTransformIdentity(nullptr));
  EXPECT_FALSE(still.IsLXTransformIdentity(m_manager.get()));
  // The tag was fetched by the call before, so it can be read without a manager, and the equal
  // matrix has found the transform already made for a.
  EXPECT_EQ(still.GetLXTransformTag(nullptr), tag);

  ChangedGeomData both = Translation(0, 0, 0);
  both.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  EXPECT_FALSE(both.IsTransformOnly());
  EXPECT_FALSE(both.IsLXTransformIdentity(m_manager.get()))
      << "only a pure transform can be the identity";
  EXPECT_TRUE(Translation(0, 0, 0).IsTransformOnly()) << "an identity still counts";

  LX_TRANSF_sf_t broken = a.GetTransform();
  broken.matrix[0][3] = std::numeric_limits<double>::quiet_NaN();
  // The result is 0 for a matrix with a NaN entry. The count stays at the three transforms of the
  // move, the nudged move and the identity.
  EXPECT_EQ(m_manager->GetLXTransformTag(broken), 0);
  EXPECT_EQ(m_manager->TestGetLXTransformCount(), 3u) << "a non-finite matrix is never cached";

  // Clear() deletes the kernel transforms as well as the entries, so a tag handed out earlier must
  // not be used after it.
  m_manager->Clear();
  EXPECT_EQ(m_manager->TestGetLXTransformCount(), 0u);
  EXPECT_FALSE(m_lx.EntityIs(tag)) << "the cache's transforms go with it";
}

// The top face of a 100 x 60 x 40 block moved up by 10 through the toolkit, with the kernel
// transform a solved record hands out and an empty option record.
TEST_F(ChangeRecordsTest, SolvedTranslationAppliedToTheTopFaceGivesTheTallerBlock) {
  const LX_TAG_t block = Keep(fx::Block(100, 60, 40));
  // The point is the middle of the top face, at half of 100 and half of 60 and at the full height
  // of 40.
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  ChangedGeomData change = Translation(0, 0, 10);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(block), top, change);
  ChangedGeomData stored;
  ASSERT_TRUE(changes.EntityHasAChange(ZEMBody(block), top, &stored));
  // The transform is asked of the record read back from EntityChanges, not of the local one, so
  // the test covers the storing too.
  const int transform = stored.GetLXTransformTag(m_manager.get());
  ASSERT_NE(transform, 0);

  kwmtest::ChangeCall call;
  call.Add(top, kwmtest::Transform(transform));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(block));
  // The height grows from 40 to 50, so the volume goes from 240000 to 300000.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  // The face found at the new height has the same tag: it was moved, not replaced.
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top);
  kwmtest::ExpectPlane(top, 0, 0, 1, 50);
}

}  // namespace
