// The session's model data caches: the live count, installing and replacing, the operation
// count a refresh records, the binding of the feature-parameter map, and the option records
// the session hands to identification.
#include <zem/StaticData.h>

#include "../../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace modeltest {
namespace {

// The drag point lies one unit from kPoint along kDirection, so the drag set from these three has
// a length other than zero.
double kPoint[3] = {0, 0, 0};
double kDirection[3] = {1, 0, 0};
double kDragPoint[3] = {1, 0, 0};

class ModelDataCacheTest : public SessionTest {};

TEST_F(ModelDataCacheTest, TemporaryCachesBindTheParameterMapWhileTheyLive) {
  Interaction& s = *m_session;
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
  EXPECT_FALSE(s.TestGetFeatureParametersBound());
  // With the second argument false the session does not keep the cache as its own, so the caller
  // holds the pointer and must hand it back to DeleteModelDataCache. The live count includes such
  // caches all the same.
  ModelDataCache* first = s.MakeModelDataCache(false, false);
  ModelDataCache* second = s.MakeModelDataCache(true, false);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 2);
  EXPECT_TRUE(s.TestGetFeatureParametersBound());
  EXPECT_EQ(s.GetModelDataCache(false), nullptr) << "temporary caches are not installed";
  s.DeleteModelDataCache(first);
  // The binding follows the live count and not a particular cache: 2 to 1 leaves the map bound,
  // and 1 to 0 unbinds and empties it.
  EXPECT_TRUE(s.TestGetFeatureParametersBound()) << "one cache still lives";
  s.DeleteModelDataCache(second);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
  EXPECT_FALSE(s.TestGetFeatureParametersBound());
  EXPECT_EQ(s.TestGetFeatureParameterCount(), 0u);
  s.DeleteModelDataCache(nullptr);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0) << "a null cache changes no count";
}

TEST_F(ModelDataCacheTest, InstalledCacheIsReplacedAndDroppedWithTheOperation) {
  Interaction& s = *m_session;
  ModelDataCache* installed = s.MakeModelDataCache(false, true);
  EXPECT_EQ(s.GetModelDataCache(false), installed);
  // Installing a second cache deletes the first, so the pointer in installed must not be used
  // after this line. The count goes from 1 to 2 and back to 1.
  ModelDataCache* replacement = s.MakeModelDataCache(false, true);
  EXPECT_EQ(s.GetModelDataCache(false), replacement);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 1) << "the replaced cache was deleted";
  // Deleting the installed cache by its pointer leaves the session without it.
  s.DeleteModelDataCache(replacement);
  EXPECT_EQ(s.GetModelDataCache(false), nullptr);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);

  s.MakeModelDataCache(false, true);
  // Clearing the operation drops the installed cache as well, so a pointer kept from
  // MakeModelDataCache does not outlive this call.
  EXPECT_EQ(s.OperationClear(), 0);
  EXPECT_EQ(s.GetModelDataCache(false), nullptr);
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
  s.MakeModelDataCache(false, true);  // the session's destruction deletes this one
}

TEST_F(ModelDataCacheTest, StaleCacheIsBroughtUpToDateOnceWhenAsked) {
  Interaction& s = *m_session;
  ModelDataCache* cache = s.MakeModelDataCache(true, true);
  EXPECT_EQ(cache->GetOperationCount(), 0) << "nothing to refresh without operations";
  // Setting the drag leaves the installed cache as it was. Its recorded count stays 0 until
  // GetModelDataCache is called with true, which brings it to 1.
  ASSERT_EQ(s.OperationSetDragLinear(kPoint, kDirection, kDragPoint), 0);
  EXPECT_EQ(s.GetModelDataCache(false)->GetOperationCount(), 0) << "no refresh asked";
  EXPECT_EQ(s.GetModelDataCache(true)->GetOperationCount(), 1);
  // The pointer from the first call is still used here, since a refresh updates the installed
  // cache in place and does not replace it.
  EXPECT_TRUE(cache->GetNonBlendFaces().empty()) << "a linear drag has no non-blend faces";

  // Made with refresh but not installed, so it records the one operation at once and deleting it
  // leaves the installed cache in place for the flag set below.
  ModelDataCache* fresh = s.MakeModelDataCache(true, false);
  EXPECT_EQ(fresh->GetOperationCount(), 1) << "a new cache made with refresh";
  s.DeleteModelDataCache(fresh);
  s.ModelDataCacheSetAllowAdditionalExpansion(true);
  EXPECT_TRUE(cache->GetAllowAdditionalExpansion());
}

TEST_F(ModelDataCacheTest, ChamferDefaultsFollowTheFindAndConfigureOptions) {
  Interaction& s = *m_session;
  EntityIdentifyChamfersOptions plain = s.GetDefaultEntityIdentifyChamfersOptions();
  EXPECT_EQ(plain.m_version, s.GetInterfaceVersion());
  EXPECT_DOUBLE_EQ(plain.m_tolerance, 1e-8);
  // These fields are compared with the live option objects and not with literals, because the
  // record copies them from there.
  EXPECT_EQ(plain.m_findGeometricChamfers, s.GetGeometricFindOptions()->GetFindGeometricChamfers());
  EXPECT_EQ(plain.m_identifyLabelledChamfers, s.GetConfigureOptions()->GetIdentifyLabelledChamfers());
  EXPECT_EQ(plain.m_offsetChamferType, ZEM::ChamferTypeEdgeOffset);
  // The record holds radians. Converting back to degrees gives 20 and 160, which lie evenly about
  // 90; the small tolerance absorbs the rounding of the conversion.
  EXPECT_NEAR(plain.m_underAngleMin * 180 / 3.141592653589793, 20, 1e-12);
  EXPECT_NEAR(plain.m_underAngleMax * 180 / 3.141592653589793, 160, 1e-12);
  EXPECT_DOUBLE_EQ(plain.m_offsetMin, -1.0);
  EXPECT_DOUBLE_EQ(plain.m_offsetMax, -1.0);
  EXPECT_DOUBLE_EQ(plain.m_minUnderRatio,
                   s.GetGeometricFindOptions()->GetFindGeometricChamfersMinUnderRatio());

  // The record is built anew by each call, so a changed option shows in the next one while plain
  // keeps its old ratio.
  s.GetGeometricFindOptions()->SetFindGeometricChamfersMinUnderRatio(4.5);
  EXPECT_DOUBLE_EQ(s.GetDefaultEntityIdentifyChamfersOptions().m_minUnderRatio, 4.5);
}

TEST_F(ModelDataCacheTest, BlendDefaultsAreTheRecordTheToolkitLayerReads) {
  Interaction& s = *m_session;
  // Both settings are made before the record is taken, because it picks them up at that moment:
  // the tolerance of 1e-5 comes back as m_distance.
  ASSERT_EQ(s.SetIncludeMutuallyDependentBlends(true), 0);
  ASSERT_EQ(s.SetModellingTolerance(1e-5), 0);
  KWMIdentifyBlendsOptions options = s.GetDefaultFaceIdentifyBlendsOptions();
  EXPECT_EQ(options.m_version, s.GetInterfaceVersion());
  EXPECT_DOUBLE_EQ(options.m_distance, 1e-5);
  EXPECT_TRUE(options.m_includeMutuallyDependentBlends);
  EXPECT_TRUE(options.m_identifyLabelledBlends);
  EXPECT_TRUE(options.m_identifyUnlabelledBlends);
  EXPECT_EQ(options.m_optionCode, 50880);
  EXPECT_FALSE(options.m_firstFurtherFlag);
  EXPECT_FALSE(options.m_secondFurtherFlag);
  EXPECT_TRUE(options.m_useRadiusRatioForMutualDependency);
  // The same code that IdentifyBlendsOptions writes for its default chain type; its ForDelete type
  // gives 51131.
  EXPECT_EQ(options.m_optimiseChainCode, 51130);
  EXPECT_EQ(options.m_blendRecognitionMethod, 1);
}

}  // namespace
}  // namespace modeltest
