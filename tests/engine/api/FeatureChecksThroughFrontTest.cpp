// The table-A checks of blends, chamfers, laminar edge controls and toolkit features through the
// front: one row per (check, input, code) on a block, a chamfered block and toolkit features on
// the block. The checks change nothing of the model.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <functional>
#include <set>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "api/Implementation.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;

class FeatureChecksThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::Block(10, 20, 30);
    m_other = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
    m_faces = fx::Faces(m_block);
    m_edges = fx::Edges(m_block);
    m_vertices = fx::Vertices(m_block);
    m_volume = kwmtest::Volume(m_block);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({m_block}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    LX_ENTITY_delete(1, &m_other);
    KernelFront::TearDown();
  }
  int Feature(int type, int owned) {
    KWM_TOPOL_make_feat_o_s options{4, 0, 0, nullptr, nullptr, 0, type, 0, nullptr, nullptr};
    const int topol = m_faces[owned];
    const int label = 1;
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(1, &topol, &label, 1, owned + 1, &options, &feature), 0);
    return feature;
  }
  int MakeFeatureOptions(ZEM::FeatureType type) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int options = Raw<slots::CreateMakeFeatureOptions>()(&m_handle, &result);
    Raw<slots::MakeFeatureOptionsSetType>()(&m_handle, options, type, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return options;
  }
  ZEM::LaminarEdgeControlData Laminar(int edge, const std::vector<int>& entities) {
    ZEM::LaminarEdgeControlData record;
    record.SetEdge(edge);
    record.SetEntities(Ints(entities));
    return record;
  }

  ZEM::SessionHandle m_handle;
  int m_block = 0;
  int m_other = 0;
  std::vector<LX_TAG_t> m_faces, m_edges, m_vertices;
  double m_volume = 0;
};

TEST_F(FeatureChecksThroughFront, EachCheckAnswersItsCode) {
  ZEM::Interface* iface = session;
  const int rigid = Feature(KWM_feat_rigid_c, 0);
  const int complex = Feature(KWM_feat_complex_c, 1);
  const int rigidOptions = MakeFeatureOptions(ZEM::FeatureTypeRigid);
  const int complexOptions = MakeFeatureOptions(ZEM::FeatureTypeComplex);
  const int face = m_faces[2];
  const int edge = fx::FaceEdges(face)[0];
  ZEM::Array<ZEM::FeatureData> members, strangers;
  for (int i = 0; i < 3; ++i) {
    ZEM::FeatureData member;
    member.SetType(ZEM::FindGeometricFeatureTypeGroupMember);
    members.Add(member);
  }
  strangers.Add(ZEM::FeatureData());
  ZEM::Array<ZEM::LaminarEdgeControlData> none, onItsFace, onAnEdge, onOtherBody;
  // The edge's own face is one of the two faces along it.
  int along = 0;
  for (int f : m_faces)
    for (int e : fx::FaceEdges(f))
      if (e == edge && f != face) along = f;
  onItsFace.Add(Laminar(edge, {along}));
  onAnEdge.Add(Laminar(edge, {m_edges[0]}));
  onOtherBody.Add(Laminar(edge, {fx::Faces(m_other)[0]}));

  using Check = std::function<void(ZEM::ResultType*)>;
  struct Row {
    const char* what;
    ZEM::ResultType expected;
    Check check;
  };
  const Row rows[] = {
      {"no flag set, not even a blend asked", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFaceIsBlend>()(iface, false, false, face, r); }},
      {"a plane is no blend", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFaceIsBlend>()(iface, true, true, face, r); }},
      {"a plane of a block is no chamfer", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFaceIsChamfer>()(iface, face, r); }},
      {"no unders for a rigid feature", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFeatureUnders>()(iface, Ints({}), Ints({}), rigidOptions, r);
       }},
      {"no unders for a complex feature", ZEM::ResultTypeFailure,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFeatureUnders>()(iface, Ints({}), Ints({}), complexOptions, r);
       }},
      {"unders and labels of other lengths", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFeatureUnders>()(iface, Ints({face}), Ints({}), rigidOptions, r);
       }},
      {"an under that is a body", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFeatureUnders>()(iface, Ints({m_block}), Ints({1}),
                                             complexOptions, r);
       }},
      {"options of no make-feature kind", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateFeatureUnders>()(iface, Ints({face}), Ints({1}), 987654, r);
       }},
      {"group members with distinct indices", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGroupsOfFeatures>()(iface, Ints({}), members, Ints({0, 2}),
                                                Ints({1}), r);
       }},
      {"an index twice", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGroupsOfFeatures>()(iface, Ints({}), members, Ints({1, 1}),
                                                Ints({}), r);
       }},
      {"an index past the features", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGroupsOfFeatures>()(iface, Ints({}), members, Ints({3}),
                                                Ints({}), r);
       }},
      {"a feature of another type", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateGroupsOfFeatures>()(iface, Ints({}), strangers, Ints({}),
                                                Ints({}), r);
       }},
      {"faces to identify as blends of kind 5", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateIdentifyBlends>()(iface, Ints({face, m_faces[3]}), 5, 0, r);
       }},
      {"an unknown kind 4", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateIdentifyBlends>()(iface, Ints({face}), 4, 0, r); }},
      {"an edge among the faces", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateIdentifyBlends>()(iface, Ints({face, edge}), 1, 0, r);
       }},
      {"options of another kind", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateIdentifyBlends>()(iface, Ints({face}), 1, rigidOptions, r);
       }},
      {"a laminar edge on a face along it", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateLaminarEdgeControls>()(iface, onItsFace, r); }},
      {"no laminar edge record", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateLaminarEdgeControls>()(iface, none, r); }},
      {"a laminar edge on an edge", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateLaminarEdgeControls>()(iface, onAnEdge, r); }},
      {"a laminar edge on a face of another body", ZEM::ResultTypeEntityOfOtherBody,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateLaminarEdgeControls>()(iface, onOtherBody, r); }},
      {"a vertex is no laminar entity", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateLaminarEntity>()(iface, m_vertices[0], r); }},
      {"an edge and a face are laminar entities", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateLaminarEntityArray>()(iface, Ints({edge, face}), r);
       }},
      {"the vertex stops the laminar entities", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateLaminarEntityArray>()(iface, Ints({edge, m_vertices[0], face}), r);
       }},
      {"no blend to make", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateMakeBlends>()(iface, ZEM::Array<ZEM::BlendData>(), 0, r);
       }},
      {"two faces of one body", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateManyFacesOneBody>()(iface, Ints({face, m_faces[3]}), 0, r);
       }},
      {"one face only", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateManyFacesOneBody>()(iface, Ints({face}), 0, r); }},
      {"faces of two bodies", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateManyFacesOneBody>()(iface, Ints({face, fx::Faces(m_other)[0]}), 0,
                                                r);
       }},
      {"a trailing value", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateManyFacesOneBody>()(iface, Ints({face, m_faces[3]}), 1, r);
       }},
      {"a feature twice", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePartitionOfFeatures>()(iface, Ints({rigid, rigid}), 0, r);
       }},
      {"a face is no feature", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidatePartitionOfFeatures>()(iface, Ints({complex, face}), 0, r);
       }},
      {"no feature at all", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidatePartitionOfFeatures>()(iface, Ints({}), 0, r); }},
  };
  for (const Row& row : rows) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    row.check(&result);
    EXPECT_EQ(result, row.expected) << row.what;
  }
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-9 * m_volume);
}

}  // namespace

namespace {

TEST_F(FeatureChecksThroughFront, EntitiesOfTwoBodiesOfOnePartNeedMultiBodyFeatures) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({m_other}), &result), 0);
  int pair[2] = {fx::Block(5, 5, 5, fx::Vec(0, 50, 0)), fx::Block(5, 5, 5, fx::Vec(0, 70, 0))};
  EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({pair[0], pair[1]}), &result), 0);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ZEMUNIT015::Interaction* engine = Engine(session);
  ASSERT_NE(engine, nullptr);
  const std::set<int> onePart{fx::Faces(pair[0])[0], fx::Faces(pair[1])[0]};
  const std::set<int> twoParts{m_faces[0], fx::Faces(m_other)[0]};
  struct Row {
    bool multiBody;
    const std::set<int>* entities;
    ZEM::ResultType expected;
  };
  for (const Row& row : {Row{false, &onePart, ZEM::ResultTypeEntityOfOtherBody},
                         Row{true, &onePart, ZEM::ResultTypeSuccess},
                         Row{true, &twoParts, ZEM::ResultTypeEntityOfOtherPart}}) {
    Raw<slots::OptionSetMultibodyRPFFeaturesSupport>()(&m_handle, row.multiBody, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    EXPECT_EQ(ZEMUNIT015::Implementation::ValidateSharedBodyOrPart(engine, *row.entities, code),
              row.expected != ZEM::ResultTypeSuccess);
    EXPECT_EQ(code, row.expected) << row.multiBody;
  }
  LX_ENTITY_delete(2, pair);
}

}  // namespace
