// The structure analyser on mirrors of a holed block: what a structure gathers, how nested
// mirrors flatten into aligned lists, and the mirror images found over the records and along
// mirror paths.
#include "StructureTestSupport.h"

namespace modeltest {
namespace {

using StructureAnalysis = StructureTest;

TEST_F(StructureAnalysis, ObjectsOutsideAnyMirror) {
  StructureAnalyser lone(*H(0, 0));
  EXPECT_EQ(lone.GetAllMembersOfStructure(), Objects{H(0, 0)});
  EXPECT_EQ(lone.GetAllReferencesOfStructure(), std::vector<Reference*>{H(0, 0)});
  EXPECT_TRUE(lone.GetStructureObjects().empty());
  EXPECT_EQ(lone.GetTopLevelParentOfStructureWithLowestID(), nullptr);

  // A mirror whose sides hold no reference: its plane is not a member.
  Mirror* empty = Make(m_py, {}, {});
  StructureAnalyser bare(*empty);
  EXPECT_EQ(bare.GetAllMembersOfStructure(), Objects{empty});
  ASSERT_NE(bare.GetStructureObjectData(empty), nullptr);
  EXPECT_TRUE(bare.GetStructureObjectData(empty)->expandedMembers.empty());
  EXPECT_EQ(bare.GetTopLevelParentsOfStructure(), std::vector<StructureObject*>{empty});
  EXPECT_EQ(bare.GetTopLevelParentOfStructureWithLowestID(), empty);

  // Objects of other kinds and null give an empty analyser; records are only for members.
  auto* other = new TestObject(m_session);
  StructureAnalyser none(*other);
  EXPECT_TRUE(none.GetAllMembersOfStructure().empty());
  EXPECT_TRUE(StructureAnalyser(nullptr).GetAllMembersOfStructure().empty());
  EXPECT_EQ(lone.GetStructureObjectData(empty), nullptr);
  other->Destroy();
}

TEST_F(StructureAnalysis, GathersMirrorsThroughSideReferences) {
  Mirror* across = Make(m_px10, {H(0, 0)}, {H(1, 0)});
  Mirror* up = Make(m_py, {H(0, 0)}, {H(0, 1)});
  // The planes x = 10 and x = 30 are images across x = 20.
  Mirror* planes = Make(m_px20, {m_px10}, {m_px30});
  const Objects shared = ById({across, up, H(0, 0), H(1, 0), H(0, 1), m_px10, m_py});

  // From a side reference of the planes' mirror: x = 10 is explored as its side member, so the
  // mirror using it as its plane joins, and through it the other mirror on its side reference.
  StructureAnalyser fromPlanes(*m_px30);
  Objects all = shared;
  all.insert(all.end(), {planes, m_px20, m_px30});
  EXPECT_EQ(fromPlanes.GetAllMembersOfStructure(), ById(all));
  EXPECT_EQ(fromPlanes.GetTopLevelParentOfStructureWithLowestID(), across);

  // From a hole: the plane x = 10 is a member but is not explored.
  StructureAnalyser fromHole(*H(1, 0));
  EXPECT_EQ(fromHole.GetAllMembersOfStructure(), shared);
  EXPECT_EQ(fromHole.GetAllReferencesOfStructure(),
            (std::vector<Reference*>{H(0, 0), H(1, 0), H(0, 1), m_px10, m_py}));
  EXPECT_EQ(fromHole.GetTopLevelParentsOfStructure(),
            (std::vector<StructureObject*>{across, up}));
}

TEST_F(StructureAnalysis, NestedListsStayAligned) {
  // A mirror of references only, nested in side 1 with a null across from it.
  Mirror* inner = Make(m_px10, {H(0, 0), H(0, 1)}, {H(1, 0), H(1, 1)});
  Mirror* outer = Make(m_px20, {inner, H(2, 1)}, {nullptr, H(3, 1)});
  // A nested mirror holding a null, on side 2.
  Mirror* holed = Make(m_px30, {H(2, 0), nullptr}, {H(3, 0), m_px30b});
  Mirror* other = Make(m_py, {nullptr, m_px10b}, {holed, m_px20});

  StructureAnalyser analyser(*outer);
  const StructureObjectData* data = analyser.GetStructureObjectData(outer);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->expandedMembers[0],
            (Objects{inner, m_px10, H(0, 0), H(0, 1), H(1, 0), H(1, 1), H(2, 1)}));
  EXPECT_EQ(data->expandedMembers[1], (Objects{nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, H(3, 1)}));
  EXPECT_EQ(data->expandedReferences[0],
            (std::vector<Reference*>{nullptr, m_px10, H(0, 0), H(0, 1), H(1, 0), H(1, 1),
                                     H(2, 1)}));
  EXPECT_EQ(data->allMembers, (Objects{inner, m_px10, H(0, 0), H(0, 1), H(1, 0), H(1, 1),
                                       H(2, 1), H(3, 1), m_px20}));
  EXPECT_EQ(data->leafReferenceCount, 6u);

  // The null inside the nested mirror keeps its slot, so the column after it stays aligned.
  StructureAnalyser second(*other);
  const StructureObjectData* holder = second.GetStructureObjectData(other);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->expandedMembers[0].size(), holder->expandedMembers[1].size());
  EXPECT_EQ(holder->expandedMembers[1],
            (Objects{holed, m_px30, H(2, 0), nullptr, H(3, 0), m_px30b, m_px20}));
  EXPECT_EQ(holder->expandedMembers[0].back(), m_px10b);
  MirrorSymmetryPairRecord symmetry;
  EXPECT_EQ(second.GetMirrorPartner(m_px10b, other, symmetry), m_px20);
}

TEST_F(StructureAnalysis, TopLevelParentsOrderAndCopies) {
  MakeNested();
  Mirror* lone = Make(m_px20, {m_px10}, {m_px30});  // shares nothing with the holes' mirrors
  std::vector<StructureObject*> top;
  StructureAnalyser::GetTopLevelParentsOfObject(*m_c, top);
  EXPECT_TRUE(top.empty());
  StructureAnalyser::GetTopLevelParentsOfObject(*H(3, 1), top);
  EXPECT_EQ(top, std::vector<StructureObject*>{m_c});
  StructureAnalyser::GetTopLevelParentsOfObject(*m_a2, top);
  EXPECT_EQ(top, std::vector<StructureObject*>{m_c});

  StructureAnalyser analyser(*m_b2);
  EXPECT_EQ(analyser.GetTopLevelParentsOfStructure(), std::vector<StructureObject*>{m_c});
  Objects order;
  EXPECT_TRUE(analyser.GetStructureObjectsInnermostFirst(order));
  EXPECT_EQ(order, (Objects{m_a, m_a2, m_b, m_b2, m_c}));

  // One analyser per structure. The mirror of planes reaches the holes' mirrors through its side
  // reference x = 10, but from them its plane is not explored: it is analysed on its own.
  std::vector<StructureAnalyser> all;
  StructureAnalyser::AnalyseStructuresOfObjects({m_c, lone, m_b, nullptr, m_a}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].GetAllMembersOfStructure(),
            StructureAnalyser(*m_a).GetAllMembersOfStructure());
  EXPECT_EQ(all[1].GetAllMembersOfStructure(),
            StructureAnalyser(*lone).GetAllMembersOfStructure());

  // Copies own their records.
  StructureAnalyser copy(analyser);
  const StructureObjectData* mine = analyser.GetStructureObjectData(m_c);
  const StructureObjectData* theirs = copy.GetStructureObjectData(m_c);
  ASSERT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirs->expandedMembers, mine->expandedMembers);
  copy = StructureAnalyser(*H(0, 0));
  EXPECT_EQ(copy.GetStructureObjectData(m_c)->allMembers, mine->allMembers);
}

TEST_F(StructureAnalysis, MirrorSymmetriesOverTheRecords) {
  Mirror* mirror = Make(m_py, {H(0, 0), H(1, 0), H(2, 0)}, {H(0, 1), nullptr, H(2, 1)});
  StructureAnalyser analyser(*mirror);
  std::vector<Symmetry> found;
  analyser.FindAllMirrorSymmetriesFromSeed(*H(0, 0), found);
  EXPECT_EQ(found, std::vector<Symmetry>{Sym(mirror, H(0, 0), H(0, 1))});
  analyser.FindAllMirrorSymmetriesFromSeed(*H(0, 1), found);
  EXPECT_EQ(found, std::vector<Symmetry>{Sym(mirror, H(0, 0), H(0, 1))}) << "lower id first";
  analyser.FindAllMirrorSymmetriesFromSeed(*H(1, 0), found);
  EXPECT_TRUE(found.empty()) << "the other side holds null there";
  analyser.FindAllMirrorSymmetriesFromSeed(*m_py, found);
  EXPECT_EQ(found, (std::vector<Symmetry>{Sym(mirror, H(0, 0), H(0, 1)),
                                          Sym(mirror, H(2, 0), H(2, 1))}));

  Symmetry symmetry;
  EXPECT_EQ(analyser.GetMirrorPartner(H(2, 1), mirror, symmetry), H(2, 0));
  EXPECT_EQ(symmetry, Sym(mirror, H(2, 0), H(2, 1)));
  Mirror* elsewhere = Make(m_px20, {m_px10}, {m_px30});
  EXPECT_EQ(analyser.GetMirrorPartner(H(0, 0), elsewhere, symmetry), nullptr);
  EXPECT_EQ(analyser.GetMirrorPartner(H(1, 0), mirror, symmetry), nullptr);
  EXPECT_EQ(symmetry, Sym(mirror, H(2, 0), H(2, 1))) << "untouched without a partner";

  std::vector<Mirror*> mirrors;
  EXPECT_TRUE(StructureAnalyser::IsMirrorPlane(m_py, &mirrors));
  EXPECT_EQ(mirrors, std::vector<Mirror*>{mirror});
  EXPECT_FALSE(StructureAnalyser::IsMirrorPlaneReference(H(0, 0)));
  EXPECT_FALSE(StructureAnalyser::IsMirrorPlaneReference(nullptr));
}

TEST_F(StructureAnalysis, SymmetriesAlongMirrorPaths) {
  MakeNested();
  StructureAnalyser analyser(*m_c);
  const std::vector<Symmetry> expected = {Sym(m_c, H(0, 0), H(0, 1)), Sym(m_a, H(0, 0), H(1, 0))};
  std::vector<Symmetry> found;
  analyser.FindMirrorSymmetriesOfReference(H(0, 0), found);
  EXPECT_EQ(found, expected);
  analyser.FindMirrorSymmetriesOfReference(H(0, 0), found);
  EXPECT_EQ(found, expected) << "from the cache";

  // The second nested mirror of C sits at another position with its reference at the same inner
  // position: it is climbed as well.
  analyser.FindMirrorSymmetriesOfReference(H(2, 0), found);
  EXPECT_EQ(found, (std::vector<Symmetry>{Sym(m_c, H(2, 0), H(2, 1)),
                                          Sym(m_a2, H(2, 0), H(3, 0))}));

  // Across C a path gives the first pair of leaves, which does not hold a side-2 reference of A;
  // the record search gives every image.
  analyser.FindMirrorSymmetriesOfReference(H(1, 0), found);
  EXPECT_EQ(found, std::vector<Symmetry>{Sym(m_a, H(0, 0), H(1, 0))});
  analyser.FindAllMirrorSymmetriesFromSeed(*H(1, 0), found);
  EXPECT_EQ(found, (std::vector<Symmetry>{Sym(m_a, H(0, 0), H(1, 0)),
                                          Sym(m_c, H(1, 0), H(1, 1))}));

  // A plane seed on the path search: every pair of its mirror's side 1.
  StructureAnalyser fresh(*m_c);
  fresh.FindMirrorSymmetriesOfReference(m_px30, found);
  EXPECT_EQ(found, std::vector<Symmetry>{Sym(m_a2, H(2, 0), H(3, 0))});
  fresh.FindMirrorSymmetriesOfReference(nullptr, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(StructureAnalysis, PartnersAndRigidGroupSymmetry) {
  MakeNested();
  StructureAnalyser analyser(*m_c);
  std::vector<Reference*> partners = {H(3, 1)};
  analyser.GetStructurePartners(H(0, 0), partners);
  EXPECT_EQ(partners, (std::vector<Reference*>{H(3, 1), H(1, 0), H(0, 1)})) << "appended";
  partners.clear();
  analyser.GetStructurePartners(m_py, partners);
  EXPECT_TRUE(partners.empty()) << "C's own plane lies on no side";

  const StructureAnalyser::Groups groups = {{H(0, 0), H(1, 0)}, {H(1, 1), H(0, 1)}};
  MirrorRigidSymmetryPairRecord rigid;
  analyser.GetRigidGroupSymmetry(Sym(m_c, H(0, 0), H(0, 1)), groups, rigid);
  EXPECT_EQ(rigid.first, m_c);
  EXPECT_EQ(rigid.second.first, (std::vector<Reference*>{H(0, 0), H(1, 0)}));
  EXPECT_EQ(rigid.second.second, (std::vector<Reference*>{H(0, 1), H(1, 1)}));

  MirrorRigidSymmetryPairRecord untouched;
  analyser.GetRigidGroupSymmetry(Sym(m_c, H(2, 0), H(2, 1)), groups, untouched);
  EXPECT_EQ(untouched.first, nullptr) << "neither reference is in a group";
  analyser.GetRigidGroupSymmetry(Sym(m_c, H(0, 0), H(2, 1)), groups, untouched);
  EXPECT_EQ(untouched.first, nullptr) << "the second reference is in no group";
}

}  // namespace
}  // namespace modeltest
