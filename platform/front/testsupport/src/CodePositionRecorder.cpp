/*
 * Appends StaticData's code-position reports to a list through a static observer, whose user
 * pointer leads back to the recorder. The previous observer is saved together with its user
 * pointer and both are restored on destruction, so nested recorders must go in reverse order of
 * creation.
 */
#include <zemtest/CodePositionRecorder.h>

namespace ZEMTest {

CodePositionRecorder::CodePositionRecorder() : m_previousUser(nullptr) {
  m_previous = ZEM::StaticData::GetCodePositionObserver(m_previousUser);
  ZEM::StaticData::SetCodePositionObserver(&Observe, this);
}

CodePositionRecorder::~CodePositionRecorder() {
  ZEM::StaticData::SetCodePositionObserver(m_previous, m_previousUser);
}

// The request is held by StaticData, so Clear drops the reports but leaves it standing.
void CodePositionRecorder::AbortAt(ZEM::CodePosition position, int n) {
  ZEM::StaticData::SetAbortAtReport(position, n);
}

int CodePositionRecorder::Count(ZEM::CodePosition position) const {
  int n = 0;
  for (const Report& r : m_reports) n += r.position == position ? 1 : 0;
  return n;
}

std::vector<ZEM::CodePosition> CodePositionRecorder::Positions() const {
  std::vector<ZEM::CodePosition> positions;
  for (const Report& r : m_reports) positions.push_back(r.position);
  return positions;
}

void CodePositionRecorder::Observe(ZEM::CodePosition position, bool abortable, void* user) {
  static_cast<CodePositionRecorder*>(user)->m_reports.push_back({position, abortable});
}

}  // namespace ZEMTest
