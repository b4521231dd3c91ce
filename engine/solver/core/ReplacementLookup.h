// Which kernel entities the current edit replaces, and by what: built before a configure from
// the operations' replacement data, asked by the solver, the update pipeline and the configure
// managers, and the judge of which model objects may keep a reference to a replaced face.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Interaction;
class OperationsManager;
class Pattern;
class Relation;

class ReplacementLookup {
 public:
  using Replacement = std::pair<int32_t, ZEMBody>;

  ReplacementLookup() = default;
  ReplacementLookup(const ReplacementLookup&) = delete;
  ReplacementLookup& operator=(const ReplacementLookup&) = delete;

  // Cleared again when any step fails.
  bool BuildReplacementData(Interaction* interaction, OperationsManager* operations,
                            const std::map<int32_t, int32_t>& featureToToolBody);
  bool HasEntitiesBeingReplaced() const { return !m_entitiesBeingReplaced.empty(); }
  // With a replacement output, a deferred face gets its surface now, once.
  bool IsBeingReplaced(int32_t entity, int32_t* replacement, ZEMBody* body);
  bool IsReplacingRPF(int32_t entity) const { return m_replacedFeatures.count(entity) != 0; }
  // Whether the face is an offset of a replaced face; the first asking with an output computes
  // whether it cannot follow, and the answer is cached.
  bool IsDependentOffsetOfEntityBeingReplaced(int32_t face, bool* cannotFollow);
  bool IsSupportedRelation(ZEM::Version version, Relation* relation);
  static bool IsSupportedRelation(ZEM::Version version, Relation* relation,
                                  const std::vector<Replacement>& replacements);
  static bool IsSupportedRelation(ZEM::Version version, Relation* relation, int32_t entity,
                                  int32_t replacement);
  bool IsSupportedEquivalenceClass(ZEM::Version version, EquivalenceClass* equivalenceClass);
  void ProcessFacesForReplacementLimitations(Interaction* interaction);
  const std::map<int32_t, Replacement>& TestGetMap() const { return m_replacements; }
  // Registers a face as an offset of a replaced face, its answer not computed yet.
  void TestAddDependentOffset(int32_t face) { m_dependentOffsets[face] = {false, false}; }
  void TestAddReplacement(int32_t entity, int32_t replacement) {
    m_replacements[entity] = {replacement, ZEMBody()};
  }

 private:
  void Clear();
  // A pattern with rigid occurrences keeps the face only in a plate-thickness edit whose
  // replacements keep the occurrence's faces of one analytic class.
  bool PatternKeepsReplacedFace(Interaction* interaction, Pattern* pattern, int32_t entity);
  // The feature's under group that holds only this under goes.
  void DropRigidFeatureUnder(Interaction* interaction, int32_t feature, int32_t under);
  bool AddFeatureReplacements(int type, const std::vector<int32_t>& features,
                              const std::map<int32_t, int32_t>& featureToToolBody);
  bool AddFeatureReplacement(int type, int32_t feature,
                             const std::map<int32_t, int32_t>& featureToToolBody);
  bool AddFaceReplacements(const std::vector<int32_t>& faces,
                           const std::vector<Replacement>& replacements);
  // The map's entry, else a surface made now for a deferred face, else 0.
  int32_t ReplacementOf(int32_t entity);

  Interaction* m_interaction = nullptr;
  OperationsManager* m_operations = nullptr;
  std::map<int32_t, Replacement> m_replacements;
  std::set<int32_t> m_replacedFeatures;
  std::set<int32_t> m_deferredFaces;
  std::set<int32_t> m_entitiesBeingReplaced;
  // (computed, result) per face.
  std::map<int32_t, std::pair<bool, bool>> m_dependentOffsets;
};

}  // namespace ZEMUNIT015
