// Records every code-position report in order while it lives, and can ask for an abort at the
// n-th report of a position.
#pragma once

#include <zem/Enums.h>
#include <zem/StaticData.h>

#include <vector>

namespace ZEMTest {

class CodePositionRecorder {
 public:
  struct Report {
    ZEM::CodePosition position;
    bool abortable;
  };

  // Installs itself as the observer; the previous observer is put back when it goes.
  CodePositionRecorder();
  ~CodePositionRecorder();
  CodePositionRecorder(const CodePositionRecorder&) = delete;
  CodePositionRecorder& operator=(const CodePositionRecorder&) = delete;

  // Abort at the n-th abortable report of the position counted from now (StaticData's request).
  void AbortAt(ZEM::CodePosition position, int n);

  const std::vector<Report>& Reports() const { return m_reports; }
  int Count(ZEM::CodePosition position) const;
  // The positions in the order reported.
  std::vector<ZEM::CodePosition> Positions() const;
  void Clear() { m_reports.clear(); }

 private:
  static void Observe(ZEM::CodePosition position, bool abortable, void* user);

  ZEM::StaticData::CodePositionObserver m_previous;
  void* m_previousUser;
  std::vector<Report> m_reports;
};

}  // namespace ZEMTest
