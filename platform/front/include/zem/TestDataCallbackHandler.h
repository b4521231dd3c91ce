// The host test harness's listener for reports from inside the engine.
#pragma once

#include <zem/Enums.h>

#include <string>
#include <vector>

namespace ZEM {

class TestDataCallbackHandler {
 public:
  // Marked branches the engine reports.
  enum TestInfoType : int32_t {
    TestInfoTypeConfigureReportBegins = 0,
    TestInfoTypeSessionRulesApplied = 1,
    TestInfoTypeUserDefinedRule = 2,
    TestInfoTypeOtherRule = 3,
    TestInfoTypeOffsetFaces = 4,
    TestInfoTypeReblendChains = 5,
    TestInfoTypeDependentChamferConnection = 6,
    TestInfoTypePositioningReference = 7,
    TestInfoTypeLaminarEdgeControls = 8,
    TestInfoTypeRelationFlag1 = 9,
    TestInfoTypeRelationFlag2 = 10,
    TestInfoTypeRelationFlag3 = 11,
    TestInfoTypeGeometricFindAlgorithm3 = 12,
    TestInfoTypeEndData = 13,
    TestInfoTypeAdaptiveLift = 14,
    TestInfoTypeBlendRadiusChangeControl = 15,
    TestInfoTypeModelDataCacheCounters = 16,
    TestInfoTypeFaceChangerCounters = 17,
    TestInfoTypeGeometryReplaced = 18,
    TestInfoTypeOffsetThicknessBond = 19,
    TestInfoTypeConfigureTimers = 20,
    TestInfoTypeSmallChangeCounts = 21,
    TestInfoTypeRuleTypeCounters = 22,
    TestInfoTypeProfilesPresent = 23,
    TestInfoTypeThreeDSketchesPresent = 24,
  };

  virtual ~TestDataCallbackHandler() = default;

  virtual void InfoTrue(TestInfoType type, const std::vector<std::string>& texts) = 0;
  virtual void OperationConfigured(OperationType type) = 0;
  virtual void ConfigureFoundData(int kind, bool created) = 0;
  virtual void OperationCalled(const char* fullName) = 0;
};

}  // namespace ZEM
