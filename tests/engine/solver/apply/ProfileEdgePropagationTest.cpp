// The changes of sketch edges carried to their partners before the face changer builds its
// operations: members of one equivalence class take the seed's change; a session without
// profiles and sketches is left alone.
#include <gtest/gtest.h>

#include <memory>

#include "../operations/OperationsTestSupport.h"
#include "SolvedChangeSupport.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/objects/EquivalenceClass.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/OperationsManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using applytest::Moved;

class ProfileEdgePropagationTest : public modeltest::SessionTest {
 protected:
  void TearDown() override {
    m_changer.reset();
    m_session->GetOperationsManager()->Clear();
    SessionTest::TearDown();
  }
  FaceChanger& Changer(std::set<ZEMBody> bodies) {
    m_changer = std::make_unique<FaceChanger>(m_session, bodies, false, nullptr, m_connections,
                                              m_controls, ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  void Drag(int32_t seed) {
    auto* drag = new modeltest::ProbeOperation(m_session, ZEM::OperationTypeDragLinear);
    drag->seeds.emplace_back(seed, nullptr);
    m_session->GetOperationsManager()->Add(drag, 0);
  }
  static double Translation(const ChangedGeomData& change, int axis) {
    return change.GetTransform().matrix[axis][3];
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(ProfileEdgePropagationTest, WithoutProfilesOrSketchesTheChangesStayAsTheyAre) {
  const LX_TAG_t block = fx::Block();
  const int32_t face = fx::Faces(block)[0];
  Drag(face);
  FaceChanger::ChangeMap changes{{face, Moved(0, 0, 5)}};
  Changer({ZEMBody(block)}).PropagateProfileAndSketchEdgeChanges(changes, nullptr, nullptr);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_DOUBLE_EQ(Translation(changes.at(face), 2), 5.0);
}

TEST_F(ProfileEdgePropagationTest, MembersOfTheSeedsClassTakeItsChange) {
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t wire = fx::TriangleWire();
  ThreeDSketch* sketch = ThreeDSketch::Create(m_session, {ZEMBody(wire)});
  ASSERT_NE(sketch, nullptr);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block)}, {}, {sketch}), nullptr);
  const std::vector<LX_TAG_t> edges = fx::Edges(wire);
  ASSERT_EQ(edges.size(), 3u);
  Reference* first = Reference::TestCreate(m_session, edges[0], nullptr);
  Reference* second = Reference::TestCreate(m_session, edges[1], nullptr);
  ASSERT_NE(EquivalenceClass::Create(m_session, {first, second}), nullptr);
  Drag(edges[0]);

  FaceChanger::ChangeMap changes{{edges[0], Moved(0, 0, 5)}};
  Changer({ZEMBody(wire)}).PropagateProfileAndSketchEdgeChanges(changes, nullptr, nullptr);
  ASSERT_EQ(changes.count(edges[1]), 1u);
  EXPECT_DOUBLE_EQ(Translation(changes.at(edges[1]), 2), 5.0);
  EXPECT_EQ(changes.count(edges[2]), 0u) << "the third edge is in no class";
}

}  // namespace
