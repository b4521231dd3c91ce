// The solver's registries of constructions on the block 100 x 60 x 40: made once per key, a
// construction that could not be made kept as a null entry, and lookups that make nothing.
#include "SolverBlockTest.h"
#include "finders/patterns/Slotdog.h"
#include "model/base/Reference.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/dimsys/Geometry.h"

namespace {

using namespace solvertest;

class SolverRegistriesTest : public SolverOnBlockTest {};

TEST_F(SolverRegistriesTest, HeightLockedCurvesAreMadeOnceAndNullEntriesAreNeverRetried) {
  const std::vector<LX_TAG_t> edges = fx::Edges(m_block);
  SolverHeightLockedBcurve* curve = m_solver->GetOrMakeSolverHeightLockedBcurve(edges[0]);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(m_solver->GetOrMakeSolverHeightLockedBcurve(edges[0]), curve);
  EXPECT_EQ(m_solver->FindSolverHeightLockedBcurve(edges[0]), curve);
  EXPECT_EQ(m_solver->FindSolverHeightLockedBcurve(edges[1]), nullptr) << "a lookup makes nothing";
  auto& registry = m_solver->TestGetSolverHeightLockedBcurveMap();
  EXPECT_EQ(registry.size(), 1u);
  // A construction that could not be made stays null.
  registry[edges[1]] = nullptr;
  EXPECT_EQ(m_solver->GetOrMakeSolverHeightLockedBcurve(edges[1]), nullptr);
  EXPECT_EQ(registry.size(), 2u);
  // Only configured curves are listed; the list is emptied first.
  std::vector<SolverHeightLockedBcurve*> configured{curve};
  m_solver->GetConfiguredSolverHeightLockedBcurves(configured);
  EXPECT_TRUE(configured.empty()) << "a curve without nodes is not configured";
}

TEST_F(SolverRegistriesTest, LookupsOfSlotdogsPlatesAndGeometryMakeNothing) {
  std::vector<int> edges;
  std::vector<Vec> points;
  std::vector<Dir> directions;
  const Slotdog never(7, 0, 0, 0, 0, edges, points, directions);
  EXPECT_EQ(m_solver->GetSolverSlotdog(never), nullptr);
  EXPECT_TRUE(m_solver->TestGetSolverSlotdogMap().empty());
  EXPECT_FALSE(m_solver->IsPlateInSolver(m_block));
  m_solver->SetPlatesChangingRadius({5});
  EXPECT_TRUE(m_solver->IsPlateChangingRadius(5));
  EXPECT_FALSE(m_solver->IsPlateChangingRadius(6));
  m_solver->GetPlatesChangingRadius().insert(6);
  EXPECT_TRUE(m_solver->IsPlateChangingRadius(6)) << "filled through the reference";

  // A reference's geometry only when it stands; nothing is made for it.
  const LX_TAG_t top = FaceFacing(m_block, kTop);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Reference* reference = Reference::Create(m_session, top, nullptr, &result, nullptr);
  ASSERT_NE(reference, nullptr);
  const size_t nodes = m_solver->TestGetRefDefPairToGeometryMap().size();
  EXPECT_EQ(m_solver->TestGetEquivalenceClassGeom(reference), nullptr);
  EXPECT_EQ(m_solver->TestGetRefDefPairToGeometryMap().size(), nodes);
  Geometry* node = m_solver->GetOrMakeGeometry({top, nullptr}, true, false);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(m_solver->TestGetEquivalenceClassGeom(reference), node);
  std::vector<SolverWrapCut*> wrapCuts{nullptr};
  EXPECT_EQ(m_solver->GetSolverWrapCuts(wrapCuts), 1u) << "appended to, none registered";
}

}  // namespace
