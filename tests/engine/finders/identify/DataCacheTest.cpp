// The model data cache's entries, data objects and body records on real bodies: first answers
// kept, refusals of a second answer, what the counters see, what a reset forgets and keeps, and
// the per-body and sheet-metal questions on a labelled bent plate.
#include <kwm/kwm.h>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "finders/identify/BlendDataObject.h"
#include "finders/identify/ChamferDataObject.h"
#include "finders/identify/CoiControlDataObject.h"
#include "finders/identify/DataCacheObject.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/SheetMetalDataObject.h"

namespace modeltest {
namespace {

class DataCacheTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = zem::fixtures::Block();
    m_faces = zem::fixtures::Faces(m_block);
    m_edges = zem::fixtures::Edges(m_block);
    m_vertices = zem::fixtures::Vertices(m_block);
    m_cache = m_session->MakeModelDataCache(false, false);
  }
  void TearDown() override {
    m_session->DeleteModelDataCache(m_cache);
    m_lx.EntityDelete(m_block);
    SessionTest::TearDown();
  }

  ModelDataCache& Cache() { return *m_cache; }

  LXUtils m_lx;
  int32_t m_block = 0;
  std::vector<int32_t> m_faces, m_edges, m_vertices;
  ModelDataCache* m_cache = nullptr;
};

TEST_F(DataCacheTest, NewCacheIsEmptyAndAcceptsTheSessionChamferDefaultsUnchained) {
  ModelDataCache& c = Cache();
  EXPECT_EQ(c.GetCacheSize(), 0u);
  for (int counter : {c.GetCacheIsBlendDataCount(), c.GetCachePrePopulateCount(),
                      c.GetCachePopulateCount(), c.GetCachePostPopulateCount(), c.GetKWMCalls(),
                      c.GetCacheFullyUsedCount(), c.GetCacheSemiUsedCount(),
                      c.GetCacheNotUsedCount(), c.GetCallIdentifyKnownChamferCount(),
                      c.GetCallFeatureFindGeometricChamfersCount()})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(c.GetTotalKWMTime(), 0.0);
  EXPECT_EQ(c.GetOperationCount(), 0u);

  EntityIdentifyChamfersOptions defaults = m_session->GetDefaultEntityIdentifyChamfersOptions();
  ASSERT_NE(c.TestGetAcceptedChamferOptions(), nullptr);
  EntityIdentifyChamfersOptions accepted = *c.TestGetAcceptedChamferOptions();
  EXPECT_FALSE(accepted.m_keepChamferChains);
  EXPECT_FALSE(c.TestModelDataCacheIsSetupForChamferChaining());
  EXPECT_EQ(c.TestModelDataCacheIsSetupForCachingKWMChamferData(),
            defaults.m_identifyLabelledChamfers);
  EXPECT_EQ(c.TestModelDataCacheIsSetupForCachingGeometricFaceChamferData(),
            defaults.m_findGeometricChamfers);
  defaults.m_keepChamferChains = false;
  EXPECT_TRUE(ModelDataCache::TestChamferOptionsAreCompatibleWithCacheData(accepted, defaults));
  EXPECT_FALSE(c.TestSetAcceptableChamferOptionsParametersFromInteraction())
      << "options already accepted are not taken again";

  ModelDataCache sessionless(nullptr);
  EXPECT_EQ(sessionless.TestGetAcceptedChamferOptions(), nullptr);
  EXPECT_FALSE(sessionless.CanUseChamferDataCache(defaults))
      << "without a session no options can be accepted";
}

TEST_F(DataCacheTest, ChamferOptionsCompatibilityComparesOnlyWhatChangesTheAnswers) {
  struct Case {
    const char* name;
    void (*change)(EntityIdentifyChamfersOptions&);
    bool compatible;
  };
  const Case cases[] = {
      {"unchanged", [](EntityIdentifyChamfersOptions&) {}, true},
      {"keep chains", [](EntityIdentifyChamfersOptions& o) { o.m_keepChamferChains = true; },
       false},
      {"geometric", [](EntityIdentifyChamfersOptions& o) { o.m_findGeometricChamfers ^= true; },
       false},
      {"unlabelled",
       [](EntityIdentifyChamfersOptions& o) { o.m_identifyUnlabelledChamfers ^= true; }, false},
      {"labelled", [](EntityIdentifyChamfersOptions& o) { o.m_identifyLabelledChamfers ^= true; },
       false},
      {"min under ratio", [](EntityIdentifyChamfersOptions& o) { o.m_minUnderRatio += 0.5; },
       true},
      {"sheet metal",
       [](EntityIdentifyChamfersOptions& o) { o.m_findChamfersOnSheetMetal ^= true; }, true},
      {"offsetMin by 1e-9", [](EntityIdentifyChamfersOptions& o) { o.m_offsetMin += 1e-9; },
       true},
      {"offsetMin by 1e-7", [](EntityIdentifyChamfersOptions& o) { o.m_offsetMin += 1e-7; },
       false},
      {"offsetMax by 1e-7", [](EntityIdentifyChamfersOptions& o) { o.m_offsetMax += 1e-7; },
       false},
      {"tolerance by 1e-7", [](EntityIdentifyChamfersOptions& o) { o.m_tolerance += 1e-7; },
       false},
      {"angle by 1e-12", [](EntityIdentifyChamfersOptions& o) { o.m_underAngleMin += 1e-12; },
       true},
      {"angle by 1e-10", [](EntityIdentifyChamfersOptions& o) { o.m_underAngleMax += 1e-10; },
       false},
  };
  for (const Case& test : cases) {
    EntityIdentifyChamfersOptions asked = m_session->GetDefaultEntityIdentifyChamfersOptions();
    asked.m_keepChamferChains = false;
    test.change(asked);
    EXPECT_EQ(Cache().CanUseChamferDataCache(asked), test.compatible) << test.name;
  }
}

TEST_F(DataCacheTest, PrePopulationWritesFirstAnswersOnlyAndCountsAsThePartSays) {
  ModelDataCache& c = Cache();
  const std::vector<int32_t> some = {m_faces[0], m_faces[1], m_edges[0], m_vertices[0]};
  EXPECT_EQ(c.PrePopulateCacheWithFalse(some, true, true), 4);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 6) << "two writes each on two faces and an edge";
  EXPECT_EQ(c.GetCacheIsBlendDataCount(), 3);
  EXPECT_EQ(c.GetCacheSize(), 4u) << "the vertex has an entry but no blend object";
  EXPECT_EQ(c.GetBlendDataObject(m_vertices[0]), nullptr);
  EXPECT_EQ(c.TestFaceGetIsBlendValue(m_faces[0]), BooleanDataFalse);
  EXPECT_EQ(c.TestFaceGetIsBlendValue(m_faces[2]), BooleanDataUnset) << "never asked";
  EXPECT_EQ(c.GetCacheSize(), 4u) << "the hook makes no entry";

  BlendDataObject* blend = c.GetBlendDataObject(m_faces[0]);
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->TestGetBlendRadiusValue(), 0.0);
  EXPECT_EQ(blend->TestGetIsLabelledBlendValue(), BooleanDataFalse);
  EXPECT_EQ(blend->TestGetHasDependentBlendsValue(), BooleanDataFalse);
  EXPECT_EQ(blend->TestGetDataCacheObject()->GetEntityTag(), m_faces[0]);

  EXPECT_EQ(c.PrePopulateCacheWithFalse(some, true, true), 4);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 6) << "answers already held are not counted again";
  EXPECT_FALSE(c.HasBlendData());

  std::vector<int32_t> chamfers = {m_faces[3], m_faces[3], m_vertices[1]};
  EXPECT_EQ(c.PrePopulateCacheWithKnownNonChamfers(chamfers), 2);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 8) << "every made object counts, taken or not";
  EXPECT_EQ(c.GetCachePopulateCount(), 1) << "only the first write was taken";
  EXPECT_EQ(c.GetChamferDataObject(m_faces[3])->TestGetIsChamferValue(), BooleanDataFalse);
  EXPECT_FALSE(c.HasChamferData());
}

TEST_F(DataCacheTest, BlendSettersRefuseSecondAnswersExceptWhereTheyExtend) {
  ModelDataCache& c = Cache();
  BlendDataObject& a = *c.GetBlendDataObject(m_faces[0]);
  EXPECT_FALSE(a.SetBlendAndRadius(false, 2.0, {{m_faces[1]}}, true)) << "a ribbon non-blend";
  EXPECT_FALSE(a.HasBlendDataPopulated());
  ASSERT_TRUE(a.SetBlendAndRadius(true, 2.0, {{m_faces[1]}, {m_faces[2]}}, true));
  EXPECT_FALSE(a.SetBlendAndRadius(false, 0.0, {}, false));
  EXPECT_EQ(a.TestGetBlendRadiusValue(), 2.0);
  EXPECT_EQ(c.GetCacheIsBlendDataCount(), 1);
  std::vector<std::vector<int32_t>> unders;
  EXPECT_TRUE(a.GetUnders(unders));
  EXPECT_EQ(unders.size(), 2u);
  EXPECT_EQ(a.TestGetIsRibbonBlendValue(), BooleanDataTrue);
  EXPECT_FALSE(a.SetAsNonRibbonBlend());
  EXPECT_TRUE(c.HasBlendData());

  struct Case {
    std::vector<int32_t> before;  // empty: undetermined
    std::vector<int32_t> added;
    BooleanDataType state;
    std::vector<int32_t> after;
  };
  const int32_t f3 = m_faces[3], f4 = m_faces[4];
  const Case cases[] = {
      {{f4}, {f3, f4}, BooleanDataTrue, {f4, f3}},
      {{}, {f3, f4}, BooleanDataTrue, {f3, f4}},
      {{}, {}, BooleanDataFalse, {}},
  };
  for (const Case& test : cases) {
    c.Reset();
    BlendDataObject& b = *c.GetBlendDataObject(m_faces[1]);
    if (!test.before.empty()) ASSERT_TRUE(b.SetDependentBlends(test.before));
    EXPECT_TRUE(b.AddDependentBlends(test.added));
    EXPECT_EQ(b.TestGetHasDependentBlendsValue(), test.state);
    EXPECT_FALSE(b.SetDependentBlends({f3})) << "determined";
  }
  BlendDataObject& none = *c.GetBlendDataObject(m_faces[2]);
  ASSERT_TRUE(none.SetDependentBlends({}));
  ASSERT_TRUE(none.AddDependentBlends({m_faces[4]})) << "no dependants can become some";
  EXPECT_TRUE(none.IsBlendOrHasDependentBlends());

  none.SetExcChain({m_faces[0]});
  std::vector<int32_t> chain;
  EXPECT_TRUE(none.HasExcChainDataPopulated());
  EXPECT_FALSE(none.HasIncChainDataPopulated());
  EXPECT_TRUE(none.GetExcChain(chain));
  EXPECT_EQ(chain, std::vector<int32_t>{m_faces[0]});
  none.SetIncChain({});
  EXPECT_TRUE(none.HasIncChainDataPopulated());
  EXPECT_FALSE(none.GetIncChain(chain));
}

TEST_F(DataCacheTest, AddDependentBlendsKeepsOrderAndSkipsOnlyEarlierMembers) {
  BlendDataObject& b = *Cache().GetBlendDataObject(m_faces[0]);
  ASSERT_TRUE(b.SetDependentBlends({m_faces[4]}));
  ASSERT_TRUE(b.AddDependentBlends({m_faces[3], m_faces[4], m_faces[2]}));
  KWMIdentifyBlendsOptions& options = Cache().GetOrMakeDefaultIdentifyBlendsOptions();
  std::vector<int32_t> out;
  ZEM::ResultType result{};
  EXPECT_TRUE(b.GetDependentBlends(options, out, &result));
  EXPECT_EQ(out, (std::vector<int32_t>{m_faces[4], m_faces[3], m_faces[2]}));
  EXPECT_EQ(static_cast<int>(result), 0);
}

TEST_F(DataCacheTest, ChamferAnswersAreTakenOnceAndUnaskableOnesReportFailure) {
  ModelDataCache& c = Cache();
  EntityIdentifyChamfersOptions options = m_session->GetDefaultEntityIdentifyChamfersOptions();
  options.m_identifyLabelledChamfers = false;
  options.m_identifyUnlabelledChamfers = false;
  options.m_findGeometricChamfers = true;
  ChamferDataObject& geometric = *c.GetChamferDataObject(m_faces[0]);
  ZEM::ResultType result{};
  EXPECT_FALSE(geometric.IsChamfer(options, &result));
  EXPECT_EQ(static_cast<int>(result), 5) << "the geometric search runs only through the cache";
  EXPECT_FALSE(geometric.HasChamferDataPopulated());

  options.m_findGeometricChamfers = false;
  result = ZEM::ResultType{};
  EXPECT_FALSE(geometric.IsChamfer(options, &result));
  EXPECT_EQ(static_cast<int>(result), 0);
  EXPECT_FALSE(geometric.HasChamferDataPopulated()) << "nothing asked, nothing settled";
  EXPECT_FALSE(geometric.IsChamfer(options, nullptr));

  ASSERT_TRUE(geometric.SetIsChamfer(true));
  EXPECT_FALSE(geometric.SetIsChamfer(false));
  EXPECT_TRUE(geometric.IsChamfer(options, &result));
  ASSERT_TRUE(geometric.SetHasDependentChamfers(false));
  EXPECT_FALSE(geometric.HasDependentChamfers(options, &result));
  EXPECT_EQ(c.GetCachePopulateCount(), 2);
  EXPECT_TRUE(c.HasChamferData());
  EXPECT_EQ(c.GetChamferDataObject(m_vertices[0]), nullptr);
}

TEST_F(DataCacheTest, ResetForgetsAnswersAndKeepsWhatTheSessionDeclared) {
  ModelDataCache& c = Cache();
  c.AddNonBlendFaces({m_faces[0], m_faces[1]}, 3);
  c.AddNonBlendFaces({m_faces[1], m_faces[2]}, 4);
  EXPECT_EQ(c.GetNonBlendFaces().size(), 3u);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 3) << "the repeated face was answered already";
  std::set<int32_t> breakers = {m_faces[3], m_faces[4]};
  c.SetMutuallyDependentRibbonBreakers(breakers);
  EXPECT_EQ(c.TestFaceGetIsBlendValue(m_faces[3]), BooleanDataFalse);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 5);
  c.SetAllowAdditionalExpansion(true);
  c.SetIdentificationSuppressed(true);
  c.TestGetBodyInformation(ZEMBody(m_block));
  ASSERT_GT(c.GetCacheSize(), 0u);

  c.Reset();
  EXPECT_EQ(c.GetCacheSize(), 0u);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 0);
  EXPECT_EQ(c.GetCacheIsBlendDataCount(), 0);
  EXPECT_TRUE(c.GetMutuallyDependentRibbonBreakers().empty());
  EXPECT_EQ(c.GetBodyInformationMap().GetSize(), 0u);
  EXPECT_EQ(c.GetOperationCount(), 4u);
  EXPECT_EQ(c.GetNonBlendFaces().size(), 3u);
  EXPECT_TRUE(c.GetAllowAdditionalExpansion());
  EXPECT_TRUE(c.GetIdentificationSuppressed());
  EXPECT_NE(c.TestGetAcceptedChamferOptions(), nullptr);
}

TEST_F(DataCacheTest, BodyFlagsAreAskedOncePerBodyAndAPlainBlockHasNone) {
  ModelDataCache& c = Cache();
  BodyInformationMap& bodies = c.GetBodyInformationMap();
  EXPECT_EQ(bodies.CountSheetMetalBodies(), 0) << "an empty map asks nothing";
  EXPECT_EQ(bodies.GetSize(), 0u);
  EXPECT_FALSE(bodies.IsEntityInOffsetBody(m_faces[0]));
  EXPECT_FALSE(bodies.IsEntityInCoiControlBody(m_faces[1]));
  EXPECT_FALSE(bodies.IsEntityInLaminarEdgeControlBody(m_edges[0]));
  EXPECT_FALSE(bodies.IsEntityInSheetMetalBody(m_faces[2]));
  EXPECT_FALSE(bodies.IsEntityInFeatureBody(m_faces[3]));
  EXPECT_FALSE(bodies.IsEntityInLabelledBlendBody(m_faces[4]));
  EXPECT_FALSE(bodies.IsEntityInRigidBody(m_faces[5]));
  EXPECT_EQ(bodies.GetSize(), 1u) << "every face of the block shares its body's record";
  const BooleanDataType no = BooleanDataFalse, unset = BooleanDataUnset;
  EXPECT_TRUE(c.TestGetBodyInformation(ZEMBody(m_block))
                  ->TestCheckInformation(no, no, no, no, no, no, unset, no));
  bodies.SetLabelledBlendBody(m_faces[0], true);
  EXPECT_TRUE(bodies.IsEntityInLabelledBlendBody(m_faces[1]));
  std::map<int32_t, bool> feature = {{m_block, false}};
  EXPECT_TRUE(c.TestCheckFeatureBodiesContent(feature));
  EXPECT_FALSE(c.HasSheetMetalBody());
  EXPECT_TRUE(c.TestCheckSheetMetalDataForBody(m_block, false));
  EXPECT_TRUE(c.TestCheckSheetMetalData(0, 0));
}

TEST_F(DataCacheTest, PlateFacesKnowTheirPlateAndPlainFacesNeedNoQuestion) {
  ModelDataCache& c = Cache();
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  EXPECT_TRUE(c.GetBodyInformationMap().IsEntityInSheetMetalBody(plate.f.top));
  EXPECT_TRUE(c.HasSheetMetalBody());

  struct Case {
    int32_t face;
    bool layer, thickness;
    int32_t plate;
  };
  const Case cases[] = {
      {plate.f.top, true, false, plate.flat},
      {plate.f.end1, false, true, plate.flat},
      {plate.f.outer, true, false, plate.upright},
  };
  for (const Case& test : cases) {
    SheetMetalDataObject& s = *c.TestGetOrMakeDataCacheObject(test.face)
                                   ->GetOrMakeSheetMetalDataObject();
    EXPECT_EQ(s.IsLayerFace(), test.layer);
    EXPECT_EQ(s.IsThicknessFace(), test.thickness);
    EXPECT_EQ(s.GetPlate(), test.plate);
    EXPECT_TRUE(c.TestCheckSheetMetalDataForEntity(test.face, test.layer, test.thickness,
                                                   test.plate));
  }
  // A block face asked first whether it is layer or border gets its plate without a question.
  SheetMetalDataObject& plain =
      *c.TestGetOrMakeDataCacheObject(m_faces[0])->GetOrMakeSheetMetalDataObject();
  EXPECT_FALSE(plain.IsLayerFace());
  EXPECT_FALSE(plain.IsThicknessFace());
  EXPECT_EQ(plain.GetPlate(), 0);
  EXPECT_FALSE(c.TestCheckSheetMetalDataForEntity(m_faces[1], false, false, 0)) << "no entry";

  std::vector<int32_t> coincident = {m_faces[2]};
  EXPECT_FALSE(c.TestGetOrMakeDataCacheObject(m_faces[0])
                   ->GetOrMakeCoiControlDataObject()
                   ->GetCoiControlFaces(coincident));
  EXPECT_TRUE(coincident.empty());
  m_lx.EntityDelete(plate.body);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(DataCacheTest, LaminarEdgeControlsAreAskedOnceForEdgesAndFacesOnly) {
  const int32_t face = m_faces[0];
  const int32_t edge = zem::fixtures::FaceEdges(face)[0];
  const int32_t plain = zem::fixtures::FaceEdges(m_faces[1]).back();
  ModelDataCache* installed = m_session->MakeModelDataCache(false, true);
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(plain))
      << "the block carries no control yet, so its body answers for the edge";
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(m_vertices[0]));
  EXPECT_EQ(installed->GetCacheSize(), 0u) << "gated entities make no entry";

  ASSERT_EQ(KWM_EDGE_set_edge_offset(edge, face, 0.5, nullptr), 0);
  std::vector<LaminarEdgeControlDataUnit> controls;
  EXPECT_TRUE(Cache().EntityGetLaminarEdgeControls(edge, controls));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].GetOffset(), 0.5);
  EXPECT_TRUE(Cache().EntityHasLaminarEdgeControl(edge));
  EXPECT_FALSE(Cache().EntityGetLaminarEdgeControls(m_vertices[0], controls));
  EXPECT_TRUE(controls.empty());
  EXPECT_FALSE(Cache().EntityHasLaminarEdgeControl(plain));
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(plain))
      << "the body record was settled before the control was set";
  m_session->DeleteModelDataCache(installed);
}

}  // namespace
}  // namespace modeltest
