/*
 * Builds, copies and resets the feature cache record. Construction sets the bodies, version,
 * definition and flags and leaves the caches empty. Copies carry the caches along, while Fresh and
 * ClearCaches give the two ways back to empty ones: a new record, or this one emptied in place.
 */
#include "toolkit/FeatureMultipleBodyParameters.h"

FeatureMultipleBodyParameters::FeatureMultipleBodyParameters(
    const std::vector<ZEMUNIT015::ZEMBody>& bodies, ZEM::Version version,
    int32_t featurePropertiesAttDef, bool multiBody, bool identifierGrouping)
    : m_bodies(bodies),
      m_version(version),
      m_multiBody(multiBody),
      m_identifierGrouping(identifierGrouping),
      m_featurePropertiesAttDef(featurePropertiesAttDef) {}

// Wraps the single body in a one-element list and delegates, so both constructors set the fields
// in one place.
FeatureMultipleBodyParameters::FeatureMultipleBodyParameters(const ZEMUNIT015::ZEMBody& body,
                                                             ZEM::Version version,
                                                             int32_t featurePropertiesAttDef,
                                                             bool multiBody,
                                                             bool identifierGrouping)
    : FeatureMultipleBodyParameters(std::vector<ZEMUNIT015::ZEMBody>{body}, version,
                                    featurePropertiesAttDef, multiBody, identifierGrouping) {}

FeatureMultipleBodyParameters::FeatureMultipleBodyParameters(
    const FeatureMultipleBodyParameters& other) = default;

// Assigns through CopyFrom, which names each field by hand: a field added to the class must be
// added there too, whereas the defaulted copy constructor picks it up by itself.
FeatureMultipleBodyParameters& FeatureMultipleBodyParameters::operator=(
    const FeatureMultipleBodyParameters& other) {
  CopyFrom(other);
  return *this;
}

FeatureMultipleBodyParameters::~FeatureMultipleBodyParameters() = default;

void FeatureMultipleBodyParameters::CopyFrom(const FeatureMultipleBodyParameters& other) {
  // Self-assignment leaves everything as it is.
  if (this == &other) return;
  m_bodies = other.m_bodies;
  m_siblingLists = other.m_siblingLists;
  m_featureToBody = other.m_featureToBody;
  m_featureToType = other.m_featureToType;
  m_featureToRepresentative = other.m_featureToRepresentative;
  m_featureToIdentifier = other.m_featureToIdentifier;
  m_featureToSiblingFlag = other.m_featureToSiblingFlag;
  m_version = other.m_version;
  m_multiBody = other.m_multiBody;
  m_identifierGrouping = other.m_identifierGrouping;
  m_featurePropertiesAttDef = other.m_featurePropertiesAttDef;
}

// Goes through the constructor, which takes no caches, so this record keeps its own.
FeatureMultipleBodyParameters FeatureMultipleBodyParameters::Fresh() const {
  return FeatureMultipleBodyParameters(m_bodies, m_version, m_featurePropertiesAttDef, m_multiBody,
                                       m_identifierGrouping);
}

void FeatureMultipleBodyParameters::ClearCaches() {
  m_siblingLists.clear();
  m_featureToBody.clear();
  m_featureToType.clear();
  m_featureToRepresentative.clear();
  m_featureToIdentifier.clear();
  m_featureToSiblingFlag.clear();
}
