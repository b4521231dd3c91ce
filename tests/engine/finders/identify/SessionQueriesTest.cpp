// The session's queries without a model data cache, on the labelled bent plate: each answers
// what the toolkit itself answers for the face; dead tags and wrong kinds give their codes.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ZEMOffsetData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Object.h"
#include "model/objects/ObjectOrderings.h"
#include "session/IdenticalEntityCache.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

// The tests treat this tag as belonging to no entity. It goes through the same tables as the real
// faces, so a query must also cope with a tag it cannot resolve.
constexpr int32_t kDead = 987654;

// One offset relation copied out of the toolkit's result, so it outlives the release of that
// result. With found false the other members keep their defaults.
struct Offset {
  bool found = false;
  std::vector<int> first, second;
  double value = 0;
  int type = 0;
};

// The toolkit's own offset relation of the kind for the face.
Offset RawOffset(int face, int kind) {
  Offset out;
  KWM_FACE_find_offset_relns_o_s options{2, KWM_VERSION, kind};
  KWM_FACE_find_offset_relns_r_s result{};
  // A failed call leaves found false, just as a face without relations does, so an edge or a dead
  // tag gives an empty Offset and not an error.
  if (KWM_FACE_find_offset_relns(face, &options, &result) != 0) return out;
  if (result.n_relations > 0) {
    const KWM_offset_reln_r_s& r = result.relations[0];
    // The relation points into arrays held by the result, so the faces are copied before the
    // release below. The first relation alone is read, which is why the opposed row expects
    // exactly one record.
    out = {true, std::vector<int>(r.first, r.first + r.n_first),
           std::vector<int>(r.second, r.second + r.n_second), r.value, r.type};
  }
  KWM_FACE_find_offset_relns_r_f(&result);
  return out;
}

// Gives 0 when the toolkit call fails, so an edge or a dead tag is compared as a face on no plate.
int RawPlate(int face) {
  int plate = 0;
  return KWM_FACE_ask_plate(face, nullptr, &plate) == 0 ? plate : 0;
}

// Takes the toolkit query as a function pointer so the layer and border rows can share it. An
// error counts as false, the same as an answer of 0.
bool RawLogical(KWM_error_t (*ask)(int, const KWM_options_s*, KWM_logical_t*), int face) {
  KWM_logical_t answer = 0;
  return ask(face, nullptr, &answer) == 0 && answer == 1;
}

// Copies the coincident faces into a vector and then releases the toolkit's array. An error gives
// an empty list.
std::vector<int> RawCoincident(int face) {
  int n = 0;
  int* faces = nullptr;
  if (KWM_FACE_ask_coincident(face, nullptr, &n, &faces) != 0) return {};
  std::vector<int> out(faces, faces + n);
  LX_MEMORY_free(faces);
  return out;
}

// Builds the bent plate and two blocks for each test. The plate supplies the faces with plate and
// offset relations; the blocks supply a face without them and a pair tied only by coincidence.
class SessionQueriesTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    plate = kwmtest::LabelBentPlate();
    block = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(200, 0, 0));
    // The offsets 200 and 210 differ by 10, the blocks' first dimension, so the two blocks meet
    // without a gap.
    touching = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(210, 0, 0));
    blockFace = zem::fixtures::Faces(block)[0];
    // Two faces of the touching blocks made coincident through the toolkit.
    coincident[0] = zem::fixtures::Faces(block)[1];
    // The pair uses index 1 of the first block, while blockFace is index 0. That keeps blockFace
    // out of the coincidence, and later tests rely on it as a face without relations.
    coincident[1] = zem::fixtures::Faces(touching)[0];
    ASSERT_EQ(KWM_FACE_set_coincident(2, coincident, nullptr), 0);
  }
  // Thirteen tags: eight faces of the plate, three block faces, then an edge and a dead tag. The
  // last two make every table row also a test of wrong input.
  std::vector<int> Faces() const {
    const auto& f = plate.f;
    return {f.top,     f.bottom,      f.end1,        f.inner,
            f.outer,   f.end2,        f.bendInner,   f.bendOuter,
            blockFace, coincident[0], coincident[1], zem::fixtures::Edges(block)[0],
            kDead};
  }

  kwmtest::LabelledPlate plate;
  int block = 0, touching = 0, blockFace = 0;
  int coincident[2] = {0, 0};
};

TEST_F(SessionQueriesTest, ToolkitRouteAnswersAsTheToolkit) {
  Interaction& s = *m_session;
  // Both sides give their answer as text, so queries with different result types fit in one table
  // and a mismatch prints both values.
  struct Row {
    std::string query;
    std::function<std::string(int)> session;
    std::function<std::string(int)> toolkit;
  };
  auto text = [](auto value) { return ::testing::PrintToString(value); };
  const std::vector<Row> rows = {
      {"FaceGetPlate", [&](int f) { return text(s.FaceGetPlate(f)); },
       [&](int f) { return text(RawPlate(f)); }},
      {"FaceIsLayerFace", [&](int f) { return text(s.FaceIsLayerFace(f)); },
       [&](int f) { return text(RawLogical(KWM_FACE_is_layer_face, f)); }},
      {"FaceIsThicknessFace", [&](int f) { return text(s.FaceIsThicknessFace(f)); },
       [&](int f) { return text(RawLogical(KWM_FACE_is_border_face, f)); }},
      {"FaceIsInOffset", [&](int f) { return text(s.FaceIsInOffset(f)); },
       [&](int f) {
         // The session query does not tell the alignments apart, so a relation of either kind
         // counts.
         return text(RawOffset(f, KWM_alignment_opposed_c).found ||
                     RawOffset(f, KWM_alignment_aligned_c).found);
       }},
      {"FaceGetOffsetFaces",
       [&](int f) {
         // Only the returned bool is compared here; the faces on the two sides are compared by the
         // two offset data rows.
         std::vector<int32_t> a, b;
         return text(s.FaceGetOffsetFaces(f, a, b));
       },
       [&](int f) {
         return text(RawOffset(f, KWM_alignment_opposed_c).found ||
                     RawOffset(f, KWM_alignment_aligned_c).found);
       }},
      {"FaceGetOpposedOffsetData",
       [&](int f) {
         std::vector<ZEMOffsetData> out;
         const bool found = s.FaceGetOpposedOffsetData(f, out);
         // Without a relation the text is the vector's size, so the expected 0 also proves that no
         // record was added.
         if (!found) return text(out.size());
         return text(std::make_tuple(out.size(), out[0].GetSide1Faces(), out[0].GetSide2Faces(),
                                     out[0].GetThickness(),
                                     static_cast<int>(out[0].GetDominanceType())));
       },
       [&](int f) {
         const Offset o = RawOffset(f, KWM_alignment_opposed_c);
         if (!o.found) return text(size_t{0});
         // The toolkit's relation type is mapped to the session's own before the comparison, and
         // both sides are cast to int so they print alike.
         return text(std::make_tuple(size_t{1}, o.first, o.second, o.value,
                                     static_cast<int>(KWMUtils::OffsetRelationTypeFromKWM(o.type))));
       }},
      {"FaceGetOffsetData",
       [&](int f) {
         std::vector<ZEMOffsetData> out;
         // The return value is not needed: a face without relations gives an empty list on both
         // sides.
         s.FaceGetOffsetData(f, out);
         std::vector<std::tuple<std::vector<int>, std::vector<int>, double, int>> records;
         for (const ZEMOffsetData& d : out)
           records.emplace_back(d.GetSide1Faces(), d.GetSide2Faces(), d.GetThickness(),
                                int(d.GetAllignmentType()));
         return text(records);
       },
       [&](int f) {
         std::vector<std::tuple<std::vector<int>, std::vector<int>, double, int>> records;
         // The order matters, since the records are compared as a list: opposed comes before
         // aligned. A face with both relations must give two records, the first with alignment 0
         // and the second with 1.
         for (int kind : {KWM_alignment_opposed_c, KWM_alignment_aligned_c}) {
           const Offset o = RawOffset(f, kind);
           if (o.found)
             records.emplace_back(o.first, o.second, o.value,
                                  kind == KWM_alignment_aligned_c ? 1 : 0);
         }
         return text(records);
       }},
      {"FaceGetCoiControlFaces",
       [&](int f) {
         std::vector<int32_t> out;
         const bool found = s.FaceGetCoiControlFaces(f, out);
         // Pairing the bool with the faces checks that true comes with a filled vector and false
         // with an empty one.
         return text(std::make_pair(found, out));
       },
       [&](int f) {
         LXUtils lx;
         // The toolkit is asked about faces only; for the edge and the dead tag the expected pair
         // is false with an empty list.
         const std::vector<int> raw = lx.EntityIsFace(f) ? RawCoincident(f) : std::vector<int>{};
         return text(std::make_pair(!raw.empty(), raw));
       }},
  };
  int answered = 0;
  for (const Row& row : rows)
    for (int face : Faces()) {
      EXPECT_EQ(row.session(face), row.toolkit(face)) << row.query << " of " << face;
      ++answered;
    }
  // The fixture holds what the rows are about.
  EXPECT_EQ(s.FaceGetPlate(plate.f.top), plate.flat);
  // The rows would also agree if both sides found nothing, so these checks demand real answers
  // from the fixture.
  EXPECT_TRUE(s.FaceIsThicknessFace(plate.f.end1));
  EXPECT_TRUE(s.FaceIsInOffset(plate.f.bottom));
  std::vector<int32_t> coi;
  EXPECT_TRUE(s.FaceGetCoiControlFaces(coincident[0], coi));
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0) << "the toolkit route makes no cache";
}

TEST_F(SessionQueriesTest, DeadTagsAndWrongKindsGiveTheirCodes) {
  Interaction& s = *m_session;
  // The vector starts filled, so finding it empty afterwards proves that the query clears it even
  // when it fails.
  std::vector<int32_t> unders{1, 2};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(s.EntityGetChamferUnders(kDead, unders, nullptr, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(unders.empty());
  std::vector<std::vector<int32_t>> groups{{1}};
  // The code is set back to success before each call; otherwise the value left by the call before
  // could satisfy the check.
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(s.EntityGetChamferUnders(kDead, groups, nullptr, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(groups.empty());

  result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(s.EntityIsChamfer(kDead, &result));
  // The yes or no queries report a plain failure for the dead tag, where the unders queries above
  // report that the object was not found.
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // The result pointer is optional, even when the query fails.
  EXPECT_FALSE(s.EntityIsChamfer(kDead, nullptr));
  // The edge is a live entity of the wrong kind, and it must give the same code as a tag that is
  // not live at all.
  for (int notFace : {kDead, zem::fixtures::Edges(block)[0]}) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(s.FaceIsChamfer(notFace, &result));
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(s.FaceIsChamferUnder(notFace, &result));
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
  }

  // A face is no connector: 1 and 0.0; a connector's own reads need its attribute record.
  for (int notConnector : {blockFace, kDead, plate.flat}) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(s.ConnectorGetNeutralFactor(notConnector, result), 0.0);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    result = ZEM::ResultTypeSuccess;
    // The setter returns nothing, so the result code is the only sign that the value was refused.
    s.ConnectorSetNeutralFactor(notConnector, 0.4, result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(s.ConnectorGetOperationNeutralFactor(notConnector, result), 0.0);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
}

TEST_F(SessionQueriesTest, FacesRigidWithAPlateAreTakenOut) {
  Interaction& s = *m_session;
  const auto& f = plate.f;
  std::vector<int32_t> faces{f.top, 0, f.bottom, f.end1, f.inner, blockFace, 0};
  std::vector<int32_t> unchanged = faces;
  // The first argument picks the plate. When it lies on none, the query leaves the vector alone,
  // and even the zeros stay.
  s.RemoveFacesRigidWithPlate(blockFace, faces);
  EXPECT_EQ(faces, unchanged) << "a face on no plate";
  s.RemoveFacesRigidWithPlate(kDead, faces);
  EXPECT_EQ(faces, unchanged);
  // The flat plate's layers go, its border face and the other plate's faces stay; the zeros
  // the vector held go with them.
  s.RemoveFacesRigidWithPlate(f.top, faces);
  // From top, 0, bottom, end1, inner, blockFace, 0 the call drops top, bottom and both zeros. The
  // three that remain keep their order.
  EXPECT_EQ(faces, (std::vector<int32_t>{f.end1, f.inner, blockFace}));

  std::vector<WrapCut*> cuts;
  EXPECT_FALSE(s.PlateGetWrapCuts(plate.flat, cuts));
  EXPECT_TRUE(cuts.empty());
  EXPECT_FALSE(s.PositioningReferencesExist());
}

TEST_F(SessionQueriesTest, VariationalComplexFeatureQueriesAnswerAsTheToolkitLayer) {
  Interaction& s = *m_session;
  for (int face : Faces()) {
    // The expected value comes from the utility layer at the session's own interface version, so
    // this checks agreement and fixes no particular answer. The edge and the dead tag are
    // included.
    EXPECT_EQ(
        s.TopolHasAssociatedNonVariationalComplexFeature(face),
        KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(s.GetInterfaceVersion(), face))
        << face;
    EXPECT_EQ(s.TopolHasNonVariationalComplexFeature(face),
              KWMUtils::TopolHasNonVariationalComplexFeature(s.GetInterfaceVersion(), face))
        << face;
  }
}

TEST_F(SessionQueriesTest, ClassificationWithoutObjects) {
  Interaction& s = *m_session;
  // The values test the limits: 4001 and 4010 are accepted while their neighbours 4000 and 4011
  // are not, and 2003 is accepted while 2002 is not.
  for (int surfaceClass : {4001, 4006, 4010, 2003})
    EXPECT_TRUE(Interaction::IsValidSurfaceClass(surfaceClass)) << surfaceClass;
  for (int surfaceClass : {4000, 4011, 3001, 3002, 2002, 0})
    EXPECT_FALSE(Interaction::IsValidSurfaceClass(surfaceClass)) << surfaceClass;

  // Without corners in the session no face is a corner thickness face, and the front's
  // corner filter is left as it was.
  const int filter = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  // The filter is static data that outlives this test, so its value is saved first and put back
  // below. The checks between are EXPECTs, which let the restore run even when one fails.
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(77);
  EXPECT_FALSE(s.IsCornerThicknessFace(plate.f.bendInner));
  EXPECT_EQ(ZEM::StaticData::GetCornerCPFAttDefForFiltering(), 77);
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(filter);

  EXPECT_FALSE(s.GetUseGeometricSlotdogs());
  // The mode belongs to the session's find options and is set back to 0 before the slotdog query
  // at the end of this test.
  s.GetGeometricFindOptions()->SetFindGeometricSlotdogsMode(1);
  EXPECT_TRUE(s.GetUseGeometricSlotdogs());
  EXPECT_FALSE(s.IsSupportingOffsetChamferConstructions()) << "the session holds no profile";

  // A face without offset partners has no chamfers among them.
  std::vector<int32_t> first{5}, second{6};
  // Here the code starts as a failure, because the query is expected to succeed with nothing found
  // and must write that itself.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_FALSE(s.FindChamfersInOffsets(blockFace, &first, &second, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(first.empty() && second.empty());
  // All three output pointers may be null, even for a dead tag.
  EXPECT_FALSE(s.FindChamfersInOffsets(kDead, nullptr, nullptr, nullptr));

  Vec point;
  Dir direction;
  double radius = -1;
  EXPECT_FALSE(s.IsBsplineBlendCylindrical(plate.f.bendInner, &point, &direction, &radius))
      << "a cylinder is no b-surface";
  // The start value of -1 shows that a refused face leaves the radius unwritten.
  EXPECT_DOUBLE_EQ(radius, -1);
  std::set<int32_t> edited{4};
  s.GetFacePatternSpacingEditedFaces(edited);
  EXPECT_EQ(edited, std::set<int32_t>{4}) << "no operation edits pattern spacing";
  std::vector<int32_t> notches{1};
  std::vector<BlendDataUnit> records(2);
  s.IdentifyNotchBlends({}, notches, records);
  // With no input faces the two outputs differ: the notch list is cleared, while the records
  // vector keeps its size.
  EXPECT_TRUE(notches.empty());
  EXPECT_EQ(records.size(), 2u) << "the records keep what they held";
  s.GetGeometricFindOptions()->SetFindGeometricSlotdogsMode(0);
  EXPECT_FALSE(s.IsSlotdogFace(plate.f.bendInner, nullptr, nullptr));
}

TEST_F(SessionQueriesTest, BodyInvaliditiesAreCountedWithOrWithoutVectors) {
  Interaction& s = *m_session;
  std::vector<int32_t> tags;
  std::vector<ZEM::InvalidityType> codes;
  // A sound block comes first, to show that a body without faults counts 0 and adds nothing to
  // either vector.
  EXPECT_EQ(s.CheckForBodyInvalidities(ZEMBody(block), &tags, &codes), 0);
  EXPECT_TRUE(tags.empty() && codes.empty());

  // A wire whose edge has lost its curve: the kernel's check rejects the body.
  LX_VECTOR_t points[] = {zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(1, 0, 0)};
  LX_TAG_t broken = 0;
  ASSERT_EQ(LXT_wire_polyline(2, points, 0, &broken), 0);
  const LX_TAG_t edge = zem::fixtures::Edges(broken)[0];
  LX_TAG_t curve = 0;
  // The curve's tag has to be read before the detach, since the edge no longer leads to it
  // afterwards. The curve is then deleted on its own.
  ASSERT_EQ(LX_EDGE_ask_curve(edge, &curve), 0);
  ASSERT_EQ(LX_TOPOL_detach_geom(edge), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &curve), 0);
  // Only the tags get an old entry; codes is still empty. After the call tags holds two entries
  // and codes one, so the two line up by index only if both start empty.
  tags = {-1};
  EXPECT_EQ(s.CheckForBodyInvalidities(ZEMBody(broken), &tags, &codes), 1);
  EXPECT_EQ(tags, (std::vector<int32_t>{-1, broken})) << "appended";
  EXPECT_EQ(codes, (std::vector<ZEM::InvalidityType>{static_cast<ZEM::InvalidityType>(7)}));
  // The count does not depend on the vectors, so a caller who needs just the number can pass null
  // for both.
  EXPECT_EQ(s.CheckForBodyInvalidities(ZEMBody(broken), nullptr, nullptr), 1);
  EXPECT_EQ(s.CheckBodyPlateInvalidities(ZEMBody(block), nullptr, nullptr), 0);
}

TEST_F(SessionQueriesTest, IdenticalEntitiesOfLoneEntitiesAreCached) {
  Interaction& s = *m_session;
  IdenticalEntityCache& cache = s.GetIdenticalEntityCache();
  const int vertex = zem::fixtures::Vertices(block)[0];
  std::vector<int32_t> expected;
  // The expected edges are read through the kernel helper, past the cache. Three edges meet at a
  // corner of the block.
  s.GetLXUtils().VertexAskEdges(vertex, expected, nullptr);
  ASSERT_EQ(expected.size(), 3u);

  // The 99 must be gone after the call: the answer replaces what the vector held.
  std::vector<int32_t> out{99};
  EXPECT_EQ(cache.GetIdenticalEntities(vertex, out), 3u);
  EXPECT_EQ(out, expected) << "a vertex alone in its class answers its own edges";
  EXPECT_TRUE(cache.TestIsCached(vertex));
  EXPECT_EQ(cache.GetIdenticalEntities(blockFace, out), 0u);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(cache.TestIsCached(blockFace)) << "an empty answer is kept too";

  // The cached answer stands even after the model changed, until the cache is cleared.
  std::vector<int32_t> again;
  // This call finds the vertex already cached, and the count must match the first one.
  EXPECT_EQ(cache.GetIdenticalEntities(vertex, again), 3u);
  cache.Clear();
  EXPECT_FALSE(cache.TestIsCached(vertex));

  // Class members are the entities themselves, not their edges: the lone vertex gives 1, where
  // GetIdenticalEntities gave 3.
  EXPECT_EQ(cache.GetIdenticalClassMembers(vertex, out), 1u);
  EXPECT_EQ(out, std::vector<int32_t>{vertex});
  std::vector<int32_t> vertices, edges;
  EXPECT_FALSE(cache.CountIdenticalVertexEdges(vertex, &vertices, &edges))
      << "fewer than two members";
  EXPECT_TRUE(vertices.empty() && edges.empty());
  // Starting with a null entry shows that the class list is cleared even when nothing is
  // collected.
  std::vector<EquivalenceClass*> classes{nullptr};
  EXPECT_EQ(cache.CollectIdenticalEntities(vertex, out, &classes), 0u);
  EXPECT_TRUE(classes.empty());
}

TEST_F(SessionQueriesTest, ItemsToCheckAreFoundOnceEach) {
  Interaction& s = *m_session;
  using TagItems = std::map<ZEM::CheckItemType, std::vector<int32_t>>;
  using ObjectItems = std::map<ZEM::CheckItemType, std::vector<Object*>>;
  const auto plateKind = static_cast<ZEM::CheckItemType>(0);
  const auto complexKind = static_cast<ZEM::CheckItemType>(1);
  const auto relationKind = static_cast<ZEM::CheckItemType>(4);
  // The 42 marks a kind that the first two searches do not fill, so any change to its entry would
  // show.
  TagItems tags{{complexKind, {42}}};
  ObjectItems objects;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // With no kinds asked for, the body yields nothing, whatever it contains.
  EXPECT_EQ(s.FindItemsToCheck({plate.body}, {}, tags, objects, result), 0u);

  // A plate given directly comes first; the other follows through the body's faces; each
  // once, though a face of the body is given too.
  std::vector<int32_t> expected{plate.flat};
  // Builds the expected order from the toolkit: the flat plate, then each further plate when a
  // face of the body first leads to it. Faces on no plate answer 0 and are skipped.
  for (int face : zem::fixtures::Faces(plate.body)) {
    const int found = RawPlate(face);
    if (found != 0 && std::find(expected.begin(), expected.end(), found) == expected.end())
      expected.push_back(found);
  }
  ASSERT_EQ(expected.size(), 2u);
  // The flat plate can be reached three ways here, through the body, through its top face and
  // directly, yet it counts once. With the body's other plate that makes 2.
  EXPECT_EQ(
      s.FindItemsToCheck({plate.body, plate.f.top, plate.flat}, {plateKind}, tags, objects, result),
      2u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(tags[plateKind], expected);
  EXPECT_EQ(tags[complexKind], std::vector<int32_t>{42}) << "a kind that found nothing";
  EXPECT_TRUE(objects.empty());

  // Given items come first, in input order; relations are only found when given.
  EXPECT_EQ(s.FindItemsToCheck({plate.bend, plate.upright}, {plateKind, complexKind}, tags, objects,
                               result),
            2u);
  // The returned 2 is the sum over both kinds. Each kind's list is replaced, not extended: the two
  // plates found before give way to the upright one, and the 42 below gives way to the bend.
  EXPECT_EQ(tags[plateKind], std::vector<int32_t>{plate.upright});
  EXPECT_EQ(tags[complexKind], std::vector<int32_t>{plate.bend});
  EXPECT_EQ(s.FindItemsToCheck({plate.f.top}, {relationKind}, tags, objects, result), 0u);

  // A tag of no known kind ends the search with 1 and leaves the maps as they were.
  const TagItems before = tags;
  // The dead tag stands between two valid plates, so a search that stored results as it went would
  // change the maps. The return value 1 could also be a count, so the result code is what tells
  // them apart.
  EXPECT_EQ(
      s.FindItemsToCheck({plate.flat, kDead, plate.upright}, {plateKind}, tags, objects, result),
      1u);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(tags, before);
}

TEST_F(SessionQueriesTest, NothingIsConfiguredBeforeASolverExists) {
  Interaction& s = *m_session;
  using Pairs = std::set<RefDefPair, RefDefPairLessThan>;
  // Each set starts with an entry of its own, so finding all three empty proves that the query
  // clears them even with nothing to report.
  Pairs engineOnly{{1, nullptr}}, active{{2, nullptr}}, inactive{{3, nullptr}};
  s.GetConfiguredEntities(engineOnly, active, inactive);
  EXPECT_TRUE(engineOnly.empty() && active.empty() && inactive.empty());
  // The first query runs before the test makes an update manager. From here on there is one, but
  // the test gives it no solver, and the query must still clear the set.
  s.CreateUpdateManager();
  engineOnly = {{1, nullptr}};
  s.GetConfiguredEntities(engineOnly, active, inactive);
  EXPECT_TRUE(engineOnly.empty()) << "an update manager without a solver";
  EXPECT_FALSE(s.IsEntityBeingReplaced(blockFace)) << "nothing configured";
}

}  // namespace
}  // namespace modeltest
