// The per-entity analysis of tipping that both configure algorithms keep. The leading fields are
// filled by the managers' own code.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class VirtualVertex;

class TippingData {
 public:
  TippingData() = default;

  // 1 face, 2 vertex, 3 virtual vertex, 4 analytic surface; 0 for none of these.
  int kind = 0;
  int32_t entity = 0;
  VirtualVertex* tippingVirtualVertex = nullptr;
  bool entityMayMove = false;
  bool tippingAllowed = false;
  // Found-data indices of the record's tipping-point data.
  std::vector<int> tippingPointIndices;
  // Of the record's do-not-move rule in the rule array; -1 for none.
  int rulePosition = -1;
  bool ruleSolved = false;

  int32_t GetSecondEntity() const { return m_secondEntity; }
  void SetSecondEntity(int32_t entity) { m_secondEntity = entity; }
  int64_t GetValue() const { return m_value; }
  void SetValue(int64_t value) { m_value = value; }
  int32_t GetIndex() const { return m_index; }
  void SetIndex(int32_t index) { m_index = index; }
  bool IsAccepted() const { return m_accepted; }
  void SetAccepted(bool accepted) { m_accepted = accepted; }
  void SetVetoed(bool vetoed) { m_vetoed = vetoed; }
  // A veto overrides acceptance.
  bool IsActive() const { return m_accepted && !m_vetoed; }

 private:
  int32_t m_firstEntity = 0;
  int32_t m_secondEntity = 0;
  int64_t m_value = 0;
  bool m_flag = false;
  std::vector<int32_t> m_entities;
  int32_t m_index = -1;
  bool m_vetoed = false;
  bool m_accepted = false;
};

}  // namespace ZEMUNIT015
