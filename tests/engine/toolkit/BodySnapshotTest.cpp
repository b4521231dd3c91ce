// The toolkit snapshot of a body compared with itself, with an equal body built again and with
// changed ones.
#include "PlateSupport.h"
#include "ToolkitTestSupport.h"
#include "toolkit/KWMBodySnapshot.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

// Builds both snapshots anew on every call, so it compares the labels as they stand at that
// moment. Passing one tag twice still makes two separate builds, which checks that building is
// repeatable; comparing one snapshot object with itself would not show that.
bool SnapshotsEqual(int a, int b) {
  KWMBodySnapshot first;
  KWMBodySnapshot second;
  KWMUtils::BuildBodySnapshot(first, kVersion, a);
  KWMUtils::BuildBodySnapshot(second, kVersion, b);
  return KWMUtils::BodySnapshotsEqual(first, second);
}

class BodySnapshot : public ToolkitTest {};

TEST_F(BodySnapshot, BentPlateHoldsItsPlatesJointsAndFeatures) {
  const LabelledPlate l = LabelBentPlate();
  {
    KWMBodySnapshot alike;
    KWMUtils::BuildBodySnapshot(alike, kVersion, l.body);
    EXPECT_EQ(alike.m_plates.size(), 1u) << "two plates with equal entries count once";
  }
  // With an identifier of its own the upright no longer matches the flat plate, so the set grows
  // from one entry to two. The snapshot below has to be built after this call to show it.
  KWMUtils::PlateSetIdentifier(kVersion, l.upright, 2, nullptr);
  KWMBodySnapshot snapshot;
  KWMUtils::BuildBodySnapshot(snapshot, kVersion, l.body);
  ASSERT_EQ(snapshot.m_plates.size(), 2u);
  EXPECT_EQ(snapshot.m_plates.begin()->side1, 1);
  EXPECT_EQ(snapshot.m_plates.begin()->borders, 1);
  ASSERT_EQ(snapshot.m_joints.size(), 1u);
  EXPECT_EQ(snapshot.m_features.size(), 1u);
  EXPECT_TRUE(KWMUtils::BodySnapshotsEqual(snapshot, snapshot));
  EXPECT_TRUE(SnapshotsEqual(l.body, l.body));
}

TEST_F(BodySnapshot, EqualBodiesBuiltTwiceAndChangedOnes) {
  const LabelledPlate a = LabelBentPlate();
  const LabelledPlate b = LabelBentPlate();
  EXPECT_TRUE(SnapshotsEqual(a.body, b.body));
  // A radius 5e-9 away is the same; 2e-8 away is not.
  KWMUtils::JointSetRadius(kVersion, a.joint, 3.0, nullptr);
  KWMUtils::JointSetRadius(kVersion, b.joint, 3.0 + 5e-9, nullptr);
  EXPECT_TRUE(SnapshotsEqual(a.body, b.body));
  KWMUtils::JointSetRadius(kVersion, b.joint, 3.0 + 2e-8, nullptr);
  EXPECT_FALSE(SnapshotsEqual(a.body, b.body));
  // The radius goes back to 3.0 so that the plate identifier is the only difference left. Without
  // this step the 2e-8 gap would already make the bodies unequal and the last check would prove
  // nothing.
  KWMUtils::JointSetRadius(kVersion, b.joint, 3.0, nullptr);
  KWMUtils::PlateSetIdentifier(kVersion, b.flat, 8, nullptr);
  EXPECT_FALSE(SnapshotsEqual(a.body, b.body)) << "a plate identifier differs";
}

TEST_F(BodySnapshot, BlendFacesAndCoincidentGroups) {
  const int a = zem::fixtures::FilletedBlock(2);
  const int b = zem::fixtures::FilletedBlock(2);
  const int c = zem::fixtures::FilletedBlock(3);
  KWMBodySnapshot snapshot;
  KWMUtils::BuildBodySnapshot(snapshot, kVersion, a);
  EXPECT_FALSE(snapshot.m_blendFaces.empty());
  for (const auto& entry : snapshot.m_blendFaces) EXPECT_NE(entry.detail, nullptr);
  EXPECT_TRUE(SnapshotsEqual(a, b));
  EXPECT_FALSE(SnapshotsEqual(a, c)) << "other blend radii";

  const int d = zem::fixtures::Block();
  const int e = zem::fixtures::Block();
  const int f = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
  // Compared before any group is set, so that the inequality below can come only from the group
  // that joins d to f; e is never touched.
  EXPECT_TRUE(SnapshotsEqual(d, e));
  KWMUtils::FaceSetCoincident(kVersion, {zem::fixtures::Faces(d)[0], zem::fixtures::Faces(f)[1]},
                              nullptr);
  EXPECT_FALSE(SnapshotsEqual(d, e)) << "one coincident group more";
}

}  // namespace
}  // namespace toolkittest
