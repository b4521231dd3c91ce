// Which wire bodies belong to which profile or 3D sketch during an operation.
#include "configure/base/ConfigureOptions.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Profiles and sketches move only under configure algorithm 2.
bool RefusedByAlgorithm(Interaction* session, ZEM::ResultType& result) {
  ConfigureOptions* options = session->GetConfigureOptions();
  if (options == nullptr || options->GetConfigureAlgorithm() != ZEM::ConfigureAlgorithm1)
    return false;
  result = static_cast<ZEM::ResultType>(4);
  return true;
}

// A body of several holders keeps the last.
template <typename Holder>
void MapBodies(const std::vector<Holder*>& holders, std::map<ZEMBody, Holder*>& out) {
  for (Holder* holder : holders)
    for (const ZEMBody& body : holder->GetWireBodies()) out[body] = holder;
}

}  // namespace

bool UpdateManager::InitialiseProfileData(ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  m_profilesOfBodies.clear();
  // The profile sweep manager is cleared here too once profiles are swept for updates.
  if (m_session->GetProfiles().empty()) return true;
  const bool answer = !RefusedByAlgorithm(m_session, result);
  MapBodies(m_session->GetProfiles(), m_profilesOfBodies);
  return answer;
}

bool UpdateManager::InitialiseSketchData(ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  m_sketchesOfBodies.clear();
  if (m_session->GetSketches().empty()) return true;
  const bool answer = !RefusedByAlgorithm(m_session, result);
  MapBodies(m_session->GetSketches(), m_sketchesOfBodies);
  return answer;
}

bool UpdateManager::TestInitialiseProfileData() {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  InitialiseProfileData(result);
  return result == ZEM::ResultTypeSuccess;
}

bool UpdateManager::TestInitialiseSketchData() {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  InitialiseSketchData(result);
  return result == ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
