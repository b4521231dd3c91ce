// The special rules' factories and the one-line text of a rule.
#include "configure/base/ConfigureRule.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A reference made of a tag alone, with a null instance, for the factories below that are given
// plain entity tags.
RefDefPair Bare(int tag) { return {tag, nullptr}; }

std::string PlateText(ZEM::Version version, int32_t plate) {
  return FormatString("Plate %i (kwmid=\"%i\")", plate,
                      KWMUtils::PlateAskIdentifier(version, plate, nullptr));
}
std::string ConnectorText(ZEM::Version version, int32_t connector) {
  return FormatString("Connector %i (kwmid=\"%i\")", connector,
                      KWMUtils::JointAskIdentifier(version, connector, nullptr));
}
std::string FeatureText(int32_t feature) {
  return FormatString("Feature %i (kwmid=\"%i\")", feature, KWMUtils::FeatAskIdentifier(feature));
}

// A coordinate system kind takes precedence: once csys is not None the first switch returns on
// every path, so pattern is not looked at, even when the csys value is unlisted and the text is
// empty. Occurrence matters to one pattern only; 3 gives "DoNotMoveOcc [3]".
std::string SubKind(RuleData::CSysRuleType csys, RuleData::PatternRuleType pattern,
                    int32_t occurrence) {
  if (csys != RuleData::CSysRuleTypeNone) {
    switch (csys) {
      case RuleData::CSysRuleTypeXAxis:
        return "CsysAxisX";
      case RuleData::CSysRuleTypeYAxis:
        return "CsysAxisY";
      case RuleData::CSysRuleTypeZAxis:
        return "CsysAxisZ";
      case RuleData::CSysRuleTypeOrigin:
        return "CsysOrigin";
      case RuleData::CSysRuleTypeRigidProceduralFeatureUnder:
        return "CsysRPFUnder";
      default:
        return std::string();
    }
  }
  switch (pattern) {
    case RuleData::PatternRuleTypeKeepXSpacing:
      return "KeepX";
    case RuleData::PatternRuleTypeKeepYSpacing:
      return "KeepY";
    case RuleData::PatternRuleTypeKeepAxis:
      return "KeepAxis";
    case RuleData::PatternRuleTypeDoNotMoveOccurrence:
      return FormatString("DoNotMoveOcc [%i]", occurrence);
    default:
      return std::string();
  }
}

}  // namespace

// Common path of the factories below. The rule gets an empty vector, no coordinate system or
// pattern kind and a null last argument, is marked with its internal type and is hidden from
// outside. Factories that need more set it on the returned rule, so their changes come after these
// defaults.
ConfigureRule ConfigureRule::Special(ZEM::RuleType type, InternalRuleType internal,
                                     const std::vector<RefDefPair>& pairs) {
  ConfigureRule rule(RuleData(type, pairs, Vec(), CSysRuleTypeNone, PatternRuleTypeNone, nullptr));
  rule.m_internalRuleType = internal;
  rule.m_isExternallyVisible = false;
  return rule;
}

ConfigureRule ConfigureRule::CreateDNMAxisLockingCompositeRule(
    const std::vector<RefDefPair>& pairs) {
  return Special(ZEM::RuleTypeDoNotMove, InternalRuleTypeAxisLockingComposite, pairs);
}

ConfigureRule ConfigureRule::CreateDNMEntityForVertexTippingRule(int entity) {
  ConfigureRule rule =
      Special(ZEM::RuleTypeDoNotMove, InternalRuleTypeVertexTipping, {Bare(entity)});
  // Undoes the hiding done by Special; the other factories here leave their rules hidden.
  rule.m_isExternallyVisible = true;
  return rule;
}

ConfigureRule ConfigureRule::CreateDNMRigidFeatureUnderRule(int a, int b) {
  return Special(ZEM::RuleTypeDoNotMove, InternalRuleTypeRigidFeatureUnderDoNotMove,
                 {Bare(a), Bare(b)});
}

// The two planes arrive as a pair of tags and become two separate references, first before second.
ConfigureRule ConfigureRule::CreateDNRGeneralCornerRowConnectorPlane(std::pair<int, int> planes) {
  return Special(ZEM::RuleTypeDoNotRotate, InternalRuleTypeCornerRowConnectorDoNotRotate,
                 {Bare(planes.first), Bare(planes.second)});
}

ConfigureRule ConfigureRule::CreateDoNotMoveConnectorRule(int connector) {
  return Special(ZEM::RuleTypeDoNotMove, InternalRuleTypeConnectorDoNotMove, {Bare(connector)});
}

ConfigureRule ConfigureRule::CreateDualConditionTippingCompositeRule(
    const std::vector<RefDefPair>& pairs, std::vector<int>& memberPositions) {
  // The composite's own references come from pairs, while the positions of its member rules are
  // kept apart from them. The positions are copied, so the caller's vector is left unchanged and
  // may be reused.
  ConfigureRule rule =
      Special(ZEM::RuleTypeDoNotMove, InternalRuleTypeDualConditionTippingComposite, pairs);
  rule.m_compositeRuleMemeberPositions.assign(memberPositions.begin(), memberPositions.end());
  return rule;
}

ConfigureRule ConfigureRule::CreateKeepCurveHeightRule(const RefDefPair& curve, int end1,
                                                       int end2) {
  // The curve is the rule's only reference. Its two ends are kept in m_chordEndEntities, so code
  // that walks the reference pairs does not meet them.
  ConfigureRule rule = Special(ZEM::RuleTypeKeepDistance, InternalRuleTypeKeepCurveHeight, {curve});
  rule.m_chordEndEntities = {end1, end2};
  // Special does not set this, and no other factory here marks its rule as hard.
  rule.m_isHardRule = true;
  return rule;
}

ConfigureRule ConfigureRule::CreateKeepEllipseShapeRule(const RefDefPair& edge) {
  return Special(ZEM::RuleTypeKeepRadius, InternalRuleTypeKeepEllipseShape, {edge});
}

ConfigureRule ConfigureRule::CreateKeepProfileVertexRigidToEdgeRule(int a, int b) {
  return Special(ZEM::RuleTypeKeepRigid, InternalRuleTypeProfileVertexRigidToEdge,
                 {Bare(a), Bare(b)});
}

ConfigureRule ConfigureRule::CreateKeepRigidFeatureUnderRule(int a, int b) {
  return Special(ZEM::RuleTypeKeepRigid, InternalRuleTypeRigidFeatureToUnder, {Bare(a), Bare(b)});
}

ConfigureRule ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(
    const std::vector<RefDefPair>& pairs, int connector, int wrapCut) {
  // Connector and wrap cut are held in fields only, not added to the pairs. The rule text reads
  // them from there, so a rule of this internal type made without them would print the wrong tags.
  ConfigureRule rule =
      Special(ZEM::RuleTypeKeepRigid, InternalRuleTypeThicknessFaceRigidToConnector, pairs);
  rule.m_connectorEntity = connector;
  rule.m_wrapCutEntity = wrapCut;
  return rule;
}

ConfigureRule ConfigureRule::CreateKeepThicknessFaceRigidToPlateRule(
    const std::vector<RefDefPair>& pairs) {
  return Special(ZEM::RuleTypeKeepRigid, InternalRuleTypeThicknessFacesRigidToPlate, pairs);
}

ConfigureRule ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(int wrapCut, int connector) {
  // Both entities are stored twice: as references, wrap cut first, and in the fields that the rule
  // text prints. A change to one place has to be made in the other too.
  ConfigureRule rule = Special(ZEM::RuleTypeKeepRigid, InternalRuleTypeWrapCutRigidToConnector,
                               {Bare(wrapCut), Bare(connector)});
  rule.m_wrapCutEntity = wrapCut;
  rule.m_connectorEntity = connector;
  return rule;
}

ConfigureRule ConfigureRule::CreatePlateConstructionKeepDistanceRule(int a, int b) {
  return Special(ZEM::RuleTypeKeepDistance, InternalRuleTypePlateKeepDistance,
                 {Bare(a), Bare(b)});
}

// Three internal types have a fixed text and return early. The others get the rule type, the first
// one or two references and the sub-kind, in that order.
std::string ConfigureRule::GetRuleConfigureRuleString(ZEM::Version version) const {
  // The formats below pad this to 25 characters on the left-aligned side, so that the entity texts
  // line up; a longer head is not cut, it only pushes the rest along.
  const std::string head = FormatString("(%s)", ZEM::RuleTypeToString(m_type));
  switch (m_internalRuleType) {
    case InternalRuleTypeWrapCutRigidToConnector:
      return FormatString("%-25s WrapCut %u (con %u)", head.c_str(),
                          static_cast<unsigned>(m_wrapCutEntity),
                          static_cast<unsigned>(m_connectorEntity));
    case InternalRuleTypeThicknessFaceRigidToConnector:
      // The temporary string behind c_str() lives until the end of this full expression, which is
      // long enough for the formatting call.
      return FormatString("%-25s %s/WrapCut [w%u c%u]", head.c_str(),
                          DescribeEntity(GetLXEntity(0)).c_str(),
                          static_cast<unsigned>(m_wrapCutEntity),
                          static_cast<unsigned>(m_connectorEntity));
    // The slotdog text leaves the head out, so it does not line up with the others.
    case InternalRuleTypeSlotdogConnectorsParallel:
      return FormatString("Slotdog %d Keep connectors parallel", SlotdogTag(m_slotdog));
    default:
      break;
  }
  const std::string sub = SubKind(m_csysRuleType, m_patternRuleType, m_patternOccurrence);

  const int32_t t = GetLXEntity(0);
  // Starts with the plain description, which remains when no test below matches. The first match
  // wins, so the order of the tests decides the name of an entity that would pass more than one.
  std::string ent = DescribeEntity(t);
  LXUtils lx;
  if (KWMUtils::ItemIsPlate(version, t)) {
    ent = PlateText(version, t);
  } else if (lx.EntityIsFace(t) && KWMUtils::FaceIsBorderFace(version, t, nullptr)) {
    // A border face keeps its own description and has its plate appended, whereas the other
    // branches replace the text.
    ent += " - " + PlateText(version, KWMUtils::FaceAskPlate(version, t, nullptr));
  } else if (KWMUtils::ItemIsConnector(version, t)) {
    ent = ConnectorText(version, t);
  } else if (KWMUtils::ItemIsFeature(version, t)) {
    ent = FeatureText(t);
  } else if (lx.AppitemIs(t)) {
    ent = FormatString("AppItem %i", t);
  }
  // The second reference is named the same way, in another order; further ones are not.
  if (m_refDefPairs.size() > 1) {
    // There is no border face or app item test for this reference, so such an entity gets the
    // plain description only.
    const int32_t u = GetLXEntity(1);
    ent += ", ";
    if (KWMUtils::ItemIsPlate(version, u)) {
      ent += PlateText(version, u);
    } else if (KWMUtils::ItemIsFeature(version, u)) {
      ent += FeatureText(u);
    } else if (KWMUtils::ItemIsConnector(version, u)) {
      ent += ConnectorText(version, u);
    } else {
      ent += DescribeEntity(u);
    }
  }
  // With no sub-kind the last field is empty and the text ends in a space.
  return FormatString("%-25s %s %s", head.c_str(), ent.c_str(), sub.c_str());
}

}  // namespace ZEMUNIT015
