// The blend chains of one identification: the units of each chain in order, and the set of
// every blend face of every chain.
#pragma once

#include <zem/Array.h>

#include <cstdint>
#include <set>
#include <vector>

#include "finders/identify/BlendDataUnit.h"

struct KWM_FACE_identify_blends_r_s;

namespace ZEMUNIT015 {

class BlendChainDataUnit {
 public:
  BlendChainDataUnit() = default;

  const std::vector<std::vector<BlendDataUnit>>& GetAllBlendChains() const { return m_chains; }
  const std::set<int32_t>& GetAllBlendFaces() const { return m_faces; }

  void AddChain(const std::vector<BlendDataUnit>& chain);
  void AddChain(const BlendDataUnit& unit);
  void AddChains(const std::vector<std::vector<BlendDataUnit>>& chains);
  // The chains of a toolkit identification, each blend with its detail record.
  void AddKWMBlendChains(const KWM_FACE_identify_blends_r_s& result);
  // Removes the units of the listed faces, and the chains left empty.
  void RemoveBlends(const std::set<int32_t>& faces);
  // The first occurrence of the face among the unders of the first unit of the blend face that
  // holds it becomes 0.
  void SetUnderToNull(int32_t blendFace, int32_t face);
  void PopulateBlendData(ZEM::Array<ZEM::Array<ZEM::BlendData>>& out) const;
  void Clear();

 private:
  std::vector<std::vector<BlendDataUnit>> m_chains;
  std::set<int32_t> m_faces;
};

}  // namespace ZEMUNIT015
