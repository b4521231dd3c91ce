// Places the unders the toolkit built for notch blends: each built face, tracked from its blend
// face, replaces the blend's missing under {0} or the real face it stands in for.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct KWM_ENTITY_track_r_s;

namespace ZEMUNIT015 {

class BlendDataUnit;

class BuildBlendUndersPostProcess {
 public:
  BuildBlendUndersPostProcess(ZEM::Version version, std::vector<BlendDataUnit>& blends,
                              KWM_ENTITY_track_r_s* tracking)
      : m_version(version), m_blends(blends), m_tracking(tracking) {}
  BuildBlendUndersPostProcess(const BuildBlendUndersPostProcess&) = delete;
  BuildBlendUndersPostProcess& operator=(const BuildBlendUndersPostProcess&) = delete;

  // False when nothing was tracked or a built face finds no place; blends placed before a
  // failure keep their new face sets.
  bool MatchNotchBlendsToMissingUnders();

 private:
  void FillMissingUnder(int position, const std::vector<int32_t>& faces, bool& done);
  void ReplaceCoincidentUnder(int position, const std::vector<int32_t>& faces, bool& done);
  // The faces of the real body coincident with a face of its construction body.
  std::set<int32_t> FindCoincidentFacesOnRealBody(int32_t face) const;

  ZEM::Version m_version;
  std::vector<BlendDataUnit>& m_blends;
  KWM_ENTITY_track_r_s* m_tracking;
  std::map<int32_t, int> m_blendIndex;
  std::map<int32_t, std::vector<int32_t>> m_builtFaces;
};

}  // namespace ZEMUNIT015
