// The mapping data's entries, their rollback, and the three validation functions, the late
// binding one as a table of (key, value) cases on a real block and free planes.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "edits/MappingData.h"

namespace {

using namespace ZEMUNIT015;
using kwmtest::FaceNear;

class MappingDataTest : public modeltest::ReferenceSessionTest {
 protected:
  int32_t Plane(double z) {
    LX_PLANE_sf_t sf{zem::fixtures::Axes(zem::fixtures::Vec(0, 0, z))};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    return plane;
  }
};

TEST_F(MappingDataTest, EntriesKeepTheirOrderAndRollBackWithoutTheAddedList) {
  auto* mapping = new MappingData(m_session, &MappingData::ValidateUniqueKey);
  const int32_t mark = m_session->CreateMark();
  EXPECT_EQ(mapping->AddEntry(3, 7, false), 0);
  EXPECT_EQ(mapping->AddEntry(3, 5, true), ZEM::ResultTypeFailure) << "a second entry of key 3";
  EXPECT_EQ(mapping->AddEntry(3, 5, false), 0);
  int key = 0, value = 0;
  ASSERT_TRUE(mapping->GetEntry(0, &key, &value));
  EXPECT_EQ(value, 7) << "the earlier pair of a key stands first";
  EXPECT_TRUE(mapping->GetEntry(1, nullptr, nullptr));
  EXPECT_FALSE(mapping->GetEntry(2, &key, &value));
  EXPECT_TRUE(mapping->RemoveEntry(0));
  EXPECT_EQ(mapping->GetAddedEntries().size(), 2u) << "removal leaves the added pairs";
  mapping->SetValidationFunction(&MappingData::ValidateChangedTags);
  m_session->RollToMark(mark);
  EXPECT_EQ(mapping->GetCount(), 0);
  EXPECT_EQ(mapping->AddEntry(3, 1, true), 0);
  EXPECT_EQ(mapping->AddEntry(3, 2, true), ZEM::ResultTypeFailure)
      << "the unique-key check is back";
  m_session->DeleteMark(mark);
  mapping->Destroy();
}

// Keys are free planes; without the host's alternate bodies a face never shares a body with
// one, so a non-zero key stops at the body test.
TEST_F(MappingDataTest, LateBindingTable) {
  const LX_TAG_t block = zem::fixtures::Block(100, 60, 40);
  const int top = FaceNear(block, 50, 30, 40);
  const int edge = zem::fixtures::FaceEdges(top).at(0);
  const int onTop = Plane(40);
  const int below = Plane(30);
  auto* mapping = new MappingData(m_session, nullptr);
  ASSERT_EQ(mapping->AddEntry(onTop, top, false), 0);
  const struct {
    const char* what;
    int key, value;
    int expected;
  } rows[] = {
      {"the pair already held", onTop, top, 49},
      {"a key that is no geometry", top, top, 1},
      {"a key that is a face's own surface", LXUtils().TopolAskGeometry(top), top, 1},
      {"a value that is no topology", onTop, below, 1},
      {"a value that is an edge", onTop, edge, 4},
      {"a face of no body of the plane", below, top, 52},
      {"no key: only the face is tested", 0, top, 0},
      {"no key, a value that is no face", 0, edge, 4},
  };
  for (const auto& row : rows)
    EXPECT_EQ(static_cast<int>(MappingData::ValidateLateBinding(mapping, row.key, row.value)),
              row.expected)
        << row.what;
  mapping->Destroy();
}

}  // namespace
