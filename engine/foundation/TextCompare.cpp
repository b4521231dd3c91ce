/*
 * Compares texts character by character, ending at the first difference or at a shared terminator;
 * the case-blind versions fold both sides first.
 */
#include "foundation/TextCompare.h"

namespace ZEMUNIT015 {

namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool StringsEqual(const char* a, const char* b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (!*a) return true;
  }
}

bool StringsEqualNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    if (FoldCase(*a) != FoldCase(*b)) return false;
    if (!*a) return true;
  }
}

bool StringsEqualNoCaseN(const char* a, const char* b, size_t n) {
  if (!a || !b) return false;
  for (size_t i = 0; i < n; ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    if (!a[i]) return true;
  }
  // With n equal to 0 the loop never runs, so two non-null texts match.
  return true;
}

}  // namespace ZEMUNIT015
