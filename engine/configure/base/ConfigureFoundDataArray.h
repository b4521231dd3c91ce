// The data of one configure in the order found, with indexes by face, entity and object. Records
// are never removed or merged, and a deque keeps every record where it is while the array grows
// under the solver's callbacks, so positions and references stay valid.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "configure/base/ConfigureFoundData.h"

namespace ZEMUNIT015 {

class Interaction;

class ConfigureFoundDataArray {
 public:
  explicit ConfigureFoundDataArray(Interaction* interaction) : m_interaction(interaction) {}

  // Appends a copy, indexes it and answers its position.
  int AddData(const ConfigureFoundData& datum);
  std::deque<ConfigureFoundData>& GetDataVector() { return m_data; }
  const std::deque<ConfigureFoundData>& GetDataVector() const { return m_data; }
  Interaction* GetInteraction() const { return m_interaction; }

  // Every pure shell or offset record holding the face, in adding order.
  const std::map<int32_t, std::vector<int>>& GetOffsetFaceIndex() const { return m_offsetFaces; }
  // The last record of the key in each.
  const std::map<int32_t, int>& GetCoincidentUnderIndex() const { return m_coincidentUnders; }
  const std::map<int32_t, int>& GetReblendIndex() const { return m_reblends; }
  const std::map<int32_t, int>& GetChamferIndex() const { return m_chamfers; }
  const std::map<int32_t, int>& GetObjectIndex() const { return m_objects; }
  // The datum last recorded for the object's tag; null when none.
  ConfigureFoundData* FindByObjectTag(int32_t tag);
  const std::map<int32_t, int>& GetCoincidentControlIndex() const { return m_coincidentControls; }

 private:
  std::deque<ConfigureFoundData> m_data;
  Interaction* m_interaction;
  std::map<int32_t, std::vector<int>> m_offsetFaces;
  std::map<int32_t, int> m_coincidentUnders;
  std::map<int32_t, int> m_reblends;
  std::map<int32_t, int> m_chamfers;
  std::map<int32_t, int> m_objects;
  std::map<int32_t, int> m_coincidentControls;
};

}  // namespace ZEMUNIT015
