// What a drag leaves on a user-defined pattern over the 3 x 2 hole grid, each hole an occurrence
// placed by its own translation from the first: with rigid occurrences the dragged hole's
// occurrences store the transforms their star elements solved to, each taking the first hole
// onto its own as they stand after the solve; occurrences that may change shape keep theirs.
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "../solver/operations/PatternEditTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Xform.h"
#include "model/objects/UserDefinedPattern.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/RTNode.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

class UserDefinedPatternUpdate : public PatternSpacingEditTest {
 protected:
  // Hole k of the grid (row-major) as occurrence k, translated from hole 0 by its grid place.
  UserDefinedPattern* Pattern(ZEM::StructureObjectBehaviourType behaviour) {
    std::vector<Object*> seed{m_refs.at(HoleAt(0.5 * kPitch, 0.5 * kPitch))};
    UserDefinedPattern* pattern = UserDefinedPattern::Create(m_session, seed);
    EXPECT_NE(pattern, nullptr);
    if (pattern == nullptr) return nullptr;
    pattern->SetStructureObjectBehaviourType(behaviour, 1);
    m_holes.push_back(HoleAt(0.5 * kPitch, 0.5 * kPitch));
    for (int k = 1; k < kColumns * kRows; ++k) {
      const double x = (k % kColumns) * kPitch, y = (k / kColumns) * kPitch;
      m_holes.push_back(HoleAt(x + 0.5 * kPitch, y + 0.5 * kPitch));
      std::vector<Object*> members{m_refs.at(m_holes.back())};
      Xform placed;
      placed.t[0] = x;
      placed.t[1] = y;
      EXPECT_TRUE(pattern->AddOccurrence(members, placed));
    }
    return pattern;
  }
  // Drags the last hole 1.5 along x by its side and updates.
  ZEM::UpdateStatus DragTheLastHole(ZEM::ResultType& result) {
    const double x = 2.5 * kPitch + kRadius, y = 1.5 * kPitch, z = kDepth / 2;
    EXPECT_TRUE(m_session->TestAddSelectedReference(m_refs.at(m_holes.back())));
    double point[3] = {x, y, z}, along[3] = {1, 0, 0}, target[3] = {x + 1.5, y, z};
    EXPECT_EQ(m_session->OperationSetDragLinear(point, along, point), ZEM::ResultTypeSuccess);
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    result = ZEM::ResultTypeFailure;
    EXPECT_TRUE(m_session->OperationConfigure(result)) << result;
    EXPECT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
    // The solver made the pattern's star, one element with a transform node per placed
    // occurrence.
    UpdateManager* update = m_session->GetUpdateManager();
    EXPECT_NE(update, nullptr);
    if (update != nullptr && update->GetSolver() != nullptr) {
      EntityPatternStarBase* star = update->GetSolver()->GetEntityPatternStar(m_pattern);
      EXPECT_NE(star, nullptr);
      if (star != nullptr) {
        for (int k = 1; k < kColumns * kRows; ++k) {
          StarElement* element = star->GetStarElement(k);
          EXPECT_TRUE(element != nullptr && element->GetRTNode() != nullptr) << k;
        }
      }
    }
    return m_session->OperationUpdate(result);
  }
  // Where hole k's axis passes now, and its direction.
  void Axis(int k, Vec& at, Vec& along) {
    int surface = 0;
    LX_CYL_sf_t cylinder{};
    EXPECT_EQ(LX_FACE_ask_surf(m_holes[k], &surface), 0);
    EXPECT_EQ(LX_CYL_ask(surface, &cylinder), 0);
    const double* p = cylinder.basis_set.location.coord;
    const double* d = cylinder.basis_set.axis.coord;
    at = Vec(p[0], p[1], p[2]);
    along = Vec(d[0], d[1], d[2]);
  }
  // Each occurrence's stored transform takes the first hole onto its own, as they stand.
  void ExpectStoredTransformsPlaceTheHoles() {
    Vec first, firstAlong;
    Axis(0, first, firstAlong);
    for (int k = 0; k < kColumns * kRows; ++k) {
      SCOPED_TRACE(k);
      const Xform* xform = m_pattern->GetOccurrenceXform(k);
      ASSERT_NE(xform, nullptr);
      Vec at, along;
      Axis(k, at, along);
      const Vec placed = Xform::TransformedPoint(*xform, first);
      const Vec turned = Xform::RotateDir(*xform, firstAlong);
      const Vec off = placed - at;
      // The placed point lies on the hole's axis.
      const double across = Vec::LengthSquared(off) - std::pow(Vec::Dot(off, along), 2);
      EXPECT_NEAR(across, 0, 1e-12);
      EXPECT_NEAR(std::fabs(Vec::Dot(turned, along)), 1, 1e-12);
    }
  }

  UserDefinedPattern* m_pattern = nullptr;
};

TEST_F(UserDefinedPatternUpdate, ARigidOccurrenceStoresTheTransformItsElementSolvedTo) {
  m_pattern = Pattern(ZEM::StructureObjectBehaviourTypeAllRigid);
  ASSERT_NE(m_pattern, nullptr);
  ASSERT_TRUE(m_pattern->GetRigidOccurrences());
  const int last = kColumns * kRows - 1;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(DragTheLastHole(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectValidWithItsVolume();
  // Nothing ties the occurrences to each other: the solve's least change spreads the drag, the
  // dragged hole going furthest.
  Vec first, after, along;
  Axis(0, first, along);
  Axis(last, after, along);
  EXPECT_GT(after.x - first.x, 2 * kPitch + 1);
  ExpectStoredTransformsPlaceTheHoles();
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

// Occurrences that may change shape are tied to the centre through the star, not carried by its
// elements: every hole follows the dragged one, no transform node moves and every stored
// transform is kept.
TEST_F(UserDefinedPatternUpdate, OccurrencesThatMayChangeShapeKeepTheirTransforms) {
  m_pattern = Pattern(ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  ASSERT_NE(m_pattern, nullptr);
  ASSERT_FALSE(m_pattern->GetRigidOccurrences());
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(DragTheLastHole(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ExpectValidWithItsVolume();
  const int last = kColumns * kRows - 1;
  for (int k = 0; k <= last; ++k) {
    SCOPED_TRACE(k);
    Vec at, along;
    Axis(k, at, along);
    EXPECT_NEAR(at.x, (k % kColumns + 0.5) * kPitch + 1.5, 1e-9);
    EXPECT_NEAR(at.y, (k / kColumns + 0.5) * kPitch, 1e-9);
    const Xform* xform = m_pattern->GetOccurrenceXform(k);
    ASSERT_NE(xform, nullptr);
    EXPECT_TRUE(Xform::IsIdentityRotation(*xform, true));
    EXPECT_NEAR(xform->t[0], (k % kColumns) * kPitch, 1e-12);
    EXPECT_NEAR(xform->t[1], (k / kColumns) * kPitch, 1e-12);
  }
  EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
}

}  // namespace
}  // namespace modeltest
