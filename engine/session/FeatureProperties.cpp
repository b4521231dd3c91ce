/*
 * Loads a feature's settings from its attribute on construction, keeps them in members and writes
 * them back through the setters. The attribute is created only when a setter first needs it, and
 * each write stores all three integers together, so setting one value carries the others along as
 * they were read. The stored layout version decides which integers Read accepts, which is why
 * setters may have to raise it as well as write the value.
 */
#include "session/FeatureProperties.h"

#include <vector>

#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kCurrentLayout = 3;
constexpr int32_t kVersionField = 0;
constexpr int32_t kIntegerField = 1;
const char* const kVersionFieldName = "version";
const char* const kIntegerFieldName = "integer";

}  // namespace

const char* GetFeaturePropertiesAttDefName() { return "KALORIS/ZEM_FEATURE_PROPERTIES"; }

const char* GetFeaturePropertiesIntegerFieldName() { return kIntegerFieldName; }

void DescribeFeaturePropertiesAttDef(KWM_ATTDEF_sf_s& description) {
  // Static, because the description keeps pointers to these arrays after the function has
  // returned.
  static const int owners[] = {50542};
  static const int fieldTypes[] = {5901, 5901, 5902, 5903};
  // The order has to match kVersionField and kIntegerField: writes address a field by index, reads
  // by name.
  static const char* const fieldNames[] = {kVersionFieldName, kIntegerFieldName, "real",
                                           "string"};
  description = KWM_ATTDEF_sf_s{};
  description.name = GetFeaturePropertiesAttDefName();
  description.attdef_class = 5801;
  description.n_owner_classes = 1;
  description.owner_classes = owners;
  description.n_fields = 4;
  description.field_types = fieldTypes;
  description.field_names = fieldNames;
  description.flag = 0;
}

FeatureProperties::FeatureProperties(int32_t attributeDefinition, ZEM::Version version,
                                     int32_t owner)
    : m_attributeDefinition(attributeDefinition), m_version(version), m_owner(owner) {
  LXUtils lx;
  std::vector<int32_t> attributes;
  lx.EntityAskAttribs(owner, attributeDefinition, attributes);
  if (attributes.size() == 1) {
    m_attribute = attributes.front();
  } else if (attributes.size() > 1) {
    // m_attribute stays 0 after the deletion, so Read leaves the defaults and a later setter can
    // create a fresh attribute.
    lx.EntityDeleteAll(attributes);
  }
  Read();
}

FeatureProperties::FeatureProperties(ZEM::Version version, int32_t attributeDefinition,
                                     int32_t attribute)
    : m_attributeDefinition(attributeDefinition), m_version(version) {
  LXUtils lx;
  // On this return the owner stays 0 too, so CreateAttribute on such an object fails.
  if (attribute == 0 || lx.AttribAskAttdef(attribute) != attributeDefinition) return;
  m_attribute = attribute;
  m_owner = lx.AttribAskOwner(attribute);
  Read();
}

void FeatureProperties::Read() {
  if (m_attribute == 0) return;
  LXUtils lx;
  std::vector<int32_t> values;
  // Anything but a single positive integer leaves the stored version at 0, and then only the first
  // flag is taken below.
  if (lx.AttribAskNamedInts(m_attribute, kVersionFieldName, values) && values.size() == 1 &&
      values[0] > 0)
    m_storedVersion = values[0];
  values.clear();
  if (!lx.AttribAskNamedInts(m_attribute, kIntegerFieldName, values)) return;
  if (!values.empty()) m_firstFlag = values[0] == 1;
  // Both the layout and the count must allow a value: layout 2 with integers 1, 2, 1 gives first
  // flag true and find mode 2, while the sibling flag stays false.
  if (m_storedVersion >= 2 && values.size() >= 2) m_findMode = values[1];
  if (values.size() >= 3 && m_storedVersion >= 3) m_siblingFlag = values[2] == 1;
}

bool FeatureProperties::HasSameValues(const FeatureProperties& other,
                                      bool compareVersions) const {
  return m_firstFlag == other.m_firstFlag && m_findMode == other.m_findMode &&
         m_siblingFlag == other.m_siblingFlag &&
         (!compareVersions || m_storedVersion == other.m_storedVersion);
}

bool FeatureProperties::CreateAttribute() {
  if (m_attribute != 0) return true;
  int32_t attribute = 0;
  if (m_owner == 0 ||
      KWMUtils::AttribCreateEmpty(m_version, m_owner, m_attributeDefinition, attribute) != 0 ||
      attribute == 0)
    return false;
  m_attribute = attribute;
  // Only a new attribute gets the current layout; an existing one returned above keeps its stored
  // version.
  return WriteStoredVersion(kCurrentLayout);
}

bool FeatureProperties::WriteValues() {
  LXUtils lx;
  const std::vector<int32_t> values = {m_firstFlag ? 1 : 0, m_findMode, m_siblingFlag ? 1 : 0};
  return lx.AttribSetInts(m_attribute, kIntegerField, values);
}

bool FeatureProperties::WriteStoredVersion(int32_t version) {
  m_storedVersion = version;
  LXUtils lx;
  return lx.AttribSetInts(m_attribute, kVersionField, std::vector<int32_t>{version});
}

bool FeatureProperties::SetFindMode(int32_t mode) {
  // A missing attribute already reads as this default, so none is created just to record it.
  if (m_attribute == 0 && mode == FindModeFollowOptions) return true;
  if (!CreateAttribute()) return false;
  m_findMode = mode;
  if (!WriteValues()) return false;
  // Read skips the find mode at layout 1, so without the raise to 2 the value just written would
  // be ignored on the next load.
  return m_storedVersion != 1 || WriteStoredVersion(2);
}

bool FeatureProperties::SetSiblingFlag(bool flag) {
  m_siblingFlag = flag;
  if (!CreateAttribute()) return false;
  const bool written = WriteValues();
  // Read takes the third integer only from layout 3, so an older attribute is raised along with
  // the value.
  if (m_storedVersion < 3) return WriteStoredVersion(3);
  return written;
}

bool FeatureProperties::SetFirstFlag(bool flag) {
  m_firstFlag = flag;
  if (!CreateAttribute()) return false;
  return WriteValues();
}

}  // namespace ZEMUNIT015
