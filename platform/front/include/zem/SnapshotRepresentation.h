// A session as text: the XML, whether it is a journal's, the body table rows the writer adds
// and the partition pairs the reader fills.
#pragma once

#include <zem/ReplayPartitionPairArray.h>
#include <zem/SnapshotEntityDataArray.h>

#include <string>

namespace ZEM {

class SnapshotRepresentation {
 public:
  const char* GetCharRep() const { return m_text.c_str(); }
  void SetCharRep(const char* text) { m_text = text != nullptr ? text : ""; }
  bool GetIsJournalling() const { return m_isJournalling; }
  void SetIsJournalling(bool journalling) { m_isJournalling = journalling; }

  SnapshotEntityDataArray& GetSnapshotEntityDataArray() { return m_entities; }
  const SnapshotEntityDataArray& GetSnapshotEntityDataArray() const { return m_entities; }
  ReplayPartitionPairArray& GetReplayPartitionPairArray() { return m_partitions; }
  const ReplayPartitionPairArray& GetReplayPartitionPairArray() const { return m_partitions; }

 private:
  std::string m_text;
  bool m_isJournalling = false;
  SnapshotEntityDataArray m_entities;
  ReplayPartitionPairArray m_partitions;
};

}  // namespace ZEM
