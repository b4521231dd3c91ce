// Putting a rigid procedural feature back on its body after an edit: the face-replacement
// operations that tell the face changer which faces of the feature on the body stand for which
// faces before, for the feature itself or for its counterpart on an alternate body.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <vector>

#include "edits/MappingData.h"
#include "edits/ReplaceFaceDrivers.h"
#include "foundation/Xform.h"
#include "session/Interaction.h"
#include "session/RPFReintegrateData.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

constexpr double kTransformTolerance = 1e-8;

// Empties the session's alternate-entity scratch map on every way out.
class ScratchMapGuard {
 public:
  // Clears on entry as well, so leftovers from an earlier use cannot mix in. Only a reference is
  // kept: the map must outlive the guard.
  explicit ScratchMapGuard(std::map<int32_t, int32_t>& map) : m_map(map) { m_map.clear(); }
  ~ScratchMapGuard() { m_map.clear(); }
  ScratchMapGuard(const ScratchMapGuard&) = delete;
  ScratchMapGuard& operator=(const ScratchMapGuard&) = delete;

 private:
  std::map<int32_t, int32_t>& m_map;
};

}  // namespace

// Reads the feature's faces on its parent body, finds the same feature on the given body by
// identifier, and pairs the faces through the identifiers they share. For example, parent face 70
// with identifier 5 gives before[70] = 5, and body face 210 with identifier 5 gives after[5] =
// 210, so 70 can be matched to 210. Having nothing to replace counts as success.
ZEM::ResultType Interaction::SetupReintegrateOperations(int32_t feature, ZEMBody& body,
                                                        Xform& transform,
                                                        const RPFReintegrateData& data,
                                                        FaceChanger& changer, bool flag,
                                                        std::map<int32_t, int32_t>& faceMap) {
  if (!body.IsValid()) return ZEM::ResultTypeSuccess;

  ZEMBody parent = EntityGetParentBody(feature, nullptr);
  FeatureMultipleBodyParameters* parentParams = GetFeatureMultipleBodyParameters(parent);
  std::vector<int32_t> topols;
  std::vector<int32_t> identifiers;
  if (parentParams == nullptr ||
      !KWMUtils::FeatAskTopols(feature, *parentParams, topols, identifiers))
    return ZEM::ResultTypeFailure;
  if (topols.empty()) return ZEM::ResultTypeSuccess;

  std::map<int32_t, int32_t> before;
  std::vector<int32_t> faces;
  // The two lists run in parallel; should their lengths differ, the surplus is ignored.
  for (size_t i = 0; i < topols.size() && i < identifiers.size(); ++i) {
    before[topols[i]] = identifiers[i];
    if (m_lxUtils.EntityIsFace(topols[i])) faces.push_back(topols[i]);
  }
  if (faces.empty()) return ZEM::ResultTypeSuccess;

  // The body itself is moved, and the later failure returns do not move it back.
  if (!Xform::IsIdentity(transform)) {
    LX_TRANSF_sf_t matrix;
    Xform::ToMatrix4x4(transform, &matrix.matrix[0][0]);
    const int32_t kernelTransform = m_lxUtils.TransfCreate(matrix);
    if (kernelTransform == 0) return ZEM::ResultTypeFailure;
    const bool moved = body.Transform(kernelTransform, kTransformTolerance);
    // Deleted before the result is tested, so the temporary transform also goes when the move
    // fails.
    m_lxUtils.EntityDelete(kernelTransform);
    if (!moved) return ZEM::ResultTypeFailure;
  }

  FeatureMultipleBodyParameters* bodyParams = GetFeatureMultipleBodyParameters(body);
  std::vector<int32_t> found;
  if (bodyParams == nullptr ||
      !KWMUtils::PartFindCanonicalFeats(body.GetTag(), KWMUtils::FeatAskIdentifier(feature), found,
                                        *bodyParams) ||
      found.empty())
    return ZEM::ResultTypeFailure;

  std::map<int32_t, int32_t> after;
  // Several features may match. The emplace keeps the first face for an identifier, so an earlier
  // match wins over a later one, and a feature whose topology cannot be read is passed over
  // without failing the call.
  for (int32_t onBody : found) {
    std::vector<int32_t> bodyTopols;
    std::vector<int32_t> bodyIdentifiers;
    if (!KWMUtils::FeatAskTopols(onBody, *bodyParams, bodyTopols, bodyIdentifiers)) continue;
    for (size_t i = 0; i < bodyTopols.size() && i < bodyIdentifiers.size(); ++i)
      if (m_lxUtils.EntityIsFace(bodyTopols[i])) after.emplace(bodyIdentifiers[i], bodyTopols[i]);
  }

  std::map<int32_t, int32_t> built;
  const bool oneRegion = body.IsOfType5602WithOneRegion(m_interfaceVersion);
  const bool oneShell = oneRegion && body.GetShells(m_interfaceVersion, nullptr) == 1;
  // A body that fails the one-region test, or passes it with exactly one shell, is handled whole
  // by its tag. One region with, say, three shells goes to the else branch, where faces are
  // grouped by shell.
  if (!oneRegion || oneShell) {
    MapFacesThroughMappings(faces, before, after, data, built, !flag);
    const int code = ReplaceFacesWithSheet(this, faces, body.GetTag(), {}, true, false, nullptr,
                                           &changer, nullptr, &built, data.mappingTag);
    // With one shell a failure is reported as unmatched shells; otherwise the code itself becomes
    // the result.
    if (code != 0)
      return oneShell ? ZEM::ResultTypeShellsNotMatched : static_cast<ZEM::ResultType>(code);
  } else {
    std::map<int32_t, int32_t> identifierShells;
    std::set<int32_t> shells;
    std::map<int32_t, std::vector<int32_t>> shellFaces;
    // The first call fills identifierShells and shells for the second, so their order is fixed.
    if (FindFeatureTopolShells(data, found, identifierShells, shells) != 0 ||
        MatchFaceGroupsToBodies(faces, data, before, identifierShells, shells, shellFaces) != 0)
      return ZEM::ResultTypeShellsNotMatched;
    // Parallel lists, one shell for each face: shell 11 with faces 3 and 4 and shell 12 with face
    // 9 give faces 3, 4, 9 and shells 11, 11, 12.
    std::vector<int32_t> groupFaces;
    std::vector<int32_t> groupShells;
    for (const auto& [shell, members] : shellFaces) {
      MapFacesThroughMappings(members, before, after, data, built, !flag);
      groupFaces.insert(groupFaces.end(), members.begin(), members.end());
      groupShells.insert(groupShells.end(), members.size(), shell);
    }
    // A change of sheet-metal thickness sets up the face sets of its own.
    const bool thicknessChange =
        m_operationsManager != nullptr &&
        m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness);
    if (ReplaceFacesWithSheet(this, groupFaces, 0, groupShells, !thicknessChange, false, nullptr,
                              &changer, nullptr, &built, data.mappingTag) != 0)
      return ZEM::ResultTypeShellsNotMatched;
  }
  // Reached only on success, so the earlier returns add nothing to faceMap. An entry with the same
  // key is overwritten.
  for (const auto& [from, to] : built) faceMap[from] = to;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::SetupReintegrateOperationsForPFOnAlternateBody(
    int32_t feature, ZEMBody& body, Xform& transform, const RPFReintegrateData& data,
    int32_t& featureOnAlternate, int32_t& mappingTag, FaceChanger& changer, bool flag,
    std::map<int32_t, int32_t>& faceMap) {
  const ZEM::AlternateBodyCallback callback = ZEM::StaticData::GetGetAlternateBodyCallback();
  // Without a callback, success is returned and neither output is written.
  if (callback == nullptr) return ZEM::ResultTypeSuccess;
  int alternate = 0;
  callback(EntityGetParentBody(feature, nullptr).GetTag(), alternate);
  if (alternate == 0) return ZEM::ResultTypeFailure;

  std::vector<int> counterparts;
  ZEM::StaticData::GetAlternateEntities(feature, LX_CLASS_group, counterparts);
  // Without a counterpart there is no feature to set up on the alternate body.
  if (counterparts.empty()) return ZEM::ResultTypeFailure;
  featureOnAlternate = counterparts.front();

  ScratchMapGuard scratch(m_alternateBodyEntities);
  // A copy, because the mapping tag is replaced for the alternate body while the caller's data
  // stays unchanged.
  RPFReintegrateData onAlternate = data;
  MappingData* mapping = nullptr;
  if (data.mappingTag != 0) {
    const ZEM::ResultType made =
        GenerateAlternateMappingData(FindMappingDataFromTag(data.mappingTag), &mapping);
    if (made != ZEM::ResultTypeSuccess) return made;
    onAlternate.mappingTag = mapping->GetTag();
  }
  const ZEM::ResultType result = SetupReintegrateOperations(featureOnAlternate, body, transform,
                                                            onAlternate, changer, flag, faceMap);
  // Set even if the setup failed, so the caller can find the mapping data generated above; 0 means
  // there was none.
  mappingTag = mapping != nullptr ? mapping->GetTag() : 0;
  return result;
}

}  // namespace ZEMUNIT015
