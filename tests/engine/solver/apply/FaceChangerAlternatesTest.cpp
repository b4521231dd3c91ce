// The face change repeated on a host's alternate bodies: a block's changes go to the faces the
// host names as their alternates on a second block, once per alternate, and the engine's own
// block is left as it was.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <cmath>
#include <map>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The host's answers: a body's alternate body, and each face's alternate faces.
std::map<int, int> g_alternateBody;
std::map<int, std::vector<int>> g_alternateFaces;
int g_entitiesAsked = 0;

void AlternateBody(int body, int& alternate) {
  const auto it = g_alternateBody.find(body);
  alternate = it != g_alternateBody.end() ? it->second : 0;
}

void AlternateEntities(ZEM::Array<int>& entities, int, ZEM::Array<ZEM::Array<int>>& alternates) {
  ++g_entitiesAsked;
  for (int i = 0; i < entities.GetSize(); ++i) {
    ZEM::Array<int> list;
    const auto it = g_alternateFaces.find(entities[i]);
    if (it != g_alternateFaces.end())
      for (int face : it->second) list.Add(face);
    alternates.Add(list);
  }
}

class FaceChangerAlternatesTest : public modeltest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    g_alternateBody.clear();
    g_alternateFaces.clear();
    g_entitiesAsked = 0;
  }
  void TearDown() override {
    m_changer.reset();
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    SessionTest::TearDown();
  }
  FaceChanger& MakeChanger() {
    m_changer =
        std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{}, false, nullptr, m_connections,
                                      m_controls, ZEM::StepFaceOff, ZEM::StepFaceOff, false);
    return *m_changer;
  }
  int Call() {
    KWM_ENTITY_track_r_s tracking{};
    const int code = m_changer->CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
    KWM_ENTITY_track_r_f(&tracking);
    return code;
  }
  void UseHost() {
    ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateBody);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(&AlternateEntities);
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// The top of a 100 x 60 x 40 block raised by 5 and its long side offset by 2: the host's
// alternate block, 200 along x, takes both changes; the block itself keeps its shape.
TEST_F(FaceChangerAlternatesTest, ChangesGoToTheAlternateFaces) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t alternate = fx::Block(100, 60, 40, fx::Vec(200, 0, 0));
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int side = kwmtest::FaceNear(block, 50, 0, 20);
  g_alternateBody[block] = alternate;
  g_alternateFaces[top] = {kwmtest::FaceNear(alternate, 250, 30, 40)};
  g_alternateFaces[side] = {kwmtest::FaceNear(alternate, 250, 0, 20)};
  UseHost();
  FaceChanger& fc = MakeChanger();
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 5), ZEM::StepFaceOff);
  fc.AddOffsetOperation(side, 2.0, KWM_alignment_opposed_c, nullptr);
  ASSERT_EQ(Call(), 0);
  EXPECT_EQ(g_entitiesAsked, 1);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_TRUE(kwmtest::Valid(alternate));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  EXPECT_NEAR(kwmtest::Volume(alternate), 100.0 * 62 * 45, 1e-6);
  m_session->GetLXUtils().EntityDelete(block);
  m_session->GetLXUtils().EntityDelete(alternate);
}

// A host that names no alternates: nothing is changed and the toolkit is not called.
TEST_F(FaceChangerAlternatesTest, NoAlternatesChangeNothing) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t alternate = fx::Block(100, 60, 40, fx::Vec(200, 0, 0));
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  g_alternateBody[block] = alternate;
  UseHost();
  FaceChanger& fc = MakeChanger();
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 5), ZEM::StepFaceOff);
  ASSERT_EQ(Call(), 0);
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  EXPECT_NEAR(kwmtest::Volume(alternate), 100.0 * 60 * 40, 1e-6);
  m_session->GetLXUtils().EntityDelete(block);
  m_session->GetLXUtils().EntityDelete(alternate);
}

// Two faces naming one shared alternate: the first face's change goes to it, once.
TEST_F(FaceChangerAlternatesTest, ASharedAlternateTakesTheFirstFacesChange) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t alternate = fx::Block(100, 60, 40, fx::Vec(200, 0, 0));
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  const int alternateTop = kwmtest::FaceNear(alternate, 250, 30, 40);
  g_alternateBody[block] = alternate;
  g_alternateFaces[top] = {alternateTop};
  g_alternateFaces[bottom] = {alternateTop};
  UseHost();
  FaceChanger& fc = MakeChanger();
  fc.AddTransformOperation(top, kwmtest::Translation(0, 0, 5), ZEM::StepFaceOff);
  fc.AddTransformOperation(bottom, kwmtest::Translation(0, 0, 3), ZEM::StepFaceOff);
  ASSERT_EQ(Call(), 0);
  EXPECT_TRUE(kwmtest::Valid(alternate));
  EXPECT_NEAR(kwmtest::Volume(alternate), 100.0 * 60 * 45, 1e-6);
  m_session->GetLXUtils().EntityDelete(block);
  m_session->GetLXUtils().EntityDelete(alternate);
}

}  // namespace
