// A mirror's plane and sides: what it binds when made, what removing a reference and destroying
// it let go of, and what a rollback gives back.
#include <algorithm>

#include "PatternTestSupport.h"
#include "model/objects/Mirror.h"

namespace {

using namespace modeltest;

// The tests name references by number: R(n) as a side entry is the same object as m_refs[n]. Make
// takes the plane as such a number, while the sides may mix references, nested mirrors and nulls.
class Mirrors : public PatternSessionTest {
 protected:
  // True only for exactly one entry, so an object bound twice fails as surely as one not bound at
  // all.
  static bool Binds(Reference* reference, Object* object) {
    std::vector<Object*> bound;
    reference->GetObjects(bound);
    return std::count(bound.begin(), bound.end(), object) == 1;
  }
  Mirror* Make(int plane, std::vector<Object*> side1, std::vector<Object*> side2) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Mirror* mirror = Mirror::Create(m_session, m_refs[plane], side1, side2, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return mirror;
  }
};

TEST_F(Mirrors, CreateBindsThePlaneAndEachSideEntryOnce) {
  std::vector<Object*> none;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(Mirror::Create(m_session, nullptr, none, none, &result), nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no plane: untouched";

  // R(1) stands twice on side 1; a nested mirror stands on side 2.
  Mirror* inner = Make(5, {R(3)}, {R(4)});
  // The null at position 2 of side 1 is kept, which leaves R(3) on side 2 without a partner. R(3)
  // also stands in the inner mirror, since one reference may belong to several holders.
  Mirror* mirror = Make(0, {R(1), R(1), nullptr}, {R(2), inner, R(3)});
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->GetObjectType(), ZEM::ObjectTypeMirror);
  EXPECT_EQ(mirror->GetMemberObjectType(), 2);
  EXPECT_EQ(mirror->GetMirrorPlaneReference(), m_refs[0]);
  EXPECT_EQ(mirror->GetSide1Objects(), (std::vector<Object*>{R(1), R(1), nullptr}));
  EXPECT_EQ(mirror->GetSide2Objects(), (std::vector<Object*>{R(2), inner, R(3)}));
  EXPECT_TRUE(Binds(m_refs[0], mirror));
  EXPECT_TRUE(Binds(m_refs[1], mirror)) << "bound once though it stands twice";
  EXPECT_TRUE(Binds(m_refs[2], mirror));
  EXPECT_EQ(inner->GetStructureObjectParents(), std::vector<StructureObject*>{mirror});
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(mirror->GetTag()), mirror);
  // The first reference is the first side entry and not the plane.
  EXPECT_EQ(mirror->GetFirstReference(), m_refs[1]);
  mirror->Destroy();
  inner->Destroy();
}

TEST_F(Mirrors, RemovingAReferenceEmptiesItsSlotsOrThePlane) {
  Mirror* mirror = Make(0, {R(1), R(2)}, {R(3), R(1)});
  // R(1) stands at position 0 of side 1 and at position 1 of side 2. One call empties both slots
  // and drops the single binding.
  mirror->RemoveReference(m_refs[1]);
  EXPECT_EQ(mirror->GetSide1Objects(), (std::vector<Object*>{nullptr, R(2)}));
  EXPECT_EQ(mirror->GetSide2Objects(), (std::vector<Object*>{R(3), nullptr}))
      << "the positions stay, so the other pair still pairs";
  EXPECT_EQ(m_refs[1]->GetObjectCount(), 0);
  // The same call serves the plane: the reference is matched against it as well as against the
  // side entries.
  mirror->RemoveReference(m_refs[0]);
  EXPECT_EQ(mirror->GetMirrorPlaneReference(), nullptr);
  EXPECT_EQ(m_refs[0]->GetObjectCount(), 0);
  EXPECT_EQ(mirror->GetSide1Objects().size(), 2u) << "the plane alone went";
  mirror->Destroy();
}

TEST_F(Mirrors, DestroyLetsGoOfPlaneEntriesAndParentsAndRollbackRestores) {
  Mirror* inner = Make(5, {R(3)}, {R(4)});
  // The inner mirror stands on both sides, so its destruction has to empty a slot on each.
  Mirror* outer = Make(0, {inner, R(1)}, {R(2), inner});
  const int32_t tag = inner->GetTag();
  const int32_t mark = m_session->CreateMark();
  inner->Destroy();
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  EXPECT_EQ(m_refs[5]->GetObjectCount(), 0) << "the plane is unbound";
  // The inner mirror was the only holder of these two references, so nothing is bound to them now.
  EXPECT_EQ(m_refs[3]->GetObjectCount(), 0);
  EXPECT_EQ(m_refs[4]->GetObjectCount(), 0);
  EXPECT_EQ(outer->GetSide1Objects(), (std::vector<Object*>{nullptr, R(1)}));
  EXPECT_EQ(outer->GetSide2Objects(), (std::vector<Object*>{R(2), nullptr}));

  m_session->RollToMark(mark);
  // The object returns under its old tag and at its old address, which is why the pointer can be
  // used below.
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), inner);
  EXPECT_EQ(inner->GetMirrorPlaneReference(), m_refs[5]);
  EXPECT_TRUE(Binds(m_refs[5], inner));
  EXPECT_EQ(inner->GetSide1Objects(), std::vector<Object*>{R(3)});
  // The parent's slots are restored along with the destroyed mirror, so both ends of the link
  // agree again.
  EXPECT_EQ(outer->GetSide1Objects(), (std::vector<Object*>{inner, R(1)}));
  m_session->DeleteMark(mark);
  outer->Destroy();
  inner->Destroy();
}

TEST_F(Mirrors, RollbackGivesBackARemovedPlane) {
  Mirror* mirror = Make(0, {R(1)}, {R(2)});
  const int32_t mark = m_session->CreateMark();
  // Only the plane is let go here. The mirror itself lives on without one until the rollback.
  mirror->RemoveReference(m_refs[0]);
  ASSERT_EQ(mirror->GetMirrorPlaneReference(), nullptr);
  m_session->RollToMark(mark);
  EXPECT_EQ(mirror->GetMirrorPlaneReference(), m_refs[0]);
  m_session->DeleteMark(mark);
  mirror->Destroy();
}

}  // namespace
