/*
 * Reads and writes a blend face's radius change behaviour as an attribute on that face, with a
 * version number beside the value. The constructor loads what is there, and the setter creates,
 * rewrites or deletes the attribute and keeps the members in step with it. The behaviour None is
 * stored as the absence of an attribute. An attribute of an unknown version is neither interpreted
 * nor deleted.
 */
#include "finders/identify/BlendAttributeData.h"

#include <cassert>
#include <vector>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kWrittenVersion = 1;
// Writing addresses the fields by these indices while reading asks for them by the names "version"
// and "integers", so indices and names must go on matching the attribute definition.
constexpr int32_t kVersionField = 0;
constexpr int32_t kIntegersField = 1;
}  // namespace

BlendAttributeData::BlendAttributeData(Interaction* session, int entity)
    : m_session(session), m_entity(entity) {
  if (m_session == nullptr) return;
  LXUtils& lx = m_session->GetLXUtils();
  if (!lx.EntityIsFace(entity)) return;
  std::vector<int32_t> attributes;
  if (!lx.EntityAskAttribs(entity, m_session->GetBlendAttDefTag(), attributes)) return;
  if (attributes.size() > 1) {
    // Several copies cannot be told apart; none of them is trusted.
    lx.EntityDeleteAll(attributes);
    // The attribute tag stays 0 here, so a later set creates a single fresh attribute.
    return;
  }
  if (attributes.empty()) return;
  // The tag is kept before the version is checked. An attribute with an unreadable version
  // therefore leaves a nonzero tag with version 0, and the setter then refuses to write to it or
  // delete it.
  m_attribute = attributes.front();
  std::vector<int32_t> values;
  if (!lx.AttribAskNamedInts(m_attribute, "version", values) || values.size() != 1 ||
      values.front() < 1)
    return;
  // The version is stored even when it is unknown, so GetVersion can report it while the behaviour
  // stays None.
  m_version = values.front();
  if (m_version != kWrittenVersion) {
    assert(false && "unknown blend attribute version");
    return;
  }
  if (lx.AttribAskNamedInts(m_attribute, "integers", values) && values.size() == 1)
    m_type = static_cast<ZEM::BlendRadiusChangeBehaviourType>(values.front());
}

// Needs a session and a nonzero attribute tag, which the setter ensures before calling. It writes
// the members as they stand, so m_type must already hold the new value.
bool BlendAttributeData::WriteFields() {
  LXUtils& lx = m_session->GetLXUtils();
  const int32_t version = m_version;
  if (!lx.AttribSetInts(m_attribute, kVersionField, 1, &version)) return false;
  if (m_version != kWrittenVersion) return false;
  const int32_t type = static_cast<int32_t>(m_type);
  return lx.AttribSetInts(m_attribute, kIntegersField, 1, &type);
}

bool BlendAttributeData::SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourType type) {
  const ZEM::BlendRadiusChangeBehaviourType old = m_type;
  // The new value goes in first because WriteFields reads it from the member; each failing path
  // below puts the old one back.
  m_type = type;
  if (m_session == nullptr || !m_session->GetLXUtils().EntityIsFace(m_entity)) {
    m_type = old;
    return false;
  }
  if (type != ZEM::BlendRadiusChangeBehaviourTypeNone) {
    if (m_attribute == 0) {
      int32_t attribute = 0;
      if (KWMUtils::AttribCreateEmpty(m_session->GetVersion(), m_entity,
                                      m_session->GetBlendAttDefTag(), attribute) != 0 ||
          attribute == 0) {
        m_type = old;
        return false;
      }
      // The tag is recorded before the fields are written, so another try after a failed write
      // reuses this attribute. A second one on the face would make the constructor discard both.
      m_attribute = attribute;
      m_version = kWrittenVersion;
    }
    if (m_version > 0 && WriteFields()) return true;
    m_type = old;
    return false;
  }
  // With no attribute the face already stands for None, so there is nothing to delete and the call
  // succeeds.
  if (m_attribute == 0) return true;
  if (m_version == kWrittenVersion && m_session->GetLXUtils().EntityDelete(m_attribute)) {
    m_attribute = 0;
    return true;
  }
  assert(m_version == kWrittenVersion && "unknown blend attribute version");
  m_type = old;
  return false;
}

}  // namespace ZEMUNIT015
