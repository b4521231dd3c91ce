// Found clone records: the unit's orientation queries and comparison, and the round trip through
// the front's records that the facade makes, on the holes of a real block with two holes.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/CloneFeatureData.h>

#include <memory>
#include <vector>

#include "api/Implementation.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSignatureUnit.h"
#include "fixtures/Fixtures.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

Xform Shift(double x, double y, double z) {
  const double cells[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
  return Xform::FromMatrix4x4(cells);
}

// A quarter turn about z.
Xform Turn() {
  const double cells[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  return Xform::FromMatrix4x4(cells);
}

class CloneFeatureDataUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    // Two holes 10 apart along x: the first is the sample, the second its clone.
    m_block = fx::BlockWithHoleGrid(2, 1);
    for (LX_TAG_t face : fx::Faces(m_block))
      if (LXUtils().TopolAskGeometryClass(face) == LX_CLASS_cyl) m_holes.push_back(face);
    ASSERT_EQ(m_holes.size(), 2u);
  }
  void TearDown() override { LX_SESSION_stop(); }
  // The clone of the second hole with its two orientations, x and y.
  CloneFeatureDataUnit* Unit(CloneSignatureUnit* signature, std::vector<Dir> zDirections = {}) {
    std::vector<Dir> xs{Dir(1, 0, 0), Dir(0, 1, 0)};
    std::vector<std::vector<int>> maps{{m_holes[1]}, {m_holes[1]}};
    std::vector<Xform> transforms{Shift(10, 0, 0), Shift(10, 0, 0)};
    return new CloneFeatureDataUnit({{m_holes[1], 3}}, Vec(15, 5, 30), Dir(0, 0, 1), Dir(1, 0, 0),
                                    signature, zDirections, xs, maps, transforms);
  }

  LX_TAG_t m_block = 0;
  std::vector<int32_t> m_holes;
};

TEST_F(CloneFeatureDataUnitTest, OrientationIndexAndConfirmedOrientation) {
  std::unique_ptr<CloneFeatureDataUnit> unit(Unit(new CloneSignatureUnit(7)));
  EXPECT_EQ(unit->GetFaces(), std::vector<int>{m_holes[1]}) << "the face pairs' tags";
  EXPECT_EQ(unit->CalculateOrientationIndex(Dir(0, 1, 0)), 1u);
  EXPECT_EQ(unit->CalculateOrientationIndex(Dir(0, 0, 1)), 2u) << "none: the count";
  unit->SetTransforms({Xform()});
  EXPECT_EQ(unit->CalculateOrientationIndex(Dir(1, 0, 0)), 2u)
      << "two x directions and one transform: the count, without comparing";

  // The same hole turned a quarter about its axis through the origin.
  std::vector<Dir> turnedX{Dir(0, 1, 0)}, none;
  std::vector<std::vector<int>> maps{{m_holes[1]}};
  std::vector<Xform> transforms{Xform()};
  CloneFeatureDataUnit turned({{m_holes[1], 0}}, Vec(-5, 15, 30), Dir(0, 0, 1), Dir(0, 1, 0),
                              new CloneSignatureUnit(7), turnedX, maps, transforms);
  EXPECT_TRUE(unit->ConfirmOrientation(Turn(), &turned));
  EXPECT_FALSE(unit->ConfirmOrientation(Xform(), &turned)) << "the origin does not follow";
  CloneFeatureDataUnit bare({{m_holes[1], 0}}, Vec(-5, 15, 30), Dir(0, 0, 1), Dir(0, 1, 0),
                            new CloneSignatureUnit(7), none, maps, transforms);
  EXPECT_FALSE(unit->ConfirmOrientation(Turn(), &bare)) << "x directions on one side only";
  unit->SetXDirections({});
  EXPECT_TRUE(unit->ConfirmOrientation(Turn(), &bare)) << "neither has x directions";
}

// Equal only as the same object or with the very same signature object.
TEST_F(CloneFeatureDataUnitTest, EqualityNeedsTheSameSignatureObject) {
  std::unique_ptr<CloneFeatureDataUnit> a(Unit(new CloneSignatureUnit(7)));
  std::unique_ptr<CloneFeatureDataUnit> b(Unit(new CloneSignatureUnit(7)));
  EXPECT_TRUE(*a == *a);
  EXPECT_FALSE(*a == *b) << "same group, different signature objects";
  CloneSignatureUnit* own = b->GetCloneSignature();
  b->SetCloneSignature(a->GetCloneSignature());
  EXPECT_TRUE(*a == *b);
  b->SetCloneSignature(own);
}

// Unit to the front's records and back: the plain record drops the face pairs' indices and the
// z directions, the assembly one keeps them; the facade reads the plain one back whole.
TEST_F(CloneFeatureDataUnitTest, TheFrontRecordsRoundTrip) {
  std::unique_ptr<CloneFeatureDataUnit> unit(
      Unit(new CloneSignatureUnit(7), {Dir(0, 0, 1), Dir(0, 0, -1)}));
  ZEM::CloneFeatureData plain;
  unit->PopulateCloneFeatureData(plain);
  EXPECT_EQ(plain.GetType(), ZEM::FindGeometricFeatureTypeCloneFeature);
  EXPECT_EQ(plain.GetCloneSignature().GetCloneSignatureGroupIdentifier(), 7);
  ASSERT_EQ(plain.GetTransforms().GetSize(), 2);
  EXPECT_EQ(plain.GetTransforms()[0].Get(0, 3), 10.0) << "the translation in the last column";
  EXPECT_EQ(plain.GetTransforms()[0].Get(3, 3), 1.0);
  ZEM::AssemblyCloneFeatureData assembly;
  unit->PopulateCloneFeatureData(assembly);
  ASSERT_EQ(assembly.GetFaces().GetSize(), 1);
  EXPECT_EQ(assembly.GetFaces()[0], ZEM::TagIndexPair(m_holes[1], 3));
  EXPECT_EQ(static_cast<const ZEM::FeatureData&>(assembly).GetFaces()[0], m_holes[1]);
  EXPECT_EQ(assembly.GetZDirections().GetSize(), 2);

  CloneFeatureDataUnit* read = nullptr;
  ASSERT_TRUE(Implementation::CloneFeatureDataToUnit(&plain, &read));
  std::unique_ptr<CloneFeatureDataUnit> back(read);
  EXPECT_EQ(back->TestGetFacePairs(),
            (std::vector<CloneFeatureDataUnit::FacePair>{{m_holes[1], 0}}));
  EXPECT_TRUE(back->GetZDirections().empty());
  EXPECT_EQ(back->GetCloneSignature()->GetGroupIdentifier(), 7);
  EXPECT_NE(back->GetCloneSignature(), unit->GetCloneSignature()) << "a signature of its own";
  EXPECT_EQ(back->GetFaceMappings(), unit->GetFaceMappings());
  ASSERT_EQ(back->GetXDirections().size(), 2u);
  EXPECT_TRUE(Vec::IsCoincident(back->GetXDirections()[1], Dir(0, 1, 0)));
  ASSERT_EQ(back->GetTransforms().size(), 2u);
  EXPECT_TRUE(
      Vec::IsEqual(Xform::TransformedPoint(back->GetTransforms()[0], Vec(5, 5, 0)), Vec(15, 5, 0)));
  CloneSignatureUnit* own = back->GetCloneSignature();
  back->SetCloneSignature(unit->GetCloneSignature());
  EXPECT_TRUE(*back == *unit) << "the same feature";
  back->SetCloneSignature(own);
}

// No record, or an axis of no length, makes nothing; x directions are read normalised.
TEST_F(CloneFeatureDataUnitTest, TheFacadeRefusesRecordsWithoutAxes) {
  const double zero[3] = {0, 0, 0}, tiny[3] = {0, 0, 1e-9}, up[3] = {0, 0, 2}, along[3] = {3, 0, 0};
  CloneFeatureDataUnit* sentinel = reinterpret_cast<CloneFeatureDataUnit*>(0x1);
  CloneFeatureDataUnit* unit = sentinel;
  EXPECT_FALSE(Implementation::CloneFeatureDataToUnit(nullptr, &unit));
  struct Case {
    const double* x;
    const double* z;
    bool made;
  } cases[] = {{along, up, true}, {zero, up, false}, {along, tiny, false}, {along, zero, false}};
  for (const Case& c : cases) {
    ZEM::CloneFeatureData record;
    record.SetXAxis(c.x);
    record.SetZAxis(c.z);
    ZEM::Array<ZEM::Direction> xs;
    xs.Add(ZEM::Direction(0, 4, 0));
    record.SetXDirections(xs);
    unit = sentinel;
    EXPECT_EQ(Implementation::CloneFeatureDataToUnit(&record, &unit), c.made);
    if (!c.made) {
      EXPECT_EQ(unit, sentinel) << "nothing made";
      continue;
    }
    std::unique_ptr<CloneFeatureDataUnit> made(unit);
    EXPECT_TRUE(Vec::IsCoincident(made->GetZAxis(), Dir(0, 0, 1)));
    EXPECT_TRUE(Vec::IsCoincident(made->GetXDirections()[0], Dir(0, 1, 0)));
    EXPECT_TRUE(made->GetFaces().empty());
  }
}

}  // namespace
