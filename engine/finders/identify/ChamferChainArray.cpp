/*
 * Keeps chamfer records free of duplicate chamfer entities and indexes them by entity and by
 * under. Copying, assignment and FindAndAddChains add their records through AddChain, which keeps
 * both indexes in step with m_chains. Records leave only all together, through Clear, so a stored
 * position stays valid until then.
 */
#include "finders/identify/ChamferChainArray.h"

#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Most operations keep a handful of chamfers; the room avoids regrowing for them.
constexpr std::size_t kReservedChains = 50;

}  // namespace

ChamferChainArray::ChamferChainArray() { m_chains.reserve(kReservedChains); }

ChamferChainArray::ChamferChainArray(const std::vector<std::vector<ChamferDataUnit>>& chains)
    : ChamferChainArray() {
  AddChains(chains);
}

ChamferChainArray::ChamferChainArray(const ChamferChainArray& other) : ChamferChainArray() {
  AddChains(other.m_chains);
}

ChamferChainArray& ChamferChainArray::operator=(const ChamferChainArray& other) {
  // Without this check Clear would empty the source before it is copied.
  if (&other == this) return *this;
  Clear();
  AddChains(other.m_chains);
  return *this;
}

ChamferChainArray::~ChamferChainArray() { Clear(); }

int ChamferChainArray::AddChain(const std::vector<ChamferDataUnit>& chain) {
  int position = -1;
  for (const ChamferDataUnit& unit : chain) {
    const int32_t entity = unit.GetChamferEntity();
    auto held = m_entityIndex.find(entity);
    if (held != m_entityIndex.end()) {
      // A held entity keeps its first record, and its position is the answer if the chain ends
      // here. With only 5 held, at 0, adding {5, 8} stores 8 at position 1 and returns 1; adding
      // {8, 5} after that stores nothing and returns 0.
      position = held->second;
      continue;
    }
    // Taken before the push, so it is the index the new chain gets.
    position = static_cast<int>(m_chains.size());
    m_chains.push_back({unit});
    m_entityIndex[entity] = position;
    std::vector<int32_t> unders;
    unit.GetFlatUnders(unders);
    // Several chamfers can share an under, so an under maps to a list of positions, in the order
    // they were added.
    for (int32_t under : unders) m_underIndex[under].push_back(position);
  }
  return position;
}

void ChamferChainArray::AddChains(const std::vector<std::vector<ChamferDataUnit>>& chains) {
  for (const std::vector<ChamferDataUnit>& chain : chains) AddChain(chain);
}

void ChamferChainArray::Clear() {
  m_chains.clear();
  m_entityIndex.clear();
  m_underIndex.clear();
}

bool ChamferChainArray::ContainsChamferEntity(int32_t entity) const {
  return m_entityIndex.count(entity) != 0;
}

int ChamferChainArray::GetAllChamferEntities(std::vector<int32_t>* out) const {
  if (out != nullptr) out->clear();
  int count = 0;
  for (const std::vector<ChamferDataUnit>& chain : m_chains)
    for (const ChamferDataUnit& unit : chain) {
      if (out != nullptr) out->push_back(unit.GetChamferEntity());
      ++count;
    }
  return count;
}

bool ChamferChainArray::FindAndAddChains(Interaction& session, const std::set<int32_t>& faces,
                                         ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  // Faces are asked one at a time, each with fresh default options. A failure stops the loop,
  // while the chains added for earlier faces stay held.
  for (auto face = faces.begin(); face != faces.end() && result == ZEM::ResultTypeSuccess; ++face) {
    EntityIdentifyChamfersOptions options = session.GetDefaultEntityIdentifyChamfersOptions();
    std::vector<std::vector<ChamferDataUnit>> chains;
    session.EntityIdentifyChamfers({*face}, ZEM::ChamferIdentifyTypeDependants, options, nullptr,
                                   &chains, &result);
    AddChains(chains);
  }
  return result == ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
