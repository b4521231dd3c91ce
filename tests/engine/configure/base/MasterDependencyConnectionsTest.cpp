// The connections in which faces depend on others: corner thickness faces, pattern positions
// and dependent chamfers. Their walks, the faces the connection array
// indexes them under, their copies into another array, and the request a dependent chamfer
// makes on the chamfered block.
#include <kwm/kwm.h>

#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/CornerThicknessFaceConnection.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/PatternPositionConfigureConnection.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using List = ConfigureConnectionArray::ConnectionList;
using Faces = std::vector<int32_t>;

// Holds one chamfered block, its faces in m_f and a connection array that starts empty for each
// test. The corner tests use the faces merely as distinct tags to fill the lists of hand-made
// connections, while the chamfer tests derived from this fixture need the real geometry.
// Connections are either added to m_connections and found again through its indexes, or built on
// the stack and called directly. A face changer exists only in a test that asks for one.
class MasterDependencyTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::ChamferedBlock(1);
    ASSERT_NE(m_body, 0);
    m_f = fx::Faces(m_body);
    // A block has six faces and the chamfer adds a seventh. This bound also covers the fixed
    // indexes passed to F(), which does no range check of its own.
    ASSERT_GE(m_f.size(), 7u);
  }
  // The changer was built for this body and session, so it goes first, before the body is deleted
  // and the session is torn down.
  void TearDown() override {
    m_changer.reset();
    m_session->GetLXUtils().EntityDelete(m_body);
    SessionTest::TearDown();
  }
  // The return value does not tell whether a step was found: it is expected to be true even for a
  // face the connection does not know, where the list stays empty.
  static Faces Next(const ConfigureConnection& connection, int32_t from) {
    Faces next;
    EXPECT_TRUE(connection.ConfigureConnectionGetNextSteps(from, next, nullptr));
    return next;
  }
  static Faces Masters(const ConfigureConnection& connection) {
    Faces out;
    connection.GetAllMasterFaces(out);
    return out;
  }
  int32_t F(int i) const { return m_f[static_cast<size_t>(i)]; }

  int32_t m_body = 0;
  Faces m_f;
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  // Declared after the array and the controls it is constructed with, so it is also destroyed
  // before them.
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(MasterDependencyTest, ACornerChainWalksFromEachListToItsNeighbours) {
  const std::vector<int> third{F(3)};
  const CornerThicknessFaceConnection corner({nullptr, 1}, {F(0)}, {F(1), F(2)}, &third);
  struct Row {
    const char* what;
    const ConfigureConnection* connection;
    int32_t from;
    Faces next;
  };
  // A step leads to the adjoining lists and not to faces of the same list: from F(2) the walk
  // gives F(0) and F(3), but not F(1), which shares the second list. The vectors are compared with
  // their order, first list before third.
  const Row cases[] = {
      {"corner first to second", &corner, F(0), {F(1), F(2)}},
      {"corner second to first and third", &corner, F(2), {F(0), F(3)}},
      {"corner third to second", &corner, F(3), {F(1), F(2)}},
      {"corner, unrelated face", &corner, F(5), {}},
  };
  for (const Row& row : cases) EXPECT_EQ(Next(*row.connection, row.from), row.next) << row.what;
  EXPECT_FALSE(corner.ConfigureConnectionIsConfigured(nullptr));
  EXPECT_FALSE(corner.ConfigureConnectionIsRelaxed(m_session));
  EXPECT_FALSE(corner.IsSupportedForPathEvaluation());
}

// The second label belongs to the third list and carries the negated number of the first: label 1
// with a third list also answers to -1, while label 2 without one has nothing under -2.
TEST_F(MasterDependencyTest, CornersAreIndexedUnderEachLabelAndCopiedWithTheArray) {
  const std::vector<int> third{F(3)};
  auto* full = new CornerThicknessFaceConnection({nullptr, 1}, {F(0)}, {F(1)}, &third);
  auto* open = new CornerThicknessFaceConnection({nullptr, 2}, {F(4)}, {F(5)}, nullptr);
  CornerThicknessFaceConnection::Label second;
  EXPECT_TRUE(full->GetSecondLabel(second));
  EXPECT_EQ(second.second, -1);
  EXPECT_FALSE(open->GetSecondLabel(second)) << "no third list, no second label";
  m_connections.AddCornerThicknessFaceConnection(full);
  m_connections.AddCornerThicknessFaceConnection(open);
  List listed;
  for (const auto& [label, count] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 1}, {2, 1},
                                                                      {-2, 0}})
    EXPECT_EQ(m_connections.GetCornerThicknessFaceConnectionsForLabel({nullptr, label}, listed),
              count)
        << label;
  // F(3) occurs only in the third list of the first connection, so this hit shows that the third
  // list is indexed by face as well.
  EXPECT_EQ(m_connections.GetDependentObjects(F(3), &listed), 1);
  // The array stores the very object it was given, which is why the test keeps using the raw
  // pointer and does not delete it.
  EXPECT_EQ(listed[0], full);

  ConfigureConnectionArray copy(m_connections);
  // The list still holds the original from the lookup above, so finding a different object at
  // index 0 also shows that a lookup replaces the old content instead of appending to it.
  EXPECT_EQ(copy.GetCornerThicknessFaceConnectionsForLabel({nullptr, -1}, listed), 1);
  EXPECT_NE(listed[0], full) << "a clone of its own";
  EXPECT_EQ(copy.GetNewConfigureConnectionsInternalVector().size(), 2u);

  // A pattern position without entities makes no connection.
  EXPECT_EQ(PatternPositionConfigureConnection::Create(m_session->GetVersion(), PatternPosition(),
                                                       PatternPosition()),
            nullptr);
}

// Prepares the block so that its chamfer can be identified: find the chamfer face by its normal,
// find the two faces it lies between, attach the chamfer label, then run the identification. The
// steps depend on each other in that order, and each result is asserted before the next step uses
// it. The tests start from the identified chain in m_chains.
class DependentChamferTest : public MasterDependencyTest {
 protected:
  void SetUp() override {
    MasterDependencyTest::SetUp();
    // The chamfer is the face whose normal leans on two axes; labelled on the two neighbours
    // that lean its way, as the toolkit records a chamfer.
    LXUtils& lx = m_session->GetLXUtils();
    const auto normal = [&](int32_t face) {
      Vec at;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, at, n);
      return n;
    };
    for (int32_t face : m_f) {
      const Dir n = normal(face);
      // Counts the axes on which the normal has a component. A plain side such as (0, 0, 1) counts
      // 1, while a chamfer such as (0.707, 0, 0.707) counts 2 and is taken.
      if ((std::abs(n.x) > 1e-9) + (std::abs(n.y) > 1e-9) + (std::abs(n.z) > 1e-9) == 2)
        m_chamferFace = face;
    }
    ASSERT_NE(m_chamferFace, 0);
    const Dir n = normal(m_chamferFace);
    std::vector<int32_t> adjacent;
    std::vector<int32_t> unders;
    lx.FaceAskAdjacentFacesSorted(m_chamferFace, adjacent);
    for (int32_t face : adjacent) {
      const Dir o = normal(face);
      // A positive dot product keeps the two faces the chamfer cuts between. For a chamfer normal
      // (0.707, 0, 0.707) the top (0, 0, 1) gives 0.707 and is kept, while an end face (0, 1, 0)
      // gives 0 and is dropped.
      if (o.x * n.x + o.y * n.y + o.z * n.z > 1e-6) unders.push_back(face);
    }
    ASSERT_EQ(unders.size(), 2u);
    // Each set points straight into the unders vector, so that vector must not grow or go away
    // before the label has been attached. The size check above makes both addresses valid.
    KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
    int orientations[2] = {50462, 50462};
    double parameters[2] = {1.0, 1.0};
    KWM_chamfer_data_s label{2, sets, orientations, 50641, 2, parameters, 50580, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(m_chamferFace, &label, nullptr), 0);
    EntityIdentifyChamfersOptions options = m_session->GetDefaultEntityIdentifyChamfersOptions();
    std::vector<std::vector<ChamferDataUnit>> chains;
    m_session->EntityIdentifyChamfers({m_chamferFace}, ZEM::ChamferIdentifyTypeWithinEntities,
                                      options, nullptr, &chains, nullptr);
    ASSERT_EQ(chains.size(), 1u);
    // One chain with one unit is what lets the tests use m_chains[0][0] without checking again.
    ASSERT_EQ(chains[0].size(), 1u);
    m_chains = chains;
  }
  // The fixture owns the changer; the returned reference holds until TearDown or until another
  // call replaces it.
  FaceChanger& MakeChanger() {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_body)},
                                              false, nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }

  int32_t m_chamferFace = 0;
  std::vector<std::vector<ChamferDataUnit>> m_chains;
};

TEST_F(DependentChamferTest, OneConnectionPerChamferIndexedUnderItsUnders) {
  m_connections.AddDependentChamferConnections(m_chains);
  // Adding the same chains a second time must not make a second connection for the chamfer face.
  m_connections.AddDependentChamferConnections(m_chains);
  ASSERT_EQ(m_connections.GetDependentChamferConnectionCount(), 1) << "however often it comes";
  const auto* connection = static_cast<const DependentChamferConnection*>(
      m_connections.GetDependentChamferConnectionOfChamferEntity(m_chamferFace));
  ASSERT_NE(connection, nullptr);
  EXPECT_TRUE(connection->GetChamferData() == m_chains[0][0]);
  Faces unders = Masters(*connection);
  ASSERT_EQ(unders.size(), 2u) << "the two flat unders";
  for (int32_t under : unders) {
    List listed;
    EXPECT_EQ(m_connections.GetDependentObjectsOfType(under, ConfigureConnectionTypeDependentChamfer,
                                                      &listed),
              1);
  }
  // The dependency runs from under to chamfer: the walk from an under gives the chamfer face, and
  // the connection's own entities are that face alone, without the unders.
  EXPECT_EQ(Next(*connection, unders[0]), Faces{m_chamferFace});
  Faces entities;
  connection->GetEntities(entities);
  EXPECT_EQ(entities, Faces{m_chamferFace});
  const ConfigureConnectionArray copy(m_connections);
  // Checked together with the next line, since a null result would also differ from the original
  // and pass here.
  EXPECT_NE(copy.GetDependentChamferConnectionOfChamferEntity(m_chamferFace), connection);
  EXPECT_NE(copy.GetDependentChamferConnectionOfChamferEntity(m_chamferFace), nullptr);
}

TEST_F(DependentChamferTest, AChangedUnderAsksForTheChamferAgainUnlessItIsGone) {
  const DependentChamferConnection connection(m_chains[0][0]);
  const Faces unders = Masters(connection);
  ASSERT_FALSE(unders.empty());
  FaceChanger& changer = MakeChanger();
  Faces faces;
  std::vector<KWMFaceChangeData*> requests;
  ConfigureConnection::FaceSetMap groups;
  ConfigureConnection::FaceSetMap partners;
  // The same arguments go to both propagation methods, so the request below is due to the method
  // called. The incoming request is null in both calls: the chamfer asks because its under
  // changed, whatever the change is.
  connection.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      changer, unders[0], nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty()) << "only the propagation without chain operations asks";
  connection.ConfigureConnectionKWMPropagationWithoutChainOperations(
      changer, unders[0], nullptr, faces, requests, m_connections, groups, partners);
  ASSERT_EQ(faces, Faces{m_chamferFace});
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->GetType(), KWMFaceChangeTypeDependentChamfer);
  // The partner is filed under the face that changed. A missing entry would be created empty by
  // the index operator and so fail the comparison.
  EXPECT_EQ(partners[unders[0]], std::set<int32_t>{m_chamferFace});
  EXPECT_TRUE(groups.empty());

  // The chamfer face gone: with the entity check on, nothing is asked.
  const int32_t other = fx::Block();
  // Deleting a second block yields a tag that once named a face and no longer does, while the
  // chamfered block and its unders stay intact.
  const int32_t deadChamfer = fx::Faces(other)[0];
  m_session->GetLXUtils().EntityDelete(other);
  ChamferDataUnit dead = m_chains[0][0];
  dead.SetChamferEntity(deadChamfer);
  // The switch sits on the array, and the connection gets to see it through the array passed to
  // the propagation call.
  m_connections.SetValidateEntities(true);
  // Both vectors still hold the first call's results and must be emptied for the checks below. The
  // two maps are not cleared, and nothing is read from them afterwards.
  faces.clear();
  requests.clear();
  DependentChamferConnection(dead).ConfigureConnectionKWMPropagationWithoutChainOperations(
      changer, unders[0], nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_TRUE(faces.empty());
  EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace modeltest
