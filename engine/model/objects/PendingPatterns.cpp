/*
 * Supplies definitions for methods of three pattern classes and of Mirror, each with
 * ZEM_NOT_BUILT() as its whole body. The circular, rectangular and user-defined patterns share
 * four signatures: choosing sample occurrences, composing a transform, finding the transform
 * between two occurrences and answering for sparse solving. Parameters are unnamed because no body
 * reads them.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"

namespace ZEMUNIT015 {

void RectangularPattern::GetExcludedOccurrenceReferences(std::vector<Reference*>&) const {
  ZEM_NOT_BUILT();
}

// The body has no return statement, so the macro must not let control reach the closing brace:
// running off the end of a function that returns a value is undefined behaviour in C++.
Reference* CircularPattern::GetAxisReference() const { ZEM_NOT_BUILT(); }
Reference* RectangularPattern::GetXDirectionReference() const { ZEM_NOT_BUILT(); }
Reference* RectangularPattern::GetYDirectionReference() const { ZEM_NOT_BUILT(); }
int RectangularPattern::GetXCount() const { ZEM_NOT_BUILT(); }
bool RectangularPattern::GetXYFromOccurrenceNum(int, int&, int&) const { ZEM_NOT_BUILT(); }

// The map and the int are inputs and the last vector is the output; a body put here has to keep
// this signature, which the other two patterns repeat.
void CircularPattern::SelectReferenceOccurrences(const std::map<int, std::vector<int>>&, int,
                                                 std::vector<int>&) {
  ZEM_NOT_BUILT();
}
bool CircularPattern::ComposePositionTransform(const std::vector<int>&, const std::vector<int>&,
                                               Xform&) {
  ZEM_NOT_BUILT();
}
bool CircularPattern::GetOccurrenceTransform(int, int, Xform&) { ZEM_NOT_BUILT(); }
bool CircularPattern::IsSupportedForSparseSolving(bool, bool) { ZEM_NOT_BUILT(); }

void RectangularPattern::SelectReferenceOccurrences(const std::map<int, std::vector<int>>&, int,
                                                    std::vector<int>&) {
  ZEM_NOT_BUILT();
}
bool RectangularPattern::ComposePositionTransform(const std::vector<int>&,
                                                  const std::vector<int>&, Xform&) {
  ZEM_NOT_BUILT();
}
bool RectangularPattern::GetOccurrenceTransform(int, int, Xform&) { ZEM_NOT_BUILT(); }
bool RectangularPattern::IsSupportedForSparseSolving(bool, bool) { ZEM_NOT_BUILT(); }

void UserDefinedPattern::SelectReferenceOccurrences(const std::map<int, std::vector<int>>&, int,
                                                    std::vector<int>&) {
  ZEM_NOT_BUILT();
}
bool UserDefinedPattern::ComposePositionTransform(const std::vector<int>&,
                                                  const std::vector<int>&, Xform&) {
  ZEM_NOT_BUILT();
}
bool UserDefinedPattern::GetOccurrenceTransform(int, int, Xform&) { ZEM_NOT_BUILT(); }
bool UserDefinedPattern::IsSupportedForSparseSolving(bool, bool) { ZEM_NOT_BUILT(); }

void Mirror::GetAllLeafReferences(std::vector<Reference*>&, bool) const { ZEM_NOT_BUILT(); }
// The visited set comes in by non-const reference, so nested calls can share one set.
void Mirror::GetAllLeafReferencesRecursive(std::vector<Reference*>&, bool, VisitedSet&) const {
  ZEM_NOT_BUILT();
}
void Mirror::GetAllChildObjects(std::vector<Object*>&, bool) const { ZEM_NOT_BUILT(); }
int Mirror::GetMirrorSideArrayIndexFromObject(const Object*) const { ZEM_NOT_BUILT(); }
Reference* Mirror::GetSide1ReferenceAt(int) const { ZEM_NOT_BUILT(); }
Reference* Mirror::GetSide2ReferenceAt(int) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
