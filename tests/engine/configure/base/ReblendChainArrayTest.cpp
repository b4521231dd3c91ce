// Reblend chains over the faces of the block whose four top edges are filleted R5: chains absorbed
// and merged, their indexes, deep copies and the registration they get in a connection array,
// radii read back from the model, and the blend requests they make for a face change.
#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using List = ConfigureConnectionArray::ConnectionList;

class ReblendChains : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(m_body, 0);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, 4001);
    ASSERT_TRUE(m_session->EntityGetDependentBlends(m_top, m_fillets));
    ASSERT_EQ(m_fillets.size(), 4u);
    m_faces = fx::Faces(m_body);
  }
  void TearDown() override {
    m_session->GetLXUtils().EntityDelete(m_body);
    SessionTest::TearDown();
  }
  int32_t B(int i) const { return m_fillets[static_cast<size_t>(i)]; }
  static std::vector<int32_t> FacesOf(const ReblendChain& chain) {
    std::vector<int32_t> out;
    chain.GetBlendFaces(&out);
    return out;
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  std::vector<int32_t> m_fillets;
  std::vector<int32_t> m_faces;
};

TEST_F(ReblendChains, AChainSharingAFaceIsAbsorbedByTheFirstThatHoldsIt) {
  ReblendChainArray chains;
  ConfigureConnectionArray connections;
  std::vector<int32_t> added;
  ASSERT_TRUE(chains.AddChain(ReblendChain({B(1), B(2)}, 5.0), added, &connections));
  EXPECT_EQ(added, (std::vector<int32_t>{B(1), B(2)}));
  added.clear();
  ASSERT_TRUE(chains.AddChain(ReblendChain({B(0), B(1)}, 7.0), added, &connections));
  EXPECT_EQ(added, std::vector<int32_t>{B(0)}) << "only the face new to the index";
  ASSERT_EQ(chains.GetChains().size(), 1u);
  const ReblendChain& first = *chains.GetChains()[0];
  EXPECT_EQ(FacesOf(first), (std::vector<int32_t>{B(1), B(2), B(0)}));
  EXPECT_EQ(first.GetRadius(), 5.0) << "the absorbed chain's radius is not used";
  List indexed;
  EXPECT_EQ(connections.GetDependentObjects(B(0), &indexed), 1);
  EXPECT_EQ(indexed, List{&first});

  ReblendChain copy;
  EXPECT_TRUE(chains.ContainsTagAsBlend(B(0), &copy));
  EXPECT_EQ(FacesOf(copy), FacesOf(first));
  EXPECT_FALSE(chains.ContainsTagAsBlend(B(3), nullptr));
  EXPECT_TRUE(chains.ContainsChain(ReblendChain({B(1), B(2), B(0)}, 5.0)));
  EXPECT_FALSE(chains.ContainsChain(ReblendChain({B(1), B(2), B(0)}, 5.0 + 1e-12)));
  EXPECT_FALSE(chains.ContainsChain(ReblendChain({B(2), B(1), B(0)}, 5.0)));

  // One-face chains for the faces not held yet, each face once.
  ReblendChainArray fresh;
  EXPECT_EQ(fresh.FindAndAddReblendChainData(m_session->GetVersion(), {B(0), B(1), B(0)}), 2);
  EXPECT_EQ(fresh.GetAllBlendFaces(nullptr), 2);
}

TEST_F(ReblendChains, DependentChainsAreIndexedByUnderAndMergedAcrossUnders) {
  const int32_t side = kwmtest::FaceNear(m_body, 50, 0, 20, 4001);
  const int32_t other = kwmtest::FaceNear(m_body, 50, 30, 0, 4001);
  ConfigureConnectionArray connections;
  std::vector<int32_t> one{B(0), B(1)}, two{B(2)}, three{B(3)};
  ASSERT_TRUE(connections.AddDependentReblendChain(m_top, one));
  ASSERT_TRUE(connections.AddDependentReblendChain(other, two));
  ASSERT_TRUE(connections.AddDependentReblendChain(side, three));
  ReblendChainArray& chains = connections.GetReblendChainArray();
  std::vector<int32_t> chained{5};
  EXPECT_EQ(chains.GetAllBlendFaces(&chained), 0);
  EXPECT_TRUE(chained.empty());
  EXPECT_EQ(chains.GetTotalFaceCount(), 3);
  std::vector<int32_t> faces;
  ASSERT_EQ(chains.GetAllDependentBlendFaces(&faces), 4);

  // Fewer than two unders merge nothing.
  EXPECT_FALSE(connections.MergeDependentChains({m_top}));
  EXPECT_FALSE(connections.MergeDependentChains({m_fillets[0], m_fillets[1]}));
  ASSERT_TRUE(connections.MergeDependentChains({m_top, side}));
  std::vector<const ReblendChain*> ofTop, ofSide;
  EXPECT_TRUE(connections.ContainsTagAsBlendUnder(m_top, ofTop));
  EXPECT_TRUE(connections.ContainsTagAsBlendUnder(side, ofSide));
  const std::vector<ReblendChain*>& dependents = chains.GetDependentChains();
  EXPECT_EQ(ofTop, (std::vector<const ReblendChain*>{dependents[0], dependents[2]}));
  EXPECT_EQ(ofSide, ofTop);
  // Every face connection of the merged chains is indexed under both unders, once.
  for (int32_t under : {m_top, side}) {
    List indexed;
    connections.GetDependentObjectsOfType(under, ConfigureConnectionTypeDependentBlend, &indexed);
    std::vector<int32_t> reached;
    for (const ConfigureConnection* connection : indexed) connection->GetEntities(reached);
    std::sort(reached.begin(), reached.end());
    std::vector<int32_t> expected{B(0), B(1), B(3)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected);
  }
  std::vector<int32_t> unders{99};
  chains.GetDependentChainUnders(dependents[2], unders);
  EXPECT_EQ(unders, (std::vector<int32_t>{side, m_top}));
  chains.GetDependentChainUnders(nullptr, unders);
  EXPECT_EQ(unders, (std::vector<int32_t>{side, m_top})) << "an unknown chain leaves it";
  EXPECT_TRUE(chains.ContainsTagAsDependentBlend(B(3), unders, nullptr));
  EXPECT_EQ(unders, (std::vector<int32_t>{side, m_top}));
  EXPECT_FALSE(chains.ContainsTagAsDependentBlend(m_top, unders, nullptr));

  // A copy of the array is deep and registers the chains again: the face connections once as
  // connections, and under every under their chain was listed for.
  ConfigureConnectionArray copy(connections);
  const ReblendChainArray& copied = copy.GetReblendChainArray();
  ASSERT_EQ(copied.GetDependentChains().size(), 3u);
  EXPECT_NE(copied.GetDependentChains()[0], dependents[0]);
  List indexed;
  EXPECT_EQ(copy.GetDependentObjectsOfType(m_top, ConfigureConnectionTypeDependentBlend, &indexed),
            3);
  for (const ConfigureConnection* connection : indexed)
    EXPECT_EQ(std::count(dependents[0]->GetFaceConnections().begin(),
                         dependents[0]->GetFaceConnections().end(), connection),
              0);
  std::vector<int32_t> all;
  EXPECT_EQ(copy.GetAllFaces(all), 4);

  connections.Clear();
  EXPECT_EQ(chains.GetTotalFaceCount(), 0);
  EXPECT_FALSE(connections.ContainsTagAsBlendUnder(m_top));
  EXPECT_EQ(connections.GetDependentObjects(m_top, nullptr), 0);
}

// Each under brings its dependent blends as a chain of its own, blends that are unders
// themselves left out; an under without dependent blends brings nothing.
TEST_F(ReblendChains, DependentChainsOfUndersComeFromTheModel) {
  const int32_t front = kwmtest::FaceNear(m_body, 50, 0, 20, 4001);
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0, 4001);
  std::vector<int32_t> onFront;
  ASSERT_TRUE(m_session->EntityGetDependentBlends(front, onFront));
  ASSERT_EQ(onFront.size(), 1u);
  ReblendChainArray chains;
  chains.AddDependentChainsOfUnders(m_session, {m_top, front, bottom, onFront[0]}, true);
  std::vector<const ReblendChain*> ofTop, ofFront;
  ASSERT_TRUE(chains.ContainsTagAsBlendUnder(m_top, ofTop));
  ASSERT_EQ(ofTop.size(), 1u);
  std::vector<int32_t> expected = m_fillets;
  expected.erase(std::find(expected.begin(), expected.end(), onFront[0]));
  EXPECT_EQ(FacesOf(*ofTop[0]), expected);
  EXPECT_FALSE(chains.ContainsTagAsBlendUnder(front, ofFront)) << "its one blend is an under";
  EXPECT_FALSE(chains.ContainsTagAsBlendUnder(bottom));
  EXPECT_EQ(chains.GetDependentChains().size(), 1u);
}

TEST_F(ReblendChains, RadiiComeFromTheModelAndChainsWalkToAllTheirFaces) {
  ReblendChainArray chains;
  std::vector<int32_t> added;
  chains.AddChain(ReblendChain({B(0), B(1)}, 0.0), added, nullptr);
  chains.AddDependentChain(m_top, ReblendChain(m_fillets, 0.0));
  chains.UpdateBlendRadius(m_session);
  EXPECT_NEAR(chains.GetChains()[0]->GetRadius(), 5.0, 1e-9);
  EXPECT_NEAR(chains.GetDependentChains()[0]->GetRadius(), 5.0, 1e-9);

  const ReblendChain& chain = *chains.GetChains()[0];
  std::vector<int32_t> next;
  EXPECT_TRUE(chain.ConfigureConnectionGetNextSteps(B(0), next, nullptr));
  EXPECT_EQ(next, (std::vector<int32_t>{B(0), B(1)})) << "the face arrived at included";
  EXPECT_EQ(chain.GetFace(1), B(1));
  EXPECT_EQ(chain.GetFace(2), 0) << "out of range";
  const ReblendFace& face = *chain.GetFaceConnections()[0];
  next.clear();
  EXPECT_FALSE(face.ConfigureConnectionGetNextSteps(B(0), next, nullptr));
  EXPECT_TRUE(next.empty());
  std::vector<int32_t> masters;
  face.GetAllMasterFaces(masters);
  EXPECT_TRUE(masters.empty());
}

// The walk from the top goes through the dependent fillets on to the chain they belong to; the
// status pass marks what it reached, and an array without connections only records the pass.
TEST_F(ReblendChains, TheConfiguredStatusFollowsTheConnectionsFromTheEntities) {
  ConfigureConnectionArray empty;
  empty.SetConfiguredStatusFromEntities(m_session, {m_top});
  EXPECT_TRUE(empty.GetConfiguredStatusComputed());
  ConfigureConnectionArray unsolved;
  unsolved.SetConfiguredStatusFromSolver(nullptr, nullptr, nullptr);
  EXPECT_TRUE(unsolved.GetConfiguredStatusComputed());

  ConfigureConnectionArray connections;
  std::vector<int32_t> onTop = m_fillets;
  connections.AddDependentReblendChain(m_top, onTop);
  std::vector<int32_t> added;
  connections.AddReblendChain(ReblendChain({B(0), B(1)}, 5.0), added);
  const ReblendChain& chain = *connections.GetReblendChainArray().GetChains()[0];
  const int32_t bottom = kwmtest::FaceNear(m_body, 50, 30, 0, 4001);

  connections.SetConfiguredStatusFromEntities(m_session, {bottom});
  EXPECT_TRUE(connections.GetAllConfiguredEntities().empty());
  connections.SetConfiguredStatusFromEntities(m_session, {m_top});
  EXPECT_TRUE(chain.IsConnectedToAConfiguredEntity());
  EXPECT_EQ(connections.GetAllConfiguredEntities(),
            std::set<int32_t>(m_fillets.begin(), m_fillets.end()));
  // Walked again from elsewhere, the flags are recomputed.
  connections.SetConfiguredStatusFromEntities(m_session, {bottom});
  EXPECT_FALSE(chain.IsConnectedToAConfiguredEntity());

  // A face of an impure connection is no pure entity, even when a pure one holds it too;
  // undetermined connections count as pure.
  chain.SetPurity(true);
  connections.GetReblendChainArray().GetDependentChains()[0]->GetFaceConnections()[0]->SetPurity(
      false);
  std::set<RefDefPair, RefDefPairLessThan> pure;
  connections.GetAllPureEntities(pure);
  std::set<int32_t> tags;
  for (const RefDefPair& pair : pure) tags.insert(pair.first);
  EXPECT_EQ(tags, (std::set<int32_t>{B(1), B(2), B(3)}));
}

class ReblendRequests : public ReblendChains {
 protected:
  FaceChanger& MakeChanger() {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_body)},
                                              false, nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  void TearDown() override {
    m_changer.reset();
    ReblendChains::TearDown();
  }
  static double NewRadius(const KWMFaceChangeData* request) {
    return static_cast<const KWM_FACE_change_blend_o_s*>(request->GetFaceChange().options)->radius;
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// The chain reblends its faces; a solved radius change gives it a new radius, which the
// additional faces follow as well. Without a change, or with a zero one, they are left alone.
TEST_F(ReblendRequests, AChainReblendsItsFacesAndTheAdditionalOnesOnANewRadius) {
  ReblendChain chain(B(0), {B(1)}, 5.0);
  chain.AddFace(B(2));
  std::vector<int32_t> added;
  m_connections.AddReblendChain(chain, added);
  FaceChanger& fc = MakeChanger();
  std::map<int32_t, ChangedGeomData> solved;
  m_connections.SetSolvedChanges(&solved);
  struct Case {
    const char* name;
    bool withChange;
    double radiusChange;
    std::vector<int32_t> faces;
    double newRadius;
  };
  const std::vector<Case> cases{
      {"no solved change", false, 0.0, {B(0), B(2)}, 0.0},
      {"a zero radius change", true, 0.0, {B(0), B(2)}, 0.0},
      {"a radius change of 1e-9", true, 1e-9, {B(0), B(2)}, 0.0},
      {"a radius change of 2", true, 2.0, {B(0), B(2), B(1)}, 7.0},
  };
  const ConfigureConnection& held = *m_connections.GetReblendChainArray().GetChains()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solved.clear();
    if (c.withChange) {
      // A rigidly moved blend keeps its shape: only a scaled change comes to the radius.
      ChangedGeomData change;
      LX_TRANSF_sf_t scaled{};
      for (int i = 0; i < 4; ++i) scaled.matrix[i][i] = 1.0;
      scaled.matrix[3][3] = 0.5;
      change.SetChange(ChangedGeomData::kRadius | ChangedGeomData::kTransform);
      change.SetTransform(scaled);
      change.SetRadius(c.radiusChange);
      solved.emplace(B(0), change);
    }
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> requests;
    ConfigureConnection::FaceSetMap groups, partners;
    held.ConfigureConnectionKWMPropagationWithoutDependentOperations(
        fc, B(0), nullptr, faces, requests, m_connections, groups, partners);
    EXPECT_EQ(faces, c.faces);
    ASSERT_EQ(requests.size(), faces.size());
    for (const KWMFaceChangeData* request : requests) {
      EXPECT_EQ(request->GetKind(), KWMFaceChangeKindBlend);
      EXPECT_EQ(request->GetType(), KWMFaceChangeTypeBlend);
      EXPECT_DOUBLE_EQ(NewRadius(request), c.newRadius);
    }
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(partners.empty());
  }
  // Only the chain's own blends are reblended; a rigid chain adds nothing.
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> requests;
  ConfigureConnection::FaceSetMap groups, partners;
  EXPECT_FALSE(m_connections.ShouldReblendFace(B(3), nullptr));
  held.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      fc, B(3), nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty());
  held.SetIsRigid(true);
  held.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      fc, B(0), nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty());
  m_connections.SetSolvedChanges(nullptr);
}

// A blend of a chain is reblended when no solved change is known for it, not after a plain
// transform; a face of no chain never.
TEST_F(ReblendRequests, ShouldReblendFaceFollowsTheSolvedChange) {
  std::vector<int32_t> added;
  m_connections.AddReblendChain(ReblendChain({B(0), B(1)}, 5.0), added);
  EXPECT_TRUE(m_connections.ShouldReblendFace(B(0), nullptr));
  EXPECT_FALSE(m_connections.ShouldReblendFace(m_top, nullptr));
  std::map<int32_t, ChangedGeomData> solved;
  m_connections.SetSolvedChanges(&solved);
  EXPECT_TRUE(m_connections.ShouldReblendFace(B(0), nullptr));
  ChangedGeomData moved;
  LX_TRANSF_sf_t matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[2][3] = 10;
  moved.SetChange(ChangedGeomData::kTransform);
  moved.SetTransform(matrix);
  solved.emplace(B(0), moved);
  ReblendChain chain;
  EXPECT_FALSE(m_connections.ShouldReblendFace(B(0), &chain));
  EXPECT_EQ(FacesOf(chain), (std::vector<int32_t>{B(0), B(1)}));
  // Scaled, a chain of two faces is reblended.
  matrix.matrix[3][3] = 0.5;
  solved[B(0)].SetTransform(matrix);
  EXPECT_TRUE(m_connections.ShouldReblendFace(B(0), nullptr));
  m_connections.SetSolvedChanges(nullptr);
}

// A lone cylindrical fillet resting on two planes, scaled by the solution: reblended unless the
// solved changes open its two contact lines to half a turn about it; also reblended when the
// moved geometries no longer touch, so that no angle can be taken.
TEST_F(ReblendRequests, ShouldReblendFaceWeighsTheAngleOfTheMovedSupports) {
  const double near = 5 - 5 / std::sqrt(2.0);
  const int32_t fillet = kwmtest::FaceNear(m_body, 50, near, 40 - near, 4002);
  const int32_t front = kwmtest::FaceNear(m_body, 50, 0, 20, 4001);
  ASSERT_NE(fillet, 0);
  ASSERT_NE(front, 0);
  // The turn by a about the line of the fillet's axis (along x at y = 5, z = 35): -y, the front's
  // contact, goes to (0, -cos a, -sin a), towards the top's contact +z for a < 0.
  const auto turned = [](double a) {
    ChangedGeomData change;
    LX_TRANSF_sf_t m{};
    m.matrix[0][0] = m.matrix[3][3] = 1;
    m.matrix[1][1] = m.matrix[2][2] = std::cos(a);
    m.matrix[1][2] = -std::sin(a);
    m.matrix[2][1] = std::sin(a);
    m.matrix[1][3] = 5 - (std::cos(a) * 5 - std::sin(a) * 35);
    m.matrix[2][3] = 35 - (std::sin(a) * 5 + std::cos(a) * 35);
    change.SetChange(ChangedGeomData::kTransform);
    change.SetTransform(m);
    return change;
  };
  const auto scaled = [](double dy) {
    ChangedGeomData change;
    LX_TRANSF_sf_t m{};
    for (int i = 0; i < 4; ++i) m.matrix[i][i] = 1;
    m.matrix[3][3] = 0.8;
    m.matrix[1][3] = dy;
    change.SetChange(ChangedGeomData::kTransform);
    change.SetTransform(m);
    return change;
  };
  constexpr double kQuarter = 1.5707963267948966;
  struct Case {
    const char* name;
    double frontTurn;  // no change of the front for 0
    double filletShift;
    bool reblend;
  };
  const Case cases[] = {
      {"the supports kept, a quarter turn apart", 0, 0, true},
      {"the front turned towards the top", -kQuarter / 2, 0, true},
      {"the front turned away to half a turn", kQuarter, 0, false},
      {"the front turned further, past half a turn", 1.5 * kQuarter, 0, false},
      {"the fillet moved off its supports", 0, 1, true},
  };
  // Registered in either order, the supports of one order are a quarter turn apart about the
  // fillet's axis and those of the other three quarters.
  for (bool frontFirst : {false, true}) {
    SCOPED_TRACE(frontFirst ? "the front registered first" : "the top registered first");
    m_connections.Clear();
    std::vector<int32_t> added;
    m_connections.AddReblendChain(ReblendChain({fillet}, 5.0), added);
    for (int32_t under : frontFirst ? std::vector<int32_t>{front, m_top}
                                    : std::vector<int32_t>{m_top, front}) {
      std::vector<int32_t> faces{fillet};
      m_connections.AddDependentReblendChain(under, faces);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::map<int32_t, ChangedGeomData> solved{{fillet, scaled(c.filletShift)}};
      if (c.frontTurn != 0) solved.emplace(front, turned(c.frontTurn));
      m_connections.SetSolvedChanges(&solved);
      EXPECT_EQ(m_connections.ShouldReblendFace(fillet, nullptr), c.reblend);
    }
    m_connections.SetSolvedChanges(nullptr);
  }
}

// A dependent fillet's face connection asks for a flagged blend of its face and makes it a
// partner of the changed face; rigid, it asks for nothing.
TEST_F(ReblendRequests, AFaceConnectionReblendsItsFaceForTheChangedUnder) {
  std::vector<int32_t> fillets{B(0)};
  m_connections.AddDependentReblendChain(m_top, fillets);
  FaceChanger& fc = MakeChanger();
  List indexed;
  ASSERT_EQ(m_connections.GetDependentObjects(m_top, &indexed), 1);
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> requests;
  ConfigureConnection::FaceSetMap groups, partners;
  indexed[0]->ConfigureConnectionKWMPropagationWithoutDependentOperations(
      fc, m_top, nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty()) << "no chain operations of its own";
  indexed[0]->ConfigureConnectionKWMPropagationWithoutChainOperations(
      fc, m_top, nullptr, faces, requests, m_connections, groups, partners);
  ASSERT_EQ(faces, std::vector<int32_t>{B(0)});
  EXPECT_EQ(requests[0]->GetType(), KWMFaceChangeTypeBlendFlagged);
  EXPECT_EQ(NewRadius(requests[0]), 0.0);
  EXPECT_EQ(partners, (ConfigureConnection::FaceSetMap{{m_top, {B(0)}}}));
  indexed[0]->SetIsRigid(true);
  faces.clear();
  indexed[0]->ConfigureConnectionKWMPropagationWithoutChainOperations(
      fc, m_top, nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty());
}

}  // namespace
}  // namespace modeltest
