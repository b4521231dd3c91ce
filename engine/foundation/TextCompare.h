// Comparing texts. Kept apart from the other process utilities so that the document engine,
// which needs only these, builds on its own (the fuzz target links it alone).
#pragma once

#include <cstddef>

namespace ZEMUNIT015 {

// The comparisons are false when either text is null; case is folded for ASCII only.
bool StringsEqual(const char* a, const char* b);
bool StringsEqualNoCase(const char* a, const char* b);
// The first n characters, stopping at the end of the shorter text.
bool StringsEqualNoCaseN(const char* a, const char* b, size_t n);

}  // namespace ZEMUNIT015
