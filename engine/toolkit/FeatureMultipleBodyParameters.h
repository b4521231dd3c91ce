// The per-body feature cache that feature queries and edits take: the bodies served, the
// session's API version and feature-properties attribute definition, two flags, and the caches
// the queries fill as they run (types, identifiers, owning bodies, sibling lists,
// representatives, sibling flags). The caches only grow until cleared.
//
// Declared outside the engine's namespace, as the records of the toolkit layer are.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/ZEMBody.h"

class FeatureMultipleBodyParameters {
 public:
  FeatureMultipleBodyParameters(const std::vector<ZEMUNIT015::ZEMBody>& bodies,
                                ZEM::Version version, int32_t featurePropertiesAttDef,
                                bool multiBody, bool identifierGrouping);
  FeatureMultipleBodyParameters(const ZEMUNIT015::ZEMBody& body, ZEM::Version version,
                                int32_t featurePropertiesAttDef, bool multiBody,
                                bool identifierGrouping);
  FeatureMultipleBodyParameters(const FeatureMultipleBodyParameters& other);
  FeatureMultipleBodyParameters& operator=(const FeatureMultipleBodyParameters& other);
  virtual ~FeatureMultipleBodyParameters();

  // Copies the bodies, every cache, the version, both flags and the definition.
  void CopyFrom(const FeatureMultipleBodyParameters& other);
  // The same bodies, version, definition and flags with empty caches.
  FeatureMultipleBodyParameters Fresh() const;
  void ClearCaches();

  std::vector<ZEMUNIT015::ZEMBody> m_bodies;
  std::map<int32_t, std::vector<int32_t>> m_siblingLists;
  std::map<int32_t, int32_t> m_featureToBody;
  std::map<int32_t, int32_t> m_featureToType;
  std::map<int32_t, int32_t> m_featureToRepresentative;
  std::map<int32_t, int32_t> m_featureToIdentifier;
  std::map<int32_t, int32_t> m_featureToSiblingFlag;
  ZEM::Version m_version;
  bool m_multiBody;
  bool m_identifierGrouping;
  int32_t m_featurePropertiesAttDef;
};
