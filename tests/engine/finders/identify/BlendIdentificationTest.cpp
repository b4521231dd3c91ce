// Blend identification through the model data cache on real filleted, chamfered and labelled
// blocks: what the cache answers without the toolkit, what it learns, which reported blends
// the engine refuses, and the single-entity blend queries.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Queries about one fillet of radius 2 are put to model data caches, whose call counters tell a
// stored answer from a new toolkit call. SetUp sorts the body's faces into the fillet and the
// planes by surface code and records the fillet's neighbours. A cache keeps what it has learnt, so
// tests make another one when they need counters at zero or have changed the labels on the body.
// Output variables often start with an odd value such as 7 or -7.0, to show whether a refused
// query wrote to them.
class BlendIdentificationTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::FilletedBlock(2);
    ASSERT_NE(m_body, 0);
    for (int32_t face : fx::Faces(m_body)) {
      // Only the returned surface code is wanted, so every output is null. A face with code 4002
      // becomes m_fillet; for the others alone a new element is appended to m_planes, as just the
      // chosen branch of the conditional is evaluated.
      const int32_t surface = m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
      (surface == 4002 ? m_fillet : m_planes.emplace_back()) = face;
    }
    ASSERT_NE(m_fillet, 0);
    m_lx.FaceAskAdjacentFacesSorted(m_fillet, m_unders);
    ASSERT_EQ(m_unders.size(), 4u) << "two unders and the two end faces";
  }
  void TearDown() override {
    // The body is deleted while the session is still up.
    m_lx.EntityDelete(m_body);
    SessionTest::TearDown();
  }
  // The planar faces the fillet is tangent to: those the toolkit names as its unders.
  std::vector<int32_t> Unders(ModelDataCache& cache) {
    std::vector<int32_t> unders;
    // The query's own answer is not looked at, so a caller has to judge by the list. Sorting gives
    // a fixed order, whatever order the cache reports.
    cache.EntityGetBlendUnders(m_fillet, unders);
    std::sort(unders.begin(), unders.end());
    return unders;
  }

  LXUtils m_lx;
  int32_t m_body = 0, m_fillet = 0;
  // m_unders holds all four neighbours of the fillet, end faces included, while Unders() returns
  // just the two it rests on.
  std::vector<int32_t> m_planes, m_unders;
};

// A single cache serves the whole test, so the order of the questions matters: the first about the
// fillet costs one toolkit call and counts as not served by the cache, the second raises the fully
// used count and leaves the calls at 1.
TEST_F(BlendIdentificationTest, TheCacheAnswersWhatItLearntWithoutTheToolkit) {
  ModelDataCache cache(m_session);
  EXPECT_TRUE(cache.EntityIsBlend(m_fillet));
  EXPECT_EQ(cache.GetKWMCalls(), 1);
  EXPECT_EQ(cache.GetCacheNotUsedCount(), 1);
  EXPECT_TRUE(cache.EntityIsBlend(m_fillet));
  EXPECT_EQ(cache.GetKWMCalls(), 1) << "asked twice, the toolkit is called once";
  EXPECT_EQ(cache.GetCacheFullyUsedCount(), 1);

  // The start value is one no blend could have, so a radius that was written can be told from one
  // left alone.
  double radius = -7.0;
  EXPECT_TRUE(cache.EntityGetBlendRadius(m_fillet, radius));
  EXPECT_DOUBLE_EQ(radius, 2.0);
  radius = -7.0;
  EXPECT_FALSE(cache.EntityGetBlendRadius(m_planes[0], radius));
  EXPECT_EQ(radius, -7.0) << "a face that is no blend leaves the radius alone";

  const std::vector<int32_t> unders = Unders(cache);
  ASSERT_EQ(unders.size(), 2u);
  // The relation is checked from both ends: each under the fillet names must be one of its
  // neighbours, and must in turn name the fillet as the blend depending on it.
  for (int32_t under : unders) {
    SCOPED_TRACE(under);
    EXPECT_NE(std::find(m_unders.begin(), m_unders.end(), under), m_unders.end());
    std::vector<int32_t> dependent;
    EXPECT_TRUE(cache.EntityGetDependentBlends(under, dependent));
    EXPECT_EQ(dependent, std::vector<int32_t>{m_fillet}) << "never the face asked about";
    EXPECT_TRUE(cache.EntityIsBlendUnder(under));
  }
  // No other blend rests on the fillet, so the answer is false and the list stays empty.
  std::vector<int32_t> none;
  EXPECT_FALSE(cache.EntityGetDependentBlends(m_fillet, none));
  EXPECT_TRUE(none.empty());

  // Earlier questions may have added calls, so the count is taken here and the later checks are
  // relative to it.
  const int calls = cache.GetKWMCalls();
  EXPECT_FALSE(cache.EntityIsBlend(fx::Vertices(m_body)[0]));
  EXPECT_FALSE(cache.EntityIsBlend(m_body));
  EXPECT_EQ(cache.GetKWMCalls(), calls) << "vertices and bodies are not identified";

  // Chains cannot come from the cache: the cached blend is identified again.
  BlendChainDataUnit chains;
  std::vector<int32_t> blends;
  std::vector<double> radii;
  // Starting from failure proves that the request itself writes the success.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  KWMIdentifyBlendsOptions& defaults = cache.GetOrMakeDefaultIdentifyBlendsOptions();
  EXPECT_EQ(cache.FaceIdentifyBlends(defaults, {m_fillet}, ZEM::BlendIdentifyType(5), &chains,
                                     &blends, &radii, &result),
            1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(cache.GetCacheSemiUsedCount(), 1);
  EXPECT_EQ(cache.GetKWMCalls(), calls + 1);
  ASSERT_EQ(chains.GetAllBlendChains().size(), 1u);
  EXPECT_EQ(chains.GetAllBlendChains()[0][0].GetBlendFace(), m_fillet);
  EXPECT_EQ(radii, std::vector<double>{2.0});

  // An empty face list is no error: nothing is found and the result is still success.
  EXPECT_EQ(cache.FaceIdentifyBlends(defaults, {}, ZEM::BlendIdentifyType(5), nullptr, &blends,
                                     nullptr, &result),
            0u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Suppression outranks stored answers, since this cache already knows the fillet as a blend and
  // would otherwise return true.
  cache.SetIdentificationSuppressed(true);
  EXPECT_FALSE(cache.EntityIsBlend(m_fillet)) << "suppressed identification finds nothing";
}

// Each part uses a cache of its own, so neither a refusal nor an answer learnt in one part can
// decide the next.
TEST_F(BlendIdentificationTest, ReportedBlendsTheEngineRefusesAreDropped) {
  // A face an operation declares no blend is refused even when the toolkit reports it, and the
  // refusal holds when the chains bypass the cache.
  ModelDataCache cache(m_session);
  // The face is declared before the first question, while the cache holds no answer about it yet.
  cache.AddNonBlendFaces({m_fillet}, 1);
  EXPECT_FALSE(cache.EntityIsBlend(m_fillet));
  BlendChainDataUnit chains;
  std::vector<int32_t> blends;
  KWMIdentifyBlendsOptions& defaults = cache.GetOrMakeDefaultIdentifyBlendsOptions();
  EXPECT_EQ(cache.FaceIdentifyBlends(defaults, {m_fillet}, ZEM::BlendIdentifyType(5), &chains,
                                     &blends, nullptr, nullptr),
            0u);
  EXPECT_TRUE(chains.GetAllBlendChains().empty());

  // An under with a non-variational complex feature drops the blend resting on it.
  ModelDataCache fresh(m_session);
  std::vector<int32_t> unders;
  // The refusal above belongs to that cache and not to the body, so a new one still identifies the
  // fillet and can supply an under to label.
  ASSERT_TRUE(fresh.EntityGetBlendUnders(m_fillet, unders));
  const int32_t under = unders.front();
  const int label = 0;
  KWM_TOPOL_make_feat_o_s complex{4, 0,       0,      nullptr, nullptr, 0, KWM_feat_complex_c,
                                  0, nullptr, nullptr};
  int feature = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &under, &label, 0, 0, &complex, &feature), 0);
  // A third cache is needed because the previous one learnt about the fillet before the feature
  // existed.
  ModelDataCache third(m_session);
  EXPECT_FALSE(third.EntityIsBlend(m_fillet));
  KWM_FEAT_delete(feature);

  // A request that also identifies chamfers takes planar faces as candidates and leaves the
  // cache alone.
  const int32_t chamfered = fx::ChamferedBlock(1);
  int32_t chamfer = 0;
  for (int32_t face : fx::Faces(chamfered)) {
    // The chamfer's normal is the only one off the axes.
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    // Counts the zero components of the normal. A face square to an axis, such as (0, 0, 1), gives
    // 2, while a chamfer normal such as (0.71, 0, 0.71) gives 1.
    const int onAxes =
        (std::abs(normal.x) < 1e-9) + (std::abs(normal.y) < 1e-9) + (std::abs(normal.z) < 1e-9);
    if (onAxes == 1) chamfer = face;
  }
  ASSERT_NE(chamfer, 0);
  ModelDataCache chamferCache(m_session);
  // This is a copy, unlike the references used elsewhere, so setting the flag leaves the cache's
  // default options as they were.
  KWMIdentifyBlendsOptions withChamfers = chamferCache.GetOrMakeDefaultIdentifyBlendsOptions();
  withChamfers.m_toolkitFlag = true;
  chamferCache.FaceIdentifyBlends(withChamfers, {chamfer}, ZEM::BlendIdentifyType(5), nullptr,
                                  &blends, nullptr, nullptr);
  EXPECT_EQ(chamferCache.GetKWMCalls(), 1) << "a planar face is a candidate when chamfers count";
  // Unset means that neither yes nor no was stored, although the toolkit was called.
  EXPECT_EQ(chamferCache.TestFaceGetIsBlendValue(chamfer), BooleanDataUnset)
      << "nothing written into the cache";
  m_lx.EntityDelete(chamfered);
}

TEST_F(BlendIdentificationTest, BlendsOnPlanesAreNotMutuallyDependent) {
  ModelDataCache cache(m_session);
  EXPECT_FALSE(cache.EntityIsMutuallyDependentBlendNoChecks(m_planes[0]));
  EXPECT_FALSE(cache.EntityIsMutuallyDependentBlendNoChecks(m_fillet))
      << "a fillet whose unders are planes";
  std::vector<int32_t> partners = {42};
  EXPECT_FALSE(cache.EntityGetMutuallyDependentBlends(m_fillet, partners));
  KWMIdentifyBlendsOptions& defaults = cache.GetOrMakeDefaultIdentifyBlendsOptions();
  // A 0 in the list of unders beside a real plane does not make the fillet drop out.
  std::vector<int32_t> virtualUnder = {0, m_planes[0]};
  EXPECT_TRUE(cache.KeepMutuallyDependentBlend(defaults, m_fillet, virtualUnder));
  EXPECT_FALSE(cache.EntityIsRibbonBlend(m_fillet, nullptr)) << "no ribbon breakers";

  // The session's own queries reach the same answers through a cache of their own.
  EXPECT_TRUE(m_session->EntityIsBlend(m_fillet));
  double radius = 0.0;
  EXPECT_TRUE(m_session->EntityGetBlendRadius(m_fillet, radius));
  EXPECT_DOUBLE_EQ(radius, 2.0);
  EXPECT_FALSE(m_session->EntityIsBlend(m_planes[0]));

  // The list forms: a list holding a vertex is refused as a whole.
  std::vector<int32_t> blends = {7};
  // The fillet comes first in the list and is a blend, yet the vertex after it makes the whole
  // query fail without writing to the output.
  EXPECT_FALSE(cache.EntityIsBlend({m_fillet, fx::Vertices(m_body)[0]}, blends));
  EXPECT_EQ(blends, std::vector<int32_t>{7}) << "left untouched";
  // With faces only, the old content is replaced by the blends among them: the 7 and the plane are
  // both gone.
  EXPECT_TRUE(cache.EntityIsBlend({m_planes[0], m_fillet}, blends));
  EXPECT_EQ(blends, std::vector<int32_t>{m_fillet});
  std::vector<int32_t> dependent;
  // The fillet is reported once, although two of the four neighbours asked about carry it.
  EXPECT_TRUE(cache.EntityGetDependentBlends(m_unders, dependent));
  EXPECT_EQ(dependent, std::vector<int32_t>{m_fillet});
}

// Without a notch-blend label manager and with the session's default find and configure options,
// no kind of identification of a plain filleted body reaches the notch or slot/dog searches.
TEST_F(BlendIdentificationTest, PlainFilletedBodyNeedsNoNotchOrSlotdogSearch) {
  ModelDataCache cache(m_session);
  ASSERT_EQ(cache.GetTemporaryNotchBlendLabelManager(), nullptr);
  const std::vector<int32_t> faces = fx::Faces(m_body);
  for (int type : {1, 2, 3, 5, 6}) {
    SCOPED_TRACE(type);
    // All kinds share one cache, so the later ones run with whatever the earlier ones stored and
    // must still find the same single blend.
    KWMIdentifyBlendsOptions& defaults = cache.GetOrMakeDefaultIdentifyBlendsOptions();
    BlendChainDataUnit chains;
    std::vector<int32_t> blends;
    // The start value is not 0, so the check for 0 below holds only if the request writes its
    // result.
    ZEM::ResultType result = ZEM::ResultType(-1);
    // Kind 6 is asked of the two unders, the other kinds of all the body's faces; each must come
    // back with the fillet alone.
    cache.FaceIdentifyBlends(defaults, type == 6 ? Unders(cache) : faces,
                             ZEM::BlendIdentifyType(type), &chains, &blends, nullptr, &result);
    EXPECT_EQ(static_cast<int>(result), 0);
    EXPECT_EQ(blends, std::vector<int32_t>{m_fillet});
  }
}

TEST_F(BlendIdentificationTest, LabelledBlendsAreAskedOfTheLabelsOnly) {
  ModelDataCache cache(m_session);
  // Without a label the answer is no, even though the next query identifies the same face as a
  // blend.
  EXPECT_FALSE(cache.EntityIsBlendLabelledOnly(m_fillet));
  std::vector<int32_t> unders;
  ASSERT_TRUE(cache.EntityGetBlendUnders(m_fillet, unders));
  // Each set holds one under and points into the vector, which therefore must not change before
  // the label has been attached.
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  double parameters[2] = {2.0, 2.0};
  KWM_blend_data_s label{};
  // The two counts must agree with the lengths of the arrays passed. Members not assigned here are
  // zero from the initialisation.
  label.n_face_sets = 2;
  label.face_sets = sets;
  label.parameter_type = 50641;
  label.n_parameters = 2;
  label.parameters = parameters;
  label.convexity = 50880;
  ASSERT_EQ(KWM_FACE_set_blend(m_fillet, &label, nullptr), 0);
  // Made after the label is attached, so its answers cannot come from what the first cache learnt.
  ModelDataCache labelled(m_session);
  EXPECT_TRUE(labelled.EntityIsBlendLabelledOnly(m_fillet));
  EXPECT_FALSE(labelled.EntityIsBlendLabelledOnly(m_planes[0]));
  EXPECT_FALSE(labelled.EntityIsBlendLabelledOnly(fx::Edges(m_body)[0])) << "faces only";
}

// Every list form goes through the same sequence: a list with a vertex, an empty list, a good
// list, and the good list again under suppression.
TEST_F(BlendIdentificationTest, ListFormsAnswerForTheWholeListOrRefuseIt) {
  using ListQuery = bool (ModelDataCache::*)(const std::vector<int32_t>&, std::vector<int32_t>&);
  struct Case {
    const char* what;
    // The pointer type selects the overload taking lists, as EntityIsBlend can also be called with
    // a single entity.
    ListQuery query;
    bool ofUnders;  // asked of the fillet's neighbours rather than of the fillet and a plane
  };
  const Case cases[] = {
      {"is blend", &ModelDataCache::EntityIsBlend, false},
      {"is blend, mutually dependent", &ModelDataCache::EntityIsBlendWithMutuallyDependent, false},
      {"exclusive chain, mutually dependent",
       &ModelDataCache::EntityGetBlendExcChainWithMutuallyDependent, false},
      {"dependants", &ModelDataCache::EntityGetDependentBlends, true},
      {"dependants, mutually dependent",
       &ModelDataCache::EntityGetDependentBlendsWithMutuallyDependent, true},
  };
  const int32_t vertex = fx::Vertices(m_body)[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cache for each case lets the check for zero calls prove that the refusal comes before
    // any toolkit call.
    ModelDataCache cache(m_session);
    const std::vector<int32_t> list =
        c.ofUnders ? m_unders : std::vector<int32_t>{m_planes[0], m_fillet};
    std::vector<int32_t> out = {7};
    std::vector<int32_t> withVertex = list;
    // The vertex goes last, so valid faces ahead of it must not cause a partial answer.
    withVertex.push_back(vertex);
    EXPECT_FALSE((cache.*c.query)(withVertex, out));
    EXPECT_EQ(out, std::vector<int32_t>{7}) << "a list holding a vertex is left alone";
    EXPECT_EQ(cache.GetKWMCalls(), 0);
    EXPECT_FALSE((cache.*c.query)({}, out));
    EXPECT_TRUE((cache.*c.query)(list, out));
    EXPECT_EQ(out, std::vector<int32_t>{m_fillet});
    // Set only after the same list has been answered, so stored results must be withheld as well.
    cache.SetIdentificationSuppressed(true);
    EXPECT_FALSE((cache.*c.query)(list, out));
  }
}

}  // namespace
}  // namespace modeltest
