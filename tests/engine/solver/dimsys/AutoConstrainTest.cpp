// Auto-constraining through the solver library: desired motions hand back the driving bonds
// the library wants, relationships become bonds that carry a drag, and relationships are found
// between kernel faces.
#include <gtest/gtest.h>

#include <zem/StaticData.h>

#include "DimSysTestSupport.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/Set.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

class AutoConstrain : public WithKernelSession<BondTest> {
 protected:
  // The top face of a block of height 40, in a set of its own, over a fixed bottom face.
  Set* TopInASet(Geometry*& top) {
    const LX_TAG_t block = fx::Block(100, 60, 40);
    top = FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1)).at(0);
    Geometry* bottom = FacesFacing(m_dimSys.get(), block, Vec(0, 0, -1)).at(0);
    EXPECT_TRUE(bottom->AddToQSM());
    bottom->Fix(true);
    EXPECT_TRUE(top->AddToQSM());
    Set* set = Set::Create(m_dimSys.get(), true);
    set->AddGeometry(top);
    return set;
  }
};

bool IsRigid(ZEMUNIT015::Bond* bond) {
  bool rigid = true;
  return bond->GetRigid(rigid) && rigid;
}

TEST_F(AutoConstrain, DesiredTranslationHandsBackItsDrivingDistance) {
  Geometry* top = nullptr;
  Set* set = TopInASet(top);
  const int dNodesBefore = DumpLines("d");
  std::vector<ZEMUNIT015::Bond*> bonds;
  ASSERT_TRUE(m_dimSys->AddDesiredTranslation(set, 0, 0, 10, &bonds));
  ASSERT_EQ(bonds.size(), 1u);
  DimSysDType type;
  ASSERT_TRUE(bonds[0]->GetDType(type));
  EXPECT_EQ(type, DimSysDTypeDistance);
  EXPECT_FALSE(IsRigid(bonds[0]));
  // The bond adopted the library's node; the rigid coincidence that keeps the set on the drag's
  // line was made as well and stays in the system, unlisted.
  EXPECT_EQ(DumpLines("d"), dNodesBefore + 2);
  // Its moving end is the library's own plane, in the node's set.
  int inSet = 0;
  for (int i = 0; i < bonds[0]->GetNumGeoms(); ++i) {
    Node* owner = nullptr;
    if (m_dimSys->GetSetOfGNode(bonds[0]->GetGeom(i), &owner) == 1 && owner == set) ++inSet;
  }
  EXPECT_EQ(inSet, 1);
  EXPECT_EQ(Refusals(), "");
}

TEST_F(AutoConstrain, DesiredRotationListsOnlyItsNonRigidAngle) {
  Geometry* top = nullptr;
  Set* set = TopInASet(top);
  const int before = DumpLines("d");
  std::vector<ZEMUNIT015::Bond*> bonds;
  ASSERT_TRUE(m_dimSys->AddDesiredRotation(set, 0, 0, 40, 1, 0, 0, &bonds));
  ASSERT_EQ(bonds.size(), 1u);
  DimSysDType type;
  ASSERT_TRUE(bonds[0]->GetDType(type));
  EXPECT_EQ(type, DimSysDTypeAngle);
  EXPECT_FALSE(IsRigid(bonds[0]));
  // The rigid coincidence was made as well and stays in the system, unlisted.
  EXPECT_EQ(DumpLines("d"), before + 2);
}

TEST_F(AutoConstrain, MotionOfANodeOutsideTheSolverIsRefused) {
  GPlane* loose = Plane(3);
  std::vector<ZEMUNIT015::Bond*> bonds{nullptr};
  EXPECT_FALSE(m_dimSys->AddDesiredTranslation(loose, 0, 0, 1, &bonds));
  EXPECT_FALSE(m_dimSys->AddDesiredGeneralTransform(nullptr, &bonds));
  EXPECT_EQ(bonds.size(), 1u) << "the list is left as it was";
}

TEST_F(AutoConstrain, CoplanarTopsFollowADraggedTop) {
  // Three blocks side by side; their tops coplanar; the first top dragged up by 10.
  std::vector<Geometry*> tops;
  for (int i = 0; i < 3; ++i) {
    const LX_TAG_t block = fx::Block(10, 10, 40, fx::Vec(20.0 * i, 0, 0));
    Geometry* top = FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1)).at(0);
    ASSERT_TRUE(top->AddToQSM());
    tops.push_back(top);
  }
  BRLRelationship coplanar(BRLRelationshipTypeCoplanar, {tops[0], tops[1], tops[2]}, nullptr,
                           "coplanar tops");
  std::vector<ZEMUNIT015::Bond*> bonds{nullptr};
  ASSERT_TRUE(m_dimSys->AddRelationship(coplanar, &bonds));
  ASSERT_FALSE(bonds.empty());
  for (ZEMUNIT015::Bond* bond : bonds) ASSERT_NE(bond, nullptr) << "the list was cleared first";

  Set* set = Set::Create(m_dimSys.get(), true);
  set->AddGeometry(tops[0]);
  double up[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10, 0, 0, 0, 1};
  DimSysTransformData drag(set, up, DimSysDragTransformationTranslation, DimSysDragOptionPossible);
  ASSERT_TRUE(m_dimSys->ReEvaluate(&drag, false));
  for (Geometry* top : tops) {
    bool changed = false;
    double m[4][4] = {};
    ASSERT_TRUE(top->GetQSMChange(changed, m, nullptr, nullptr));
    EXPECT_TRUE(changed);
    EXPECT_NEAR(m[2][3], 10, 1e-6) << "every top rises with the first";
  }
}

// A dimension system made while the front can load the kernel's calls, so the library reads
// the faces it relates itself.
class FoundRelationships : public WithKernelSession<::testing::Test> {
 protected:
  void SetUp() override {
    WithKernelSession<::testing::Test>::SetUp();
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
    m_dimSys.reset(DimSys::CreateDimSys3D(510301, nullptr));
  }
  void TearDown() override {
    m_dimSys.reset();
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    WithKernelSession<::testing::Test>::TearDown();
  }
  std::unique_ptr<DimSys> m_dimSys;
};

TEST_F(FoundRelationships, CoaxialHolesAreFoundAndStamped) {
  const LX_TAG_t first = fx::FaceOfClass(fx::BlockWithHole(10, 20, 30, 2), 4002);
  const LX_TAG_t second = fx::FaceOfClass(fx::BlockWithHole(10, 20, 30, 2), 4002);
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  const std::vector<DimSysEntityPointerPair> from{{first, nullptr}};
  const std::vector<DimSysEntityPointerPair> to{{second, nullptr}};
  ASSERT_TRUE(m_dimSys->SetFindRelationshipsOption(ZEM::FindRelationTypeConcentric,
                                                  ZEM::FindGeometryTypeCylinderFull,
                                                  ZEM::FindGeometryTypeCylinderFull, true));
  std::vector<BRLFoundRelationship> found(2);
  ASSERT_TRUE(
      m_dimSys->FindRelationships(&from, &to, nullptr, BRLFindRelationsOptions(), 7, &found));
  ASSERT_FALSE(found.empty()) << "the old entries are gone and the holes related";
  bool coaxial = false;
  for (const BRLFoundRelationship& r : found) {
    EXPECT_EQ(r.stamp, 7);
    if (r.type == BRLRelationshipTypeCoaxial) {
      coaxial = true;
      EXPECT_EQ(r.entities[0].type, first);
      EXPECT_EQ(r.entities[1].type, second);
    }
  }
  EXPECT_TRUE(coaxial);

  // Nothing to relate: found empty, still a success.
  ASSERT_TRUE(m_dimSys->FindRelationships(nullptr, &to, nullptr, BRLFindRelationsOptions(), 8,
                                          &found));
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace dimsystest
