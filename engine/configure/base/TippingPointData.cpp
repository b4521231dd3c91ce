/*
 * Fills a tipping point from its inputs; the created bond and geometry stay null until their
 * setters are called.
 */
#include "configure/base/TippingPointData.h"

namespace ZEMUNIT015 {

// Copying the neighbours by iterator range converts each element, so int and int32_t need not be
// the same type.
TippingPointData::TippingPointData(int fixedEntity, int supportingFace,
                                   const std::vector<int>& adjacent, bool flag,
                                   bool useConstructionPoint, bool addSupportingConstraints)
    : m_fixedEntity(fixedEntity),
      m_supportingFace(supportingFace),
      m_adjacentEntities(adjacent.begin(), adjacent.end()),
      m_constructionFlag(flag),
      m_useConstructionPoint(useConstructionPoint),
      m_addSupportingConstraints(addSupportingConstraints) {}

// Delegates with an empty neighbour list, keeping the member setup in one place.
TippingPointData::TippingPointData(int fixedEntity, int supportingFace, bool flag,
                                   bool useConstructionPoint, bool addSupportingConstraints)
    : TippingPointData(fixedEntity, supportingFace, {}, flag, useConstructionPoint,
                       addSupportingConstraints) {}

}  // namespace ZEMUNIT015
