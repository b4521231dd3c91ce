/*
 * Sets up and tears down the chain finder; clearing the chains also deletes the chamfer records in
 * them.
 */
#include "finders/chamfers/ChamferChainFinder.h"

#include "finders/relationships/GeometricFindOptions.h"

namespace ZEMUNIT015 {

ChamferChainFinder::ChamferChainFinder(ChamferFinder* chamferFinder)
    : m_chamferFinder(chamferFinder) {}

ChamferChainFinder::~ChamferChainFinder() {
  ClearChains();
  delete m_geometricFindOptions;
  delete m_temporaryFinder;
}

void ChamferChainFinder::ClearChains() {
  // A record may stand in one chain only, or it would be deleted twice.
  for (ChamferChain& chain : m_chains)
    for (ChamferDataUnit* record : chain) delete record;
  m_chains.clear();
}

void ChamferChainFinder::ClearChamferDataUnitPtrMap(ChamferDataUnitPtrMap& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace ZEMUNIT015
