// The face changer's set-up of a direct chamfer edit, outside configure and solve.
#include <vector>

#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

bool FaceChanger::SetUpChamferEdit(const std::vector<std::vector<ChamferDataUnit>>& chains,
                                   EditChamfersOptions*) {
  const ZEM::Version version = interaction->GetInterfaceVersion();
  // Offset walls of the chamfers follow them, as the offsets handed to the face changer ask.
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain)
      AddDependentOffsetOperations(chamfer.GetChamferEntity(), nullptr);
  markNewOperationsAsFromOperation = true;
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain) {
      const int32_t entity = chamfer.GetChamferEntity();
      bodies.insert(interaction->EntityGetParentBody(entity));
      // The toolkit sees the chamfer to edit through a label of its own where it finds none.
      if (chamfer.GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge ||
          !KWMUtils::FaceIdentifyChamfers(version, entity, nullptr)) {
        auto* label =
            new TemporaryChamferLabelData(*interaction, version, entity, chamfer.GetUnders(),
                                          ChamferTypeToKWMChamferType(chamfer.GetChamferType()),
                                          chamfer.GetParams(), chamfer.GetKWMOrientations());
        ZEM::ResultType labelled = ZEM::ResultTypeSuccess;
        label->SetChamferLabels(labelled);
        temporaryChamferLabels.push_back(label);
      }
      AddChamferEditOperation(chamfer);
    }
  markNewOperationsAsFromOperation = false;
  return true;
}

}  // namespace ZEMUNIT015
