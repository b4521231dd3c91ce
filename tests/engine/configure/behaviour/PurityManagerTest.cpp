// The purity manager of an algorithm-2 manager on a real block: which array it uses, and the
// purity answers it reads from single configure connections once they are settled (pure or
// impure), with the answers for things that have no connection.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureConnectionScaledEdge.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/CornerThicknessFaceConnection.h"
#include "configure/base/OffsetData.h"
#include "configure/behaviour/PurityManager.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using List = ConfigureConnectionArray::ConnectionList;

// The two final states of a connection's purity; the test of settled connections runs the same
// queries once for each.
enum Settled { Pure, Impure };

class PurityManagerTest : public ManagerTwoTest {
 protected:
  // The three faces are found from the centres of the top, the bottom and the x = 0 side. Top and
  // bottom are 40 apart, which is the distance given to the offsets in the tests.
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(100, 60, 40), 100.0 * 60 * 40);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 0, 30, 20, LX_CLASS_plane);
    ASSERT_TRUE(m_top != 0 && m_bottom != 0 && m_side != 0);
  }
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  // This is the array the purity manager itself reads, so connections added through it are what
  // the queries find.
  ConfigureConnectionArray& Array() { return *Purity().TestGetConfigureConnectionArray(); }
  // Takes a const pointer because the array's lists hand out const connections; SetPurity can be
  // called on those too.
  static void Set(const ConfigureConnection* connection, Settled settled) {
    connection->SetPurity(settled == Pure);
  }

  int32_t m_top = 0;
  int32_t m_bottom = 0;
  int32_t m_side = 0;
};

TEST_F(PurityManagerTest, AGivenArrayIsUsedAndEmptiedOtherwiseItsOwn) {
  ConfigureConnectionArray given;
  given.AddOffsetData(OffsetData({m_top}, {m_bottom}, 40.0, 1));
  List list;
  // Shows that the array really held a connection for m_top, without which the later count of 0
  // would prove nothing about emptying.
  ASSERT_EQ(given.GetDependentObjects(m_top, &list), 1);
  {
    PurityManager manager(m_manager.get(), &given);
    EXPECT_EQ(manager.TestGetConfigureConnectionArray(), &given);
    EXPECT_EQ(given.GetDependentObjects(m_top, &list), 0) << "emptied on construction";
  }
  // With null in place of an array the manager brings one of its own, which starts empty.
  PurityManager own(m_manager.get(), nullptr);
  EXPECT_NE(own.TestGetConfigureConnectionArray(), &given);
  EXPECT_EQ(own.TestGetConfigureConnectionArray()->GetDependentObjects(m_top, &list), 0);
  EXPECT_TRUE(own.ExpandPureRefDefPairs({})) << "nothing to expand";
}

TEST_F(PurityManagerTest, WithoutAConnectionEachQueryGivesItsOwnAnswer) {
  Relation* relation = nullptr;
  {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    std::vector<Reference*> ends = {Ref(m_top), Ref(m_bottom)};
    relation = Relation::Create(m_session, ZEM::RelationTypeOffset, ends, &result);
    ASSERT_NE(relation, nullptr);
  }
  const ConfigureConnectionArray::SymmetryPairKey pair = {nullptr, {Ref(m_top), Ref(m_bottom)}};
  // The default differs by kind: a symmetry pair without a connection counts as impure, while a
  // scaled edge or an offset relation without one does not.
  EXPECT_TRUE(Purity().IsImpureSymmetryPair(pair));
  EXPECT_FALSE(Purity().IsImpureScaledEdge(m_top));
  EXPECT_FALSE(Purity().IsImpureOffsetRelation(relation, nullptr));
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, std::vector<Reference*>{Ref(m_side)});
  // Here the return value says whether a connection exists and the argument carries its purity.
  // Starting at true shows that the argument is not written when there is none.
  bool impure = true;
  EXPECT_FALSE(Purity().IsIdenticalECConnectionImpure(cls, impure));
  EXPECT_TRUE(impure) << "left alone";
  bool configured = true;
  const ConfigureFoundData datum(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 0);
  // True means that the datum still has to be solved. The cast is needed because the parameter is
  // a pointer to non-const while the datum is declared const.
  EXPECT_TRUE(Purity().IsFoundDataConfiguredByConnections(const_cast<ConfigureFoundData*>(&datum),
                                                          configured))
      << "left to the solver";
  EXPECT_TRUE(configured);
  // The list starts with a null entry so that an empty result proves it was cleared, not merely
  // left without additions.
  List out = {nullptr};
  EXPECT_EQ(Purity().GetImpureOffsetConnections(m_top, out), 0);
  EXPECT_TRUE(out.empty()) << "emptied first";
}

TEST_F(PurityManagerTest, SettledConnectionsAnswerByTheirPurity) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<Reference*> ends = {Ref(m_top), Ref(m_bottom)};
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypeOffset, ends, &result);
  ASSERT_NE(relation, nullptr);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, std::vector<Reference*>{Ref(m_side)});
  ASSERT_NE(cls, nullptr);
  const ConfigureConnectionArray::SymmetryPairKey pair = {nullptr, {ends[0], ends[1]}};
  const ConfigureConnectionArray::CornerLabel label = {nullptr, 1};

  for (Settled settled : {Pure, Impure}) {
    const bool impureExpected = settled == Impure;
    ConfigureConnectionArray& array = Array();
    // The array outlives each pass, so it is cleared first; otherwise the connections of the pure
    // pass would still be there in the impure one.
    array.Clear();
    auto* scaled = new ConfigureConnectionScaledEdge(m_top);
    auto* offsetRelation = new ConfigureConnectionOffsetRelation(relation);
    auto* identical = new ConfigureConnectionIdenticalEC(cls);
    auto* symmetry = new ConfigureConnectionMirrorSymmetryPair(pair);
    auto* corner = new CornerThicknessFaceConnection(label, {m_top}, {m_bottom}, nullptr);
    array.AddConfigureConnectionScaledEdge(scaled, m_top);
    array.AddConfigureConnectionOffsetRelation(offsetRelation, relation);
    array.AddConfigureConnectionIdenticalEquivalenceClass(identical, cls);
    array.AddConfigureConnectionMirrorSymmetryPair(symmetry, pair);
    array.AddCornerThicknessFaceConnection(corner);
    array.AddOffsetData(OffsetData({m_top}, {m_bottom}, 40.0, 1));
    List offsets;
    // The other five connections are built by hand, but the offset's is made by the array from the
    // OffsetData, so it has to be fetched from there before its purity can be set.
    ASSERT_EQ(array.GetDependentObjectsOfType(m_top, ConfigureConnectionTypeOffset, &offsets), 1);
    for (const ConfigureConnection* connection :
         std::vector<const ConfigureConnection*>{scaled, offsetRelation, identical, symmetry,
                                                 corner, offsets[0]})
      Set(connection, settled);
    offsets[0]->SetConnectedToAConfiguredEntity(true);

    EXPECT_EQ(Purity().IsImpureScaledEdge(m_top), impureExpected);
    EXPECT_EQ(Purity().IsImpureOffsetRelation(relation, nullptr), impureExpected);
    // Starts as the opposite of the expected answer, so the check fails if the call does not write
    // it.
    bool impure = !impureExpected;
    EXPECT_TRUE(Purity().IsIdenticalECConnectionImpure(cls, impure));
    EXPECT_EQ(impure, impureExpected);
    EXPECT_EQ(Purity().IsImpureSymmetryPair(pair), impureExpected);
    EXPECT_EQ(Purity().IsImpureCornerLabel(label, m_top), impureExpected);
    List out;
    EXPECT_EQ(Purity().GetImpureOffsetConnections(m_top, out), impureExpected ? 1 : 0);
    // No blend connection was added, so the count is 0 in both passes even though m_top has other
    // impure connections in the second.
    EXPECT_EQ(Purity().GetImpureDependentBlendConnections(m_top, out), 0);

    // Equal in faces, distance and side to the offset added to the array, so that the found datum
    // corresponds to that connection. When it is pure the call returns false with configured set
    // to true; when impure it returns true and configured stays false.
    const OffsetData offset({m_top}, {m_bottom}, 40.0, 1);
    ConfigureFoundData datum(ConfigureFoundDataTypeOffset, offset, false, 0, false);
    bool configured = false;
    EXPECT_EQ(Purity().IsFoundDataConfiguredByConnections(&datum, configured), impureExpected)
        << "a pure offset settles the question";
    EXPECT_EQ(configured, !impureExpected);

    std::vector<int> faces;
    Purity().GetDependentConnectionFaces(m_bottom, faces);
    // Compared as sets, so neither order nor repeats matter. The face asked about is itself in the
    // result, next to the face it is offset from.
    EXPECT_EQ(std::set<int>(faces.begin(), faces.end()), (std::set<int>{m_top, m_bottom}));
  }
  // A redundant symmetry pair counts as impure whatever its purity.
  const ConfigureConnection* symmetry =
      Array().GetConfigureConnectionRepresentingSymmetryPair(pair);
  ASSERT_NE(symmetry, nullptr);
  // The array still holds the impure pass's connections. Purity is set to true first so that the
  // impure answer can come from the redundancy alone.
  symmetry->SetPurity(true);
  symmetry->SetRedundancy(true);
  EXPECT_TRUE(Purity().IsImpureSymmetryPair(pair));
}

TEST_F(PurityManagerTest, AMirrorRecordIsImpureAtItsFirstImpurePair) {
  Reference* a = Ref(m_top);
  Reference* b = Ref(m_bottom);
  Reference* c = Ref(m_side);
  using Record = std::pair<Mirror*, std::pair<std::vector<Reference*>, std::vector<Reference*>>>;
  // The two sides are matched by position, which gives the pairs (a, b) and (c, c). Sides of
  // different length, or both empty, give no pairs to judge and the record is not impure.
  const Record record = {nullptr, {{a, c}, {b, c}}};
  EXPECT_FALSE(Purity().IsImpureMirrorSymmetry({nullptr, {{a}, {}}})) << "sides differ";
  EXPECT_FALSE(Purity().IsImpureMirrorSymmetry({nullptr, {{}, {}}})) << "nothing to pair";
  EXPECT_TRUE(Purity().IsImpureMirrorSymmetry(record)) << "a pair without a connection";
  auto* first = new ConfigureConnectionMirrorSymmetryPair({nullptr, {a, b}});
  auto* second = new ConfigureConnectionMirrorSymmetryPair({nullptr, {c, c}});
  // The key passed to the array repeats the one the connection was built with, and it must equal
  // the pair formed from the record, or the lookup would take the pair as having no connection.
  Array().AddConfigureConnectionMirrorSymmetryPair(first, {nullptr, {a, b}});
  Array().AddConfigureConnectionMirrorSymmetryPair(second, {nullptr, {c, c}});
  first->SetPurity(true);
  second->SetPurity(true);
  EXPECT_FALSE(Purity().IsImpureMirrorSymmetry(record));
  // Only the second pair changes, so the walk has to go on past the pure first pair to find it.
  second->SetPurity(false);
  EXPECT_TRUE(Purity().IsImpureMirrorSymmetry(record));
}

// A 3 x 2 rectangular pattern over the top face; occurrences 0 to 2 form the first row.
TEST_F(PurityManagerTest, PatternAxesAndMastersFollowTheBehaviour) {
  std::vector<Object*> seed = {Ref(m_top)};
  RectangularPattern* pattern =
      RectangularPattern::Create(m_session, seed, 3, 2, 10.0, 10.0, Ref(m_side), Ref(m_bottom));
  ASSERT_NE(pattern, nullptr);
  const PatternPosition axis(pattern, PatternPosition::kFirstAxis, -1);
  // With three occurrences per row, index 4 is the middle of the second row, whose start is index
  // 3. Its master is therefore either the row start, 3, or the seed, 0, depending on the
  // behaviour.
  const PatternPosition occurrence(pattern, 4, -1);
  struct Row {
    ZEM::StructureObjectBehaviourType behaviour;
    bool rigidAxis;
    int masterOfFour;
  };
  const Row rows[] = {{ZEM::StructureObjectBehaviourTypeChangeLeafShape, true, 0},
                      {ZEM::StructureObjectBehaviourTypeAllRigid, false, 3},
                      {ZEM::StructureObjectBehaviourTypeChangeSpacing, false, 3}};
  for (const Row& row : rows) {
    pattern->SetStructureObjectBehaviourType(row.behaviour, 1);
    EXPECT_EQ(PurityManager::IsRigidAxisPosition(axis), row.rigidAxis) << row.behaviour;
    EXPECT_FALSE(PurityManager::IsRigidAxisPosition(occurrence)) << "not an axis";
    PatternPosition master;
    ASSERT_TRUE(occurrence.GetMasterPosition(master));
    EXPECT_EQ(master.GetOccurrenceIndex(), row.masterOfFour) << row.behaviour;
    ASSERT_TRUE(PatternPosition(pattern, 3, -1).GetMasterPosition(master));
    EXPECT_EQ(master.GetOccurrenceIndex(), 0) << "a row start follows occurrence 0";
    // Occurrence 0 is the seed and has no master, so the call returns false under each of the
    // three behaviours.
    EXPECT_FALSE(PatternPosition(pattern, 0, -1).GetMasterPosition(master));
  }
}

TEST(PurityManagerIndexPairs, EqualElementsArePairedPerRepeat) {
  struct Row {
    std::vector<int> first, second;
    std::vector<std::pair<int, int>> expected;
  };
  // Pairs are (index in first, index in second), ordered by the second index and then by the
  // first. In the first row the 5 at second[0] matches first[0] and first[2], and the 9 at
  // second[1] matches first[3], giving (0,0), (2,0), (3,1).
  const Row rows[] = {
      {{5, 7, 5, 9}, {5, 9}, {{0, 0}, {2, 0}, {3, 1}}},
      {{1, 2}, {3}, {}},
      {{}, {1}, {}},
      {{4, 4}, {4, 4}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
  };
  for (const Row& row : rows) {
    // The list starts with a pair that cannot occur, so the comparison also shows that old content
    // is removed, even in the rows without a match. The second call passes null and must still
    // return the same count.
    std::vector<std::pair<int, int>> out = {{-1, -1}};
    EXPECT_EQ(PurityManager::GetMatchingIndexPairs(row.first, row.second, &out),
              static_cast<int>(row.expected.size()));
    EXPECT_EQ(out, row.expected);
    EXPECT_EQ(PurityManager::GetMatchingIndexPairs(row.first, row.second, nullptr),
              static_cast<int>(row.expected.size()));
  }
}

}  // namespace
}  // namespace modeltest
