// Features that depend on entities, and the closures of features over shared topology and
// shared unders, collected through one generic expansion.
#include <zem/StaticData.h>

#include <algorithm>

#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::TakeArray;

namespace {

// Adapts DependentComplexFeats to the step signature that ExpandFeatureClosure takes.
bool DependentComplexStep(ZEM::Version version, int32_t entity,
                          FeatureMultipleBodyParameters& params, std::vector<int32_t>& out) {
  // DependentComplexFeats appends to its list, so the clearing here makes the step replace the
  // list instead.
  out.clear();
  return KWMUtils::DependentComplexFeats(version, entity, params, out);
}

bool TopolFeaturesStep(ZEM::Version version, int32_t entity, FeatureMultipleBodyParameters& params,
                       std::vector<int32_t>& out) {
  return KWMUtils::TopolAskFeats(version, entity, params, out);
}

}  // namespace

// ---- Collectors ----

bool KWMUtils::CollectFeatureClosure(ZEM::Version version, int32_t entity,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& out, FeatureStepFunction first,
                                     FeatureExpandFunction expand) {
  // Works in two stages: first turns the entity into a list of seeds, then expand grows one shared
  // set from each seed in turn. What an earlier seed reached counts as visited for the later ones.
  std::vector<int32_t> work;
  if (!first(version, entity, params, work)) return false;
  std::set<int32_t> closure;
  // A failing seed drops the whole closure, and out keeps what the caller had in it, because out
  // is written after the last seed.
  for (int32_t item : work)
    if (!expand(version, item, params, closure)) return false;
  // Copying from the set gives ascending tags without duplicates and replaces the former content
  // of out.
  out.assign(closure.begin(), closure.end());
  return true;
}

// Works through an explicit stack of frames, one per nested expansion, so that long chains of
// features cannot exhaust the call stack; the calls come in the order of the recursive form.
bool KWMUtils::ExpandFeatureClosure(ZEM::Version version, int32_t entity,
                                    FeatureMultipleBodyParameters& params,
                                    std::set<int32_t>& closure, FeatureStepFunction step,
                                    FeatureStepFunction next) {
  // A frame stands for one entity under expansion: the features its step reached, and the
  // successors of the one feature being followed at the moment.
  struct Frame {
    std::vector<int32_t> reached;  // features, 0 where already visited
    size_t nextReached = 0;
    std::vector<int32_t> successors;
    size_t nextSuccessor = 0;
    bool inSuccessors = false;
    bool result = false;
  };
  std::vector<Frame> stack;
  // Opens a frame for an entity. All features it reaches go into the closure before one of them is
  // followed, so a nested expansion sees them as visited and leaves them to this frame. With 9
  // already in the closure, a step that reaches 7 and 9 leaves 7 and 0, and just 7 is followed. As
  // a feature enters the closure once, cycles come to an end.
  auto enter = [&](int32_t start) {
    Frame frame;
    frame.result = step(version, start, params, frame.reached);
    for (int32_t& feature : frame.reached)
      if (!closure.insert(feature).second) feature = 0;
    stack.push_back(std::move(frame));
  };

  enter(entity);
  bool returned = false;
  bool childResult = false;
  while (!stack.empty()) {
    const size_t top = stack.size() - 1;
    // The frame above has just been popped and its answer belongs to this one. A failure ends the
    // whole expansion with the closure partly filled; a success also makes up for a step that
    // answered false in this frame.
    if (returned) {
      returned = false;
      if (!childResult) return false;
      stack[top].result = true;
    }
    if (stack[top].inSuccessors) {
      if (stack[top].nextSuccessor < stack[top].successors.size()) {
        // The index moves on before the push, because push_back may move the frames and make
        // references into them stale.
        enter(stack[top].successors[stack[top].nextSuccessor++]);
        continue;
      }
      stack[top].inSuccessors = false;
      // Reached once the successors of a feature are used up. A frame whose step answered false
      // passes here if a successor succeeded in the meantime; a feature without successors does
      // not help it.
      if (!stack[top].result) return false;
    }
    // This reference is valid for the rest of the pass, as nothing below pushes a frame; the pop
    // comes after its last use.
    Frame& frame = stack[top];
    while (frame.nextReached < frame.reached.size() && frame.reached[frame.nextReached] == 0)
      ++frame.nextReached;
    if (frame.nextReached < frame.reached.size()) {
      const int32_t feature = frame.reached[frame.nextReached++];
      frame.successors.clear();
      // The answer of next is ignored. An empty successor list simply leads to the check of the
      // frame's own result in the next pass.
      next(version, feature, params, frame.successors);
      frame.nextSuccessor = 0;
      frame.inSuccessors = true;
      continue;
    }
    childResult = frame.result;
    stack.pop_back();
    returned = true;
  }
  return childResult;
}

// Alternates between an entity's dependent features and the topology of those features, until no
// new feature turns up.
bool KWMUtils::ExpandDependentFeatClosure(ZEM::Version version, int32_t entity,
                                          FeatureMultipleBodyParameters& params,
                                          std::set<int32_t>& closure) {
  return ExpandFeatureClosure(version, entity, params, closure, &EntityAskDependentFeats,
                              &FeatAskTopolsCallback);
}

// Same walk as ExpandDependentFeatClosure, but it follows complex features alone and continues
// from their topology of role 50680, so a feature of another type ends a chain.
bool KWMUtils::ExpandRelatedFeatClosure(ZEM::Version version, int32_t entity,
                                        FeatureMultipleBodyParameters& params,
                                        std::set<int32_t>& closure) {
  return ExpandFeatureClosure(version, entity, params, closure, &DependentComplexStep,
                              &FeatAskTopolsOfRole50680);
}

// Here features are linked through what they stand on: from an entity to its features, then to the
// unders of those, and so on.
bool KWMUtils::ExpandSharedUnderClosure(ZEM::Version version, int32_t entity,
                                        FeatureMultipleBodyParameters& params,
                                        std::set<int32_t>& closure) {
  return ExpandFeatureClosure(version, entity, params, closure, &TopolFeaturesStep,
                              &FeatAskUndersCallback);
}

// ---- Dependent features ----

bool KWMUtils::EntityAskDependentFeats(ZEM::Version, int32_t entity,
                                       FeatureMultipleBodyParameters& params,
                                       std::vector<int32_t>& out) {
  LXUtils lx;
  // An entity that is no topology leaves out as it was, unlike a failing toolkit call, which
  // empties it.
  if (!lx.EntityIsTopol(entity)) return false;
  int count = 0;
  int* features = nullptr;
  const int32_t code = KWM_ENTITY_ask_dependent_feats(entity, &count, &features);
  // The array is taken over before the code is looked at, so that a failing call goes through the
  // same handling.
  out = TakeArray(count, features);
  if (code != 0) {
    out.clear();
    return false;
  }
  CanonicaliseFeatures(params, out);
  return true;
}

bool KWMUtils::DependentFeatsOfType(ZEM::Version version, int32_t topol, int32_t type,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out) {
  std::vector<int32_t> dependent;
  // The answer can be ignored, because a failure leaves the local list empty and the loop then
  // adds nothing.
  EntityAskDependentFeats(version, topol, params, dependent);
  bool appended = false;
  for (int32_t feature : dependent) {
    if (FeatAskType(version, feature) != type) continue;
    out.push_back(feature);
    appended = true;
  }
  // True means that this call added something, whatever out held before.
  return appended;
}

bool KWMUtils::DependentComplexFeats(ZEM::Version version, int32_t topol,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& out) {
  std::vector<int32_t> dependent;
  const bool answer = EntityAskDependentFeats(version, topol, params, dependent);
  for (int32_t feature : dependent)
    if (FeatAskType(version, feature) == KWM_feat_complex_c) out.push_back(feature);
  // Reports whether the query worked, not whether a complex feature was found. The expansion
  // depends on this: a topol with no complex feature ends its branch with true, where false would
  // abort the closure.
  return answer;
}

bool KWMUtils::DependentFeatCount(int32_t topol, FeatureMultipleBodyParameters& params) {
  std::vector<int32_t> dependent;
  // A yes or no answer, not a number: true if the query worked and gave at least one feature.
  return EntityAskDependentFeats(params.m_version, topol, params, dependent) && !dependent.empty();
}

bool KWMUtils::FeatsCollectCallback(ZEM::Version version, int32_t entity,
                                    FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& out) {
  std::set<int32_t> closure;
  const bool answer = ExpandDependentFeatClosure(version, entity, params, closure);
  // Unlike CollectFeatureClosure, this hands over the features gathered so far even when the
  // expansion failed; the answer tells the two cases apart.
  out.assign(closure.begin(), closure.end());
  return answer;
}

bool KWMUtils::FeatsOfTypeCollect(ZEM::Version version, int32_t entity, int32_t type,
                                  FeatureMultipleBodyParameters& params,
                                  std::vector<int32_t>& out) {
  FeatsCollectCallback(version, entity, params, out);
  // The type is filtered after the closure is complete, so that features of other types can still
  // link to the wanted ones.
  std::erase_if(out, [&](int32_t feature) { return FeatAskType(version, feature) != type; });
  return !out.empty();
}

bool KWMUtils::FeatAskDependentFeats(ZEM::Version version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& out) {
  return CollectFeatureClosure(version, feature, params, out, &FeatAskTopolsCallback,
                               &ExpandDependentFeatClosure);
}

bool KWMUtils::FeatAskRelatedFeats(ZEM::Version version, int32_t feature,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out) {
  // The type decides where the walk starts: a rigid feature from the list of
  // FeatAskTopolsCallback, a complex one from its topology of role 50680. Both then expand alike.
  // Other types answer false and leave out untouched.
  switch (FeatAskType(version, feature)) {
    case KWM_feat_rigid_c:
      return CollectFeatureClosure(version, feature, params, out, &FeatAskTopolsCallback,
                                   &ExpandRelatedFeatClosure);
    case KWM_feat_complex_c:
      return CollectFeatureClosure(version, feature, params, out, &FeatAskTopolsOfRole50680,
                                   &ExpandRelatedFeatClosure);
    default:
      return false;
  }
}

bool KWMUtils::FeatAskDependentFeatsGeneric(ZEM::Version version, int32_t feature,
                                            FeatureMultipleBodyParameters& params,
                                            std::vector<int32_t>& out) {
  return CollectFeatureClosure(version, feature, params, out, &FeatAskUndersCallback,
                               &ExpandSharedUnderClosure);
}

void KWMUtils::FeatAskAdjacentComplexFeats(ZEM::Version version, int32_t feature, int32_t,
                                           FeatureMultipleBodyParameters& params,
                                           std::vector<int32_t>& out) {
  std::vector<int32_t> topols;
  FeatAskTopolList(feature, params, topols);
  // The sorted order is required by the binary search below.
  std::sort(topols.begin(), topols.end());
  std::vector<int32_t> underList;
  FeatAskUnders(feature, params, underList, nullptr);
  const std::set<int32_t> unders(underList.begin(), underList.end());
  LXUtils lx;
  for (int32_t topol : topols) {
    if (!lx.EntityIsFace(topol)) continue;
    int count = 0;
    int* found = nullptr;
    const LX_ERROR_t code = LX_FACE_ask_faces_adjacent(topol, nullptr, &count, &found);
    std::vector<int32_t> adjacent = TakeArray(count, found);
    // A face whose neighbours cannot be asked is skipped, and the remaining faces are still
    // searched.
    if (code != 0) continue;
    std::sort(adjacent.begin(), adjacent.end());
    for (int32_t face : adjacent) {
      // Neighbours that belong to the feature itself or to its unders do not count as adjacent.
      if (std::binary_search(topols.begin(), topols.end(), face) || unders.count(face)) continue;
      std::vector<int32_t> complex;
      TopolAskFeatsOfType(version, face, KWM_feat_complex_c, params, complex);
      // Appends without removing duplicates: two faces of the feature with a common neighbour add
      // its features twice. FeatsOfTypesCollect filters them with its seen set.
      out.insert(out.end(), complex.begin(), complex.end());
    }
  }
}

void KWMUtils::FeatsOfTypesCollect(ZEM::Version version, const std::vector<int32_t>& features,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out) {
  // Starting with the input features keeps them out of the result.
  std::set<int32_t> seen(features.begin(), features.end());
  for (int32_t feature : features) {
    std::vector<int32_t> adjacent;
    FeatAskAdjacentComplexFeats(version, feature, KWM_feat_complex_c, params, adjacent);
    for (int32_t complex : adjacent) {
      if (seen.count(complex)) continue;
      std::vector<int32_t> dependent;
      FeatAskDependentFeats(version, complex, params, dependent);
      for (int32_t d : dependent) {
        if (FeatAskType(version, d) != KWM_feat_complex_c || seen.count(d)) continue;
        out.push_back(d);
        seen.insert(d);
      }
      // The complex feature may have come back among its own dependents and been added there,
      // hence the test. If 8 has dependents 8 and 12, both are added in the loop and nothing here;
      // if it has just 12, the result is 12 followed by 8.
      if (seen.insert(complex).second) out.push_back(complex);
    }
  }
}

}  // namespace ZEMUNIT015
