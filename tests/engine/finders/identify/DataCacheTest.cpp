// The model data cache's entries, data objects and body records on real bodies: first answers
// kept, refusals of a second answer, what the counters see, what a reset forgets and keeps, and
// the per-body and sheet-metal questions on a labelled bent plate.
#include <kwm/kwm.h>

#include <algorithm>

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
#include "finders/identify/ZEMOffsetData.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

// Each test gets its own block, the tag lists of that block and a cache made for the session.
// SetUp finishes the base session first because everything after it goes through m_session, and
// TearDown undoes the steps in reverse. Tests that build further bodies, features or caches delete
// those themselves.
class DataCacheTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = zem::fixtures::Block();
    m_faces = zem::fixtures::Faces(m_block);
    m_edges = zem::fixtures::Edges(m_block);
    m_vertices = zem::fixtures::Vertices(m_block);
    // The second argument is false here, while tests that want the session's own queries to go
    // through a cache make another one with true. This cache is therefore asked directly through
    // Cache().
    m_cache = m_session->MakeModelDataCache(false, false);
  }
  void TearDown() override {
    // The cache goes first, while the block whose tags it holds and the session that made it still
    // exist.
    m_session->DeleteModelDataCache(m_cache);
    m_lx.EntityDelete(m_block);
    SessionTest::TearDown();
  }

  ModelDataCache& Cache() { return *m_cache; }

  LXUtils m_lx;
  int32_t m_block = 0;
  std::vector<int32_t> m_faces, m_edges, m_vertices;
  // Made and deleted through the session in SetUp and TearDown, so a test must not delete it.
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
  // The cache accepted its options with chains off, and a difference in that flag alone makes two
  // option sets incompatible. The flag is cleared on the asking side so that the comparison does
  // not depend on the session's default for it.
  defaults.m_keepChamferChains = false;
  EXPECT_TRUE(ModelDataCache::TestChamferOptionsAreCompatibleWithCacheData(accepted, defaults));
  EXPECT_FALSE(c.TestSetAcceptableChamferOptionsParametersFromInteraction())
      << "options already accepted are not taken again";

  // A cache built on a null session can be constructed and asked, but it has no options to compare
  // with, so it refuses even the default options.
  ModelDataCache sessionless(nullptr);
  EXPECT_EQ(sessionless.TestGetAcceptedChamferOptions(), nullptr);
  EXPECT_FALSE(sessionless.CanUseChamferDataCache(defaults))
      << "without a session no options can be accepted";
}

TEST_F(DataCacheTest, ChamferOptionsCompatibilityComparesOnlyWhatChangesTheAnswers) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(EntityIdentifyChamfersOptions&);
    bool compatible;
  };
  // Each row changes one field of the default options with chains off. Flags are flipped with an
  // exclusive or, so a row is a real change whatever the default is. The pairs of small steps
  // bracket the tolerances: a length may differ by 1e-9 but not by 1e-7, an angle by 1e-12 but not
  // by 1e-10.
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
    // The options are fetched anew for every row, so one row's change cannot leak into the next.
    EntityIdentifyChamfersOptions asked = m_session->GetDefaultEntityIdentifyChamfersOptions();
    asked.m_keepChamferChains = false;
    test.change(asked);
    EXPECT_EQ(Cache().CanUseChamferDataCache(asked), test.compatible) << test.name;
  }
}

TEST_F(DataCacheTest, PrePopulationWritesFirstAnswersOnlyAndCountsAsThePartSays) {
  ModelDataCache& c = Cache();
  // Three of these tags can hold blend data and the vertex cannot. The return value counts all 4
  // tags, whereas the write counter reaches 3 x 2 = 6 and the blend counter 3.
  const std::vector<int32_t> some = {m_faces[0], m_faces[1], m_edges[0], m_vertices[0]};
  EXPECT_EQ(c.PrePopulateCacheWithFalse(some, true, true), 4);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 6) << "two writes each on two faces and an edge";
  EXPECT_EQ(c.GetCacheIsBlendDataCount(), 3);
  EXPECT_EQ(c.GetCacheSize(), 4u) << "the vertex has an entry but no blend object";
  EXPECT_EQ(c.GetBlendDataObject(m_vertices[0]), nullptr);
  EXPECT_EQ(c.TestFaceGetIsBlendValue(m_faces[0]), BooleanDataFalse);
  EXPECT_EQ(c.TestFaceGetIsBlendValue(m_faces[2]), BooleanDataUnset) << "never asked";
  EXPECT_EQ(c.GetCacheSize(), 4u) << "the hook makes no entry";

  // A false answer to the blend question also fixes what depends on it: the radius reads 0 and the
  // labelled state is false rather than unset.
  BlendDataObject* blend = c.GetBlendDataObject(m_faces[0]);
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->TestGetBlendRadiusValue(), 0.0);
  EXPECT_EQ(blend->TestGetIsLabelledBlendValue(), BooleanDataFalse);
  EXPECT_EQ(blend->TestGetHasDependentBlendsValue(), BooleanDataFalse);
  EXPECT_EQ(blend->TestGetDataCacheObject()->GetEntityTag(), m_faces[0]);

  EXPECT_EQ(c.PrePopulateCacheWithFalse(some, true, true), 4);
  EXPECT_EQ(c.GetCachePrePopulateCount(), 6) << "answers already held are not counted again";
  // Stored negative answers do not count as blend data; the next test sees this turn true once a
  // face is recorded as a blend.
  EXPECT_FALSE(c.HasBlendData());

  // The repeated face shows the difference between the counters. Both mentions of it yield a
  // chamfer object, so the result is 2 and the pre-populate count goes from 6 to 8, but the second
  // write finds an answer and the populate count stays at 1. The vertex yields no object and adds
  // nothing.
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
  // The arguments contradict each other, since something that is not a blend cannot be a ribbon
  // blend. The call must fail without storing any part of them, otherwise the valid answer below
  // would be refused as a second one.
  EXPECT_FALSE(a.SetBlendAndRadius(false, 2.0, {{m_faces[1]}}, true)) << "a ribbon non-blend";
  EXPECT_FALSE(a.HasBlendDataPopulated());
  ASSERT_TRUE(a.SetBlendAndRadius(true, 2.0, {{m_faces[1]}, {m_faces[2]}}, true));
  EXPECT_FALSE(a.SetBlendAndRadius(false, 0.0, {}, false));
  EXPECT_EQ(a.TestGetBlendRadiusValue(), 2.0);
  // One of the three calls was accepted, and refused calls leave the counter alone.
  EXPECT_EQ(c.GetCacheIsBlendDataCount(), 1);
  std::vector<std::vector<int32_t>> unders;
  EXPECT_TRUE(a.GetUnders(unders));
  EXPECT_EQ(unders.size(), 2u);
  EXPECT_EQ(a.TestGetIsRibbonBlendValue(), BooleanDataTrue);
  // The ribbon state was settled as true by the accepted call, so it can no longer be turned to
  // false.
  EXPECT_FALSE(a.SetAsNonRibbonBlend());
  EXPECT_TRUE(c.HasBlendData());

  struct Case {
    // An empty list means that the loop makes no call at all, which leaves the state unset. That
    // differs from calling SetDependentBlends with an empty list, which settles the state as
    // false.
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
    // Reset empties the cache, so the blend object is asked for again in every round and never
    // carried over from the one before.
    c.Reset();
    BlendDataObject& b = *c.GetBlendDataObject(m_faces[1]);
    if (!test.before.empty()) { ASSERT_TRUE(b.SetDependentBlends(test.before)); }
    // Adding succeeds from a settled and from an unsettled state, and it settles the state itself.
    // Adding nothing to an undetermined face gives false, and after any of the rows
    // SetDependentBlends comes too late.
    EXPECT_TRUE(b.AddDependentBlends(test.added));
    EXPECT_EQ(b.TestGetHasDependentBlendsValue(), test.state);
    EXPECT_FALSE(b.SetDependentBlends({f3})) << "determined";
  }
  // Here the state is first settled as false by an empty list and then turned to true by an
  // addition. This is the one direction in which a held answer may change, and it makes the face
  // count as having dependent blends although it was never recorded as a blend itself.
  BlendDataObject& none = *c.GetBlendDataObject(m_faces[2]);
  ASSERT_TRUE(none.SetDependentBlends({}));
  ASSERT_TRUE(none.AddDependentBlends({m_faces[4]})) << "no dependants can become some";
  EXPECT_TRUE(none.IsBlendOrHasDependentBlends());

  // The two chains are populated independently: setting one leaves the other unpopulated. An empty
  // chain counts as populated, yet its getter returns false, so a caller must ask the Has method
  // to tell an empty chain from one that was never set.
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
  // Starting from face 4, adding faces 3, 4 and 2 gives 4, 3, 2: the held member keeps its place,
  // the repeated one is dropped and the new ones follow in the order given.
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
  // With only the geometric search switched on, the object cannot answer by itself. It returns
  // false with result 5 and stores nothing, so the false must not be read as a settled no.
  options.m_identifyLabelledChamfers = false;
  options.m_identifyUnlabelledChamfers = false;
  options.m_findGeometricChamfers = true;
  ChamferDataObject& geometric = *c.GetChamferDataObject(m_faces[0]);
  ZEM::ResultType result{};
  EXPECT_FALSE(geometric.IsChamfer(options, &result));
  EXPECT_EQ(static_cast<int>(result), 5) << "the geometric search runs only through the cache";
  EXPECT_FALSE(geometric.HasChamferDataPopulated());

  // With all three kinds of search off there is nothing to ask. The answer is again false, but the
  // result stays 0, so only the result tells this case from the failure above.
  options.m_findGeometricChamfers = false;
  result = ZEM::ResultType{};
  EXPECT_FALSE(geometric.IsChamfer(options, &result));
  EXPECT_EQ(static_cast<int>(result), 0);
  EXPECT_FALSE(geometric.HasChamferDataPopulated()) << "nothing asked, nothing settled";
  // The result pointer is optional, and the call must cope with null.
  EXPECT_FALSE(geometric.IsChamfer(options, nullptr));

  ASSERT_TRUE(geometric.SetIsChamfer(true));
  EXPECT_FALSE(geometric.SetIsChamfer(false));
  // The options still switch every search off, so the true can only come from the stored answer. A
  // held answer is returned before the options matter.
  EXPECT_TRUE(geometric.IsChamfer(options, &result));
  ASSERT_TRUE(geometric.SetHasDependentChamfers(false));
  EXPECT_FALSE(geometric.HasDependentChamfers(options, &result));
  // Of the three set calls above, the chamfer answer and the dependants answer were accepted and
  // the second chamfer answer was refused, which makes 2.
  EXPECT_EQ(c.GetCachePopulateCount(), 2);
  EXPECT_TRUE(c.HasChamferData());
  EXPECT_EQ(c.GetChamferDataObject(m_vertices[0]), nullptr);
}

TEST_F(DataCacheTest, ResetForgetsAnswersAndKeepsWhatTheSessionDeclared) {
  ModelDataCache& c = Cache();
  // The calls bring two faces each and share one, so the union has 3 faces and the count is 2 + 1
  // = 3. The two ribbon breakers below are written as non-blends as well and raise it to 5.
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
  // Asking for the body's record puts one entry in the body map, so the size of 0 after the reset
  // proves something.
  c.TestGetBodyInformation(ZEMBody(m_block));
  ASSERT_GT(c.GetCacheSize(), 0u);

  // Entries, counters, ribbon breakers and body records go. The declared non-blend faces, the
  // operation count, both switches and the accepted chamfer options stay; the count of 4 is the
  // number passed with the later of the two AddNonBlendFaces calls.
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
  // Seven different questions were asked above, and seven of the eight flags read no. The
  // remaining flag is still unset, which shows that making the record does not settle a flag
  // nobody asked about.
  const BooleanDataType no = BooleanDataFalse, unset = BooleanDataUnset;
  EXPECT_TRUE(c.TestGetBodyInformation(ZEMBody(m_block))
                  ->TestCheckInformation(no, no, no, no, no, no, unset, no));
  // Unlike the blend and chamfer setters, this one replaces an answer already held, as the same
  // flag was settled as false above. It is set through one face and read through another because
  // both lead to the record of the block.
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
  // The rows cover a layer face and a thickness face of the same plate, and a layer face on the
  // other plate, so neither the role nor the plate can be right by accident.
  const Case cases[] = {
      {plate.f.top, true, false, plate.flat},
      {plate.f.end1, false, true, plate.flat},
      {plate.f.outer, true, false, plate.upright},
  };
  for (const Case& test : cases) {
    // The three questions store their answers in this object, and the check that follows them
    // compares the stored values. It has to come last, because it depends on those answers being
    // there.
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

  // The list starts with a face in it, so the check for emptiness proves that a failed query
  // clears its output instead of leaving old contents behind.
  std::vector<int32_t> coincident = {m_faces[2]};
  EXPECT_FALSE(c.TestGetOrMakeDataCacheObject(m_faces[0])
                   ->GetOrMakeCoiControlDataObject()
                   ->GetCoiControlFaces(coincident));
  EXPECT_TRUE(coincident.empty());
  // The plate is not known to TearDown, which deletes the block only.
  m_lx.EntityDelete(plate.body);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST_F(DataCacheTest, LaminarEdgeControlsAreAskedOnceForEdgesAndFacesOnly) {
  const int32_t face = m_faces[0];
  const int32_t edge = zem::fixtures::FaceEdges(face)[0];
  // This edge has to be a different one from the edge that receives the control below, because it
  // stands for an edge without a control on a body that has one.
  const int32_t plain = zem::fixtures::FaceEdges(m_faces[1]).back();
  // This cache is asked before the control exists, so its body record is settled as having none.
  // The fixture's cache is first asked afterwards and sees the control; the difference between the
  // two is the point of the test.
  ModelDataCache* installed = m_session->MakeModelDataCache(false, true);
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(plain))
      << "the block carries no control yet, so its body answers for the edge";
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(m_vertices[0]));
  EXPECT_EQ(installed->GetCacheSize(), 0u) << "gated entities make no entry";

  ASSERT_EQ(KWM_EDGE_set_edge_offset(edge, face, 0.5, nullptr), 0);
  std::vector<LaminarEdgeControlDataUnit> controls;
  EXPECT_TRUE(Cache().EntityGetLaminarEdgeControls(edge, controls));
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].GetEdge(), edge);
  EXPECT_EQ(controls[0].GetFaces(), std::vector<int32_t>{face});
  EXPECT_EQ(controls[0].GetAdjacentFaces().size(), 2u);
  EXPECT_EQ(controls[0].GetOffset(), 0.5);
  EXPECT_TRUE(Cache().EntityGetLaminarEdgeControls(face, controls))
      << "the face the edge is offset against answers the same control";
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].GetEdge(), edge);
  EXPECT_TRUE(Cache().EntityHasLaminarEdgeControl(edge));
  // The list still holds the face's control from the call above, so the failed query for a vertex
  // must empty it.
  EXPECT_FALSE(Cache().EntityGetLaminarEdgeControls(m_vertices[0], controls));
  EXPECT_TRUE(controls.empty());
  // Both caches say no for this edge, but for different reasons: here the body has a control and
  // the edge itself has none, while the other cache stops at its old body record.
  EXPECT_FALSE(Cache().EntityHasLaminarEdgeControl(plain));
  EXPECT_FALSE(installed->EntityHasLaminarEdgeControl(plain))
      << "the body record was settled before the control was set";
  m_session->DeleteModelDataCache(installed);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// A rigid feature of one block face and its four neighbours, resting on the opposite face.
TEST_F(DataCacheTest, FeatureDataKnowsOwnersDependantsAndRigidFaceRoles) {
  const int32_t top = m_faces[0];
  std::vector<int32_t> sides;
  m_lx.FaceAskAdjacentFacesSorted(top, sides);
  ASSERT_EQ(sides.size(), 4u);
  // On a block exactly one face is neither the top nor one of its four neighbours, so the loop
  // leaves the opposite face here.
  int32_t bottom = 0;
  for (int32_t face : m_faces)
    if (face != top && std::find(sides.begin(), sides.end(), face) == sides.end()) bottom = face;
  std::vector<int32_t> topols = {top};
  topols.insert(topols.end(), sides.begin(), sides.end());
  const std::vector<int> labels(topols.size(), 0);
  // The 1 and the address pass the opposite face as the single dependant, while the top and the
  // sides are the owners. The questions about the bottom face rely on this: it owns no feature but
  // has a dependent rigid one.
  KWM_TOPOL_make_feat_o_s rigidOptions{4, 0, 1, &bottom, nullptr, 0, KWM_feat_rigid_c,
                                       0, nullptr, nullptr};
  int rigid = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 0,
                                0, &rigidOptions, &rigid),
            0);
  ModelDataCache& c = Cache();

  // This is the only real question before the loop, and the hooks inside it merely read. The sides
  // must therefore have been settled as boundary by the question about the top.
  EXPECT_EQ(c.FaceGetRPFFaceType(top), RPFFaceTypeInterior);
  for (int32_t side : sides) {
    SCOPED_TRACE(side);
    EXPECT_EQ(c.TestFaceGetRPFFaceTypeValue(side), RPFFaceTypeBoundary)
        << "one question settles every face of the feature";
    // The -1 stands for an owner that has not been looked up. It differs from the 0 expected for
    // the bottom face below, which was asked and has none.
    EXPECT_TRUE(c.TestCheckFeatureDataContents(side, RPFFaceTypeBoundary, ZEM::FeatureTypeRigid,
                                               -1, BooleanDataUnset, BooleanDataUnset,
                                               BooleanDataUnset, BooleanDataUnset))
        << "the owner itself is not asked for the other faces";
  }
  EXPECT_EQ(c.TopolGetFeature(top), rigid);
  EXPECT_EQ(c.TopolGetRigidFeature(top), rigid);
  EXPECT_EQ(c.TopolGetComplexFeature(top), 0);
  EXPECT_TRUE(c.TopolHasRigidFeature(sides[0]));
  EXPECT_FALSE(c.TopolHasNonVariationalComplexFeature(top));

  EXPECT_FALSE(c.TopolHasFeature(bottom));
  EXPECT_EQ(c.FaceGetRPFFaceType(bottom), RPFFaceTypeNone);
  EXPECT_TRUE(c.EntityHasDependentRigidFeature(bottom));
  EXPECT_FALSE(c.EntityHasDependentComplexFeature(bottom));
  EXPECT_TRUE(c.EntityHasDependentFeature(bottom));
  // The true and the false are the rigid and complex dependants just asked for. The two remaining
  // states are still unset after these questions.
  EXPECT_TRUE(c.TestCheckFeatureDataContents(bottom, RPFFaceTypeNone, ZEM::FeatureTypeNone, 0,
                                             BooleanDataUnset, BooleanDataTrue, BooleanDataFalse,
                                             BooleanDataUnset));
  EXPECT_FALSE(c.EntityHasDependentFeature(m_edges[0])) << "an edge of no feature";

  // A second rigid feature on the top face: it is no longer in exactly one.
  const int32_t topOnly[] = {top};
  const int topLabel = 0;
  int second = 0;
  KWM_TOPOL_make_feat_o_s plainRigid{4, 0, 0, nullptr, nullptr, 0, KWM_feat_rigid_c,
                                     0, nullptr, nullptr};
  ASSERT_EQ(KWM_TOPOL_make_feat(1, topOnly, &topLabel, 0, 0, &plainRigid, &second), 0);
  // The first cache already holds interior as the role of the top face and would keep it. A new
  // cache has to ask again, and it finds two rigid features on the face and so no single role.
  ModelDataCache fresh(m_session);
  EXPECT_EQ(fresh.FaceGetRPFFaceType(top), RPFFaceTypeNone);
  EXPECT_EQ(fresh.TestFaceGetRPFFaceTypeValue(sides[0]), RPFFaceTypeNone) << "no entry";
  // Making the entry alone must not change the answer: the hook has to cope with a missing entry
  // and with an entry that has no feature data.
  fresh.TestGetOrMakeDataCacheObject(sides[1]);
  EXPECT_EQ(fresh.TestFaceGetRPFFaceTypeValue(sides[1]), RPFFaceTypeNone)
      << "an entry without feature data";

  // A complex feature with no variational topology on the opposite block face.
  KWM_TOPOL_make_feat_o_s complexOptions{4, 0, 0, nullptr, nullptr, 0, KWM_feat_complex_c,
                                         0, nullptr, nullptr};
  int complex = 0;
  const int bottomLabel = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &bottom, &bottomLabel, 0, 0, &complexOptions, &complex), 0);
  // The new cache has not yet been asked about the bottom face, so its first answer already
  // includes the feature made just above.
  EXPECT_EQ(fresh.TopolGetComplexFeature(bottom), complex);
  EXPECT_EQ(fresh.TopolGetRigidFeature(bottom), 0);
  EXPECT_TRUE(fresh.TopolHasNonVariationalComplexFeature(bottom));
  EXPECT_TRUE(fresh.TopolHasAssociatedNonVariationalComplexFeature(bottom));
  EXPECT_FALSE(fresh.TopolIsRemainVariational(bottom));
  // The cached answer has to agree with the one computed directly, without a cache.
  EXPECT_EQ(fresh.TopolHasNonVariationalComplexFeature(bottom),
            KWMUtils::TopolHasNonVariationalComplexFeature(m_session->GetInterfaceVersion(),
                                                           bottom));

  // Tags that can own no feature make no entry.
  const size_t entries = fresh.GetCacheSize();
  EXPECT_EQ(fresh.TopolGetFeature(m_block), 0);
  EXPECT_EQ(fresh.TopolGetFeature(987654), 0);
  EXPECT_EQ(fresh.GetCacheSize(), entries);
  for (int feature : {rigid, second, complex}) KWM_FEAT_delete(feature);
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

TEST(OffsetDataTest, RecordsCompareByValueAndConvertTheToolkitCodes) {
  // The faces are plain numbers and no session is needed, since these records only hold and
  // compare values.
  const ZEMOffsetData base({1, 2}, {3}, 1.0, ZEM::OffsetDominanceTypeFirst,
                           ZEM::AlignmentTypeOpposed);
  // The toolkit codes go through the other constructor and must give the same record. The
  // thickness is compared with a tolerance, so 1e-9 more still counts as equal.
  EXPECT_EQ(ZEMOffsetData({1, 2}, {3}, 1.0 + 1e-9, KWM_offset_first_c, KWM_alignment_opposed_c),
            base);
  EXPECT_FALSE(ZEMOffsetData({2, 1}, {3}, 1.0, ZEM::OffsetDominanceTypeFirst,
                             ZEM::AlignmentTypeOpposed) == base)
      << "faces in another order";
  EXPECT_FALSE(ZEMOffsetData({1, 2}, {3}, 1.0, ZEM::OffsetDominanceTypeSecond,
                             ZEM::AlignmentTypeOpposed) == base);
  EXPECT_FALSE(ZEMOffsetData({1, 2}, {3}, 1.0, ZEM::OffsetDominanceTypeFirst,
                             ZEM::AlignmentTypeAligned) == base);
  // Each row gives the two toolkit codes and the values they must become. Codes that match no
  // known constant do not fail: the alignment 7 becomes opposed and the dominance 50509 becomes
  // none, the same values a default record has.
  const struct {
    int dominance, type;
    ZEM::OffsetDominanceType wantDominance;
    ZEM::AlignmentType wantAlignment;
  } codes[] = {
      {KWM_offset_none_c, KWM_alignment_opposed_c, ZEM::OffsetDominanceTypeNone,
       ZEM::AlignmentTypeOpposed},
      {KWM_offset_second_c, KWM_alignment_aligned_c, ZEM::OffsetDominanceTypeSecond,
       ZEM::AlignmentTypeAligned},
      {KWM_offset_symmetric_c, 7, ZEM::OffsetDominanceTypeSymmetric, ZEM::AlignmentTypeOpposed},
      {50509, KWM_alignment_opposed_c, ZEM::OffsetDominanceTypeNone, ZEM::AlignmentTypeOpposed},
  };
  for (const auto& code : codes) {
    SCOPED_TRACE(code.dominance);
    const ZEMOffsetData d({}, {}, 0.0, code.dominance, code.type);
    EXPECT_EQ(d.GetDominanceType(), code.wantDominance);
    EXPECT_EQ(d.GetAllignmentType(), code.wantAlignment);
  }
  const ZEMOffsetData none;
  EXPECT_EQ(none.GetDominanceType(), ZEM::OffsetDominanceTypeNone);
  EXPECT_EQ(none.GetAllignmentType(), ZEM::AlignmentTypeOpposed);

  std::vector<int32_t> mine, other;
  // Face 3 is on the second side, so that side is returned as its own. Face 9 gets the same result
  // although it is on neither side, so GetFaces cannot be used to test whether a face belongs to
  // the record.
  base.GetFaces(3, mine, other);
  EXPECT_EQ(mine, std::vector<int32_t>{3});
  base.GetFaces(9, mine, other);
  EXPECT_EQ(mine, std::vector<int32_t>{3}) << "a face on neither side counts as on side 2";
  EXPECT_EQ(other, (std::vector<int32_t>{1, 2}));
}

// An opposed offset of a bent plate's two sides, first side dominant, asked through the cache.
TEST_F(DataCacheTest, OffsetDataIsAskedOncePerKindAndAnswersBySide) {
  const int32_t body = kwmtest::BentPlate();
  const kwmtest::BentPlateFaces f = kwmtest::FacesOfBentPlate(body);
  // The lists pair the faces by position: top with bottom, inner bend with outer bend, inner with
  // outer. The record below only points into them, so they must outlive the call that makes the
  // offset.
  std::vector<int> side1 = {f.top, f.bendInner, f.inner};
  std::vector<int> side2 = {f.bottom, f.bendOuter, f.outer};
  KWM_offset_record_s record{3, side1.data(), 3, side2.data(), 2.0, KWM_offset_first_c};
  KWM_BODY_make_offset_o_s options{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
  ASSERT_EQ(KWM_BODY_make_offset(body, 1, &record, &options), 0);
  // The expected record is built from what the toolkit returns and not from the two lists above,
  // because records compare their faces in order and the toolkit's order need not be the one
  // passed in.
  std::vector<int32_t> raw1, raw2;
  double thickness = 0.0;
  int32_t dominance = 0;
  ASSERT_TRUE(KWMUtils::FaceFindOffsetRelations(m_session->GetInterfaceVersion(), f.top,
                                                KWM_alignment_opposed_c, &raw1, &raw2,
                                                &thickness, &dominance, nullptr));
  const ZEMOffsetData expected(raw1, raw2, thickness, ZEM::OffsetDominanceTypeFirst,
                               ZEM::AlignmentTypeOpposed);

  ModelDataCache& c = Cache();
  ZEMOffsetData opposed;
  EXPECT_TRUE(c.FaceGetOpposedOffsetData(f.top, opposed));
  EXPECT_EQ(opposed, expected);
  EXPECT_EQ(opposed.GetThickness(), 2.0);
  // The only offset on this face is opposed. The aligned question fails, and the question for all
  // offsets returns one record and not two.
  ZEMOffsetData aligned;
  EXPECT_FALSE(c.FaceGetAllignedOffsetData(f.top, aligned));
  std::vector<ZEMOffsetData> all;
  EXPECT_TRUE(c.FaceGetOffsetData(f.top, all));
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], expected);

  std::vector<int32_t> mine, other;
  // The outer face belongs to the second list, so the sides come back swapped compared with the
  // record itself.
  EXPECT_TRUE(c.FaceGetOffsetFaces(f.outer, mine, other));
  EXPECT_EQ(mine, raw2) << "the asked face's own side first";
  EXPECT_EQ(other, raw1);
  EXPECT_TRUE(c.FaceIsInOffset(f.bendOuter));
  EXPECT_FALSE(c.FaceIsInOffset(f.end1));
  EXPECT_FALSE(c.FaceIsInOffset(zem::fixtures::Edges(body)[0])) << "not a face";
  EXPECT_FALSE(c.FaceIsInOffset(m_faces[0]));

  // Installed, the session's offset queries answer through the cache as through the toolkit.
  std::vector<ZEMOffsetData> direct;
  // This has to run before the cache is installed. Afterwards the same session call goes through
  // the cache, and the comparison would no longer have a direct answer to hold it against.
  ASSERT_TRUE(m_session->FaceGetOpposedOffsetData(f.bottom, direct));
  ModelDataCache* installed = m_session->MakeModelDataCache(false, true);
  std::vector<ZEMOffsetData> cached;
  EXPECT_TRUE(m_session->FaceGetOpposedOffsetData(f.bottom, cached));
  ASSERT_EQ(cached.size(), 1u);
  EXPECT_EQ(cached[0], direct[0]);
  EXPECT_FALSE(m_session->FaceIsInOffset(m_faces[0])) << "a block is no offset body";
  m_session->DeleteModelDataCache(installed);
  m_lx.EntityDelete(body);
}

}  // namespace
}  // namespace modeltest
