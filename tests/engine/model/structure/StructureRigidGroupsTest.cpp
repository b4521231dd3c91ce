// Rigid groups a mirror structure implies, as objects and as references, the per-mirror side
// data, and standardising a mirror that lies flat in a side of another.
#include <functional>
#include <map>

#include "StructureTestSupport.h"
#include "foundation/Dir.h"

namespace modeltest {
namespace {

using Groups = StructureAnalyser::Groups;
using StructureGroups = StructureTest;

TEST_F(StructureGroups, ImpliedRigidObjectGroups) {
  struct Row {
    const char* what;
    std::function<void()> build;
    std::function<Groups()> given;
    bool keepAllMembers;
    std::function<Groups()> expected;
  };
  Mirror* m = nullptr;
  Mirror* first = nullptr;
  // x = 10 takes H(0,0) to H(1,0), and y = 10 takes that to H(1,1).
  const auto chain = [&] {
    first = Make(m_px10, {H(0, 0)}, {H(1, 0)});
    m = Make(m_py, {H(1, 0)}, {H(1, 1)});
  };
  const auto across = [&] { m = Make(m_px10, {H(0, 0)}, {H(1, 0)}); };
  const auto up = [&] { m = Make(m_py, {H(0, 0), H(1, 0), H(2, 0)}, {H(0, 1), H(1, 1), H(2, 1)}); };
  const std::vector<Row> rows = {
      {"two images across a mirror make the mirror rigid", across,
       [&] { return Groups{{H(1, 0), H(0, 0)}}; }, false, [&] { return Groups{{m}}; }},
      {"kept whole", across, [&] { return Groups{{H(0, 0), H(1, 0)}}; }, true,
       [&] { return Groups{ById({H(0, 0), H(1, 0), m_px10, m})}; }},
      {"a group on one side has its image on the other", up,
       [&] { return Groups{{H(0, 0), H(1, 0)}}; }, false,
       [&] { return Groups{ByTag({H(0, 0), H(1, 0)}), ByTag({H(0, 1), H(1, 1)})}; }},
      {"the plane pulls its mirror in", up, [&] { return Groups{{m_py}}; }, false,
       [&] { return Groups{{m}}; }},
      {"groups sharing a reference merge", up,
       [&] { return Groups{{H(0, 0), H(1, 0)}, {nullptr, H(1, 0), H(2, 0)}}; }, false,
       [&] {
         return Groups{ByTag({H(0, 0), H(1, 0), H(2, 0)}), ByTag({H(0, 1), H(1, 1), H(2, 1)})};
       }},
      {"inside a nested mirror: images across it and across its holder",
       [&] { MakeNested(); }, [&] { return Groups{{H(0, 0)}}; }, false,
       [&] { return Groups{{H(0, 0)}, {H(1, 0)}, {H(0, 1)}, {H(1, 1)}}; }},
      {"images through a chain of two mirrors link both", chain,
       [&] { return Groups{{H(1, 1), H(0, 0)}}; }, true,
       [&] { return Groups{ById({H(0, 0), H(1, 0), H(1, 1), m_px10, m_py, first, m})}; }},
      {"a chain shrinks to its mirrors", chain, [&] { return Groups{{H(1, 1), H(0, 0)}}; },
       false, [&] { return Groups{ByTag({first, m})}; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const size_t before = m_session->GetMirrors().size();
    row.build();
    StructureAnalyser analyser(*H(0, 0));
    Groups out = {{H(3, 1)}};
    ASSERT_TRUE(analyser.GetImpliedRigidObjectGroups(row.given(), out, row.keepAllMembers));
    EXPECT_EQ(out, row.expected());
    const std::vector<Mirror*> made(m_session->GetMirrors().begin() + before,
                                    m_session->GetMirrors().end());
    for (Mirror* mirror : made) mirror->Destroy();
  }

  Make(m_px10, {H(0, 0)}, {H(1, 0)});
  StructureAnalyser analyser(*H(0, 0));
  Groups out = {{H(3, 1)}};
  EXPECT_FALSE(analyser.GetImpliedRigidObjectGroups({}, out, false));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(analyser.GetImpliedRigidObjectGroups({{nullptr}, {H(0, 0)}}, out, false));
  EXPECT_TRUE(out.empty());
  // A structure object of another structure has no record: it adds nothing.
  Mirror* foreign = Make(m_px20, {H(2, 1)}, {H(3, 1)});
  ASSERT_TRUE(analyser.GetImpliedRigidObjectGroups({{foreign, H(0, 0)}}, out, true));
  EXPECT_EQ(out, (Groups{{H(1, 0)}, ByTag({H(0, 0), foreign})}));
}

TEST_F(StructureGroups, MergingAndShrinkingSteps) {
  MakeNested();
  StructureAnalyser analyser(*m_c);
  Groups groups = {{H(0, 0)}, {}, {H(2, 1), H(0, 0)}, {}, {H(3, 1)}};
  StructureAnalyser::TestMergeRigidGroups(groups);
  EXPECT_EQ(groups, (Groups{{}, {H(3, 1)}, ByTag({H(0, 0), H(2, 1)})}));

  // Nested mirrors collapse first, their holder once its other entries are there.
  Groups shrink = {{H(0, 0), H(1, 0), m_px10, H(2, 0)},
                   {H(0, 0), H(1, 0), m_px10, H(2, 0), H(3, 0), m_px30, m_a, m_b, m_b2, m_a2,
                    m_px10b, m_px30b, H(0, 1), H(1, 1), H(2, 1), H(3, 1), m_py}};
  analyser.TestShrinkRigidGroupMembersToContainingStructureObjects(shrink);
  EXPECT_EQ(shrink, (Groups{ByTag({m_a, H(2, 0)}), {m_c}}));
  std::vector<Mirror*> rigid;
  analyser.GetRigidMirrorsOfGroup({H(2, 0), H(3, 0), m_px30}, rigid);
  EXPECT_EQ(rigid, std::vector<Mirror*>{m_a2});
}

TEST_F(StructureGroups, RigidReferenceGroupsOfTheSession) {
  Mirror* up = Make(m_py, {H(0, 0), H(1, 0)}, {H(0, 1), H(1, 1)});
  StructureAnalyser analyser(*up);
  StructureAnalyser::ReferenceGroups out = {{H(3, 1)}};
  analyser.GetAllImpliedRigidReferenceGroups(m_session, {}, out);
  EXPECT_TRUE(out.empty()) << "no stored group, no references, no listed body";

  // A stored group of only a plane is dropped; the references given form a group of their own.
  std::vector<std::vector<Object*>> stored = {{m_py}};
  m_session->SetRigidObjectGroups(*up, stored);
  analyser.GetAllImpliedRigidReferenceGroups(m_session, {}, out);
  EXPECT_TRUE(out.empty());
  analyser.GetAllImpliedRigidReferenceGroups(m_session, {H(1, 0), H(3, 0), H(0, 0)}, out);
  EXPECT_EQ(out, (StructureAnalyser::ReferenceGroups{{H(0, 0), H(1, 0)}, {H(0, 1), H(1, 1)}}));
  EXPECT_NE(m_session->GetUpdateManager(), nullptr);
  analyser.GetAllImpliedRigidReferenceGroups(nullptr, {H(0, 0)}, out);
  EXPECT_TRUE(out.empty());

  // With the planes kept: the group pulled in by the plane keeps it.
  analyser.GetImpliedRigidReferenceGroups({{m_py}}, out, true);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(std::find(out[0].begin(), out[0].end(), m_py), out[0].end());
  EXPECT_EQ(out[0].size(), 5u);
  EXPECT_TRUE(StructureAnalyser::IsSingleMirrorPlaneGroup({m_py}));
  EXPECT_FALSE(StructureAnalyser::IsSingleMirrorPlaneGroup({H(0, 0)}));
  EXPECT_FALSE(StructureAnalyser::IsSingleMirrorPlaneGroup({m_py, H(0, 0)}));
}

TEST_F(StructureGroups, MirrorSideDataOfNestedMirrors) {
  MakeNested();
  StructureAnalyser analyser(*m_c);
  StructureObject::StructureSet handled;
  std::vector<StructureObject::RCDataForStructureObject> data;
  analyser.GetMirrorSideDataOfReference(H(0, 0), data, handled);
  ASSERT_EQ(data.size(), 2u) << "one entry for A, one for C";
  // A: its implied groups are the four images of each hole, the one of H(0,0) first.
  const auto pair = [](Reference* reference) { return reference->GetRefDefPair(); };
  EXPECT_EQ(data[0], (StructureObject::RCDataForStructureObject{
                         {pair(H(0, 0))}, {pair(H(1, 0))}, {pair(H(0, 1))}, {pair(H(1, 1))}}));
  // C: the side holding H(0,0) as one list, every reference of the other side a list of its own.
  EXPECT_EQ(data[1], (StructureObject::RCDataForStructureObject{
                         {pair(H(0, 0)), pair(H(1, 0)), pair(H(2, 0)), pair(H(3, 0))},
                         {pair(H(0, 1))},
                         {pair(H(1, 1))},
                         {pair(H(2, 1))},
                         {pair(H(3, 1))}}));
  // B was covered by A's groups (so it gave no entry), A2 and B2 by C's.
  EXPECT_EQ(handled, (StructureObject::StructureSet{m_a, m_a2, m_b, m_b2, m_c}));
  analyser.GetMirrorSideDataOfReference(H(1, 1), data, handled);
  EXPECT_TRUE(data.empty()) << "every record holding it is handled";

  EXPECT_EQ(StructureAnalyser::GetIndexOfGroupMeetingReferenceList(
                {{nullptr, H(0, 0)}, {H(2, 0)}}, H(0, 0), {{H(1, 0)}, {H(2, 0)}}),
            1)
      << "the list with a null is passed over";
  EXPECT_EQ(StructureAnalyser::GetIndexOfGroupMeetingReferenceList({{nullptr}}, H(0, 0),
                                                                   {{H(0, 0)}}),
            -1);
}

// ---- Standardising ----

class Standardising : public StructureTest {
 protected:
  // K lies flat in side 1 of C.
  void MakeFlat() {
    m_k = Make(m_px10, {H(0, 0)}, {H(1, 0)});
    m_c = Make(m_py, {H(0, 0), H(1, 0)}, {H(0, 1), H(1, 1)});
  }
  void ExpectFlat() {
    EXPECT_EQ(m_c->GetSide1Objects(), (Objects{H(0, 0), H(1, 0)}));
    EXPECT_EQ(m_c->GetSide2Objects(), (Objects{H(0, 1), H(1, 1)}));
    EXPECT_TRUE(m_k->GetStructureObjectParents().empty());
  }
  Mirror* m_k = nullptr;
};

TEST_F(Standardising, NestsAFlatMirrorWithItsReflectedImage) {
  MakeFlat();
  const size_t mirrors = m_session->GetMirrors().size();
  StructureAnalyser analyser(*m_c);
  std::vector<StructureObject*> modified, created = {m_k};
  ASSERT_TRUE(analyser.StandardiseStructure(m_session, modified, created));
  EXPECT_EQ(modified, std::vector<StructureObject*>{m_c});
  ASSERT_EQ(created.size(), 1u);
  auto* image = dynamic_cast<Mirror*>(created[0]);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(m_session->GetMirrors().size(), mirrors + 1);

  EXPECT_EQ(m_c->GetSide1Objects(), Objects{m_k});
  EXPECT_EQ(m_c->GetSide2Objects(), Objects{image});
  EXPECT_EQ(image->GetSide1Objects(), Objects{H(0, 1)});
  EXPECT_EQ(image->GetSide2Objects(), Objects{H(1, 1)});
  EXPECT_EQ(m_k->GetStructureObjectParents(), std::vector<StructureObject*>{m_c});
  std::vector<Mirror*> bound;
  H(0, 1)->GetMirrors(bound);
  EXPECT_EQ(bound, std::vector<Mirror*>{image}) << "C let go of the references it nested";

  // The image's plane: K's plane x = 10 through (10, 0, 0) reflected in y = 10.
  Reference* plane = image->GetMirrorPlaneReference();
  ASSERT_NE(plane, nullptr);
  EXPECT_NE(plane->GetEntityTag(), m_px10->GetEntityTag());
  m_geometries.push_back(plane->GetEntityTag());
  Dir normal, direction;
  Vec location;
  m_lx.PlaneAskBasis(plane->GetEntityTag(), normal, direction, location);
  EXPECT_NEAR(std::fabs(normal.x), 1, 1e-12);
  EXPECT_NEAR(location.x, 10, 1e-9);
  EXPECT_NEAR(location.y, 20, 1e-9);

  // The analyser recorded the new mirror and keeps C's lists aligned: K's plane pairs with the
  // image's.
  EXPECT_NE(analyser.GetStructureObjectData(image), nullptr);
  Symmetry planes;
  EXPECT_EQ(analyser.GetMirrorPartner(m_px10, m_c, planes), plane);
  // A fresh analyser reads the standard shape.
  StructureAnalyser fresh(*m_c);
  std::vector<Symmetry> found;
  fresh.FindMirrorSymmetriesOfReference(H(0, 0), found);
  EXPECT_EQ(found, (std::vector<Symmetry>{Sym(m_c, H(0, 0), H(0, 1)), Sym(m_k, H(0, 0), H(1, 0))}));

  // Nothing is left to do.
  std::vector<StructureObject*> again;
  EXPECT_TRUE(fresh.StandardiseStructure(m_session, modified, again));
  EXPECT_TRUE(again.empty());
}

TEST_F(Standardising, RollsBackToAMark) {
  MakeFlat();
  const size_t mirrors = m_session->GetMirrors().size();
  const int32_t mark = m_session->CreateMark();
  StructureAnalyser analyser(*m_c);
  std::vector<StructureObject*> modified, created;
  ASSERT_TRUE(analyser.StandardiseStructure(m_session, modified, created));
  ASSERT_EQ(created.size(), 1u);
  const int32_t plane = dynamic_cast<Mirror*>(created[0])->GetMirrorPlaneReference()->GetEntityTag();
  m_geometries.push_back(plane);
  m_session->RollToMark(mark);
  ExpectFlat();
  EXPECT_EQ(m_session->GetMirrors().size(), mirrors);
}

TEST_F(Standardising, ContainersAndRefusals) {
  // A single mirror: nothing to do.
  MakeFlat();
  {
    Mirror* alone = Make(m_px20, {m_px10}, {m_px30});
    StructureAnalyser single(*m_px30);
    StructureAnalyser::ContainmentMap map;
    // m_px30's structure reaches K and C through x = 10; K is held flat by C only.
    ASSERT_TRUE(single.BuildContainmentMap(map));
    for (const auto& [contained, containers] : map)
      EXPECT_EQ(containers.size(), contained->object == m_k ? 1u : 0u);
    alone->Destroy();
  }

  // Without a session nothing is made and the holder keeps its sides.
  const size_t mirrors = m_session->GetMirrors().size();
  StructureAnalyser analyser(*m_c);
  std::vector<StructureObject*> modified, created;
  EXPECT_FALSE(analyser.StandardiseStructure(nullptr, modified, created));
  EXPECT_TRUE(modified.empty());
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(m_session->GetMirrors().size(), mirrors);
  ExpectFlat();

  // A mirror holding two contained mirrors flat serves neither; one with a null side entry is
  // contained by nothing.
  Mirror* k2 = Make(m_px30, {H(2, 0)}, {H(3, 0)});
  Mirror* d = Make(m_py, {H(0, 0), H(1, 0), H(2, 0), H(3, 0)}, {H(0, 1), H(1, 1), H(2, 1), H(3, 1)});
  Mirror* gappy = Make(m_px10b, {H(0, 1), nullptr}, {H(1, 1), H(3, 1)});
  StructureAnalyser wide(*d);
  StructureAnalyser::ContainmentMap map;
  ASSERT_TRUE(wide.BuildContainmentMap(map));
  std::map<Mirror*, std::vector<StructureObject*>> containers;
  for (const auto& [contained, list] : map)
    for (StructureObjectData* container : list)
      containers[dynamic_cast<Mirror*>(contained->object)].push_back(container->object);
  EXPECT_EQ(containers.size(), 1u);
  EXPECT_EQ(containers[m_k], std::vector<StructureObject*>{m_c});
  EXPECT_EQ(containers.count(k2), 0u);
  EXPECT_EQ(containers.count(gappy), 0u);
}

}  // namespace
}  // namespace modeltest
