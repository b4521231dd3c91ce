/*
 * Owns two separate collections of chains and keeps integer indexes into them. AddChain indexes
 * each blend face under a single main chain, while dependent chains come from unders through
 * AddDependentChain and may share faces. Because the indexes hold positions, chains are only
 * appended, and they are removed all at once by Clear. Chains built here from bare faces start
 * with radius 0, so UpdateBlendRadius has to run before their radius means anything.
 * MergeDependentChains lets several unders share their chains.
 */
#include "configure/base/ReblendChainArray.h"

#include <algorithm>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendChain.h"
#include "foundation/Assertions.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ReblendChainArray::ReblendChainArray() { m_chains.reserve(50); }

ReblendChainArray::ReblendChainArray(const ReblendChainArray& other) : ReblendChainArray() {
  *this = other;
}

ReblendChainArray& ReblendChainArray::operator=(const ReblendChainArray& other) {
  if (this == &other) return *this;
  Clear();
  // Cloning in the original order puts each copy at the same position, so the index maps can be
  // copied as they are.
  for (const ReblendChain* chain : other.m_chains) m_chains.push_back(new ReblendChain(*chain));
  for (const ReblendChain* chain : other.m_dependentChains)
    m_dependentChains.push_back(new ReblendChain(*chain));
  m_faceIndex = other.m_faceIndex;
  m_dependentChainsByUnder = other.m_dependentChainsByUnder;
  m_dependentChainsByBlendFace = other.m_dependentChainsByBlendFace;
  m_undersByDependentChain = other.m_undersByDependentChain;
  return *this;
}

ReblendChainArray::~ReblendChainArray() { Clear(); }

void ReblendChainArray::Clear() {
  // Chain pointers handed out by the getters and queries become invalid here.
  for (ReblendChain* chain : m_chains) delete chain;
  for (ReblendChain* chain : m_dependentChains) delete chain;
  m_chains.clear();
  m_dependentChains.clear();
  // The indexes must go with the chains, or their positions would point past the emptied vectors.
  m_faceIndex.clear();
  m_dependentChainsByUnder.clear();
  m_dependentChainsByBlendFace.clear();
  m_undersByDependentChain.clear();
}

bool ReblendChainArray::AddChain(const ReblendChain& chain, std::vector<int32_t>& added,
                                 ConfigureConnectionArray* connections) {
  std::vector<int32_t> faces;
  chain.GetBlendFaces(&faces);
  // The first face already indexed decides the absorbing chain. With 1, 2 held at position 0, an
  // incoming 2, 3 adds only 3 to that chain and to added. A face indexed elsewhere stays with its
  // own chain, and the absorbing chain keeps its radius and additional faces.
  for (int32_t face : faces) {
    auto held = m_faceIndex.find(face);
    if (held == m_faceIndex.end()) continue;
    const int position = held->second;
    ReblendChain* absorbing = m_chains[static_cast<size_t>(position)];
    for (int32_t other : faces) {
      if (m_faceIndex.count(other) != 0) continue;
      m_faceIndex[other] = position;
      absorbing->AddFace(other);
      added.push_back(other);
      if (connections != nullptr) connections->AddDependentObject(other, absorbing);
    }
    return true;
  }
  auto* copy = new ReblendChain(chain);
  const int position = static_cast<int>(m_chains.size());
  m_chains.push_back(copy);
  if (connections != nullptr) connections->RegisterConnection(copy);
  for (int32_t face : faces) {
    m_faceIndex[face] = position;
    added.push_back(face);
  }
  return true;
}

// No search for an equal chain is made: each call stores a new one, so a face may list several
// positions.
bool ReblendChainArray::AddDependentChain(int32_t under, const ReblendChain& chain) {
  const int position = static_cast<int>(m_dependentChains.size());
  m_dependentChains.push_back(new ReblendChain(chain));
  m_dependentChainsByUnder[under].push_back(position);
  m_undersByDependentChain[position].push_back(under);
  std::vector<int32_t> faces;
  chain.GetBlendFaces(&faces);
  for (int32_t face : faces) m_dependentChainsByBlendFace[face].push_back(position);
  return true;
}

void ReblendChainArray::AddDependentChainsOfUnders(Interaction* session,
                                                   const std::set<int32_t>& unders,
                                                   bool skipComplexFeatures) {
  for (int32_t under : unders) {
    std::vector<int32_t> blends;
    session->EntityGetDependentBlends(under, blends);
    std::vector<int32_t> kept;
    for (int32_t blend : blends) {
      if (skipComplexFeatures && session->TopolHasComplexFeature(blend)) continue;
      // A blend that is itself one of the unders is left out. With unders 4 and 9, where 9 is also
      // a dependent blend of 4, the chain for 4 does not contain 9.
      if (unders.count(blend) != 0) continue;
      kept.push_back(blend);
    }
    if (!kept.empty()) AddDependentChain(under, ReblendChain(kept, 0.0));
  }
}

int ReblendChainArray::FindAndAddReblendChainData(ZEM::Version, const std::vector<int32_t>& faces) {
  int count = 0;
  for (int32_t face : faces) {
    // AddChain indexes the face at once, so a repeat in the input is skipped: 7, 7 counts as 1
    // when 7 is new. The test also means AddChain does not absorb here.
    if (m_faceIndex.count(face) != 0) continue;
    std::vector<int32_t> added;
    AddChain(ReblendChain({face}, 0.0), added, nullptr);
    ++count;
  }
  return count;
}

bool ReblendChainArray::MergeDependentChains(const std::vector<int32_t>& unders,
                                             ConfigureConnectionArray* connections) {
  if (unders.size() < 2) return false;
  std::set<int> positions;
  for (int32_t under : unders) {
    auto listed = m_dependentChainsByUnder.find(under);
    if (listed != m_dependentChainsByUnder.end())
      positions.insert(listed->second.begin(), listed->second.end());
  }
  if (positions.empty()) return false;
  const std::vector<int> merged(positions.begin(), positions.end());
  // The union replaces each under's own list and loses nothing, since each list is part of it. If
  // under 10 lists 0 and under 11 lists 1, both end with 0, 1; an under that had no chains gains
  // them too.
  for (int32_t under : unders) m_dependentChainsByUnder[under] = merged;
  if (connections != nullptr) {
    for (int32_t under : unders) {
      // Starts as what is already attached to this under and grows with each addition, so no face
      // connection is attached twice.
      ConfigureConnectionArray::ConnectionList indexed;
      connections->GetDependentObjects(under, &indexed);
      for (int position : merged)
        for (const ReblendFace* face :
             m_dependentChains[static_cast<size_t>(position)]->GetFaceConnections()) {
          if (std::find(indexed.begin(), indexed.end(), face) != indexed.end()) continue;
          connections->AddDependentObject(under, face);
          indexed.push_back(face);
        }
    }
  }
  // The reverse map has to follow, since ContainsTagAsDependentBlend and GetDependentChainUnders
  // read the unders from it alone.
  for (int position : merged) {
    auto listed = m_undersByDependentChain.find(position);
    if (listed == m_undersByDependentChain.end()) continue;
    for (int32_t under : unders)
      if (std::find(listed->second.begin(), listed->second.end(), under) == listed->second.end())
        listed->second.push_back(under);
  }
  return true;
}

void ReblendChainArray::UpdateBlendRadius(Interaction* session) {
  const auto update = [session](ReblendChain* chain) {
    if (!Assertions::Check(chain->GetBlendFaces(nullptr) != 0, "a reblend chain without faces")) {
      chain->SetRadius(0.0);
      return;
    }
    double radius = 0.0;
    // The first face stands for the whole chain. A null session or a failed query gives 0,
    // replacing any earlier radius.
    if (session == nullptr || !session->EntityGetBlendRadius(chain->GetFace(0), radius))
      radius = 0.0;
    chain->SetRadius(radius);
  };
  for (ReblendChain* chain : m_chains) update(chain);
  for (ReblendChain* chain : m_dependentChains) update(chain);
}

bool ReblendChainArray::ContainsChain(const ReblendChain& chain) const {
  std::vector<int32_t> faces;
  chain.GetBlendFaces(&faces);
  for (const ReblendChain* held : m_chains) {
    std::vector<int32_t> heldFaces;
    held->GetBlendFaces(&heldFaces);
    // Order matters and the radius must be identical: faces 1, 2 do not match 2, 1, nor does
    // radius 2.0 match 2.0001.
    if (heldFaces == faces && held->GetRadius() == chain.GetRadius()) return true;
  }
  return false;
}

bool ReblendChainArray::ContainsTagAsBlend(int32_t face, ReblendChain* out) const {
  auto held = m_faceIndex.find(face);
  if (held == m_faceIndex.end()) return false;
  if (out != nullptr) *out = *m_chains[static_cast<size_t>(held->second)];
  return true;
}

bool ReblendChainArray::ContainsTagAsBlendUnder(int32_t tag) const {
  return m_dependentChainsByUnder.count(tag) != 0;
}

bool ReblendChainArray::ContainsTagAsBlendUnder(int32_t tag,
                                                std::vector<const ReblendChain*>& chains) const {
  auto listed = m_dependentChainsByUnder.find(tag);
  if (listed == m_dependentChainsByUnder.end()) return false;
  for (int position : listed->second)
    chains.push_back(m_dependentChains[static_cast<size_t>(position)]);
  return true;
}

bool ReblendChainArray::ContainsTagAsDependentBlend(int32_t face, std::vector<int32_t>& unders,
                                                    std::vector<ReblendChain*>* chains) const {
  auto listed = m_dependentChainsByBlendFace.find(face);
  if (listed == m_dependentChainsByBlendFace.end()) return false;
  // The unders are replaced but chains is appended to, and neither is touched when the face is
  // unknown. An under shared by two of the chains appears twice.
  unders.clear();
  // Positions were appended in increasing order.
  for (int position : listed->second) {
    auto chainUnders = m_undersByDependentChain.find(position);
    if (chainUnders != m_undersByDependentChain.end())
      unders.insert(unders.end(), chainUnders->second.begin(), chainUnders->second.end());
    if (chains != nullptr) chains->push_back(m_dependentChains[static_cast<size_t>(position)]);
  }
  return true;
}

namespace {

int FacesOf(const std::vector<ReblendChain*>& chains, std::vector<int32_t>* out) {
  std::vector<int32_t> faces;
  for (const ReblendChain* chain : chains) chain->GetBlendFaces(&faces);
  const int count = static_cast<int>(faces.size());
  if (out != nullptr) *out = std::move(faces);
  return count;
}

}  // namespace

int ReblendChainArray::GetAllBlendFaces(std::vector<int32_t>* out) const {
  return FacesOf(m_chains, out);
}

int ReblendChainArray::GetAllDependentBlendFaces(std::vector<int32_t>* out) const {
  return FacesOf(m_dependentChains, out);
}

void ReblendChainArray::GetDependentChainUnders(const ReblendChain* chain,
                                                std::vector<int32_t>& out) const {
  // Matches by address, so a copy of a held chain is not found and out is left alone. A match
  // without recorded unders empties out.
  for (size_t i = m_dependentChains.size(); i-- > 0;) {
    if (m_dependentChains[i] != chain) continue;
    auto unders = m_undersByDependentChain.find(static_cast<int>(i));
    out = unders != m_undersByDependentChain.end() ? unders->second : std::vector<int32_t>();
    return;
  }
}

int ReblendChainArray::GetTotalFaceCount() const {
  return static_cast<int>(m_dependentChains.size() + m_faceIndex.size());
}

}  // namespace ZEMUNIT015
