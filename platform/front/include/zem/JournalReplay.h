// The front's replay of host call journals: told of marks made and rolled to, and holding the
// alternate bodies of loaded bodies.
#pragma once

#include <map>
#include <vector>

namespace ZEM {

class JournalReplay {
 public:
  JournalReplay() = delete;

  // Notices from the engine; the answers (0) are not read.
  static int CreateMark(int markTag);
  static int RollToMark(int markTag);

  // Body tag to its alternate bodies in load order; empty when there are none.
  static const std::map<int, std::vector<int>>& GetBodyToAllAleternateBodyInLoadOrderMap();
  static void SetAlternateBodies(int body, const std::vector<int>& alternatesInLoadOrder);

  // The notices so far, in order.
  static const std::vector<int>& GetCreatedMarks();
  static const std::vector<int>& GetRolledToMarks();

  static void ResetToDefaults();
};

}  // namespace ZEM
