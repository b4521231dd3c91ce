// Chamfer identification through the model data cache on a real chamfered block whose chamfer
// the toolkit has labelled: cached answers, unders, dependants, and options the cache does not
// accept.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "finders/identify/ChamferDataObject.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// SetUp finds the block's one slanted face and the two faces it rests on by comparing normals,
// then attaches a chamfer label so that identification by label can find it. The tests put
// questions to caches made after that and read the call counters to see which answers were stored
// and which went to the toolkit. Whether an answer may be stored depends on the options: the
// session's defaults are accepted, a changed copy is not. Results are preset to the opposite of
// what is expected wherever the test must prove they were written.
class ChamferIdentificationTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::ChamferedBlock(1);
    ASSERT_NE(m_body, 0);
    for (int32_t face : fx::Faces(m_body)) {
      // The chamfer's normal is the only one off the axes.
      Dir normal;
      m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      // Counts zero components: (0, 1, 0) gives 2 and is passed over, while (0.71, 0, 0.71) gives
      // 1 and is the chamfer.
      const int onAxes =
          (std::abs(normal.x) < 1e-9) + (std::abs(normal.y) < 1e-9) + (std::abs(normal.z) < 1e-9);
      if (onAxes == 1) m_chamfer = face;
    }
    ASSERT_NE(m_chamfer, 0);
    // Its unders: the neighbours it meets at an angle that are not its end faces, i.e. the two
    // faces whose normals share a nonzero component with the chamfer's.
    Dir normal;
    m_lx.GetAnalyticData(m_chamfer, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    std::vector<int32_t> adjacent;
    // The neighbours arrive sorted and the loop keeps their order, so m_unders is sorted too; a
    // later test compares it with a sorted list.
    m_lx.FaceAskAdjacentFacesSorted(m_chamfer, adjacent);
    for (int32_t face : adjacent) {
      Dir other;
      m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &other, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      // The scalar product of the two normals separates the neighbours. With a chamfer normal of
      // (0.71, 0, 0.71), an under with (1, 0, 0) gives 0.71 and is kept, while an end face with
      // (0, 1, 0) gives 0. The absolute value makes the sense of the normals irrelevant.
      if (std::abs(other.x * normal.x + other.y * normal.y + other.z * normal.z) > 1e-6)
        m_unders.push_back(face);
    }
    ASSERT_EQ(m_unders.size(), 2u);
    // Each set is one under and points into m_unders, so exactly two must have been found before
    // their addresses are taken.
    KWM_face_list_s sets[2] = {{&m_unders[0], 1}, {&m_unders[1], 1}};
    double parameters[2] = {1.0, 1.0};
    KWM_chamfer_data_s label{2, sets, nullptr, 50641, 2, parameters, 50580, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(m_chamfer, &label, nullptr), 0);
    m_options = m_session->GetDefaultEntityIdentifyChamfersOptions();
    // The tests rely on the label just attached, so they stop here if the defaults do not look for
    // labelled chamfers.
    ASSERT_TRUE(m_options.m_identifyLabelledChamfers);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    SessionTest::TearDown();
  }

  LXUtils m_lx;
  int32_t m_body = 0, m_chamfer = 0;
  std::vector<int32_t> m_unders;
  // These values only initialise the member. SetUp replaces them with the session's defaults
  // before a test body runs.
  EntityIdentifyChamfersOptions m_options = EntityIdentifyChamfersOptions(
      ZEM::Version{}, 1e-8, false, false, true, ZEM::ChamferTypeEdgeOffset, 0.0, 0.0, -1.0, -1.0,
      -1.0, false, false);
};

// The questions build on one another in a single cache: the chamfer is identified once, then
// answered from store, and its unders are asked for in both directions.
TEST_F(ChamferIdentificationTest, LabelledChamfersAreAskedOnceAndTheirUndersKnown) {
  ModelDataCache cache(m_session);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_TRUE(cache.EntityIsChamfer(m_chamfer, m_options, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(cache.GetKWMCalls(), 1);
  EXPECT_TRUE(cache.EntityIsChamfer(m_chamfer, m_options, &result));
  EXPECT_EQ(cache.GetKWMCalls(), 1) << "the second answer comes from the cache";
  EXPECT_EQ(cache.GetCacheFullyUsedCount(), 1);

  result = ZEM::ResultTypeFailure;
  // The false answer and the result are separate: no chamfer here, but the identification
  // succeeded.
  EXPECT_FALSE(cache.EntityIsChamfer(m_unders[0], m_options, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "a face that is no chamfer is no failure";

  // The 99 must disappear, which shows that the list is replaced and not extended.
  std::vector<int32_t> unders = {99};
  EXPECT_EQ(cache.EntityGetChamferUnders(m_chamfer, m_options, unders, &result), 2);
  std::sort(unders.begin(), unders.end());
  EXPECT_EQ(unders, m_unders);
  // The list still holds the two unders from the call before, so an empty list here means that the
  // query cleared it.
  EXPECT_EQ(cache.EntityGetChamferUnders(m_unders[0], m_options, unders, &result), 0);
  EXPECT_TRUE(unders.empty()) << "a face that is no chamfer empties the list";

  for (int32_t under : m_unders) {
    SCOPED_TRACE(under);
    EXPECT_TRUE(cache.EntityIsChamferUnder(under, m_options, &result));
    std::vector<int32_t> dependent;
    std::vector<std::vector<ChamferDataUnit>> chains;
    // Asked about one under at a time, the request returns the number of chamfers found, and its
    // single chain starts with the chamfer.
    EXPECT_EQ(cache.EntityIdentifyChamfers({under}, ZEM::ChamferIdentifyType(1), m_options,
                                           &dependent, &chains, &result),
              1u);
    EXPECT_EQ(dependent, std::vector<int32_t>{m_chamfer}) << "never the entity asked about";
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0][0].GetChamferEntity(), m_chamfer);
  }
  // The relation has one direction: the chamfer rests on its unders and carries no chamfer itself.
  EXPECT_FALSE(cache.EntityIsChamferUnder(m_chamfer, m_options, &result));
}

TEST_F(ChamferIdentificationTest, TheChamferDataAnswersItsFirstQuestion) {
  // The identification behind the data object stores the answer itself; the object's first
  // question must still answer it, and as a success.
  ModelDataCache cache(m_session);
  // The data object is fetched from the cache before any question, so nothing about the chamfer
  // has been stored yet.
  ChamferDataObject* data = cache.GetChamferDataObject(m_chamfer);
  ASSERT_NE(data, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(data->IsChamfer(m_options, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ChamferDataObject* under = cache.GetChamferDataObject(m_unders[0]);
  EXPECT_TRUE(under->HasDependentChamfers(m_options, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // This is the chamfer's data again, now asked whether other chamfers rest on it. The answer is
  // no, and that still counts as a success.
  ChamferDataObject* plain = cache.GetChamferDataObject(m_chamfer);
  EXPECT_FALSE(plain->HasDependentChamfers(m_options, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
}

TEST_F(ChamferIdentificationTest, OptionsTheCacheDidNotAcceptBypassIt) {
  ModelDataCache cache(m_session);
  EntityIdentifyChamfersOptions other = m_options;
  // A difference of 1e-6 in one option is enough for the cache to refuse the options.
  other.m_offsetMin = m_options.m_offsetMin + 1e-6;
  // Two rounds are needed: a stored answer would leave the call count at 1 after the second.
  for (int round = 0; round < 2; ++round)
    EXPECT_TRUE(cache.EntityIsChamfer(m_chamfer, other, nullptr));
  EXPECT_EQ(cache.GetKWMCalls(), 2) << "each question goes to the toolkit";
  EXPECT_EQ(cache.GetChamferDataObject(m_chamfer)->TestGetIsChamferValue(), BooleanDataUnset)
      << "and nothing is written into the cache";

  // Inclusive chains are always identified, even with the accepted options.
  std::vector<int32_t> found;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(cache.EntityIdentifyChamfers({m_chamfer}, ZEM::ChamferIdentifyType(2), m_options,
                                         &found, nullptr, &result),
            1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(found, std::vector<int32_t>{m_chamfer});
}

TEST_F(ChamferIdentificationTest, CachedAnswersServeWithinRequestsUnlessChainsAreAsked) {
  ModelDataCache cache(m_session);
  // A copy is handed over, so m_unders stays as it is for the requests below, whatever the call
  // does to its list.
  std::vector<int32_t> plain = m_unders;
  EXPECT_EQ(cache.PrePopulateCacheWithKnownNonChamfers(plain), 2);
  std::vector<int32_t> found = {42};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // Both faces are already known to be no chamfers, so the request finishes without a toolkit call
  // and still empties the list that held 42.
  EXPECT_EQ(cache.EntityIdentifyChamfers(m_unders, ZEM::ChamferIdentifyTypeWithinEntities,
                                         m_options, &found, nullptr, &result),
            0u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(cache.GetCacheFullyUsedCount(), 1);
  EXPECT_EQ(cache.GetKWMCalls(), 0);

  // A cached chamfer answers a plain question; asked with chains, the labelled-only options
  // have no record of it and identify it again.
  ASSERT_TRUE(cache.EntityIsChamfer(m_chamfer, m_options, &result));
  EXPECT_EQ(cache.GetKWMCalls(), 1);
  EXPECT_EQ(cache.EntityIdentifyChamfers({m_chamfer}, ZEM::ChamferIdentifyTypeWithinEntities,
                                         m_options, &found, nullptr, &result),
            1u);
  // The count stays at 1 because a plain request within the entities is served by the answer just
  // learnt; the same request with chains raises it to 2.
  EXPECT_EQ(cache.GetKWMCalls(), 1);
  std::vector<std::vector<ChamferDataUnit>> chains;
  EXPECT_EQ(cache.EntityIdentifyChamfers({m_chamfer}, ZEM::ChamferIdentifyTypeWithinEntities,
                                         m_options, &found, &chains, &result),
            1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(cache.GetKWMCalls(), 2);
  ASSERT_EQ(chains.size(), 1u);
  ASSERT_EQ(chains[0].size(), 1u);
  EXPECT_EQ(chains[0][0].GetChamferEntity(), m_chamfer);
  EXPECT_EQ(cache.GetCallIdentifyKnownChamferCount(), 0) << "no geometric record to ask for";

  // Both unders at once: the chamfer resting on them once, neither under itself.
  ModelDataCache fresh(m_session);
  // A new cache is used because the first already holds answers about these faces. Both unders
  // carry the same chamfer, yet it is counted and listed once.
  EXPECT_EQ(fresh.EntityIdentifyChamfers(m_unders, ZEM::ChamferIdentifyTypeDependants, m_options,
                                         &found, nullptr, &result),
            1u);
  EXPECT_EQ(found, std::vector<int32_t>{m_chamfer});
  for (int32_t under : m_unders)
    EXPECT_TRUE(fresh.GetChamferDataObject(under)->HasDependentChamfersDataPopulated())
        << "each under of the found chamfer learnt it carries one";
  // Taken after the request, so the next check measures the one question that follows.
  const int calls = fresh.GetKWMCalls();
  EXPECT_TRUE(fresh.EntityIsChamferUnder(m_unders[1], m_options, &result))
      << "carrying one is no list of them: asked again";
  EXPECT_EQ(fresh.GetKWMCalls(), calls + 1);
}

// One cache is shared by all the cases, so anything stored by a failed request would show up in a
// later case or in the checks after the loop.
TEST_F(ChamferIdentificationTest, AToolkitFailureIsReportedAndNotCached) {
  // A face given twice makes the toolkit refuse the request.
  ModelDataCache cache(m_session);
  // The copy differs only in also asking for geometric chamfers, so its case shows that a failed
  // label request ends the work before that search.
  EntityIdentifyChamfersOptions geometric = m_options;
  geometric.m_findGeometricChamfers = true;
  struct Case {
    const char* what;
    ZEM::ChamferIdentifyType type;
    std::vector<int32_t> entities;
    EntityIdentifyChamfersOptions* options;
  };
  for (const Case& c : {Case{"within, labelled only",
                             ZEM::ChamferIdentifyTypeWithinEntities,
                             {m_chamfer, m_chamfer},
                             &m_options},
                        Case{"within, the geometric search after it",
                             ZEM::ChamferIdentifyTypeWithinEntities,
                             {m_chamfer, m_chamfer},
                             &geometric},
                        Case{"dependants",
                             ZEM::ChamferIdentifyTypeDependants,
                             {m_unders[0], m_unders[0]},
                             &m_options}}) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> found;
    std::vector<std::vector<ChamferDataUnit>> chains;
    // Preset to success, so the failure expected below must have been written by the request.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(
        cache.EntityIdentifyChamfers(c.entities, c.type, *c.options, &found, &chains, &result), 0u);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(chains.empty());
  }
  EXPECT_EQ(cache.GetCallFeatureFindGeometricChamfersCount(), 0)
      << "nothing is searched once the toolkit has failed";
  // Neither the chamfer nor the under may hold data, since a failed request says nothing about
  // either.
  EXPECT_FALSE(cache.GetChamferDataObject(m_chamfer)->HasChamferDataPopulated());
  EXPECT_FALSE(cache.GetChamferDataObject(m_unders[0])->HasDependentChamfersDataPopulated());
  // Each of the three cases reached the toolkit once. The good question after them makes the
  // fourth call and gets the right answer, so the failures left no trace.
  EXPECT_EQ(cache.GetKWMCalls(), 3);
  EXPECT_TRUE(cache.EntityIsChamfer(m_chamfer, m_options, nullptr));
  EXPECT_EQ(cache.GetKWMCalls(), 4) << "the next question goes to the toolkit";
}

}  // namespace
}  // namespace modeltest
