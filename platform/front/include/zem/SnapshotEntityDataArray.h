// The body table rows of a session text, in the writer's order.
#pragma once

#include <zem/Array.h>
#include <zem/SnapshotEntityData.h>

namespace ZEM {

class SnapshotEntityDataArray {
 public:
  void Add(const SnapshotEntityData& data) { m_rows.Add(data); }
  int GetSize() const { return m_rows.GetSize(); }
  const SnapshotEntityData& GetAt(int i) const { return m_rows.GetAt(i); }
  void RemoveAll() { m_rows.RemoveAll(); }

 private:
  Array<SnapshotEntityData> m_rows;
};

}  // namespace ZEM
