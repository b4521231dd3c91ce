// Purity decisions of the algorithm-1 manager on a block 100 x 60 x 40 and a filleted block: what
// the objects owning an entity's references make of it, the cache of the standard question, the
// fixed state by cache kind and the rigid ties of coincident controls and offsets.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <map>
#include <memory>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/constructions/PlateConstruction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Each test asks the manager about entities of one small body after attaching at most a few owners
// to them. SetUp builds the block and the manager, Ref and Relate hang references and relations on
// its faces and edges, and Pure puts the usual question. The answers depend on who owns an
// entity's references, so each expectation rests on what was attached before the call. Tests that
// need a fillet, a boss or a plate build that body themselves and delete it at their end, while
// TearDown deletes the block.
class ConfigureManagerPurityTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    // Faces are picked by a point on them: the block spans 0 to 100, 0 to 60 and 0 to 40, so (50,
    // 30, 40) is the middle of the top and (50, 0, 20) the middle of the front.
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_front = kwmtest::FaceNear(m_body, 50, 0, 20);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_front, 0);
    m_edge = SharedEdge(m_top, m_front);
    ASSERT_NE(m_edge, 0);
    // The relation finder answers whether this configure made or found a relation.
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmRelationBased);
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr,
                                                   m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    // The manager was built on the session and its operations manager, so it goes before the base
    // class tears the session down.
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // Gives the first edge of face a that also bounds face b, or 0 when they share none, which is
  // why callers compare the result with 0.
  int32_t SharedEdge(int32_t a, int32_t b) {
    std::vector<int32_t> edges;
    m_lx.FaceAskEdges(a, edges);
    for (int32_t edge : edges) {
      std::vector<int32_t> faces;
      m_lx.TopolAskFaces(edge, faces);
      if (std::find(faces.begin(), faces.end(), b) != faces.end()) return edge;
    }
    return 0;
  }
  // One reference per entity.
  Reference* Ref(int32_t entity) {
    // Indexing the map inserts a null pointer for a new tag, and binding it by reference lets the
    // next line store the created object in the map itself. A relation, rule or class on the same
    // entity therefore shares one reference.
    Reference*& reference = m_references[entity];
    if (reference == nullptr) reference = Reference::TestCreate(m_session, entity, nullptr);
    return reference;
  }
  Relation* Relate(int32_t a, int32_t b) {
    return Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeParallel, 0.0, Ref(a),
                                       Ref(b), nullptr);
  }
  // The fixed arguments ignore no owner, name no plate, and take in both the dependent blends and
  // the boundary. Tests that need one of these otherwise call the manager directly.
  bool Pure(int32_t entity, bool countFound = false, bool acceptSupported = true) {
    return m_manager->IsPureZEMEntity(entity, countFound, nullptr, true, 0, acceptSupported, true);
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  int32_t m_front = 0;
  int32_t m_edge = 0;
  std::unique_ptr<ConfigureManager> m_manager;
  std::map<int32_t, Reference*> m_references;
};

// What the owner of one of the edge's references makes of the edge, and through the boundary of
// the faces, of the faces it bounds.
TEST_F(ConfigureManagerPurityTest, OwnersOfTheReferencesDecide) {
  enum Setup { kNothing, kRelation, kCreatedAndFound, kCreatedNotFound, kSupportedEnds,
               kAppRule, kRelaxedAppRule, kUserRule };
  struct Row {
    const char* name;
    Setup setup;
    bool countFound;
    bool acceptSupported;
    bool pure;
  };
  // Rows that share a setup differ in one flag: the made and found relation turns impure when
  // countFound goes from false to true, and the supported ends when acceptSupported goes from true
  // to false. The rule rows keep both flags and vary only the state or the owner of the rule.
  const Row rows[] = {
      {"no owner", kNothing, true, false, true},
      {"a relation of the model", kRelation, false, true, false},
      {"made and found here, found ones not counted", kCreatedAndFound, false, true, true},
      {"made and found here, found ones counted", kCreatedAndFound, true, true, false},
      {"made here and not found", kCreatedNotFound, true, true, true},
      {"ends supported by both faces, accepted", kSupportedEnds, false, true, true},
      {"ends supported by both faces, not accepted", kSupportedEnds, false, false, false},
      {"an applied rule of the application", kAppRule, false, true, false},
      {"a relaxed rule of the application", kRelaxedAppRule, false, true, true},
      {"an applied rule of the user", kUserRule, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The framework has already run SetUp once, so every row first takes that state down and
    // builds a fresh one; the last row's state is left to the framework. The map is emptied in
    // between, because Ref would otherwise hand out references made before the teardown.
    TearDown();
    m_references.clear();
    SetUp();
    RelationFinder& finder = m_session->GetRelationFinder();
    // Made ahead of the switch for every row, so the row without an owner asks about an edge that
    // does have a reference, just nothing owning it.
    std::vector<Reference*> ruled{Ref(m_edge)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    switch (row.setup) {
      case kNothing:
        break;
      case kRelation:
        Relate(m_edge, m_front);
        break;
      // The same relation is entered both as created and as found. Being created here excuses it,
      // until countFound makes its being found weigh against the edge.
      case kCreatedAndFound: {
        Relation* relation = Relate(m_edge, m_front);
        finder.AddCreatedRelation(relation);
        finder.AddFoundRelation(relation, 1);
        break;
      }
      case kCreatedNotFound:
        // Entered as created only, so even with countFound set there is no found relation to count
        // and the edge stays pure.
        finder.AddCreatedRelation(Relate(m_edge, m_front));
        break;
      case kSupportedEnds: {
        Relation* relation = Relate(m_edge, m_front);
        Relation::EndData ends;
        for (int32_t face : {m_top, m_front})
          ends.supportingBehaviours.emplace_back(Ref(face),
                                                 ZEM::RelationEndBehaviourTypePotentiallyFixed);
        // The end data goes on the edge's end of the relation and names both neighbouring faces,
        // so accepting supported ends can excuse the relation for the edge.
        relation->SetEndData(Ref(m_edge), ends);
        break;
      }
      case kAppRule:
      case kRelaxedAppRule:
      case kUserRule:
        // The three rule cases share this call: only the relaxed case changes the state, and the
        // flag before the result is false for the user's rule alone.
        ASSERT_NE(Rule::TestCreate(m_session, ruled, ZEM::RuleTypeDoNotMove,
                                   row.setup == kRelaxedAppRule ? ZEM::RuleStateRelax
                                                                : ZEM::RuleStateApply,
                                   Vec(), false, row.setup != kUserRule, result),
                  nullptr);
        break;
    }
    EXPECT_EQ(Pure(m_edge, row.countFound, row.acceptSupported), row.pure);
    // The check of the owning objects alone must agree with the full question in every row, which
    // shows that the owner decides and not the other steps of the full question.
    EXPECT_EQ(m_manager->IsPureZEMEntityObjectCheck(m_edge, row.countFound, nullptr,
                                                    row.acceptSupported),
              row.pure);
    // The top face is as pure as its boundary.
    EXPECT_EQ(Pure(m_top, row.countFound, row.acceptSupported), row.pure);
    // Without its boundary the face is decided by its own reference, a support of the ends.
    EXPECT_EQ(m_manager->IsPureZEMEntity(m_top, row.countFound, nullptr, true, 0,
                                         row.acceptSupported, false),
              row.setup != kSupportedEnds || row.acceptSupported);
    // The bottom neither touches the edge nor is an end of the relation, so it guards against a
    // setup that turns the whole body impure.
    EXPECT_TRUE(Pure(kwmtest::FaceNear(m_body, 50, 30, 0))) << "the bottom is not touched";
  }
}

// An ignored owner has no say; the standard question is cached for the coincident walk only.
TEST_F(ConfigureManagerPurityTest, StandardQuestionIsCachedAndIgnoredOwnerHasNoSay) {
  std::set<int> impure;
  // Asked while nothing owns the top, so that a true answer is already cached when the relation
  // below appears.
  EXPECT_TRUE(m_manager->IsPureWithCoincidentFaces(m_top, impure, true, false, true, true, true,
                                                   nullptr, 0));
  Relation* relation = Relate(m_top, m_front);
  // The direct question sees the new relation at once, unlike the coincident walk, which still
  // gives its earlier answer.
  EXPECT_FALSE(Pure(m_top));
  EXPECT_TRUE(m_manager->IsPureZEMEntity(m_top, false, relation, true, 0, true, true));
  EXPECT_TRUE(m_manager->IsPureWithCoincidentFaces(m_top, impure, true, false, true, true, true,
                                                   nullptr, 0))
      << "the cached answer stands for the standard options";
  EXPECT_TRUE(impure.empty());
  // Only the last flag differs from the cached call, and that is enough to bypass the cache; the
  // impure face is then also reported in the set.
  EXPECT_FALSE(m_manager->IsPureWithCoincidentFaces(m_top, impure, true, false, true, true, false,
                                                    nullptr, 0))
      << "any other options are asked afresh";
  EXPECT_EQ(impure, std::set<int>{m_top});
  impure.clear();
  EXPECT_TRUE(m_manager->IsRequiredInSolver(m_top, impure, false, false, 0) == false)
      << "one impure face coincident with no operation face is not required";
  // After the reset the very question that was answered true from the cache is worked out again
  // and comes out false.
  m_manager->TestResetPurityCache();
  impure.clear();
  EXPECT_FALSE(m_manager->IsPureWithCoincidentFaces(m_top, impure, true, false, true, true, true,
                                                    nullptr, 0));
  // The three comparisons fix the meaning of the order: impure against impure is false, pure
  // against impure is true, and pure against pure is false.
  EXPECT_FALSE(m_manager->ComparePurity(0, {m_front}, {m_top}))
      << "the front is impure through the same relation";
  EXPECT_TRUE(m_manager->ComparePurity(0, {kwmtest::FaceNear(m_body, 50, 30, 0)}, {m_top}));
  EXPECT_FALSE(m_manager->ComparePurity(0, {kwmtest::FaceNear(m_body, 50, 30, 0)},
                                        {kwmtest::FaceNear(m_body, 0, 30, 20)}))
      << "both pure";
}

// The fixed state asked by cache kind.
TEST_F(ConfigureManagerPurityTest, FixedForKind) {
  const RefDefPair top(m_top, nullptr), front(m_front, nullptr);
  m_manager->AddFixedReference(top);
  // The top went in through the manager, while the front is put straight into the axis cache, so
  // each face is known to one cache only and the table can tell the kinds apart.
  m_manager->TestGetFixedAxisReferenceCache().AddFixedByConfigure(front);
  struct Row {
    RefDefPair pair;
    int kind;
    bool fixed;
  };
  // Kind 0 sees the top but not the front, kind 2 sees both, and kind 1 sees neither.
  const Row rows[] = {{top, 0, true},    {top, 2, true},    {top, 1, false},
                      {front, 0, false}, {front, 2, true},  {front, 1, false}};
  for (const Row& row : rows)
    EXPECT_EQ(m_manager->IsFixedForKind(row.pair, row.kind), row.fixed)
        << row.pair.first << " kind " << row.kind;
  std::vector<RefDefPair> fixed;
  m_manager->GetFixedRefDefPairs(fixed);
  EXPECT_EQ(fixed, std::vector<RefDefPair>{top});
  // The vector still holds the top from the call before, so the equality below also requires this
  // call to replace the contents and not append to them.
  m_manager->GetFixedAxisRefDefPairs(fixed);
  EXPECT_EQ(fixed, std::vector<RefDefPair>{front});
}

// Fixing a face fixes its coincident-control partner with it; a plain face ties nothing.
TEST_F(ConfigureManagerPurityTest, FixingAFaceFixesItsCoincidentControlPartner) {
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  ConfigureConnectionArray* connections = m_manager->TestGetConfigureConnectionArray();
  // The top and the front are perpendicular, so the tie can come only from this record and not
  // from the geometry.
  connections->GetCoincidentControlDataArray().AddCoincidentControlData(
      CoincidentControlData({m_top, m_front}), nullptr);
  std::vector<RefDefPair> tied, classes, heads;
  m_manager->GetRigidlyTiedRefDefPairs(RefDefPair(m_top, nullptr), tied, classes, heads,
                                       ZEM::RelationSubtypeBoundary, true);
  // In tag order.
  EXPECT_EQ(std::set<RefDefPair>(tied.begin(), tied.end()),
            (std::set<RefDefPair>{{m_top, nullptr}, {m_front, nullptr}}));
  // The set comparison above would hide a pair listed twice, so the count is checked as well. The
  // pair asked about is itself part of the result.
  EXPECT_EQ(tied.size(), 2u);
  EXPECT_TRUE(classes.empty());
  EXPECT_TRUE(heads.empty());
  tied.clear();
  m_manager->GetRigidlyTiedRefDefPairs(RefDefPair(bottom, nullptr), tied, classes, heads,
                                       ZEM::RelationSubtypeBoundary, true);
  EXPECT_EQ(tied, (std::vector<RefDefPair>{{bottom, nullptr}}));

  // Only the top is added, yet the front must turn up both as fixed and among the configured
  // entities.
  m_manager->AddFixedReference(RefDefPair(m_top, nullptr));
  EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(m_front, nullptr)));
  EXPECT_FALSE(m_manager->IsFixedReference(RefDefPair(bottom, nullptr)));
  std::set<int32_t> configured;
  m_manager->CollectConfiguredEntities(configured);
  EXPECT_EQ(configured, (std::set<int32_t>{m_top, m_front}));
}

// Classes: the members of an identical class are tied to each other; a class of another kind
// only hands its references on to be tested as well; without following classes neither counts.
TEST_F(ConfigureManagerPurityTest, ClassesTieTheirMembersOrHandOnTheirReferences) {
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
  const int32_t back = kwmtest::FaceNear(m_body, 50, 60, 20);
  // The overload without a type makes the identical class. Membership alone ties the faces here:
  // top and bottom are 40 apart, and the front and back of the next class are not in one plane
  // either.
  ASSERT_NE(EquivalenceClass::Create(m_session, std::vector<Reference*>{Ref(m_top), Ref(bottom)}),
            nullptr);
  ASSERT_NE(EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                                     std::vector<Object*>{Ref(m_front), Ref(back)}),
            nullptr);
  // Every call starts from empty vectors, so results do not mix, and returning a set makes the
  // order irrelevant. The references handed on are copied out only when the caller passes a
  // vector.
  auto ties = [this](int32_t face, bool follow, std::vector<RefDefPair>* classes = nullptr) {
    std::vector<RefDefPair> tied, references, heads;
    m_manager->GetRigidlyTiedRefDefPairs(RefDefPair(face, nullptr), tied, references, heads,
                                         ZEM::RelationSubtypeBoundary, follow);
    if (classes != nullptr) *classes = references;
    return std::set<RefDefPair>(tied.begin(), tied.end());
  };
  EXPECT_EQ(ties(m_top, true), (std::set<RefDefPair>{{m_top, nullptr}, {bottom, nullptr}}));
  EXPECT_EQ(ties(m_top, false), (std::set<RefDefPair>{{m_top, nullptr}}));
  std::vector<RefDefPair> classes;
  // The front is tied to nothing but itself, while the list handed on holds both members of its
  // class, the front included.
  EXPECT_EQ(ties(m_front, true, &classes), (std::set<RefDefPair>{{m_front, nullptr}}));
  EXPECT_EQ(std::set<RefDefPair>(classes.begin(), classes.end()),
            (std::set<RefDefPair>{{m_front, nullptr}, {back, nullptr}}));
  m_manager->AddFixedReference(RefDefPair(m_top, nullptr));
  EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(bottom, nullptr)));
  EXPECT_FALSE(m_manager->IsFixedReference(RefDefPair(back, nullptr)));
}

// A fixed entity may be fixed whatever rules it carries; a free one carrying a do-not-move rule
// may not.
TEST_F(ConfigureManagerPurityTest, DoNotMoveRuleKeepsAFreeEntityFromBeingFixed) {
  EXPECT_TRUE(m_manager->CanEntityBeFixed(m_top));
  std::vector<Reference*> ruled{Ref(m_top)};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The flag before the result is false, as for the user's rule in the owner table. Such a rule
  // leaves an entity pure there, but here it still forbids fixing it.
  ASSERT_NE(Rule::TestCreate(m_session, ruled, ZEM::RuleTypeDoNotMove, ZEM::RuleStateApply, Vec(),
                             false, false, result),
            nullptr);
  EXPECT_FALSE(m_manager->CanEntityBeFixed(m_top));
  // The rule is still in place; being fixed already is what turns the answer back to true.
  m_manager->AddFixedReference(RefDefPair(m_top, nullptr));
  EXPECT_TRUE(m_manager->CanEntityBeFixed(m_top));
}

// On a filleted block: a fillet is a pure reblend of its radius until something owns one of its
// references, and an impure analytic blend makes the faces it depends on impure.
TEST_F(ConfigureManagerPurityTest, FilletsArePureReblendsUntilOwned) {
  const int32_t block = fx::FilletedBlock(2);
  ASSERT_NE(block, 0);
  Part::Create(m_session, {ZEMBody(block)});
  const int32_t fillet = fx::FaceOfClass(block, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  int32_t under = 0;
  // Finds the face that lists the fillet among its dependent blends. The list is searched only if
  // the query succeeded, and with several such faces the last one is kept.
  for (int32_t face : fx::Faces(block)) {
    std::vector<int32_t> blends;
    if (m_session->EntityGetDependentBlends(face, blends) &&
        std::find(blends.begin(), blends.end(), fillet) != blends.end())
      under = face;
  }
  ASSERT_NE(under, 0) << "the fillet depends on a face of the block";
  double radius = 0;
  EXPECT_TRUE(m_manager->IsDependentBlendPure(fillet, &radius));
  EXPECT_NEAR(radius, 2.0, 1e-9);
  EXPECT_TRUE(m_manager->IsPureReblendChecked(fillet, nullptr, true));
  EXPECT_FALSE(m_manager->IsDependentBlendPure(under, nullptr)) << "a plane is no reblend";
  EXPECT_TRUE(Pure(under));

  // The relation needs a plane other than the face under the fillet. If it ended on that face, the
  // face would be impure through its own reference and the later check would say nothing about the
  // blend.
  int32_t other = 0;
  for (int32_t face : fx::Faces(block))
    if (face != under && face != fillet && m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane)
      other = face;
  ASSERT_NE(other, 0);
  Relate(fillet, other);
  m_manager->TestResetPurityCache();
  EXPECT_FALSE(m_manager->IsDependentBlendPure(fillet, nullptr));
  EXPECT_FALSE(m_manager->IsPureReblendChecked(fillet, nullptr, true));
  EXPECT_FALSE(Pure(under)) << "its analytic dependent blend is impure";
  // With blends and boundary both left out, the face is judged by its own references, and the
  // relation holds none of them.
  EXPECT_TRUE(m_manager->IsPureZEMEntity(under, false, nullptr, false, 0, true, false))
      << "without the dependent blends and the boundary nothing owns the face";
  m_lx.EntityDelete(block);
}

// A boss made a rigid feature over the block's top: the boss's own faces and the face it stands
// on are impure, the rest of the block not. Left untouched by the propagation the feature is set
// aside as handled, and the face under it, left a potential fixed entity, is fixed through it.
TEST_F(ConfigureManagerPurityTest, RigidFeatureOwnersAndUndersAreImpure) {
  const int32_t block = fx::BlockWithBoss(100, 60, 40, 10, 10);
  ASSERT_NE(block, 0);
  Part::Create(m_session, {ZEMBody(block)});
  const int32_t bossTop = kwmtest::FaceNear(block, 50, 30, 50);
  const int32_t bossSide = fx::FaceOfClass(block, LX_CLASS_cyl);
  // Probed near a corner, because the boss stands in the middle of the top; its own top lies at 40
  // + 10 = 50.
  const int32_t top = kwmtest::FaceNear(block, 5, 5, 40);
  const int32_t bottom = kwmtest::FaceNear(block, 50, 30, 0);
  ASSERT_NE(bossSide, 0);
  ASSERT_NE(top, bossTop);
  // The two arrays run in parallel, one label per face, and their length must match the count of 2
  // passed to the call below.
  const int topols[] = {bossTop, bossSide};
  const int labels[] = {1, 1};
  KWM_TOPOL_make_feat_o_s options{4, 0, 1, &top, nullptr, 0, KWM_feat_rigid_c, 0, nullptr,
                                  nullptr};
  int feature = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(2, topols, labels, 0, 0, &options, &feature), 0);
  // The boundary is left out, so a face does not answer for the edges it shares with its
  // neighbours and only the feature can make it impure.
  auto pure = [this](int32_t face) {
    return m_manager->IsPureZEMEntity(face, false, nullptr, true, 0, true, false);
  };
  EXPECT_FALSE(pure(bossTop)) << "owned by the rigid feature";
  EXPECT_FALSE(pure(top)) << "the rigid feature depends on it";
  EXPECT_TRUE(pure(bottom));
  EXPECT_TRUE(m_manager->IsPureRPFObjectCheck(feature, true)) << "nothing refers to its faces";
  // Now a relation outside the feature refers to one of its faces, which is what the check of the
  // feature looks for.
  Relate(bossSide, bottom);
  EXPECT_FALSE(m_manager->IsPureRPFObjectCheck(feature, false));

  std::vector<int> handled;
  m_manager->CollectProceduralFeaturesToHandle({feature}, handled);
  EXPECT_TRUE(handled.empty()) << "no reached face touches the feature";
  // The list of pairs passed to the build below is empty, so the single datum can come only from
  // this potential entity and the feature set aside just before.
  m_manager->AddPotentialFixedEntity(top, 1);
  std::vector<RefDefPair> none, seeds;
  EXPECT_TRUE(m_manager->BuildFoundDataFromRefDefPairs(1, none, seeds, true, nullptr));
  const auto& data = m_manager->TestGetFoundDataArray().GetDataVector();
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0].GetType(), ConfigureFoundDataTypeRPFUnder);
  EXPECT_EQ(data[0].GetEntityTag(), feature);
  EXPECT_TRUE(data[0].IsFixedEntity());
  EXPECT_TRUE(m_manager->IsFixedReference(RefDefPair(top, nullptr)));
  m_lx.EntityDelete(block);
}

// A layer face answers for its plate: pure on its own, impure once the plate's construction is
// healed over a connector.
TEST_F(ConfigureManagerPurityTest, LayerFacesOfAHealedPlateAreImpure) {
  toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  ASSERT_NE(plate.flat, 0);
  Part::Create(m_session, {ZEMBody(plate.body)});
  // Passes the plate along with the face and leaves out blends and boundary, so the answer can
  // change only through the face's own owners or the plate.
  auto pure = [&](int32_t face) {
    return m_manager->IsPureZEMEntity(face, false, nullptr, false, plate.flat, true, false);
  };
  EXPECT_TRUE(pure(plate.f.top));
  PlateConstruction* construction = PlateConstruction::Create(m_session, plate.flat);
  ASSERT_NE(construction, nullptr);
  EXPECT_TRUE(pure(plate.f.top)) << "a construction without heal planes";
  // The reference is made on an end face, not on the top or the bottom, so both turn impure
  // through the plate's construction and not through an owner of their own.
  construction->TestSetHealPlane(plate.joint,
                                 Reference::TestCreate(m_session, plate.f.end1, nullptr));
  EXPECT_FALSE(pure(plate.f.top));
  EXPECT_FALSE(pure(plate.f.bottom));
  m_lx.EntityDelete(plate.body);
}

}  // namespace
}  // namespace modeltest
