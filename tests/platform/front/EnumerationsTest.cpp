// Enumeration values against the published text tables.
#include <gtest/gtest.h>
#include <zem/EnumTraits.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Here first and last are the values of the first and last rows in list order, not the smallest
// and largest. The count is of rows, so a value with two names counts twice.
struct Listed {
  int first = 0, last = 0, count = 0, defaultValue = 0;
  bool textTable = false;
  std::vector<std::pair<int, std::string>> rows;
};

// The list as every reader of EnumList.inc sees it.
std::map<std::string, Listed> ReadList() {
  std::map<std::string, Listed> list;
// The BEGIN macro opens a block that the END macro closes, so each enumeration has its own l and
// every BEGIN in the list needs its END. All of these macros must be defined before the include
// below.
#define ZEM_ENUM_BEGIN(E, D) \
  {                          \
    Listed& l = list[#E];    \
    l.textTable = true;      \
    l.defaultValue = D;
// The value goes into first only while rows is still empty, so that test has to come before the
// row is added. Each later row overwrites last, which ends up as the value of the final row.
#define ZEM_ENUM_VALUE(E, V, N)    \
  if (l.rows.empty()) l.first = V; \
  l.last = V;                      \
  l.rows.emplace_back(V, #N);      \
  l.count = static_cast<int>(l.rows.size());
#define ZEM_ENUM_END(E) }
// Leaves textTable false, which keeps these enumerations out of the count of text tables and out
// of the naming test.
#define ZEM_PLAIN_BEGIN(E, D) \
  {                           \
    Listed& l = list[#E];     \
    l.defaultValue = D;
// Rows are recorded alike for both kinds of enumeration; only the BEGIN macros differ.
#define ZEM_PLAIN_VALUE(E, V, N) ZEM_ENUM_VALUE(E, V, N)
#define ZEM_PLAIN_END(E) }
#include <zem/EnumList.inc>
  return list;
}

// The count is listed separately because first and last do not determine it. ObjectType has 75
// rows for values 0 to 71, so some values have more than one name, and Version has just 92 rows
// between 1 and 1503.
struct Expected {
  const char* name;
  int first, last, count, defaultValue;
};

// Name, first value, last value, number of rows, default.
const Expected kTextTables[] = {
    {"AlignmentType", 0, 2, 3, 0},
    {"AutoIgnoreSelectedBoundaryBlendsType", 0, 1, 2, 0},
    {"AxisLockingMode", 0, 1, 2, 0},
    {"BlendConvexityType", 0, 2, 3, 0},
    {"BlendCrossSectionType", 0, 0, 1, 0},
    {"BlendOrientationType", 0, 2, 3, 0},
    {"BlendParameterType", 0, 1, 2, 0},
    {"BlendRadiusChangeBehaviourAutomaticType", 0, 1, 2, 0},
    {"BlendRecognitionMethod", 1, 2, 2, 1},
    {"BlendTippingPositionType", 0, 1, 2, 0},
    {"BodyPersistentDataType", 0, 4, 5, 0},
    {"BoundaryMatchType", 0, 1, 2, 0},
    {"ChamferType", 0, 3, 4, 0},
    {"ConfigureAlgorithm", 1, 2, 2, 1},
    {"ConfigureRuleBehaviourType", 0, 2, 3, 0},
    {"ConnectorAxisType", 0, 4, 5, 1},
    {"CoordinateSystemConstrainingType", 0, 2, 3, 0},
    {"CornerType", 0, 3, 4, 0},
    {"CreateFoundDataType", 0, 1, 2, 0},
    {"CutOptionsHealAction", 1, 2, 2, 1},
    {"DeleteFacesOptionsHealAction", 1, 5, 5, 1},
    {"DeleteProfileEdgesOptionsHealAction", 0, 2, 3, 0},
    {"DiscoveredCPFUpdateBehaviourType", 1, 2, 2, 2},
    {"EdgeChangeMethodType", 0, 3, 4, 0},
    {"EquivalenceClassType", 0, 5, 6, 0},
    {"FacePatternSpacingBehaviourType", 0, 2, 3, 0},
    {"FeatureLabelVariationalType", 0, 1, 2, 0},
    {"FeatureType", 0, 5, 6, 1},
    {"FindGeometricMirrorsMode", 0, 2, 3, 0},
    {"FindGeometricSlotdogsType", 0, 1, 2, 0},
    {"FindGeometryType", 0, 13, 14, 0},
    {"FindRectangularPatternOccurrencesType", 0, 3, 4, 0},
    {"FindRelationType", 0, 9, 10, 0},
    {"FoundDataState", 0, 1, 2, 0},
    {"FoundDataType", 0, 7, 8, 0},
    {"GeometricFindAlgorithm", 1, 3, 3, 2},
    {"GeometricFindGeometryType", 0, 10, 11, 0},
    {"GeometricFindLevel", 0, 3, 4, 0},
    {"GeometricFindRelationshipType", 0, 15, 16, 0},
    {"GrowFaceType", 1, 5, 5, 1},
    {"IdentifyBlendsOptimiseChainType", 0, 1, 2, 0},
    {"ObjectType", 0, 71, 75, 0},
    {"OffsetDominanceType", 1, 4, 4, 1},
    {"OrthoLockingMode", 1, 4, 4, 3},
    {"PasteType", 0, 2, 3, 0},
    {"PatternBehaviourType", 0, 1, 2, 0},
    {"PreviewMode", 0, 2, 3, 0},
    {"ProfileSolverType", 0, 1, 2, 1},
    {"ReferenceBehaviour", 1, 2, 2, 1},
    {"ReferenceHelpDataType", 0, 3, 4, 0},
    {"ReferenceSubtype", 0, 2, 3, 0},
    {"RelationEndBehaviourType", 0, 2, 3, 0},
    {"RelationSubtype", 0, 2, 3, 0},
    {"RelationType", 0, 20, 21, 17},
    {"RepairDistantClashMode", 0, 1, 2, 0},
    {"ReplaceEdgesUseType", 1, 3, 3, 1},
    {"ReplaceMergeType", 1, 3, 3, 1},
    {"RuleState", 0, 1, 2, 0},
    {"RuleType", 0, 16, 17, 0},
    {"SelfSymmetricBehaviourType", 0, 1, 2, 0},
    {"ShellLikeMode", 1, 2, 2, 1},
    {"ShellLocalFaceType", 0, 2, 3, 0},
    {"ShellType", 1, 3, 3, 1},
    {"SolutionDataMode", 0, 1, 2, 0},
    {"StaggerType", 1, 3, 3, 1},
    {"StepFaceType", 0, 4, 5, 0},
    {"StructureObjectBehaviourType", 0, 2, 3, 0},
    {"TaperLaminarEdgeType", 1, 2, 2, 1},
    {"TaperMethodType", 1, 5, 5, 1},
    {"TaperStepFaceType", 0, 2, 3, 0},
    {"UpdateMethod", 0, 3, 4, 0},
    {"UpdateSteppingMode", 0, 1, 2, 0},
    {"Version", 1, 1503, 92, 1503},
};

TEST(Enumerations, TextTableEnumerationsMatchPublishedValues) {
  const auto list = ReadList();
  int withTable = 0;
  for (const auto& [name, l] : list) withTable += l.textTable ? 1 : 0;
  // The expected table has 73 rows too. The loop below finds each of them in the list, and this
  // count catches an enumeration that the list has in addition. A new text table therefore needs
  // both a row and a higher number here.
  EXPECT_EQ(withTable, 73);
  for (const Expected& e : kTextTables) {
    SCOPED_TRACE(e.name);
    auto it = list.find(e.name);
    // Stops the test here, as the checks below dereference the iterator.
    ASSERT_NE(it, list.end());
    EXPECT_TRUE(it->second.textTable);
    EXPECT_EQ(it->second.first, e.first);
    EXPECT_EQ(it->second.last, e.last);
    EXPECT_EQ(it->second.count, e.count);
    EXPECT_EQ(it->second.defaultValue, e.defaultValue);
  }
}

TEST(Enumerations, MembersCountUpAndTextsCarryTheEnumerationName) {
  for (const auto& [name, l] : ReadList()) {
    // ObjectType repeats values for its second names and Version jumps between numbers, so neither
    // counts up by one. Plain enumerations are passed over as they have no text table.
    if (!l.textTable || name == "ObjectType" || name == "Version") continue;
    SCOPED_TRACE(name);
    // The members of StepFaceType are named without the word Type, as in
    // StepFaceOnSmoothNonSiteEdges.
    const std::string prefix = name == "StepFaceType" ? "StepFace" : name;
    for (std::size_t i = 0; i < l.rows.size(); ++i) {
      // Values have to be contiguous from the first one: GrowFaceType starts at 1, so its fifth
      // row must be 5.
      EXPECT_EQ(l.rows[i].first, l.first + static_cast<int>(i));
      // Searching backwards from position 0 can match only at the start, so this tests for the
      // prefix; a name without it gives npos.
      EXPECT_EQ(l.rows[i].second.rfind(prefix, 0), 0u) << l.rows[i].second;
    }
  }
}

TEST(Enumerations, ObjectTypeSecondNamesAndVersionRows) {
  // Two names for one value are intended here, which is why the order of the rows matters for the
  // text: the lookup below gives the name listed first.
  EXPECT_EQ(ZEM::ObjectTypeUserDefinedFacePattern, ZEM::ObjectTypeUserDefinedPattern);
  EXPECT_EQ(ZEM::ObjectTypeRectangularFacePattern, 16);
  EXPECT_EQ(ZEM::ObjectTypeCircularFacePattern, 17);
  EXPECT_EQ(ZEM::ObjectTypeCheckOptionsTag, 71);
  // The first row of a value gives its text.
  EXPECT_STREQ(ZEM::EnumText(ZEM::ObjectTypeRectangularFacePattern),
               "ObjectTypeRectangularPattern");
  // A value outside the enumeration gives an empty string rather than null, so callers can print
  // the answer without a test.
  EXPECT_STREQ(ZEM::EnumText(static_cast<ZEM::AlignmentType>(99)), "");

  std::set<int> versions;
  // The set drops duplicates, so 92 distinct values against the 92 rows expected in the table
  // above mean that no version number is listed twice.
  for (const auto& row : ZEM::EnumTraits<ZEM::Version>::Rows) versions.insert(row.value);
  EXPECT_EQ(versions.size(), 92u);
  for (int v : {1, 2, 201, 1407, 1503}) EXPECT_EQ(versions.count(v), 1u) << v;
  // No version may lie between 900 and 999, a range that the first and last values alone would not
  // rule out.
  for (int v : versions) EXPECT_FALSE(v >= 900 && v < 1000) << v;
  EXPECT_STREQ(ZEM::EnumText(ZEM::Version_01_02), "Version_01_02");
  EXPECT_EQ(ZEM::Version_14_05, 1405);
  EXPECT_EQ(ZEM::EnumTraits<ZEM::Version>::Default, ZEM::Version_15_03);
}

TEST(Enumerations, NamedMembersAndNumbersTheEngineUses) {
  EXPECT_EQ(ZEM::RelationTypeRigid, 18);
  // The default is the member with value 17 in the table above, the one just before
  // RelationTypeRigid.
  EXPECT_EQ(ZEM::EnumTraits<ZEM::RelationType>::Default, ZEM::RelationTypeFixed);
  EXPECT_EQ(ZEM::ConfigureAlgorithm2, 2);
  EXPECT_EQ(ZEM::ProfileSolverType3D, 1);
  EXPECT_EQ(ZEM::StepFaceOnSmoothNonSiteEdges, 4);
  EXPECT_EQ(ZEM::GeometricFindRelationshipTypeMax, 15);
  EXPECT_EQ(ZEM::FoundDataStateRelax, 1);
  EXPECT_EQ(ZEM::CodePositionFrameEntered, 47);
  EXPECT_EQ(ZEM::CodePositionCloneGraphMatch, 49);
  EXPECT_EQ(ZEM::ResultTypeAborted, 91);
  EXPECT_EQ(ZEM::UpdateStatusModelChanged, 3);
  EXPECT_EQ(ZEM::OperationTypePreviewConfigure, 22);
  EXPECT_EQ(ZEM::ClashCallbackBehaviourDefault, 6);
  // Entry points receive the result through a pointer, so front and engine must agree on its
  // width.
  EXPECT_EQ(sizeof(ZEM::ResultType), 4u);
  // A code this large has to survive the conversion both ways, which a narrower underlying type
  // would not allow.
  EXPECT_EQ(static_cast<int>(static_cast<ZEM::ResultType>(18550)), 18550);
  EXPECT_STREQ(ZEM::RelationTypeToString(ZEM::RelationTypeRigid), "RelationTypeRigid");
  EXPECT_STREQ(ZEM::RuleTypeToString(ZEM::RuleTypeDoNotSlide), "RuleTypeDoNotSlide");
  EXPECT_STREQ(
      ZEM::FacePatternSpacingBehaviourTypeToString(ZEM::FacePatternSpacingBehaviourTypeChange),
      "FacePatternSpacingBehaviourTypeChange");
  EXPECT_STREQ(ZEM::PatternShapeToString(ZEM::PatternShapeCircularRadial),
               "PatternShapeCircularRadial");
  // A value below the range gives an empty string too, as one above it does in the test before.
  EXPECT_STREQ(ZEM::RelationTypeToString(static_cast<ZEM::RelationType>(-1)), "");
}

}  // namespace
