// The base decisions of the algorithm-1 manager on the labelled box corner whose two uprights are
// the end columns of one open one-row contour flange over the base plate: which faces of the
// flange's plates may get a canted rule, and the multiple-body feature query of a plate body.
#include <gtest/gtest.h>

#include <vector>

#include "FaceChangeSupportTest.h"
#include "ManagerSessionTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"

namespace modeltest {
namespace {

class ConfigureManagerCantedRulesTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.body, 0);
    Part::Create(m_session, {ZEMBody(m_box.body)});
    const kwmtest::BoxCornerFaces& f = m_box.f;
    auto ref = [&](int32_t face) { return Reference::TestCreate(m_session, face, nullptr); };
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{ref(f.aInner)}, {ref(f.bInner)}},
                                     {{ref(f.aTop)}, {ref(f.bTop)}}, {ref(f.baseTop)}, true,
                                     &result);
    ASSERT_NE(m_flange, nullptr) << result;
    ASSERT_TRUE(m_flange->GetIsOpen());
    ASSERT_EQ(m_flange->GetNumColumns(), 2);
    NewManager();
    m_manager->BuildModelMaps();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    EXPECT_NEAR(kwmtest::Volume(m_box.body), kwmtest::BoxCornerVolume(), 1e-6);
    m_manager.reset();
    m_lx.EntityDelete(m_box.body);
    ManagerSessionTest::TearDown();
  }
  bool Canted(int32_t face) {
    RefDefPair pair(face, nullptr);
    return m_manager->TestShouldGenerateCantedRule(pair);
  }

  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
};

// On the columns of the open, unedited flange a face keeps its rule only as a thickness face
// without a thickness-face position of its own (the fixture's column plates have none such);
// the base plate has no column position and keeps it.
TEST_F(ConfigureManagerCantedRulesTest, FacesOfTheFlangesColumnPlatesAndOfItsBase) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.aTop));
  ASSERT_FALSE(m_session->FaceIsThicknessFace(f.aInner));
  ASSERT_EQ(m_session->FaceGetPlate(f.baseTop), m_box.base);
  const struct {
    const char* what;
    int32_t face;
    bool canted;
  } rows[] = {
      {"a layer face of a column plate", f.aInner, false},
      {"the same on the other column", f.bOuter, false},
      {"a thickness face with a thickness-face position", f.aTop, false},
      {"a face of the base plate, which is no column", f.baseTop, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Canted(row.face), row.canted);
  }
}

// A face of a body with plates is asked of the toolkit, which finds no feature for a plain face;
// a body without plates answers at once.
TEST_F(ConfigureManagerCantedRulesTest, MultipleBodyFeatureQueryOfAPlateBody) {
  EXPECT_FALSE(m_manager->IsMultipleBodyFeatureEntity(nullptr, nullptr, m_box.f.aInner));
  const int32_t block = zem::fixtures::Block();
  EXPECT_FALSE(m_manager->IsMultipleBodyFeatureEntity(nullptr, nullptr,
                                                      zem::fixtures::Faces(block).front()));
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
