// Test access to a chamfer-chain finder on its own chamfer finder, both made for a session: the
// internal steps of the searches one to one. Hooks taking tags build a record whose chamfer
// entity is the first tag, with one under list per further tag.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/chamfers/ChamferFinder.h"

namespace ZEMUNIT015 {

class EntityIdentifyChamfersOptions;
class Interaction;

class TestUtilChamferChainFinder {
 public:
  explicit TestUtilChamferChainFinder(Interaction* session);
  ~TestUtilChamferChainFinder();

  ChamferFinder* TestGetChamferFinder() { return m_chamferFinder.get(); }
  ChamferChainFinder* GetChainFinder() { return m_chainFinder.get(); }

  // Result 4 and no chains for a body of the wrong kind.
  uint64_t TestFindAllChamferChains(EntityIdentifyChamfersOptions* options,
                                    std::vector<ZEMBody>& bodies,
                                    ChamferChainFinder::ChamferChains& out,
                                    ZEM::ResultType& result);
  uint64_t TestFindAllConnectedChamferChains(EntityIdentifyChamfersOptions* options,
                                             const std::vector<int32_t>& seeds,
                                             ChamferChainFinder::ChamferChains& out,
                                             std::set<int32_t>& rejected, ZEM::ResultType& result);
  uint64_t TestGetChamfersWithinInputEntities(ZEM::ChamferType type,
                                              const std::vector<int32_t>& entities,
                                              ChamferChainFinder::ChamferDataUnitPtrMap& out,
                                              std::set<int32_t>& rejected, int& count,
                                              ZEM::ResultType& result);
  void TestFindBestChamferChainsInInput(EntityIdentifyChamfersOptions* options,
                                        ChamferChainFinder::ChamferChains& chains,
                                        std::set<int32_t>* rejected);
  // Without an operations manager.
  bool TestApplyQualityThresholdsToCandidateChamfer(const std::vector<int32_t>& tags,
                                                    const std::vector<double>& params,
                                                    ChamferChainFinderThresholdOptions& thresholds);
  bool TestValidateChamferMinimumUnderLengths(const std::vector<int32_t>& tags, double ratio);
  static bool TestChamferFaceGetExternalLoopEdges(int32_t face, std::vector<int32_t>& edges);
  ChamferChainFinder::TemporaryGeometricFinder* TestGetOrMakeTemporaryGeometricFinder();
  void TestFindGeometricOffsets(int32_t edge, std::set<int32_t>& out, double& distance);
  void TestFindGeometricallyIdentical(int32_t face, std::set<int32_t>& out);
  static int TestCountPrincipallyAlignedUnders(const std::vector<int32_t>& tags);
  static int TestIsConeChamfer(int32_t face);

 private:
  static ChamferDataUnit MakeRecord(const std::vector<int32_t>& tags);

  Interaction* m_session;
  std::unique_ptr<ChamferFinder> m_chamferFinder;
  std::unique_ptr<ChamferChainFinder> m_chainFinder;
};

}  // namespace ZEMUNIT015
