/*
 * Answers yes-or-no questions about one body and remembers each answer in its own flag. A flag
 * starts unset, the first question fills it through the session or the toolkit, and later calls
 * read the flag without asking again.
 */
#include "finders/identify/BodyInformation.h"

#include "finders/identify/ModelDataCache.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Shared path for the toolkit relations: the caller passes the flag to fill and the static query
// that can fill it. The flag is a reference, so the answer stays in the object.
bool BodyInformation::Ask(BooleanDataType& flag, bool (*query)(ZEM::Version, int32_t)) {
  if (flag == BooleanDataUnset) {
    // A failed toolkit question reads as no relation.
    Interaction* session = m_cache->GetInteraction();
    // The session is tested first because the query needs its interface version. Without a session
    // the stored answer is no.
    flag = ToBooleanData(session != nullptr &&
                         query(session->GetInterfaceVersion(), m_body.GetTag()));
  }
  return flag == BooleanDataTrue;
}

// SetLabelledBlendBody can fill this flag beforehand, and then the toolkit is not asked.
bool BodyInformation::IsLabelledBlendBody() {
  return Ask(m_labelledBlend, &KWMUtils::EntityAskRelationOfClass1);
}
bool BodyInformation::IsLabelledChamferBody() {
  return Ask(m_labelledChamfer, &KWMUtils::EntityAskRelationOfClass2);
}
bool BodyInformation::IsCoiControlBody() {
  return Ask(m_coiControl, &KWMUtils::EntityAskRelationOfClass3);
}
bool BodyInformation::IsFeatureBody() { return Ask(m_feature, &KWMUtils::EntityAskRelationOfClass4); }
bool BodyInformation::IsLaminarEdgeControlBody() {
  return Ask(m_laminarEdgeControl, &KWMUtils::EntityAskRelationOfClass5);
}
bool BodyInformation::IsOffsetBody() { return Ask(m_offset, &KWMUtils::EntityAskRelationOfClass6); }
bool BodyInformation::IsSheetMetalBody() {
  return Ask(m_sheetMetal, &KWMUtils::EntityAskRelationOfClass7);
}

// Remembers its answer like Ask, but the question goes to the session, whose signature does not
// fit Ask's query pointer.
bool BodyInformation::IsRigidBody() {
  if (m_rigid == BooleanDataUnset) {
    Interaction* session = m_cache->GetInteraction();
    m_rigid = ToBooleanData(session != nullptr && session->IsEntityInBodyWithBodyCoordinateSystem(
                                                      m_body.GetTag(), nullptr));
  }
  return m_rigid == BooleanDataTrue;
}

// Compares the raw flags and triggers no query, so a test can also check that a question is still
// unset.
bool BodyInformation::TestCheckInformation(BooleanDataType offset, BooleanDataType coiControl,
                                           BooleanDataType laminarEdgeControl,
                                           BooleanDataType sheetMetal, BooleanDataType feature,
                                           BooleanDataType labelledBlend,
                                           BooleanDataType labelledChamfer,
                                           BooleanDataType rigid) const {
  return m_offset == offset && m_coiControl == coiControl &&
         m_laminarEdgeControl == laminarEdgeControl && m_sheetMetal == sheetMetal &&
         m_feature == feature && m_labelledBlend == labelledBlend &&
         m_labelledChamfer == labelledChamfer && m_rigid == rigid;
}

}  // namespace ZEMUNIT015
