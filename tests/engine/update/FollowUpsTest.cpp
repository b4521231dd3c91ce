// What a solved spacing leaves on a pattern of the bolt-circle flange: a closed circle stores
// the star's spacing only within 1e-8 of its own, unless it is the pattern being edited; an
// open arc always stores it.
#include <cmath>
#include <vector>

#include "../solver/operations/PatternEditTestSupport.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/core/Solver.h"
#include "model/objects/PatternPosition.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

// Compares the spacing a pattern stores with the one its solver star reports, before and after the
// update manager's spacing step. The fixture loads the flange and its update manager, and one
// helper builds a closed circle over all the holes. Another enters the pattern in the solver and
// reads the star's spacing. Each test then sets the stored spacing off by a known amount and
// checks both the answer and what the pattern holds afterwards.
class FollowUpsTest : public PatternEditTest {
 protected:
  void SetUp() override {
    PatternEditTest::SetUp();
    Use(fx::BoltCircleFlange(kHoles, 40, 3));
    m_holes = BoltCircleHoles(kHoles, m_bore);
    ASSERT_NE(m_bore, 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  CircularPattern* Circle() {
    std::vector<Object*> seed;
    CircularPattern* circle =
        CircularPattern::CreateClosed(m_session, seed, kHoles, m_refs.at(m_bore));
    EXPECT_NE(circle, nullptr);
    circle->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    for (int k = 0; k < kHoles; ++k) {
      std::vector<Object*> members{m_refs.at(m_holes[k])};
      EXPECT_TRUE(circle->SetOccurrence(members, k));
    }
    return circle;
  }
  // The pattern's star in the update's solver, its axis spacing read back.
  EntityPatternStarBase* Star(Pattern* pattern, double& spacing) {
    m_update->EnsureSolverCreated();
    Solver* solver = m_update->GetSolver();
    // The position goes in before the star is asked for. It names the last occurrence, index 5 on
    // the six-hole circle.
    solver->AddPatternPosition(PatternPosition(pattern, pattern->GetOccurrenceCount() - 1, -1));
    EntityPatternStarBase* star = solver->GetEntityPatternStar(pattern);
    EXPECT_NE(star, nullptr);
    // EXPECT_NE does not leave the helper, so a null star must be kept from the call below; the
    // tests assert on the returned pointer.
    if (star != nullptr) {
      EXPECT_TRUE(star->GetAxisSpacing(spacing));
    }
    return star;
  }

  static constexpr int kHoles = 6;
  std::vector<int32_t> m_holes;
  int32_t m_bore = 0;
  UpdateManager* m_update = nullptr;
};

TEST_F(FollowUpsTest, AClosedCircleStoresOnlyASpacingThatDidNotMove) {
  CircularPattern* circle = Circle();
  ASSERT_NE(circle, nullptr);
  double solved = 0;
  EntityPatternStarBase* star = Star(circle, solved);
  ASSERT_NE(star, nullptr);
  EXPECT_NEAR(solved, 2 * M_PI / kHoles, 1e-9);
  struct Row {
    const char* what;
    double stored;
    bool edited;
    bool answer;
    double after;
  } rows[] = {
      {"within the tolerance", solved + 5e-9, false, true, solved},
      {"moved past the tolerance", solved + 2e-8, false, false, solved + 2e-8},
      {"moved, but edited", solved + 0.1, true, true, solved},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Set afresh for each row, because an accepted call overwrites the stored spacing with the
    // star's.
    ASSERT_TRUE(circle->SetSpacing(row.stored));
    EXPECT_EQ(m_update->UpdatePatternSpacing(circle, star, row.edited ? circle : nullptr),
              row.answer);
    // 1e-12 is far finer than the smallest offset, 5e-9, so a spacing left unstored cannot pass as
    // stored.
    EXPECT_NEAR(circle->GetSpacing(), row.after, 1e-12);
  }
  // No star: nothing to store, nothing fails.
  ASSERT_TRUE(circle->SetSpacing(solved + 0.1));
  EXPECT_TRUE(m_update->UpdatePatternSpacing(circle, nullptr, nullptr));
  EXPECT_NEAR(circle->GetSpacing(), solved + 0.1, 1e-12);
  ExpectValidWithItsVolume();
}

TEST_F(FollowUpsTest, AnOpenArcStoresAnySolvedSpacing) {
  CircularPattern* arc = OpenArcOfThree(m_holes, m_bore);
  ASSERT_NE(arc, nullptr);
  double solved = 0;
  EntityPatternStarBase* star = Star(arc, solved);
  ASSERT_NE(star, nullptr);
  // An offset of 0.2 with no edited pattern would be refused on a closed circle.
  ASSERT_TRUE(arc->SetSpacing(solved + 0.2));
  EXPECT_TRUE(m_update->UpdatePatternSpacing(arc, star, nullptr));
  EXPECT_NEAR(arc->GetSpacing(), solved, 1e-12);
  ExpectValidWithItsVolume();
}

}  // namespace
}  // namespace modeltest
