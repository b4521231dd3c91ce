/*
 * Tells edge chains from face chains by the first record alone, checking for a missing chain, an
 * empty one and a null record before reading it.
 */
#include "finders/chamfers/ChainPreferenceRecord.h"

#include "finders/identify/ChamferDataUnit.h"

namespace ZEMUNIT015 {

bool ChainPreferenceRecord::IsEdgeChain() const {
  return chain != nullptr && !chain->empty() && chain->front() != nullptr &&
         chain->front()->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge;
}

}  // namespace ZEMUNIT015
