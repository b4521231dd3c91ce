/*
 * Drives the steps of a chamfer-chain finder one at a time, on a chamfer finder created alongside
 * it. Most hooks pass their arguments straight on and add the session. Others first build what the
 * step needs: a record made from tags, default thresholds, or the temporary geometric finder. Such
 * records are locals whose address is handed over, so they last only for the call.
 */
#include "finders/chamfers/TestUtilChamferChainFinder.h"

#include "foundation/ZEMBody.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The order matters: the chain finder is given a raw pointer to the chamfer finder, which must
// therefore exist first. Member declaration order decides this, not the order of this list.
TestUtilChamferChainFinder::TestUtilChamferChainFinder(Interaction* session)
    : m_session(session),
      m_chamferFinder(std::make_unique<ChamferFinder>(session)),
      m_chainFinder(std::make_unique<ChamferChainFinder>(m_chamferFinder.get())) {}

// The chain finder first: it uses the chamfer finder.
TestUtilChamferChainFinder::~TestUtilChamferChainFinder() { m_chainFinder.reset(); }

// Tags {7, 8, 9} give chamfer entity 7 with unders 8 and 9. A single tag gives a record with no
// unders.
ChamferDataUnit TestUtilChamferChainFinder::MakeRecord(const std::vector<int32_t>& tags) {
  ChamferDataUnit record;
  // An empty list has no first tag to read, so the record is returned as constructed.
  if (tags.empty()) return record;
  record.SetChamferEntity(tags[0]);
  record.SetUnders(std::vector<int32_t>(tags.begin() + 1, tags.end()));
  return record;
}

uint64_t TestUtilChamferChainFinder::TestFindAllChamferChains(
    EntityIdentifyChamfersOptions* options, std::vector<ZEMBody>& bodies,
    ChamferChainFinder::ChamferChains& out, ZEM::ResultType& result) {
  // This pass collects entities only for the result it yields, and the collected tags are dropped.
  // With no bodies nothing here writes the result, so the caller must pass it in as success for
  // the search to run. When it is anything else, the function returns 0 and leaves out untouched.
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> unused;
    ChamferChainFinder::CollectBodyEntities(*m_session, body, unused, result);
  }
  if (result != ZEM::ResultTypeSuccess) return 0;
  return m_chainFinder->FindAllChamferChains(*m_session, options, bodies, out, result);
}

uint64_t TestUtilChamferChainFinder::TestFindAllConnectedChamferChains(
    EntityIdentifyChamfersOptions* options, const std::vector<int32_t>& seeds,
    ChamferChainFinder::ChamferChains& out, std::set<int32_t>& rejected, ZEM::ResultType& result) {
  // Seeds go straight to the search, without the check on the result that the body search makes
  // first.
  return m_chainFinder->FindAllConnectedChamferChains(*m_session, options, seeds, out, rejected,
                                                      result);
}

uint64_t TestUtilChamferChainFinder::TestGetChamfersWithinInputEntities(
    ZEM::ChamferType type, const std::vector<int32_t>& entities,
    ChamferChainFinder::ChamferDataUnitPtrMap& out, std::set<int32_t>& rejected, int& count,
    ZEM::ResultType& result) {
  // The thresholds are built afresh from the session, so a caller cannot influence them through
  // this hook.
  ChamferChainFinderThresholdOptions thresholds(*m_session);
  return m_chainFinder->GetChamfersWithinInputEntities(*m_session, thresholds, type, entities, out,
                                                       rejected, count, result);
}

void TestUtilChamferChainFinder::TestFindBestChamferChainsInInput(
    EntityIdentifyChamfersOptions* options, ChamferChainFinder::ChamferChains& chains,
    std::set<int32_t>* rejected) {
  m_chainFinder->FindBestChamferChainsInInput(*m_session, options, chains, rejected);
}

bool TestUtilChamferChainFinder::TestApplyQualityThresholdsToCandidateChamfer(
    const std::vector<int32_t>& tags, const std::vector<double>& params,
    ChamferChainFinderThresholdOptions& thresholds) {
  // The parameters are set separately because tags fill only the entity and the unders. The null
  // argument stands for the operations manager.
  ChamferDataUnit record = MakeRecord(tags);
  record.SetParams(params);
  return m_chainFinder->ApplyQualityThresholdsToCandidateChamfer(nullptr, &record, thresholds);
}

bool TestUtilChamferChainFinder::TestValidateChamferMinimumUnderLengths(
    const std::vector<int32_t>& tags, double ratio) {
  // No parameters are set on this record, so the step sees only the entity, the unders and the
  // ratio.
  ChamferDataUnit record = MakeRecord(tags);
  return m_chainFinder->ValidateChamferMinimumUnderLengths(&record, ratio);
}

bool TestUtilChamferChainFinder::TestChamferFaceGetExternalLoopEdges(int32_t face,
                                                                     std::vector<int32_t>& edges) {
  return ChamferChainFinder::ChamferFaceGetExternalLoopEdges(face, edges);
}

ChamferChainFinder::TemporaryGeometricFinder*
TestUtilChamferChainFinder::TestGetOrMakeTemporaryGeometricFinder() {
  return m_chainFinder->GetOrMakeTemporaryGeometricFinder(*m_session);
}

void TestUtilChamferChainFinder::TestFindGeometricOffsets(int32_t edge, std::set<int32_t>& out,
                                                          double& distance) {
  // The result stays local, so a caller learns the outcome only through out and distance.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ChamferChainFinder::FindGeometricOffsets(TestGetOrMakeTemporaryGeometricFinder(), edge,
                                           ChamferDataUnit::ChamferEntityTypeEdge, out, distance,
                                           result);
}

void TestUtilChamferChainFinder::TestFindGeometricallyIdentical(int32_t face,
                                                                std::set<int32_t>& out) {
  // As with the offsets hook, the result code is not passed on; only the set of tags reaches the
  // caller.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ChamferChainFinder::FindGeometricallyIdentical(TestGetOrMakeTemporaryGeometricFinder(), face,
                                                 ChamferDataUnit::ChamferEntityTypeFace, out,
                                                 result);
}

int TestUtilChamferChainFinder::TestCountPrincipallyAlignedUnders(const std::vector<int32_t>& tags) {
  ChamferDataUnit record = MakeRecord(tags);
  // The step takes a chain, so the single record is wrapped in a chain of one. The chain holds a
  // pointer to the local record and must not outlive this call.
  const ChamferChainFinder::ChamferChain chain{&record};
  return ChamferChainFinder::CountPrincipallyAlignedUnders(&chain);
}

int TestUtilChamferChainFinder::TestIsConeChamfer(int32_t face) {
  // The step's int is returned as it is and not reduced to true or false.
  return ChamferChainFinder::IsConeChamfer(face);
}

}  // namespace ZEMUNIT015
