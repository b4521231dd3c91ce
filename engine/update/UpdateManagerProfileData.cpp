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
  result = ZEM::ResultTypeNotApplicable;
  return true;
}

// Every wire body of every holder; a body of several holders keeps the last.
template <typename Holder>
bool MapBodies(Interaction* session, const std::vector<Holder*>& holders,
               std::map<ZEMBody, Holder*>& out, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  out.clear();
  if (holders.empty()) return true;
  const bool answer = !RefusedByAlgorithm(session, result);
  for (Holder* holder : holders)
    for (const ZEMBody& body : holder->GetWireBodies()) out[body] = holder;
  return answer;
}

}  // namespace

bool UpdateManager::InitialiseProfileData(ZEM::ResultType& result) {
  m_profileSweepManager.Clear();
  return MapBodies(m_session, m_session->GetProfiles(), m_profilesOfBodies, result);
}

bool UpdateManager::InitialiseSketchData(ZEM::ResultType& result) {
  return MapBodies(m_session, m_session->GetSketches(), m_sketchesOfBodies, result);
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
