// Test access to the steps of a chamfer label manager of its own.
#pragma once

#include <list>
#include <memory>
#include <set>

#include "finders/identify/ChamferLabelManager.h"

namespace ZEMUNIT015 {

class Interaction;
class TrackingManager;

class ChamferLabelManagerTester {
 public:
  explicit ChamferLabelManagerTester(Interaction* session);
  ~ChamferLabelManagerTester();

  void TestStoreChamferLabels(const std::set<int>& faces);
  void TestProcessTrackingData(TrackingManager& tracking);
  void TestGetChamfersToRelabel(std::list<int>& out);
  const ChamferLabelManager::LabelledChamfers& GetLabelledChamfers() const;
  ChamferLabelManager& GetManager() { return *m_manager; }

 private:
  std::unique_ptr<ChamferLabelManager> m_manager;
};

}  // namespace ZEMUNIT015
