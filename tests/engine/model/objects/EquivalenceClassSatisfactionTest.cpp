// Whether an equivalence class holds in the model, solved alone in a temporary solver: the tops
// of two blocks side by side while they are one plane and after one block has moved, a
// same-plane class over two such classes, and a class that is invalid and is never solved.
#include <lithocore/lx.h>

#include "../base/ModelTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The second block is shifted along x alone, so both tops start in one plane, and a test breaks
// that by moving one body along z. Blocks, part and references are made afresh for each test, so a
// move does not carry over to the next.
class ClassSatisfaction : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_left = fx::Block();
    m_right = fx::Block(10, 20, 30, fx::Vec(15, 0, 0));
    Part::Create(m_session, {ZEMBody(m_left), ZEMBody(m_right)});
    m_leftTop = Reference::TestCreate(m_session, TopOf(m_left), nullptr);
    m_rightTop = Reference::TestCreate(m_session, TopOf(m_right), nullptr);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_left);
    m_lx.EntityDelete(m_right);
    ReferenceSessionTest::TearDown();
  }
  // Takes the first planar face whose normal leans less than 60 degrees from z, as the dot product
  // must exceed 0.5: a block's sides give 0 and its bottom -1. ADD_FAILURE does not stop the
  // caller, so after a miss SetUp goes on with tag 0, the test being marked as failed already.
  int32_t TopOf(int32_t body) {
    for (int32_t face : fx::Faces(body)) {
      Dir normal;
      if (m_lx.FaceAskPlaneNormal(face, normal, nullptr) && Vec::Dot(normal, Dir(0, 0, 1)) > 0.5)
        return face;
    }
    ADD_FAILURE() << "no top";
    return 0;
  }
  // A failing ASSERT leaves this helper, not the test that called it.
  void Raise(int32_t body, double dz) {
    // The translation stands in the last column: Raise(m_right, 1.0) turns z into z + 1 and keeps
    // x and y, so the two tops stay parallel but lie 1 apart.
    LX_TRANSF_sf_t shift{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, dz}, {0, 0, 0, 1}}};
    LX_TAG_t transform = 0;
    ASSERT_EQ(LX_TRANSF_create(&shift, &transform), 0);
    LX_BODY_transform_o_t options;
    ASSERT_EQ(LX_BODY_transform_2(body, transform, 1e-8, &options, nullptr, nullptr), 0);
    m_lx.EntityDelete(transform);
  }
  // The findings of the one-off check, appended after an entry already there.
  struct Findings {
    bool holds;
    std::vector<int32_t> tags;
    std::vector<ZEM::InvalidityType> codes;
  };
  // Both lists come in with one entry, so {-1} afterwards means nothing was reported, and {-1,
  // tag} means one finding was added behind it. The result comes in as success and has to leave
  // that way even when the class does not hold: the answer is the return value.
  static Findings Check(EquivalenceClass* owner) {
    Findings out{false, {-1}, {ZEM::InvalidityTypeNone}};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    out.holds = owner->IsValidAndSatisfied(result, nullptr, &out.tags, &out.codes);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "not written";
    return out;
  }

  int32_t m_left = 0;
  int32_t m_right = 0;
  Reference* m_leftTop = nullptr;
  Reference* m_rightTop = nullptr;
};

TEST_F(ClassSatisfaction, TwoTopsHoldWhileTheyAreOnePlane) {
  EquivalenceClass* tops = EquivalenceClass::Create(m_session, {m_leftTop, m_rightTop});
  ASSERT_NE(tops, nullptr);
  Findings findings = Check(tops);
  EXPECT_TRUE(findings.holds);
  EXPECT_EQ(findings.tags, std::vector<int32_t>{-1});
  EXPECT_EQ(findings.codes, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeNone});

  Raise(m_right, 1.0);
  findings = Check(tops);
  EXPECT_FALSE(findings.holds);
  EXPECT_EQ(findings.tags, (std::vector<int32_t>{-1, tops->GetTag()}));
  EXPECT_EQ(findings.codes,
            (std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeNone,
                                              ZEM::InvalidityTypeEquivalenceClassInvalid}))
      << "34: set up, not satisfied";
}

TEST_F(ClassSatisfaction, AClassOverClassesSolvesItsMembersToo) {
  EquivalenceClass* left = EquivalenceClass::Create(m_session, {m_leftTop});
  EquivalenceClass* right = EquivalenceClass::Create(m_session, {m_rightTop});
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EquivalenceClass* plane = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                                     std::vector<EquivalenceClass*>{left, right});
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(Check(plane).holds);
  // This block carries the top that left holds. The plane class now fails because its two member
  // classes lie 2 apart.
  Raise(m_left, -2.0);
  EXPECT_FALSE(Check(plane).holds);
  EXPECT_TRUE(Check(left).holds) << "alone, one face always holds";
}

TEST_F(ClassSatisfaction, AnInvalidClassIsListedAndNotSolved) {
  // A plane has no axis: the member analyser refuses it in a same-axis class.
  auto* sameAxis = new EquivalenceClass(m_session, ZEM::EquivalenceClassTypeSameAxis,
                                        std::vector<Object*>{m_leftTop});
  // Built with new instead of Create, so the test registers the class itself and destroys it at
  // the end.
  sameAxis->RegisterWithInteraction();
  const Findings findings = Check(sameAxis);
  EXPECT_FALSE(findings.holds);
  EXPECT_EQ(findings.tags, (std::vector<int32_t>{-1, sameAxis->GetTag()}));
  // The code tells the two failures apart: a refused class gets EquivalenceClassNotSatisfied1,
  // while the class in the first test, set up but not holding, got EquivalenceClassInvalid.
  EXPECT_EQ(findings.codes,
            (std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeNone,
                                              ZEM::InvalidityTypeEquivalenceClassNotSatisfied1}))
      << "32 from the validity check";
  sameAxis->Destroy();
}

}  // namespace
}  // namespace modeltest
