/*
 * Stores the pure faces and the configured faces for the manager, skipping a set that is already
 * the member itself.
 */
#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {

void ConfigureManager2::SetPureAndConfiguredFaces(const std::set<int>& pure,
                                                  const std::set<int>& configured) {
  if (&pure != &m_allPureFaces) m_allPureFaces = pure;
  if (&configured != &m_allConfiguredFaces) m_allConfiguredFaces = configured;
}

}  // namespace ZEMUNIT015
