// The algorithm-1 manager on a block 100 x 60 x 40: tipping points of a fixed corner, the reach
// of fixed entities, the potential fixed entities, the found data of the session's relations and
// the small accessors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Kind = ConfigureFoundDataType;

class ConfigureManagerTopologyTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    ASSERT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
    m_faces = fx::Faces(m_body);
    for (int32_t face : m_faces) m_refs.push_back(Reference::TestCreate(m_session, face, nullptr));
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr,
                                                   m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  void Fix(int32_t entity) {
    m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(entity, nullptr));
  }
  std::vector<const ConfigureFoundData*> Data(Kind kind) {
    std::vector<const ConfigureFoundData*> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == kind) out.push_back(&datum);
    return out;
  }
  // The faces each tipping datum rests on, in the order made.
  std::vector<int32_t> TippingFaces(int32_t point) {
    std::vector<int32_t> faces;
    for (const ConfigureFoundData* datum : Data(ConfigureFoundDataTypeTippingPoint)) {
      EXPECT_EQ(datum->GetTippingPointData().GetFixedEntity(), point);
      faces.push_back(datum->GetTippingPointData().GetSupportingFace());
    }
    return faces;
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  std::vector<int32_t> m_faces;
  std::vector<Reference*> m_refs;
  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<RefDefPair> m_work, m_seeds;
};

// A fixed corner reached by propagation tips against the adjacent faces already passed to
// relation finding, once per (corner, face), pushes nothing, and a face passed on later tips
// at the next visit.
TEST_F(ConfigureManagerTopologyTest, FixedCornerTipsAgainstSeedFacesOncePerPair) {
  std::vector<int32_t> corners;
  m_lx.FaceAskVertices(m_top, corners);
  ASSERT_EQ(corners.size(), 4u);
  const int32_t corner = corners.front();
  std::vector<int32_t> around;
  m_lx.VertexAskFaces(corner, around);
  ASSERT_EQ(around.size(), 3u);
  Fix(corner);
  m_manager->AddEntityToRelationSeeds(around[0], nullptr, m_seeds);
  m_manager->AddEntityToRelationSeeds(around[1], nullptr, m_seeds);
  EXPECT_EQ(m_seeds, (std::vector<RefDefPair>{{around[0], nullptr}, {around[1], nullptr}}));

  m_manager->AddTopologicalData(2, RefDefPair(corner, nullptr), m_work, m_seeds, true);
  EXPECT_TRUE(m_work.empty()) << "no face is pushed through a fixed vertex";
  EXPECT_EQ(TippingFaces(corner), (std::vector<int32_t>{around[0], around[1]}));
  for (const ConfigureFoundData* datum : Data(ConfigureFoundDataTypeTippingPoint)) {
    EXPECT_EQ(datum->GetFoundLevel(), 2);
    EXPECT_FALSE(datum->GetTippingPointData().GetUseConstructionPoint());
    EXPECT_TRUE(datum->GetTippingPointData().GetAddSupportingConstraints());
  }
  EXPECT_TRUE(Data(ConfigureFoundDataTypeTopological).empty()) << "a block has no wire edges";
  EXPECT_EQ(m_manager->TestGetRelationSeedEntities().count(corner), 1u);
  EXPECT_EQ(m_manager->TestGetTopologicalEdgesDone().count(corner), 1u);

  m_manager->AddTopologicalData(3, RefDefPair(corner, nullptr), m_work, m_seeds, true);
  EXPECT_EQ(TippingFaces(corner).size(), 2u) << "each pair tips once";

  // The third face passed on: a visit of a face holding the corner makes its tipping datum.
  m_manager->AddEntityToRelationSeeds(around[2], nullptr, m_seeds);
  m_manager->AddFixedVertexTippingPoints(4, RefDefPair(around[2], nullptr), true);
  EXPECT_EQ(TippingFaces(corner), (std::vector<int32_t>{around[0], around[1], around[2]}));
  EXPECT_EQ(m_manager->TestGetTippingPairsDone().size(), 3u);
  std::vector<int> indices;
  m_manager->AddTippingPointData(5, corner, nullptr, true, &indices);
  EXPECT_TRUE(indices.empty());
  EXPECT_TRUE(m_work.empty());
}

// A fixed face reaches none of its edges or vertices, makes no tipping data of its own, and
// brings none of its features, plates, dependent blends or chamfers.
TEST_F(ConfigureManagerTopologyTest, FixedFaceReachesNothing) {
  std::vector<int32_t> corners;
  m_lx.FaceAskVertices(m_top, corners);
  Fix(m_top);
  Fix(corners.front());
  m_manager->AddEntityToRelationSeeds(m_top, nullptr, m_seeds);
  m_manager->AddTopologicalData(0, RefDefPair(m_top, nullptr), m_work, m_seeds, true);
  m_manager->AddFixedVertexTippingPoints(0, RefDefPair(m_top, nullptr), true);
  const RefDefPair top(m_top, nullptr);
  ConfigureManager& m = *m_manager;
  m.AddReferenceRules(0, top, m_work, m_seeds, true);
  m.AddSectionData(0, top, m_work, m_seeds, true);
  m.AddCoordinateSystemData(0, top, m_work, m_seeds, true);
  EXPECT_EQ(m.AddProceduralFeatureData(0, top, m_work, m_seeds, true, nullptr), 0);
  EXPECT_EQ(m.AddPlateData(0, top, m_work, m_seeds, true), 0);
  EXPECT_EQ(m.AddDependentBlendData(top, m_work, true), 0);
  m.AddDependentChamferData(top, m_work, true);
  EXPECT_TRUE(m.TestGetProcessedDependentBlendFaces().empty());
  EXPECT_TRUE(m.TestGetProcessedDependentChamferFaces().empty());
  EXPECT_TRUE(m_work.empty());
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(m_manager->TestGetTopologicalEdgesDone().empty());
}

// The handlers other than topology on the top face of the plain block, reached twice: with two
// references on the face the reference-based ones stop, the face-based ones find nothing and
// remember the face; no code, datum, push or seed comes of it.
TEST_F(ConfigureManagerTopologyTest, PlainFaceThroughTheOtherHandlers) {
  const RefDefPair top(m_top, nullptr);
  Reference::TestCreate(m_session, m_top, nullptr);
  std::vector<Reference*> onTop;
  m_session->FindInReferenceMap(m_top, nullptr, onTop);
  ASSERT_EQ(onTop.size(), 2u);
  for (int visit = 0; visit < 2; ++visit) {
    ConfigureManager& m = *m_manager;
    m.RemovePotentialFixedEntity(m_top);
    m.AddReferenceRelations(0, top, m_work, m_seeds, true);
    m.AddReferenceRules(0, top, m_work, m_seeds, true);
    m.AddVirtualVertexData(0, top, m_work, m_seeds, true);
    m.AddSectionData(0, top, m_work, m_seeds, true);
    m.AddReferenceEquivalenceClasses(0, top, m_work, m_seeds, true);
    m.AddPatternData(0, top, m_work, m_seeds, true);
    EXPECT_EQ(m.AddProceduralFeatureData(0, top, m_work, m_seeds, true, nullptr), 0);
    m.AddOffsetData(0, top, m_work, m_seeds, true);
    EXPECT_EQ(m.AddCoincidentControlData(0, top, m_work, m_seeds, true), 0);
    m.AddBlendChainData(0, top, m_work, m_seeds, true, false);
    EXPECT_EQ(m.AddDependentBlendData(top, m_work, true), 0);
    m.AddDependentChamferData(top, m_work, true);
    m.AddLaminarEdgeControlData(top, m_work, true);
    EXPECT_EQ(m.AddPlateData(0, top, m_work, m_seeds, true), 0);
    m.AddCoordinateSystemData(0, top, m_work, m_seeds, true);
    m.AddFixedVertexTippingPoints(0, top, true);
    EXPECT_TRUE(m_work.empty());
    EXPECT_TRUE(m_seeds.empty());
    EXPECT_TRUE(m.TestGetFoundDataArray().GetDataVector().empty());
    const std::set<int> justTop{m_top};
    EXPECT_EQ(m.TestGetProcessedReblendFaces(), justTop);
    EXPECT_EQ(m.TestGetProcessedDependentBlendFaces(), justTop);
    EXPECT_EQ(m.TestGetProcessedDependentChamferFaces(), justTop);
    EXPECT_EQ(m.TestGetProcessedLaminarEdgeFaces(), justTop);
    EXPECT_EQ(m.GetLaminarEdgeControlArray().GetSize(), 0);
  }
}

// The head of a class with a nested class hands on every reference of both, but only the head
// counts as passed on; taking the head off the potential fixed entities takes its members too.
TEST_F(ConfigureManagerTopologyTest, ClassHeadHandsOnItsWholeClass) {
  EquivalenceClass* inner = EquivalenceClass::Create(m_session, {m_refs[0]});
  ASSERT_NE(inner, nullptr);
  EquivalenceClass* outer =
      EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSamePlane,
                               std::vector<EquivalenceClass*>{inner});
  ASSERT_NE(outer, nullptr);
  Reference* headReference = outer->GetOrMakeHeadReference(true);
  ASSERT_NE(headReference, nullptr);
  const int32_t head = headReference->GetEntityTag();
  m_manager->AddEntityToRelationSeeds(head, nullptr, m_seeds);
  ASSERT_FALSE(m_seeds.empty());
  EXPECT_EQ(m_seeds.front(), RefDefPair(head, nullptr));
  EXPECT_NE(std::find(m_seeds.begin(), m_seeds.end(), RefDefPair(m_faces[0], nullptr)),
            m_seeds.end())
      << "the nested class's face is handed on";
  EXPECT_EQ(m_manager->TestGetRelationSeedEntities(), (std::set<int>{head}));

  m_manager->AddPotentialFixedEntity(head, 0);
  m_manager->AddPotentialFixedEntity(m_faces[0], 0);
  m_manager->AddPotentialFixedEntity(m_faces[1], 0);
  m_manager->RemovePotentialFixedEntity(head);
  EXPECT_EQ(m_manager->GetPotentialFixedEntities(), (std::set<int>{m_faces[1]}));
}

TEST_F(ConfigureManagerTopologyTest, PotentialFixedEntitiesComeAndGo) {
  const int32_t side = m_faces[0] == m_top ? m_faces[1] : m_faces[0];
  m_manager->RemovePotentialFixedEntity(m_top);  // nothing listed: nothing happens
  m_manager->AddPotentialFixedEntity(m_top, 1);
  m_manager->AddPotentialFixedEntity(0, 1);
  Fix(side);
  m_manager->AddPotentialFixedEntity(side, 1);
  EXPECT_EQ(m_manager->GetPotentialFixedEntities(), (std::set<int>{m_top}));
  EXPECT_TRUE(m_manager->IsPotentialFixedEntity(m_top));
  EXPECT_FALSE(m_manager->IsPotentialFixedEntity(side));
  m_manager->RemovePotentialFixedEntity(side);
  EXPECT_TRUE(m_manager->IsPotentialFixedEntity(m_top));
  m_manager->RemovePotentialFixedEntity(m_top);
  EXPECT_TRUE(m_manager->GetPotentialFixedEntities().empty());
}

// The run without propagation starts from every valid relation of the session: one relation
// datum each, every reference a seed, and the boundary references of a fixed relation fixed.
TEST_F(ConfigureManagerTopologyTest, ExistingRelationsBecomeRelationDataAndSeeds) {
  auto make = [this](ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  };
  Relation* parallel = make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  Relation* fixed = make(ZEM::RelationTypeFixed, {m_refs[2]});
  std::vector<RefDefPair> seeds{{m_faces[5], nullptr}};
  EXPECT_TRUE(m_manager->BuildFoundDataFromExistingRelations(0, seeds));
  const auto relations = Data(ConfigureFoundDataTypeRelation);
  ASSERT_EQ(relations.size(), 2u);
  EXPECT_EQ(relations[0]->GetZEMObject(), parallel);
  EXPECT_EQ(relations[1]->GetZEMObject(), fixed);
  EXPECT_EQ(seeds, (std::vector<RefDefPair>{{m_faces[5], nullptr},
                                            {m_faces[0], nullptr},
                                            {m_faces[1], nullptr},
                                            {m_faces[2], nullptr}}));
  EXPECT_EQ(m_manager->TestGetRelationSeedEntities(),
            (std::set<int>{m_faces[0], m_faces[1], m_faces[2]}));
  FixedReferenceCache& cache = m_manager->TestGetFixedReferenceCache();
  EXPECT_TRUE(cache.IsFixedByConfigure(RefDefPair(m_faces[2], nullptr)));
  EXPECT_FALSE(cache.IsFixedByConfigure(RefDefPair(m_faces[0], nullptr)));
}

TEST_F(ConfigureManagerTopologyTest, FreshManagerState) {
  EXPECT_EQ(m_manager->TestGetPropLevel(), -1);
  EXPECT_EQ(m_manager->GetProcessedReferenceCount(), 0);
  EXPECT_TRUE(m_manager->IsPropagationEnabled());
  EXPECT_FALSE(m_manager->TestCreatedTaggedEntityDuringPropagation(m_refs[0]));
  const std::map<int, std::pair<int, int>> levels{{10, {1, 5}}, {11, {1, 2}}, {12, {3, 0}}};
  const ConfigureManager::CompareByDependencyLevel less{&levels, 1};
  struct Row {
    int a, b;
    bool expected;
  } rows[] = {{11, 10, true}, {10, 11, false}, {10, 10, false}, {10, 99, true},
              {99, 12, true}, {12, 99, false}, {98, 99, false}};
  for (const Row& row : rows)
    EXPECT_EQ(less(row.a, row.b), row.expected) << row.a << " < " << row.b;
}

}  // namespace
}  // namespace modeltest
