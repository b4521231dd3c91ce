// The configure connection array over the faces of a holed block: connections indexed under
// their master faces in registration order, and an assignment that leaves no registration of a
// connection the target no longer holds.
#include "../../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/OffsetData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ConnectionArray : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    m_body = fx::BlockWithHole(100, 60, 40, 5);
    m_faces = fx::Faces(m_body);
    ASSERT_GE(m_faces.size(), 7u);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    KernelTest::TearDown();
  }
  int32_t F(int i) const { return m_faces[i]; }

  LXUtils m_lx;
  int32_t m_body = 0;
  std::vector<int32_t> m_faces;
};

TEST_F(ConnectionArray, ConnectionsAreIndexedUnderEveryMasterFaceInOrder) {
  ConfigureConnectionArray array;
  const OffsetData wall({F(0), F(1)}, {F(2)}, 2.0, KWM_alignment_aligned_c);
  // A face listed on both sides is indexed twice.
  const OffsetData twice({F(2)}, {F(2), F(3)}, 1.0, KWM_alignment_opposed_c);
  array.RegisterConnection(&wall);
  array.RegisterConnection(&twice);

  ConfigureConnectionArray::ConnectionList list;
  EXPECT_EQ(array.GetDependentObjects(F(0), &list), 1);
  EXPECT_EQ(list, ConfigureConnectionArray::ConnectionList{&wall});
  EXPECT_EQ(array.GetDependentObjects(F(2), &list), 3);
  EXPECT_EQ(list, (ConfigureConnectionArray::ConnectionList{&wall, &twice, &twice}));
  // A face without connections answers 0 and leaves the list as it was.
  EXPECT_EQ(array.GetDependentObjects(F(6), &list), 0);
  EXPECT_EQ(list.size(), 3u);

  ConfigureConnectionArray::ConnectionList typed{&wall};
  EXPECT_EQ(array.GetDependentObjectsOfType(F(3), ConfigureConnectionTypeOffset, &typed), 1);
  EXPECT_EQ(typed, (ConfigureConnectionArray::ConnectionList{&wall, &twice}));
  EXPECT_EQ(array.GetDependentObjectsOfType(F(3), ConfigureConnectionTypeIdenticalEC, nullptr), 0);

  std::vector<int32_t> faces;
  EXPECT_EQ(array.GetAllFaces(faces), 4);
  std::vector<int32_t> expected{F(0), F(1), F(2), F(3)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(faces, expected);
  std::vector<int32_t> masters{-1};
  EXPECT_EQ(array.GetAllMasterFaces(masters), 4);
  EXPECT_EQ(masters.size(), 5u);

  array.Clear();
  EXPECT_EQ(array.GetDependentObjects(F(0), nullptr), 0);
}

TEST_F(ConnectionArray, AssignmentDropsTheTargetsOwnRegistrations) {
  const OffsetData wall({F(0)}, {F(1)}, 2.0, KWM_alignment_aligned_c);
  ConfigureConnectionArray target;
  target.RegisterConnection(&wall);
  const ConfigureConnectionArray empty;
  target = empty;
  EXPECT_EQ(target.GetDependentObjects(F(0), nullptr), 0);
  std::vector<int32_t> faces;
  EXPECT_EQ(target.GetAllFaces(faces), 0);

  const ConfigureConnectionArray copy(target);
  EXPECT_EQ(copy.GetDependentObjects(F(1), nullptr), 0);
  EXPECT_FALSE(copy.GetConfiguredStatusComputed());
}

}  // namespace
}  // namespace modeltest
