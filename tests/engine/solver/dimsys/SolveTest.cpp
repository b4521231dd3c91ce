// Solves over the faces of a block, through the callbacks: a driven distance, a possible drag
// that a parallel face follows, a refused specific drag, and the statuses of bonds the
// library cannot move.
#include <gtest/gtest.h>

#include "DimSysTestSupport.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/VNode.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

class Solves : public WithKernelSession<BondTest> {
 protected:
  // The block 100 x 60 x 40: its top face, its bottom face (fixed) and the distance between.
  void MakeBlock() {
    const LX_TAG_t block = fx::Block(100, 60, 40);
    const std::vector<Geometry*> tops = FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1));
    const std::vector<Geometry*> bottoms = FacesFacing(m_dimSys.get(), block, Vec(0, 0, -1));
    ASSERT_EQ(tops.size(), 1u);
    ASSERT_EQ(bottoms.size(), 1u);
    m_top = tops[0];
    m_bottom = bottoms[0];
    ASSERT_TRUE(m_bottom->AddToQSM());
    m_bottom->Fix(true);
  }
  // The rise of the node's solved change along z; 0 when unchanged.
  double Rise(GNode* node) {
    bool changed = false;
    double m[4][4] = {};
    EXPECT_TRUE(node->GetQSMChange(changed, m, nullptr, nullptr));
    return changed ? m[2][3] : 0.0;
  }
  Geometry* m_top = nullptr;
  Geometry* m_bottom = nullptr;
};

TEST_F(Solves, DrivenDistanceMovesTheFreeFaceAndUndoZeroesIt) {
  MakeBlock();
  TypedBond* height = Bond(DimSysDTypeDistance, {m_top, m_bottom}, 40);
  ASSERT_TRUE(height->AddToQSM());
  // A value the edit changes: a driving dimension, its value a variable held at the new value.
  ASSERT_TRUE(height->SetRigid(false));
  VNode* measured = VNode::Create(m_dimSys.get(), height);
  ASSERT_TRUE(measured->AddToQSM());
  ASSERT_TRUE(height->SetValue(50));
  ASSERT_TRUE(m_dimSys->ReEvaluate(nullptr, false));
  EXPECT_NEAR(Rise(m_top), 10, 1e-8) << "the top face rises by 10";
  EXPECT_EQ(Rise(m_bottom), 0.0) << "the fixed face stays";
  EXPECT_EQ(m_dimSys->GetStatus(static_cast<ZEMUNIT015::Bond*>(height)), 10) << "well defined";
  double value = 0;
  ASSERT_TRUE(measured->GetValue(value));
  EXPECT_NEAR(value, 50, 1e-8) << "the measured height";
  EXPECT_EQ(Refusals(), "");

  m_dimSys->UndoEvaluation(DimSysUndoModeDefault);
  EXPECT_EQ(Rise(m_top), 0.0) << "undone";
}

TEST_F(Solves, DragOfTheTopFacesSetAndAParallelFaceFollows) {
  MakeBlock();
  // A second face at mid height kept parallel to the top; the top in a set of its own.
  Set* set = Set::Create(m_dimSys.get(), true);
  ASSERT_TRUE(m_top->AddToQSM());
  set->AddGeometry(m_top);
  GPlane* middle = Plane(20);
  TypedBond* keep = Bond(DimSysDTypeDistance, {m_top, middle}, 20);
  ASSERT_TRUE(keep->AddToQSM());
  double up[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 0, 1};
  DimSysTransformData drag(set, up, DimSysDragTransformationTranslation, DimSysDragOptionPossible);
  ASSERT_TRUE(m_dimSys->ReEvaluate(&drag, false));
  EXPECT_NEAR(Rise(m_top), 10, 1e-6);
  EXPECT_NEAR(Rise(middle), 10, 1e-6) << "kept 20 below the top";
}

TEST_F(Solves, SpecificDragTheModelCannotReachIsRefused) {
  MakeBlock();
  Set* set = Set::Create(m_dimSys.get(), true);
  ASSERT_TRUE(m_top->AddToQSM());
  set->AddGeometry(m_top);
  ASSERT_TRUE(Bond(DimSysDTypeDistance, {m_top, m_bottom}, 40)->AddToQSM());
  double up[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 0, 1};
  DimSysTransformData drag(set, up, DimSysDragTransformationTranslation, DimSysDragOptionSpecific);
  EXPECT_FALSE(m_dimSys->ReEvaluate(&drag, false)) << "the rigid height holds the top";
  EXPECT_EQ(Rise(m_top), 0.0);
}

TEST_F(Solves, BondsTheSolverCannotMoveGetTheirOwnStatuses) {
  MakeBlock();
  // Two fixed faces: status 8; two faces in one set: status 7.
  const LX_TAG_t other = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
  const std::vector<Geometry*> sides = FacesFacing(m_dimSys.get(), other, Vec(1, 0, 0));
  const std::vector<Geometry*> backs = FacesFacing(m_dimSys.get(), other, Vec(-1, 0, 0));
  ASSERT_EQ(sides.size(), 1u);
  ASSERT_EQ(backs.size(), 1u);
  ASSERT_TRUE(m_top->AddToQSM());
  m_top->Fix(true);
  TypedBond* fixedPair = Bond(DimSysDTypeParallel, {m_top, m_bottom});
  ASSERT_TRUE(fixedPair->AddToQSM());
  Set* set = Set::Create(m_dimSys.get(), true);
  ASSERT_TRUE(sides[0]->AddToQSM());
  ASSERT_TRUE(backs[0]->AddToQSM());
  set->AddGeometry(sides[0]);
  set->AddGeometry(backs[0]);
  TypedBond* inSet = Bond(DimSysDTypeDistance, {sides[0], backs[0]}, 10);
  ASSERT_TRUE(inSet->AddToQSM());
  ASSERT_TRUE(m_dimSys->ReEvaluate(nullptr, false));
  EXPECT_EQ(m_dimSys->GetStatus(static_cast<ZEMUNIT015::Bond*>(fixedPair)), 8);
  EXPECT_EQ(m_dimSys->GetStatus(static_cast<ZEMUNIT015::Bond*>(inSet)), 7);
}

}  // namespace
}  // namespace dimsystest
