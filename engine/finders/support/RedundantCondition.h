// A redundant condition: entities that belong together in a way that makes some relationships
// between them redundant (a slot's faces, a pattern's occurrences, a plate's layers ...). Held
// as ordered subsets of reference-definition pairs, a pair in at most one subset; the redundant
// data manager owns every condition.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class GeometryData;

enum RedundantConditionType : int32_t {
  RedundantConditionTypeOffsetFaces = 0,
  RedundantConditionTypeRigidFeature = 1,
  RedundantConditionTypePatternOccurrences = 2,
  RedundantConditionTypePlateBorderFaces = 3,
  RedundantConditionTypePlateLayerFaces = 4,
  RedundantConditionTypeBetweenGroups = 5,
  RedundantConditionTypeCoincidentControlFaces = 6,
  RedundantConditionTypeFixed = 7,
  RedundantConditionTypeFixedAxis = 8,
  RedundantConditionTypeRigidSelection = 9,
  RedundantConditionTypeRigidBodies = 10,
  RedundantConditionTypeRigidRelations = 11,
  RedundantConditionTypeProfileLines = 12,
  RedundantConditionTypeProfileCircles = 13,
  RedundantConditionTypeOffsetValueSeeds = 14,
  RedundantConditionTypeMirrorPairs = 15,
  RedundantConditionTypeMirrorSides = 16,
  RedundantConditionTypeBodyCoordinateSystem = 17,
  RedundantConditionTypeScaleValueSeeds = 18,
  RedundantConditionTypeContourFlange = 19,
  RedundantConditionTypeShellThicknessSeeds = 20,
  RedundantConditionTypeOffsetSides = 21,
  RedundantConditionTypeImpliedRigidGroups = 22,
  RedundantConditionTypeSlotdogs = 23,
  RedundantConditionTypeMirrorSidesAndPatternOccurrences = 24,
  RedundantConditionTypeSymmetricSides = 25,
  RedundantConditionTypeOffsetRelations = 26,
};

class RedundantCondition {
 public:
  using Subsets = std::vector<std::vector<RefDefPair>>;

  // Each distinct pair becomes a subset of its own, in input order.
  RedundantCondition(RedundantConditionType type, const std::vector<RefDefPair>& pairs,
                     int32_t preferredSubset);
  RedundantCondition(RedundantConditionType type, const Subsets& subsets, int32_t preferredSubset);
  // Valid for the one relationship type only.
  RedundantCondition(RedundantConditionType type, ZEM::GeometricFindRelationshipType validType,
                     const Subsets& subsets, int32_t preferredSubset);
  // The copy has its own geometry and no external pairs.
  RedundantCondition(const RedundantCondition& other);
  RedundantCondition& operator=(const RedundantCondition&) = delete;
  ~RedundantCondition();

  RedundantConditionType GetType() const { return m_type; }
  const Subsets& GetRefDefPairSubsets() const { return m_subsets; }
  int32_t GetPreferredSubsetID() const { return m_preferredSubset; }
  GeometryData* GetConditionGeometry() const { return m_geometry.get(); }
  uint32_t GetValidRelationshipTypes() const { return m_validTypes; }
  const std::set<RefDefPair, RefDefPairLessThan>& GetExternalRefDefPairs() const {
    return m_externalPairs;
  }

  // Pairs already held are skipped; true when a subset was appended.
  bool AddRefDefPairSubsets(const Subsets& subsets);
  bool AddRefDefPairs(const std::vector<RefDefPair>& pairs);

  void GetAllRefDefPairs(std::vector<RefDefPair>& out) const;
  bool IsRefDefPairInRedundantCondition(const RefDefPair& pair, int32_t& subset) const;
  bool AreRefDefPairsInRedundantCondition(const std::vector<RefDefPair>& pairs,
                                          std::set<int32_t>& subsets) const;
  bool IsRefDefPairInPreferredSubset(const RefDefPair& pair) const;
  bool IsValidForRelationshipType(ZEM::GeometricFindRelationshipType type) const;
  void SetValidForType(ZEM::GeometricFindRelationshipType type);
  void SetUnvalidForType(ZEM::GeometricFindRelationshipType type);
  void SetValidForAllTypes();
  bool IsSuitableForBetweenGroupCondition(ZEM::GeometricFindRelationshipType type) const;
  void SetConditionGeometry(const GeometryData& geometry);
  void SetExternalRefDefPairs(const std::set<RefDefPair, RefDefPairLessThan>& pairs);
  void Debug() const;
  static bool RedundantConditionTypeCode(RedundantConditionType type, int& code);

 private:
  RedundantConditionType m_type;
  Subsets m_subsets;
  std::map<RefDefPair, int32_t, RefDefPairLessThan> m_subsetIndex;
  std::set<RefDefPair, RefDefPairLessThan> m_externalPairs;
  uint32_t m_validTypes = 0;
  std::unique_ptr<GeometryData> m_geometry;
  int32_t m_preferredSubset;
};

}  // namespace ZEMUNIT015
