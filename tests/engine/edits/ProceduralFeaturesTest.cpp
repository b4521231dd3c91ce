// The host removes and recreates its complex and rigid procedural features through the
// callbacks it registered: the order of the calls, the host's refusals and an abort, features
// that must go first or be kept, the mappings the host fills during a call, and the successors
// of rigid features the host remade.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <tuple>

#include "FeatureDependencySupport.h"
#include "configure/base/FeatureProcedureRecreateCallbackInformation.h"
#include "edits/FeatureBodyId.h"
#include "edits/MappingData.h"
#include "edits/Model.h"

namespace modeltest {
namespace {

using Definitions = ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>;

// What the scripted host was asked and what it does.
struct Host {
  // The callbacks are plain functions and cannot reach the fixture, so they find the session's
  // tagged entities through this pointer. It must be set before an operation runs.
  Interaction* session = nullptr;
  std::vector<std::tuple<int, int, int>> calls;  // feature, body, identifier
  // Compared with the feature's tag in the complex callbacks. The rigid callbacks get all
  // definitions in one call and refuse it for any value other than 0.
  int refuse = 0;                                 // the feature whose call fails
  // When set, Remove really deletes the feature; otherwise it only logs the call, and the features
  // stay for a second run in the same test.
  bool deleteFeatures = false;
  bool destroyMappings = false;
  // A first value of 0 means that nothing is added.
  std::pair<int, int> entry{0, 0};  // added to the changed-tag (or recreate) mapping
  // The late-binding tag, then the changed-tag one, of the latest Remove call; each call
  // overwrites them.
  std::vector<int> mappingTags;
  std::vector<int> remade;           // rigid recreate: the features made anew
  std::vector<int> identifiersToRemake;
  // Noted during the call, because the test can look at the result only after the operation has
  // returned.
  bool transformsEmpty = false;
};
// Shared by the callbacks and the tests. SetUp replaces it whole, so no calls or refusals carry
// over from one test to the next.
Host s_host;

// Null when the tag names nothing or an object of another class. The tests also use it after an
// operation to show that a mapping no longer exists.
MappingData* Mapping(int tag) {
  return dynamic_cast<MappingData*>(
      s_host.session->GetTagManager()->FindTaggedEntityFromTag(tag));
}

ZEM::FeatureProcedureCallbackStatus Answer(int feature) {
  return feature == s_host.refuse ? ZEM::FeatureProcedureCallbackStatusRefused
                                  : ZEM::FeatureProcedureCallbackStatusSuccess;
}

// The call is logged first, so a refused feature shows up in the log too. The entry is added
// before the mappings are destroyed, which lets a test show that an entry is lost with its
// mapping. A refused feature is never deleted.
ZEM::FeatureProcedureCallbackStatus Remove(int session, int feature, int body, int identifier,
                                           int lateBinding, int changedTags) {
  EXPECT_EQ(session, s_host.session->GetTag());
  s_host.calls.emplace_back(feature, body, identifier);
  s_host.mappingTags = {lateBinding, changedTags};
  if (MappingData* mapping = Mapping(changedTags); mapping != nullptr && s_host.entry.first != 0)
    mapping->AddEntry(s_host.entry.first, s_host.entry.second, true);
  if (s_host.destroyMappings) {
    // Each mapping is looked up by its tag right before it is destroyed, so one that is missing is
    // simply passed over.
    if (MappingData* mapping = Mapping(lateBinding)) mapping->Destroy();
    if (MappingData* mapping = Mapping(changedTags)) mapping->Destroy();
  }
  if (s_host.deleteFeatures && feature != s_host.refuse) KWM_FEAT_delete(feature);
  return Answer(feature);
}

// Adds the entry at each call, also when the feature is then refused: two features with the entry
// {7, 8} add it twice.
ZEM::FeatureProcedureCallbackStatus Recreate(int session, int feature, int body, int identifier,
                                             int mapping) {
  EXPECT_EQ(session, s_host.session->GetTag());
  s_host.calls.emplace_back(feature, body, identifier);
  if (MappingData* found = Mapping(mapping); found != nullptr && s_host.entry.first != 0)
    found->AddEntry(s_host.entry.first, s_host.entry.second, true);
  return Answer(feature);
}

// Every definition, group by group; refused when the host is told to.
ZEM::FeatureProcedureCallbackStatus LogDefinitions(const Definitions& definitions) {
  // The log is flat: groups in order, and within a group the order in which the definitions were
  // handed over. The tests read the engine's ordering from it.
  for (int g = 0; g < definitions.GetSize(); ++g)
    for (int i = 0; i < definitions[g].GetSize(); ++i) {
      const ZEM::FeatureDefinitionData& d = definitions[g][i];
      s_host.calls.emplace_back(d.GetFeatureTag(), d.GetBody(), d.GetFeatureId());
    }
  // The answer holds for the whole call, and everything is logged before a refusal is given.
  return s_host.refuse != 0 ? ZEM::FeatureProcedureCallbackStatusRefused
                            : ZEM::FeatureProcedureCallbackStatusSuccess;
}

ZEM::FeatureProcedureCallbackStatus RigidRemove(int, const Definitions& definitions, int third) {
  EXPECT_EQ(third, 0);
  return LogDefinitions(definitions);
}

// The last argument is the tag of an information object that can be looked up while the call runs.
// Whether its transform map is empty is kept in s_host for the test to read afterwards.
ZEM::FeatureProcedureCallbackStatus RigidRecreate(int, const Definitions& definitions,
                                                  int information) {
  auto* found = dynamic_cast<FeatureProcedureRecreateCallbackInformation*>(
      s_host.session->GetTagManager()->FindTaggedEntityFromTag(information));
  EXPECT_NE(found, nullptr);
  if (found != nullptr) s_host.transformsEmpty = found->GetFeatureTagToXformMap().empty();
  return LogDefinitions(definitions);
}

// Runs the model's removal and recreation of procedural features against the scripted host in
// s_host. A test makes its features on the faces of a block, registers callbacks, sets what the
// host shall do, and then compares the logged calls and the returned containers.
class ProceduralFeaturesTest : public FeatureDependencyTest {
 protected:
  void SetUp() override {
    FeatureDependencyTest::SetUp();
    // Reset first and given the session second, since the assignment clears the pointer.
    s_host = Host();
    s_host.session = m_session;
  }
  void TearDown() override {
    // The abort setting is static data and outlives the fixture; one test sets it to 2, which
    // would otherwise reach the tests after it.
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionRigidFeatureRemoveLoop, 0);
    FeatureDependencyTest::TearDown();
  }
  // Not part of SetUp, because one test needs a session without callbacks. The rigid callbacks are
  // registered separately by the tests that use them.
  void Register() {
    m_session->SetComplexProceduralFeatureCallbacks(&Remove, &Recreate, nullptr, nullptr);
  }
  // The features in the order the host was asked, repeats included.
  std::vector<int> Called() const {
    std::vector<int> features;
    for (const auto& call : s_host.calls) features.push_back(std::get<0>(call));
    return features;
  }
  // The index of a face of the block next to face i.
  int Neighbour(int i) {
    // Takes the first of the adjacent faces the toolkit reports and returns its position in
    // m_faces, or -1 when there is none or it is not in that list.
    int count = 0;
    LX_TAG_t* found = nullptr;
    EXPECT_EQ(LX_FACE_ask_faces_adjacent(m_faces[i], nullptr, &count, &found), 0);
    const std::vector<LX_TAG_t> faces = zem::fixtures::Take(count, found);
    for (size_t j = 0; j < m_faces.size(); ++j)
      if (!faces.empty() && m_faces[j] == faces.front()) return static_cast<int>(j);
    return -1;
  }
  bool BodyValid() { return LXT_validate(m_block, nullptr) == 0; }
};

TEST_F(ProceduralFeaturesTest, WithoutCallbacksTheComplexOperationsAnswer38AndTheRigidOnes0) {
  const int k = Complex(1, {0});
  // An empty list succeeds even with no callback registered; the missing callback matters only
  // once there is a feature to remove.
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {}, {}, true),
            ZEM::ResultTypeSuccess)
      << "nothing to remove";
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {}, {FeatureBodyId(k)}, true),
            ZEM::ResultTypeHostCallbackMissing);
  EXPECT_EQ(Model::RecreateComplexProceduralFeatures(m_session, {FeatureBodyId(k)}, nullptr),
            ZEM::ResultTypeHostCallbackMissing);
  Definitions definitions;
  // The rigid removal succeeds without a host and hands back no definitions, so the recreation
  // that follows has nothing to do either.
  EXPECT_EQ(Model::RemoveRigidFeatures(m_session, {{k}}, {}, definitions),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(definitions.GetSize(), 0);
  std::map<int, int> successors;
  EXPECT_EQ(Model::RecreateRigidFeatures(m_session, nullptr, definitions, successors),
            ZEM::ResultTypeSuccess);
  // Whatever the operations set up for their run must be undone when they return, also on the
  // paths that ended with an error.
  EXPECT_EQ(Model::TestGuardCount(), 0u);
  EXPECT_FALSE(Model::TestCallbacksArmed());
}

TEST_F(ProceduralFeaturesTest, TheHostRemovesFromTheLastFeatureToTheFirstOnceEach) {
  const int a = Complex(11, {0});
  const int b = Complex(12, {1});
  Register();
  s_host.deleteFeatures = true;
  s_host.entry = {5, 6};
  // The three containers start with contents of their own, to show which are replaced and which
  // are left alone: 1 to 1 stays, while 9 to 9 and 42 go.
  std::multimap<int, int> late{{1, 1}};
  std::multimap<int, int> changed{{9, 9}};
  std::set<int> removed{42};
  // The list a, a, b leads to two calls, b and then a. Each call adds 5 to 6, yet the pair comes
  // out once in changed.
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(
                m_session, {}, {FeatureBodyId(a), FeatureBodyId(a), FeatureBodyId(b)}, true,
                &late, &changed, nullptr, nullptr, &removed),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(Called(), (std::vector<int>{b, a})) << "a listed twice is removed once";
  EXPECT_EQ(s_host.calls.front(), std::make_tuple(b, static_cast<int>(m_block), 12));
  EXPECT_EQ(removed, (std::set<int>{a, b}));
  EXPECT_EQ(late, (std::multimap<int, int>{{1, 1}})) << "the host bound nothing late";
  EXPECT_EQ(changed, (std::multimap<int, int>{{5, 6}})) << "replaced by the host's entries";
  // These are the tags of the last call, the one for a.
  EXPECT_EQ(Mapping(s_host.mappingTags[0]), nullptr) << "the mappings live for the call only";
  EXPECT_EQ(Mapping(s_host.mappingTags[1]), nullptr);
  EXPECT_TRUE(BodyValid());
  EXPECT_EQ(Model::TestGuardCount(), 0u);
}

TEST_F(ProceduralFeaturesTest, ARefusalOrAnAbortStopsTheRemoval) {
  const int a = Complex(11, {0});
  const int b = Complex(12, {1});
  const int c = Complex(13, {2});
  Register();
  s_host.refuse = b;
  std::set<int> removed;
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(
                m_session, {}, {FeatureBodyId(a), FeatureBodyId(b), FeatureBodyId(c)}, false,
                nullptr, nullptr, nullptr, nullptr, &removed),
            ZEM::ResultTypeHostCallbackFailed);
  // Going from last to first, c is removed, b refuses and a is never asked. Only c counts as
  // removed, although the host was called for b as well.
  EXPECT_EQ(Called(), (std::vector<int>{c, b}));
  EXPECT_EQ(removed, (std::set<int>{c}));

  // The host deleted nothing in the first half, so a and b are still there for the second run.
  s_host.calls.clear();
  s_host.refuse = 0;
  // With 2 the host is still asked for b, and the operation ends before it asks for a.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionRigidFeatureRemoveLoop, 2);
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {},
                                                   {FeatureBodyId(a), FeatureBodyId(b)}, false),
            ZEM::ResultTypeAborted);
  EXPECT_EQ(Called(), (std::vector<int>{b})) << "noticed between two callbacks";
}

TEST_F(ProceduralFeaturesTest, FeaturesTiedToTheCandidatesMustGoFirstOrBeKept) {
  const int candidate = Rigid(1, {0});
  const int tied = Complex(2, {Neighbour(0)});
  int other = -1;
  // Keeps the highest index from 1 to 5 that is not the neighbour: 5, or 4 when the neighbour is
  // 5. Face 0 is left out because the candidate sits on it.
  for (int i = 1; i < 6; ++i)
    if (i != Neighbour(0)) other = i;
  const int c = Complex(3, {other});
  Register();
  std::vector<int> candidates{candidate};
  std::vector<FeatureBodyId> added;
  // The tied feature is in neither list, so the operation stops with a conflict and reports it in
  // added, for the caller to add to the removal.
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {}, {FeatureBodyId(c)}, false,
                                                   nullptr, nullptr, &candidates, &added),
            ZEM::ResultTypeFeatureRecreateConflict);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added.front().feature, tied);
  EXPECT_EQ(added.front().body.GetTag(), m_block);
  EXPECT_EQ(added.front().identifier, 2);
  EXPECT_TRUE(s_host.calls.empty()) << "the host is not asked for c";

  // Now the tied feature is listed as one to keep. The result reads as a failed callback, but the
  // host was not called at all.
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {tied}, {FeatureBodyId(c)}, false,
                                                   nullptr, nullptr, &candidates, nullptr),
            ZEM::ResultTypeHostCallbackFailed);
  EXPECT_TRUE(s_host.calls.empty());

  // Listed for removal itself, the tied feature is no obstacle.
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(
                m_session, {}, {FeatureBodyId(tied), FeatureBodyId(c)}, false, nullptr, nullptr,
                &candidates, nullptr),
            ZEM::ResultTypeSuccess);
  // The call order follows the features, last one first, and not the list, which names the tied
  // feature before c.
  EXPECT_EQ(Called(), (std::vector<int>{c, tied}));
}

TEST_F(ProceduralFeaturesTest, MappingsTheHostDestroysCountAsEmpty) {
  const int a = Complex(11, {0});
  Register();
  s_host.entry = {5, 6};
  // The host adds 5 to 6 and then destroys both mappings within the same call, so the entry has
  // nowhere to be read from afterwards.
  s_host.destroyMappings = true;
  std::multimap<int, int> changed{{9, 9}};
  std::map<int, std::vector<int>> mapped;
  EXPECT_EQ(Model::RemoveComplexProceduralFeatures(m_session, {}, {FeatureBodyId(a)}, true,
                                                   nullptr, &changed, nullptr, nullptr, nullptr,
                                                   &mapped),
            ZEM::ResultTypeSuccess);
  // The old pair 9 to 9 is gone as well: the container is replaced even when there is nothing to
  // put in.
  EXPECT_TRUE(changed.empty());
  // The index operator makes an empty list when a has no entry, so this holds with or without one.
  EXPECT_TRUE(mapped[a].empty());
}

TEST_F(ProceduralFeaturesTest, RecreationGoesInListOrderAndHandsBackTheHostsLabels) {
  const int a = Complex(11, {0});
  const int b = Complex(12, {1});
  Register();
  s_host.entry = {7, 8};
  std::multimap<int, int> labels{{1, 2}};
  EXPECT_EQ(Model::RecreateComplexProceduralFeatures(m_session,
                                                     {FeatureBodyId(a), FeatureBodyId(b)}, &labels),
            ZEM::ResultTypeSuccess);
  // List order, the reverse of how removal would take the same two features.
  EXPECT_EQ(Called(), (std::vector<int>{a, b}));
  // One pair from each of the two calls, since a multimap keeps equal pairs; the pair 1 to 2 from
  // before the call is gone.
  EXPECT_EQ(labels, (std::multimap<int, int>{{7, 8}, {7, 8}}));

  s_host.calls.clear();
  s_host.refuse = a;
  EXPECT_EQ(Model::RecreateComplexProceduralFeatures(m_session,
                                                     {FeatureBodyId(a), FeatureBodyId(b)}, nullptr),
            ZEM::ResultTypeHostCallbackFailed);
  // The refusal of a ends the run before b is asked. A null label container is accepted here.
  EXPECT_EQ(Called(), (std::vector<int>{a}));
}

TEST_F(ProceduralFeaturesTest, RigidFeaturesGoToTheHostGroupByGroupLastFeatureFirst) {
  const int a = Rigid(21, {0});
  const int b = Rigid(22, {1}, {0});
  const int c = Rigid(23, {2});
  m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(&RigidRemove, &RigidRecreate);
  Definitions definitions;
  EXPECT_EQ(Model::RemoveRigidFeatures(m_session, {{a, b}, {c}}, {}, definitions),
            ZEM::ResultTypeSuccess);
  ASSERT_EQ(definitions.GetSize(), 2);
  EXPECT_EQ(definitions[0].GetSize(), 2);
  // The groups keep their order and each is turned round inside: {a, b}, {c} reaches the host as
  // b, a, c.
  EXPECT_EQ(Called(), (std::vector<int>{b, a, c}));
  EXPECT_EQ(s_host.calls.front(), std::make_tuple(b, static_cast<int>(m_block), 22));

  // 1 is not meant as a feature here; any value other than 0 makes the rigid callback refuse the
  // whole call.
  s_host.refuse = 1;
  EXPECT_EQ(Model::RemoveRigidFeatures(m_session, {{a}}, {}, definitions),
            ZEM::ResultTypeHostCallbackFailed);
  EXPECT_EQ(Model::TestGuardCount(), 0u);
  EXPECT_FALSE(Model::TestCallbacksArmed());
}

TEST_F(ProceduralFeaturesTest, ARigidFeatureTheHostRemadeIsMappedToItsSuccessor) {
  const int a = Rigid(21, {0});
  const int twinA = Rigid(22, {1});
  const int twinB = Rigid(22, {2});
  m_session->SetRigidProceduralFeatureRemoveRecreateCallbacks(&RigidRemove, &RigidRecreate);
  Definitions definitions;
  // This call fills the definitions the recreation works from, so it has to come before a is
  // deleted. RigidRemove only logs, which is why the test deletes the feature itself.
  ASSERT_EQ(Model::RemoveRigidFeatures(m_session, {{a}, {twinA}}, {}, definitions),
            ZEM::ResultTypeSuccess);
  // The host removes a and makes it anew, with the same identifier.
  ASSERT_EQ(KWM_FEAT_delete(a), 0);
  const int again = Rigid(21, {0});
  // With an equal tag the successor map could not show that a was replaced.
  ASSERT_NE(again, a);
  // The pair 1 to 1 is there to show that the map is replaced and not added to.
  std::map<int, int> successors{{1, 1}};
  s_host.calls.clear();
  EXPECT_EQ(Model::RecreateRigidFeatures(m_session, nullptr, definitions, successors),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(s_host.transformsEmpty) << "nothing moved without a solve";
  EXPECT_EQ(successors, (std::map<int, int>{{a, again}}))
      << "the twins share an identifier: no successor for " << twinB;
  EXPECT_EQ(Model::TestGuardCount(), 0u);
}

}  // namespace
}  // namespace modeltest
