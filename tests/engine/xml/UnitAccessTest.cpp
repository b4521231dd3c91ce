// The test lists a session keeps for the unit-access interface: what each operation leaves,
// read back by session tag, and the common rule for a tag that names no session.
#include <functional>

#include "../model/base/ModelTestSupport.h"
#include "xml/UnitAccess.h"

namespace modeltest {
namespace {

using Pairs = std::vector<UnitAccess::TagPair>;
using Points = std::vector<UnitAccess::PointTag>;
using Ints = std::vector<int32_t>;
using Flags = std::map<int32_t, bool>;

class UnitAccessTest : public SessionTest {
 protected:
  int32_t Tag() const { return m_session->GetTag(); }
};

// Each row reads one list by tag and says whether that read empties its out-parameter first.
struct ReadRow {
  const char* name;
  bool emptiedFirst;
  // Fills a sentinel, reads by tag; answers the count (or -1 without one) and whether the
  // out-parameter still holds the sentinel, and whether it is empty.
  std::function<std::tuple<int, bool, bool>(int32_t)> read;
};

template <class Out>
std::function<std::tuple<int, bool, bool>(int32_t)> Reader(int (*read)(int32_t, Out&),
                                                          Out sentinel) {
  return [read, sentinel](int32_t tag) {
    Out out = sentinel;
    const int count = read(tag, out);
    return std::make_tuple(count, out == sentinel, out.empty());
  };
}

template <class Out>
std::function<std::tuple<int, bool, bool>(int32_t)> Reader(void (*read)(int32_t, Out&),
                                                          Out sentinel) {
  return [read, sentinel](int32_t tag) {
    Out out = sentinel;
    read(tag, out);
    return std::make_tuple(-1, out == sentinel, out.empty());
  };
}

const Pairs kPairs = {{1, 2}};
const Points kPoints = {{Vec(1, 2, 3), 4}};
const Ints kInts = {9};
const Flags kFlags = {{9, true}};

const ReadRow kReads[] = {
    {"AdaptiveLiftBoundaryEntities", false,
     Reader(&UnitAccess::GetAdaptiveLiftBoundaryEntities, kPairs)},
    {"AdaptiveLiftNeighbourEntities", false,
     Reader(&UnitAccess::GetAdaptiveLiftNeighbourEntities, kPairs)},
    {"AdaptiveLiftTippingPoints", false, Reader(&UnitAccess::GetAdaptiveLiftTippingPoints, kPoints)},
    {"BehaviourGraphEntityDepths", false,
     Reader(&UnitAccess::GetBehaviourGraphEntityDepths, std::vector<IntTriple_s>{{1, 2, 3}})},
    {"BoundaryBlendEntities", false, Reader(&UnitAccess::GetBoundaryBlendEntities, kPairs)},
    {"DebugBodyCompareUnmatchedEntityPairs", false,
     Reader(&UnitAccess::GetDebugBodyCompareUnmatchedEntityPairs, kPairs)},
    {"EdgesWithEdgeGeomData", false,
     Reader(&UnitAccess::GetEdgesWithEdgeGeomData, std::set<int32_t>{9})},
    {"FindGeometricCloneFeaturesDebugEntities", false,
     Reader(&UnitAccess::GetFindGeometricCloneFeaturesDebugEntities, kPairs)},
    {"FindGeometricCloneFeaturesExactMatchEdges", false,
     Reader(&UnitAccess::GetFindGeometricCloneFeaturesExactMatchEdges, kPairs)},
    {"FixedPlates", false, Reader(&UnitAccess::GetFixedPlates, kInts)},
    {"HardOrtholockedFaces", false, Reader(&UnitAccess::GetHardOrtholockedFaces, kInts)},
    {"NonRigidThicknessFaces", true, Reader(&UnitAccess::GetNonRigidThicknessFaces, kInts)},
    {"PlanarAngleRelationRotationPoints", false,
     Reader(&UnitAccess::GetPlanarAngleRelationRotationPoints, kPoints)},
    {"ReblendEntities", false, Reader(&UnitAccess::GetReblendEntities, kInts)},
    {"RechamferEntities", false, Reader(&UnitAccess::GetRechamferEntities, kInts)},
    {"RigidIfPossibleThicknessFaces", true,
     Reader(&UnitAccess::GetRigidIfPossibleThicknessFaces, kFlags)},
    {"RigidIfPossibleWrapCutFaces", true,
     Reader(&UnitAccess::GetRigidIfPossibleWrapCutFaces, kFlags)},
    {"RigidThicknessFaces", true, Reader(&UnitAccess::GetRigidThicknessFaces, kInts)},
    {"SweptProfileEdges", false, Reader(&UnitAccess::GetSweptProfileEdges, kInts)},
};

TEST_F(UnitAccessTest, ATagNamingNoSessionFollowsTheCommonRuleInEveryFunction) {
  const int32_t face = zem::fixtures::Faces(zem::fixtures::Block())[0];
  for (int32_t tag : {0, face, Tag() + 1000}) {
    for (const ReadRow& row : kReads) {
      SCOPED_TRACE(std::string(row.name) + " tag " + std::to_string(tag));
      const auto [count, untouched, empty] = row.read(tag);
      EXPECT_LE(count, 0);
      if (row.emptiedFirst)
        EXPECT_TRUE(empty);
      else
        EXPECT_TRUE(untouched);
    }
    Ints classMembers = kInts;
    UnitAccess::EquivalenceClassGetRedundantMembersOfReference(tag, 1, 2, classMembers);
    EXPECT_TRUE(classMembers.empty());
    Pairs engineOnly = kPairs, active = kPairs, inactive = kPairs;
    UnitAccess::GetConfiguredEntities(tag, engineOnly, active, inactive);
    EXPECT_TRUE(engineOnly.empty() && active.empty() && inactive.empty());
    EXPECT_EQ(UnitAccess::GetDimSysName(tag), "");
    Ints first = kInts, second = kInts, third = kInts;
    UnitAccess::GetFaceChangeParameters(tag, first, second, third);
    EXPECT_TRUE(first == kInts && second == kInts && third == kInts);
    UnitAccess::SetFindGeometricCloneFeatureIsDebugging(tag, true);
    EXPECT_FALSE(UnitAccess::GetFindGeometricCloneFeatureIsDebugging(tag));
    InteractionTestData::MatchData data;
    InteractionTestData::MatchData* dataOut = &data;
    UnitAccess::SetFindGeometricCloneFeatureMatchDataArrayPtr(tag, &data);
    UnitAccess::GetFindGeometricCloneFeatureMatchDataArrayPtr(tag, &dataOut);
    EXPECT_EQ(dataOut, &data) << "untouched";
    std::string text;
    std::string* textOut = &text;
    UnitAccess::SetFindGeometricCloneFeatureMatchErrorStringPtr(tag, &text);
    UnitAccess::GetFindGeometricCloneFeatureMatchErrorStringPtr(tag, &textOut);
    EXPECT_EQ(textOut, &text) << "untouched";
    UnitAccess::SetFindGeometricCloneFeaturesDebugEntities(tag, kPairs);
    UnitAccess::SetFindGeometricCloneFeaturesExactMatchEdges(tag, kPairs);
    BcurveData curve;
    EXPECT_FALSE(UnitAccess::GetProfileBcurveChangeData(tag, 1, curve));
    ZEM::Array<ZEM::BlendData> blends;
    blends.Add(ZEM::BlendData());
    Ints notchFaces;
    UnitAccess::IdentifyNotchBlends(tag, {face}, notchFaces, blends);
    EXPECT_EQ(blends.GetSize(), 1) << "untouched";
    std::vector<Ints> slotdogs = {kInts};
    EXPECT_EQ(UnitAccess::IdentifySlotdogs(tag, face, slotdogs), 0);
    EXPECT_EQ(slotdogs.size(), 1u);
    std::map<int32_t, std::pair<int, int>> locked = {{1, {2, 3}}};
    std::map<int32_t, double> values = {{1, 2.0}};
    UnitAccess::GetProfileEdgeCurveHeightLockingInfo(tag, locked, values);
    EXPECT_TRUE(locked.empty() && values.empty());
  }
  // The session's own lists were not touched by the setters above.
  EXPECT_FALSE(UnitAccess::GetFindGeometricCloneFeatureIsDebugging(Tag()));
  for (const ReadRow& row : kReads) EXPECT_TRUE(std::get<2>(row.read(Tag()))) << row.name;
}

TEST_F(UnitAccessTest, WhatTheOperationsLeaveIsReadBackByTag) {
  Interaction* s = m_session;
  auto& cause = *new TestObject(s);
  const Vec point(1, 2, 3);
  Interaction::AddFixedPlate(s, 7);
  Interaction::AddAdaptiveLiftTippingPoint(s, point, &cause);
  Interaction::AddAdaptiveLiftNeighbourEntity(s, 8, nullptr);
  Interaction::AddPlanarAngleRelationRotationPoint(s, point, nullptr);
  Interaction::AddSweptProfileEdges(s, {3, 1});
  for (int i = 0; i < 2; ++i) {
    Interaction::AddRigidThicknessFace(s, 5);
    Interaction::AddNonRigidThicknessFace(s, 6);
    Interaction::AddHardOrtholockedFace(s, 5);
  }
  Interaction::SetRigidIfPossibleThicknessFace(s, 5, true);
  Interaction::SetRigidIfPossibleThicknessFace(s, 5, false);
  Interaction::SetRigidIfPossibleWrapCutFace(s, 6, true);
  Interaction::AddRechamferEntity(s, 11);
  Interaction::AddReblendEntity(s, 12);
  Interaction::AddBoundaryBlendEntity(s, 13, &cause);
  Interaction::AddDebugBodyCompareUnmatchedEntityPair(s, 14, 15);
  const std::vector<IntTriple_s> depths = {{1, 0, 2}};
  Interaction::SetBehaviourGraphEntityDepths(s, depths);
  Interaction::SetBehaviourGraphEntityDepths(s, s->GetTestData().behaviourGraphEntityDepths);
  Interaction::AddFaceChangeParameters(s, {1}, {2, 3}, {});
  s->AddEdgesWithEdgeGeomData({4, 4, 2});
  // Without a session nothing happens and nothing fails.
  Interaction::AddFixedPlate(nullptr, 99);
  Interaction::AddHardOrtholockedFace(nullptr, 99);
  EXPECT_FALSE(Interaction::ClearFixedPlates(nullptr));

  const int32_t tag = Tag();
  Ints ints;
  EXPECT_EQ(UnitAccess::GetFixedPlates(tag, ints), 1);
  EXPECT_EQ(ints, Ints{7});
  Points points;
  EXPECT_EQ(UnitAccess::GetAdaptiveLiftTippingPoints(tag, points), 1);
  EXPECT_TRUE(Vec::IsEqual(points[0].first, point));
  EXPECT_EQ(points[0].second, cause.GetTag());
  Pairs pairs;
  EXPECT_EQ(UnitAccess::GetAdaptiveLiftNeighbourEntities(tag, pairs), 1);
  EXPECT_EQ(pairs, (Pairs{{8, 0}}));
  EXPECT_EQ(UnitAccess::GetSweptProfileEdges(tag, ints), 2);
  EXPECT_EQ(ints, (Ints{1, 3})) << "in set order";
  EXPECT_EQ(UnitAccess::GetRigidThicknessFaces(tag, ints), 1) << "a set keeps one";
  EXPECT_EQ(UnitAccess::GetNonRigidThicknessFaces(tag, ints), 1);
  EXPECT_EQ(UnitAccess::GetHardOrtholockedFaces(tag, ints), 2) << "a list keeps both";
  Flags flags;
  EXPECT_EQ(UnitAccess::GetRigidIfPossibleThicknessFaces(tag, flags), 1);
  EXPECT_EQ(flags, (Flags{{5, false}}));
  EXPECT_EQ(UnitAccess::GetBoundaryBlendEntities(tag, pairs), 1);
  EXPECT_EQ(pairs, (Pairs{{13, cause.GetTag()}}));
  EXPECT_EQ(UnitAccess::GetDebugBodyCompareUnmatchedEntityPairs(tag, pairs), 1);
  std::vector<IntTriple_s> depthsOut;
  UnitAccess::GetBehaviourGraphEntityDepths(tag, depthsOut);
  EXPECT_EQ(depthsOut, depths) << "set from its own field: unchanged";
  Ints first, second, third = {77};
  UnitAccess::GetFaceChangeParameters(tag, first, second, third);
  EXPECT_EQ(first, Ints{1});
  EXPECT_EQ(second, (Ints{2, 3}));
  EXPECT_TRUE(third.empty());
  std::set<int32_t> edges;
  EXPECT_EQ(UnitAccess::GetEdgesWithEdgeGeomData(tag, edges), 2);

  // Clearing: true only when something was there; the wrap-cut map survives the thickness clear.
  EXPECT_TRUE(Interaction::ClearThicknessFaceSets(s));
  EXPECT_FALSE(Interaction::ClearThicknessFaceSets(s));
  EXPECT_EQ(UnitAccess::GetRigidIfPossibleWrapCutFaces(tag, flags), 1);
  EXPECT_TRUE(Interaction::ClearHardOrtholockedFaces(s));
  EXPECT_FALSE(Interaction::ClearHardOrtholockedFaces(s));
  EXPECT_TRUE(Interaction::ClearFaceChangeParameters(s));
  EXPECT_FALSE(Interaction::ClearFaceChangeParameters(s));
  EXPECT_TRUE(s->ClearEdgesWithEdgeGeomData());
  EXPECT_TRUE(Interaction::ClearDebugBodyCompareUnmatchedEntityPairs(s));
  EXPECT_TRUE(Interaction::ClearDebugBodyCompareUnmatchedEntityPairs(s)) << "always true";
  cause.Destroy();
}

TEST_F(UnitAccessTest, CloneFeatureDebugStateIsSetAndReadByTag) {
  const int32_t tag = Tag();
  UnitAccess::SetFindGeometricCloneFeatureIsDebugging(tag, true);
  EXPECT_TRUE(UnitAccess::GetFindGeometricCloneFeatureIsDebugging(tag));
  UnitAccess::SetFindGeometricCloneFeaturesDebugEntities(tag, kPairs);
  Pairs pairs;
  UnitAccess::GetFindGeometricCloneFeaturesDebugEntities(tag, pairs);
  EXPECT_EQ(pairs, kPairs);
  InteractionTestData::MatchData data;
  InteractionTestData::MatchData* out = nullptr;
  UnitAccess::SetFindGeometricCloneFeatureMatchDataArrayPtr(tag, &data);
  UnitAccess::GetFindGeometricCloneFeatureMatchDataArrayPtr(tag, &out);
  EXPECT_EQ(out, &data);
  EXPECT_EQ(UnitAccess::GetDimSysName(tag), "") << "no operation configured";
  ZEM::Array<ZEM::BlendData> blends;
  blends.Add(ZEM::BlendData());
  Ints second;
  UnitAccess::IdentifyNotchBlends(tag, {}, second, blends);
  EXPECT_EQ(blends.GetSize(), 1) << "no faces: the array is left as it was";
}

TEST_F(UnitAccessTest, TheListsNeverTravelWithRollback) {
  const int32_t mark = m_session->CreateMark();
  Interaction::AddFixedPlate(m_session, 7);
  Interaction::AddReblendEntity(m_session, 8);
  m_session->SetMergeFaces(false);  // a journalled change of the session itself
  m_session->RollToMark(mark);
  EXPECT_TRUE(m_session->GetMergeFaces());
  Ints ints;
  EXPECT_EQ(UnitAccess::GetFixedPlates(Tag(), ints), 1);
  EXPECT_EQ(UnitAccess::GetReblendEntities(Tag(), ints), 1);
}

}  // namespace
}  // namespace modeltest
