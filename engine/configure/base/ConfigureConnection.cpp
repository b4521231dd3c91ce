/*
 * Gives the base of the configure connections its shared parts: reading and counting purity,
 * naming the kind, and grouping faces that belong together. The virtual questions answered here
 * are fallbacks, which assert because a kind that gets asked is expected to override them. Purity
 * starts undetermined and is set from outside, so IsPure has to come after that step, while the
 * count accepts connections in any of the three states.
 */
#include "configure/base/ConfigureConnection.h"

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

bool ConfigureConnection::IsPure() const {
  // Code that may meet an undetermined connection should compare GetPurity instead, as the count
  // below does, since that raises no assertion.
  if (m_purity == ConfigureConnectionPurityStatusUndetermined)
    Assertions::Check(false, "the purity of a connection asked before it is known");
  return m_purity == ConfigureConnectionPurityStatusPure;
}

void ConfigureConnection::CountConfigureConnectionStatuses(
    const std::vector<const ConfigureConnection*>& connections, int& impure, int& pure,
    int& undetermined) {
  // Two pure connections and one undetermined give impure 0, pure 2 and undetermined 1.
  impure = pure = undetermined = 0;
  for (const ConfigureConnection* connection : connections) {
    switch (connection->GetPurity()) {
      case ConfigureConnectionPurityStatusImpure:
        ++impure;
        break;
      case ConfigureConnectionPurityStatusPure:
        ++pure;
        break;
      case ConfigureConnectionPurityStatusUndetermined:
        ++undetermined;
        break;
      default:
        Assertions::Check(false, "a connection purity of no known value");
    }
  }
}

std::string ConfigureConnection::GetDebugString() const {
  // A new kind needs a case of its own here, or it falls to the default and gets an empty name.
  switch (m_type) {
    case ConfigureConnectionTypeNone:
      return "ConfigureConnectionTypeNone";
    case ConfigureConnectionTypeOffset:
      return "ConfigureConnectionTypeOffset";
    case ConfigureConnectionTypeCoincidentControl:
      return "ConfigureConnectionTypeCoincidentControl";
    case ConfigureConnectionTypeBlendChain:
      return "ConfigureConnectionTypeBlendChain";
    case ConfigureConnectionTypeDependentBlend:
      return "ConfigureConnectionTypeDependentBlend";
    case ConfigureConnectionTypeDependentChamfer:
      return "ConfigureConnectionTypeDependentChamfer";
    case ConfigureConnectionTypeOffsetRelation:
      return "ConfigureConnectionTypeOffsetRelation";
    case ConfigureConnectionTypeContourFlangeMasterDependency:
      return "ConfigureConnectionTypeContourFlangeMasterDependency";
    case ConfigureConnectionTypeIdenticalEC:
      return "ConfigureConnectionTypeIdenticalEC";
    case ConfigureConnectionTypeMirrorSymmetryPair:
      return "ConfigureConnectionTypeMirrorSymmetryPair";
    case ConfigureConnectionTypeFacePatternMasterDependency:
      return "ConfigureConnectionTypeFacePatternMasterDependency";
    case ConfigureConnectionTypeCornerThicknessFace:
      return "ConfigureConnectionTypeCornerThicknessFace";
    case ConfigureConnectionTypeScaledEdge:
    default:
      return std::string();
  }
}

bool ConfigureConnection::IsFullyDefiningConnection() const {
  Assertions::Check(false, "IsFullyDefiningConnection asked of a kind that does not answer it");
  return false;
}

// Defined here so that the AskConfigured template, which calls it from the header, needs no
// assertion include there.
void ConfigureConnection::AssertConfiguredUnknown() {
  Assertions::Check(false, "the solver cannot tell whether a connection is configured");
}

// The list {4, 7, 9} gives 4 the set {7, 9}, 7 the set {4, 9} and 9 the set {4, 7}. Calls add up
// but do not chain: a later {4, 5} gives 5 to face 4, yet not to 7 or 9. A list of one face leaves
// an empty set for it.
void ConfigureConnection::RegisterGroup(FaceSetMap& groups, const std::vector<int32_t>& faces) {
  for (int32_t face : faces) {
    std::set<int32_t>& group = groups[face];
    for (int32_t other : faces)
      if (other != face) group.insert(other);
  }
}

bool ConfigureConnection::IsOperationConnection(Interaction*) const {
  Assertions::Check(false, "IsOperationConnection asked of a kind that does not answer it");
  return false;
}

}  // namespace ZEMUNIT015
