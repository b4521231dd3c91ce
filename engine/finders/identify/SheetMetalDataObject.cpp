#include "finders/identify/SheetMetalDataObject.h"

#include "finders/identify/DataCacheObject.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

bool SheetMetalDataObject::IsLayerFace() {
  if (m_isLayerFace == BooleanDataUnset)
    m_isLayerFace = ToBooleanData(KWMUtils::FaceIsLayerFace(m_owner->GetInterfaceVersion(),
                                                            m_owner->GetEntityTag(), nullptr));
  return m_isLayerFace == BooleanDataTrue;
}

bool SheetMetalDataObject::IsThicknessFace() {
  if (m_isThicknessFace == BooleanDataUnset)
    m_isThicknessFace = ToBooleanData(KWMUtils::FaceIsBorderFace(
        m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(), nullptr));
  return m_isThicknessFace == BooleanDataTrue;
}

int32_t SheetMetalDataObject::GetPlate() {
  if (m_plate != kPlateUnset) return m_plate;
  // A face known to be neither layer nor border needs no toolkit question.
  if (m_isLayerFace == BooleanDataFalse && m_isThicknessFace == BooleanDataFalse) {
    m_plate = 0;
    return 0;
  }
  m_plate = KWMUtils::FaceAskPlate(m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(),
                                   nullptr);
  if (m_plate == 0) {
    m_isLayerFace = BooleanDataFalse;
    m_isThicknessFace = BooleanDataFalse;
  }
  return m_plate;
}

bool SheetMetalDataObject::TestCheckContents(bool layer, bool thickness, int32_t plate) const {
  return m_isLayerFace == ToBooleanData(layer) && m_isThicknessFace == ToBooleanData(thickness) &&
         m_plate == plate;
}

}  // namespace ZEMUNIT015
