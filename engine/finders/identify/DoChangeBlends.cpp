#include "finders/identify/DoChangeBlends.h"

#include <algorithm>
#include <set>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

ZEM::ResultType DoChangeBlends(Interaction& session, const std::vector<BlendDataUnit>& blends) {
  std::set<int32_t> faces;
  for (const BlendDataUnit& blend : blends) faces.insert(blend.GetBlendFace());
  ReblendChainArray reblends;
  OffsetDataArray offsets;
  ChamferChainArray chamfers;
  LaminarEdgeControlDataUnitArray laminarEdges;
  CoincidentControlDataArray coincident;
  ZEM::ResultType result = session.FindAllDependentDataRecursivelyFromFaces(
      session.GetInterfaceVersion(), session.GetModellingTolerance(), true, faces, reblends,
      offsets, chamfers, laminarEdges, coincident);
  // A coincident control that stopped holding while none of the changed blends is in it.
  for (CoincidentControlData* control : coincident.GetAllCoincidentControlData()) {
    if (control == nullptr || control->AreFacesValidForConfigure(&session)) continue;
    std::vector<int32_t> members = control->GetCoincidentFaces();
    std::sort(members.begin(), members.end());
    const bool involved = std::any_of(members.begin(), members.end(),
                                      [&](int32_t face) { return faces.count(face) != 0; });
    if (!involved) {
      result = ZEM::ResultTypeFacesNotValid;
      break;
    }
  }
  if (result != ZEM::ResultTypeSuccess) return result;
  FaceChanger changer(&session, false, nullptr, reblends, offsets, chamfers, laminarEdges,
                      coincident, ZEM::StepFaceOff, ZEM::StepFaceOff, false);
  changer.SetupBlends(blends);
  if (changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
    result = ZEM::ResultTypeFailure;
  return result;
}

}  // namespace ZEMUNIT015
