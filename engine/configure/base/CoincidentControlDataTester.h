// Test hooks into the checks a coincident set runs on its faces.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/CoincidentControlData.h"
#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

// Forwards to members of CoincidentControlData so that a test can run its face checks one at a
// time. Two setters write the faces and the interaction straight into a set, with no other step
// run; the remaining calls take a const set, or none, and hand arguments and answers through
// unchanged. There is no state here and no object to create, and the set has to grant this class
// access to its members.
class CoincidentControlDataTester {
 public:
  CoincidentControlDataTester() = delete;

  // The list is taken by value and moved in, so a caller may pass a temporary or keep its own
  // copy. The earlier faces are replaced, not added to.
  static void SetCoincidentFaces(CoincidentControlData& data, std::vector<int32_t> faces) {
    data.m_faces = std::move(faces);
  }
  // A null interaction only raises the assertion.
  static void SetConvenienceMembers(CoincidentControlData& data, Interaction* interaction) {
    // Check hands back its condition, so on null the assignment is skipped and the earlier pointer
    // stays.
    if (Assertions::Check(interaction != nullptr, "a coincident set needs an interaction"))
      data.m_interaction = interaction;
  }
  static void AddCoiFacesToSideSet(const CoincidentControlData& data,
                                   const std::vector<int32_t>& faces, std::set<int32_t>& side) {
    data.AddCoiFacesToSideSet(faces, side);
  }
  static void AddExistingRuleOfTypeToCache(const CoincidentControlData& data, ZEM::RuleType type,
                                           const ConfigureRule& rule) {
    data.AddExistingRuleOfTypeToCache(type, rule);
  }
  static bool CheckClusterCacheForRuleOfType(const CoincidentControlData& data,
                                             ZEM::RuleType type, ConfigureRule& out) {
    return data.CheckClusterCacheForRuleOfType(type, out);
  }
  static bool AreBlendsValid(const CoincidentControlData& data, size_t& count) {
    return data.AreBlendsValid(count);
  }
  static bool AreChamfersValid(const CoincidentControlData& data, size_t& count) {
    return data.AreChamfersValid(count);
  }
  // The list is a non-const reference, unlike the one of AreChamferUndersValid, so the check is
  // free to change it. Pass a copy when the original is still needed.
  static bool AreBlendUndersValid(const CoincidentControlData& data,
                                  std::vector<int32_t>& blends) {
    return data.AreBlendUndersValid(blends);
  }
  static bool AreChamferUndersValid(const CoincidentControlData& data,
                                    const std::vector<int32_t>& chamfers) {
    return data.AreChamferUndersValid(chamfers);
  }
  // Neither side is cleared here; start with empty lists to see the faces of this call alone.
  static void GetFacesetsOfBlend(const CoincidentControlData& data, int32_t blend,
                                 std::vector<int32_t>& side1, std::vector<int32_t>& side2) {
    data.GetFacesetsOfBlend(blend, side1, side2);
  }
  static void GetFacesetsOfChamfer(const CoincidentControlData& data, int32_t chamfer,
                                   std::vector<int32_t>& side1, std::vector<int32_t>& side2) {
    data.GetFacesetsOfChamfer(chamfer, side1, side2);
  }
  static void DivideUndersOfBlendIntoSets(const CoincidentControlData& data, int32_t blend,
                                          std::set<int32_t>& side1, std::set<int32_t>& side2) {
    data.DivideUndersOfBlendIntoSets(blend, side1, side2);
  }
  static void DivideUndersOfChamfersIntoSets(const CoincidentControlData& data, int32_t chamfer,
                                             std::set<int32_t>& side1,
                                             std::set<int32_t>& side2) {
    data.DivideUndersOfChamfersIntoSets(chamfer, side1, side2);
  }
  // Called through the class and not through an object, so a test needs no coincident set for it.
  static bool IsFacesetRepresentedBySideSet(const std::vector<int32_t>& faces,
                                            const std::set<int32_t>& side) {
    return CoincidentControlData::IsFacesetRepresentedBySideSet(faces, side);
  }
  static int FindBlendFaces(const CoincidentControlData& data, std::vector<int32_t>& out) {
    return data.FindBlendFaces(out);
  }
};

}  // namespace ZEMUNIT015
