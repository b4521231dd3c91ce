// The reblend chains of one configure connection array: the main chains, indexed by blend
// face, and the dependent chains (the blends resting on an under face), indexed by under, by
// blend face and back from chain to unders. Positions index the two vectors; copies are deep.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class Interaction;
class ReblendChain;

class ReblendChainArray {
 public:
  ReblendChainArray();
  ReblendChainArray(const ReblendChainArray& other);
  ReblendChainArray& operator=(const ReblendChainArray& other);
  ~ReblendChainArray();

  // A chain sharing a face with one held already is absorbed by it; otherwise a copy is added
  // (and registered with the connections when given). The faces newly indexed go to added.
  bool AddChain(const ReblendChain& chain, std::vector<int32_t>& added,
                ConfigureConnectionArray* connections);
  bool AddDependentChain(int32_t under, const ReblendChain& chain);
  void AddDependentChainsOfUnders(Interaction* session, const std::set<int32_t>& unders,
                                  bool skipComplexFeatures);
  // A one-face chain of radius 0 for every face not indexed yet; the number added.
  int FindAndAddReblendChainData(ZEM::Version version, const std::vector<int32_t>& faces);
  // The dependent chains of all the unders become each under's.
  bool MergeDependentChains(const std::vector<int32_t>& unders,
                            ConfigureConnectionArray* connections);
  // Every chain takes the blend radius of its first face from the model.
  void UpdateBlendRadius(Interaction* session);
  void Clear();

  bool ContainsChain(const ReblendChain& chain) const;
  // The chain holding the face as a blend is copied to out when given.
  bool ContainsTagAsBlend(int32_t face, ReblendChain* out) const;
  // Whether dependent chains were added with the tag as their under; those chains appended.
  bool ContainsTagAsBlendUnder(int32_t tag) const;
  bool ContainsTagAsBlendUnder(int32_t tag, std::vector<const ReblendChain*>& chains) const;
  // The unders of every dependent chain holding the face, chain by chain, replace unders.
  bool ContainsTagAsDependentBlend(int32_t face, std::vector<int32_t>& unders,
                                   std::vector<ReblendChain*>* chains) const;
  // Faces of all chains (or all dependent chains), repeats kept; out replaced when given.
  int GetAllBlendFaces(std::vector<int32_t>* out) const;
  int GetAllDependentBlendFaces(std::vector<int32_t>* out) const;
  void GetDependentChainUnders(const ReblendChain* chain, std::vector<int32_t>& out) const;
  int GetTotalFaceCount() const;

  const std::vector<ReblendChain*>& GetChains() const { return m_chains; }
  const std::vector<ReblendChain*>& GetDependentChains() const { return m_dependentChains; }
  const std::map<int32_t, std::vector<int>>& GetDependentChainsByUnder() const {
    return m_dependentChainsByUnder;
  }

 private:
  std::vector<ReblendChain*> m_chains;
  std::vector<ReblendChain*> m_dependentChains;
  std::map<int32_t, int> m_faceIndex;
  std::map<int32_t, std::vector<int>> m_dependentChainsByUnder;
  std::map<int32_t, std::vector<int>> m_dependentChainsByBlendFace;
  std::map<int, std::vector<int32_t>> m_undersByDependentChain;
};

}  // namespace ZEMUNIT015
