// The options a caller of the front sets for geometric chamfer finding: the chamfer type whose
// parameters are measured, the accepted ranges of the under angle and of the offset, the minimum
// under ratio, and two flags. A value of -1.0 leaves a bound unset.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FindGeometricChamfersOptions : public OptionObject<FindGeometricChamfersOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFindGeometricChamfersOptions;

  // Registered as created when there is a session.
  explicit FindGeometricChamfersOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  // Every field, without reporting.
  void CopyTo(FindGeometricChamfersOptions& other) const;

  ZEM::ChamferType GetOffsetChamferType() const { return m_offsetChamferType; }
  void GetOffsetRange(double& min, double& max) const;
  void GetUnderAngleRange(double& min, double& max) const;
  double GetMinUnderRatio() const { return m_minUnderRatio; }
  bool GetOffsetChamfersPreferOutside() const { return m_preferOutside; }
  bool GetFindChamfersOnSheetMetal() const { return m_findOnSheetMetal; }

  // These four report a change even when the value is the one held.
  void SetOffsetChamferType(ZEM::ChamferType type);
  void SetOffsetRange(double min, double max);
  void SetUnderAngleRange(double min, double max);
  void SetMinUnderRatio(double ratio);
  // These two report and store only a different value.
  void SetOffsetChamfersPreferOutside(bool value);
  void SetFindChamfersOnSheetMetal(bool value);

  // The chamfer type named by the text, with or without its "ChamferType" prefix and without
  // regard to case; FaceOffset when none matches.
  static ZEM::ChamferType ChamferTypeFromText(const char* text);

 private:
  friend class OptionObject<FindGeometricChamfersOptions>;
  FindGeometricChamfersOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(FindGeometricChamfersOptions& other) const;

  ZEM::ChamferType m_offsetChamferType = ZEM::ChamferTypeEdgeOffset;
  double m_underAngleMin = -1.0;
  double m_underAngleMax = -1.0;
  double m_offsetMin = -1.0;
  double m_offsetMax = -1.0;
  double m_minUnderRatio = -1.0;
  bool m_preferOutside = true;
  bool m_findOnSheetMetal = false;
};

}  // namespace ZEMUNIT015
