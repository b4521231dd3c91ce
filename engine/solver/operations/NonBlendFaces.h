// What the replace and taper operations share of their non-blend faces: the blends the toolkit
// finds as dependent on faces, and the blends standing between such blends.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class KWMIdentifyBlendsOptions;

// The dependent blends of the faces; none for no faces.
std::vector<int32_t> IdentifyDependentBlends(const KWMIdentifyBlendsOptions& options,
                                             const std::vector<int32_t>& faces);
// Appends each blend found from the blends (less the excluded faces) that itself has one of the
// blends among its own.
void AppendBlendsBetweenBlends(const KWMIdentifyBlendsOptions& options,
                               const std::vector<int32_t>& blends,
                               const std::vector<int32_t>& excluded, std::vector<int32_t>& list);

}  // namespace ZEMUNIT015
