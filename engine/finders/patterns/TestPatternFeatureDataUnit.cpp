/*
 * Reads a pattern record's signature through a chain of guards. Each value getter asks for the
 * signature in its concrete class, which first checks the kind, which first checks that record and
 * signature exist, so every failure ends in the same fallback value. Linear and rectangular
 * patterns share one data type and are told apart by their shape.
 */
#include "finders/patterns/TestPatternFeatureDataUnit.h"

#include "finders/patterns/CircularPatternSignatureUnit.h"
#include "finders/patterns/LinearPatternSignatureUnit.h"
#include "finders/patterns/PatternFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternSignatureUnit.h"

namespace ZEMUNIT015 {

bool TestPatternFeatureDataUnit::TestSigIsNotNull(const PatternFeatureDataUnit* record) {
  // The order matters: the record is dereferenced only after it has passed the null test.
  return record != nullptr && record->GetPatternSignature() != nullptr;
}

bool TestPatternFeatureDataUnit::TestSigIsCircle(const PatternFeatureDataUnit* record) {
  return TestSigIsNotNull(record) &&
         record->GetPatternSignature()->GetPatternDataType() == ZEM::PatternDataTypeCircular;
}

bool TestPatternFeatureDataUnit::TestSigIsLinear(const PatternFeatureDataUnit* record) {
  // A linear pattern carries the rectangular data type, so the shape must be tested too; the data
  // type alone would also accept a rectangular grid.
  return TestSigIsNotNull(record) &&
         record->GetPatternSignature()->GetPatternDataType() == ZEM::PatternDataTypeRectangular &&
         record->GetPatternSignature()->GetPatternShape() == ZEM::PatternShapeLinear;
}

bool TestPatternFeatureDataUnit::TestSigIsRect(const PatternFeatureDataUnit* record) {
  // The shape test keeps linear patterns out, so at most one of the three kind tests holds for a
  // record.
  return TestSigIsNotNull(record) &&
         record->GetPatternSignature()->GetPatternDataType() == ZEM::PatternDataTypeRectangular &&
         record->GetPatternSignature()->GetPatternShape() == ZEM::PatternShapeRectangular;
}

const CircularPatternSignatureUnit* TestPatternFeatureDataUnit::TestGetCirSig(
    const PatternFeatureDataUnit* record) {
  // The cast still gives null when the signature reports the circular type but is an object of
  // another class, so the result needs its own null check.
  return TestSigIsCircle(record)
             ? dynamic_cast<const CircularPatternSignatureUnit*>(record->GetPatternSignature())
             : nullptr;
}

const LinearPatternSignatureUnit* TestPatternFeatureDataUnit::TestGetLinSig(
    const PatternFeatureDataUnit* record) {
  return TestSigIsLinear(record)
             ? dynamic_cast<const LinearPatternSignatureUnit*>(record->GetPatternSignature())
             : nullptr;
}

const RectangularPatternSignatureUnit* TestPatternFeatureDataUnit::TestGetRectSig(
    const PatternFeatureDataUnit* record) {
  return TestSigIsRect(record)
             ? dynamic_cast<const RectangularPatternSignatureUnit*>(record->GetPatternSignature())
             : nullptr;
}

int TestPatternFeatureDataUnit::TestSignatureGetLinearCount(const PatternFeatureDataUnit* record) {
  // Null here covers a missing record, a missing signature and another kind alike: a rectangular
  // grid of 3 by 4 gives 0.
  const LinearPatternSignatureUnit* s = TestGetLinSig(record);
  return s != nullptr ? s->GetCount() : 0;
}

double TestPatternFeatureDataUnit::TestSignatureGetLinearSpacing(
    const PatternFeatureDataUnit* record) {
  const LinearPatternSignatureUnit* s = TestGetLinSig(record);
  return s != nullptr ? s->GetSpacing() : 0.0;
}

int TestPatternFeatureDataUnit::TestSignatureGetRectXCount(const PatternFeatureDataUnit* record) {
  // A linear pattern gives 0 here, not its own count, because TestGetRectSig refuses its shape.
  const RectangularPatternSignatureUnit* s = TestGetRectSig(record);
  return s != nullptr ? s->GetXCount() : 0;
}

int TestPatternFeatureDataUnit::TestSignatureGetRectYCount(const PatternFeatureDataUnit* record) {
  const RectangularPatternSignatureUnit* s = TestGetRectSig(record);
  return s != nullptr ? s->GetYCount() : 0;
}

double TestPatternFeatureDataUnit::TestSignatureGetRectXSpacing(
    const PatternFeatureDataUnit* record) {
  const RectangularPatternSignatureUnit* s = TestGetRectSig(record);
  return s != nullptr ? s->GetXSpacing() : 0.0;
}

double TestPatternFeatureDataUnit::TestSignatureGetRectYSpacing(
    const PatternFeatureDataUnit* record) {
  const RectangularPatternSignatureUnit* s = TestGetRectSig(record);
  return s != nullptr ? s->GetYSpacing() : 0.0;
}

std::vector<Vec> TestPatternFeatureDataUnit::TestSignatureGetLinearGridPositions(
    const PatternFeatureDataUnit* record) {
  const LinearPatternSignatureUnit* s = TestGetLinSig(record);
  // The empty vector is written with its type because a conditional expression cannot take a bare
  // pair of braces.
  return s != nullptr ? s->GetLinearGridPositions() : std::vector<Vec>{};
}

std::vector<Vec> TestPatternFeatureDataUnit::TestSignatureGetRectCornerGridPositions(
    const PatternFeatureDataUnit* record) {
  const RectangularPatternSignatureUnit* s = TestGetRectSig(record);
  return s != nullptr ? s->GetRectCornerGridPositions() : std::vector<Vec>{};
}

std::vector<Vec> TestPatternFeatureDataUnit::TestSignatureGetOpenCircularFirstAndLastGridPositions(
    const PatternFeatureDataUnit* record) {
  const CircularPatternSignatureUnit* s = TestGetCirSig(record);
  return s != nullptr ? s->GetOpenCircularFirstAndLastGridPositions() : std::vector<Vec>{};
}

Vec TestPatternFeatureDataUnit::TestSignatureGetClosedCircularFirstGridPosition(
    const PatternFeatureDataUnit* record) {
  const CircularPatternSignatureUnit* s = TestGetCirSig(record);
  // Unlike an empty vector, a default Vec does not show that there was no answer; ask
  // TestSigIsCircle first where the difference matters.
  return s != nullptr ? s->GetClosedCircularFirstGridPosition() : Vec();
}

}  // namespace ZEMUNIT015
