/*
 * Asks the toolkit for the coincident faces on the first call and answers later ones from the
 * stored list.
 */
#include "finders/identify/CoiControlDataObject.h"

#include "finders/identify/DataCacheObject.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

bool CoiControlDataObject::GetCoiControlFaces(std::vector<int32_t>& out) {
  // An empty answer is remembered too, so the toolkit is not asked again.
  if (m_hasCoiControl == BooleanDataUnset) {
    m_faces.clear();
    KWMUtils::FaceAskCoincident(m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(), &m_faces,
                                nullptr);
    m_hasCoiControl = ToBooleanData(!m_faces.empty());
  }
  out = m_faces;
  return m_hasCoiControl == BooleanDataTrue;
}

}  // namespace ZEMUNIT015
