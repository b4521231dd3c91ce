// Whether two kernel bodies are the same body: topology and geometry by the kernel's debug
// comparison, construction bodies matched one to one, mesh bodies by their vertex positions,
// and the geometry attached to the bodies.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>

namespace ZEMUNIT015 {

bool BodiesHaveComparableTypes(int32_t a, int32_t b);
// Result code 0 same, 5 different (also 0 when the kernel's answer alone says different).
bool CompareBodies(ZEM::Version version, int32_t a, int32_t b,
                   const LX_DEBUG_BODY_compare_o_t& options, LX_DEBUG_BODY_compare_r_s& result,
                   ZEM::ResultType* code);
bool CompareBodiesByKernel(ZEM::Version version, int32_t a, int32_t b,
                           const LX_DEBUG_BODY_compare_o_t& options,
                           LX_DEBUG_BODY_compare_r_s& result, ZEM::ResultType* code);
bool MeshPositionsLieOnBody(ZEM::Version version, int32_t a, int32_t b);
bool CompareAttachedGeometries(ZEM::Version version, int32_t a, int32_t b, bool byIdentifier);

}  // namespace ZEMUNIT015
