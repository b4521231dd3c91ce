// The reblend chains of a configure. Declared ahead of its own subsystem: adding the chain that
// depends on a face.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class ReblendChain;

class ReblendChainArray {
 public:
  void AddDependentChain(int32_t face, const ReblendChain& chain);
  int GetFaceCount() const;
  // The chain holding the face as a blend is copied to out when given.
  bool ContainsTagAsBlend(int face, ReblendChain* out) const;
  // Whether dependent chains were added with the tag as their under; those chains appended.
  bool ContainsTagAsBlendUnder(int32_t tag, std::vector<const ReblendChain*>& chains) const;
  // The chains' radii read back from the model.
  void UpdateBlendRadius(Interaction* session);
};

}  // namespace ZEMUNIT015
