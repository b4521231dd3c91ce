/*
 * Collects blend chains from single units, lists of units or a toolkit result, and hands them out
 * as front arrays. Two members must agree: the ordered chains, and a set of their blend faces that
 * answers membership without walking the chains. Whatever adds, removes or clears units therefore
 * has to update both. Changing an under leaves the face set alone, since that set holds blend
 * faces only.
 */
#include "finders/identify/BlendChainDataUnit.h"

#include <kwm/kwm.h>
#include <zem/BlendData.h>

#include <algorithm>

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

// An empty chain is stored as well and keeps its place in the order; it just adds no face to the
// set.
void BlendChainDataUnit::AddChain(const std::vector<BlendDataUnit>& chain) {
  m_chains.push_back(chain);
  for (const BlendDataUnit& unit : chain) m_faces.insert(unit.GetBlendFace());
}

void BlendChainDataUnit::AddChain(const BlendDataUnit& unit) {
  m_chains.push_back({unit});
  m_faces.insert(unit.GetBlendFace());
}

void BlendChainDataUnit::AddChains(const std::vector<std::vector<BlendDataUnit>>& chains) {
  for (const std::vector<BlendDataUnit>& chain : chains) AddChain(chain);
}

void BlendChainDataUnit::AddKWMBlendChains(const KWM_FACE_identify_blends_r_s& result) {
  // Counts and pointers of the toolkit's record are peer data: read only within them.
  if (result.n_chains <= 0 || result.chains == nullptr) return;
  for (int k = 0; k < result.n_chains; ++k) {
    const KWM_face_list_s& chain = result.chains[k];
    // A chain with a null face array or a negative count is treated as having no faces. It is
    // still appended below, so the chains added here match the toolkit's chains one for one.
    const int count = chain.faces != nullptr ? std::max(chain.n_faces, 0) : 0;
    // The detail records run parallel to the chains, so index k picks the details of chain k.
    const KWM_blend_details_s* details =
        result.details != nullptr ? &result.details[k] : nullptr;
    std::vector<BlendDataUnit> units(static_cast<size_t>(count));
    for (int b = 0; b < count; ++b) {
      BlendDataUnit& unit = units[static_cast<size_t>(b)];
      unit.SetBlendFace(chain.faces[b]);
      m_faces.insert(chain.faces[b]);
      // A blend without a record keeps its face and the unit's defaults. With three faces and
      // n_details of 2, blends 0 and 1 are filled in and blend 2 has its face only.
      if (details == nullptr || details->details == nullptr || b >= details->n_details) continue;
      const KWM_blend_data_s& record = details->details[b];
      unit.SetBlendUnders(record.n_face_sets, record.face_sets);
      if (record.face_sets != nullptr) unit.SetBlendOrientationTypes(record.n_face_sets, record.orientations);
      unit.SetBlendParameterType(static_cast<int>(record.parameter_type));
      unit.SetBlendParameters(record.n_parameters, record.parameters);
      unit.SetBlendCrossSectionType(ZEM::BlendCrossSectionTypeConic);
      unit.SetBlendConvexityType(static_cast<int>(record.convexity));
    }
    m_chains.push_back(std::move(units));
  }
}

// Emptied chains are noted in the first pass and erased afterwards, so the indices stay valid
// while the chains are walked.
void BlendChainDataUnit::RemoveBlends(const std::set<int32_t>& faces) {
  std::vector<size_t> emptied;
  for (size_t c = 0; c < m_chains.size(); ++c) {
    std::vector<BlendDataUnit>& chain = m_chains[c];
    chain.erase(std::remove_if(chain.begin(), chain.end(),
                               [&faces](const BlendDataUnit& unit) {
                                 return faces.count(unit.GetBlendFace()) != 0;
                               }),
                chain.end());
    if (chain.empty()) emptied.push_back(c);
  }
  // Erasing runs from the highest index down, because each erase shifts the chains behind it. With
  // {1, 3} emptied, chain 3 goes first and index 1 still names the right chain; the other way
  // round, old chain 3 would have moved to index 2.
  for (auto it = emptied.rbegin(); it != emptied.rend(); ++it)
    m_chains.erase(m_chains.begin() + static_cast<std::ptrdiff_t>(*it));
  // Erasing a face the set does not hold does nothing, so the list may name faces that are in no
  // chain.
  for (int32_t face : faces) m_faces.erase(face);
}

void BlendChainDataUnit::SetUnderToNull(int32_t blendFace, int32_t face) {
  bool replaced = false;
  for (std::vector<BlendDataUnit>& chain : m_chains) {
    for (BlendDataUnit& unit : chain) {
      if (unit.GetBlendFace() != blendFace) continue;
      // The edit is made on a copy of the unit's under sets, so it takes effect only through the
      // SetBlendUnders call below.
      std::vector<std::vector<int32_t>> sets = unit.GetBlendUnders();
      for (std::vector<int32_t>& set : sets) {
        auto found = std::find(set.begin(), set.end(), face);
        if (found == set.end()) continue;
        *found = 0;
        replaced = true;
        break;
      }
      // A unit of the right blend face that lacks the under does not end the search; a later unit
      // with the same blend face may hold it.
      if (!replaced) continue;
      unit.SetBlendUnders(sets);
      break;
    }
    if (replaced) break;
  }
  // Callers are expected to name an under that is present; a miss changes nothing and is reported
  // through this check.
  Assertions::Check(replaced, "the under to null was found");
}

// Old contents of the output are dropped first. Chains and units keep their order, and an empty
// chain gives an empty inner array, so indices match those of GetAllBlendChains.
void BlendChainDataUnit::PopulateBlendData(ZEM::Array<ZEM::Array<ZEM::BlendData>>& out) const {
  out.RemoveAll();
  for (const std::vector<BlendDataUnit>& chain : m_chains) {
    ZEM::Array<ZEM::BlendData> inner;
    for (const BlendDataUnit& unit : chain) {
      ZEM::BlendData data;
      unit.PopulateBlendData(data);
      inner.Add(data);
    }
    out.Add(inner);
  }
}

void BlendChainDataUnit::Clear() {
  m_chains.clear();
  m_faces.clear();
}

}  // namespace ZEMUNIT015
