// The over-defined regions of a real solve on the block 100 x 60 x 40: two heights that cannot
// both hold over a fixed bottom give one region whose groups are the found data of the relations
// that make the conflict, each once.
#include <algorithm>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "configure/base/OverdefinedGroupData.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "solver/core/SolverTester.h"

namespace {

using namespace solvertest;

class SolverOverdefinedRegionsTest : public SolverOnBlockTest {
 protected:
  // A relation between faces of the block with its found data record.
  FoundData* Found(ZEM::RelationType type, const std::vector<Vec>& faces, double value) {
    std::vector<LX_TAG_t> entities;
    for (const Vec& direction : faces) entities.push_back(FaceFacing(m_block, direction));
    Relation* relation = MakeOn(type, entities);
    relation->SetValue(value);
    EXPECT_TRUE(m_solver->AddRelation(relation, false, nullptr, nullptr));
    return FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateApply,
                             relation, 0, false);
  }
  static std::vector<FoundData*> Flat(const std::vector<OverdefinedGroupData>& region) {
    std::vector<FoundData*> out;
    for (const OverdefinedGroupData& group : region) {
      EXPECT_EQ(group.GetIterationNumber(), -1);
      out.insert(out.end(), group.GetFoundData().begin(), group.GetFoundData().end());
    }
    return out;
  }
};

TEST_F(SolverOverdefinedRegionsTest, TwoClashingHeightsMakeOneRegionOfTheirFoundData) {
  FoundData* fixed = Found(ZEM::RelationTypeFixed, {kBottom}, 0);
  FoundData* height = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 40);
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  m_solver->SolveSystem(nullptr);
  EXPECT_EQ(m_solver->CountOverdefinedRegions(&code), 0) << "one height holds";
  EXPECT_EQ(code, ZEM::ResultTypeFailure) << "the code starts at 5";

  FoundData* clash = Found(ZEM::RelationTypeDistance, {kTop, kBottom}, 70);
  m_solver->SolveSystem(nullptr);
  std::vector<std::vector<OverdefinedGroupData>> regions;
  code = ZEM::ResultTypeSuccess;
  m_solver->GetOverdefinedRegions(regions, code);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess) << "the dimension system's way writes no code";
  const std::vector<FoundData*> found = Flat(regions.front());
  EXPECT_EQ(found.size(), regions.front().size()) << "one found data per group";
  for (FoundData* member : {height, clash})
    EXPECT_EQ(std::count(found.begin(), found.end(), member), 1);
  // The fixed bottom is a piece of the region as fixed geometry.
  EXPECT_EQ(std::count(found.begin(), found.end(), fixed), 1);
  EXPECT_EQ(found.size(), 3u);
  // Appended to what the list held.
  m_solver->GetOverdefinedRegions(regions, code);
  EXPECT_EQ(regions.size(), 2u);
  EXPECT_EQ(m_solver->CountOverdefinedRegions(nullptr), 1);
  std::vector<Relation*> relationships{nullptr};
  EXPECT_TRUE(SolverTester::TestGetOverDefinedRelationships(m_solver.get(), relationships));
  EXPECT_EQ(relationships.size(), 1u) << "the test hook hands out nothing";

  // The found-data way asks the operation's solve information, which needs an operation.
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6) << "a failed solve moves nothing";
}

TEST_F(SolverOverdefinedRegionsTest, PiecesWithoutFoundDataAddNothing) {
  // The relations are in the solver without found data: the region is listed, empty.
  std::vector<LX_TAG_t> height{FaceFacing(m_block, kTop), FaceFacing(m_block, kBottom)};
  for (double value : {40.0, 70.0}) {
    Relation* relation = MakeOn(ZEM::RelationTypeDistance, height);
    relation->SetValue(value);
    ASSERT_TRUE(m_solver->AddRelation(relation, false, nullptr, nullptr));
  }
  Relation* bottom = MakeOn(ZEM::RelationTypeFixed, {height[1]});
  ASSERT_TRUE(m_solver->AddRelation(bottom, false, nullptr, nullptr));
  m_solver->SolveSystem(nullptr);
  std::vector<std::vector<OverdefinedGroupData>> regions;
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  m_solver->GetOverdefinedRegions(regions, code);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(regions.front().empty());
  // Without a piece nothing is traced.
  std::vector<OverdefinedGroupData> region;
  EXPECT_FALSE(m_solver->AddOverdefinedPieceObjects(nullptr, region));
  EXPECT_TRUE(region.empty());
  EXPECT_EQ(m_solver->FindConnector(height[0]), nullptr) << "no connector for a face";
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40, 1e-6);
}

}  // namespace
