// The API level the host works at: 1 keeps the older behaviour of a few entry points.
#pragma once

namespace ZEM {

class APISupport {
 public:
  APISupport() = delete;
  static constexpr int DefaultApiLevel = 2;

  static int GetApiLevel();
  static void SetApiLevel(int level);
  static void ResetToDefaults();
};

}  // namespace ZEM
