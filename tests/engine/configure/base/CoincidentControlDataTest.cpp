// Coincident sets on real bodies: whether the faces are still a valid set (all or none blends,
// resting between the same two sides), the set array's index, the registration a
// connection array gives a set, and the copies of a face's request to the other faces.
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/CoincidentControlDataTester.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Tester = CoincidentControlDataTester;

// The fixture pairs one face changer with connection and control arrays held as members. Bodies
// passed through Keep are deleted at the end, so a test need not clean up after a failed
// assertion.
class CoincidentControlDataTest : public SessionTest {
 protected:
  // The order matters: the changer was built over a kept body and the session, so it goes first,
  // then the bodies through the session's utilities, then the session itself.
  void TearDown() override {
    m_changer.reset();
    for (int32_t body : m_bodies) m_session->GetLXUtils().EntityDelete(body);
    SessionTest::TearDown();
  }
  // A zero tag is reported but still recorded and returned, so the test runs on after the failed
  // expectation.
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  // A second call destroys the former changer, so a reference from an earlier call must not be
  // used after it.
  FaceChanger& MakeChanger(int32_t body) {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(body)}, false,
                                              nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }

  std::vector<int32_t> m_bodies;
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  // Declared after the two arrays it is constructed with, so that even without TearDown it would
  // be destroyed before them.
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(CoincidentControlDataTest, BlendsAndChamfersOfASetMustRestBetweenTheSameSides) {
  const int32_t filleted = Keep(fx::FilletedTopBlock(100, 60, 40, 5));
  const int32_t top = kwmtest::FaceNear(filleted, 50, 30, 40, 4001);
  const int32_t front = kwmtest::FaceNear(filleted, 50, 0, 20, 4001);
  // The point is the middle of the fillet's arc: with radius 5 the arc's centre lies at y 5, z 35,
  // and 5 / sqrt(2) = 3.54 away in each direction gives y 1.46, z 38.54. The back one mirrors it,
  // 55 + 3.54 = 58.54.
  const int32_t alongFront = kwmtest::FaceNear(filleted, 50, 1.46, 38.54, 4002);
  const int32_t alongBack = kwmtest::FaceNear(filleted, 50, 58.54, 38.54, 4002);
  struct Row {
    const char* what;
    std::vector<int32_t> faces;
    bool valid;
    size_t blends;
    size_t chamfers;
  };
  // Both blends touch the top but have different second sides, front and back, so together they
  // are refused. The first row also mixes 2 blends with a plane. The counts are expected for
  // refused sets too, so counting does not depend on validity.
  const Row rows[] = {
      {"two blends and their under", {alongFront, alongBack, top}, false, 2, 0},
      {"one blend", {alongFront}, true, 1, 0},
      {"blends on different sides", {alongFront, alongBack}, false, 2, 0},
      {"no blend or chamfer", {top, front}, true, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CoincidentControlData set(row.faces);
    EXPECT_EQ(set.AreFacesValidForConfigure(m_session), row.valid);
    // Both counters start at 99, a value no row expects, so a call that left its counter unwritten
    // would fail.
    size_t blends = 99;
    size_t found = 99;
    Tester::AreBlendsValid(set, blends);
    Tester::AreChamfersValid(set, found);
    EXPECT_EQ(blends, row.blends);
    EXPECT_EQ(found, row.chamfers);
  }
  EXPECT_FALSE(CoincidentControlData().AreFacesValidForConfigure(m_session)) << "no faces";
  EXPECT_FALSE(CoincidentControlData({top}).AreFacesValidForConfigure(nullptr));

  // A further blend whose unders come as one list has no second side to rest on.
  CoincidentControlData set({alongFront});
  // The answer is already covered by the "one blend" row. The call is made because here, as in the
  // rows, validity is asked before the tester reads the set's blends.
  set.AreFacesValidForConfigure(m_session);
  std::vector<int32_t> first, second;
  Tester::GetFacesetsOfBlend(set, alongFront, first, second);
  // The blend has two unders in total. Which of the lists receives which is left open, so the sum
  // is checked.
  EXPECT_EQ(first.size() + second.size(), 2u);
  std::vector<int32_t> withPlane{alongFront, top};
  EXPECT_FALSE(Tester::AreBlendUndersValid(set, withPlane));
  std::vector<int32_t> alone{alongFront};
  // The same question without the plane passes, which shows that the plane in the list caused the
  // refusal above.
  EXPECT_TRUE(Tester::AreBlendUndersValid(set, alone));
  EXPECT_FALSE(Tester::IsFacesetRepresentedBySideSet({}, {top}));
}

// Face 1 is put into both sets, so the index has to choose between positions 0 and 1, while faces
// 0 and 3 cover the single and the missing entry.
TEST_F(CoincidentControlDataTest, TheArrayIndexesFacesToTheLastSetAndTheConnectionArrayWalksIt) {
  const int32_t block = Keep(fx::Block(10, 20, 30));
  const std::vector<int32_t> f = fx::Faces(block);
  CoincidentControlDataArray sets;
  sets.AddCoincidentControlData(CoincidentControlData({f[0], f[1]}), nullptr);
  sets.AddCoincidentControlData(CoincidentControlData({f[1], f[2]}), nullptr);
  ASSERT_EQ(sets.Size(), 2);
  EXPECT_EQ(sets.GetCoincidentControlDataOfFace(f[1]), sets[1]) << "the later set";
  EXPECT_EQ(sets.GetCoincidentControlDataOfFace(f[0]), sets[0]);
  EXPECT_EQ(sets.GetCoincidentControlDataOfFace(f[3]), nullptr);
  CoincidentControlDataArray copy(sets);
  EXPECT_TRUE(copy == sets);
  // Equal by content yet at another address: the copied array holds sets of its own, so adding to
  // it below leaves the source at two sets.
  EXPECT_NE(copy[0], sets[0]);
  copy.AddCoincidentControlData(CoincidentControlData({f[3], f[4]}), nullptr);
  EXPECT_TRUE(copy != sets);

  // A copy of a set is a new connection: purity undetermined again.
  sets[0]->SetPurity(true);
  const CoincidentControlData fresh(*sets[0]);
  EXPECT_EQ(fresh.GetPurity(), ConfigureConnectionPurityStatusUndetermined);
  // Equality looks past purity: the source was just set pure, the copy is undetermined, and they
  // still compare equal.
  EXPECT_TRUE(fresh == *sets[0]);

  ConfigureConnectionArray connections;
  connections.AddCoincidentControlData(CoincidentControlData({f[0], f[1]}));
  ConfigureConnectionArray::ConnectionList listed;
  // An assertion, not an expectation, since the next lines dereference the first entry.
  ASSERT_EQ(connections.GetDependentObjects(f[1], &listed), 1);
  EXPECT_EQ(listed[0]->GetConfigureConnectionType(), ConfigureConnectionTypeCoincidentControl);
  std::vector<int32_t> next;
  EXPECT_FALSE(listed[0]->ConfigureConnectionGetNextSteps(f[0], next, nullptr))
      << "a set is not walked";
  const ConfigureConnectionArray copied(connections);
  EXPECT_EQ(copied.GetDependentObjects(f[0], &listed), 1) << "registered again in the copy";
  // The copy must register its own set. A registration taken over as a pointer would still lead to
  // the set held by the source array.
  EXPECT_NE(listed[0], connections.GetCoincidentControlDataArray()[0]);
}

TEST_F(CoincidentControlDataTest, ARequestIsCopiedToTheOtherFacesButNotOverTheirOwnSolution) {
  const int32_t block = Keep(fx::Block(10, 20, 30));
  const std::vector<int32_t> f = fx::Faces(block);
  FaceChanger& changer = MakeChanger(block);
  const CoincidentControlData set({f[0], f[1], f[2]});
  // An entry for face 2, even a default one, marks that face as having a solution. The connection
  // array receives the map's address, so the map has to stay alive through the calls below.
  std::map<int32_t, ChangedGeomData> solved;
  solved[f[2]] = ChangedGeomData();
  m_connections.SetSolvedChanges(&solved);
  struct Row {
    const char* what;
    bool transform;
    std::vector<int32_t> copiedTo;
  };
  // The request comes from face 0 of the set {0, 1, 2}, so faces 1 and 2 are the candidates. A
  // transform skips face 2 because of its entry in the solved map, and the offset change does not.
  const Row rows[] = {
      {"a transform leaves the solved face", true, {f[1]}},
      {"another change goes to every other face", false, {f[1], f[2]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KWMFaceChangeData* given = KWMFaceChangeData::Create(changer);
    if (row.transform)
      given->GetFaceChange().kind = KWMFaceChangeKindTransform;
    else
      KWMFaceChangeData::GenerateDependentOffsetDataOperation(given, 1.0, 51121, f[0],
                                                              KWMFaceChangeTypeDependentOffset);
    // The four output containers are made anew for each row, so nothing from the transform row can
    // show up in the offset row.
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> requests;
    ConfigureConnection::FaceSetMap groups;
    ConfigureConnection::FaceSetMap partners;
    set.ConfigureConnectionKWMPropagationWithoutChainOperations(changer, f[0], given, faces,
                                                                requests, m_connections, groups,
                                                                partners);
    EXPECT_EQ(faces, row.copiedTo);
    ASSERT_EQ(requests.size(), row.copiedTo.size());
    for (const KWMFaceChangeData* copy : requests) {
      // The other faces get separate request objects of the same kind, so changing one later does
      // not change the given request.
      EXPECT_NE(copy, given);
      EXPECT_EQ(copy->GetKind(), given->GetKind());
    }
    EXPECT_TRUE(partners.empty());
    // With two copies, the first face copied to becomes the key of the group and the second its
    // member: face 1 maps to {face 2}.
    if (row.copiedTo.size() == 2) { EXPECT_EQ(groups[f[1]], std::set<int32_t>{f[2]}); }
  }
}

}  // namespace
}  // namespace modeltest
