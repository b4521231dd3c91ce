// One place where configure attempts or prevents tipping: the seed reference, either with the
// tangent topology around it or with one connected entity, and the rules made for it.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/ConfigureRule.h"
#include "finders/identify/ChamferDataUnit.h"
#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

// The constructor chosen fixes the type for good, as there is no setter for it; the type tells
// which topology field holds data. Intent, offset types, blend entity, reference entities and
// created rules are filled in afterwards through setters.
class TippingCondition {
 public:
  enum TippingConditionType : int32_t {
    TippingConditionTypeTangentTopology = 0,
    TippingConditionTypeConnectedTopology = 1
  };
  enum OffsetBlendConfigurationType : int32_t {
    OffsetBlendConfigurationTypeUnset = 0,
    OffsetBlendConfigurationType1 = 1,
    OffsetBlendConfigurationType2 = 2
  };

  // The tangents are copied, so later changes to the caller's vector do not reach the condition.
  TippingCondition(RefDefPair seed, std::vector<RefDefPair>& tangents);
  TippingCondition(RefDefPair seed, int connected);

  // Seed, support, intent, offset types, blend entity, reference entities and created rules
  // take no part: the same topology is one condition whatever is meant with it.
  bool operator==(const TippingCondition& other) const;

  // The supporting reference does not follow: built with seed A and then given seed B, a condition
  // still has A as support until SetSupportingRefDef is called.
  void SetSeedRefDefPair(const RefDefPair& seed) { m_seed = seed; }
  TippingConditionType GetType() const { return m_type; }
  // Stays 0 on a condition of the tangent type.
  int32_t GetConnectedTopol() const { return m_connectedTopology; }
  const RefDefPair& GetSupportingRefDef() const { return m_supporting; }
  void SetSupportingRefDef(const RefDefPair& supporting) { m_supporting = supporting; }
  bool IntentIsToAttemptTipping() const { return m_intent == 0; }
  bool IntentIsToPreventTipping() const { return m_intent == 1; }
  void SetIntentIsToAttemptTipping() { m_intent = 0; }
  void SetIntentIsToPreventTipping() { m_intent = 1; }
  ChamferDataUnit::OffsetChamferConfigurationType GetOffsetChamferType() const {
    return m_offsetChamferType;
  }
  void SetOffsetChamferType(ChamferDataUnit::OffsetChamferConfigurationType type) {
    m_offsetChamferType = type;
  }
  OffsetBlendConfigurationType GetOffsetBlendType() const { return m_offsetBlendType; }
  void SetOffsetBlendType(OffsetBlendConfigurationType type) { m_offsetBlendType = type; }
  int32_t GetBlendEntity() const { return m_blendEntity; }
  void SetBlendEntity(int32_t entity) { m_blendEntity = entity; }
  const std::vector<RefDefPair>& GetTangentTopols() const { return m_tangentTopology; }
  const std::vector<RefDefPair>& GetReferenceEntities() const { return m_referenceEntities; }
  void SetReferenceEntities(const std::vector<RefDefPair>& entities) {
    m_referenceEntities = entities;
  }
  // Hands out the stored list itself, so a caller's edits change the condition.
  std::vector<ConfigureRule>& GetCreatedRules() { return m_createdRules; }
  void SetCreatedRules(const std::vector<ConfigureRule>& rules) { m_createdRules = rules; }

 private:
  RefDefPair m_seed;
  // Has no default value, so a new constructor must set it.
  TippingConditionType m_type;
  int32_t m_connectedTopology = 0;
  RefDefPair m_supporting;
  // 0 attempts tipping and 1 prevents it; a new condition therefore attempts until told otherwise.
  int32_t m_intent = 0;
  ChamferDataUnit::OffsetChamferConfigurationType m_offsetChamferType =
      static_cast<ChamferDataUnit::OffsetChamferConfigurationType>(0);
  OffsetBlendConfigurationType m_offsetBlendType = OffsetBlendConfigurationTypeUnset;
  int32_t m_blendEntity = 0;
  // Equality compares this in order, so the same tangents listed in another order make a different
  // condition.
  std::vector<RefDefPair> m_tangentTopology;
  std::vector<RefDefPair> m_referenceEntities;
  std::vector<ConfigureRule> m_createdRules;
};

}  // namespace ZEMUNIT015
