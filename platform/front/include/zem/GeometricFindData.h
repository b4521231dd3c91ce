// How far relationship finding goes, per relationship type (0 to 14) and geometry type (0 to 9).
#pragma once

#include <zem/Enums.h>

namespace ZEM {

class GeometricFindData {
 public:
  static constexpr int RelationshipCount = GeometricFindRelationshipTypeMax;
  static constexpr int GeometryCount = GeometricFindGeometryTypeMax;

  GeometricFindData() {
    for (auto& row : m_levels)
      for (auto& level : row) level = GeometricFindLevelNone;
  }

  // None outside the table.
  GeometricFindLevel GetFindLevel(GeometricFindRelationshipType relationship,
                                  GeometricFindGeometryType geometry) const {
    return InTable(relationship, geometry) ? m_levels[relationship][geometry]
                                           : GeometricFindLevelNone;
  }
  // Ignored outside the table.
  void SetFindLevel(GeometricFindRelationshipType relationship, GeometricFindGeometryType geometry,
                    GeometricFindLevel level) {
    if (InTable(relationship, geometry)) m_levels[relationship][geometry] = level;
  }

 private:
  static bool InTable(int relationship, int geometry) {
    return relationship >= 0 && relationship < RelationshipCount && geometry >= 0 &&
           geometry < GeometryCount;
  }
  GeometricFindLevel m_levels[RelationshipCount][GeometryCount];
};

}  // namespace ZEM
