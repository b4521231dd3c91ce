/*
 * Reads a connector's stored bend factor through its attribute and writes it back. The constructor
 * looks the attribute up once and keeps its tag, and the setter relies on that tag to choose
 * between updating and creating. A tag of 0 means there is no attribute.
 */
#include "configure/base/ConnectorProperties.h"

#include <vector>

#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kUnset = -1.0;
constexpr int kDefaultVersion = 1;
constexpr int32_t kVersionField = 0;
constexpr int32_t kRealField = 2;

// The tolerance lets a stored value that is only nearly -1 still count as unset.
bool IsUnset(double factor) { return DoubleEqual(factor, kUnset, 1e-8); }

}  // namespace

ConnectorProperties::ConnectorProperties(Interaction* session, int32_t connector)
    : m_interaction(session), m_connector(connector) {
  // The member defaults then stand: no attribute, version 1 and an unset factor.
  if (session == nullptr || connector == 0) return;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(connector, session->GetConnectorPropertiesAttDefTag(), attribs);
  if (attribs.size() > 1) {
    // Duplicates are removed; the connector then reports no factor.
    lx.EntityDeleteAll(attribs);
    // m_attribute is still 0 here, so the next set creates a single new attribute.
    return;
  }
  if (attribs.empty()) return;
  m_attribute = attribs.front();
  std::vector<int32_t> versions;
  // A missing, multiple or non-positive version leaves the default of 1.
  if (lx.AttribAskNamedInts(m_attribute, "version", versions) && versions.size() == 1 &&
      versions.front() > 0)
    m_version = versions.front();
  std::vector<double> reals;
  if (lx.AttribAskNamedDoubles(m_attribute, GetDoubleFieldName(), reals) && !reals.empty())
    m_neutralFactor = reals[GetNeutralFactorDoubleIndex()];
}

bool ConnectorProperties::GetConnectorNeutralFactor(double& factor) const {
  if (IsUnset(m_neutralFactor)) return false;
  factor = m_neutralFactor;
  return true;
}

bool ConnectorProperties::SetConnectorNeutralFactor(double factor) {
  // Stored before anything can fail, so the getter reports the new factor even when this call
  // returns false.
  m_neutralFactor = factor;
  if (m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // The attribute is created on the first set only; its tag is kept, so later sets write to the
  // same one.
  if (m_attribute == 0) {
    int32_t created = 0;
    KWMUtils::AttribCreateEmpty(m_interaction->GetVersion(), m_connector,
                                m_interaction->GetConnectorPropertiesAttDefTag(), created);
    m_attribute = created;
    m_version = kDefaultVersion;
    if (m_attribute != 0 && m_version >= 1) {
      const int32_t version = m_version;
      lx.AttribSetInts(m_attribute, kVersionField, 1, &version);
    }
  }
  if (m_attribute == 0) return false;
  return lx.AttribSetDoubles(m_attribute, kRealField, 1, &m_neutralFactor);
}

bool ConnectorProperties::CompareReadWriteData(const ConnectorProperties& other,
                                               bool compareVersion) const {
  const double theirs = IsUnset(other.m_neutralFactor) ? kUnset : other.m_neutralFactor;
  if (m_neutralFactor != theirs) return false;
  return !compareVersion || m_version == other.m_version;
}

void ConnectorProperties::TestDelete() {
  if (m_interaction == nullptr || m_attribute == 0) return;
  m_interaction->GetLXUtils().EntityDelete(m_attribute);
  // Clearing the tag makes a later set create a new attribute; the factor and version in memory
  // stay.
  m_attribute = 0;
}

}  // namespace ZEMUNIT015
