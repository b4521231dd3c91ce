#include "finders/support/OrtholockFaceExcluder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool OrtholockFaceExcluder::IsExcluded(const RefDefPair& face, Interaction*) {
  if (!m_built) ZEM_NOT_BUILT();  // the walk from the seeds comes with the structure handlers
  return m_excluded.count(face) != 0;
}

void OrtholockFaceExcluder::RequestRebuildAndClearExcludedList() {
  m_excluded.clear();
  m_processedObjects.clear();
  m_patternFaceTags.clear();
  m_processedPlateConstructionFaces.clear();
  m_processedContourFlangeFaces.clear();
  m_equivalenceClassCache.clear();
  m_built = false;
}

void OrtholockFaceExcluder::SetInitialSeeds(const std::vector<RefDefPair>& seeds) {
  m_seeds.assign(seeds.begin(), seeds.end());
}

void OrtholockFaceExcluder::AddConstructionCallbackObjects(const ZEM::Array<int>& tags) {
  for (int i = 0; i < tags.GetSize(); ++i) m_callbackObjectTags.insert(tags[i]);
}

void OrtholockFaceExcluder::SetGeneralCornerData(const GeneralCornerPlateRows& plateRows,
                                                 const GeneralCornerRowPlates& rowPlates) {
  m_plateRows = plateRows;
  m_rowPlates = rowPlates;
}

}  // namespace ZEMUNIT015
