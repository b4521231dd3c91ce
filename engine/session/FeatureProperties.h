// The engine's per-feature settings stored on a rigid-pattern feature as one kernel attribute
// ("KALORIS/ZEM_FEATURE_PROPERTIES"), so that they travel with the part file. A plain value
// built on the stack: it reads the attribute when made and writes each value when set.
//
// Field "version" holds the layout version (3 now); field "integer" holds the first flag, the
// find mode (from layout 2) and the sibling flag (from layout 3).
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

namespace ZEMUNIT015 {

class FeatureProperties {
 public:
  // Find modes of the feature's topology.
  enum FindMode : int32_t { FindModeFollowOptions = 0, FindModeInclude = 1, FindModeExclude = 2 };

  // Finds the attribute on the feature; two or more are damage and are all deleted.
  FeatureProperties(int32_t attributeDefinition, ZEM::Version version, int32_t owner);
  // From an attribute; empty when it is of another definition.
  FeatureProperties(ZEM::Version version, int32_t attributeDefinition, int32_t attribute);

  bool HasSameValues(const FeatureProperties& other, bool compareVersions) const;
  bool SetFindMode(int32_t mode);
  bool SetSiblingFlag(bool flag);
  bool SetFirstFlag(bool flag);

  int32_t GetOwner() const { return m_owner; }
  int32_t GetAttribute() const { return m_attribute; }
  int32_t GetStoredVersion() const { return m_storedVersion; }
  bool GetFirstFlag() const { return m_firstFlag; }
  int32_t GetFindMode() const { return m_findMode; }
  bool GetSiblingFlag() const { return m_siblingFlag; }

 private:
  void Read();
  bool CreateAttribute();
  bool WriteValues();
  bool WriteStoredVersion(int32_t version);

  int32_t m_attributeDefinition = 0;
  ZEM::Version m_version;
  int32_t m_owner = 0;
  int32_t m_attribute = 0;
  int32_t m_storedVersion = 0;
  bool m_firstFlag = false;
  int32_t m_findMode = FindModeFollowOptions;
  bool m_siblingFlag = false;
};

const char* GetFeaturePropertiesAttDefName();
const char* GetFeaturePropertiesIntegerFieldName();
// The toolkit description the definition is made from.
void DescribeFeaturePropertiesAttDef(KWM_ATTDEF_sf_s& description);

}  // namespace ZEMUNIT015
