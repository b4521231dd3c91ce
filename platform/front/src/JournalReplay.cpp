#include <zem/JournalReplay.h>

namespace ZEM {
namespace {

struct Records {
  std::map<int, std::vector<int>> alternates;
  std::vector<int> created;
  std::vector<int> rolled;
};

Records& R() {
  static Records records;
  return records;
}

}  // namespace

int JournalReplay::CreateMark(int markTag) {
  R().created.push_back(markTag);
  return 0;
}

int JournalReplay::RollToMark(int markTag) {
  R().rolled.push_back(markTag);
  return 0;
}

const std::map<int, std::vector<int>>& JournalReplay::GetBodyToAllAleternateBodyInLoadOrderMap() {
  return R().alternates;
}

void JournalReplay::SetAlternateBodies(int body, const std::vector<int>& alternatesInLoadOrder) {
  if (alternatesInLoadOrder.empty())
    R().alternates.erase(body);
  else
    R().alternates[body] = alternatesInLoadOrder;
}

const std::vector<int>& JournalReplay::GetCreatedMarks() { return R().created; }
const std::vector<int>& JournalReplay::GetRolledToMarks() { return R().rolled; }

void JournalReplay::ResetToDefaults() { R() = Records{}; }

}  // namespace ZEM
