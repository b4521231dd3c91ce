// The toolkit call frame: versions per interface version and the environment override, the one
// error table, the code conversions, the unguarded wrappers and their journal brackets.
#include <cstdlib>

#include "ToolkitTestSupport.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using ZEMUNIT015::KWMUtils;
using namespace zem::fixtures;

// Lets the tests pass plain numbers, including values such as 0 and -4 that lie below the lowest
// table row.
ZEM::Version V(int value) { return static_cast<ZEM::Version>(value); }

// The variable has to be cleared before the first ToolkitVersion call in the process, since a
// setting read once would hold for every row. The table does not rise steadily: 1499 gives 290000
// while the older 1306 gives 290100, so rows must not be merged or filled in by assuming an order.
TEST(ToolkitVersion, FollowsTheTableWithoutOverride) {
  ::unsetenv("ZEM_DEBUG_KWM_VERSION");
  const struct {
    int api;
    int toolkit;
  } cases[] = {{1503, 300004}, {1502, 300004}, {1501, 300000}, {1499, 290000}, {1306, 290100},
               {1305, 290100}, {1303, 290000}, {1300, 280100}, {1200, 280000}, {1000, 260000},
               {800, 70000},   {703, 60001},   {700, 60000},   {401, 30100},   {299, 10300},
               {201, 10201},   {3, 10200},     {2, 10200},     {1, 10100},     {0, 0},
               {-4, 0}};
  for (const auto& c : cases) EXPECT_EQ(KWMUtils::ToolkitVersion(V(c.api)), c.toolkit) << c.api;
}

// The override is read once per process, so each setting runs in a process of its own.
class ToolkitVersionOverride : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(ToolkitVersionOverride, AppliesToEveryInterfaceVersion) {
  // In this style the child process runs the test program afresh, so it starts without an override
  // value already read by the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto [text, expected] = GetParam();
  // The child collects its checks in one flag and reports it through the exit code, because failed
  // expectations inside the child would not reach the parent. An expected value of -1 means that
  // no override applies: the three versions then give 300004, 60000 and 10100 from the table.
  EXPECT_EXIT(
      {
        ::setenv("ZEM_DEBUG_KWM_VERSION", text, 1);
        bool ok = KWMUtils::ToolkitVersion(V(1503)) == (expected == -1 ? 300004 : expected) &&
                  KWMUtils::ToolkitVersion(V(700)) == (expected == -1 ? 60000 : expected);
        // Read once: later changes have no effect.
        ::setenv("ZEM_DEBUG_KWM_VERSION", "12", 1);
        ok = ok && KWMUtils::ToolkitVersion(V(1)) == (expected == -1 ? 10100 : expected);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Leading blanks, a plus sign and trailing letters are tolerated, and a number that is too large
// stops at 2147483647. Text without digits counts as 0, which is a real override and replaces the
// table, while "-1" and the empty string leave the table in force.
INSTANTIATE_TEST_SUITE_P(Settings, ToolkitVersionOverride,
                         ::testing::Values(std::make_pair("270000", 270000),
                                           std::make_pair("  +270000xyz", 270000),
                                           std::make_pair("none", 0), std::make_pair("-1", -1),
                                           std::make_pair("", -1),
                                           std::make_pair("99999999999999", 2147483647)));

TEST(ResultFromKWMError, MapsThroughOneTable) {
  // Codes match exactly and not by range: 18028, 18502 and 18555 have results of their own, while
  // their neighbours 18029, 18501 and 18556 fall back to 5. So do -1 and 1; only 0 means success.
  const struct {
    int error;
    int result;
  } cases[] = {{0, 0},      {18048, 137}, {18001, 80}, {18028, 70}, {18502, 55},
               {18505, 52}, {18531, 62},  {18555, 96}, {18550, 5},  {18029, 5},
               {18501, 5},  {18556, 5},   {-1, 5},     {1, 5}};
  for (const auto& c : cases) EXPECT_EQ(KWMUtils::ResultFromKWMError(c.error), c.result) << c.error;
}

TEST(CodeConversions, OffsetsAndDominance) {
  EXPECT_EQ(KWMUtils::OffsetTypeFromKWM(51121), ZEM::AlignmentTypeAligned);
  EXPECT_EQ(KWMUtils::OffsetTypeFromKWM(51122), ZEM::AlignmentTypeOpposed);
  // The checked conversion is not the plain one with a guard added. The plain one reads 51122 as
  // Opposed; the checked one refuses 51122, leaves the output as it was, and takes 51120 as
  // Opposed instead.
  ZEM::AlignmentType type = ZEM::AlignmentTypeCurrent;
  EXPECT_FALSE(KWMUtils::OffsetTypeFromKWMChecked(51122, type));
  EXPECT_EQ(type, ZEM::AlignmentTypeCurrent);
  EXPECT_TRUE(KWMUtils::OffsetTypeFromKWMChecked(51120, type));
  EXPECT_EQ(type, ZEM::AlignmentTypeOpposed);
  EXPECT_EQ(KWMUtils::OffsetTypeToKWM(ZEM::AlignmentTypeCurrent), 51120);
  EXPECT_EQ(KWMUtils::OffsetTypeToKWM(ZEM::AlignmentTypeAligned), 51121);
  // The 7 must survive the refusal. Current is accepted by the plain conversion, which gives
  // 51120, but refused by the checked one, so the two cannot be exchanged freely.
  int32_t code = 7;
  EXPECT_FALSE(KWMUtils::OffsetTypeToKWMChecked(ZEM::AlignmentTypeCurrent, code));
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(KWMUtils::OffsetTypeToKWMChecked(ZEM::AlignmentTypeAligned, code));
  EXPECT_EQ(code, 51121);
  // Two different codes, 50504 and 50500, both become None, so the original code cannot be
  // recovered from the result.
  EXPECT_EQ(KWMUtils::OffsetRelationTypeFromKWM(50504), ZEM::OffsetDominanceTypeNone);
  EXPECT_EQ(KWMUtils::OffsetRelationTypeFromKWM(50500), ZEM::OffsetDominanceTypeNone);
  EXPECT_EQ(KWMUtils::OffsetRelationTypeFromKWM(50503), ZEM::OffsetDominanceTypeSymmetric);
}

TEST(CodeConversions, JointAxesRoundTripInTheirOwnOrder) {
  // Starts at 7 to show that the flag is written on success as well as on failure. Both 50663 and
  // 50660 give the default axis, so only the flag, 1 or 0, tells an unknown code from a real
  // default.
  int32_t error = 7;
  EXPECT_EQ(KWMUtils::JointAxisTypeFromKWM(50663, &error), ZEM::ConnectorAxisTypeDefault);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(KWMUtils::JointAxisTypeFromKWM(50660, &error), ZEM::ConnectorAxisTypeDefault);
  EXPECT_EQ(error, 0);
  // Valid axis values run from 0 to 4. The 5 gives the default's code 50660 with the flag set, and
  // the calls below leave the flag out altogether.
  EXPECT_EQ(KWMUtils::JointAxisTypeToKWM(static_cast<ZEM::ConnectorAxisType>(5), &error), 50660);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(KWMUtils::JointAxisTypeToKWM(ZEM::ConnectorAxisTypeInsidePlusOffset), 50664);
  EXPECT_EQ(KWMUtils::JointAxisTypeToKWM(ZEM::ConnectorAxisTypeOutside), 50662);
  // Goes through all five axis values and back. A wrong pairing in either direction would show
  // here even if the single checks above still passed.
  for (int value = 0; value < 5; ++value) {
    const auto axis = static_cast<ZEM::ConnectorAxisType>(value);
    EXPECT_EQ(KWMUtils::JointAxisTypeFromKWM(KWMUtils::JointAxisTypeToKWM(axis), &error), axis);
    EXPECT_EQ(error, 0);
  }
}

class UnguardedCalls : public ToolkitTest {};

TEST_F(UnguardedCalls, ConstructionBodiesThroughTheToolkit) {
  const int body = Block();
  const int construction = Block(1, 1, 1, Vec(50, 0, 0));
  // The version is left at 0, and the wrapper writes the toolkit version into the caller's own
  // record. A record passed this way must therefore be writable.
  KWM_options_s options{1, 0};
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, body, construction, &options), 0);
  EXPECT_EQ(options.version, 300004);

  KWM_BODY_ask_construction_o_s ask{2, 0, 0, 1};
  int count = 0;
  int* bodies = nullptr;
  ASSERT_EQ(KWMUtils::BodyAskConstruction(kVersion, body, &ask, &count, &bodies), 0);
  EXPECT_EQ(ask.version, 300004);
  // Asserted, because the next line reads the first element of the array. The array belongs to the
  // caller, who gives it back with LX_MEMORY_free.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(bodies[0], construction);
  LX_MEMORY_free(bodies);

  KWM_logical_t answer = 0;
  int owner = 0;
  ASSERT_EQ(KWMUtils::BodyIsConstruction(kVersion, construction, nullptr, &answer, &owner), 0);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(owner, body);
  EXPECT_EQ(KWMUtils::BodyContractConstruction(kVersion, body, nullptr), 0);

  int status = 0;
  EXPECT_EQ(KWMUtils::BodyHasRelations(kVersion, body, nullptr, &status), 0);
  EXPECT_EQ(KWMUtils::BodyIsPasteTool(kVersion, body, nullptr, &answer), 0);
  EXPECT_EQ(answer, 0);
  // A dead tag: the toolkit's failure comes back unchanged.
  EXPECT_NE(KWMUtils::BodyIsConstruction(kVersion, 999999, nullptr, &answer, &owner), 0);
}

TEST_F(UnguardedCalls, ConstructionReferencesAndRejoin) {
  const int body = Block();
  const std::vector<int32_t> faces = Faces(body);
  // The result starts as ObjectNotFound and still holds that after the successful call below:
  // success does not write to it. Callers have to judge by the returned tag, where 0 means
  // failure, and read the result only then.
  ZEM::ResultType result = ZEM::ResultTypeObjectNotFound;
  EXPECT_EQ(KWMUtils::EntityMakeCref(kVersion, {}, 1, 2, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  const int cref = KWMUtils::EntityMakeCref(kVersion, {faces[0], faces[1]}, 1, 5, &result);
  EXPECT_NE(cref, 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(KWMUtils::EntityMakeCref(kVersion, {999999}, 1, 5, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // One body rejoins as itself; a failure answers no body.
  EXPECT_EQ(KWMUtils::BodyRejoin({body}), body);
  EXPECT_EQ(KWMUtils::BodyRejoin({999999}), 0);
}

TEST_F(UnguardedCalls, FaceCallsPassTheirRecords) {
  const int body = FilletedBlock();
  const std::vector<int32_t> faces = Faces(body);
  // The caller's format survives; the version always comes from the interface version.
  const KWM_options_s caller{2, 17};
  EXPECT_TRUE(KWMUtils::FaceRemoveShellRelations(kVersion, faces[0], &caller));
  EXPECT_TRUE(KWMUtils::FaceRemoveShellRelations(kVersion, faces[0], nullptr));
  EXPECT_FALSE(KWMUtils::FaceRemoveShellRelations(kVersion, 999999, nullptr));

  KWM_FACE_identify_blends_o_s options{4, 0, 50880, 1, 0, 1, 1, 1e-6, 51130};
  KWM_FACE_identify_blends_r_s result{};
  ASSERT_EQ(KWMUtils::FaceIdentifyBlendsRaw(kVersion, static_cast<int>(faces.size()), faces.data(),
                                            50600, &options, &result),
            0);
  EXPECT_EQ(options.version, 300004);
  EXPECT_GT(result.n_chains, 0);
  // Called after the chain count has been read, since it releases what the toolkit put into the
  // record.
  KWM_FACE_identify_blends_r_f(&result);

  int n1 = 0, n2 = 0;
  // The pointers must start as null: the call is expected to fail, and the frees below may touch
  // only arrays that were really handed out.
  int *side1 = nullptr, *side2 = nullptr;
  double thickness = 0;
  const int code = KWMUtils::FaceFindShellSides(kVersion, faces[0], nullptr, &n1, &side1, &n2,
                                                &side2, &thickness);
  if (side1) LX_MEMORY_free(side1);
  if (side2) LX_MEMORY_free(side2);
  EXPECT_NE(code, 0) << "a block face has no shell sides";

  KWM_ENTITY_remove_relation_o_s remove{1, 0, {}};
  EXPECT_EQ(KWMUtils::EntityRemoveRelation(kVersion, faces[0], 50942, &remove), 0);
  EXPECT_NE(KWMUtils::EntityRemoveRelation(kVersion, 999999, 50942, &remove), 0);
  EXPECT_EQ(remove.version, 300004);
  EXPECT_NE(KWMUtils::EdgeSetEdgeOffset(kVersion, 999999, faces[0], 1.0, nullptr), 0);
  KWM_BODY_extract_relations_o_s extract{4, 0, 1, 0, nullptr};
  // These wrappers give the toolkit's own code, 0 for success, unlike ExtractRelations and
  // RestoreRelations of ZEMBody, whose answers are 1 and 2.
  EXPECT_EQ(KWMUtils::BodyExtractRelations(kVersion, body, &extract), 0);
  EXPECT_EQ(KWMUtils::BodyRestoreRelations(kVersion, body, nullptr), 0);
  // Two neighbouring faces are no offsets of each other: the toolkit's code comes back.
  KWM_offset_record_s record{1, faces.data(), 1, faces.data() + 1, 1.0, 50501};
  EXPECT_EQ(KWMUtils::BodyMakeOffset(kVersion, body, 1, &record, nullptr), KWM_ERROR_topology);
  // Blend unders without blend data: the toolkit's own refusal comes back.
  int built = 0;
  int* builtFaces = nullptr;
  EXPECT_EQ(KWMUtils::FaceMakeBlendUnders(kVersion, 1, faces.data(), nullptr, nullptr, &built,
                                          &builtFaces, nullptr),
            KWM_ERROR_bad_input);
}

TEST_F(UnguardedCalls, JournalBracketsAlwaysOrWhenVerbose) {
  const int body = Block();
  JournalBrackets journal;
  KWM_logical_t answer = 0;
  int owner = 0;
  KWMUtils::BodyIsConstruction(kVersion, body, nullptr, &answer, &owner);
  int count = 0;
  int* bodies = nullptr;
  KWMUtils::BodyAskConstruction(kVersion, body, nullptr, &count, &bodies);
  // Two calls have been made and none is bracketed, because verbose journalling is off. The
  // contraction that follows is bracketed regardless and brings the count to 1.
  EXPECT_EQ(journal.Count(), 0) << "verbose-only calls are not bracketed by default";
  KWMUtils::BodyContractConstruction(kVersion, body, nullptr);
  EXPECT_EQ(journal.Count(), 1);
  EXPECT_TRUE(journal.FileExists("KWM_BODY_contract_constr", 0));
  // The switch is static and not tied to one call or body. The same query that left no trace above
  // now adds the second bracket, whose file carries number 1 where the first carried 0.
  ZEM::StaticData::SetVerbodyKWMJournalling(true);
  KWMUtils::BodyIsConstruction(kVersion, body, nullptr, &answer, &owner);
  EXPECT_EQ(journal.Count(), 2);
  EXPECT_TRUE(journal.FileExists("KWM_BODY_is_construction", 1));
}

}  // namespace
}  // namespace toolkittest
