/*
 * Remembers the front's static corner filter on construction and puts it back on destruction, so
 * nested guards must end in reverse order, as stack objects do.
 */
#include "session/FilterCornerCPFs.h"

#include <zem/StaticData.h>

#include "session/Interaction.h"

namespace ZEMUNIT015 {

FilterCornerCPFs::FilterCornerCPFs(Interaction* session, bool filter)
    : m_savedFilter(ZEM::StaticData::GetCornerCPFAttDefForFiltering()) {
  if (session == nullptr || session->GetCorners().empty()) return;
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(filter ? session->GetCornerAttDefTag() : 0);
}

FilterCornerCPFs::~FilterCornerCPFs() {
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(m_savedFilter);
}

}  // namespace ZEMUNIT015
