// Which partners of a dragged face move through the front under the two finds: the
// relation-based find (the options' default) reads the relation-geometry table, the
// equivalence-class find reads the find levels, and each keeps what its own table asks for.
// The host registers the solver's load-library callback, through which the relation-based find
// reads the kernel's geometry.
#include <lithocore/lx_testing.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

// A relation-geometry cell the relation-based find searches at level one.
struct Triple {
  ZEM::FindRelationType relation;
  ZEM::FindGeometryType from;
  ZEM::FindGeometryType to;
};
// A find-level cell the class-based find searches for the seeds (level One).
struct Level {
  ZEM::GeometricFindRelationshipType relationship;
  ZEM::GeometricFindGeometryType geometry;
};
// A face near the point, of the surface class, and whether it follows the drag under each find.
struct Face {
  const char* name;
  double x, y, z;
  int surfaceClass;
  bool movesRelationBased;
  bool movesClassBased;
};
struct Case {
  const char* name;
  LX_TAG_t (*build)();
  Face dragged;
  double by[3];
  std::vector<Triple> relations;
  std::vector<Level> levels;
  std::vector<Face> partners;
  // The volume after the drag under each find (the same when every partner keeps it).
  double volumeRelationBased;
  double volumeClassBased;
  // Each find given only the other's table.
  bool crossed = false;
  // What configure answers under the class-based find.
  ZEM::ResultType configuredClassBased = ZEM::ResultTypeSuccess;
};

struct Placement {
  Vec point;
  Dir axis;
  int surfaceClass = 0;
};

Placement Place(int32_t face) {
  Placement p;
  p.surfaceClass = LXUtils().GetAnalyticData(face, nullptr, nullptr, &p.point, &p.axis, nullptr,
                                             nullptr, nullptr, nullptr, nullptr);
  return p;
}

// The part of a shift that moves the surface: along a plane's normal, across a cylinder's axis.
Vec Effective(const Placement& p, const Vec& shift) {
  const Vec axis(p.axis.x, p.axis.y, p.axis.z);
  const double along = shift.x * axis.x + shift.y * axis.y + shift.z * axis.z;
  if (p.surfaceClass == LX_CLASS_plane) return Vec(along * axis.x, along * axis.y, along * axis.z);
  return Vec(shift.x - along * axis.x, shift.y - along * axis.y, shift.z - along * axis.z);
}

class RelationFindFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
  }
  void TearDown() override {
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    fronttest::KernelFront::TearDown();
  }

  // Both tables through the front: the case's relation cells at level one, its find levels at
  // One, so that each find is asked for the same relationships in its own terms.
  void AskFor(const struct Case& c, ZEM::GeometricFindAlgorithm algorithm) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(algorithm, result);
    ASSERT_EQ(result, 0);
    const bool relationBased = algorithm == ZEM::GeometricFindAlgorithmRelationBased;
    for (const Triple& t : c.relations) {
      if (c.crossed && relationBased) continue;
      session->OptionSetFindRelationGeometryOption(t.relation, t.from, t.to, 1, result);
      ASSERT_EQ(result, 0);
      EXPECT_EQ(session->OptionGetFindRelationGeometryOption(t.relation, t.from, t.to, result), 1);
    }
    ZEM::GeometricFindData levels;
    session->OptionGetGeometricFindData(levels, result);
    ASSERT_EQ(result, 0);
    for (const Level& l : c.levels)
      if (!c.crossed || relationBased) levels.SetFindLevel(l.relationship, l.geometry, ZEM::GeometricFindLevelOne);
    session->OptionSetGeometricFindData(levels, result);
    ASSERT_EQ(result, 0);
  }

  // The body's face offered as the symmetry plane.
  void OfferMirrorPlane(int32_t wall) {
    ASSERT_NE(wall, 0);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(wall, 0, result);
    ASSERT_EQ(result, 0);
    ZEM::Array<int> planes;
    planes.Add(reference);
    session->OptionSetFindSymmetryPlanes(planes, result);
    ASSERT_EQ(result, 0);
    ZEM::Array<int> back;
    EXPECT_EQ(session->OptionGetFindSymmetryPlanes(&back, result), 1);
    EXPECT_EQ(back.GetSize() == 1 ? back[0] : 0, reference);
  }

  // The dragged face selected and moved by the shift, every call through the front answering 0
  // but configure, which answers the case's code; a refused configure moves nothing.
  void Drag(int32_t face, const Face& at, const double by[3], ZEM::ResultType configured) {
    const double point[3] = {at.x, at.y, at.z};
    const double length = std::sqrt(by[0] * by[0] + by[1] * by[1] + by[2] * by[2]);
    const double direction[3] = {by[0] / length, by[1] / length, by[2] / length};
    const double to[3] = {at.x + by[0], at.y + by[1], at.z + by[2]};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(face, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(reference, result);
    ASSERT_EQ(result, 0);
    session->OperationSetDragLinear(point, direction, point, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationConfigure(result), configured == ZEM::ResultTypeSuccess);
    ASSERT_EQ(result, configured);
    if (configured == ZEM::ResultTypeSuccess) {
      session->OperationStart(result);
      ASSERT_EQ(result, 0);
      session->OperationStepDragLinear(to, result);
      ASSERT_EQ(result, 0);
      EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
      ASSERT_EQ(result, 0);
    }
    session->OperationEnd(result);
    EXPECT_EQ(result, 0);
  }
};

class RelationFind
    : public RelationFindFront,
      public ::testing::WithParamInterface<std::tuple<Case, ZEM::GeometricFindAlgorithm>> {};

// The dragged face takes the whole shift; each partner takes it (or its mirror image) when its
// find keeps the relation and stays otherwise; the body is valid of the expected volume.
TEST_P(RelationFind, PartnersMoveAsTheFindKeeps) {
  const auto& [c, algorithm] = GetParam();
  const bool relationBased = algorithm == ZEM::GeometricFindAlgorithmRelationBased;
  const long memory = LXT_memory_outstanding();
  const int32_t body = c.build();
  ASSERT_NE(body, 0);
  const int32_t dragged = kwmtest::FaceNear(body, c.dragged.x, c.dragged.y, c.dragged.z,
                                            c.dragged.surfaceClass);
  ASSERT_NE(dragged, 0);
  std::vector<int32_t> partners;
  std::vector<Placement> before;
  for (const Face& f : c.partners) {
    partners.push_back(kwmtest::FaceNear(body, f.x, f.y, f.z, f.surfaceClass));
    ASSERT_NE(partners.back(), 0) << f.name;
    before.push_back(Place(partners.back()));
  }
  const Placement draggedBefore = Place(dragged);

  AskFor(c, algorithm);
  if (HasFatalFailure()) return;
  const ZEM::ResultType configured =
      relationBased ? ZEM::ResultTypeSuccess : c.configuredClassBased;
  Drag(dragged, c.dragged, c.by, configured);
  if (HasFatalFailure()) return;

  EXPECT_TRUE(kwmtest::Valid(body));
  const double volume = relationBased ? c.volumeRelationBased : c.volumeClassBased;
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume);
  const Vec shift = configured == ZEM::ResultTypeSuccess ? Vec(c.by[0], c.by[1], c.by[2])
                                                          : Vec(0, 0, 0);
  const auto expectShift = [](const Placement& from, const Placement& to, const Vec& want,
                              const char* name) {
    const Vec got = Effective(from, Vec(to.point.x - from.point.x, to.point.y - from.point.y,
                                        to.point.z - from.point.z));
    const Vec expected = Effective(from, want);
    EXPECT_NEAR(got.x, expected.x, 1e-8) << name;
    EXPECT_NEAR(got.y, expected.y, 1e-8) << name;
    EXPECT_NEAR(got.z, expected.z, 1e-8) << name;
  };
  expectShift(draggedBefore, Place(dragged), shift, c.dragged.name);
  for (size_t i = 0; i < partners.size(); ++i) {
    const Face& f = c.partners[i];
    const bool moves = relationBased ? f.movesRelationBased : f.movesClassBased;
    const Vec want = moves && configured == ZEM::ResultTypeSuccess ? shift : Vec(0, 0, 0);
    expectShift(before[i], Place(partners[i]), want, f.name);
  }

  session->DestroyInteraction();
  session = nullptr;
  LXUtils().EntityDelete(body);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

LX_TAG_t BossTops() { return fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10); }
LX_TAG_t Plate() { return fx::Block(100, 60, 4); }

const ZEM::FindGeometryType kPlane = ZEM::FindGeometryTypePlane;
const ZEM::FindGeometryType kFullCylinder = ZEM::FindGeometryTypeCylinderFull;

std::vector<Case> Cases() {
  const double bosses = 100.0 * 60 * 40 + 2 * 100 * kPi * 10;
  const double channel = 84000 - 405 * kPi;
  return {
      // Coplanar tops: a relation between two planes under the one, identical planes under the
      // other; the other top rises with the dragged one.
      {"CoplanarTops", BossTops, {"dragged top", 25, 30, 50, LX_CLASS_plane, true, true},
       {0, 0, 10}, {{ZEM::FindRelationTypeCoPlanar, kPlane, kPlane}},
       {{ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane}},
       {{"other top", 75, 30, 50, LX_CLASS_plane, true, true},
        {"block top", 50, 5, 40, LX_CLASS_plane, false, false}},
       bosses + 2 * 100 * kPi * 10, bosses + 2 * 100 * kPi * 10},
      // Each find asked only in the other's terms keeps nothing: the relation-based find does
      // not read the find levels, nor the class-based find the relation-geometry table.
      {"EachFindReadsItsOwnTable", BossTops,
       {"dragged top", 25, 30, 50, LX_CLASS_plane, true, true}, {0, 0, 10},
       {{ZEM::FindRelationTypeCoPlanar, kPlane, kPlane}},
       {{ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane}},
       {{"other top", 75, 30, 50, LX_CLASS_plane, false, false}},
       bosses + 100 * kPi * 10, bosses + 100 * kPi * 10, true},
      // A new session's tables ask for nothing: neither find keeps the other top.
      {"NothingAskedNothingKept", BossTops,
       {"dragged top", 25, 30, 50, LX_CLASS_plane, true, true}, {0, 0, 10}, {}, {},
       {{"other top", 75, 30, 50, LX_CLASS_plane, false, false}},
       bosses + 100 * kPi * 10, bosses + 100 * kPi * 10},
      // The hole below the pocket drags the hole above it and the counterbore along its axis.
      {"CoaxialHoles", fx::CounterboredChannel,
       {"lower hole", 33, 15, 5, LX_CLASS_cyl, true, true}, {4, 0, 0},
       {{ZEM::FindRelationTypeConcentric, kFullCylinder, kFullCylinder}},
       {{ZEM::GeometricFindRelationshipTypeSameAxis, ZEM::GeometricFindGeometryTypeCylinder}},
       {{"upper hole", 33, 15, 30, LX_CLASS_cyl, true, true},
        {"counterbore", 36, 15, 38, LX_CLASS_cyl, true, true}},
       channel, channel},
      // The plate's bottom is the top's offset partner. The relation-based find has no offset
      // relation and the plate's top rises alone; the class-based find finds the offset, which
      // configure algorithm 1 does not keep: it refuses the edit (4) and nothing moves.
      {"OffsetPartner", Plate, {"top", 50, 30, 4, LX_CLASS_plane, true, true}, {0, 0, 1},
       {}, {{ZEM::GeometricFindRelationshipTypeOffset, ZEM::GeometricFindGeometryTypePlane}},
       {{"bottom", 50, 30, 0, LX_CLASS_plane, false, false}},
       100.0 * 60 * 5, 100.0 * 60 * 4, false, ZEM::ResultTypeNotApplicable},
  };
}

// A new session through the front: the relation-based find, every find level None (or
// NotSupported where the table has no such relationship), every supported relation-geometry cell
// 0, so that no level searches it; a host raises what it wants found. A cell that is not
// supported answers 4 and stays -1.
TEST_F(RelationFindFront, ANewSessionAsksForNothing) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(session->OptionGetGeometricFindAlgorithm(result),
            ZEM::GeometricFindAlgorithmRelationBased);
  ZEM::GeometricFindData levels;
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
      levels.SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                          static_cast<ZEM::GeometricFindGeometryType>(g),
                          ZEM::GeometricFindLevelAll);
  session->OptionGetGeometricFindData(levels, result);
  ASSERT_EQ(result, 0);
  int notSupported = 0;
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g) {
      const ZEM::GeometricFindLevel level =
          levels.GetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                              static_cast<ZEM::GeometricFindGeometryType>(g));
      EXPECT_TRUE(level == ZEM::GeometricFindLevelNone ||
                  level == ZEM::GeometricFindLevelNotSupported)
          << r << " " << g;
      notSupported += level == ZEM::GeometricFindLevelNotSupported;
    }
  EXPECT_EQ(levels.GetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                                ZEM::GeometricFindGeometryTypeCylinder),
            ZEM::GeometricFindLevelNotSupported);
  EXPECT_EQ(notSupported, 53);

  EXPECT_EQ(session->OptionGetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, kPlane,
                                                         kPlane, result),
            0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(session->OptionGetFindRelationGeometryOption(ZEM::FindRelationTypeParallel,
                                                         kFullCylinder, kPlane, result),
            -1);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  session->OptionSetFindRelationGeometryOption(ZEM::FindRelationTypeParallel, kFullCylinder,
                                               kPlane, 2, result);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  EXPECT_EQ(session->OptionGetFindRelationGeometryOption(ZEM::FindRelationTypeParallel,
                                                         kFullCylinder, kPlane, result),
            -1);
  // Raised and reset, the table is the preset again.
  session->OptionSetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, kPlane, kPlane, 2,
                                               result);
  ASSERT_EQ(result, 0);
  session->OptionResetAllRelationGeometryOptions(result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(session->OptionGetFindRelationGeometryOption(ZEM::FindRelationTypeCoPlanar, kPlane,
                                                         kPlane, result),
            0);
}

std::string CaseName(const ::testing::TestParamInfo<RelationFind::ParamType>& i) {
  return std::string(std::get<0>(i.param).name) +
         (std::get<1>(i.param) == ZEM::GeometricFindAlgorithmRelationBased ? "RelationBased"
                                                                           : "ClassBased");
}

INSTANTIATE_TEST_SUITE_P(
    Finds, RelationFind,
    ::testing::Combine(::testing::ValuesIn(Cases()),
                       ::testing::Values(ZEM::GeometricFindAlgorithmRelationBased,
                                         ZEM::GeometricFindAlgorithmEquivalenceClassBased)),
    CaseName);

// Two holes mirrored in the plane of a lug's wall, offered as the symmetry plane: each find,
// asked for symmetric cylinders, makes the symmetric relation of the dragged hole, its mirror
// image and the wall, and keeps it for configure: the relation-based find from its seed
// expansion (level 0), the class-based find at level 1. (The drag itself is the next test's.)
class RelationFindSymmetric
    : public RelationFindFront,
      public ::testing::WithParamInterface<ZEM::GeometricFindAlgorithm> {};

TEST_P(RelationFindSymmetric, EachFindKeepsTheSymmetricPair) {
  const ZEM::GeometricFindAlgorithm algorithm = GetParam();
  const int32_t body = fx::MirroredHolePlate();
  ASSERT_NE(body, 0);
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), 40100 - 180 * kPi, 1e-6);
  const int32_t dragged = kwmtest::FaceNear(body, 27, 20, 5, LX_CLASS_cyl);
  const int32_t mirrored = kwmtest::FaceNear(body, 73, 20, 5, LX_CLASS_cyl);
  const int32_t wall = kwmtest::FaceNear(body, 50, 2.5, 11, LX_CLASS_plane);
  ASSERT_NE(dragged, 0);
  ASSERT_NE(mirrored, 0);
  ASSERT_NE(wall, 0);
  Case c{};
  c.relations = {{ZEM::FindRelationTypeSymmetric, kFullCylinder, kFullCylinder}};
  c.levels = {{ZEM::GeometricFindRelationshipTypeSymmetric,
               ZEM::GeometricFindGeometryTypeCylinder}};
  AskFor(c, algorithm);
  OfferMirrorPlane(wall);
  if (HasFatalFailure()) return;
  const double point[3] = {27, 20, 5}, along[3] = {1, 0, 0};
  StartDragLinear(dragged, point, along, false);
  if (HasFatalFailure()) return;

  Interaction* engine = Engine(session);
  std::vector<Relation*> symmetric;
  for (Relation* relation : engine->GetRelations())
    if (relation->GetType() == ZEM::RelationTypeSymmetric) symmetric.push_back(relation);
  ASSERT_EQ(symmetric.size(), 1u);
  // An end is the face's own reference, or (class-based) the head of the face's class.
  const auto standsFor = [](Reference* reference, int32_t face) {
    if (reference->GetEntityTag() == face) return true;
    EquivalenceClass* owner = nullptr;
    if (!EquivalenceClass::IsHeadReference(reference, &owner) || owner == nullptr) return false;
    std::vector<RefDefPair> pairs;
    owner->GetAllReferences(pairs, true);
    return std::find(pairs.begin(), pairs.end(), RefDefPair(face, nullptr)) != pairs.end();
  };
  const std::vector<Reference*>& ends = symmetric[0]->GetReferences();
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_TRUE(standsFor(ends[0], dragged));
  EXPECT_TRUE(standsFor(ends[1], mirrored));
  EXPECT_TRUE(standsFor(ends[2], wall));
  if (algorithm == ZEM::GeometricFindAlgorithmRelationBased) {
    const auto& found = engine->GetRelationFinder().GetFoundRelations();
    const auto entry = found.find(symmetric[0]);
    ASSERT_NE(entry, found.end());
    EXPECT_EQ(entry->second, 0) << "handed on with the operation's own seeds";
  } else {
    const auto& found = engine->GetNonPersistentObjectManager().GetFoundObjects();
    const auto entry = found.find(symmetric[0]);
    ASSERT_NE(entry, found.end());
    EXPECT_EQ(entry->second, 1);
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(Finds, RelationFindSymmetric,
                         ::testing::Values(ZEM::GeometricFindAlgorithmRelationBased,
                                           ZEM::GeometricFindAlgorithmEquivalenceClassBased),
                         [](const ::testing::TestParamInfo<ZEM::GeometricFindAlgorithm>& i) {
                           return i.param == ZEM::GeometricFindAlgorithmRelationBased
                                      ? std::string("RelationBased")
                                      : std::string("ClassBased");
                         });

// The symmetric pair dragged: the hole on x = 30 by 2 along x, the wall in x = 50 offered as
// the symmetry plane. Both finds keep the relation of the hole, its mirror image and the wall,
// and nothing in it holds the wall: it is a face the relation reaches, free in the solve like
// the partner, and the least change shares the mirror's motion between the two. So under both
// finds the partner and the wall move, the partner to the dragged hole's mirror image in the
// wall where the wall ends, and the volume changes by the rib's section times the wall's move.
// On the lug the wall's foot ends on a seam between two faces of the plate's top that stay in
// their plane: any move of the wall needs a new edge there, and the update refuses it (67) with
// the toolkit's cause, the body as before.
struct SymmetricDragCase {
  const char* name;
  LX_TAG_t (*build)();
  double wall[3];  // a point nearest the wall's centre
  double volume;   // before the drag
  double section;  // of the rib or lug across the wall: the volume lost per unit of its move
  bool refused;    // the wall's move changes the topology
};

class RelationFindSymmetricDrag : public RelationFindFront,
                                  public ::testing::WithParamInterface<
                                      std::tuple<SymmetricDragCase, ZEM::GeometricFindAlgorithm>> {
};

TEST_P(RelationFindSymmetricDrag, ThePartnerStaysTheMirrorImage) {
  const auto& [c, algorithm] = GetParam();
  const long memory = LXT_memory_outstanding();
  const int32_t body = c.build();
  ASSERT_NE(body, 0);
  ASSERT_TRUE(kwmtest::Valid(body));
  ASSERT_NEAR(kwmtest::Volume(body), c.volume, 1e-9 * c.volume);
  const int32_t dragged = kwmtest::FaceNear(body, 27, 20, 5, LX_CLASS_cyl);
  const int32_t mirrored = kwmtest::FaceNear(body, 73, 20, 5, LX_CLASS_cyl);
  const int32_t wall = kwmtest::FaceNear(body, c.wall[0], c.wall[1], c.wall[2], LX_CLASS_plane);
  ASSERT_NE(dragged, 0);
  ASSERT_NE(mirrored, 0);
  ASSERT_NE(wall, 0);
  const Placement draggedBefore = Place(dragged), mirroredBefore = Place(mirrored),
                  wallBefore = Place(wall);
  ASSERT_NEAR(std::fabs(wallBefore.axis.x), 1, 1e-12);
  Case ask{};
  ask.relations = {{ZEM::FindRelationTypeSymmetric, kFullCylinder, kFullCylinder}};
  ask.levels = {
      {ZEM::GeometricFindRelationshipTypeSymmetric, ZEM::GeometricFindGeometryTypeCylinder}};
  AskFor(ask, algorithm);
  OfferMirrorPlane(wall);
  if (HasFatalFailure()) return;
  const double point[3] = {27, 20, 5}, along[3] = {1, 0, 0}, to[3] = {29, 20, 5};
  StartDragLinear(dragged, point, along, false);
  if (HasFatalFailure()) return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, 0);
  kwmtest::ClearReport();
  const ZEM::UpdateStatus status = session->OperationUpdate(result);

  EXPECT_TRUE(kwmtest::Valid(body));
  const Placement draggedAfter = Place(dragged), mirroredAfter = Place(mirrored),
                  wallAfter = Place(wall);
  if (c.refused) {
    EXPECT_EQ(status, ZEM::UpdateStatusModelUnchanged);
    EXPECT_EQ(result, ZEM::ResultTypeTopologyChangeNeeded);
    // The seam under the wall's foot: between the top left of the wall and the top behind the lug.
    const int32_t seam =
        kwmtest::EdgeBetween(kwmtest::FaceNear(body, 25, 20, 10, LX_CLASS_plane),
                             kwmtest::FaceNear(body, 55, 22.5, 10, LX_CLASS_plane));
    ASSERT_NE(seam, 0);
    const kwmtest::ReportRecord report = kwmtest::LastReport();
    EXPECT_EQ(report.cause, KWM_cause_new_edge_c);
    EXPECT_EQ(report.a, std::vector<int>{seam});
    EXPECT_NE(std::find(report.b.begin(), report.b.end(), wall), report.b.end());
    EXPECT_NEAR(kwmtest::Volume(body), c.volume, 1e-9 * c.volume);
    for (const auto& [was, now] :
         {std::pair{draggedBefore, draggedAfter}, std::pair{mirroredBefore, mirroredAfter},
          std::pair{wallBefore, wallAfter}}) {
      EXPECT_NEAR(now.point.x, was.point.x, 1e-12);
      EXPECT_NEAR(now.point.y, was.point.y, 1e-12);
    }
  } else {
    EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, 0);
    // The dragged hole takes the whole drag, the wall stays square to x and moves along it, and
    // the partner's axis is the dragged one's mirror image in the wall where it is now.
    EXPECT_NEAR(draggedAfter.point.x - draggedBefore.point.x, 2, 1e-8);
    EXPECT_NEAR(draggedAfter.point.y, draggedBefore.point.y, 1e-8);
    EXPECT_NEAR(std::fabs(wallAfter.axis.x), 1, 1e-12);
    const double wallShift = wallAfter.point.x - wallBefore.point.x;
    EXPECT_NEAR(mirroredAfter.point.x, 2 * wallAfter.point.x - draggedAfter.point.x, 1e-8);
    EXPECT_NEAR(mirroredAfter.point.y, mirroredBefore.point.y, 1e-8);
    EXPECT_NEAR(std::fabs(mirroredAfter.axis.z), 1, 1e-12);
    EXPECT_GT(std::fabs(mirroredAfter.point.x - mirroredBefore.point.x), 1e-6) << "the partner";
    EXPECT_GT(std::fabs(wallShift), 1e-6) << "the wall";
    EXPECT_NEAR(kwmtest::Volume(body), c.volume - c.section * wallShift, 1e-9 * c.volume);
  }
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  session->DestroyInteraction();
  session = nullptr;
  LXUtils().EntityDelete(body);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

INSTANTIATE_TEST_SUITE_P(
    Finds, RelationFindSymmetricDrag,
    ::testing::Combine(
        ::testing::Values(SymmetricDragCase{"Rib", fx::MirroredHoleRibPlate, {50, 20, 11},
                                            40800 - 180 * kPi, 40 * 2, false},
                          SymmetricDragCase{"LugOnASeam", fx::MirroredHolePlate, {50, 2.5, 11},
                                            40100 - 180 * kPi, 5 * 2, true}),
        ::testing::Values(ZEM::GeometricFindAlgorithmRelationBased,
                          ZEM::GeometricFindAlgorithmEquivalenceClassBased)),
    [](const ::testing::TestParamInfo<RelationFindSymmetricDrag::ParamType>& i) {
      return std::string(std::get<0>(i.param).name) +
             (std::get<1>(i.param) == ZEM::GeometricFindAlgorithmRelationBased ? "RelationBased"
                                                                               : "ClassBased");
    });

// A real model, or the machined part of about 1,000 faces: its planar face with the most
// coplanar partners of the same sense (47 on the machined part), moved along its normal by a
// fraction of its size (inwards where moving out would change the topology). The relation-based find asked for coplanar planes keeps every
// coplanar face, of either sense; the class-based find asked for identical planes keeps those of
// the same sense. The expected volume is the toolkit's own move of the same faces on a copy.
// A corpus model by its name, or the part a fixture builds.
struct ModelCase {
  const char* name;
  double fraction;
  LX_TAG_t (*build)() = nullptr;
};

class RelationFindModels
    : public RelationFindFront,
      public ::testing::WithParamInterface<std::tuple<ModelCase, ZEM::GeometricFindAlgorithm>> {};

TEST_P(RelationFindModels, CoplanarPartnersOfARealPartMove) {
  const auto& [part, algorithm] = GetParam();
  const bool relationBased = algorithm == ZEM::GeometricFindAlgorithmRelationBased;
  const std::vector<LX_TAG_t> bodies = part.build != nullptr
                                           ? std::vector<LX_TAG_t>{part.build()}
                                           : fronttest::ImportCorpusModel(part.name);
  ASSERT_FALSE(bodies.empty());
  LXUtils lx;
  // Coplanar: normals along each other (same sense unless either is asked for) and no offset.
  const auto coplanar = [&lx](int32_t f, int32_t g, bool eitherSense) {
    const Dir a = lx.PlaneAskOrientedNormal(f), b = lx.PlaneAskOrientedNormal(g);
    const Vec p = lx.PlaneAskLocationOfFace(f), q = lx.PlaneAskLocationOfFace(g);
    const double along = a.x * b.x + a.y * b.y + a.z * b.z;
    const double offset = (q.x - p.x) * a.x + (q.y - p.y) * a.y + (q.z - p.z) * a.z;
    return (along > 1 - 1e-9 || (eitherSense && along < -1 + 1e-9)) && std::fabs(offset) < 1e-7;
  };
  int32_t body = 0, dragged = 0;
  size_t most = 0;
  double area = 0;
  std::vector<int32_t> planes;
  for (LX_TAG_t b : bodies) {
    std::vector<int32_t> own;
    for (LX_TAG_t f : fx::Faces(b))
      if (lx.TopolAskGeometryClass(f) == LX_CLASS_plane) own.push_back(f);
    for (int32_t f : own) {
      size_t partners = 0;
      for (int32_t g : own) partners += g != f && coplanar(f, g, false);
      double a = 0;
      if (!lx.FaceEvalMassProps(f, a, 1e-9)) continue;
      if (partners > most || (partners == most && partners > 0 && a > area))
        body = b, dragged = f, most = partners, area = a, planes = own;
    }
  }
  ASSERT_GT(most, 0u);
  std::vector<int32_t> moving{dragged};
  for (int32_t g : planes)
    if (g != dragged && coplanar(dragged, g, relationBased)) moving.push_back(g);
  const Dir normal = lx.PlaneAskOrientedNormal(dragged);
  const Vec at = lx.PlaneAskLocationOfFace(dragged);
  const double distance = part.fraction * std::sqrt(area);
  const Vec shift(distance * normal.x, distance * normal.y, distance * normal.z);

  // The toolkit moves the same faces of a copy: the volume the edit must give.
  LX_TAG_t copy = 0;
  ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
  const std::vector<LX_TAG_t> original = fx::Faces(body), copied = fx::Faces(copy);
  ASSERT_EQ(original.size(), copied.size());
  kwmtest::ChangeCall call;
  std::vector<int> copiedMoving;
  for (int32_t f : moving)
    copiedMoving.push_back(copied[static_cast<size_t>(
        std::find(original.begin(), original.end(), f) - original.begin())]);
  call.AddShared(copiedMoving, kwmtest::Transform(kwmtest::Translation(shift.x, shift.y, shift.z)));
  ASSERT_EQ(call.Run(), 0);
  const double volume = kwmtest::Volume(copy);
  ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0);

  std::vector<Placement> before;
  for (int32_t g : planes) before.push_back(Place(g));
  Case c{};
  c.relations = {{ZEM::FindRelationTypeCoPlanar, kPlane, kPlane}};
  c.levels = {{ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane}};
  AskFor(c, algorithm);
  if (HasFatalFailure()) return;
  const Face face{"dragged", at.x, at.y, at.z, LX_CLASS_plane, true, true};
  const double by[3] = {shift.x, shift.y, shift.z};
  Drag(dragged, face, by, ZEM::ResultTypeSuccess);
  if (HasFatalFailure()) return;

  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
  for (size_t i = 0; i < planes.size(); ++i) {
    const bool moves = std::find(moving.begin(), moving.end(), planes[i]) != moving.end();
    const Placement now = Place(planes[i]);
    const Vec got = Effective(before[i], Vec(now.point.x - before[i].point.x,
                                             now.point.y - before[i].point.y,
                                             now.point.z - before[i].point.z));
    const Vec want = Effective(before[i], moves ? shift : Vec(0, 0, 0));
    EXPECT_NEAR(got.x, want.x, 1e-8) << "face " << planes[i] << (moves ? " moves" : " stays");
    EXPECT_NEAR(got.y, want.y, 1e-8) << "face " << planes[i] << (moves ? " moves" : " stays");
    EXPECT_NEAR(got.z, want.z, 1e-8) << "face " << planes[i] << (moves ? " moves" : " stays");
  }
}

// Models with coaxial holes: the full cylinder with the most coaxial partners (a hole with its counterbore
// or the hole across a pocket, a bore through a boss), all of them full cylinders, whose group the
// toolkit can move on a copy, dragged across its axis by a twentieth of its radius. The
// relation-based find asked for concentric full cylinders and the class-based find asked for
// same-axis cylinders both keep every partner: it moves with the hole, and no other cylinder
// moves. The expected volume is the toolkit's own move of the same faces on a copy.
class RelationFindCoaxialModels : public RelationFindModels {};

TEST_P(RelationFindCoaxialModels, CoaxialPartnersOfARealPartMove) {
  const auto& [part, algorithm] = GetParam();
  const std::vector<LX_TAG_t> bodies = part.build != nullptr
                                           ? std::vector<LX_TAG_t>{part.build()}
                                           : fronttest::ImportCorpusModel(part.name);
  ASSERT_FALSE(bodies.empty());
  struct Cylinder {
    LX_TAG_t body, face;
    Placement at;
    double radius, area;
    bool full;
  };
  std::vector<Cylinder> cylinders;
  LXUtils lx;
  for (LX_TAG_t b : bodies)
    for (LX_TAG_t f : fx::Faces(b)) {
      if (lx.TopolAskGeometryClass(f) != LX_CLASS_cyl) continue;
      Cylinder c{b, f, Place(f), 0, 0, kwmtest::FullCylinder(f)};
      lx.GetAnalyticData(f, nullptr, nullptr, nullptr, nullptr, &c.radius, nullptr, nullptr,
                         nullptr, nullptr);
      if (!lx.FaceEvalMassProps(f, c.area, 1e-9)) continue;
      cylinders.push_back(c);
    }
  // Coaxial: axes along each other and through each other's points.
  const auto coaxial = [](const Placement& a, const Placement& b) {
    const double along = a.axis.x * b.axis.x + a.axis.y * b.axis.y + a.axis.z * b.axis.z;
    const Vec d(b.point.x - a.point.x, b.point.y - a.point.y, b.point.z - a.point.z);
    const double t = d.x * a.axis.x + d.y * a.axis.y + d.z * a.axis.z;
    const Vec off(d.x - t * a.axis.x, d.y - t * a.axis.y, d.z - t * a.axis.z);
    return std::fabs(along) > 1 - 1e-9 &&
           std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z) < 1e-7;
  };
  std::vector<std::pair<size_t, std::vector<size_t>>> candidates;  // dragged, its partners
  for (size_t i = 0; i < cylinders.size(); ++i) {
    if (!cylinders[i].full) continue;
    std::vector<size_t> group;
    bool allFull = true;
    for (size_t j = 0; j < cylinders.size(); ++j)
      if (j != i && cylinders[j].body == cylinders[i].body &&
          coaxial(cylinders[i].at, cylinders[j].at)) {
        group.push_back(j);
        allFull = allFull && cylinders[j].full;
      }
    if (!group.empty() && allFull) candidates.push_back({i, group});
  }
  std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    return a.second.size() != b.second.size() ? a.second.size() > b.second.size()
                                              : cylinders[a.first].area > cylinders[b.first].area;
  });
  // The first candidate whose group the toolkit moves on a copy: the volume the edit must give.
  size_t dragged = cylinders.size();
  std::vector<size_t> group;
  Vec shift, at;
  double volume = 0;
  for (const auto& [i, partners] : candidates) {
    const Cylinder& c = cylinders[i];
    LX_VECTOR_t inside{};
    if (LX_FACE_find_interior_vec(c.face, nullptr, &inside) != 0) continue;
    at = Vec(inside.coord[0], inside.coord[1], inside.coord[2]);
    const Vec radial =
        Effective(c.at, Vec(at.x - c.at.point.x, at.y - c.at.point.y, at.z - c.at.point.z));
    const double length =
        std::sqrt(radial.x * radial.x + radial.y * radial.y + radial.z * radial.z);
    if (length < 1e-9) continue;
    const double distance = c.radius / 20;
    shift = Vec(radial.x / length * distance, radial.y / length * distance,
                radial.z / length * distance);
    LX_TAG_t copy = 0;
    ASSERT_EQ(LX_ENTITY_copy(c.body, &copy), 0);
    const std::vector<LX_TAG_t> original = fx::Faces(c.body), copied = fx::Faces(copy);
    ASSERT_EQ(original.size(), copied.size());
    const auto onCopy = [&](LX_TAG_t f) {
      return copied[static_cast<size_t>(std::find(original.begin(), original.end(), f) -
                                        original.begin())];
    };
    std::vector<int> moving{onCopy(c.face)};
    for (size_t j : partners) moving.push_back(onCopy(cylinders[j].face));
    kwmtest::ChangeCall call;
    call.AddShared(moving, kwmtest::Transform(kwmtest::Translation(shift.x, shift.y, shift.z)));
    const bool moved = call.Run() == 0;
    if (moved) volume = kwmtest::Volume(copy);
    ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0);
    if (moved) {
      dragged = i, group = partners;
      break;
    }
  }
  ASSERT_LT(dragged, cylinders.size()) << "no coaxial group the toolkit moves";

  Case c{};
  c.relations = {{ZEM::FindRelationTypeConcentric, kFullCylinder, kFullCylinder}};
  c.levels = {{ZEM::GeometricFindRelationshipTypeSameAxis, ZEM::GeometricFindGeometryTypeCylinder}};
  AskFor(c, algorithm);
  if (HasFatalFailure()) return;
  const Face face{"dragged", at.x, at.y, at.z, LX_CLASS_cyl, true, true};
  const double by[3] = {shift.x, shift.y, shift.z};
  Drag(cylinders[dragged].face, face, by, ZEM::ResultTypeSuccess);
  if (HasFatalFailure()) return;

  EXPECT_TRUE(kwmtest::Valid(cylinders[dragged].body));
  EXPECT_NEAR(kwmtest::Volume(cylinders[dragged].body), volume, 1e-6 * volume);
  for (size_t i = 0; i < cylinders.size(); ++i) {
    const bool moves = i == dragged || std::find(group.begin(), group.end(), i) != group.end();
    const Placement now = Place(cylinders[i].face), &was = cylinders[i].at;
    const Vec got = Effective(
        was, Vec(now.point.x - was.point.x, now.point.y - was.point.y, now.point.z - was.point.z));
    const Vec want = Effective(was, moves ? shift : Vec(0, 0, 0));
    const std::string what =
        "face " + std::to_string(cylinders[i].face) + (moves ? " moves" : " stays");
    EXPECT_NEAR(got.x, want.x, 1e-8) << what;
    EXPECT_NEAR(got.y, want.y, 1e-8) << what;
    EXPECT_NEAR(got.z, want.z, 1e-8) << what;
  }
}

std::string ModelCaseName(const ::testing::TestParamInfo<RelationFindModels::ParamType>& i) {
  std::string name = std::get<0>(i.param).name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name + (std::get<1>(i.param) == ZEM::GeometricFindAlgorithmRelationBased
                     ? "RelationBased"
                     : "ClassBased");
}

INSTANTIATE_TEST_SUITE_P(
    Models, RelationFindModels,
    ::testing::Combine(::testing::Values(ModelCase{"Motor-c", -0.01},
                                         ModelCase{"MODERN_Cooker_1", 0.01},
                                         ModelCase{"MachinedPart", 0.01,
                                                   [] { return fx::MachinedPart(); }}),
                       ::testing::Values(ZEM::GeometricFindAlgorithmRelationBased,
                                         ZEM::GeometricFindAlgorithmEquivalenceClassBased)),
    ModelCaseName);

INSTANTIATE_TEST_SUITE_P(
    Models, RelationFindCoaxialModels,
    ::testing::Combine(::testing::Values(ModelCase{"Motor-c", -0.01},
                                         ModelCase{"Axis_of_bearing", 0.01},
                                         ModelCase{"CrankArm", 0.01},
                                         ModelCase{"MachinedPart", 0.01,
                                                   [] { return fx::MachinedPart(); }}),
                       ::testing::Values(ZEM::GeometricFindAlgorithmRelationBased,
                                         ZEM::GeometricFindAlgorithmEquivalenceClassBased)),
    ModelCaseName);

}  // namespace
