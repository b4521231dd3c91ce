// Everything on the model that depends on a face: dependent blends, chamfers, offsets, laminar
// edge controls and coincident faces, and recursively whatever depends on those. The shared
// visited set bounds the search: each face is searched once.
#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/ZEMOffsetData.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Starts one search per given face and gathers everything into the same output arrays. The first
// failing face stops the loop, and whatever was collected up to then stays in the arrays.
ZEM::ResultType Interaction::FindAllDependentDataRecursivelyFromFaces(
    ZEM::Version version, double tolerance, bool mutual, const std::set<int32_t>& faces,
    ReblendChainArray& reblends, OffsetDataArray& offsets, ChamferChainArray& chamfers,
    LaminarEdgeControlDataUnitArray& laminarEdges, CoincidentControlDataArray& coincident) {
  // Seeding the set with all the given faces keeps one from being searched again as a dependent of
  // another. Given 10 and 20, where 20 depends on 10, the search of 10 does not descend into 20;
  // the loop reaches it afterwards.
  std::set<int32_t> visited = faces;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (auto face = faces.begin(); face != faces.end() && result == ZEM::ResultTypeSuccess; ++face)
    result = FindAllDependentDataRecursivelyFromFace(version, tolerance, mutual, *face, visited,
                                                     reblends, offsets, chamfers, laminarEdges,
                                                     coincident);
  return result;
}

// Collects the direct dependents of one face kind by kind, and only then descends into the new
// ones. The face itself must already be in visited, which both callers ensure, because the lists
// read here may name it again.
ZEM::ResultType Interaction::FindAllDependentDataRecursivelyFromFace(
    ZEM::Version version, double tolerance, bool mutual, int32_t face, std::set<int32_t>& visited,
    ReblendChainArray& reblends, OffsetDataArray& offsets, ChamferChainArray& chamfers,
    LaminarEdgeControlDataUnitArray& laminarEdges, CoincidentControlDataArray& coincident) {
  std::set<int32_t> next;
  // A tag is marked when it is found, not when it is searched. If face 5 yields 7 and 9, and the
  // search of 7 also meets 9, then 9 is not queued there and is left to the loop of face 5.
  auto visit = [&](int32_t tag) {
    if (visited.insert(tag).second) next.insert(tag);
  };

  // Dependent blends.
  std::vector<int32_t> blends;
  if (mutual)
    EntityGetDependentBlendsWithMutuallyDependent(face, blends);
  else
    EntityGetDependentBlends(face, blends);
  if (!blends.empty()) {
    for (int32_t blend : blends) visit(blend);
    // The chain is stored with its full blend list, including blends that were visited before;
    // visited limits the descent, not what is recorded.
    reblends.AddDependentChain(face, ReblendChain(blends, 0.0));
  }

  // Chamfers; a failed identification ends this search.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EntityIdentifyChamfersOptions options = GetDefaultEntityIdentifyChamfersOptions();
  std::vector<std::vector<ChamferDataUnit>> chains;
  const uint64_t count = EntityIdentifyChamfers({face}, ZEM::ChamferIdentifyTypeDependants, options,
                                                nullptr, &chains, &result);
  // Returns before the offsets, controls and coincident faces of this face are looked at and
  // before any descent. The blends added above remain in the output, and the failure travels up
  // through every level of the recursion.
  if (result != ZEM::ResultTypeSuccess) return result;
  if (count != 0)
    for (const std::vector<ChamferDataUnit>& chain : chains) {
      for (const ChamferDataUnit& unit : chain) visit(unit.GetChamferEntity());
      chamfers.AddChain(chain);
    }

  // Offsets, unless the face's offset is already held.
  if (!offsets.GetOffsetDataConst(face, nullptr)) {
    std::vector<ZEMOffsetData> records;
    if (FaceGetOffsetData(face, records))
      for (const ZEMOffsetData& record : records) {
        const std::vector<int32_t> side1 = record.GetSide1Faces();
        const std::vector<int32_t> side2 = record.GetSide2Faces();
        // Both sides are queued, since a dependent may hang on either one. The searched face can
        // be among them and is then ignored as already visited.
        for (int32_t tag : side1) visit(tag);
        for (int32_t tag : side2) visit(tag);
        offsets.AddOffsetData(OffsetData(side1, side2, record.GetThickness(),
                                         KWMUtils::OffsetTypeToKWM(record.GetAllignmentType())),
                              nullptr);
      }
  }

  // Laminar edge controls; their faces are not searched.
  std::vector<LaminarEdgeControlDataUnit> controls;
  // No tag is passed to visit here, so a control is recorded without widening the search.
  if (EntityGetLaminarEdgeControls(face, controls))
    for (const LaminarEdgeControlDataUnit& control : controls) laminarEdges.Add(control);

  // Coincident control faces, unless the face's group is already held.
  std::vector<int32_t> partners;
  bool going = false;
  // The cache, when there is one, answers in place of the kernel query. Without it the tag is
  // first checked to be a face, because blend and chamfer tags arrive through the same recursion.
  if (m_modelDataCache != nullptr)
    going = m_modelDataCache->FaceGetCoiControlFaces(face, partners);
  else if (m_lxUtils.EntityIsFace(face))
    going = KWMUtils::FaceAskCoincident(m_interfaceVersion, face, &partners, nullptr) > 0;
  // Members of one group lead to each other, so the group would otherwise be added once per
  // member. If 5 and 8 are coincident, the search of 5 stores the group and queues 8, and the
  // search of 8 finds it held.
  if (going && !coincident.ContainsFace(face, nullptr)) {
    coincident.AddCoincidentControlData(CoincidentControlData(partners), nullptr);
    for (int32_t tag : partners) visit(tag);
  }

  // The faces this search added, in ascending order.
  for (auto tag = next.begin(); tag != next.end() && result == ZEM::ResultTypeSuccess; ++tag)
    result =
        FindAllDependentDataRecursivelyFromFace(version, tolerance, mutual, *tag, visited, reblends,
                                                offsets, chamfers, laminarEdges, coincident);
  return result;
}

}  // namespace ZEMUNIT015
