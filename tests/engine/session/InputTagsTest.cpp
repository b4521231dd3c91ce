// Input tag registration: every overload, given faces of two bodies in two partitions, a dead
// tag, 0 and a tag of the session's own partition, records each body once and rolls each
// partition once, never the session's own.
#include <functional>

#include "../model/base/ModelTestSupport.h"
#include "api/ImplementationFrame.h"
#include "kernel/LXUtils.h"
#include "model/base/RollbackManager.h"
#include "session/ImplementationSupport.h"

namespace modeltest {
namespace {

// Places two blocks in two partitions of their own, then feeds their face tags, mixed with tags
// that must be ignored, to each input overload and compares the seen bodies and rolling
// partitions. The first test repeats this for each kind of input on a fresh session, because both
// records accumulate in the session. The second goes through the frame and shows that its keep
// flag decides whether anything is registered. The blocks are made in SetUp and serve all the
// sessions a test creates.
class InputTagsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    LXUtils lx;
    // Kept so that the current partition can be put back once the blocks are made; otherwise later
    // work would land in the second block's partition.
    const int32_t initial = lx.GetCurrentPartition();
    for (int i = 0; i < 2; ++i) {
      m_partitions[i] = lx.PartitionCreateEmpty();
      lx.PartitionSetCurrent(m_partitions[i]);
      m_bodies[i] = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(100.0 * i, 0, 0));
      m_faces[i] = zem::fixtures::Faces(m_bodies[i]);
    }
    const LX_TAG_t gone = zem::fixtures::Block();
    // The face tag is read before its block is deleted, which leaves a tag that no longer names an
    // entity.
    m_dead = zem::fixtures::Faces(gone).front();
    lx.EntityDelete(gone);
    lx.PartitionSetCurrent(initial);
  }
  void TearDown() override {
    LXUtils lx;
    // The blocks are deleted before the base class tears down.
    for (int32_t body : m_bodies) lx.EntityDelete(body);
    SessionTest::TearDown();
  }
  std::vector<int32_t> Rolling() const {
    std::vector<int32_t> partitions;
    m_session->GetRollbackManager()->GetRollingPartitions(partitions);
    return partitions;
  }
  // A face of each body, twice, among tags that register nothing: 0, a dead face and an item of
  // the session's own partition.
  ZEM::Array<int> Tags(int32_t ownItem) const {
    ZEM::Array<int> tags;
    for (int tag : {0, m_faces[0][0], m_dead, m_faces[1][1], m_faces[0][2], ownItem,
                    m_faces[1][0]})
      tags.Add(tag);
    return tags;
  }

  int32_t m_partitions[2] = {0, 0};
  int32_t m_bodies[2] = {0, 0};
  std::vector<LX_TAG_t> m_faces[2];
  int32_t m_dead = 0;
};

TEST_F(InputTagsTest, EveryOverloadSeesEachBodyOnceAndRollsEachPartitionOnce) {
  // Each overload is given a fresh session; its own item is fed to it first.
  const ZEM::Array<int> tags = Tags(0);
  ZEM::Array<ZEM::Array<int>> nested;
  // An empty inner array comes first, so the walk must go on past it to reach the tags.
  nested.Add(ZEM::Array<int>());
  nested.Add(tags);
  ZEM::BlendData blend;
  // The blend face is dead, so the bodies can only be found through the unders. The chamfer below
  // does the same with 0 as its face.
  blend.SetBlendFace(m_dead);
  blend.SetBlendUnders(nested);
  ZEM::ChamferData chamfer;
  chamfer.SetChamferFace(0);
  chamfer.SetUnders(nested);
  ZEM::FeatureData feature;
  feature.SetFaces(tags);
  // The dead tag fills the single-tag argument, leaving the array to supply both bodies.
  ZEM::LaminarEdgeControlData laminar(m_dead, tags, 1.0, ZEM::EdgeSenseType());
  ZEM::Array<ZEM::BlendCapData> caps;
  ZEM::Array<ZEM::OffsetDirectionData> directions;
  ZEM::Array<ZEM::TagIndexPair> pairs;
  // These three kinds hold one tag per element, so the tag list is spread over seven elements of
  // each.
  for (int i = 0; i < tags.GetSize(); ++i) {
    ZEM::BlendCapData cap;
    cap.SetBlendTag(tags.GetAt(i));
    caps.Add(cap);
    ZEM::OffsetDirectionData direction;
    direction.SetEntityTag(tags.GetAt(i));
    directions.Add(direction);
    pairs.Add(ZEM::TagIndexPair(tags.GetAt(i), i));
  }
  // Wraps one item in an array of its own type; decay_t strips the const and the reference that
  // decltype reports.
  auto arrayOf = [](const auto& item) {
    ZEM::Array<std::decay_t<decltype(item)>> array;
    array.Add(item);
    return array;
  };
  ZEM::Array<ZEM::Array<ZEM::ChamferData>> chamferGroups;
  chamferGroups.Add(arrayOf(chamfer));

  const std::pair<const char*, std::function<void(ImplementationSupport&)>> inputs[] = {
      {"tags one by one", [&](ImplementationSupport& s) {
         for (int i = 0; i < tags.GetSize(); ++i) s.ProcessInputLithocoreTags(tags.GetAt(i));
       }},
      {"tag array", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(tags); }},
      {"array of tag arrays", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(nested); }},
      {"blend", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(blend); }},
      {"blends", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(arrayOf(blend)); }},
      {"chamfer", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(chamfer); }},
      {"chamfers", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(arrayOf(chamfer)); }},
      {"chamfer groups", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(chamferGroups); }},
      {"blend caps", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(caps); }},
      {"feature", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(feature); }},
      {"features", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(arrayOf(feature)); }},
      {"laminar edge", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(laminar); }},
      {"laminar edges", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(arrayOf(laminar)); }},
      {"offset directions", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(directions); }},
      {"tag index pairs", [&](ImplementationSupport& s) { s.ProcessInputLithocoreTags(pairs); }},
  };
  const std::set<ZEMBody> bodies{ZEMBody(m_bodies[0]), ZEMBody(m_bodies[1])};
  std::vector<int32_t> partitions{m_partitions[0], m_partitions[1]};
  // Vectors compare in order, so the expected partitions are sorted to match the ascending list
  // the rollback manager gives.
  std::sort(partitions.begin(), partitions.end());
  for (const auto& [what, feed] : inputs) {
    Interaction* fresh = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
    // The swap makes the fixture's helpers, which read m_session, look at the new session, while
    // the variable fresh holds the fixture's own until the swap back.
    std::swap(fresh, m_session);
    // Without a session, the same input must be accepted and leave no trace in the current one.
    ImplementationSupport none(nullptr);
    feed(none);
    EXPECT_TRUE(m_session->TestGetSeenBodies().empty()) << what;
    ImplementationSupport support(m_session);
    support.ProcessInputLithocoreTags(m_session->GetTag());
    EXPECT_TRUE(Rolling().empty()) << what << ": the session's own partition";
    feed(support);
    EXPECT_EQ(m_session->TestGetSeenBodies(), bodies) << what;
    EXPECT_EQ(Rolling(), partitions) << what;
    // The second feed meets bodies and partitions already recorded and must not list a partition
    // twice.
    feed(support);
    EXPECT_EQ(Rolling(), partitions) << what << ", given twice";
    // Swapping back before Destroy matters: it ends the temporary session and leaves the fixture's
    // own for the next round and for TearDown.
    std::swap(fresh, m_session);
    fresh->Destroy();
  }
}

TEST_F(InputTagsTest, TheFrameRegistersInputsOnlyWithoutTheKeepByte) {
  // True has to come first. Both rounds share one session, and the two bodies recorded by the
  // false round would still be there to break the expected 0.
  for (bool keep : {true, false}) {
    ZEM::SessionHandle handle;
    handle.tag = m_session->GetTag();
    handle.keep = keep;
    ImplementationFrame frame(&handle);
    ImplementationSupport inputs = frame.Inputs();
    inputs.ProcessInputLithocoreTags(Tags(m_session->GetTag()));
    EXPECT_EQ(m_session->TestGetSeenBodies().size(), keep ? 0u : 2u) << keep;
  }
}

}  // namespace
}  // namespace modeltest
