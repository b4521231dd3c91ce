// Front records: every field set, the record copied into an array and read back.
#include <gtest/gtest.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/Callbacks.h>
#include <zem/ChamferData.h>
#include <zem/CloneFeatureData.h>
#include <zem/Double4x4.h>
#include <zem/FeatureData.h>
#include <zem/GeometricFindData.h>
#include <zem/HoleFeatureData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/SmallChangeReport.h>
#include <zem/UpdateInformation.h>
#include <zem/SnapshotRepresentation.h>
#include <zem/TagIndexPair.h>

namespace {

template <typename T>
ZEM::Array<T> Of(std::initializer_list<T> items) {
  ZEM::Array<T> a;
  for (const T& t : items) a.Add(t);
  return a;
}

// Copied through an array and out again, as records cross the facade.
template <typename R>
R ThroughArray(const R& record) {
  ZEM::Array<R> a;
  a.Add(record);
  ZEM::Array<R> b(a);
  return b.GetAt(0);
}

TEST(Records, SmallValues) {
  const ZEM::TagIndexPair pair = ThroughArray(ZEM::TagIndexPair(11, 2));
  EXPECT_EQ(pair.GetTag(), 11);
  EXPECT_EQ(pair.GetIndex(), 2);

  const ZEM::Position p = ThroughArray(ZEM::Position(1.0, 2.0, 3.0));
  double xyz[3];
  p.Get(xyz);
  EXPECT_EQ(xyz[2], 3.0);
  EXPECT_EQ(p.GetY(), 2.0);
  const ZEM::Direction zero;  // stored as given, not normalised
  EXPECT_EQ(zero.GetZ(), 0.0);

  EXPECT_EQ(ZEM::Double4x4().Get(3, 3), 1.0);
  EXPECT_EQ(ZEM::Double4x4().Get(0, 3), 0.0);
  double m[4][4] = {{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}, {0, 0, 0, 1}};
  const ZEM::Double4x4 t = ThroughArray(ZEM::Double4x4(m));
  EXPECT_EQ(t.Get(0, 3), 5.0);
  EXPECT_EQ(t.Get(1, 0), 1.0);
  EXPECT_EQ(t.GetData()[7], 6.0);  // row-major

  const ZEM::IntegerDoublePair idp = ThroughArray(ZEM::IntegerDoublePair(4, -0.5));
  EXPECT_EQ(idp.GetInteger(), 4);
  EXPECT_EQ(idp.GetDouble(), -0.5);
}

TEST(Records, IdentifiedBlendsAndChamfers) {
  ZEM::BlendData blend;
  blend.SetBlendFace(10);
  blend.SetBlendUnders(Of({Of({1, 2}), Of({3})}));
  blend.SetBlendOrientationTypes(Of({ZEM::BlendOrientationTypeBehind}));
  blend.SetBlendCrossSectionType(ZEM::BlendCrossSectionTypeConic);
  blend.SetBlendParameterType(ZEM::BlendParameterTypeNone);
  blend.SetBlendParameters(Of({2.5}));
  blend.SetBlendConvexityType(ZEM::BlendConvexityTypeConvex);
  const ZEM::BlendData b = ThroughArray(blend);
  EXPECT_EQ(b.GetBlendFace(), 10);
  EXPECT_EQ(b.GetBlendUnders().GetAt(0).GetAt(1), 2);
  EXPECT_EQ(b.GetBlendUnders().GetAt(1).GetAt(0), 3);
  EXPECT_EQ(b.GetBlendOrientationTypes().GetAt(0), ZEM::BlendOrientationTypeBehind);
  EXPECT_EQ(b.GetBlendPararmeterType(), ZEM::BlendParameterTypeNone);
  EXPECT_EQ(b.GetBlendParameterType(), ZEM::BlendParameterTypeNone);
  EXPECT_EQ(b.GetBlendParameters().GetAt(0), 2.5);
  EXPECT_EQ(b.GetBlendConvexityType(), ZEM::BlendConvexityTypeConvex);
  EXPECT_EQ(b.GetBlendCrossSectionType(), ZEM::BlendCrossSectionTypeConic);

  ZEM::ChamferData chamfer;
  chamfer.SetChamferFace(20);
  chamfer.SetUnders(Of({Of({4}), Of({5, 6})}));
  chamfer.SetParams(Of({1.0, 2.0}));
  chamfer.SetOrientations(Of({ZEM::ChamferOrientationTypeSide1, ZEM::ChamferOrientationTypeSide0}));
  chamfer.SetChamferType(ZEM::ChamferTypeEdgeAngle);
  const ZEM::ChamferData c = ThroughArray(chamfer);
  EXPECT_EQ(c.GetChamferFace(), 20);
  EXPECT_EQ(c.GetUnders().GetAt(1).GetAt(1), 6);
  EXPECT_EQ(c.GetParams().GetAt(1), 2.0);
  EXPECT_EQ(c.GetOrientations().GetAt(0), ZEM::ChamferOrientationTypeSide1);
  EXPECT_EQ(c.GetChamferType(), ZEM::ChamferTypeEdgeAngle);

  ZEM::BlendCapData cap;
  cap.SetBlendTag(30);
  cap.SetCappingEntityTag(31);
  cap.SetDeleteType(ZEM::BlendCapDeleteTypeDelete);
  const ZEM::BlendCapData k = ThroughArray(cap);
  EXPECT_EQ(k.GetBlendTag(), 30);
  EXPECT_EQ(k.GetCappingEntityTag(), 31);
  EXPECT_EQ(k.GetDeleteType(), ZEM::BlendCapDeleteTypeDelete);
}

TEST(Records, EdgeControlsOffsetsAndCallbackRecords) {
  const ZEM::LaminarEdgeControlData lec =
      ThroughArray(ZEM::LaminarEdgeControlData(40, Of({41, 42}), 0.25, ZEM::EdgeSenseTypeReversed));
  EXPECT_EQ(lec.GetEdge(), 40);
  EXPECT_EQ(lec.GetEntities().GetAt(1), 42);
  EXPECT_EQ(lec.GetOffsetValue(), 0.25);
  EXPECT_EQ(lec.GetSense(), ZEM::EdgeSenseTypeReversed);

  const double at[3] = {1, 2, 3}, dir[3] = {0, 0, -1};
  const ZEM::OffsetDirectionData odd = ThroughArray(ZEM::OffsetDirectionData(50, at, dir));
  double p[3], d[3];
  odd.GetPosition(p);
  odd.GetDirection(d);
  EXPECT_EQ(odd.GetEntityTag(), 50);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(d[2], -1.0);
  EXPECT_EQ(odd.GetPosition().GetX(), 1.0);

  const ZEM::FeatureDefinitionData fdd = ThroughArray(ZEM::FeatureDefinitionData(60, 61, 62));
  EXPECT_EQ(fdd.GetFeatureTag(), 60);
  EXPECT_EQ(fdd.GetBody(), 61);
  EXPECT_EQ(fdd.GetFeatureId(), 62);

  const ZEM::SurfaceChangeData scd = ThroughArray(
      ZEM::SurfaceChangeData(70, 0, 1, 2, 3, 0, 1, 2.5, 3, ZEM::ParameterChangeTypeUnchanged,
                             ZEM::ParameterChangeTypeUnchanged, ZEM::ParameterChangeTypeChanged,
                             ZEM::ParameterChangeTypeUnchanged));
  EXPECT_EQ(scd.GetSurface(), 70);
  EXPECT_EQ(scd.GetValue(6), 2.5);
  EXPECT_EQ(scd.GetValue(8), 0.0);
  EXPECT_EQ(scd.GetParameterChangeType(2), ZEM::ParameterChangeTypeChanged);
  EXPECT_EQ(scd.GetParameterChangeType(4), ZEM::ParameterChangeTypeUnchanged);
}

TEST(Records, FoundFeatureAndFindLevels) {
  ZEM::FeatureData feature;
  feature.SetType(ZEM::FindGeometricFeatureTypeCloneFeature);
  feature.SetFaces(Of({1, 2}));
  feature.SetUnders(Of({3}));
  const double o[3] = {1, 0, 0}, x[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  feature.SetOrigin(o);
  feature.SetXAxis(x);
  feature.SetZAxis(z);
  const ZEM::FeatureData f = ThroughArray(feature);
  double got[3];
  EXPECT_EQ(f.GetType(), ZEM::FindGeometricFeatureTypeCloneFeature);
  EXPECT_EQ(f.GetFaces().GetAt(1), 2);
  EXPECT_EQ(f.GetUnders().GetAt(0), 3);
  f.GetOrigin(got);
  EXPECT_EQ(got[0], 1.0);
  f.GetXAxis(got);
  EXPECT_EQ(got[1], 1.0);
  f.GetZAxis(got);
  EXPECT_EQ(got[2], 1.0);

  ZEM::GeometricFindData find;
  find.SetFindLevel(ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                    ZEM::GeometricFindGeometryTypeEllipse, ZEM::GeometricFindLevelAll);
  find.SetFindLevel(ZEM::GeometricFindRelationshipTypeMax, ZEM::GeometricFindGeometryTypePlane,
                    ZEM::GeometricFindLevelAll);  // outside: ignored
  const ZEM::GeometricFindData g = ThroughArray(find);
  EXPECT_EQ(g.GetFindLevel(ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                           ZEM::GeometricFindGeometryTypeEllipse),
            ZEM::GeometricFindLevelAll);
  EXPECT_EQ(g.GetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                           ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelNone);
  EXPECT_EQ(
      g.GetFindLevel(ZEM::GeometricFindRelationshipTypeMax, ZEM::GeometricFindGeometryTypePlane),
      ZEM::GeometricFindLevelNone);
}

// A clone record is a feature of kind 2; the assembly form's face pairs stand beside the
// feature's own faces.
TEST(Records, CloneFeatures) {
  ZEM::AssemblyCloneFeatureData clone;
  EXPECT_EQ(clone.GetType(), ZEM::FindGeometricFeatureTypeCloneFeature);
  clone.SetCloneSignature(ZEM::CloneSignature(4));
  ZEM::Array<ZEM::TagIndexPair> pairs;
  pairs.Add(ZEM::TagIndexPair(7, 1));
  clone.SetFaces(pairs);
  static_cast<ZEM::FeatureData&>(clone).SetFaces(Of({7}));
  ZEM::Array<ZEM::Double4x4> transforms;
  transforms.Add(ZEM::Double4x4());
  clone.SetTransforms(transforms);
  const ZEM::AssemblyCloneFeatureData c = ThroughArray(clone);
  EXPECT_EQ(c.GetCloneSignature().GetCloneSignatureGroupIdentifier(), 4);
  EXPECT_EQ(c.GetFaces().GetAt(0), ZEM::TagIndexPair(7, 1));
  EXPECT_EQ(static_cast<const ZEM::FeatureData&>(c).GetFaces().GetAt(0), 7);
  EXPECT_EQ(c.GetTransforms().GetAt(0).Get(3, 3), 1.0);
  EXPECT_EQ(c.GetZDirections().GetSize(), 0);
}

// Holes and clones side by side in one array of features keep their full records through
// copies and assignments; a plain feature has none, and a full record changed after it was
// copied leaves the copy as it was.
TEST(Records, FeaturesKeepTheirFullRecordsInAMixedArray) {
  ZEM::Array<ZEM::HoleSignatureComponent> components;
  components.Add(ZEM::HoleSignatureComponent(ZEM::HoleSignatureComponentType2, 4.0, 1.5, 0.25,
                                             31, Of({5, 6})));
  const double o[3] = {1, 2, 3}, z[3] = {0, 0, -1}, x[3] = {1, 0, 0}, end[3] = {1, 2, -1};
  const ZEM::HoleFeatureData hole(ZEM::HoleFeatureTypeThrough, o, z, x, Of({9}), Of({5, 6}), 12,
                                  ZEM::HoleSignature(components), 0.5, 0.75, end, 8);
  ZEM::AssemblyCloneFeatureData clone;
  clone.SetCloneSignature(ZEM::CloneSignature(4));
  ZEM::Array<ZEM::TagIndexPair> pairs;
  pairs.Add(ZEM::TagIndexPair(7, 1));
  clone.SetFaces(pairs);
  ZEM::FeatureData plain;
  plain.SetType(ZEM::FindGeometricFeatureTypePattern);

  ZEM::Array<ZEM::FeatureData> features;
  features.Add(hole);
  features.Add(clone);
  features.Add(plain);
  clone.SetCloneSignature(ZEM::CloneSignature(5));
  ZEM::Array<ZEM::FeatureData> copied(features);
  ZEM::FeatureData assigned;
  assigned = copied.GetAt(0);

  EXPECT_EQ(copied.GetAt(0).GetType(), ZEM::FindGeometricFeatureTypeHole);
  EXPECT_EQ(copied.GetAt(0).GetCloneFeatureData(), nullptr);
  for (const ZEM::FeatureData* feature : {&copied.GetAt(0), static_cast<const ZEM::FeatureData*>(&assigned)}) {
    const ZEM::HoleFeatureData* h = feature->GetHoleFeatureData();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetHoleType(), ZEM::HoleFeatureTypeThrough);
    EXPECT_EQ(h->GetProfile(), 12);
    EXPECT_EQ(h->GetOriginBlendRadius(), 0.5);
    EXPECT_EQ(h->GetOpenEndBlendRadius(), 0.75);
    EXPECT_EQ(h->GetOpenEndUnder(), 8);
    double got[3];
    h->GetOpenEndOrigin(got);
    EXPECT_EQ(got[2], -1.0);
    h->GetZAxis(got);
    EXPECT_EQ(got[2], -1.0);
    EXPECT_EQ(h->GetUnders().GetAt(0), 9);
    const ZEM::HoleSignatureComponent& c =
        h->GetHoleSignature().GetHoleSignatureComponentArray().GetAt(0);
    EXPECT_EQ(c.GetType(), ZEM::HoleSignatureComponentType2);
    EXPECT_EQ(c.GetDepth(), 4.0);
    EXPECT_EQ(c.GetRadius(), 1.5);
    EXPECT_EQ(c.GetAngle(), 0.25);
    EXPECT_EQ(c.GetSurface(), 31);
    EXPECT_EQ(c.GetFaces().GetAt(1), 6);
  }

  const ZEM::CloneFeatureData* c = copied.GetAt(1).GetCloneFeatureData();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(copied.GetAt(1).GetHoleFeatureData(), nullptr);
  EXPECT_EQ(c->GetCloneSignature().GetCloneSignatureGroupIdentifier(), 4) << "copied before";
  const auto* assembly = dynamic_cast<const ZEM::AssemblyCloneFeatureData*>(c);
  ASSERT_NE(assembly, nullptr);
  EXPECT_EQ(assembly->GetFaces().GetAt(0), ZEM::TagIndexPair(7, 1));

  EXPECT_EQ(copied.GetAt(2).GetHoleFeatureData(), nullptr);
  EXPECT_EQ(copied.GetAt(2).GetCloneFeatureData(), nullptr);

  // A full record answers itself, also after it was assigned another.
  EXPECT_EQ(clone.GetCloneFeatureData(), &clone);
  ZEM::AssemblyCloneFeatureData other;
  other = clone;
  other.SetCloneSignature(ZEM::CloneSignature(6));
  EXPECT_EQ(other.GetCloneFeatureData(), &other);
  EXPECT_EQ(hole.GetHoleFeatureData(), &hole);
}

TEST(Records, RelationshipMembersAndSymmetry) {
  const ZEM::RelationshipMemberData member = ThroughArray(
      ZEM::RelationshipMemberData(41, 7, ZEM::RelationshipMemberTypeFoundRelationship));
  EXPECT_EQ(member.GetIndex(), 41);
  EXPECT_EQ(member.GetInstance(), 7);
  EXPECT_EQ(member.GetType(), ZEM::RelationshipMemberTypeFoundRelationship);
  EXPECT_EQ(ZEM::RelationshipMemberData().GetType(), ZEM::RelationshipMemberTypeEntity);

  const ZEM::RelationshipSymmetryData symmetry =
      ThroughArray(ZEM::RelationshipSymmetryData(12, 3, 1, 2));
  int reference = 0, instance = 0;
  symmetry.GetSymmetryPlane(reference, instance);
  EXPECT_EQ(reference, 12);
  EXPECT_EQ(instance, 3);
  EXPECT_EQ(symmetry.GetMemberGroupIdSideOne(), 1);
  EXPECT_EQ(symmetry.GetMemberGroupIdSideTwo(), 2);
}

TEST(Records, SessionText) {
  ZEM::SnapshotRepresentation rep;
  rep.SetCharRep("<ZEMXML/>");
  rep.SetIsJournalling(true);
  rep.GetSnapshotEntityDataArray().Add(ZEM::SnapshotEntityData(5, 1, 2, true));
  rep.GetReplayPartitionPairArray().Add(100, 7);
  rep.GetReplayPartitionPairArray().Add(100, 8);  // the first pair of a stored tag counts

  const ZEM::SnapshotRepresentation copy = rep;
  rep.SetCharRep(nullptr);
  EXPECT_STREQ(rep.GetCharRep(), "");
  EXPECT_STREQ(copy.GetCharRep(), "<ZEMXML/>");
  EXPECT_TRUE(copy.GetIsJournalling());
  ASSERT_EQ(copy.GetSnapshotEntityDataArray().GetSize(), 1);
  const ZEM::SnapshotEntityData& row = copy.GetSnapshotEntityDataArray().GetAt(0);
  EXPECT_EQ(row.GetTag(), 5);
  EXPECT_EQ(row.GetFirstNumber(), 1);
  EXPECT_EQ(row.GetSecondNumber(), 2);
  EXPECT_TRUE(row.GetIsVirtualGeometryPart());

  int partition = 3;
  EXPECT_TRUE(copy.GetReplayPartitionPairArray().GetPartitionToUse(100, partition));
  EXPECT_EQ(partition, 7);
  partition = 3;  // an unknown stored partition keeps the current one
  EXPECT_TRUE(copy.GetReplayPartitionPairArray().GetPartitionToUse(101, partition));
  EXPECT_EQ(partition, 3);
  EXPECT_FALSE(copy.GetReplayPartitionPairArray().HasPair(101));
}

}  // namespace

// A small change leaves its measures unset (-1) until given; the report and the lump records keep
// their nested arrays through a copy.
TEST(Records, SmallChangesAndLumpUpdates) {
  ZEM::SmallChangeData change;
  EXPECT_EQ(change.GetDistance(), -1.0);
  EXPECT_EQ(change.GetHalfAngle(), -1.0);
  change.SetProductEntityTag(7);
  change.SetRadius2(0.5);
  ZEM::SmallChangeReport report;
  report.SetAngle2Count(3);
  report.SetSmallChangeDataArray(Of({change}));
  const ZEM::SmallChangeReport r = ThroughArray(report);
  EXPECT_EQ(r.GetAngle2Count(), 3);
  EXPECT_EQ(r.GetDistanceCount(), 0);
  EXPECT_EQ(r.GetSmallChangeDataArray().GetAt(0).GetProductEntityTag(), 7);
  EXPECT_EQ(r.GetSmallChangeDataArray().GetAt(0).GetRadius2(), 0.5);
  EXPECT_EQ(r.GetSmallChangeDataArray().GetAt(0).GetRadius1(), -1.0);

  ZEM::LumpUpdateInformation lump;
  lump.SetOriginalFaces(Of({1, 2}));
  lump.SetNewFaces(Of({3}));
  ZEM::UpdateInformation information;
  information.SetLumpUpdateInformationArray(Of({lump, ZEM::LumpUpdateInformation()}));
  const ZEM::UpdateInformation i = ThroughArray(information);
  ASSERT_EQ(i.GetLumpUpdateInformationArray().GetSize(), 2);
  EXPECT_EQ(i.GetLumpUpdateInformationArray().GetAt(0).GetOriginalFaces().GetAt(1), 2);
  EXPECT_EQ(i.GetLumpUpdateInformationArray().GetAt(0).GetNewFaces().GetSize(), 1);
  EXPECT_EQ(i.GetLumpUpdateInformationArray().GetAt(1).GetAppliedUpdateMethodArray().GetSize(), 0);
}
