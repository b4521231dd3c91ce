// The faces reachable from the seeds of an edit through relations and plates: which relations are
// followed, what a pinning Fixed relation stops, the plate sides of the bent plate, and the
// rebuild cycle.
#include <cmath>

#include "../../model/structure/RelationTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

using ZEMUNIT015::OrtholockFaceExcluder;

class OrtholockFaceExcluderTest : public RelationSessionTest {
 protected:
  RefDefPair Pair(int index) const { return m_refs[index]->GetRefDefPair(); }
  // Builds the list from the one seed and answers which of the probes it holds.
  std::vector<bool> Excluded(OrtholockFaceExcluder& excluder, const RefDefPair& seed,
                             const std::vector<RefDefPair>& probes) {
    excluder.RequestRebuildAndClearExcludedList();
    excluder.SetInitialSeeds({seed});
    std::vector<bool> answers;
    for (const RefDefPair& probe : probes) answers.push_back(excluder.IsExcluded(probe, m_session));
    return answers;
  }
};

TEST_F(OrtholockFaceExcluderTest, NoSeedsExcludeNothingAndASeedAloneIsExcluded) {
  OrtholockFaceExcluder excluder(m_session);
  EXPECT_FALSE(excluder.IsExcluded(Pair(0), m_session));
  EXPECT_TRUE(excluder.TestIsBuilt());
  EXPECT_EQ(excluder.GetExcludedCount(), 0u);

  // A block face with no owners and no toolkit neighbours reaches nothing.
  EXPECT_EQ(Excluded(excluder, Pair(0), {Pair(0), Pair(1)}), (std::vector<bool>{true, false}));
  EXPECT_EQ(excluder.GetExcludedCount(), 1u);

  // A dead tag is excluded as a seed and leads nowhere.
  const Vec somewhere(1, 2, 3);
  const int32_t dead = m_lx.CreatePoint(&somewhere, nullptr);
  m_lx.EntityDelete(dead);
  EXPECT_EQ(Excluded(excluder, RefDefPair(dead, nullptr), {RefDefPair(dead, nullptr), Pair(0)}),
            (std::vector<bool>{true, false}));
}

TEST_F(OrtholockFaceExcluderTest, APairSeenThroughAnInstanceIsAnotherEntry) {
  Instance* instance = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(instance, nullptr);
  const int32_t face0 = Pair(0).first, face1 = Pair(1).first;
  Make(ZEM::RelationTypeParallel, {Reference::TestCreate(m_session, face0, instance),
                                   Reference::TestCreate(m_session, face1, instance)});
  OrtholockFaceExcluder excluder(m_session);
  EXPECT_EQ(Excluded(excluder, RefDefPair(face0, instance),
                     {RefDefPair(face1, instance), RefDefPair(face1, nullptr), Pair(0)}),
            (std::vector<bool>{true, false, false}));
  // The relation is bound to the instance's references, not to the plain ones.
  EXPECT_EQ(Excluded(excluder, Pair(0), {RefDefPair(face1, instance), Pair(1)}),
            (std::vector<bool>{false, false}));
}

TEST_F(OrtholockFaceExcluderTest, RelationsAreFollowedByTheirType) {
  LXUtils lx;
  const Vec origin(0, 0, 0);
  Reference* point = Free(lx.CreatePoint(&origin, nullptr));
  const Dir up(0, 0, 1);
  Reference* sphere = Free(lx.CreateSphere(&origin, 2.0, &up, nullptr, nullptr));
  struct Case {
    const char* name;
    ZEM::RelationType type;
    int partner;  // a face index, or -1 for the point and -2 for the sphere
    bool callback;
    bool followed;
  };
  const Case cases[] = {
      {"parallel", ZEM::RelationTypeParallel, 1, false, true},
      {"coplanar", ZEM::RelationTypeCoPlanar, 1, false, true},
      {"offset", ZEM::RelationTypeOffset, 1, false, true},
      {"perpendicular", ZEM::RelationTypePerpendicular, 2, false, true},
      // A callback's perpendicular relation is followed from plate layer faces only.
      {"callback perpendicular", ZEM::RelationTypePerpendicular, 2, true, false},
      {"coincident planes", ZEM::RelationTypeCoincident, 1, false, true},
      {"coincident plane and point", ZEM::RelationTypeCoincident, -1, false, false},
      {"coincident plane and sphere", ZEM::RelationTypeCoincident, -2, false, false},
      {"distance", ZEM::RelationTypeDistance, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reference* partner = c.partner == -1 ? point : c.partner == -2 ? sphere : m_refs[c.partner];
    Relation* relation = Make(c.type, {m_refs[0], partner});
    OrtholockFaceExcluder excluder(m_session);
    if (c.callback) {
      ZEM::Array<int> tags;
      tags.Add(relation->GetTag());
      excluder.AddConstructionCallbackObjects(tags);
    }
    EXPECT_EQ(Excluded(excluder, Pair(0), {partner->GetRefDefPair()})[0], c.followed);
    EXPECT_EQ(excluder.GetExcludedCount(), c.followed ? 2u : 1u);
    relation->Destroy();
  }
}

TEST_F(OrtholockFaceExcluderTest, APlanarAngleAlsoReachesTheMovingSupportsOfItsEnds) {
  Relation* angle = Make(ZEM::RelationTypePlanarAngle, {m_refs[0], m_refs[2]});
  angle->SetEndData(m_refs[0], Supports({{m_refs[3], kMoving}, {m_refs[4], kFixed},
                                         {m_refs[5], kMaybe}}));
  OrtholockFaceExcluder excluder(m_session);
  EXPECT_EQ(Excluded(excluder, Pair(0), {Pair(2), Pair(3), Pair(4), Pair(5)}),
            (std::vector<bool>{true, true, false, false}));
}

TEST_F(OrtholockFaceExcluderTest, WalksOnThroughReachedFacesAndEntitiesThatAreNotFaces) {
  Reference* line = Line(Vec(0, 0, 0), Dir(1, 0, 0));
  Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  Make(ZEM::RelationTypeParallel, {m_refs[1], line});
  Make(ZEM::RelationTypeCoPlanar, {line, m_refs[2]});
  Make(ZEM::RelationTypeParallel, {m_refs[2], m_refs[0]});  // back to the seed: a cycle
  OrtholockFaceExcluder excluder(m_session);
  EXPECT_EQ(Excluded(excluder, Pair(0), {Pair(1), line->GetRefDefPair(), Pair(2), Pair(3)}),
            (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(excluder.GetExcludedCount(), 4u);
}

TEST_F(OrtholockFaceExcluderTest, AnUnrelaxedFixedBoundaryOrAxisStopsTheWalkThroughOwners) {
  Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  Relation* fixed = Make(ZEM::RelationTypeFixed, {m_refs[0]});
  struct Case {
    ZEM::RelationSubtype subtype;
    bool stops;
  };
  for (const Case& c : {Case{ZEM::RelationSubtypeBoundary, true},
                        Case{ZEM::RelationSubtypeAxis, true},
                        Case{ZEM::RelationSubtypeCentre, false}}) {
    SCOPED_TRACE(c.subtype);
    ASSERT_TRUE(fixed->SetRelationSubtype(m_refs[0], c.subtype, false));
    OrtholockFaceExcluder excluder(m_session);
    EXPECT_EQ(Excluded(excluder, Pair(0), {Pair(0), Pair(1)}),
              (std::vector<bool>{true, !c.stops}));
  }
}

TEST_F(OrtholockFaceExcluderTest, EquivalenceClassesReachTheirNeighboursOfTheWalkedTypes) {
  struct Case {
    ZEM::EquivalenceClassType parentType;
    bool reached;
  };
  // Three faces a case: the block's six serve two.
  const Case cases[] = {{ZEM::EquivalenceClassTypeSamePlane, true},
                        {ZEM::EquivalenceClassTypeSameCentre, false}};
  int first = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentType);
    // A class of two faces and a class of a third, held together by a parent class.
    EquivalenceClass* pair = EquivalenceClass::Create(m_session, {m_refs[first], m_refs[first + 1]});
    EquivalenceClass* single = EquivalenceClass::Create(m_session, {m_refs[first + 2]});
    ASSERT_TRUE(pair && single);
    ASSERT_NE(EquivalenceClass::Create(m_session, c.parentType,
                                       std::vector<EquivalenceClass*>{pair, single}),
              nullptr);
    OrtholockFaceExcluder excluder(m_session);
    EXPECT_EQ(Excluded(excluder, Pair(first), {Pair(first + 1), Pair(first + 2)}),
              (std::vector<bool>{true, c.reached}));
    first += 3;
  }
}

TEST_F(OrtholockFaceExcluderTest, ASlotFaceReachesTheWholeSlotWhenSlotsAreFound) {
  // One through slot: walls y = 15 and y = 25 and two rounded ends, in a block 40 x 40 x 20.
  const int32_t slotted = fx::BlockWithSlotRow(1);
  std::vector<int32_t> slotFaces;
  int32_t wall = 0, outside = 0;
  for (int32_t face : fx::Faces(slotted)) {
    Dir normal;
    Vec origin;
    if (m_lx.EntityAskGeometryClass(face) != 4001) {
      slotFaces.push_back(face);
      continue;
    }
    m_lx.FaceAskPlaneNormal(face, normal, &origin);
    if (std::fabs(normal.y) > 0.99 && origin.y > 10 && origin.y < 30) {
      slotFaces.push_back(face);
      if (wall == 0) wall = face;
    } else if (std::fabs(normal.z) > 0.99) {
      outside = face;
    }
  }
  ASSERT_EQ(slotFaces.size(), 4u);
  ASSERT_TRUE(wall && outside);
  std::vector<RefDefPair> probes;
  for (int32_t face : slotFaces) probes.emplace_back(face, nullptr);
  probes.emplace_back(outside, nullptr);
  // Slots and dogs are found for configure algorithm 2 only.
  ConfigureOptions* configure = m_session->GetConfigureOptions();
  const ZEM::ConfigureAlgorithm algorithm = configure->GetConfigureAlgorithm();
  configure->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    options->SetFindGeometricSlotdogsMode(mode);
    OrtholockFaceExcluder excluder(m_session);
    std::vector<bool> expected(slotFaces.size(), mode == 1);
    for (size_t i = 0; i < slotFaces.size(); ++i) expected[i] = expected[i] || slotFaces[i] == wall;
    expected.push_back(false);
    EXPECT_EQ(Excluded(excluder, RefDefPair(wall, nullptr), probes), expected);
  }
  options->SetFindGeometricSlotdogsMode(0);
  configure->SetConfigureAlgorithm(algorithm);
  m_lx.EntityDelete(slotted);
}

TEST_F(OrtholockFaceExcluderTest, TheListStaysUntilARebuildIsRequested) {
  Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
  OrtholockFaceExcluder excluder(m_session);
  excluder.SetInitialSeeds({Pair(0)});
  EXPECT_TRUE(excluder.IsExcluded(Pair(1), m_session));
  EXPECT_EQ(excluder.GetExcludedCount(), 2u);

  // New seeds alone leave the list as it was.
  excluder.SetInitialSeeds({Pair(3)});
  EXPECT_TRUE(excluder.IsExcluded(Pair(1), m_session));
  EXPECT_FALSE(excluder.IsExcluded(Pair(3), m_session));

  excluder.RequestRebuildAndClearExcludedList();
  EXPECT_EQ(excluder.GetExcludedCount(), 0u);
  EXPECT_FALSE(excluder.TestIsBuilt());
  EXPECT_EQ(excluder.TestGetSeeds().size(), 1u);
  EXPECT_TRUE(excluder.IsExcluded(Pair(3), m_session));
  EXPECT_FALSE(excluder.IsExcluded(Pair(1), m_session));
  EXPECT_EQ(excluder.GetExcludedCount(), 1u);
}

TEST_F(OrtholockFaceExcluderTest, EveryBuildIsCountedWhileTheCollectorCollects) {
  InfoCollector& info = m_session->GetInfoCollector();
  OrtholockFaceExcluder excluder(m_session);
  excluder.SetInitialSeeds({Pair(0)});
  excluder.IsExcluded(Pair(0), m_session);  // not collecting: not counted
  ASSERT_TRUE(info.StartInfoCollectionForFunction(InfocollectorOperationConfigure));
  for (int build = 0; build < 2; ++build) {
    excluder.RequestRebuildAndClearExcludedList();
    excluder.IsExcluded(Pair(0), m_session);
  }
  excluder.IsExcluded(Pair(1), m_session);  // built already: no build
  double seconds = -1.0;
  int calls = -1;
  info.GetGenericTimer(79, seconds, calls);
  EXPECT_EQ(calls, 2);
  double total = -1.0, first = -1.0;
  info.GetBuildOrthoFaceExcluderTime(total, first);
  EXPECT_GE(first, 0.0);
  EXPECT_GE(total, first);
}

TEST_F(OrtholockFaceExcluderTest, APlateLayerFaceReachesItsOtherSideAndTheFacesJoiningThem) {
  const toolkittest::LabelledPlate l = toolkittest::LabelBentPlate();
  OrtholockFaceExcluder excluder(m_session);
  const auto face = [](int32_t tag) { return RefDefPair(tag, nullptr); };
  EXPECT_EQ(Excluded(excluder, face(l.f.top),
                     {face(l.f.bottom), face(l.f.end1), face(l.f.inner), face(l.f.outer),
                      face(l.f.end2)}),
            (std::vector<bool>{true, true, false, false, false}));
  // Each side of the upright reaches the other, and the flat flange stays out.
  EXPECT_EQ(Excluded(excluder, face(l.f.outer), {face(l.f.inner), face(l.f.top)}),
            (std::vector<bool>{true, false}));

  // A callback's perpendicular relation is followed from a plate layer face.
  Relation* perpendicular = Make(ZEM::RelationTypePerpendicular,
                                 {Reference::TestCreate(m_session, l.f.top, nullptr), m_refs[0]});
  ZEM::Array<int> tags;
  tags.Add(perpendicular->GetTag());
  excluder.AddConstructionCallbackObjects(tags);
  EXPECT_EQ(Excluded(excluder, face(l.f.top), {Pair(0)}), std::vector<bool>{true});
  perpendicular->Destroy();

  // Without general-corner data a layer face adds nothing through corners.
  std::vector<RefDefPair> out;
  excluder.TestHandleGeneralCorners(face(l.f.top), out);
  EXPECT_TRUE(out.empty());

  // A general-corner row between the two plates gives each the other's layer faces.
  excluder.SetGeneralCornerData(
      {{l.flat, {{nullptr, 0, 4}}}, {l.upright, {{nullptr, 0, 4}}}},
      {{{nullptr, 4}, {l.flat, l.upright}}});
  excluder.TestHandleGeneralCorners(face(l.f.top), out);
  EXPECT_EQ(out, (std::vector<RefDefPair>{face(l.f.inner), face(l.f.outer)}));
  out.clear();
  excluder.TestHandleGeneralCorners(face(l.f.outer), out);
  EXPECT_EQ(out, (std::vector<RefDefPair>{face(l.f.top), face(l.f.bottom)}));
  out.clear();
  excluder.TestHandleGeneralCorners(face(l.f.end1), out);  // not a layer face
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Excluded(excluder, face(l.f.top), {face(l.f.outer), face(l.f.end2)}),
            (std::vector<bool>{true, true}));

  // An entry whose row lists no plates breaks an invariant and is passed over.
  excluder.SetGeneralCornerData({{l.flat, {{nullptr, 0, 5}, {nullptr, 0, 4}}}},
                                {{{nullptr, 4}, {l.upright, l.flat}}});
  out.clear();
  excluder.TestHandleGeneralCorners(face(l.f.bottom), out);
  EXPECT_EQ(out, (std::vector<RefDefPair>{face(l.f.inner), face(l.f.outer)}));
  m_lx.EntityDelete(l.body);
}

}  // namespace
}  // namespace modeltest
