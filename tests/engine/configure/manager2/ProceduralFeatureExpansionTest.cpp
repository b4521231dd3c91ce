// The procedural-feature stage of algorithm 2's data expansion on a block 10 x 20 x 30 without
// procedural features: vertices, edges and plain faces pass; a face whose reference names the
// toolkit identifier of no feature fails the shared-geometry step, and a face is looked at once
// per configure, so asking again answers true at once. Disabled until a second configure
// manager can be made (its construction and its behaviour graph's).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeldBodyTest.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ProceduralFeatureExpansion : public HeldBodyTest {
 protected:
  void SetUp() override {
    HeldBodyTest::SetUp();
    Hold(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    m_manager = std::make_unique<ConfigureManager2>(m_session, nullptr,
                                                    m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    HeldBodyTest::TearDown();
  }
  std::unique_ptr<ConfigureManager2> m_manager;
};

TEST_F(ProceduralFeatureExpansion, PlainEntitiesPassWithoutAFeatureProcessed) {
  const std::vector<LX_TAG_t> faces = fx::Faces(m_body);
  ASSERT_EQ(faces.size(), 6u);
  // Vertices and edges are never looked at; a face without references or features passes each
  // sub-stage.
  EXPECT_TRUE(m_manager->TestAddConnectedComplexProceduralFeatureData(fx::Vertices(m_body).front()));
  EXPECT_TRUE(m_manager->TestAddConnectedComplexProceduralFeatureData(fx::Edges(m_body).front()));
  Ref(faces[0]);
  EXPECT_TRUE(m_manager->TestAddConnectedComplexProceduralFeatureData(faces[0]));
  EXPECT_TRUE(m_manager->AddConnectedDependentCPFData(faces[0]));
  EXPECT_TRUE(m_manager->AddConnectedPlateConstructionCPFData(faces[0]));
  EXPECT_TRUE(m_manager->AddAllCPFsThatShareSeedGeometry(faces[0]));
  EXPECT_TRUE(m_manager->TestGetProcessedCPFs().empty());
}

TEST_F(ProceduralFeatureExpansion, AnIdentifierOfNoFeatureFailsOnceAndTheFaceIsNotLookedAtAgain) {
  const int32_t face = fx::Faces(m_body)[1];
  Reference* reference = Ref(face);
  ASSERT_NE(reference, nullptr);
  reference->SetUsingFeaturesKWMIdentifiers({4711});
  EXPECT_FALSE(m_manager->AddAllCPFsThatShareSeedGeometry(face)) << "no feature has it";
  EXPECT_FALSE(m_manager->TestAddConnectedComplexProceduralFeatureData(face));
  EXPECT_TRUE(m_manager->TestAddConnectedComplexProceduralFeatureData(face))
      << "already looked at in this configure";
  reference->SetUsingFeaturesKWMIdentifiers({});
  EXPECT_TRUE(m_manager->AddAllCPFsThatShareSeedGeometry(face));
  EXPECT_TRUE(m_manager->TestGetProcessedCPFs().empty());
}

}  // namespace
}  // namespace modeltest
