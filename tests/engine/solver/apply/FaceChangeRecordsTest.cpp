// The face-change records the face changer hands the toolkit: every kind made, copied,
// duplicated and freed by its own layout; the sticky from-operation mark; the dependent offset
// of an offset chamfer; and records built by the engine applied by the toolkit to real blocks.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/relationships/GeometryData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// The records these tests make through the changer are listed by its GetOperations, and no test
// deletes one. The two arrays passed to the changer are declared before it, so they are destroyed
// after it.
class FaceChangeRecordsTest : public modeltest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Needs the base SetUp first, since m_session is handed to the constructor. The changer starts
    // with an empty body set; the tests give it records directly instead of going through its
    // set-ups.
    m_changer =
        std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{}, false, nullptr, m_connections,
                                      m_controls, ZEM::StepFaceOff, ZEM::StepFaceOff, false);
  }
  void TearDown() override {
    // The changer was built on the session, so it has to go before the base class tears the
    // session down.
    m_changer.reset();
    SessionTest::TearDown();
  }
  LXUtils& Lx() { return m_session->GetLXUtils(); }

  // One operation of each kind the engine builds, filled as its builders fill it.
  std::vector<KWMFaceChangeData*> OneOfEachKind() {
    FaceChanger& fc = *m_changer;
    std::vector<KWMFaceChangeData*> made;
    KWMFaceChangeData* scale = KWMFaceChangeData::Create(fc);
    EXPECT_TRUE(KWMFaceChangeData::GenerateDragScaleValueOperation(scale, 1.25, Vec(1, 2, 3)));
    made.push_back(scale);

    KWMFaceChangeData* offset = KWMFaceChangeData::Create(fc);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(offset, 2.5, KWM_alignment_aligned_c,
                                                            77, KWMFaceChangeTypeDependentOffset);
    made.push_back(offset);

    BlendDataUnit blend;
    // Two under sets go with two orientation types: the record keeps one count, n_unders, for both
    // arrays, and ExpectOwnArrays reads both with it.
    blend.SetBlendUnders({{11}, {12}});
    blend.SetBlendOrientationTypes({ZEM::BlendOrientationType(0), ZEM::BlendOrientationType(0)});
    KWMFaceChangeData* reblend = KWMFaceChangeData::Create(fc);
    KWMFaceChangeData::GenerateBlendDataOperation(reblend, &blend, 5.0, 6.0, false);
    made.push_back(reblend);

    ChamferDataUnit chamfer;
    chamfer.SetUnders(21, 22);
    chamfer.SetParams(3.0, 3.0);
    chamfer.SetOrientation(ZEM::ChamferOrientationTypeSide0);
    made.push_back(KWMFaceChangeData::CreateChamferEditOperation(fc, true, &chamfer));

    KWMFaceChangeData* replace = KWMFaceChangeData::Create(fc);
    const LX_TAG_t block = fx::Block();
    // The mirror filler works on an actual surface, so this record takes the geometry of a real
    // block face instead of a made-up number.
    const int32_t surface = Lx().TopolAskGeometry(fx::Faces(block).at(0));
    EXPECT_TRUE(KWMFaceChangeData::GenerateMirrorSymmetryReplaceOperation(
        replace, surface, 1, Vec(0, 0, 50), Dir::ZAxis()));
    made.push_back(replace);

    KWMFaceChangeData* taper = KWMFaceChangeData::Create(fc);
    // Taper and patch are filled by hand. The kind must match the options struct put beside it,
    // because the kind decides which layout is used to copy and free the record.
    taper->GetFaceChange().kind = KWMFaceChangeKindTaper;
    taper->GetFaceChange().data.taper.n_references = 2;
    // The record takes over this array and frees it, so it must come from new[]. A taper keeps its
    // array in the kind data, while blend and patch keep theirs in the options.
    taper->GetFaceChange().data.taper.references = new int[2]{31, 32};
    taper->GetFaceChange().options = KWMFaceChangeData::NewTaperOptions();
    made.push_back(taper);

    KWMFaceChangeData* patch = KWMFaceChangeData::Create(fc);
    patch->GetFaceChange().kind = KWMFaceChangeKindPatch;
    KWM_FACE_change_patch_o_s* patchOptions = KWMFaceChangeData::NewPatchOptions();
    // One count covers both arrays: entry i of model_entities is paired with entry i of
    // sheet_entities, so the two must have the same length.
    patchOptions->n_matches = 2;
    patchOptions->model_entities = new int[2]{41, 42};
    patchOptions->sheet_entities = new int[2]{43, 44};
    patch->GetFaceChange().options = patchOptions;
    made.push_back(patch);
    return made;
  }

  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

// Gives the size of the options struct that belongs to a kind, or 0 for a kind with no case here.
// The copy test asserts on that 0, so a record of an unlisted kind stops the test.
size_t OptionsSize(int kind) {
  switch (kind) {
    case KWMFaceChangeKindOffset:
      return sizeof(KWM_FACE_change_offset_o_s);
    case KWMFaceChangeKindTaper:
      return sizeof(KWM_FACE_change_taper_o_s);
    case KWMFaceChangeKindTransform:
      return sizeof(KWM_FACE_change_transform_o_s);
    case KWMFaceChangeKindReplace:
      return sizeof(KWM_FACE_change_replace_o_s);
    case KWMFaceChangeKindBlend:
      return sizeof(KWM_FACE_change_blend_o_s);
    case KWMFaceChangeKindPatch:
      return sizeof(KWM_FACE_change_patch_o_s);
    default:
      return 0;
  }
}

// The arrays hanging off a record: owned copies, equal in content, never shared.
void ExpectOwnArrays(const KWMFaceChangeData& a, const KWMFaceChangeData& b) {
  // Both records are read under the kind and the counts of the first, so the second must be of the
  // same kind. Kinds without a branch below have no arrays to compare.
  const KWM_FACE_change_s& x = a.GetFaceChange();
  const KWM_FACE_change_s& y = b.GetFaceChange();
  // Compares raw bytes, with the element size taken from the pointer type: two 4-byte ints give 8
  // bytes. The ASSERT leaves only this lambda, so a missing array does not stop the checks of the
  // arrays after it.
  const auto same = [](const auto* p, const auto* q, int n) {
    if (p == nullptr) {
      EXPECT_EQ(q, nullptr) << "nothing to copy gives no array";
      return;
    }
    ASSERT_NE(q, nullptr);
    EXPECT_NE(p, q);
    EXPECT_EQ(std::memcmp(p, q, sizeof(*p) * n), 0);
  };
  if (x.kind == KWMFaceChangeKindTaper)
    same(x.data.taper.references, y.data.taper.references, x.data.taper.n_references);
  // The options pointer is untyped, so the cast is valid only once the kind is known to be blend;
  // the patch branch follows the same rule.
  if (x.kind == KWMFaceChangeKindBlend) {
    const auto* p = static_cast<const KWM_FACE_change_blend_o_s*>(x.options);
    const auto* q = static_cast<const KWM_FACE_change_blend_o_s*>(y.options);
    same(p->unders, q->unders, p->n_unders);
    same(p->orientations, q->orientations, p->n_unders);
    same(p->parameters, q->parameters, p->n_parameters);
  }
  if (x.kind == KWMFaceChangeKindPatch) {
    const auto* p = static_cast<const KWM_FACE_change_patch_o_s*>(x.options);
    const auto* q = static_cast<const KWM_FACE_change_patch_o_s*>(y.options);
    same(p->model_entities, q->model_entities, p->n_matches);
    same(p->sheet_entities, q->sheet_entities, p->n_matches);
  }
}

TEST_F(FaceChangeRecordsTest, EveryKindIsCopiedAndDuplicatedDeepAndFreedByItsOwnLayout) {
  const std::vector<KWMFaceChangeData*> made = OneOfEachKind();
  for (KWMFaceChangeData* source : made) {
    SCOPED_TRACE(source->GetKind());
    // Set before both the duplicate and the copy are made, since the two treat the mark
    // differently: DuplicateOperation drops it and the copy constructor keeps it.
    source->SetIsFromZEMOperation(true);
    KWMFaceChangeData* duplicate = KWMFaceChangeData::DuplicateOperation(*m_changer, source);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(duplicate->GetIsFromZEMOperation()) << "a duplicate starts unmarked";
    EXPECT_EQ(duplicate->GetType(), source->GetType());
    const size_t size = OptionsSize(source->GetKind());
    ASSERT_NE(size, 0u);
    ASSERT_NE(duplicate->GetFaceChange().options, source->GetFaceChange().options);
    // Reads as "the bytes are equal exactly when the kind is not taper". A taper's duplicate has
    // its own references array, so its pointer must differ. A transform's duplicate holds the same
    // transform tag as its source, so its bytes still match. The copy would fail this check for a
    // transform, because its tag is a new one.
    EXPECT_EQ(std::memcmp(&duplicate->GetFaceChange().data, &source->GetFaceChange().data, 48) == 0,
              source->GetKind() != KWMFaceChangeKindTaper)
        << "only the taper's own array pointer differs in the kind data";
    ExpectOwnArrays(*source, *duplicate);

    // This copy is a local that is destroyed at the end of each pass, so every kind also goes
    // through the destructor here, while the source is still in use.
    const KWMFaceChangeData copy(*source);
    EXPECT_TRUE(copy.GetIsFromZEMOperation()) << "a copy keeps the mark";
    ExpectOwnArrays(*source, copy);
    EXPECT_EQ(std::memcmp(copy.GetFaceChange().options, source->GetFaceChange().options, 8), 0)
        << "the version word and the first field come across";
    if (source->GetKind() == KWMFaceChangeKindTransform) {
      const int shared = source->GetFaceChange().data.transform.transform;
      EXPECT_EQ(duplicate->GetFaceChange().data.transform.transform, shared);
      const int own = copy.GetFaceChange().data.transform.transform;
      EXPECT_NE(own, shared) << "a copy owns a kernel copy of the transform";
      EXPECT_TRUE(Lx().EntityIs(own));
    }
  }
  // Created and duplicated records are listed by the changer, copies made by the constructor are
  // not: 7 records and 7 duplicates give 14.
  EXPECT_EQ(m_changer->GetOperations().size(), 2 * made.size());
}

namespace {

// The host is asked for each sheet entity's alternates under that entity's own kernel class.
std::vector<std::pair<int, int>> g_askedClasses;
void RecordAskedClass(ZEM::Array<int>& entities, int kernelClass,
                      ZEM::Array<ZEM::Array<int>>& alternates) {
  // Answers with one list per entity, in the order asked, holding the entity's number plus 1000.
  // The test can then work out the mapped value: entity 7 would come back as 1007.
  for (int i = 0; i < entities.GetSize(); ++i) {
    g_askedClasses.emplace_back(entities[i], kernelClass);
    ZEM::Array<int> one;
    one.Add(entities[i] + 1000);
    alternates.Add(one);
  }
}

}  // namespace

TEST_F(FaceChangeRecordsTest, PatchEntitiesAreMappedToAlternatesUnderTheirOwnClass) {
  // A face, an edge and a vertex of one block give three different kernel classes, so asking for
  // all of them under a single class would show up in the log.
  const LX_TAG_t block = fx::Block();
  const int32_t face = fx::Faces(block).at(0);
  const int32_t edge = fx::Edges(block).at(0);
  const int32_t vertex = fx::Vertices(block).at(0);
  KWM_FACE_change_patch_o_s* source = KWMFaceChangeData::NewPatchOptions();
  source->n_matches = 3;
  source->model_entities = new int[3]{41, 42, 43};
  source->sheet_entities = new int[3]{face, edge, vertex};
  // The log is a global and outlives a test, so it is emptied before the callback can add to it.
  g_askedClasses.clear();
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&RecordAskedClass);
  KWM_FACE_change_patch_o_s copy{};
  KWMFaceChangeData::CopyPatchOptions(copy, *source);
  // The callback is static state shared with other tests. It is removed before the first ASSERT,
  // which could otherwise leave the test with the callback still set.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  const std::vector<std::pair<int, int>> expected = {
      {face, LX_CLASS_face}, {edge, LX_CLASS_edge}, {vertex, LX_CLASS_vertex}};
  // Exactly three entries, in the order of the sheet entities. This also shows that the host is
  // not asked about the model entities 41, 42 and 43, which are copied unchanged.
  EXPECT_EQ(g_askedClasses, expected);
  ASSERT_EQ(copy.n_matches, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(copy.sheet_entities[i], source->sheet_entities[i] + 1000) << "the single alternate";
    EXPECT_EQ(copy.model_entities[i], source->model_entities[i]);
  }
  // No record owns these options, so the test frees them itself. The copy is a local struct and
  // gives up only its arrays; the source was allocated, so its arrays go first and then the
  // struct.
  delete[] copy.sheet_entities;
  delete[] copy.model_entities;
  delete[] source->sheet_entities;
  delete[] source->model_entities;
  delete source;
}

TEST_F(FaceChangeRecordsTest, CopiedTransformGoesWithTheCopy) {
  KWMFaceChangeData* scale = KWMFaceChangeData::Create(*m_changer);
  ASSERT_TRUE(KWMFaceChangeData::GenerateDragScaleValueOperation(scale, 2.0, Vec(0, 0, 0)));
  // Kept outside the inner block so that the tag can still be looked up after the copy that owned
  // it is gone.
  int own = 0;
  {
    const KWMFaceChangeData copy(*scale);
    own = copy.GetFaceChange().data.transform.transform;
    ASSERT_TRUE(Lx().EntityIs(own));
  }
  EXPECT_FALSE(Lx().EntityIs(own)) << "no kernel transform piles up per copy";
  EXPECT_TRUE(Lx().EntityIs(scale->GetFaceChange().data.transform.transform));
  double matrix[4][4];
  scale->GetEntityChange().GetTransform(matrix);
  // The filler writes to two places: the face change that goes to the toolkit, and the entity
  // change that notes what was done to the face.
  EXPECT_TRUE(scale->GetEntityChange().transformed);
  EXPECT_EQ(scale->GetType(), KWMFaceChangeTypeDragScaleValue);
  EXPECT_EQ(scale->GetReplacementSurface(), 0) << "a transform has no replacement surface";
}

TEST_F(FaceChangeRecordsTest, MarksFillersAndZeroCounts) {
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*m_changer);
  EXPECT_EQ(operation->GetType(), KWMFaceChangeTypeUnset);
  EXPECT_EQ(operation->GetKind(), KWMFaceChangeKindNone);
  operation->SetIsFromZEMOperation(true);
  operation->SetIsFromZEMOperation(false);
  EXPECT_TRUE(operation->GetIsFromZEMOperation()) << "the mark is sticky";

  // A filler on a record of another kind frees the old kind's record by its own layout first.
  KWM_FACE_change_patch_o_s* patch = KWMFaceChangeData::NewPatchOptions();
  patch->n_matches = 1;
  patch->model_entities = new int[1]{1};
  patch->sheet_entities = new int[1]{2};
  // Kind and options are set together because the next filler uses the old kind to decide how to
  // free the old options.
  operation->GetFaceChange().kind = KWMFaceChangeKindPatch;
  operation->GetFaceChange().options = patch;
  // The first call replaces the patch record, the second replaces a record of its own kind, so
  // both ways of freeing are covered. A null blend unit is accepted, and the last argument selects
  // the flagged type.
  KWMFaceChangeData::GenerateBlendDataOperation(operation, nullptr, 5.0, 0.0, true);
  KWMFaceChangeData::GenerateBlendDataOperation(operation, nullptr, 5.0, 0.0, true);
  EXPECT_EQ(operation->GetType(), KWMFaceChangeTypeBlendFlagged);
  const auto* blend =
      static_cast<const KWM_FACE_change_blend_o_s*>(operation->GetFaceChange().options);
  EXPECT_EQ(blend->radius, 0.0);
  EXPECT_EQ(blend->cross_section, 50621);
  EXPECT_TRUE(operation->GetEntityChange().reblended);
  // A plain difference would give 0 - 5 = -5; a new radius of 0 is a special case that records no
  // change, while the initial radius of 5 is still kept.
  EXPECT_EQ(operation->GetEntityChange().reblendRadiusChange, 0.0) << "new radius 0 records 0";
  EXPECT_EQ(operation->GetEntityChange().reblendInitialRadius, 5.0);

  KWMFaceChangeData::GenerateDependentOffsetDataOperation(operation, 3.0, KWM_alignment_opposed_c,
                                                          9, KWMFaceChangeTypeDependentOffset);
  const auto* offset =
      static_cast<const KWM_FACE_change_offset_o_s*>(operation->GetFaceChange().options);
  // An opposed alignment flips the sign of the distance on its way into the record: 3.0 is stored
  // as -3.0.
  EXPECT_EQ(operation->GetFaceChange().data.offset.distance, -3.0);
  EXPECT_EQ(offset->reference_face, 9);
  EXPECT_EQ(offset->step_token, 51080);
  EXPECT_TRUE(operation->GetEntityChange().offsetChanged);

  // Has options but no references, the case where duplicating must leave the pointer null and not
  // allocate an empty array.
  KWMFaceChangeData* taper = KWMFaceChangeData::Create(*m_changer);
  taper->GetFaceChange().kind = KWMFaceChangeKindTaper;
  taper->GetFaceChange().options = KWMFaceChangeData::NewTaperOptions();
  KWMFaceChangeData* duplicate = KWMFaceChangeData::DuplicateOperation(*m_changer, taper);
  EXPECT_EQ(duplicate->GetFaceChange().data.taper.references, nullptr);
  EXPECT_EQ(KWMFaceChangeData::DuplicateOperation(*m_changer, nullptr), nullptr);

  // A null chamfer unit still yields a typed record, and its options have the blend layout, hence
  // the cast below.
  KWMFaceChangeData* chamfer =
      KWMFaceChangeData::CreateDependentChamferOperation(*m_changer, false, nullptr);
  EXPECT_EQ(chamfer->GetType(), KWMFaceChangeTypeDependentChamfer);
  EXPECT_EQ(static_cast<const KWM_FACE_change_blend_o_s*>(chamfer->GetFaceChange().options)
                ->cross_section,
            50623);
}

TEST_F(FaceChangeRecordsTest, DependentOffsetOfAnOffsetChamferKeepsTheFarFaceAtItsDistance) {
  const LX_TAG_t plain = fx::Block(10, 20, 30);
  const LX_TAG_t boss = fx::BlockWithBoss(10, 20, 30, 3, 4);
  // One case per row. In the plain block the top at z = 30 and the bottom at z = 0 face opposite
  // ways, 30 apart. On the boss, its top at z = 34 and the block's top at z = 30 face the same
  // way, 4 apart. The last row repeats the first with the other configuration, which makes no
  // operation.
  struct Row {
    LX_TAG_t chamferFace;
    LX_TAG_t farFace;
    ChamferDataUnit::OffsetChamferConfigurationType code;
    bool made;
    int side;
    double stored;
  } rows[] = {
      {kwmtest::FaceNear(plain, 5, 10, 30), kwmtest::FaceNear(plain, 5, 10, 0),
       ChamferDataUnit::OffsetChamferConfigurationSecond, true, KWM_alignment_opposed_c, 30.0},
      {kwmtest::FaceNear(boss, 5, 10, 34), kwmtest::FaceNear(boss, 5, 10, 30),
       ChamferDataUnit::OffsetChamferConfigurationSecond, true, KWM_alignment_aligned_c, 4.0},
      {kwmtest::FaceNear(plain, 5, 10, 30), kwmtest::FaceNear(plain, 5, 10, 0),
       ChamferDataUnit::OffsetChamferConfigurationFirst, false, 0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.side);
    ASSERT_NE(row.chamferFace, 0);
    ASSERT_NE(row.farFace, 0);
    // Declared before the chamfer, which is given its address, so that it outlives the chamfer.
    ChamferDataUnit partner;
    partner.SetChamferEntity(row.farFace);
    ChamferDataUnit chamfer;
    chamfer.SetChamferEntity(row.chamferFace);
    chamfer.SetOffsetChamferConfiguration(row.code, row.farFace, &partner);
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> operations;
    std::map<int32_t, std::set<int32_t>> dependents;
    // The changer keeps the records of earlier rows, so a row that makes nothing is checked
    // against this count and not against zero.
    const size_t before = m_changer->GetOperations().size();
    KWMFaceChangeData::CreateDependentOffsetChamferOperation(*m_changer, 0, &chamfer, faces,
                                                             operations, dependents);
    if (!row.made) {
      EXPECT_TRUE(faces.empty() && operations.empty() && dependents.empty());
      EXPECT_EQ(m_changer->GetOperations().size(), before);
      continue;
    }
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(faces, std::vector<int32_t>{row.farFace});
    // The map runs from the face that drives the change to the faces that follow it. If the key
    // were missing, the lookup would add an empty set and the comparison would fail.
    EXPECT_EQ(dependents[row.chamferFace], std::set<int32_t>{row.farFace});
    const KWM_FACE_change_s& change = operations[0]->GetFaceChange();
    EXPECT_EQ(change.kind, KWMFaceChangeKindOffset);
    EXPECT_NEAR(change.data.offset.distance, row.stored, 1e-9);
    const auto* options = static_cast<const KWM_FACE_change_offset_o_s*>(change.options);
    EXPECT_EQ(options->side, row.side);
    EXPECT_EQ(options->reference_face, row.chamferFace);
    EXPECT_EQ(operations[0]->GetType(), KWMFaceChangeTypeDependentOffset);
  }
}

// Records the engine builds, handed to the toolkit as they stand.
TEST_F(FaceChangeRecordsTest, MirroredRecordsMoveAndReplaceABlockSide) {
  struct Row {
    bool replace;
    double volume;
  } rows[] = {{false, 95.0 * 60 * 40}, {true, 105.0 * 60 * 40}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.replace);
    const LX_TAG_t block = fx::Block(100, 60, 40);
    // The side at x = 100, whose position alone sets the length of the block: at 95 the volume is
    // 228000, at 105 it is 252000.
    const int side = kwmtest::FaceNear(block, 100, 30, 20);
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*m_changer);
    if (row.replace) {
      // The side's plane mirrored in x = 102.5 lands on x = 105, facing the other way.
      ASSERT_TRUE(KWMFaceChangeData::GenerateMirrorSymmetryReplaceOperation(
          operation, Lx().TopolAskGeometry(side), 0, Vec(102.5, 0, 0), Dir::XAxis()));
      EXPECT_NE(operation->GetReplacementSurface(), 0);
    } else {
      // A move by +5 mirrored in a plane normal to x moves by -5.
      ASSERT_TRUE(KWMFaceChangeData::GenerateMirrorSymmetryTransformOperation(
          operation, kwmtest::Translation(5, 0, 0), Vec(50, 0, 0), Dir::XAxis()));
      double matrix[4][4];
      operation->GetEntityChange().GetTransform(matrix);
      // The translation sits in the last column of the matrix, so row 0, column 3 is the move
      // along x.
      EXPECT_NEAR(matrix[0][3], -5.0, 1e-12);
    }
    kwmtest::ChangeCall call;
    call.Add(side, operation->GetFaceChange());
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(kwmtest::Valid(block));
    EXPECT_NEAR(kwmtest::Volume(block), row.volume, 1e-6);
    // Dividing the volume by the 60 x 40 section gives the new x of the side, 95 or 105. The face
    // found there must have the same tag as before, so the side was changed in place and not
    // exchanged for a new face.
    EXPECT_EQ(kwmtest::FaceNear(block, row.volume / (60 * 40), 30, 20), side);
  }
}

TEST_F(FaceChangeRecordsTest, TangentContactAngleBetweenPlanesAndCylinders) {
  // The cylinder has radius 2 about z. The floor touches it at (0, -2) and the wall at (2, 0), a
  // quarter turn apart. The outside cylinder, centred 5 away with radius 3 (2 + 3 = 5), touches it
  // at (-2, 0), half a turn from the wall.
  const GeometryData cylinder = GeometryData::CreateCylinder(Vec(0, 0, 0), Dir::ZAxis(), 2.0);
  const GeometryData floor = GeometryData::CreatePlane(Vec(0, -2, 0), Dir(0, 1, 0));
  const GeometryData wall = GeometryData::CreatePlane(Vec(2, 0, 0), Dir(1, 0, 0));
  const GeometryData outside = GeometryData::CreateCylinder(Vec(-5, 0, 0), Dir::ZAxis(), 3.0);
  const GeometryData cone = GeometryData::CreateCone(Vec(2, 0, 0), Dir::ZAxis(), 1.0, 0.3);
  const GeometryData apart = GeometryData::CreatePlane(Vec(3, 0, 0), Dir(1, 0, 0));
  double angle = -1.0;
  ASSERT_TRUE(ComputeTangentContactAngle(cylinder, floor, wall, angle));
  EXPECT_NEAR(angle, M_PI / 2, 1e-12) << "from -y to +x about +z";
  ASSERT_TRUE(ComputeTangentContactAngle(cylinder, wall, outside, angle));
  EXPECT_NEAR(angle, M_PI, 1e-12);
  // Reset because the calls above wrote to it; the final check then shows that a failed call
  // leaves the angle alone.
  angle = -1.0;
  EXPECT_FALSE(ComputeTangentContactAngle(cylinder, floor, cone, angle));
  // The plane at x = 3 lies beyond the radius of 2, so there is no contact to measure from.
  EXPECT_FALSE(ComputeTangentContactAngle(cylinder, apart, floor, angle));
  EXPECT_EQ(angle, -1.0);

  std::map<int32_t, std::set<int32_t>> equivalent;
  // Each face of a group gains the whole group, itself included, but groups are not merged through
  // a shared face: 2 ends with {1, 2, 3}, while 1 does not learn of 3, nor 3 of 1.
  AddEquivalentFaceGroup(equivalent, {1, 2});
  AddEquivalentFaceGroup(equivalent, {2, 3});
  EXPECT_EQ(equivalent[1], (std::set<int32_t>{1, 2}));
  EXPECT_EQ(equivalent[2], (std::set<int32_t>{1, 2, 3}));
  EXPECT_EQ(equivalent[3], (std::set<int32_t>{2, 3}));
}

}  // namespace
