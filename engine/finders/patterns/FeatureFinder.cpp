#include "finders/patterns/FeatureFinder.h"

#include <algorithm>
#include <new>

#include "finders/chamfers/ChamferFinder.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/patterns/NotchBlendFinder.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/patterns/Slotdog.h"
#include "finders/patterns/SlotdogFinder.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

template <class T, class... Args>
std::unique_ptr<T> Make(Args&&... args) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

using FaceSet = std::set<std::pair<int, int>>;

bool Shares(const FaceSet& a, const std::vector<std::pair<int, int>>& b) {
  for (const std::pair<int, int>& face : b)
    if (a.count(face) != 0) return true;
  return false;
}

}  // namespace

FeatureFinder::FeatureFinder(Interaction& session) {
  m_holeFinder.reset(new (std::nothrow) HoleFeatureFinder(&session));
  m_chamferFinder = Make<ChamferFinder>(&session);
  m_chamferChainFinder = Make<ChamferChainFinder>(m_chamferFinder.get());
  m_notchBlendFinder = Make<NotchBlendFinder>(session);
  m_cloneFinder = Make<CloneFeatureFinder>(&session);
  m_slotdogFinder = Make<SlotdogFinder>();
}

FeatureFinder::~FeatureFinder() {
  m_holeFinder.reset();
  m_chamferFinder.reset();
  m_chamferChainFinder.reset();
  m_notchBlendFinder.reset();
  m_cloneFinder.reset();
  m_slotdogFinder.reset();
}

bool FeatureFinder::ChamferIsValid(ZEM::Version version, ChamferDataUnit& chamfer) {
  return m_chamferFinder != nullptr && m_chamferFinder->ChamferIsValid(version, chamfer);
}

EntityIdentifyChamfersOptions FeatureFinder::ConvertChamferOptions(
    Interaction& session, FindGeometricChamfersOptions* options, bool onSheetMetal) const {
  double offsetMin = -1.0, offsetMax = -1.0, angleMin = -1.0, angleMax = -1.0;
  double minUnderRatio = 0.0;
  ZEM::ChamferType type = ZEM::ChamferTypeEdgeOffset;
  bool sheetMetal = false;
  if (options != nullptr) {
    options->GetOffsetRange(offsetMin, offsetMax);
    options->GetUnderAngleRange(angleMin, angleMax);
    minUnderRatio = options->GetMinUnderRatio();
    type = options->GetOffsetChamferType();
    sheetMetal = onSheetMetal && options->GetFindChamfersOnSheetMetal();
  }
  // The prefer-outside flag is not passed on.
  return EntityIdentifyChamfersOptions(session.GetInterfaceVersion(),
                                       session.GetModellingTolerance(), true, true, false, type,
                                       angleMin, angleMax, offsetMin, offsetMax, minUnderRatio,
                                       false, sheetMetal);
}

uint64_t FeatureFinder::RunChainSearch(ChainSearch search, bool onSheetMetal,
                                       Interaction& session, FindGeometricChamfersOptions* options,
                                       std::vector<ZEMBody>& bodies, ChamferChains& chains,
                                       ZEM::ResultType& result) {
  if (m_chamferChainFinder == nullptr) return 0;
  EntityIdentifyChamfersOptions converted = ConvertChamferOptions(session, options, onSheetMetal);
  const uint64_t count = (m_chamferChainFinder.get()->*search)(session, &converted, bodies, result);
  const ChamferChains& found = m_chamferChainFinder->GetChains();
  if (&found != &chains) chains = found;
  return count;
}

uint64_t FeatureFinder::FindAllChamferChains(Interaction& session,
                                             FindGeometricChamfersOptions* options,
                                             std::vector<ZEMBody>& bodies, ChamferChains& chains,
                                             ZEM::ResultType& result) {
  return RunChainSearch(&ChamferChainFinder::FindAllChamferChains, false, session, options, bodies,
                        chains, result);
}

uint64_t FeatureFinder::FindBestChamferChains(Interaction& session,
                                              FindGeometricChamfersOptions* options,
                                              std::vector<ZEMBody>& bodies, ChamferChains& chains,
                                              ZEM::ResultType& result) {
  return RunChainSearch(&ChamferChainFinder::FindBestChamferChains, true, session, options,
                        bodies, chains, result);
}

uint64_t FeatureFinder::FindGeometricChamfersWithin(Interaction& session,
                                                    EntityIdentifyChamfersOptions* options,
                                                    const std::vector<int32_t>& entities,
                                                    ChamferChains& within, ChamferChains& outside,
                                                    std::set<int32_t>& rejected,
                                                    ZEM::ResultType& result) {
  if (m_chamferChainFinder == nullptr) return 0;
  return m_chamferChainFinder->FindGeometricChamfersWithin(session, options, entities, within,
                                                           outside, rejected, result);
}

uint64_t FeatureFinder::FindCloneFeatures(Interaction& session,
                                          const std::vector<int>& sampleFaces,
                                          const std::vector<int>& targetBodies,
                                          FindGeometricCloneFeaturesOptions* options,
                                          CloneInternalSymmetryType symmetry,
                                          std::vector<CloneFeatureDataUnit*>& out,
                                          ZEM::ResultType& result) {
  // Without a sample or a target there is nothing to search.
  if (sampleFaces.empty() || targetBodies.empty()) {
    result = ZEM::ResultTypeNotApplicable;
    return 0;
  }
  const int sampleBody = GetOwningBodyTag(sampleFaces.front());
  std::vector<int> bodies{sampleBody};
  std::vector<Xform> transforms{Xform::Identity()};
  std::vector<std::pair<int, int>> samples;
  for (int face : sampleFaces) samples.emplace_back(face, 0);
  std::vector<int> search{0};
  const int target = targetBodies.front();
  if (target != sampleBody) {
    bodies.push_back(target);
    transforms.push_back(Xform::Identity());
    search = {1};
  }
  return FindCloneFeatures(session, bodies, transforms, samples, search, options, symmetry, out,
                           result);
}

uint64_t FeatureFinder::FindCloneFeatures(Interaction& session, std::vector<int>& bodies,
                                          std::vector<Xform>& transforms,
                                          std::vector<std::pair<int, int>>& sampleFaces,
                                          std::vector<int>& searchBodies,
                                          FindGeometricCloneFeaturesOptions* options,
                                          CloneInternalSymmetryType symmetry,
                                          std::vector<CloneFeatureDataUnit*>& out,
                                          ZEM::ResultType& result) {
  if (m_cloneFinder == nullptr) return 0;
  m_cloneFinder->DebugSetMatchingModeFromUnitAccess(session);
  LXUtils& lx = session.GetLXUtils();
  std::set<int32_t> partitions;
  for (int32_t body : bodies) partitions.insert(GetEntityPartition(body));
  std::vector<int32_t> marks;
  for (int32_t partition : partitions)
    marks.push_back(lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false,
                                          false));
  session.MakeModelDataCache(true, true);
  const uint64_t count = m_cloneFinder->FindCloneFeatures(session, bodies, transforms, sampleFaces,
                                                          searchBodies, options, symmetry, result);
  session.DeleteModelDataCache();
  out = m_cloneFinder->GetFoundCloneFeatures();
  for (int32_t mark : marks) {
    if (lx.PmarkGoto(mark, nullptr, nullptr, nullptr) == 0) result = ZEM::ResultTypeFailure;
    if (!lx.PmarkDelete(mark)) result = ZEM::ResultTypeFailure;
  }
  return count;
}

int32_t FeatureFinder::FindHoles(const std::vector<ZEMBody>& bodies,
                                 FindGeometricHoleFeaturesOptions* options,
                                 std::vector<HoleFeatureDataUnit*>& out, ZEM::ResultType& result) {
  if (m_holeFinder == nullptr) return 0;
  const int32_t count = m_holeFinder->FindHoles(bodies, options, result);
  out = m_holeFinder->GetFoundHoles();
  return count;
}

uint64_t FeatureFinder::FindSlotdogs(Interaction& session, int32_t face,
                                     std::vector<Slotdog>& out) {
  if (m_slotdogFinder == nullptr) return 0;
  return m_slotdogFinder->FindSlotdogs(session, face, out);
}

void FeatureFinder::GetFeatureGroupStatus(int count, const FeatureFaces& faces,
                                          const std::vector<int>& first,
                                          const std::vector<int>& second,
                                          ZEM::Array<ZEM::FeatureGroupStatus>& statuses,
                                          std::vector<std::vector<int>>& groups) {
  static const std::vector<std::pair<int, int>> kNoFaces;
  auto facesOf = [&faces](int feature) -> const std::vector<std::pair<int, int>>& {
    const auto found = faces.find(feature);
    return found == faces.end() ? kNoFaces : found->second;
  };
  std::set<int> listed(first.begin(), first.end());
  listed.insert(second.begin(), second.end());
  FaceSet firstFaces;
  for (int feature : first) {
    const std::vector<std::pair<int, int>>& own = facesOf(feature);
    firstFaces.insert(own.begin(), own.end());
  }
  std::set<int> overlapping;
  for (int feature = 0; feature < count; ++feature)
    if (listed.count(feature) == 0 && Shares(firstFaces, facesOf(feature)))
      overlapping.insert(feature);

  struct Group {
    std::vector<int> members;
    FaceSet faces;
  };
  std::vector<Group> found;
  for (int feature = 0; feature < count; ++feature) {
    if (listed.count(feature) != 0 || overlapping.count(feature) != 0) continue;
    const std::vector<std::pair<int, int>>& own = facesOf(feature);
    std::vector<size_t> matched;
    for (size_t g = 0; g < found.size(); ++g)
      if (Shares(found[g].faces, own)) matched.push_back(g);
    if (matched.size() == 1) {
      found[matched[0]].members.push_back(feature);
      found[matched[0]].faces.insert(own.begin(), own.end());
      continue;
    }
    Group merged;
    merged.members.push_back(feature);
    merged.faces.insert(own.begin(), own.end());
    for (size_t g : matched) {
      merged.members.insert(merged.members.end(), found[g].members.begin(),
                            found[g].members.end());
      merged.faces.insert(found[g].faces.begin(), found[g].faces.end());
    }
    for (auto g = matched.rbegin(); g != matched.rend(); ++g)
      found.erase(found.begin() + static_cast<std::ptrdiff_t>(*g));
    found.push_back(std::move(merged));
  }
  groups.clear();
  for (Group& group : found) {
    std::sort(group.members.begin(), group.members.end());
    groups.push_back(group.members);
  }
  std::sort(groups.begin(), groups.end(),
            [](const std::vector<int>& a, const std::vector<int>& b) { return a[0] < b[0]; });

  const int base = statuses.GetSize();
  for (int i = 0; i < count; ++i) statuses.Add(ZEM::FeatureGroupStatusFree);
  // An index outside the features names no entry and is passed over.
  auto set = [&](int feature, ZEM::FeatureGroupStatus status) {
    if (feature >= 0 && feature < count) statuses[base + feature] = status;
  };
  for (int feature : second) set(feature, ZEM::FeatureGroupStatusOverlapping);
  for (int feature : overlapping) set(feature, ZEM::FeatureGroupStatusOverlapping);
  for (int feature : first) set(feature, ZEM::FeatureGroupStatusListed);
}

uint64_t FeatureFinder::IdentifyChamfers(Interaction& session, const std::vector<int32_t>& seeds,
                                         ZEM::ChamferIdentifyType type,
                                         const std::set<int32_t>& excluded, ChamferChains& out,
                                         ZEM::ResultType& result) {
  if (m_chamferFinder == nullptr) return 0;
  m_chamferFinder->IdentifyChamfers(session, seeds, ZEM::ChamferTypeEdgeOffset, type, excluded,
                                    false, result);
  out = m_chamferFinder->GetIdentifiedChamfers();
  return out.size();
}

uint64_t FeatureFinder::IdentifyDependentNotchBlends(
    const std::vector<int32_t>& faces, const std::set<int32_t>& excluded,
    std::vector<std::vector<BlendDataUnit>>& chains) {
  chains.clear();
  if (m_notchBlendFinder == nullptr) return 0;
  m_notchBlendFinder->RemoveNotchBlends(excluded);
  return m_notchBlendFinder->IdentifyDependentNotchBlends(faces, chains);
}

uint64_t FeatureFinder::IdentifyNotchBlendsAndTheirChains(
    const std::vector<int32_t>& faces, const std::set<int32_t>& excluded,
    std::vector<std::vector<BlendDataUnit>>& chains) {
  chains.clear();
  if (m_notchBlendFinder == nullptr) return 0;
  m_notchBlendFinder->RemoveNotchBlends(excluded);
  return m_notchBlendFinder->IdentifyNotchBlendsAndTheirChains(faces, chains);
}

}  // namespace ZEMUNIT015
