// Mirror symmetries on a plate whose two holes and two ends mirror each other in the wall of its
// middle lug: partners, sides, nested mirrors and their depth, walks, and the comparison of
// mirrors by the distance of their planes.
#include <algorithm>
#include <cmath>

#include "PatternTestSupport.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Mirror.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Each test starts from a fresh plate. SetUp sorts its faces into five references: two holes, two
// ends and the wall at x = 50 that serves as mirror plane. The tests then build mirrors over them
// with Make and destroy those mirrors themselves, since TearDown only checks the volume and
// deletes the plate.
class MirrorPairs : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = fx::MirroredHolePlate();
    ASSERT_NE(m_plate, 0);
    // Faces are told apart by their geometry and not by their place in the list, so the test
    // doesn't depend on the order in which the kernel lists them.
    for (LX_TAG_t face : fx::Faces(m_plate)) {
      Vec p;
      Dir d;
      double r = 0;
      const int32_t kind = m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, &r, nullptr,
                                                nullptr, nullptr, nullptr);
      if (kind == LX_CLASS_cyl) {
        (p.x < 50 ? m_holeLeft : m_holeRight) = Reference::TestCreate(m_session, face, nullptr);
      } else if (kind == LX_CLASS_plane && std::fabs(d.x) > 0.5) {
        const double x = p.x;  // the plane x = const
        Reference* reference = Reference::TestCreate(m_session, face, nullptr);
        // The normal may point either way along x, so only the position decides: 0 is the left
        // end, 100 the right end and 50 the wall. A plane at another x would get a reference that
        // no member keeps.
        if (std::fabs(x) < 1e-9) m_endLeft = reference;
        else if (std::fabs(x - 100) < 1e-9) m_endRight = reference;
        else if (std::fabs(x - 50) < 1e-9) m_wall = reference;
      }
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // member.
    ASSERT_TRUE(m_holeLeft && m_holeRight && m_endLeft && m_endRight && m_wall);
  }
  void TearDown() override {
    // Mirrors only describe the symmetry, so the solid must be as it was made: 40100 - 180 * pi,
    // about 39534.51.
    EXPECT_NEAR(Volume(), 40100 - 180 * M_PI, 1e-6);
    m_lx.EntityDelete(m_plate);
    ReferenceSessionTest::TearDown();
  }
  // The return code isn't looked at. The amount starts at 0, which is far from the volume TearDown
  // expects.
  double Volume() {
    double amount = 0;
    LX_TOPOL_eval_mass_props(1, &m_plate, 1.0, nullptr, &amount, nullptr, nullptr, nullptr,
                             nullptr);
    return amount;
  }
  // The result starts as a failure, so the expectation holds only when Create itself writes the
  // success. The sides come by value so that tests can pass braced lists.
  Mirror* Make(Reference* plane, std::vector<Object*> side1, std::vector<Object*> side2) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Mirror* mirror = Mirror::Create(m_session, plane, side1, side2, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return mirror;
  }

  LX_TAG_t m_plate = 0;
  Reference *m_holeLeft = nullptr, *m_holeRight = nullptr;
  Reference *m_endLeft = nullptr, *m_endRight = nullptr, *m_wall = nullptr;
};

TEST_F(MirrorPairs, PartnersSidesAndRemovedEntries) {
  // Entries pair by position: left hole with right hole, left end with right end. The wall is the
  // plane and stands on neither side.
  Mirror* mirror = Make(m_wall, {m_holeLeft, m_endLeft}, {m_holeRight, m_endRight});
  EXPECT_EQ(mirror->GetPairCount(), 2);
  MirrorSymmetryPairRecord record;
  Reference* partner = nullptr;
  // Asked from side 2, the mirror answers with the entry at the same position of side 1.
  ASSERT_TRUE(mirror->FindSymmetryOfObject(m_endRight, record, &partner));
  EXPECT_EQ(partner, m_endLeft);
  EXPECT_EQ(record.first, mirror);
  EXPECT_EQ(record.second, std::make_pair(m_endLeft, m_endRight)) << "by ascending entity id";
  EXPECT_FALSE(mirror->FindSymmetryOfObject(m_wall, record, nullptr));
  EXPECT_EQ(mirror->GetMirrorSideArrayIndexFromObject(m_endRight), 1);
  EXPECT_EQ(mirror->GetMirrorSideArrayIndexFromObject(nullptr), -1);
  // Both faces must stand on one and the same side. The wall stands on no side, so it shares none
  // with the end.
  EXPECT_TRUE(mirror->EntitiesOnSameSide(m_holeRight->GetEntityTag(), m_endRight->GetEntityTag()));
  EXPECT_FALSE(mirror->EntitiesOnSameSide(m_holeLeft->GetEntityTag(), m_endRight->GetEntityTag()));
  EXPECT_FALSE(mirror->EntitiesOnSameSide(m_wall->GetEntityTag(), m_endRight->GetEntityTag()));
  EXPECT_TRUE(mirror->ContainsEntity(m_holeRight->GetEntityTag()));
  EXPECT_FALSE(mirror->ContainsEntity(m_wall->GetEntityTag()));
  EXPECT_EQ(mirror->GetSide2ReferenceAt(0), m_holeRight);
  // Side indices are 0 and 1, so 2 names no side. Below, position 2 lies past the two pairs. Both
  // give null instead of reading out of range.
  EXPECT_EQ(mirror->GetSideXReferenceAt(2, 0), nullptr);
  EXPECT_EQ(mirror->GetSide1ReferenceAt(2), nullptr);
  EXPECT_EQ(mirror->GetSide1MirrorAt(0), nullptr) << "a reference, not a mirror";

  MirrorSymmetryPairRecord made;
  EXPECT_FALSE(Mirror::MakeSymmetry(mirror, m_holeLeft, nullptr, made));
  // The faces go in as right, left and come out as left, right, so the order of the pair doesn't
  // depend on the order of the arguments.
  ASSERT_TRUE(Mirror::MakeSymmetry(mirror, m_holeRight, m_holeLeft, made));
  EXPECT_EQ(made.second, std::make_pair(m_holeLeft, m_holeRight));

  // The walks: leaves with the plane last when asked, children without nulls.
  std::vector<Reference*> leaves = {m_wall};
  // The list already holds the wall, yet the wall appears once in the result, at the end, so the
  // old content isn't left in front of the leaves.
  mirror->GetAllLeafReferences(leaves, true);
  EXPECT_EQ(leaves, (std::vector<Reference*>{m_holeLeft, m_endLeft, m_holeRight, m_endRight,
                                             m_wall}));
  mirror->RemoveReference(m_holeLeft);
  EXPECT_EQ(mirror->GetSide1ReferenceAt(0), nullptr);
  EXPECT_EQ(mirror->GetPairCount(), 2) << "positions stay";
  // The right hole still stands at position 0 of side 2, but its partner slot is now null, so
  // there is no symmetry to report.
  EXPECT_FALSE(mirror->FindSymmetryOfObject(m_holeRight, record, nullptr));
  std::vector<Object*> children;
  mirror->GetAllChildObjects(children, false);
  EXPECT_EQ(children, (std::vector<Object*>{m_endLeft, m_holeRight, m_endRight}));

  // Pairs added at the end are linked once.
  std::vector<Object*> more1 = {m_holeLeft}, more2 = {m_endRight};
  // The left hole comes back at the new position 2, and its old slot 0 stays empty. The right end
  // now stands at positions 1 and 2 of side 2 but counts the mirror once.
  mirror->AddMirrorObjects(more1, more2);
  EXPECT_EQ(mirror->GetPairCount(), 3);
  EXPECT_EQ(m_endRight->GetObjectCount(), 1);
  std::string text;
  mirror->GetDebugString(text);
  EXPECT_EQ(text, "Mirror: tag = " + std::to_string(mirror->GetTag()) +
                      ", id = " + std::to_string(mirror->GetEntityId()));
  mirror->Destroy();
  // One unlinking is enough for the two places, because the end was linked only once.
  EXPECT_EQ(m_endRight->GetObjectCount(), 0);
  EXPECT_EQ(m_wall->GetObjectCount(), 0);
}

TEST_F(MirrorPairs, NestedMirrorsAndTheirHolders) {
  Mirror* holes = Make(m_wall, {m_holeLeft}, {m_holeRight});
  Mirror* ends = Make(m_wall, {m_endLeft}, {m_endRight});
  // The pairs here are a mirror against a face and a face against a mirror. Only the structure
  // matters in this test, not whether the shapes really mirror each other.
  Mirror* outer = Make(m_wall, {holes, m_endLeft}, {m_endRight, ends});
  std::vector<Reference*> leaves;
  // The return value is the depth: 2 for a mirror that holds mirrors, and 1 below for one that
  // holds only faces. Leaves come in side order, each nested mirror opened in its place, and the
  // ends are listed twice because they are reached by two ways.
  EXPECT_EQ(outer->GetNestedLeafReferences(leaves), 2);
  EXPECT_EQ(leaves, (std::vector<Reference*>{m_holeLeft, m_holeRight, m_endLeft, m_endRight,
                                             m_endLeft, m_endRight}));
  EXPECT_EQ(holes->GetNestedLeafReferences(leaves), 1);
  std::vector<Mirror*> parents;
  holes->GetParentMirrors(parents);
  EXPECT_EQ(parents, std::vector<Mirror*>{outer});
  EXPECT_EQ(outer->GetSide1MirrorAt(0), holes);
  EXPECT_EQ(outer->GetSide2MirrorAt(1), ends);
  EXPECT_EQ(outer->GetSideXMirrorAt(1, -1), nullptr);

  // A pattern holding a mirror in each occurrence.
  std::vector<Object*> seed = {holes};
  // The pattern is made with two occurrences. The seed fills occurrence 0, and the second mirror
  // is put into occurrence 1 afterwards.
  CircularPattern* pattern = CircularPattern::CreateOpen(m_session, seed, 2, 0.5, nullptr);
  std::vector<Object*> second = {ends};
  pattern->SetOccurrence(second, 1);
  EXPECT_EQ(pattern->GetMemberObjectType(), 1);
  // The holders are listed in the order in which they took the mirror, the outer mirror first.
  EXPECT_EQ(ends->GetStructureObjectParents(),
            (std::vector<StructureObject*>{outer, pattern}));

  // Destroying a nested mirror empties its places in every holder, pattern or mirror.
  const int32_t mark = m_session->CreateMark();
  ends->Destroy();
  EXPECT_EQ(outer->GetSide2Objects(), (std::vector<Object*>{m_endRight, nullptr}));
  EXPECT_EQ(pattern->GetOccurrences()[1], std::vector<Object*>{nullptr});
  // Before this the left end was held by two mirrors, the nested one and the outer one.
  EXPECT_EQ(m_endLeft->GetObjectCount(), 1) << "only the outer mirror holds it now";
  m_session->RollToMark(mark);
  // The rollback brings the mirror back at the same address, so the pointer taken before the
  // destruction can be compared and used again.
  EXPECT_EQ(outer->GetSide2Objects(), (std::vector<Object*>{m_endRight, ends}));
  EXPECT_EQ(pattern->GetOccurrences()[1], std::vector<Object*>{ends});

  pattern->Destroy();
  outer->Destroy();
  // With both holders gone the inner mirror has no parents left, and it can be destroyed without
  // emptying a place anywhere.
  EXPECT_TRUE(holes->GetStructureObjectParents().empty());
  holes->Destroy();
  ends->Destroy();
  EXPECT_EQ(m_wall->GetObjectCount(), 0);
}

TEST_F(MirrorPairs, MirrorsCompareByTheDistanceOfTheirPlanes) {
  // Makes a block at the given x and returns a reference on its face in the plane at that x. The
  // block goes back through the parameter because the test must delete it. The tolerance of 1e-6
  // rejects the block's opposite face.
  auto planeAt = [this](double x, LX_TAG_t& block) {
    block = fx::Block(10, 20, 30, fx::Vec(x, 0, 0));
    for (LX_TAG_t face : fx::Faces(block)) {
      Vec p;
      Dir d;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == LX_CLASS_plane &&
          std::fabs(d.x) > 0.5 && std::fabs(p.x - x) < 1e-6)
        return Reference::TestCreate(m_session, face, nullptr);
    }
    return static_cast<Reference*>(nullptr);
  };
  LX_TAG_t b5 = 0, b5e = 0, b6 = 0;
  Reference* at5 = planeAt(5, b5);
  // The offset of 1e-9 is below what the comparison tells apart, so this plane must count as equal
  // to the one at 5.
  Reference* near5 = planeAt(5 + 1e-9, b5e);
  Reference* at6 = planeAt(6, b6);
  ASSERT_TRUE(at5 && near5 && at6);
  Mirror* a = Make(at5, {m_holeLeft}, {m_holeRight});
  Mirror* b = Make(near5, {m_holeLeft}, {m_holeRight});
  Mirror* c = Make(at6, {m_holeLeft}, {m_holeRight});
  EXPECT_EQ(a->Compare(b, TaggedEntity::CompareModeByContent), 0);
  // The sides are the same in all three mirrors, so the planes alone decide: 5 comes before 6,
  // which gives -1, and 1 when asked the other way round.
  EXPECT_EQ(a->Compare(c, TaggedEntity::CompareModeByContent), -1);
  EXPECT_EQ(c->Compare(a, TaggedEntity::CompareModeByContent), 1);
  // A mirror without its plane orders like a null pointer; a shorter side reads as nulls.
  c->RemoveReference(at6);
  EXPECT_NE(a->Compare(c, TaggedEntity::CompareModeByContent), 0);
  std::vector<Object*> onlyOne = {m_endLeft}, none;
  // Side 1 grows to two entries while side 2 keeps one.
  b->AddMirrorObjects(onlyOne, none);
  Mirror* d = Make(near5, {m_holeLeft, m_endLeft}, {m_holeRight, m_endRight});
  // Both mirrors lie on the same plane and agree on side 1. At position 1 of side 2 a missing
  // entry meets the right end, and the missing one orders first.
  EXPECT_EQ(b->Compare(d, TaggedEntity::CompareModeByContent), -1);
  for (Mirror* mirror : {a, b, c, d}) mirror->Destroy();
  for (LX_TAG_t block : {b5, b5e, b6}) m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
