/*
 * Passes each call straight to a manager it owns, so that steps RelabelChamfers runs together can
 * be run and examined singly.
 */
#include "finders/identify/ChamferLabelManagerTester.h"

#include "finders/identify/ChamferDataUnit.h"

namespace ZEMUNIT015 {

ChamferLabelManagerTester::ChamferLabelManagerTester(Interaction* session)
    : m_manager(std::make_unique<ChamferLabelManager>(session)) {}

ChamferLabelManagerTester::~ChamferLabelManagerTester() = default;

void ChamferLabelManagerTester::TestStoreChamferLabels(const std::set<int>& faces) {
  m_manager->StoreChamferLabels(faces);
}

void ChamferLabelManagerTester::TestProcessTrackingData(TrackingManager& tracking) {
  m_manager->ProcessTrackingData(tracking);
}

void ChamferLabelManagerTester::TestGetChamfersToRelabel(std::list<int>& out) {
  m_manager->GetChamfersToRelabel(out);
}

// This is the manager's live map, not a snapshot: later steps show through the reference, which is
// valid only while the tester exists.
const ChamferLabelManager::LabelledChamfers& ChamferLabelManagerTester::GetLabelledChamfers()
    const {
  return m_manager->GetLabelledChamfers();
}

}  // namespace ZEMUNIT015
