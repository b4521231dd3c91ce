// The dimension system's vocabulary: every enumeration's texts both ways, the values it
// carries to and from the solver library, the classification helpers and the records'
// defaults.
#include <gtest/gtest.h>
#include <tesk/tesk.h>

#include <functional>
#include <string>

#include "foundation/BcurveData.h"
#include "solver/dimsys/DimSysConvert.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysUtils.h"

namespace dimsystest {
namespace {

using namespace ZEMUNIT015;
using U = DimSysUtils;

// Pins down the enumeration texts, the number mapping between engine and library, and the defaults
// of the plain records. Nothing here solves or needs a session: the tests call static helpers or
// build a record and compare the result. Texts are checked through parameterised rows, each
// holding a function that gives the long or the short form. Conversions are probed mostly at their
// edges, because values outside a range fall back to a fixed result that differs between
// enumerations and sometimes between directions.
struct TextRow {
  // Printed only when a check fails, to tell which row it was.
  const char* what;
  // Called with true for the long form and false for the short one.
  std::function<std::string(bool)> text;
  const char* longText;
  const char* shortText;
};

class EnumerationTexts : public ::testing::TestWithParam<TextRow> {};

TEST_P(EnumerationTexts, LongAndShortForms) {
  const TextRow& row = GetParam();
  EXPECT_EQ(row.text(true), row.longText) << row.what;
  EXPECT_EQ(row.text(false), row.shortText) << row.what;
}

// Takes a plain int so that rows can use numbers with no enumerator. The cast to E inside the
// closure selects the overload of DimSysTypeToString, and the value is captured by copy because
// the closure outlives this call.
template <typename E>
std::function<std::string(bool)> Of(int value) {
  return [value](bool longForm) { return U::DimSysTypeToString(static_cast<E>(value), longForm); };
}

// The rows favour last values, gaps and the first number beyond a range; a number without a text
// gives "?" in both forms. The prefix dropped for the short form is not always the type's name:
// DimSysAutodefineResult texts begin with DimSysAutodefineOutcome, and the region texts leave out
// "Type". The spelling "CoundNot" is part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    AllTables, EnumerationTexts,
    ::testing::Values(
        TextRow{"rule status", Of<DimSysRuleStatus>(2), "DimSysRuleStatusNotImposedOverDefining",
                "NotImposedOverDefining"},
        TextRow{"autodefine prefix", Of<DimSysAutodefineResult>(0),
                "DimSysAutodefineOutcomeSucceeded", "Succeeded"},
        TextRow{"region prefix", Of<DimSysOverdefinedRegionType>(3),
                "DimSysOverdefinedRegionOrphaned", "Orphaned"},
        TextRow{"misspelt result", Of<DimSysConfigureResult>(13),
                "DimSysConfigureResultFailedCoundNotBeExcited", "FailedCoundNotBeExcited"},
        TextRow{"last result", Of<DimSysConfigureResult>(14),
                "DimSysConfigureResultFailedUnexpectedMovement", "FailedUnexpectedMovement"},
        TextRow{"drag gap", Of<DimSysDragTransformation>(4), "?", "?"},
        TextRow{"drag after the gap", Of<DimSysDragTransformation>(5),
                "DimSysDragTransformationMinorRadius", "MinorRadius"},
        TextRow{"last dimension", Of<DimSysDType>(40), "DimSysDTypeLockDirection", "LockDirection"},
        TextRow{"beyond the dimensions", Of<DimSysDType>(41), "?", "?"},
        TextRow{"geometry kind", Of<DimSysGType>(18), "DimSysGTypeUniScalableSet",
                "UniScalableSet"},
        TextRow{"piece in a gap", Of<DimSysPieceType>(7), "?", "?"},
        TextRow{"last piece", Of<DimSysPieceType>(82), "DimSysPieceTypeClassPlanar", "ClassPlanar"},
        TextRow{"rule kind", Of<DimSysRuleType>(13), "DimSysRuleTypeComposite", "Composite"},
        TextRow{"abort code", Of<DimSysAbortCode>(8), "DimSysAbortCodeKSVConfigure",
                "KSVConfigure"},
        TextRow{"drag option", Of<DimSysDragOption>(1), "DimSysDragOptionSpecific", "Specific"},
        TextRow{"relationship", Of<BRLRelationshipType>(8), "BRLRelationshipTypeTangentAtEdge",
                "TangentAtEdge"},
        TextRow{"relationship beyond", Of<BRLRelationshipType>(9), "?", "?"}));

TEST(DimSysVocabulary, RelationshipTextIsPaddedToThirtyWithoutCutting) {
  BRLRelationship coplanar(BRLRelationshipTypeCoplanar, {}, nullptr, "x");
  // The name has 27 characters, so three spaces bring it to 30. The long form below is 38
  // characters and is neither padded nor cut; nothing stands after "between" because the list of
  // geometries is empty.
  EXPECT_EQ(U::DimSysTypeToString(coplanar, false), "BRLRelationshipTypeCoplanar   ");
  EXPECT_EQ(U::DimSysTypeToString(coplanar, true), "BRLRelationshipTypeCoplanar (between )");
}

TEST(DimSysVocabulary, Classification) {
  // Starts as a kind that none of these calls should give, so the check after the first call
  // proves it is written even when the answer is false.
  DimSysNodeType kind = DimSysNodeTypeRuleNode;
  EXPECT_FALSE(U::DimSysDTypeIsValueType(DimSysDTypeMidpoint, &kind));
  EXPECT_EQ(kind, DimSysNodeTypeGNode);
  EXPECT_TRUE(U::DimSysDTypeIsValueType(DimSysDTypeHalfAngle, &kind));
  EXPECT_EQ(kind, DimSysNodeTypeRNode);
  // The kind output is optional: null is accepted when only the yes or no is wanted.
  EXPECT_TRUE(U::DimSysDTypeIsValueType(DimSysDTypeCurveLength, nullptr));
  EXPECT_FALSE(U::IsCurveType(DimSysGTypePoint));
  EXPECT_TRUE(U::IsCurveType(DimSysGTypeConic));
  EXPECT_FALSE(U::IsSurfaceType(DimSysGTypeSet));
  EXPECT_TRUE(U::IsSurfaceType(DimSysGTypeSpinSurface));
  // A number beyond the geometry kinds counts as no surface, so the test is a bounded range and
  // not just a lower limit.
  EXPECT_FALSE(U::IsSurfaceType(static_cast<DimSysGType>(40)));
  EXPECT_EQ(U::DimSysAbortCodeToCodePosition(DimSysAbortCodeStatusCalcSize), 7);
  EXPECT_EQ(U::DimSysAbortCodeToCodePosition(DimSysAbortCodeKSVConfigure), 8);
  // Known codes keep their number as position, and 9, one past the last, gives 0.
  EXPECT_EQ(U::DimSysAbortCodeToCodePosition(static_cast<DimSysAbortCode>(9)), 0);
  EXPECT_EQ(U::NumberOfGeometries(DimSysDTypeSymmetric), 3);
  EXPECT_EQ(U::NumberOfGeometries(DimSysDTypeHalfAngle), 1);
  EXPECT_EQ(U::NumberOfGeometries(DimSysDTypeEqualHalfAngle), 2);
  // Zero marks a kind for which no count is given, so callers cannot take the result as at least
  // 1.
  EXPECT_EQ(U::NumberOfGeometries(DimSysDTypeIdentical), 0);
}

struct ConvertRow {
  const char* what;
  // The engine side is written as a bare number in the rows, so renumbering the enumeration would
  // make the test fail.
  int32_t engine;
  int32_t library;
};

TEST(DimSysVocabulary, DimensionKindsBothWays) {
  using namespace TESK150101;
  const ConvertRow rows[] = {
      {"distance", 0, TESK_d_distance},
      {"major radius", 8, TESK_d_major_radius},
      {"midpoint", 11, TESK_d_midpoint},
      {"symmetric", 19, TESK_d_symmetric},
      {"planar angle", 25, TESK_d_angle_planar},
      {"lock whole", 38, TESK_d_lock_whole},
      {"lock direction", 40, TESK_d_lock_direction},
  };
  // Each row is checked in both directions, so a kind mapped correctly one way but not back would
  // be caught.
  for (const ConvertRow& row : rows) {
    EXPECT_EQ(DimSysConvert::ToLibrary(static_cast<DimSysDType>(row.engine)), row.library)
        << row.what;
    EXPECT_EQ(DimSysConvert::DTypeFromLibrary(row.library), row.engine) << row.what;
  }
  EXPECT_EQ(DimSysConvert::ToLibrary(DimSysDTypeIdentical), 0);
  // An unknown library number comes back as a distance, so this result alone does not prove that
  // the library sent one.
  EXPECT_EQ(DimSysConvert::DTypeFromLibrary(99), DimSysDTypeDistance);
}

TEST(DimSysVocabulary, OtherValuesToAndFromTheLibrary) {
  using C = DimSysConvert;
  // Drags: 5, 6, 7 close the gap; everything else beyond 3 is general.
  EXPECT_EQ(C::ToLibrary(DimSysDragTransformationRadius), 3);
  // Engine value 5 becomes library 4, one lower, because the library has no hole at 4. The
  // engine's own unused 4 becomes 2, the same as a scale factor.
  EXPECT_EQ(C::ToLibrary(DimSysDragTransformationMinorRadius), 4);
  EXPECT_EQ(C::ToLibrary(DimSysDragTransformationAlongCurve), 6);
  EXPECT_EQ(C::ToLibrary(DimSysDragTransformationScaleFactor), 2);
  EXPECT_EQ(C::ToLibrary(static_cast<DimSysDragTransformation>(4)), 2);
  // Abort codes of the two checks.
  EXPECT_EQ(C::AbortCodeFromLibrary(6, false), DimSysAbortCodeStatusCalcSize);
  EXPECT_EQ(C::AbortCodeFromLibrary(7, false), DimSysAbortCodeOther);
  EXPECT_EQ(C::AbortCodeFromLibrary(0, true), DimSysAbortCodeKSVAutodefineEvalStart);
  EXPECT_EQ(C::AbortCodeFromLibrary(1, true), DimSysAbortCodeKSVConfigure);
  EXPECT_EQ(C::AbortCodeFromLibrary(2, true), DimSysAbortCodeOther);
  // Spline statuses default differently in each direction.
  EXPECT_EQ(C::BsStatusFromLibrary(9), DimSysBsStatusFailed);
  EXPECT_EQ(C::ToLibrary(static_cast<DimSysBsStatus>(9)), 0);
  EXPECT_EQ(C::BsRigidityFromLibrary(5), DimSysBsRigidityFreeForm);
  EXPECT_EQ(C::ToLibrary(static_cast<DimSysBsRigidity>(5)), 0);
  // Ranges with their fall-backs.
  EXPECT_EQ(C::GTypeFromLibrary(15), DimSysGTypeSpinSurface);
  // A conic has no library kind of its own and is sent as 0.
  EXPECT_EQ(C::ToLibrary(DimSysGTypeConic), 0);
  EXPECT_EQ(C::ConfigureResultFromLibrary(13), DimSysConfigureResultFailedCoundNotBeExcited);
  // The engine does have a result 14, but the library's range ends at 13, so a 14 from there falls
  // back to Succeeded.
  EXPECT_EQ(C::ConfigureResultFromLibrary(14), DimSysConfigureResultSucceeded);
  EXPECT_EQ(C::RegionTypeFromLibrary(7), DimSysOverdefinedRegionGeneral);
  // Again one number with two fall-backs: an unknown relationship is sent as 9, while an unknown
  // one received becomes coplanar.
  EXPECT_EQ(C::ToLibrary(static_cast<BRLRelationshipType>(12)), 9);
  EXPECT_EQ(C::RelationshipTypeFromLibrary(12), BRLRelationshipTypeCoplanar);
  EXPECT_EQ(C::PieceTypeFromLibrary(64), DimSysPieceTypeRigidDistance);
  // 64 is the last library piece that is translated; 65 already takes the fall-back.
  EXPECT_EQ(C::PieceTypeFromLibrary(65), DimSysPieceTypeDNode);
  EXPECT_EQ(C::SatisfiedFromLibrary(7), DimSysSatisfiedStatusOther);
  EXPECT_EQ(C::ToLibrary(static_cast<DimSysAbortResponse>(5)), 1);
  EXPECT_EQ(C::ToLibrary(static_cast<DimSysPatternType>(5)), 1);
}

TEST(DimSysVocabulary, RecordDefaults) {
  const DimSysBcurveData curve;
  EXPECT_EQ(curve.rigidity, DimSysBsRigidityFreeForm);
  EXPECT_TRUE(curve.knots.empty() && curve.controlPoints.empty() && curve.weights.empty());
  // The stamp starts at -1, which keeps an unset record distinct from one stamped 0.
  EXPECT_EQ(BRLFoundRelationship{}.stamp, -1);
  EXPECT_EQ(DimSysConfigureFailure{}.result, DimSysConfigureResultFailed);
  const BRLFindRelationsOptions options;
  EXPECT_TRUE(options.symmetryPlanes.empty() && !options.similarMatchAxes && !options.passFlag);
  const DimSysRuleData rule;
  EXPECT_EQ(rule.gnodes[2], nullptr);
  EXPECT_EQ(rule.axis.x, 0.0);
  // Operation types 0 and 2 both count as translations, 1 as a rotation about an axis, and 5 as
  // general.
  for (int type : {0, 2}) {
    EXPECT_EQ(
        DimSysOp(0, static_cast<DimSysOpType>(type), nullptr, Vec(), Dir()).GetTransformationType(),
        DimSysDragTransformationTranslation);
  }
  EXPECT_EQ(
      DimSysOp(0, static_cast<DimSysOpType>(1), nullptr, Vec(), Dir()).GetTransformationType(),
      DimSysDragTransformationAxialRotation);
  EXPECT_EQ(
      DimSysOp(0, static_cast<DimSysOpType>(5), nullptr, Vec(), Dir()).GetTransformationType(),
      DimSysDragTransformationGeneral);
}

TEST(DimSysVocabulary, DragRequestsHoldTheirOwnTransform) {
  double matrix[16] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  DimSysTransformData first(nullptr, matrix, DimSysDragTransformationTranslation,
                            DimSysDragOptionSpecific);
  // Changes the caller's array after construction. The request must still read 5, so it keeps its
  // own numbers and the array may be reused or go away.
  matrix[3] = 99;
  DimSysTransformData copy = first;
  EXPECT_EQ(first.GetTransform()[3], 5.0);
  // The copy needs a buffer of its own with equal contents; a shared pointer would tie the two
  // requests together.
  EXPECT_NE(copy.GetTransform(), first.GetTransform());
  EXPECT_EQ(copy.GetTransform()[3], 5.0);
  EXPECT_EQ(copy.GetOption(), DimSysDragOptionSpecific);
}

TEST(DimSysVocabulary, BcurveRecordRoundTrip) {
  BcurveData curve;
  curve.degree = 2;
  curve.vertices = {Vec(0, 0, 0), Vec(1, 1, 0), Vec(2, 0, 0)};
  // Three vertices of degree 2 need 3 + 2 + 1 = 6 knots. Repeating each end value three times
  // clamps the curve to the range 0 to 1.
  curve.knots = {0, 0, 0, 1, 1, 1};
  curve.weights = {1, 0.5, 1};
  curve.rational = true;
  curve.periodic = true;
  const DimSysBcurveData data(curve);
  EXPECT_EQ(data.periodic, DimSysBsPeriodicityYes);
  EXPECT_EQ(data.rational, DimSysBsRationalityYes);
  // The curve carries no rigidity, so the record keeps its default.
  EXPECT_EQ(data.rigidity, DimSysBsRigidityFreeForm);
  BcurveData back;
  data.ToBcurveData(back);
  // The test sets periodic but never closed; the way back must set both.
  EXPECT_TRUE(back.periodic && back.closed && back.rational);
  EXPECT_EQ(back.degree, 2);
  EXPECT_EQ(back.weights[1], 0.5);
  // The interval was not set on the input either. It comes back as 0 to 1, which are the end
  // knots.
  EXPECT_EQ(back.interval[0], 0.0);
  EXPECT_EQ(back.interval[1], 1.0);
}

}  // namespace
}  // namespace dimsystest
