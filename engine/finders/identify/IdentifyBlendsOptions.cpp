#include "finders/identify/IdentifyBlendsOptions.h"

#include "finders/identify/RepeatedElementsXML.h"
#include "foundation/Assertions.h"
#include "model/base/JournalledStore.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

IdentifyBlendsOptions::IdentifyBlendsOptions(Interaction* session)
    : IdentifyBlendsOptions(session, true) {}

SerializableObject* IdentifyBlendsOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void IdentifyBlendsOptions::CopyOptionsTo(IdentifyBlendsOptions& other) const { CopyFields(other); }

void IdentifyBlendsOptions::CopyFields(IdentifyBlendsOptions& other) const {
  other.m_identifyLabelledBlends = m_identifyLabelledBlends;
  other.m_identifyUnLabelledBlends = m_identifyUnLabelledBlends;
  other.m_useRadiusRatio = m_useRadiusRatio;
  other.m_optimiseChainType = m_optimiseChainType;
  other.m_recognitionMethod = m_recognitionMethod;
}

int IdentifyBlendsOptions::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* options = dynamic_cast<IdentifyBlendsOptions*>(other);
  if (options == nullptr) return 1;
  if (mode != CompareModeById) return r;
  const bool differ = m_identifyLabelledBlends != options->m_identifyLabelledBlends ||
                      m_identifyUnLabelledBlends != options->m_identifyUnLabelledBlends ||
                      m_useRadiusRatio != options->m_useRadiusRatio ||
                      m_optimiseChainType != options->m_optimiseChainType ||
                      m_recognitionMethod != options->m_recognitionMethod;
  return differ ? 1 : 0;
}

bool IdentifyBlendsOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("IdentifyBlendsOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("identifyLabelledBlends", m_identifyLabelledBlends, true);
  if (ok) ok = io.DoIO("identifyUnLabelledBlends", m_identifyUnLabelledBlends, true);
  if (ok) ok = io.DoIO("useRadiusRatioForMutualDependency", m_useRadiusRatio, false);
  if (ok) ok = DoIOEnumAttribute(io, "optimiseChainType", m_optimiseChainType);
  if (ok) ok = DoIOEnumAttribute(io, "blendRecognitionMethod", m_recognitionMethod);
  io.EndElement(true, true);
  return ok;
}

void IdentifyBlendsOptions::SetIdentifyLabelledBlends(bool value) {
  StoreIfChanged(m_identifyLabelledBlends, value, [this] { ObjectModified(); });
}
void IdentifyBlendsOptions::SetIdentifyUnLabelledBlends(bool value) {
  StoreIfChanged(m_identifyUnLabelledBlends, value, [this] { ObjectModified(); });
}
void IdentifyBlendsOptions::SetUseRadiusRatioForMutualDependency(bool value) {
  StoreIfChanged(m_useRadiusRatio, value, [this] { ObjectModified(); });
}
void IdentifyBlendsOptions::SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainType value) {
  StoreIfChanged(m_optimiseChainType, value, [this] { ObjectModified(); });
}
void IdentifyBlendsOptions::SetBlendRecognitionMethod(ZEM::BlendRecognitionMethod value) {
  StoreIfChanged(m_recognitionMethod, value, [this] { ObjectModified(); });
}

void IdentifyBlendsOptions::GetOptions(KWMIdentifyBlendsOptions& record) const {
  record.m_identifyLabelledBlends = m_identifyLabelledBlends;
  record.m_identifyUnlabelledBlends = m_identifyUnLabelledBlends;
  record.m_useRadiusRatioForMutualDependency = m_useRadiusRatio;
  record.m_blendRecognitionMethod = static_cast<int32_t>(m_recognitionMethod);
  if (m_optimiseChainType == ZEM::IdentifyBlendsOptimiseChainTypeNo)
    record.m_optimiseChainCode = 51130;
  else if (m_optimiseChainType == ZEM::IdentifyBlendsOptimiseChainTypeForDelete)
    record.m_optimiseChainCode = 51131;
  else
    Assertions::Check(false, "known optimise chain type");
}

}  // namespace ZEMUNIT015
