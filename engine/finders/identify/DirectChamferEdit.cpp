#include "finders/identify/DirectChamferEdit.h"

#include <kwm/kwm.h>

#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

ZEM::ResultType DoEditChamfers(Interaction* session,
                               const std::vector<std::vector<ChamferDataUnit>>& chains,
                               EditChamfersOptions& options) {
  ReblendChainArray reblendChains;
  OffsetDataArray offsets;
  ChamferChainArray chamferChains;
  CoincidentControlDataArray coincidentControls;
  LaminarEdgeControlDataUnitArray laminarControls;
  reblendChains.FindAndAddReblendChainData(session->GetInterfaceVersion(),
                                           options.GetReblendFaces());
  if (options.GetMaintainShell()) {
    // Offset walls follow the edited chamfers.
    std::vector<int32_t> chamfers;
    ChamferDataUnit::CollectChamferEntities(chains, chamfers);
    offsets.FindAndAddOffsetData(session, chamfers);
    offsets.FindAndAddOffsetData(session, options.GetReblendFaces());
  }
  FaceChanger changer(session, false, nullptr, reblendChains, offsets, chamferChains,
                      laminarControls, coincidentControls, ZEM::StepFaceOff, ZEM::StepFaceOff,
                      false);
  changer.SetUpChamferEdit(chains, &options);
  KWM_ENTITY_track_r_s tracking{};
  const int code = changer.CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
  KWM_ENTITY_track_r_f(&tracking);
  return code != 0 ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
