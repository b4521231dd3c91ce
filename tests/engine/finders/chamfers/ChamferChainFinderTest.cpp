// Chamfer chains on real bodies: the private geometric finder, seed groups and chain growth,
// conflicting chains and their preference, and the three searches with their refusals.
#include <zem/StaticData.h>

#include <map>
#include <memory>

#include "ChamferTestSupport.h"
#include "finders/chamfers/ChainPreferenceRecord.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "model/base/Profile.h"

namespace modeltest {
namespace {

// Drives the chamfer chain search at two levels: its static steps on hand-made records with
// invented entity numbers, and its full searches on chamfered blocks. A plain chamfer finder is
// made for the session and the chain finder works on top of it, so both are built after the
// session and released before it. Searches leave their chains in the chain finder, where the tests
// read them with GetChains, and report refusals through a result code and a return of 0. Records
// that a test makes itself are deleted by that test.
class ChamferChainFinderTest : public ChamferTest {
 protected:
  // The base SetUp has to run first, because the finder is constructed with the session it
  // prepares.
  void SetUp() override {
    ChamferTest::SetUp();
    m_finder = std::make_unique<ChamferFinder>(m_session);
    m_chainFinder = std::make_unique<ChamferChainFinder>(m_finder.get());
  }
  // The finders go before the session they work in.
  void TearDown() override {
    // The abort setting is static and outlives the fixture. Resetting it here, not at the end of
    // the test that sets it, also covers a test that leaves early on a failed assertion, so that
    // later searches are not stopped.
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionChamferChainSearch, 0);
    // The chain finder was given a bare pointer to m_finder, so it goes first and never holds a
    // pointer to a finder already destroyed.
    m_chainFinder.reset();
    m_finder.reset();
    ChamferTest::TearDown();
  }
  EntityIdentifyChamfersOptions Options(double minUnderRatio = -1.0) {
    return EntityIdentifyChamfersOptions(m_session->GetInterfaceVersion(), 1e-8, true, true,
                                         false, ZEM::ChamferTypeEdgeOffset, -1.0, -1.0, -1.0,
                                         -1.0, minUnderRatio, false, false);
  }
  // The caller owns the record returned. The entity and its unders are plain numbers here, so a
  // test can describe a conflict between chains without building any body for it.
  static ChamferDataUnit* Record(int32_t entity, std::vector<int32_t> unders, double d0, double d1,
                                 ChamferDataUnit::ChamferEntityType type =
                                     ChamferDataUnit::ChamferEntityTypeFace) {
    auto* record = new ChamferDataUnit;
    record->SetChamferEntity(entity);
    record->SetChamferEntityType(type);
    record->SetUnders(unders);
    record->SetParams(d0, d1);
    return record;
  }
  // Each record is deleted once for each place it appears, so a record must not stand in two of
  // the chains given. It is meant for chains built with Record, not for those the chain finder
  // holds.
  static void Delete(ChamferChainFinder::ChamferChains& chains) {
    for (auto& chain : chains)
      for (ChamferDataUnit* record : chain) delete record;
    chains.clear();
  }
  // Declared before m_chainFinder: members are destroyed in reverse order, so the chain finder
  // would go first even without the resets in TearDown.
  std::unique_ptr<ChamferFinder> m_finder;
  std::unique_ptr<ChamferChainFinder> m_chainFinder;
};

TEST_F(ChamferChainFinderTest, PrivateFinderReportsTheOtherHalfOfASplitChamfer) {
  const int32_t block = Keep(fx::SplitChamferedBlock(1));
  ASSERT_NE(block, 0);
  const std::vector<int32_t> halves = CantedPlanes(block, 2);
  ASSERT_EQ(halves.size(), 2u);
  ChamferChainFinder::TemporaryGeometricFinder* finder =
      m_chainFinder->GetOrMakeTemporaryGeometricFinder(*m_session);
  ASSERT_EQ(finder, m_chainFinder->GetOrMakeTemporaryGeometricFinder(*m_session)) << "made once";
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::set<int32_t> out;
  // The query entity itself is not part of the answer: asked about the first half, the finder
  // gives the second half alone.
  ChamferChainFinder::FindGeometricallyIdentical(finder, halves[0],
                                                 ChamferDataUnit::ChamferEntityTypeFace, out, result);
  EXPECT_EQ(out, (std::set<int32_t>{halves[1]}));
  out.clear();
  // The 7 is a marker. It must come back unchanged, which shows that for a face the call leaves
  // the distance alone as well as the set.
  double distance = 7;
  ChamferChainFinder::FindGeometricOffsets(finder, halves[0], ChamferDataUnit::ChamferEntityTypeFace,
                                           out, distance, result);
  EXPECT_TRUE(out.empty()) << "offsets are asked of edges only";
  EXPECT_EQ(distance, 7);

}

TEST_F(ChamferChainFinderTest, SeedGroupsChainEqualDistancesFromNeighbourToNeighbour) {
  // Sorted by distance, records 12, 13 and 11 lie 0.6e-8 apart from one to the next, though the
  // first and last differ by 1.2e-8. Record 14 at 1.1 is far from them, and record 15 has
  // distances 1.0 and 2.0.
  ChamferChainFinder::ChamferChain records{
      Record(11, {1, 2}, 1.0 + 1.2e-8, 1.0 + 1.2e-8), Record(12, {1, 2}, 1.0, 1.0),
      Record(13, {1, 2}, 1.0 + 0.6e-8, 1.0 + 0.6e-8), Record(14, {1, 2}, 1.1, 1.1),
      Record(15, {1, 2}, 1.0, 2.0)};
  ChamferChainFinder::ChamferChains seeds;
  ChamferChainFinder::GroupCandidatesIntoSeeds(*m_session, records, seeds);
  ASSERT_EQ(seeds.size(), 2u) << "unequal distances that are not edited form no group";
  // The group is ordered by rising distance, not by input order, and holds the same pointers as
  // the input. The records are therefore deleted once, through the input list, at the end of the
  // test.
  EXPECT_EQ(seeds[0], (ChamferChainFinder::ChamferChain{records[1], records[2], records[0]}));
  EXPECT_EQ(seeds[1], (ChamferChainFinder::ChamferChain{records[3]}));

  // A vertex record takes the common distance of its three unders.
  const std::map<int32_t, double> distances = ChamferChainFinder::MakeEqualDistanceMap(records);
  // The unders of this vertex record are themselves chamfers, looked up by entity number in the
  // distance map.
  ChamferDataUnit vertex;
  vertex.SetChamferType(ZEM::ChamferTypeVertex);
  vertex.SetUnders(std::vector<int32_t>{13, 12, 11});
  double distance = 0;
  EXPECT_TRUE(ChamferChainFinder::IsEqualDistanceChamfer(distances, &vertex, distance));
  // Exchanging 11 for 14 puts 1.1 beside 1.0, so the three unders no longer share a distance and
  // the answer turns to false.
  vertex.SetUnders(std::vector<int32_t>{12, 13, 14});
  EXPECT_FALSE(ChamferChainFinder::IsEqualDistanceChamfer(distances, &vertex, distance));

  // Edge records each make a chain of their own.
  ChamferChainFinder::ChamferChain edges{
      Record(21, {1, 2}, 1, 1, ChamferDataUnit::ChamferEntityTypeEdge),
      Record(22, {1, 2}, 1, 1, ChamferDataUnit::ChamferEntityTypeEdge)};
  ChamferChainFinder::ChamferChains chains;
  // Both edge records have the same unders and the same distances, which would let faces be
  // grouped, yet the result is two chains.
  ChamferChainFinder::BuildChainsFromSeedGroup(*m_session, edges, chains);
  EXPECT_EQ(chains.size(), 2u);
  for (ChamferDataUnit* record : records) delete record;
  for (ChamferDataUnit* record : edges) delete record;
}

TEST_F(ChamferChainFinderTest, CoincidenceNeedsTheSameSideAndTheSameUnders) {
  const int32_t block = Keep(fx::SplitChamferedBlock(1));
  const std::vector<int32_t> halves = CantedPlanes(block, 2);
  ASSERT_EQ(halves.size(), 2u);
  ChamferDataUnit a, b;
  std::vector<std::vector<int32_t>> unders[2];
  for (int i = 0; i < 2; ++i) {
    // A fresh finder for each half keeps the two identifications apart. It lives for one pass of
    // the loop only, so the record is copied by value into a or b.
    ChamferFinder finder(m_session);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_EQ(finder.IdentifyChamfers(*m_session, {halves[i]}, ZEM::ChamferTypeEdgeOffset,
                                      ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
              1);
    unders[i] = finder.GetIdentifiedChamfers()[0][0]->GetUnders();
    (i == 0 ? a : b) = *finder.GetIdentifiedChamfers()[0][0];
  }
  EXPECT_TRUE(ChamferChainFinder::ChamfersAreCoincident(
      *m_session, ChamferChainFinder::ChamferChainLink(&a), ChamferChainFinder::ChamferChainLink(&b)));
  // The same unders in exchanged order.
  b.SetUnders(std::vector<std::vector<int32_t>>{unders[1][1], unders[1][0]});
  EXPECT_TRUE(ChamferChainFinder::ChamfersAreCoincident(
      *m_session, ChamferChainFinder::ChamferChainLink(&a), ChamferChainFinder::ChamferChainLink(&b)));
  // Only the direction of the link is reversed. The unders still match those of a, as the check
  // before showed, so the refusal comes from the direction alone.
  ChamferChainFinder::ChamferChainLink flipped(&b);
  flipped.faceDirection = -flipped.faceDirection;
  EXPECT_FALSE(ChamferChainFinder::ChamfersAreCoincident(
      *m_session, ChamferChainFinder::ChamferChainLink(&a), flipped))
      << "opposite normals";
}

TEST_F(ChamferChainFinderTest, SplitChamferGrowsIntoOneChain) {
  const int32_t block = Keep(fx::SplitChamferedBlock(1));
  const std::vector<int32_t> halves = CantedPlanes(block, 2);
  ASSERT_EQ(halves.size(), 2u);
  EntityIdentifyChamfersOptions options = Options();
  std::vector<ZEMBody> bodies{ZEMBody(block)};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Counted before the search and again after it: the search must leave no extra geometry behind
  // in the session.
  const size_t geometries = GeometryCount();
  ASSERT_EQ(m_chainFinder->FindBestChamferChains(*m_session, &options, bodies, result), 1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Collected into a set because the order of the two halves within the chain is not part of what
  // is checked.
  std::set<int32_t> faces;
  for (const ChamferDataUnit* record : m_chainFinder->GetChains()[0]) faces.insert(record->GetChamferEntity());
  EXPECT_EQ(faces, std::set<int32_t>(halves.begin(), halves.end()));
  EXPECT_EQ(GeometryCount(), geometries);
}

TEST_F(ChamferChainFinderTest, ChainGrownFromOneHalfHasTheOtherOutside) {
  const int32_t block = Keep(fx::SplitChamferedBlock(1));
  const std::vector<int32_t> halves = CantedPlanes(block, 2);
  ASSERT_EQ(halves.size(), 2u);
  EntityIdentifyChamfersOptions options = Options();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const size_t geometries = GeometryCount();
  ChamferChainFinder::ChamferChains within, outside;
  std::set<int32_t> rejected;
  // Only the first half is given. The chain still grows onto the second, but records for entities
  // that were not given come out in the outside list, while the return value counts one chain.
  EXPECT_EQ(m_chainFinder->FindGeometricChamfersWithin(*m_session, &options, {halves[0]}, within,
                                                 outside, rejected, result),
            1u);
  ASSERT_EQ(within.size(), 1u);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(within[0][0]->GetChamferEntity(), halves[0]);
  EXPECT_EQ(outside[0][0]->GetChamferEntity(), halves[1]);
  EXPECT_EQ(GeometryCount(), geometries);
}

TEST_F(ChamferChainFinderTest, TheLongerOfTwoConflictingChainsIsTaken) {
  // F on G in one chain, G (and H) on F in the other.
  ChamferChainFinder::ChamferChains chains{
      {Record(101, {102, 103}, 1, 1)},
      {Record(102, {101, 104}, 1, 1), Record(105, {101, 106}, 1, 1)},
      {Record(201, {202, 203}, 1, 1)}};
  std::set<int32_t> rejected;
  EntityIdentifyChamfersOptions options = Options();
  // Entity 101 is a chamfer in the first chain and an under in the second, and 102 the other way
  // round, so the two cannot both hold. The second has two records against one and wins. The chain
  // of 201 shares no entity with them and is kept as it is.
  m_chainFinder->FindBestChamferChainsInInput(*m_session, &options, chains, &rejected);
  ASSERT_EQ(m_chainFinder->GetChains().size(), 2u);
  EXPECT_EQ(m_chainFinder->GetChains()[0].size(), 2u) << "the longer chain, its group first";
  EXPECT_EQ(m_chainFinder->GetChains()[1][0]->GetChamferEntity(), 201) << "no conflict: its own group";
  // Rejection names the chamfer entities of the losing chain only; its unders 102 and 103 are not
  // added.
  EXPECT_EQ(rejected, (std::set<int32_t>{101}));
  // The chain finder keeps records of its own, so deleting the input chains below does not touch
  // its results.
  EXPECT_NE(m_chainFinder->GetChains()[0][0], chains[1][0]) << "copies";
  Delete(chains);
}

TEST_F(ChamferChainFinderTest, EquallyPreferredConflictingChainsAreBothRejected) {
  ChamferChainFinder::ChamferChains chains{{Record(101, {102, 103}, 1, 1)},
                                           {Record(102, {101, 104}, 1, 1)}};
  std::set<int32_t> rejected;
  EntityIdentifyChamfersOptions options = Options();
  // Each chain has one record with equal distances and each names the other's chamfer as an under,
  // so nothing decides between them. Neither is taken, and both chamfers are reported as rejected.
  m_chainFinder->FindBestChamferChainsInInput(*m_session, &options, chains, &rejected);
  EXPECT_TRUE(m_chainFinder->GetChains().empty());
  EXPECT_EQ(rejected, (std::set<int32_t>{101, 102}));

  std::vector<ChainPreferenceRecord> records;
  ChamferChainFinder::MakeChainRecords(*m_session, chains, {0, 1}, records);
  // A tie shows as false in both directions, so a false answer alone does not mean that the other
  // chain is preferred.
  EXPECT_FALSE(ChamferChainFinder::ChainIsPreferred(records[0], records[1]));
  EXPECT_FALSE(ChamferChainFinder::ChainIsPreferred(records[1], records[0]));
  EXPECT_EQ(ChamferChainFinder::FindEquallyPreferredGroups(records).size(), 1u);
  Delete(chains);
}

TEST_F(ChamferChainFinderTest, SearchesRefuseWrongBodiesAndStopOnAbort) {
  const int32_t block = Keep(fx::ChamferedBlock(1));
  const int32_t chamfer = CantedPlanes(block, 2).at(0);
  EntityIdentifyChamfersOptions options = Options();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<ZEMBody> bodies{ZEMBody(block)};
  // Of the chamfer and its two unders only the chamfer has equal offsets.
  ASSERT_EQ(m_chainFinder->FindBestChamferChains(*m_session, &options, bodies, result), 1u);
  EXPECT_EQ(m_chainFinder->GetChains()[0][0]->GetChamferEntity(), chamfer);

  // Two chamfered bodies: a chain for each, in the order of the bodies.
  const int32_t second = Keep(fx::ChamferedBlock(2));
  std::vector<ZEMBody> two{ZEMBody(block), ZEMBody(second)};
  ASSERT_EQ(m_chainFinder->FindAllChamferChains(*m_session, &options, two, result), 2u);
  EXPECT_EQ(m_chainFinder->GetChains()[0][0]->GetChamferEntity(), chamfer);
  EXPECT_EQ(m_chainFinder->GetChains()[1][0]->GetChamferEntity(), CantedPlanes(second, 2).at(0));

  const int32_t wire = Keep(fx::TriangleWire());
  std::vector<ZEMBody> wrong{ZEMBody(block), ZEMBody(wire)};
  // One unsuitable body refuses the whole search: the block gave a chain on its own above, but
  // beside the wire it gives none.
  EXPECT_EQ(m_chainFinder->FindBestChamferChains(*m_session, &options, wrong, result), 0u);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable) << "a wire outside any profile";
  EXPECT_TRUE(m_chainFinder->GetChains().empty()) << "the first search's chains are gone";

  ChamferChainFinder::ChamferChains within, outside;
  std::set<int32_t> rejected;
  // Set back because the refused search left NotApplicable in the variable. An empty list of
  // entities then simply finds nothing.
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(m_chainFinder->FindGeometricChamfersWithin(*m_session, &options, {}, within, outside,
                                                 rejected, result),
            0u);
  EXPECT_TRUE(within.empty() && outside.empty());

  // The checkpoint comes before the first seed is processed.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionChamferChainSearch, 1);
  // The same chamfer was found by the first search, so the 0 here is due to the abort, which is
  // told from an ordinary empty answer by the result code.
  EXPECT_EQ(m_chainFinder->FindGeometricChamfersWithin(*m_session, &options, {chamfer}, within, outside,
                                                 rejected, result),
            0u);
  EXPECT_EQ(result, ZEM::ResultTypeAborted);
  EXPECT_TRUE(within.empty());
  EXPECT_TRUE(m_chainFinder->GetChains().empty());
}

}  // namespace
}  // namespace modeltest
