#include <gtest/gtest.h>
#include <zem/EnumTraits.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/EnumTexts.h"

using namespace ZEMUNIT015;

namespace {

// The tables as the XML vocabulary fixes them: name, text prefix when it is not the name,
// first value, default, and the members' suffixes in order (values count up by one).
struct Expected {
  const char* name;
  const char* prefix;
  int32_t first;
  int32_t defaultValue;
  const char* suffixes;
};

const Expected ExpectedTables[] = {
    {"AlignmentType", nullptr, 0, 0, "Opposed Aligned Current"},
    {"AutoIgnoreSelectedBoundaryBlendsType", nullptr, 0, 0, "Off All"},
    {"AxisLockingMode", nullptr, 0, 0, "Off On"},
    {"BlendConvexityType", nullptr, 0, 0, "Any Concave Convex"},
    {"BlendCrossSectionType", nullptr, 0, 0, "Conic"},
    {"BlendOrientationType", nullptr, 0, 0, "InFront Behind Unknown"},
    {"BlendParameterType", nullptr, 0, 0, "FaceOffset None"},
    {"BlendRadiusChangeBehaviourAutomaticType", nullptr, 0, 0, "Off Algorithm1"},
    {"BlendRecognitionMethod", nullptr, 1, 1, "Normal InferConsumedUnders"},
    {"BlendTippingPositionType", nullptr, 0, 0, "Automatic Axis"},
    {"BodyPersistentDataType", nullptr, 0, 0, "Blend Chamfer Coincident Offset Paste"},
    {"BoundaryMatchType", nullptr, 0, 0, "Auto Exact"},
    {"ChamferType", nullptr, 0, 0, "FaceOffset EdgeOffset EdgeAngle Vertex"},
    {"ConfigureAlgorithm", nullptr, 1, 1, "1 2"},
    {"ConfigureRuleBehaviourType", nullptr, 0, 0,
     "DirectedDistance PlateConnector ThicknessFaceRigidity"},
    {"ConnectorAxisType", nullptr, 0, 1,
     "Default Inside InsidePlusOffset Outside OutsidePlusOffset"},
    {"CoordinateSystemConstrainingType", nullptr, 0, 0, "Free AxisLocking RigidToNCS"},
    {"CornerType", nullptr, 0, 0, "FixedGapSize DynamicGapSize FixedGapSizeWithOverlap Flared"},
    {"CreateFoundDataType", nullptr, 0, 0, "Relaxable All"},
    {"CutOptionsHealAction", nullptr, 1, 1, "Auto Laminar"},
    {"DeleteFacesOptionsHealAction", nullptr, 1, 1, "Auto No PlanarCap CapOnly Laminar"},
    {"DeleteProfileEdgesOptionsHealAction", nullptr, 0, 0, "Auto DoNotHeal LinearCapOnly"},
    {"DiscoveredCPFUpdateBehaviourType", nullptr, 1, 2, "Fail Remove"},
    {"EdgeChangeMethodType", nullptr, 0, 0, "Entity Swept Ruled Projected"},
    {"EquivalenceClassType", nullptr, 0, 0,
     "Identical SamePlane SameAxis SameCentre SameDirection SameShape"},
    {"FacePatternSpacingBehaviourType", nullptr, 0, 0, "Fixed FixedIfPossible Change"},
    {"FeatureLabelVariationalType", nullptr, 0, 0, "NotVariational RemainVariational"},
    {"FeatureType", nullptr, 0, 1, "None Simple SimpleRecreate ComplexRecreate Rigid Complex"},
    {"FindGeometricMirrorsMode", nullptr, 0, 0, "Off RelationshipBased ObjectBased"},
    {"FindGeometricSlotdogsType", nullptr, 0, 0, "Off Auto"},
    {"FindGeometryType", nullptr, 0, 0,
     "Plane CylinderFull CylinderPartial ConeFull ConePartial TorusMajorFull TorusMajorPartial "
     "TorusMinorFull TorusMinorPartial LinearEdge CircularEdge SphereFull SpherePartial Max"},
    {"FindRectangularPatternOccurrencesType", nullptr, 0, 0, "All None Corners CornersAndCentre"},
    {"FindRelationType", nullptr, 0, 0,
     "CoPlanar Concentric Parallel Perpendicular CoPlaxis Tangent TangentAtEdge Symmetric Similar "
     "Max"},
    {"FoundDataState", nullptr, 0, 0, "Apply Relax"},
    {"FoundDataType", nullptr, 0, 0,
     "Relation Shell Feature EquivalenceClass CoplaxisPlane Offset ChamferChain VirtualVertex"},
    {"GeometricFindAlgorithm", nullptr, 1, 2, "None RelationBased EquivalenceClassBased"},
    {"GeometricFindGeometryType", nullptr, 0, 0,
     "Plane Cylinder Cone Torus Sphere Line Circle Point BCurve Ellipse Max"},
    {"GeometricFindLevel", nullptr, 0, 0, "None One All NotSupported"},
    {"GeometricFindRelationshipType", nullptr, 0, 0,
     "Identical SamePlane SameAxis SameCentre SameDirection SameShape Perpendicular LiesOnPlane "
     "LiesOnAxis Coplaxis Symmetric Tangent TangentAtEdge Offset LiesOnEdge Max"},
    {"GrowFaceType", nullptr, 1, 1, "Auto Moving Fixed No Fail"},
    {"IdentifyBlendsOptimiseChainType", nullptr, 0, 0, "No ForDelete"},
    {"OffsetDominanceType", nullptr, 1, 1, "None First Second Symmetric"},
    {"OrthoLockingMode", nullptr, 1, 3, "Off LocalXYZ PrinciplePlanes LocalXYZRelationshipBased"},
    {"PasteType", nullptr, 0, 0, "Default Add Subtract"},
    {"PatternBehaviourType", nullptr, 0, 0, "Explicit Automatic"},
    {"PreviewMode", nullptr, 0, 0, "Off FailureOnly Always"},
    {"ProfileSolverType", nullptr, 0, 1, "2D 3D"},
    {"ReferenceBehaviour", nullptr, 1, 1, "Modelling Positioning"},
    {"ReferenceHelpDataType", nullptr, 0, 0, "None Position Parameter FixedParameter"},
    {"ReferenceSubtype", nullptr, 0, 0, "Boundary Centre Axis"},
    {"RelationEndBehaviourType", nullptr, 0, 0, "Moving PotentiallyFixed Fixed"},
    {"RelationSubtype", nullptr, 0, 0, "Boundary Centre Axis"},
    {"RelationType", nullptr, 0, 17,
     "Distance DirectedDistance Angle PlanarAngle HalfAngle Radius MinorRadius EqualRadius Similar "
     "Parallel Perpendicular Coincident Concentric Tangent Symmetric CoPlanar CoPlaxis Fixed Rigid "
     "MidPoint Offset"},
    {"RepairDistantClashMode", nullptr, 0, 0, "Off On"},
    {"ReplaceEdgesUseType", nullptr, 1, 1, "Attempt Yes Existing"},
    {"ReplaceMergeType", nullptr, 1, 1, "No In Out"},
    {"RuleState", nullptr, 0, 0, "Apply Relax"},
    {"RuleType", nullptr, 0, 0,
     "DoNotMove DoNotRotate RelativeAngle TranslateInDir MinimiseTranslation KeepRadius "
     "KeepMinorRadius KeepHalfAngle TreatAsBlend KeepCoincident KeepParallel KeepPlanarAngle "
     "KeepDistance KeepRigid KeepPerpendicular KeepPatternSpacing DoNotSlide"},
    {"SelfSymmetricBehaviourType", nullptr, 0, 0, "Automatic MergeIntoPositiveSide"},
    {"ShellLikeMode", nullptr, 1, 1, "Off IgnoreShellLikeConcentricCylinders"},
    {"ShellLocalFaceType", nullptr, 0, 0, "None Exclude Add"},
    {"ShellType", nullptr, 1, 1, "Inwards Outwards Symmetric"},
    {"SolutionDataMode", nullptr, 0, 0, "Off On"},
    {"StaggerType", nullptr, 1, 1, "None HalfOffset DimensionedOffset"},
    {"StepFaceType", "StepFace", 0, 0,
     "Off OnAllEdges OnSmoothEdges OnIfNotCoincident OnSmoothNonSiteEdges"},
    {"StructureObjectBehaviourType", nullptr, 0, 0, "AllRigid ChangeLeafShape ChangeSpacing"},
    {"TaperLaminarEdgeType", nullptr, 1, 1, "Normal Draw"},
    {"TaperMethodType", nullptr, 1, 1, "Curve Surface Isocline Offset Normal"},
    {"TaperStepFaceType", nullptr, 0, 0, "SmoothOnly Fail Off"},
    {"UpdateMethod", nullptr, 0, 0, "FaceChange AutomaticRecovery Automatic Multiple"},
    {"UpdateSteppingMode", nullptr, 0, 0, "FromStart Incremental"},
};

// ObjectType: 75 rows in stored order, the second names of 14, 16 and 17 after row 62.
const std::vector<std::pair<int32_t, const char*>> ObjectTypeRows = {
    {0, "Unknown"},
    {1, "Interaction"},
    {2, "Instance"},
    {3, "Reference"},
    {4, "Relation"},
    {5, "Feature"},
    {6, "MappingData"},
    {7, "ReorderBlendsOptions"},
    {8, "CutOptions"},
    {9, "CopyOptions"},
    {10, "DeleteFacesOptions"},
    {11, "ShellOptions"},
    {12, "PasteOptions"},
    {13, "OffsetFacesOptions"},
    {14, "UserDefinedPattern"},
    {15, "Section"},
    {16, "RectangularPattern"},
    {17, "CircularPattern"},
    {18, "FeatureProcedureData"},
    {19, "VirtualVertex"},
    {20, "Rule"},
    {21, "FoundData"},
    {22, "TaperOptions"},
    {23, "ReplaceOptions"},
    {24, "MakeFeatureOptions"},
    {25, "ReplaceFacesWithSheetOptions"},
    {26, "ExtractBodyPersistentDataOptions"},
    {27, "RestoreBodyPersistentDataOptions"},
    {28, "RemoveFaceShellPersistentDataOptions"},
    {29, "BodyIsPasteToolOptions"},
    {30, "MakeOffsetOptions"},
    {31, "PlateOptions"},
    {32, "ConnectorOptions"},
    {33, "IdentifyChamfersOptions"},
    {34, "EditChamfersOptions"},
    {35, "CoordinateSystem"},
    {36, "FeatureSetUndersOptions"},
    {37, "FeatureRestoreTopolsOptions"},
    {38, "RPFInformation"},
    {39, "CreateOffsetOptions"},
    {40, "FeatureRemoveTopolsOptions"},
    {41, "EquivalenceClass"},
    {42, "EquivalenceClassReference"},
    {43, "FoundDataMember"},
    {44, "MakeBlendsOptionsTag"},
    {45, "IdentifyBlendsOptionsTag"},
    {46, "DeleteBlendsOptionsTag"},
    {47, "SectionGenerateGeometryOptions"},
    {48, "IdentifyBlendsOptions"},
    {49, "BodyExpandConstructionBodiesOptions"},
    {50, "CoplaxisPlane"},
    {51, "FoundRelationshipInformation"},
    {52, "OperationGetMissedRelationshipsOptions"},
    {53, "Part"},
    {54, "SectionAddGeometryOptions"},
    {55, "BendConstruction"},
    {56, "FindGeometricHoleFeaturesOptions"},
    {57, "PlateConstruction"},
    {58, "Profile"},
    {59, "DeleteProfileEdgesOptions"},
    {60, "FeatureProcedureRecreateCallbackInformation"},
    {61, "FindOffsetClustersOptions"},
    {62, "FindGeometricChamfersOptions"},
    {14, "UserDefinedFacePattern"},
    {16, "RectangularFacePattern"},
    {17, "CircularFacePattern"},
    {63, "ContourFlange"},
    {64, "FindGeometricFeaturePatternsOptions"},
    {65, "StructureObject"},
    {66, "Corner"},
    {67, "FindGeometricCloneFeaturesOptions"},
    {68, "Mirror"},
    {69, "ThreeDSketch"},
    {70, "WrapCut"},
    {71, "CheckOptionsTag"},
};

using TextRows = std::vector<std::pair<int32_t, std::string>>;

TextRows Rows(int32_t first, const std::string& prefix, const char* suffixes) {
  TextRows rows;
  std::istringstream words(suffixes);
  for (std::string word; words >> word;) rows.push_back({first++, prefix + word});
  return rows;
}

TextRows VersionRows() {
  TextRows rows = {{1, "Version_01_02"}, {2, "Version_02_00"}};
  const std::pair<int32_t, int32_t> ranges[] = {
      {201, 204},   {300, 302},   {400, 404},   {500, 505},   {600, 609},   {700, 704},  {800, 810},
      {1000, 1009}, {1100, 1110}, {1200, 1204}, {1300, 1307}, {1400, 1407}, {1500, 1503}};
  for (const auto& [from, to] : ranges) {
    for (int32_t v = from; v <= to; ++v) {
      char text[32];
      std::snprintf(text, sizeof text, "Version_%02d_%02d", v / 100, v % 100);
      rows.push_back({v, text});
    }
  }
  return rows;
}

struct Table {
  const char* name;
  const EnumTextRow* rows;
  const char* enumName;
  int32_t frontDefault;
};

// Every table of the front's list.
std::vector<Table> AllTables() {
  std::vector<Table> tables;
#define ZEM_ENUM_BEGIN(E, D)                                 \
  tables.push_back({#E, Get##E##Names(), Get##E##EnumName(), \
                    static_cast<int32_t>(ZEM::EnumTraits<ZEM::E>::Default)});
#include <zem/EnumList.inc>
  return tables;
}

std::vector<EnumTextRow> Members(const EnumTextRow* table) {
  std::vector<EnumTextRow> rows;
  for (; table->text; ++table) rows.push_back(*table);
  return rows;
}

int32_t Terminator(const EnumTextRow* table) {
  while (table->text) ++table;
  return table->value;
}

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

void ExpectRows(const std::vector<EnumTextRow>& actual, const TextRows& expected,
                const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].value, expected[i].first) << what << " row " << i;
    EXPECT_EQ(actual[i].text, expected[i].second) << what << " row " << i;
  }
}

}  // namespace

// Letter for letter, in stored order, with the defaults; this also holds the front's
// enumerations to the same values, since the tables carry them.
TEST(EnumTexts, EveryTableAsTheVocabularyFixesIt) {
  const std::vector<Table> tables = AllTables();
  ASSERT_EQ(tables.size(), 73u);
  std::map<std::string, const Expected*> expected;
  for (const Expected& e : ExpectedTables) expected[e.name] = &e;
  for (const Table& table : tables) {
    SCOPED_TRACE(table.name);
    EXPECT_STREQ(table.enumName, table.name);
    EXPECT_EQ(Terminator(table.rows), table.frontDefault);
    const std::string name = table.name;
    if (name == "ObjectType") {
      TextRows rows;
      for (const auto& [value, suffix] : ObjectTypeRows) {
        rows.push_back({value, std::string("ObjectType") + suffix});
      }
      ExpectRows(Members(table.rows), rows, name);
      EXPECT_EQ(Terminator(table.rows), 0);
    } else if (name == "Version") {
      ExpectRows(Members(table.rows), VersionRows(), name);
      EXPECT_EQ(Terminator(table.rows), 1503);
    } else {
      ASSERT_TRUE(expected.count(name)) << "a table the vocabulary does not have";
      const Expected& e = *expected[name];
      ExpectRows(Members(table.rows), Rows(e.first, e.prefix ? e.prefix : e.name, e.suffixes),
                 name);
      EXPECT_EQ(Terminator(table.rows), e.defaultValue);
    }
  }
  EXPECT_EQ(Members(GetVersionNames()).size(), 92u);
  EXPECT_EQ(Members(GetObjectTypeNames()).size(), 75u);
}

TEST(EnumTexts, EveryTableRoundTrips) {
  for (const Table& table : AllTables()) {
    SCOPED_TRACE(table.name);
    const bool prefixed = std::string(table.rows->text).rfind(table.enumName, 0) == 0;
    for (const EnumTextRow& row : Members(table.rows)) {
      const char* text = EnumToText(table.rows, row.value);
      EXPECT_EQ(TextToEnum(table.rows, table.enumName, text), row.value) << text;
      // Every row's text reads back, second names included, in any case.
      EXPECT_EQ(TextToEnum(table.rows, table.enumName, row.text), row.value) << row.text;
      EXPECT_EQ(TextToEnum(table.rows, table.enumName, Lower(row.text).c_str()), row.value);
      if (prefixed) {
        const std::string suffix = std::string(row.text).substr(std::strlen(table.enumName));
        EXPECT_EQ(TextToEnum(table.rows, table.enumName, suffix.c_str()), row.value) << suffix;
      }
    }
    // Unknown and empty texts read as the default; a value without a row writes as "".
    EXPECT_EQ(TextToEnum(table.rows, table.enumName, ""), Terminator(table.rows));
    EXPECT_EQ(TextToEnum(table.rows, table.enumName, nullptr), Terminator(table.rows));
    EXPECT_EQ(TextToEnum(table.rows, table.enumName, "NoSuchMember"), Terminator(table.rows));
    EXPECT_STREQ(EnumToText(table.rows, 99999), "");
  }
}

TEST(EnumTexts, ReadingAndWritingByEnumeration) {
  for (const char* text : {"AlignmentTypeOpposed", "Opposed", "alignmenttypeopposed", "opposed"}) {
    EXPECT_EQ(TextToEnum<ZEM::AlignmentType>(text), ZEM::AlignmentTypeOpposed) << text;
  }
  EXPECT_EQ(TextToEnum<ZEM::AlignmentType>(std::string("Current")), ZEM::AlignmentTypeCurrent);
  EXPECT_EQ(TextToEnum<ZEM::Version>("Version_09_00"), 1503);
  EXPECT_EQ(TextToEnum<ZEM::Version>("Version_14_05"), 1405);
  EXPECT_EQ(TextToEnum<ZEM::Version>("_14_05"), 1405);  // the prefix is "Version"
  EXPECT_EQ(TextToEnum<ZEM::Version>("14_05"), 1503);
  EXPECT_STREQ(EnumToText(ZEM::Version_14_05), "Version_14_05");
  EXPECT_EQ(TextToEnum<ZEM::RelationType>("Nonsense"), 17);
  EXPECT_EQ(TextToEnum<ZEM::OrthoLockingMode>("Nonsense"), 3);
  // Another enumeration's prefix is prefixed again and matches nothing.
  EXPECT_EQ(TextToEnum<ZEM::RelationType>("FindRelationTypeParallel"), 17);
  // StepFaceType's texts do not carry its name, so reading adds none.
  EXPECT_EQ(TextToEnum<ZEM::StepFaceType>("StepFaceOnAllEdges"), ZEM::StepFaceOnAllEdges);
  EXPECT_EQ(TextToEnum<ZEM::StepFaceType>("OnAllEdges"), 0);
  EXPECT_EQ(TextToEnum<ZEM::StepFaceType>("Off"), 0);
  EXPECT_STREQ(EnumToText(ZEM::ObjectTypeRectangularFacePattern), "ObjectTypeRectangularPattern");
  EXPECT_EQ(TextToEnum<ZEM::ObjectType>("ObjectTypeRectangularFacePattern"), 16);
  EXPECT_EQ(TextToEnum<ZEM::ObjectType>("CircularFacePattern"), 17);
  EXPECT_STREQ(EnumToText(static_cast<ZEM::AlignmentType>(99)), "");
  EXPECT_EQ(TextToEnum<ZEM::AlignmentType>(""), 0);
  EXPECT_STREQ(EnumToText(ZEM::ProfileSolverType2D), "ProfileSolverType2D");
  EXPECT_STREQ(EnumToText(ZEM::ConfigureAlgorithm2), "ConfigureAlgorithm2");
  EXPECT_STREQ(GetAlignmentTypeEnumName(), "AlignmentType");
  // The same table every time.
  EXPECT_EQ(GetAlignmentTypeNames(), GetAlignmentTypeNames());
}

TEST(EnumTexts, KernelClassCodes) {
  const std::vector<EnumTextRow> rows = Members(GetKernelClassNames());
  ASSERT_EQ(rows.size(), 57u);
  EXPECT_EQ(Terminator(GetKernelClassNames()), 500);
  EXPECT_EQ(rows.front().value, 1003);
  EXPECT_STREQ(rows.front().text, "LX_CLASS_attrib");
  EXPECT_EQ(rows.back().value, 100018);
  EXPECT_STREQ(rows.back().text, "LX_CLASS_mfin_index");
  std::map<int32_t, int> seen;
  for (const EnumTextRow& row : rows) {
    EXPECT_EQ(++seen[row.value], 1) << row.value;  // one row per code
    EXPECT_EQ(TextToEnum(GetKernelClassNames(), nullptr, row.text), row.value);
    EXPECT_STREQ(EnumToText(GetKernelClassNames(), row.value), row.text);
  }
  EXPECT_STREQ(EnumToText(GetKernelClassNames(), 5004), "LX_CLASS_face");
  EXPECT_STREQ(EnumToText(GetKernelClassNames(), 50540), "KWM_CLASS_plate");
  EXPECT_EQ(TextToEnum(GetKernelClassNames(), nullptr, "lx_class_CYL"), 4002);
  EXPECT_EQ(TextToEnum(GetKernelClassNames(), nullptr, "cyl"), 500);  // no prefix is added
  EXPECT_EQ(TextToEnum(GetKernelClassNames(), nullptr, ""), 500);
  EXPECT_STREQ(EnumToText(GetKernelClassNames(), 4012), "");
}
