// Assertion sites: a condition that should never fail is checked and, when it fails, reported
// to the developer on the standard error stream. A failed check never changes what the engine
// does. Setting "ZEM_SUPPRESS_ASSERT_DLG" to any value silences the reports; it is read when the
// first assertion site of the process is reached and kept for the life of the process.
#pragma once

namespace ZEMUNIT015 {

class Assertions {
 public:
  Assertions() = delete;

  static constexpr const char* SuppressVariable = "ZEM_SUPPRESS_ASSERT_DLG";

  // The process-wide setting, read once.
  static bool DialogsSuppressed();
  // What the environment says now: set, to any value, means suppressed.
  static bool ReadSuppressedFromEnvironment();
  // An assertion site: reports "what" (and the detail, when given) when the condition fails
  // and reports are not suppressed. Answers the condition.
  static bool Check(bool condition, const char* what, const char* detail = nullptr);
};

}  // namespace ZEMUNIT015
