// The options with which a caller of the front steers blend identification: labelled and
// unlabelled blends, the radius ratio of the mutual-dependency check, chain optimisation and the
// recognition method. Copied over the session's default toolkit record by GetOptions.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class KWMIdentifyBlendsOptions;

class IdentifyBlendsOptions : public OptionObject<IdentifyBlendsOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeIdentifyBlendsOptions;

  // Announced to the session's rollback when there is a session.
  explicit IdentifyBlendsOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;
  // Slot 13: the option fields alone.
  virtual void CopyOptionsTo(IdentifyBlendsOptions& other) const;

  bool GetIdentifyLabelledBlends() const { return m_identifyLabelledBlends; }
  void SetIdentifyLabelledBlends(bool value);
  bool GetIdentifyUnLabelledBlends() const { return m_identifyUnLabelledBlends; }
  void SetIdentifyUnLabelledBlends(bool value);
  bool GetUseRadiusRatioForMutualDependency() const { return m_useRadiusRatio; }
  void SetUseRadiusRatioForMutualDependency(bool value);
  ZEM::IdentifyBlendsOptimiseChainType GetOptimiseChainType() const { return m_optimiseChainType; }
  void SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainType value);
  ZEM::BlendRecognitionMethod GetBlendRecognitionMethod() const { return m_recognitionMethod; }
  void SetBlendRecognitionMethod(ZEM::BlendRecognitionMethod value);

  // Writes the five options over a record already holding the session's defaults.
  void GetOptions(KWMIdentifyBlendsOptions& record) const;

 private:
  friend class OptionObject<IdentifyBlendsOptions>;
  IdentifyBlendsOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(IdentifyBlendsOptions& other) const;

  bool m_identifyLabelledBlends = true;
  bool m_identifyUnLabelledBlends = true;
  bool m_useRadiusRatio = false;
  ZEM::IdentifyBlendsOptimiseChainType m_optimiseChainType = ZEM::IdentifyBlendsOptimiseChainTypeNo;
  ZEM::BlendRecognitionMethod m_recognitionMethod = ZEM::BlendRecognitionMethodNormal;
};

}  // namespace ZEMUNIT015
