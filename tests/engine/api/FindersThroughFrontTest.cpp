// The feature finders, their options and the make entry points driven by the host through the
// front's slots alone: the holes of a bolt-circle flange and of a corpus model found in a
// repeatable order and read back as hole records, the finders' options through their
// accessors, a blend marked on a block edge, and bad input answering its code with the model as
// it was.
#include <kwm/kwm.h>
#include <zem/CloneFeatureData.h>
#include <zem/HoleFeatureData.h>
#include <zem/PatternData.h>

#include <cmath>
#include <set>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

using namespace fronttest;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;

constexpr auto kOk = ZEM::ResultTypeSuccess;
constexpr auto kRefused = ZEM::ResultTypeObjectNotFound;
constexpr auto kFailed = ZEM::ResultTypeFailure;

ZEM::Array<int> Tags(const std::vector<int>& tags) {
  ZEM::Array<int> out;
  for (int tag : tags) out.Add(tag);
  return out;
}

class FindersThroughFront : public KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
  }
  template <class Row>
  int Create() {
    ZEM::ResultType result = kOk;
    const int tag = Raw<Row>()(&m_handle, &result);
    EXPECT_EQ(result, kOk);
    EXPECT_NE(tag, 0);
    return tag;
  }
  // The holes of the bodies, with the result and the count answered.
  std::vector<ZEM::HoleFeatureData> Holes(const std::vector<int>& bodies, int options,
                                          ZEM::ResultType& result, int& count) {
    ZEM::Array<ZEM::HoleFeatureData> out;
    result = kOk;
    count = Raw<slots::FindGeometricHoleFeatures>()(&m_handle, options, Tags(bodies), out, &result);
    std::vector<ZEM::HoleFeatureData> holes;
    for (int i = 0; i < out.GetSize(); ++i) holes.push_back(out[i]);
    return holes;
  }
  // Per hole its faces, in the finder's order.
  static std::vector<std::vector<int>> FacesOf(const std::vector<ZEM::HoleFeatureData>& holes) {
    std::vector<std::vector<int>> out;
    for (const ZEM::HoleFeatureData& hole : holes) {
      out.emplace_back();
      for (int i = 0; i < hole.GetFaces().GetSize(); ++i) out.back().push_back(hole.GetFaces()[i]);
    }
    return out;
  }

  ZEM::SessionHandle m_handle{};
};

// Six bolt holes and the bore of a flange: seven records, each a through hole along z with one
// under, found in the same order on a second call; the body is left as it was.
TEST_F(FindersThroughFront, HolesOfABoltCircleInRepeatableOrder) {
  const int flange = fx::BoltCircleFlange(6);
  ASSERT_NE(flange, 0);
  const double volume = kwmtest::Volume(flange);
  const int options = Create<slots::CreateFindGeometricHoleFeaturesOptions>();
  ZEM::ResultType result = kOk;
  int count = 0;
  // The body given twice is searched once.
  const std::vector<ZEM::HoleFeatureData> holes = Holes({flange, flange}, options, result, count);
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(count, 7);
  int bolts = 0;
  std::set<int> faces;
  for (const ZEM::HoleFeatureData& hole : holes) {
    double z[3], origin[3];
    hole.GetZAxis(z);
    hole.GetOrigin(origin);
    EXPECT_NEAR(std::fabs(z[2]), 1.0, 1e-9);
    EXPECT_EQ(hole.GetHoleType(), ZEM::HoleFeatureTypeThrough);
    EXPECT_EQ(hole.GetUnders().GetSize(), 1);
    ASSERT_GT(hole.GetHoleSignature().GetHoleSignatureComponentArray().GetSize(), 0);
    const double radius = hole.GetHoleSignature().GetHoleSignatureComponentArray()[0].GetRadius();
    if (std::fabs(radius - 3) < 1e-9) {
      ++bolts;
      EXPECT_NEAR(std::hypot(origin[0], origin[1]), 40, 1e-6);
    }
    for (int i = 0; i < hole.GetFaces().GetSize(); ++i)
      EXPECT_TRUE(faces.insert(hole.GetFaces()[i]).second) << "a face in two holes";
  }
  EXPECT_EQ(bolts, 6);
  int again = 0;
  EXPECT_EQ(FacesOf(Holes({flange}, options, result, again)), FacesOf(holes));
  EXPECT_EQ(again, 7);
  EXPECT_TRUE(kwmtest::Valid(flange));
  EXPECT_NEAR(kwmtest::Volume(flange), volume, 1e-9 * volume);
}

// The four bolt holes of a corpus cover, the same on a second call.
TEST_F(FindersThroughFront, HolesOfACorpusModel) {
  const std::vector<LX_TAG_t> bodies = ImportCorpusModel("Top");
  ASSERT_EQ(bodies.size(), 1u);
  const double volume = kwmtest::Volume(bodies[0]);
  const bool valid = kwmtest::Valid(bodies[0]);
  const int options = Create<slots::CreateFindGeometricHoleFeaturesOptions>();
  ZEM::ResultType result = kOk;
  int count = 0;
  const auto holes = Holes({bodies[0]}, options, result, count);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(count, 4);
  int again = 0;
  EXPECT_EQ(FacesOf(Holes({bodies[0]}, options, result, again)), FacesOf(holes));
  EXPECT_EQ(kwmtest::Valid(bodies[0]), valid);
  EXPECT_NEAR(kwmtest::Volume(bodies[0]), volume, 1e-9 * volume);
}

// The holes found read back as feature records give the circular pattern of the bolt circle.
TEST_F(FindersThroughFront, PatternOfTheBoltHoles) {
  const int flange = fx::BoltCircleFlange(6);
  const double volume = kwmtest::Volume(flange);
  const int options = Create<slots::CreateFindGeometricHoleFeaturesOptions>();
  ZEM::ResultType result = kOk;
  int count = 0;
  const auto holes = Holes({flange}, options, result, count);
  ZEM::Array<ZEM::FeatureData> features;
  for (const ZEM::HoleFeatureData& hole : holes) features.Add(hole);
  ZEM::Array<ZEM::PatternData> patterns;
  EXPECT_EQ(Raw<slots::FindGeometricFeaturePatterns>()(&m_handle, 0, features, patterns, &result),
            1);
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(patterns.GetSize(), 1);
  const ZEM::CircularPatternData* circle = patterns[0].GetCircularPatternData();
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetCount(), 6);
  EXPECT_NEAR(circle->GetSpacing(), M_PI / 3, 1e-9);
  EXPECT_TRUE(kwmtest::Valid(flange));
  EXPECT_NEAR(kwmtest::Volume(flange), volume, 1e-9 * volume);
}

// Three squares of four holes in a row, patterns of patterns asked for: each square is a grid and
// a circle; the second pass finds the row of grids and the row of circles, whose indices name
// the first pass's patterns after the holes.
TEST_F(FindersThroughFront, PatternsOfPatternsOfThreeSquares) {
  std::vector<std::pair<double, double>> centres;
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) centres.emplace_back(10 + 40 * k + 10 * i, 10 + 10 * j);
  const int plate = fx::PlateWithHoles(centres, 120, 30);
  ASSERT_NE(plate, 0);
  const double volume = kwmtest::Volume(plate);
  ZEM::ResultType result = kOk;
  int count = 0;
  const auto holes =
      Holes({plate}, Create<slots::CreateFindGeometricHoleFeaturesOptions>(), result, count);
  ASSERT_EQ(count, 12);
  ZEM::Array<ZEM::FeatureData> features;
  for (const ZEM::HoleFeatureData& hole : holes) features.Add(hole);
  const int options = Create<slots::CreateFindGeometricFeaturePatternsOptions>();
  Raw<slots::FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns>()(&m_handle, options,
                                                                             true, &result);
  ASSERT_EQ(result, kOk);
  ZEM::Array<ZEM::PatternData> patterns;
  const int found =
      Raw<slots::FindGeometricFeaturePatterns>()(&m_handle, options, features, patterns, &result);
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(found, 8);
  ASSERT_EQ(patterns.GetSize(), 8);
  for (int p = 0; p < 6; ++p) {
    EXPECT_EQ(patterns[p].GetShape(), p % 2 == 0 ? ZEM::PatternShapeRectangular
                                                 : ZEM::PatternShapeCircular)
        << p;
    for (int i = 0; i < patterns[p].GetIndices().GetSize(); ++i)
      EXPECT_LT(patterns[p].GetIndices()[i], 12) << "holes";
  }
  for (int p = 6; p < 8; ++p) {
    EXPECT_EQ(patterns[p].GetShape(), ZEM::PatternShapeLinear) << p;
    std::set<int> named;
    for (int i = 0; i < patterns[p].GetIndices().GetSize(); ++i)
      named.insert(patterns[p].GetIndices()[i] - 12);
    ASSERT_EQ(named.size(), 3u) << p;
    const ZEM::PatternShape shape = patterns[*named.begin()].GetShape();
    for (int q : named) {
      ASSERT_GE(q, 0);
      ASSERT_LT(q, 6);
      EXPECT_EQ(patterns[q].GetShape(), shape) << "a row of one kind";
    }
  }
  EXPECT_TRUE(kwmtest::Valid(plate));
  EXPECT_NEAR(kwmtest::Volume(plate), volume, 1e-9 * volume);
}

// The two bosses of a row are clones of each other: sampling one (its top and side) finds the
// sample and the other, in the same order every time, and changes nothing.
TEST_F(FindersThroughFront, CloneFeaturesOfTwoBosses) {
  const int block = fx::BlockWithBossRow(2);
  const double volume = kwmtest::Volume(block);
  std::vector<int32_t> sample, other;
  for (int32_t face : fx::Faces(block)) {
    const LX_VECTOR_t c = kwmtest::Centre(face);
    if (c.coord[2] > 30.5) (c.coord[0] < 10 ? sample : other).push_back(face);
  }
  ASSERT_EQ(sample.size(), 2u);
  ASSERT_EQ(other.size(), 2u);
  auto find = [&] {
    ZEM::Array<ZEM::CloneFeatureData> clones;
    ZEM::ResultType result = kOk;
    const int options = Create<slots::CreateFindGeometricCloneFeaturesOptions>();
    const int n = Raw<slots::FindGeometricCloneFeatures>()(&m_handle, Tags(sample), Tags({block}),
                                                           options, clones, &result);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(n, clones.GetSize());
    std::vector<std::set<int>> faces;
    for (int i = 0; i < clones.GetSize(); ++i) {
      std::set<int> own;
      for (int k = 0; k < clones[i].GetFaces().GetSize(); ++k) own.insert(clones[i].GetFaces()[k]);
      faces.push_back(own);
    }
    return faces;
  };
  const std::vector<std::set<int>> first = find();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], std::set<int>(sample.begin(), sample.end())) << "the sample first";
  EXPECT_EQ(first[1], std::set<int>(other.begin(), other.end())) << "then the other boss";
  EXPECT_EQ(find(), first) << "the same search finds the same clones in the same order";
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
}

// The clone finder's options answer their boundary match; another class's tag answers 5 and 0.
TEST_F(FindersThroughFront, CloneFinderOptionsAnswerTheirBoundaryMatch) {
  const int clones = Create<slots::CreateFindGeometricCloneFeaturesOptions>();
  const int chamfers = Create<slots::CreateFindGeometricChamfersOptions>();
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::FindGeometricCloneFeaturesOptionsGetBoundaryMatchType>()(&m_handle, clones,
                                                                                 &result),
            ZEM::BoundaryMatchTypeAuto);
  EXPECT_EQ(result, kOk);
  EXPECT_EQ(Raw<slots::FindGeometricCloneFeaturesOptionsGetBoundaryMatchType>()(&m_handle,
                                                                                 chamfers, &result),
            static_cast<ZEM::BoundaryMatchType>(0));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

// Fresh options answer their defaults; what is set is read back; a tag naming nothing or
// options of another class answers 5 and the neutral value.
TEST_F(FindersThroughFront, FinderOptionsThroughTheirAccessors) {
  const int chamfers = Create<slots::CreateFindGeometricChamfersOptions>();
  const int holes = Create<slots::CreateFindGeometricHoleFeaturesOptions>();
  const int patterns = Create<slots::CreateFindGeometricFeaturePatternsOptions>();
  ZEM::ResultType result = kOk;
  EXPECT_EQ(
      Raw<slots::FindGeometricChamfersOptionsGetOffsetChamferType>()(&m_handle, chamfers, &result),
      ZEM::ChamferTypeEdgeOffset);
  EXPECT_TRUE(Raw<slots::FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside>()(
      &m_handle, chamfers, &result));
  double a = 0, b = 0, ratio = 0;
  Raw<slots::FindGeometricChamfersOptionsGetOffsetRange>()(&m_handle, chamfers, a, b, &result);
  EXPECT_EQ(a, -1.0);
  EXPECT_EQ(b, -1.0);
  Raw<slots::FindGeometricChamfersOptionsGetUnderAngleRange>()(&m_handle, chamfers, a, b, &result);
  EXPECT_EQ(a, -1.0);
  Raw<slots::FindGeometricChamfersOptionsGetMinUnderRatio>()(&m_handle, chamfers, ratio, &result);
  EXPECT_EQ(ratio, -1.0);
  EXPECT_EQ(Raw<slots::FindGeometricHoleFeaturesOptionsGetTolerance>()(&m_handle, holes, &result),
            1e-8);
  EXPECT_EQ(
      Raw<slots::FindGeometricHoleFeaturesOptionsGetAngularTolerance>()(&m_handle, holes, &result),
      1e-11);
  EXPECT_TRUE(
      Raw<slots::FindGeometricHoleFeaturesOptionsGetCreateProfile>()(&m_handle, holes, &result));
  EXPECT_FALSE(Raw<slots::FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns>()(
      &m_handle, patterns, &result));
  EXPECT_EQ(result, kOk);

  // Both slots of the chamfer type set the one field.
  Raw<slots::FindGeometricChamfersOptionsSetOffsetChamferType2>()(&m_handle, chamfers,
                                                                  ZEM::ChamferTypeVertex, &result);
  EXPECT_EQ(
      Raw<slots::FindGeometricChamfersOptionsGetOffsetChamferType>()(&m_handle, chamfers, &result),
      ZEM::ChamferTypeVertex);
  Raw<slots::FindGeometricChamfersOptionsSetOffsetChamferType>()(
      &m_handle, chamfers, ZEM::ChamferTypeFaceOffset, &result);
  EXPECT_EQ(
      Raw<slots::FindGeometricChamfersOptionsGetOffsetChamferType>()(&m_handle, chamfers, &result),
      ZEM::ChamferTypeFaceOffset);
  Raw<slots::FindGeometricChamfersOptionsSetOffsetRange>()(&m_handle, chamfers, 0.5, 2, &result);
  Raw<slots::FindGeometricChamfersOptionsGetOffsetRange>()(&m_handle, chamfers, a, b, &result);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(b, 2.0);
  Raw<slots::FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns>()(&m_handle, patterns,
                                                                             true, &result);
  EXPECT_TRUE(Raw<slots::FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns>()(
      &m_handle, patterns, &result));

  // Seeds: the count alone for a null array; a given array holds exactly the seeds.
  Raw<slots::FindGeometricHoleFeaturesOptionsSetSeedFaces>()(&m_handle, holes, Tags({7, 8, 9}),
                                                             &result);
  EXPECT_EQ(Raw<slots::FindGeometricHoleFeaturesOptionsGetSeedFaces>()(&m_handle, holes, nullptr,
                                                                       &result),
            3);
  ZEM::Array<int> seeds = Tags({1, 2, 3, 4, 5});
  EXPECT_EQ(
      Raw<slots::FindGeometricHoleFeaturesOptionsGetSeedFaces>()(&m_handle, holes, &seeds, &result),
      3);
  EXPECT_EQ(seeds, Tags({7, 8, 9}));
  Raw<slots::FindGeometricHoleFeaturesOptionsSetSeedFaces>()(&m_handle, holes, Tags({}), &result);
  EXPECT_EQ(Raw<slots::FindGeometricHoleFeaturesOptionsGetSeedFaces>()(&m_handle, holes, nullptr,
                                                                       &result),
            0);
  EXPECT_EQ(result, kOk);

  // A tag naming nothing and options of another class.
  for (int wrong : {0, 987654, patterns}) {
    SCOPED_TRACE(wrong);
    result = kOk;
    EXPECT_EQ(Raw<slots::FindGeometricHoleFeaturesOptionsGetTolerance>()(&m_handle, wrong, &result),
              0.0);
    EXPECT_EQ(result, kFailed);
    result = kOk;
    Raw<slots::FindGeometricChamfersOptionsSetMinUnderRatio>()(&m_handle, wrong, 3.0, &result);
    EXPECT_EQ(result, kFailed);
  }
  Raw<slots::FindGeometricChamfersOptionsGetMinUnderRatio>()(&m_handle, chamfers, ratio, &result);
  EXPECT_EQ(ratio, -1.0) << "unchanged by the refused call";
}

// Bad input to the finders answers its code with empty output and the body as it was.
TEST_F(FindersThroughFront, FindersRefuseBadInput) {
  const int flange = fx::BoltCircleFlange(3);
  const double volume = kwmtest::Volume(flange);
  ZEM::ResultType result = kOk;
  int count = 0;
  EXPECT_TRUE(Holes({flange}, 987654, result, count).empty());
  EXPECT_EQ(result, kFailed);
  EXPECT_EQ(count, 0);

  ZEM::Array<ZEM::CloneFeatureData> clones;
  clones.Add(ZEM::CloneFeatureData());
  result = kOk;
  EXPECT_EQ(Raw<slots::FindGeometricCloneFeatures>()(&m_handle, Tags({}), Tags({flange}), 0, clones,
                                                     &result),
            0);
  EXPECT_EQ(result, kRefused);
  EXPECT_EQ(clones.GetSize(), 0) << "emptied first";

  // A feature that is neither a hole nor a clone: 1, no find.
  ZEM::Array<ZEM::FeatureData> features;
  ZEM::FeatureData pattern;
  pattern.SetType(ZEM::FindGeometricFeatureTypePattern);
  features.Add(pattern);
  ZEM::Array<ZEM::PatternData> patterns;
  result = kOk;
  EXPECT_EQ(Raw<slots::FindGeometricFeaturePatterns>()(&m_handle, 0, features, patterns, &result),
            0);
  EXPECT_EQ(result, kRefused);
  // A hole with a zero axis cannot be converted.
  const double zero[3] = {0, 0, 0}, z[3] = {0, 0, 1};
  ZEM::Array<ZEM::FeatureData> holes;
  holes.Add(ZEM::HoleFeatureData(ZEM::HoleFeatureTypeBlind, zero, z, zero, Tags({}), Tags({}), 0,
                                 ZEM::HoleSignature(), 0, 0, zero, 0));
  result = kOk;
  Raw<slots::FindGeometricFeaturePatterns>()(&m_handle, 0, holes, patterns, &result);
  EXPECT_EQ(result, kRefused);
  result = kOk;
  Raw<slots::FindGeometricFeaturePatterns>()(&m_handle, 987654, holes, patterns, &result);
  EXPECT_EQ(result, kFailed);

  ZEM::Array<ZEM::Array<ZEM::ChamferData>> chains;
  result = kOk;
  EXPECT_EQ(Raw<slots::FindGeometricChamfers>()(&m_handle, 987654, Tags({flange}), chains, &result),
            0);
  EXPECT_EQ(result, kRefused);

  ZEM::Array<ZEM::FeatureGroupStatus> statuses;
  ZEM::Array<ZEM::Array<int>> groups;
  result = kOk;
  Raw<slots::GroupFeatures>()(&m_handle, ZEM::Array<ZEM::FeatureData>(), Tags({}), Tags({}),
                              nullptr, statuses, groups, &result);
  EXPECT_EQ(result, kRefused);

  // Without a session the hole finder answers 5.
  ZEM::SessionHandle dead = HandleFor(987654);
  ZEM::Array<ZEM::HoleFeatureData> none;
  result = kOk;
  Raw<slots::FindGeometricHoleFeatures>()(&dead, 0, Tags({flange}), none, &result);
  EXPECT_EQ(result, kFailed);
  EXPECT_TRUE(kwmtest::Valid(flange));
  EXPECT_NEAR(kwmtest::Volume(flange), volume, 1e-9 * volume);
}

// The fillet of a block's top edge and the two faces it rounds (across its straight edges).
struct Fillet {
  int face = 0;
  std::vector<int> unders;
};
Fillet TopFillet(int block, int n = 0) {
  Fillet fillet;
  fillet.face = fx::FaceOfClass(block, LX_CLASS_cyl, n);
  for (LX_TAG_t edge : fx::FaceEdges(fillet.face)) {
    LX_TAG_t curve = 0;
    int cls = 0;
    if (LX_EDGE_ask_curve(edge, &curve) != 0 || LX_ENTITY_ask_class(curve, &cls) != 0 ||
        cls != LX_CLASS_line)
      continue;
    int n = 0;
    LX_TAG_t* faces = nullptr;
    if (LX_EDGE_ask_faces(edge, &n, &faces) != 0) continue;
    for (LX_TAG_t face : fx::Take(n, faces))
      if (face != fillet.face) fillet.unders.push_back(face);
  }
  return fillet;
}

ZEM::BlendData BlendRecord(const Fillet& fillet, int orientations, ZEM::BlendParameterType type,
                           std::vector<double> parameters) {
  ZEM::BlendData blend;
  blend.SetBlendFace(fillet.face);
  ZEM::Array<ZEM::Array<int>> unders;
  for (int under : fillet.unders) unders.Add(Tags({under}));
  blend.SetBlendUnders(unders);
  ZEM::Array<ZEM::BlendOrientationType> senses;
  for (int i = 0; i < orientations; ++i) senses.Add(ZEM::BlendOrientationTypeInFront);
  blend.SetBlendOrientationTypes(senses);
  blend.SetBlendParameterType(type);
  ZEM::Array<double> values;
  for (double value : parameters) values.Add(value);
  blend.SetBlendParameters(values);
  blend.SetBlendConvexityType(ZEM::BlendConvexityTypeConvex);
  return blend;
}

// Whether the toolkit holds the face as a labelled blend, and its parameters then.
bool LabelledBlend(int face, std::vector<double>* parameters = nullptr) {
  KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 1, 0, 1, 0, 1e-6, 51130};
  KWM_FACE_identify_blends_r_s r{};
  if (KWM_FACE_identify_blends(1, &face, KWM_identify_is_blend_c, &o, &r) != 0) return false;
  const bool labelled = r.n_chains == 1;
  if (labelled && parameters != nullptr && r.details != nullptr && r.details[0].n_details > 0)
    parameters->assign(r.details[0].details[0].parameters,
                       r.details[0].details[0].parameters + r.details[0].details[0].n_parameters);
  KWM_FACE_identify_blends_r_f(&r);
  return labelled;
}

// A blend marked on the fillet of a block edge answers 0 and the toolkit holds it with its
// radius; malformed records answer 1 and mark nothing; the body keeps its shape either way.
TEST_F(FindersThroughFront, MakeABlendOnABlockEdge) {
  const int block = fx::FilletedTopBlock();
  ASSERT_NE(block, 0);
  const double volume = kwmtest::Volume(block);
  const Fillet fillet = TopFillet(block);
  ASSERT_NE(fillet.face, 0);
  ASSERT_EQ(fillet.unders.size(), 2u);
  struct Row {
    const char* what;
    ZEM::BlendData blend;
    ZEM::ResultType code;
  } rows[] = {
      {"two unders, one orientation",
       BlendRecord(fillet, 1, ZEM::BlendParameterTypeFaceOffset, {5, 5}), kRefused},
      {"no parameters for a face offset",
       BlendRecord(fillet, 2, ZEM::BlendParameterTypeFaceOffset, {}), kRefused},
      {"parameters with type none", BlendRecord(fillet, 2, ZEM::BlendParameterTypeNone, {5}),
       kRefused},
      {"sound", BlendRecord(fillet, 2, ZEM::BlendParameterTypeFaceOffset, {5, 5}), kOk},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::Array<ZEM::BlendData> blends;
    blends.Add(row.blend);
    ZEM::ResultType result = kOk;
    Raw<slots::MakeBlends>()(&m_handle, blends, &result);
    EXPECT_EQ(result, row.code);
    std::vector<double> parameters;
    EXPECT_EQ(LabelledBlend(fillet.face, &parameters), row.code == kOk);
    if (row.code == kOk) {
      EXPECT_EQ(parameters, (std::vector<double>{5, 5}));
    }
    EXPECT_TRUE(kwmtest::Valid(block));
    EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
  }
  // A sound record before a malformed one: its mark is rolled back with the partition.
  const Fillet other = TopFillet(block, 1);
  ASSERT_NE(other.face, 0);
  ASSERT_FALSE(LabelledBlend(other.face));
  ZEM::Array<ZEM::BlendData> pair;
  pair.Add(BlendRecord(other, 2, ZEM::BlendParameterTypeFaceOffset, {5, 5}));
  pair.Add(rows[0].blend);
  ZEM::ResultType code = kOk;
  Raw<slots::MakeBlends>()(&m_handle, pair, &code);
  EXPECT_EQ(code, kRefused);
  EXPECT_FALSE(LabelledBlend(other.face));
  EXPECT_TRUE(LabelledBlend(fillet.face)) << "marked by the earlier call";
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
  // Without a session: 5.
  ZEM::SessionHandle dead = HandleFor(987654);
  ZEM::ResultType result = kOk;
  ZEM::Array<ZEM::BlendData> blends;
  blends.Add(rows[3].blend);
  Raw<slots::MakeBlends>()(&dead, blends, &result);
  EXPECT_EQ(result, kFailed);
}

// A connector between the two planar plates of a bent sheet-metal part is made without the radius
// checks; options of nothing answer 1 and make none.
TEST_F(FindersThroughFront, MakeAConnectorBetweenPlanarPlates) {
  const kwmtest::LabelledPlate part = kwmtest::LabelBentPlate();
  ASSERT_NE(part.flat * part.upright, 0);
  const double volume = kwmtest::Volume(part.body);
  const int options = Create<slots::CreateConnectorOptions>();
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::MakeConnector>()(&m_handle, part.f.bendOuter, part.flat, part.upright,
                                        987654, &result),
            0);
  EXPECT_EQ(result, kRefused);
  result = kOk;
  const int joint = Raw<slots::MakeConnector>()(&m_handle, part.f.bendOuter, part.flat,
                                                part.upright, options, &result);
  EXPECT_EQ(result, kOk);
  EXPECT_NE(joint, 0);
  EXPECT_NE(joint, part.joint);
  int axisType = 0;
  EXPECT_EQ(KWM_JOINT_ask_axis_type(joint, nullptr, &axisType), 0);
  EXPECT_EQ(axisType, KWM_axis_default_c) << "the options' axis type, set after the joint";
  EXPECT_TRUE(kwmtest::Valid(part.body));
  EXPECT_NEAR(kwmtest::Volume(part.body), volume, 1e-9 * volume);
}

// A rigid feature made of a boss on its one planar under; misfit options answer their codes and
// make nothing. The body keeps its shape.
TEST_F(FindersThroughFront, MakeARigidFeatureOfABoss) {
  const int block = fx::BlockWithBoss();
  ASSERT_NE(block, 0);
  const double volume = kwmtest::Volume(block);
  const int side = fx::FaceOfClass(block, LX_CLASS_cyl);
  const int top = kwmtest::FaceAt(block, 5, 10, 34);
  const int under = kwmtest::FaceAt(block, 5, 10, 30);
  ASSERT_NE(side * top * under, 0);
  const int options = Create<slots::CreateMakeFeatureOptions>();
  ZEM::ResultType result = kOk;
  Raw<slots::MakeFeatureOptionsSetType>()(&m_handle, options, ZEM::FeatureTypeRigid, &result);
  EXPECT_EQ(result, kOk);
  auto make = [&](int optionsTag, ZEM::ResultType& code) {
    ZEM::Array<int> labels = Tags({0, 0});
    code = kOk;
    return Raw<slots::MakeFeature>()(&m_handle, Tags({side, top}), labels, 0, 0, optionsTag, &code);
  };
  struct Row {
    const char* what;
    std::vector<int> unders;
    bool variational;
    ZEM::ResultType code;
  } rows[] = {
      {"two unders", {under, kwmtest::FaceAt(block, 5, 0, 15)}, false, kRefused},
      {"variational labels", {under}, true, static_cast<ZEM::ResultType>(41)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Raw<slots::MakeFeatureOptionsSetUnders>()(&m_handle, options, Tags(row.unders),
                                              Tags(std::vector<int>(row.unders.size(), 0)), 1,
                                              &result);
    ASSERT_EQ(result, kOk);
    ZEM::Array<ZEM::FeatureLabelVariationalType> types;
    if (row.variational) types.Add(ZEM::FeatureLabelVariationalTypeRemainVariational);
    Raw<slots::MakeFeatureOptionsSetVariationalLabels>()(
        &m_handle, options, row.variational ? Tags({7}) : Tags({}), types, &result);
    ZEM::ResultType code = kOk;
    EXPECT_EQ(make(options, code), 0);
    EXPECT_EQ(code, row.code);
  }
  // An under that is no face is refused by the options; options of nothing answer 1.
  Raw<slots::MakeFeatureOptionsSetUnders>()(&m_handle, options, Tags({block}), Tags({0}), 1,
                                            &result);
  EXPECT_EQ(result, kRefused);
  ZEM::ResultType code = kOk;
  EXPECT_EQ(make(987654, code), 0);
  EXPECT_EQ(code, kRefused);
  result = kOk;
  Raw<slots::MakeFeatureOptionsSetType>()(&m_handle, 987654, ZEM::FeatureTypeRigid, &result);
  EXPECT_EQ(result, kFailed);

  Raw<slots::MakeFeatureOptionsSetUnders>()(&m_handle, options, Tags({under}), Tags({0}), 1,
                                            &result);
  Raw<slots::MakeFeatureOptionsSetVariationalLabels>()(
      &m_handle, options, Tags({}), ZEM::Array<ZEM::FeatureLabelVariationalType>(), &result);
  const int feature = make(options, code);
  EXPECT_EQ(code, kOk);
  EXPECT_NE(feature, 0);
  int count = 0;
  int* feats = nullptr;
  ASSERT_EQ(KWM_TOPOL_ask_feats(side, &count, &feats), 0);
  EXPECT_EQ(fx::Take(count, feats), std::vector<LX_TAG_t>{feature})
      << "the boss side is the feature's";
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
}

// Plates made from the two large faces of a slab 40 x 30 x 2, its four sides as borders: at the
// slab's own thickness the body keeps its volume; at 3 the second side moves first. Sides that
// cannot make a plate are refused with nothing changed.
TEST_F(FindersThroughFront, APlateIsMadeFromTwoSidesOfASlab) {
  struct Case {
    const char* name;
    double thickness;
    double volume;
  };
  for (const Case& c : {Case{"own thickness", 2.0, 40.0 * 30 * 2},
                        Case{"thicker", 3.0, 40.0 * 30 * 3}}) {
    SCOPED_TRACE(c.name);
    const int slab = fx::Block(40, 30, 2);
    const int top = kwmtest::FaceNear(slab, 20, 15, 2), bottom = kwmtest::FaceNear(slab, 20, 15, 0);
    std::vector<int> sides;
    for (int face : fx::Faces(slab))
      if (face != top && face != bottom) sides.push_back(face);
    const int options = Create<slots::CreatePlateOptions>();
    ZEM::Array<int> a = Tags({top}), b = Tags({bottom}), borders = Tags(sides);
    ZEM::ResultType result = kOk;
    const int plate =
        Raw<slots::MakePlate>()(&m_handle, top, a, b, c.thickness, borders, options, &result);
    EXPECT_EQ(result, kOk);
    ASSERT_NE(plate, 0);
    double thickness = 0.0;
    EXPECT_EQ(KWM_PLATE_ask_thickness(plate, nullptr, &thickness), 0);
    EXPECT_NEAR(thickness, c.thickness, 1e-9);
    int n = 0;
    int* borderFaces = nullptr;
    ASSERT_EQ(KWM_PLATE_ask_border_faces(plate, nullptr, &n, &borderFaces), 0);
    EXPECT_EQ(fx::Take(n, borderFaces).size(), 4u);
    EXPECT_TRUE(kwmtest::Valid(slab));
    EXPECT_NEAR(kwmtest::Volume(slab), c.volume, 1e-9 * c.volume);

    // The faces are a plate's now; an empty side is refused too.
    ZEM::Array<int> again = Tags({top}), other = Tags({bottom}), none;
    EXPECT_EQ(Raw<slots::MakePlate>()(&m_handle, top, again, other, 2.0, none, options, &result),
              0);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    ZEM::Array<int> empty;
    EXPECT_EQ(Raw<slots::MakePlate>()(&m_handle, top, again, empty, 2.0, none, options, &result),
              0);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    EXPECT_NEAR(kwmtest::Volume(slab), c.volume, 1e-9 * c.volume);
  }
}

// Linking and making refuse tags of nothing and of the wrong kind before anything is made.
TEST_F(FindersThroughFront, LinksAndMakesRefuseBadInput) {
  const int block = fx::Block();
  const double volume = kwmtest::Volume(block);
  ZEM::Array<ZEM::Array<int>> lists;
  lists.Add(Tags({987654}));
  ZEM::ResultType result = kOk;
  EXPECT_EQ(Raw<slots::LinkCircularPatternClosed>()(&m_handle, lists, 0, &result), 0);
  EXPECT_EQ(result, kRefused);
  result = kOk;
  EXPECT_EQ(
      Raw<slots::LinkUserDefinedPattern>()(&m_handle, lists, ZEM::Array<ZEM::Double4x4>(), &result),
      0);
  EXPECT_EQ(result, kRefused);
  // A rectangular link with a result already set creates nothing.
  result = ZEM::ResultTypeNotApplicable;
  EXPECT_EQ(Raw<slots::LinkRectangularPattern>()(&m_handle, ZEM::Array<ZEM::Array<int>>(), 1, 1, 1,
                                                 1, 0, 0, &result),
            0);
  EXPECT_EQ(result, kFailed);
  // Bare bodies: a tag that is no body answers 1.
  result = kOk;
  Raw<slots::MakeBodyBare>()(&m_handle, Tags({fx::Faces(block)[0]}), &result);
  EXPECT_EQ(result, kRefused);
  // A construction body of itself.
  result = kOk;
  Raw<slots::MakeConstructionBody>()(&m_handle, block, block, nullptr, &result);
  EXPECT_EQ(result, kRefused);
  // A chamfer record without unders.
  result = kOk;
  Raw<slots::MakeChamfer>()(&m_handle, ZEM::ChamferData(), &result);
  EXPECT_EQ(result, kRefused);
  // A connector without a plate.
  result = kOk;
  EXPECT_EQ(Raw<slots::MakeConnector>()(&m_handle, 0, 0, 0, 0, &result), 0);
  EXPECT_EQ(result, kRefused);
  // Offsets: options of nothing, and second face sets fewer than the first.
  const int options = Create<slots::CreateMakeOffsetOptions>();
  ZEM::Array<ZEM::Array<int>> sets;
  sets.Add(Tags({fx::Faces(block)[0]}));
  result = kOk;
  Raw<slots::MakeOffset>()(&m_handle, block, sets, sets, ZEM::Array<double>(), 987654, &result);
  EXPECT_EQ(result, kRefused);
  result = kOk;
  Raw<slots::MakeOffset>()(&m_handle, block, sets, ZEM::Array<ZEM::Array<int>>(),
                           ZEM::Array<double>(), options, &result);
  EXPECT_EQ(result, kRefused);
  // Alignments: one that does not convert stores nothing.
  ZEM::Array<ZEM::AlignmentType> alignments;
  alignments.Add(ZEM::AlignmentTypeAligned);
  Raw<slots::MakeOffsetOptionsSetAlignments>()(&m_handle, options, alignments, &result);
  EXPECT_EQ(result, kOk);
  alignments.Add(ZEM::AlignmentTypeCurrent);
  Raw<slots::MakeOffsetOptionsSetAlignments>()(&m_handle, options, alignments, &result);
  EXPECT_EQ(result, kRefused);
  EXPECT_EQ(Raw<slots::MakeOffsetOptionsGetAlignments>()(&m_handle, options, nullptr, &result), 1);
  ZEM::Array<ZEM::AlignmentType> read;
  Raw<slots::MakeOffsetOptionsGetAlignments>()(&m_handle, options, &read, &result);
  EXPECT_EQ(result, kOk);
  ASSERT_EQ(read.GetSize(), 1);
  EXPECT_EQ(read[0], ZEM::AlignmentTypeAligned);
  result = kOk;
  EXPECT_EQ(Raw<slots::MakeOffsetOptionsGetMaxDeviation>()(&m_handle, 987654, &result), 0.0);
  EXPECT_EQ(result, kRefused);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume);
}

}  // namespace
