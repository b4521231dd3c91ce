// The queries that take the feature parameters of an entity's parent body, on the labelled bent
// plate's complex feature, and the per-part parameter map's life with the caches.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "finders/identify/ModelDataCache.h"

namespace modeltest {
namespace {

constexpr int kComplex = 50522;
constexpr int kRigid = 50521;

// The toolkit's own features of the type owning the topology, in its order.
std::vector<int> RawFeatures(int topol, int type) {
  int n = 0;
  int* feats = nullptr;
  std::vector<int> out;
  // A failed query reads as no features at all.
  if (KWM_TOPOL_ask_feats(topol, &n, &feats) != 0) return out;
  for (int i = 0; i < n; ++i) {
    int found = 0;
    // Type 0 accepts each feature without asking its type. For other values a feature whose type
    // query fails is left out.
    if (type == 0 || (KWM_FEAT_ask_type(feats[i], nullptr, &found) == 0 && found == type))
      out.push_back(feats[i]);
  }
  // The toolkit allocated the array, so it goes back through the toolkit's free, after the tags
  // were copied into out.
  LX_MEMORY_free(feats);
  return out;
}

// 0 matches what the session's single-feature queries return for a face that has none.
int FirstOrZero(const std::vector<int>& list) { return list.empty() ? 0 : list.front(); }

class FeatureParametersTest : public SessionTest {
 protected:
  void SetUp() override {
    // The base class must be set up first; the plate is then labelled anew for each test.
    SessionTest::SetUp();
    plate = kwmtest::LabelBentPlate();
  }
  kwmtest::LabelledPlate plate;
};

TEST_F(FeatureParametersTest, FeatureOwnershipAnswersAsTheToolkit) {
  Interaction& s = *m_session;
  const auto& f = plate.f;
  for (int face : {f.top, f.bottom, f.end1, f.inner, f.bendInner, f.bendOuter}) {
    EXPECT_EQ(s.TopolGetComplexFeature(face), FirstOrZero(RawFeatures(face, kComplex))) << face;
    EXPECT_EQ(s.TopolGetRigidFeature(face), FirstOrZero(RawFeatures(face, kRigid))) << face;
    EXPECT_EQ(s.TopolGetFeature(face), FirstOrZero(RawFeatures(face, 0))) << face;
    EXPECT_EQ(s.TopolHasComplexFeature(face), !RawFeatures(face, kComplex).empty()) << face;
    EXPECT_EQ(s.TopolHasRigidFeature(face), !RawFeatures(face, kRigid).empty()) << face;
    EXPECT_EQ(s.TopolHasFeature(face), !RawFeatures(face, 0).empty()) << face;
  }
  // These two fixed answers keep the loop above from passing merely because both sides found
  // nothing.
  EXPECT_EQ(s.TopolGetComplexFeature(f.bendInner), plate.bend);
  EXPECT_EQ(s.TopolGetComplexFeature(f.top), 0);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
}

TEST_F(FeatureParametersTest, ParametersLiveWithTheCaches) {
  Interaction& s = *m_session;
  // No cache is alive yet, so this entry exists outside any cache's life.
  FeatureMultipleBodyParameters* loose = s.GetFeatureMultipleBodyParameters(plate.f.bendInner);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->m_bodies, std::vector<ZEMBody>{ZEMBody(plate.body)});
  EXPECT_FALSE(loose->m_multiBody) << "a body without a Part object";

  // Making the cache drops the entry that loose came from, so loose is not read again after this
  // line.
  ModelDataCache* cache = s.MakeModelDataCache(false, false);
  EXPECT_EQ(s.TestGetFeatureParameterCount(), 0u) << "binding empties the map";
  FeatureMultipleBodyParameters* bound = s.GetFeatureMultipleBodyParameters(plate.f.bendInner);
  // A mark set by hand. Finding it again through another face of the same body shows that the
  // entry was reused and not rebuilt, and that it belongs to the body and not to the face.
  bound->m_featureToType[plate.bend] = kComplex;
  EXPECT_EQ(s.GetFeatureMultipleBodyParameters(plate.f.bendOuter), bound);
  EXPECT_EQ(bound->m_featureToType.count(plate.bend), 1u) << "reused while a cache lives";
  EXPECT_EQ(s.TestGetFeatureParameterCount(), 1u);
  s.DeleteModelDataCache(cache);
  EXPECT_EQ(s.TestGetFeatureParameterCount(), 0u) << "emptied with the last cache";

  // Without a live cache each call rebuilds the entry.
  FeatureMultipleBodyParameters* first = s.GetFeatureMultipleBodyParameters(plate.f.bendInner);
  // The mark must be gone after the next call, which replaces this entry; first is therefore not
  // used beyond this line.
  first->m_featureToType[plate.bend] = kComplex;
  EXPECT_EQ(
      s.GetFeatureMultipleBodyParameters(plate.f.bendInner)->m_featureToType.count(plate.bend), 0u);
}

}  // namespace
}  // namespace modeltest
