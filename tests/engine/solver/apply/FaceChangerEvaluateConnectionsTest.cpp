// The face changer's set-up of an evaluate operation through the connections configure kept:
// a new value of an offset relation becomes one dependent offset, and the members of an
// identical class follow its representative. Each change is applied to a real block and the
// block checked valid with the volume the change gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "SolvedChangeSupport.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

ChangedGeomData Moved(double z) { return applytest::Moved(0, 0, z); }

class FaceChangerEvaluateConnectionsTest : public modeltest::ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_changer.reset();
    m_session->GetOperationsManager()->Clear();
    ReferenceSessionTest::TearDown();
  }
  Reference* RefOf(int32_t face) {
    Reference* reference = Reference::TestCreate(m_session, face, nullptr);
    EXPECT_NE(reference, nullptr);
    return reference;
  }
  FaceChanger& MakeChanger(int32_t body) {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(body)}, false,
                                              nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  UpdateManager* Manager() {
    if (m_session->GetUpdateManager() == nullptr) m_session->CreateUpdateManager();
    return m_session->GetUpdateManager();
  }
  int Call() { return m_changer->CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr); }
  // The faces of the packet with the reference face of each one's offset request (0 for
  // another kind of request).
  std::vector<std::pair<int32_t, int32_t>> Offsets() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    const FaceChanger::OperationPacket& packet = m_changer->TestGetOperationPacket();
    for (size_t i = 0; i < packet.faces.size(); ++i) {
      KWM_FACE_change_s& change = packet.operations[i]->GetFaceChange();
      const auto* options = static_cast<const KWM_FACE_change_offset_o_s*>(change.options);
      out.emplace_back(packet.faces[i], change.kind == KWMFaceChangeKindOffset && options != nullptr
                                            ? options->reference_face
                                            : 0);
    }
    return out;
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// An offset relation between the bottom and the top of a 100 x 60 x 40 block driven to 30. A
// pure connection makes the second face follow the first; otherwise the face the solve moved
// follows the other; with neither moved nothing is asked for.
TEST_F(FaceChangerEvaluateConnectionsTest, ANewOffsetValueMovesTheFollowingFace) {
  const struct {
    const char* name;
    bool pure;
    bool topSolved, bottomSolved;
    bool followsTop;  // the top follows the bottom, else the bottom the top
    bool changes;
  } rows[] = {
      {"pure", true, false, false, true, true},
      {"impure, the top solved", false, true, false, true, true},
      {"impure, the bottom solved", false, false, true, false, true},
      {"impure, nothing solved", false, false, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const LX_TAG_t block = fx::Block(100, 60, 40);
    Part::Create(m_session, {ZEMBody(block)});
    const int32_t bottom = kwmtest::FaceNear(block, 50, 30, 0);
    const int32_t top = kwmtest::FaceNear(block, 50, 30, 40);
    Relation* offset =
        Relation::CreateBinary(m_session, ZEM::RelationTypeOffset, RefOf(bottom), RefOf(top));
    ASSERT_NE(offset, nullptr);
    ASSERT_NEAR(std::fabs(offset->GetValue()), 40.0, 1e-9);
    OperationsManager& operations = *m_session->GetOperationsManager();
    operations.Clear();
    ASSERT_GE(operations.CreateSolverDragRelation(m_session, offset), 0);
    ASSERT_EQ(operations.StepDragRelationValue(offset, offset->GetValue() < 0 ? -30.0 : 30.0),
              ZEM::ResultTypeSuccess);
    m_connections.Clear();
    auto* connection = new ConfigureConnectionOffsetRelation(offset);
    connection->SetPurity(row.pure);
    m_connections.AddConfigureConnectionOffsetRelation(connection, offset);
    // The solve's own changes are seeds of no operation here: only the relation's request
    // reaches the packet.
    FaceChanger::ChangeMap changes;
    if (row.topSolved) changes.emplace(top, Moved(0));
    if (row.bottomSolved) changes.emplace(bottom, Moved(0));
    FaceChanger& fc = MakeChanger(block);
    const std::string before = fx::Describe(m_lx.EntityAskPartition(block));
    ASSERT_TRUE(fc.Setup(changes, &operations, Manager(), nullptr));
    EXPECT_TRUE(connection->IsUsedInKWMPropagation());
    const int32_t follower = row.followsTop ? top : bottom;
    const int32_t leader = row.followsTop ? bottom : top;
    std::vector<std::pair<int32_t, int32_t>> offsets = Offsets();
    if (!row.changes) {
      EXPECT_TRUE(offsets.empty());
      m_lx.EntityDelete(block);
      continue;
    }
    // The moved face, solved or not, carries the dependent offset of the other.
    EXPECT_NE(std::find(offsets.begin(), offsets.end(), std::make_pair(follower, leader)),
              offsets.end());
    EXPECT_EQ(fc.GetDependentFaceMap().at(leader), std::set<int32_t>{follower});
    ASSERT_EQ(Call(), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 30, 1e-6);
    EXPECT_NE(fx::Describe(m_lx.EntityAskPartition(block)), before);
    EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, row.followsTop ? 30 : 10), follower);
    m_lx.EntityDelete(block);
  }
}

// Four coplanar boss tops in one identical class. The solve moved the representative up by 2;
// an evaluate of the class makes every other top a dependent offset of it, at no distance, so
// all four rise together. An impure connection asks for nothing.
TEST_F(FaceChangerEvaluateConnectionsTest, MembersOfAPureIdenticalClassFollowTheirRepresentative) {
  for (bool pure : {true, false}) {
    SCOPED_TRACE(pure ? "pure" : "impure");
    const LX_TAG_t block = fx::BlockWithBossRow(4, 10, 3, 4, 30);
    ASSERT_NE(block, 0);
    Part::Create(m_session, {ZEMBody(block)});
    const double before = kwmtest::Volume(block);
    std::vector<int32_t> tops;
    std::vector<Reference*> references;
    for (int i = 0; i < 4; ++i) {
      tops.push_back(kwmtest::FaceNear(block, 5 + 10 * i, 10, 34));
      references.push_back(RefOf(tops.back()));
    }
    EquivalenceClass* tops4 = EquivalenceClass::Create(m_session, references);
    ASSERT_NE(tops4, nullptr);
    RefDefPair representative(0, nullptr);
    ASSERT_TRUE(tops4->GetRepresentativeMember(representative));
    OperationsManager& operations = *m_session->GetOperationsManager();
    operations.Clear();
    ASSERT_GE(operations.CreateSolverEquivalenceClass(m_session, tops4), 0);
    m_connections.Clear();
    auto* connection = new ConfigureConnectionIdenticalEC(tops4);
    connection->SetPurity(pure);
    m_connections.AddConfigureConnectionIdenticalEquivalenceClass(connection, tops4);
    FaceChanger::ChangeMap changes{{representative.first, Moved(2)}};
    FaceChanger& fc = MakeChanger(block);
    ASSERT_TRUE(fc.Setup(changes, &operations, Manager(), nullptr));
    EXPECT_TRUE(connection->IsUsedInKWMPropagation());
    std::vector<std::pair<int32_t, int32_t>> offsets = Offsets();
    for (int32_t top : tops) {
      if (top == representative.first) continue;
      const bool follows = std::find(offsets.begin(), offsets.end(),
                                     std::make_pair(top, representative.first)) != offsets.end();
      EXPECT_EQ(follows, pure) << top;
    }
    ASSERT_EQ(Call(), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    const double boss = kPi * 3 * 3 * 2;
    EXPECT_NEAR(kwmtest::Volume(block), before + (pure ? 4 : 1) * boss, 1e-6 * before);
    m_lx.EntityDelete(block);
  }
}

}  // namespace
