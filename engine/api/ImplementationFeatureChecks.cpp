// Table-A checks of blends, chamfers, laminar edge controls and toolkit features. Each finds the
// session of its interface object (none: 1 and nothing else), clears the result and lets each
// refusal store its code; loops stop at the first refusal. The many-faces check writes only
// refusals.
#include <kwm/kwm.h>
#include <zem/Interface.h>

#include <cmath>
#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "edits/MakeFeatureOptions.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::kAccepted;
using tablea::kRefused;

ZEMBody Resolved(Interaction& session, int32_t entity) {
  return ZEMBody::FromEntityResolvingConstructions(session.GetInterfaceVersion(), entity,
                                                   nullptr, nullptr);
}

bool IsFeatureType(ZEM::Version version, int32_t item) {
  const int32_t type = KWMUtils::FeatAskType(version, item);
  return type == MakeFeatureOptions::kRigidToken || type == MakeFeatureOptions::kComplexToken;
}

// Indices into a feature array of the size: in range and none twice.
bool IndicesAreDistinctAndInRange(const ZEM::Array<int>& indices, int size) {
  std::set<int> seen;
  for (int i = 0; i < indices.GetSize(); ++i)
    if (indices[i] < 0 || indices[i] >= size || !seen.insert(indices[i]).second) return false;
  return true;
}

// One blend record (the rules after the first face), stored into code.
void CheckBlend(Interaction& session, LXUtils& lx, const ZEM::BlendData& blend,
                const ZEMBody& callBody, ZEM::ResultType& code) {
  const int32_t face = blend.GetBlendFace();
  if (!lx.EntityIsFace(face) || !(Resolved(session, face) == callBody)) {
    code = kRefused;
    return;
  }
  if (session.TopolHasNonVariationalComplexFeature(face)) {
    code = ZEM::ResultTypeFaceOfOtherStructure;
    return;
  }
  const ZEM::Array<ZEM::Array<int>>& unders = blend.GetBlendUnders();
  if (unders.GetSize() < 2 || unders.GetSize() > 3) {
    code = kRefused;
    return;
  }
  for (int i = 0; i < unders.GetSize(); ++i) {
    const ZEM::Array<int>& side = unders[i];
    if (side.GetSize() < 1 || side.GetSize() > 3 || !lx.EntityIsFace(side[0])) {
      code = kRefused;
      return;
    }
    if (session.TopolHasNonVariationalComplexFeature(side[0])) {
      code = ZEM::ResultTypeFaceOfOtherStructure;
      return;
    }
  }
  if (blend.GetBlendCrossSectionType() != ZEM::BlendCrossSectionTypeConic) {
    code = kRefused;
    return;
  }
  const ZEM::Array<double>& parameters = blend.GetBlendParameters();
  if (blend.GetBlendPararmeterType() == ZEM::BlendParameterTypeFaceOffset) {
    if (parameters.GetSize() != 2 || std::fabs(parameters[0] - parameters[1]) > 1e-8 ||
        !(parameters[0] > 0.0) || !(parameters[1] > 0.0)) {
      code = kRefused;
      return;
    }
  } else if (blend.GetBlendPararmeterType() != ZEM::BlendParameterTypeNone ||
             parameters.GetSize() != 0) {
    code = kRefused;
    return;
  }
  const ZEMBody body = Resolved(session, face);
  for (int i = 0; i < unders.GetSize(); ++i)
    if (!(Resolved(session, unders[i][0]) == body)) {
      code = kRefused;
      return;
    }
  // Exactly one side stands on a body other than the blend face's own (a construction body).
  const ZEMBody own = ZEMBody::FromEntity(face);
  int elsewhere = 0;
  for (int i = 0; i < unders.GetSize(); ++i)
    if (!(ZEMBody::FromEntity(unders[i][0]) == own)) ++elsewhere;
  if (elsewhere != 1) code = kRefused;
}

}  // namespace

void ImplementationFeatureChecks::ValidateFaceIsBlend(ZEM::Interface* iface, bool labelledOnly,
                                                      bool anyBlend, int entity,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateFaceIsBlend", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const bool accepted = (labelledOnly && session.EntityIsBlendLabelledOnly(entity)) ||
                            (anyBlend && session.EntityIsBlend(entity));
      if (!accepted) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateFaceIsChamfer(ZEM::Interface* iface, int face,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ValidateFaceIsChamfer", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const bool chamfer = session.FaceIsChamfer(face, &code);
      if (code != kAccepted || !chamfer) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateFeatureIdentifiers(ZEM::Interface* iface, int reference,
                                                             const ZEM::Array<int>& features,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateFeatureIdentifiers", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const Reference* found = Find<Reference>(session, reference);
      LXUtils lx;
      if (found == nullptr || !lx.EntityIsSimpleGeom(found->GetEntityTag(), true)) {
        code = kRefused;
        return;
      }
      const ZEM::Version version = session.GetInterfaceVersion();
      std::vector<int32_t> identifiers;
      for (int i = 0; i < features.GetSize(); ++i) {
        const int32_t identifier =
            KWMUtils::ItemIsFeature(version, features[i]) ? KWMUtils::FeatAskIdentifier(features[i]) : 0;
        if (identifier == 0) {
          code = kRefused;
          return;
        }
        identifiers.push_back(identifier);
      }
      const ZEMBody body = ZEMBody::FromEntity(found->GetEntityTag());
      FeatureMultipleBodyParameters* params =
          body.IsValid() ? session.GetFeatureMultipleBodyParameters(body) : nullptr;
      if (params == nullptr) {
        code = kRefused;
        return;
      }
      ZEM::Array<int> again;
      for (int32_t identifier : identifiers) {
        std::vector<int32_t> answers;
        body.FindFeatures(version, *params, answers, identifier);
        if (answers.size() != 1 || !KWMUtils::ItemIsFeature(version, answers[0])) {
          code = kRefused;
          return;
        }
        again.Add(answers[0]);
      }
      if (!(again == features)) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateFeatureUnders(ZEM::Interface* iface,
                                                        const ZEM::Array<int>& unders,
                                                        const ZEM::Array<int>& labels,
                                                        int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateFeatureUnders", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      auto* settings = Find<MakeFeatureOptions>(session, options);
      if (unders.GetSize() != labels.GetSize() || settings == nullptr) {
        code = kRefused;
        return;
      }
      const KWM_TOPOL_make_feat_o_s& record = settings->GetOptions();
      const std::set<int32_t> variational(record.variational_labels,
                                          record.variational_labels + record.n_variational);
      const bool rigid = record.type == MakeFeatureOptions::kRigidToken;
      LXUtils lx;
      for (int i = 0; i < unders.GetSize() && code == kAccepted; ++i) {
        if (!lx.EntityIsVertexEdgeOrFace(unders[i])) {
          code = kRefused;
          return;
        }
        if (!variational.empty() && variational.count(labels[i]) != 0) continue;
        if (!rigid && session.EntityHasLaminarEdgeControl(unders[i])) code = kRefused;
      }
      if (code == kAccepted && unders.GetSize() == 0 && !rigid) code = ZEM::ResultTypeFailure;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateGroupsOfFeatures(
    ZEM::Interface* iface, const ZEM::Array<int>&, const ZEM::Array<ZEM::FeatureData>& features,
    const ZEM::Array<int>& first, const ZEM::Array<int>& second, ZEM::ResultType* result) {
  Guarded<int>("ValidateGroupsOfFeatures", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      bool accepted = features.GetSize() > 0;
      for (int i = 0; accepted && i < features.GetSize(); ++i)
        accepted = features[i].GetType() == ZEM::FindGeometricFeatureTypeGroupMember;
      accepted = accepted && IndicesAreDistinctAndInRange(first, features.GetSize()) &&
                 IndicesAreDistinctAndInRange(second, features.GetSize());
      if (!accepted) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateIdentifyBlends(ZEM::Interface* iface,
                                                         const ZEM::Array<int>& faces, int kind,
                                                         int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateIdentifyBlends", result, 0, [&] {
    if (options != 0) {
      Implementation::ValidateTypedTag(iface, ZEM::ObjectTypeIdentifyBlendsOptions, options,
                                       result);
      if (*result != kAccepted) return 0;
    }
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      LXUtils lx;
      bool accepted = faces.GetSize() > 0;
      for (int i = 0; accepted && i < faces.GetSize(); ++i) accepted = lx.EntityIsFace(faces[i]);
      accepted = accepted && (kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 6);
      if (!accepted) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateLaminarEdgeControlArray(
    ZEM::Interface* iface, const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
    ZEM::ResultType& result) {
  Interaction* session = InterfaceSession(iface, &result);
  if (session == nullptr) return;
  if (records.GetSize() == 0) {
    result = kRefused;
    return;
  }
  LXUtils lx;
  for (int i = 0; i < records.GetSize() && result == kAccepted; ++i) {
    const int32_t edge = records[i].GetEdge();
    const ZEMBody body = Resolved(*session, edge);
    if (!body.IsValid() || !lx.EntityIsEdge(edge)) {
      result = kRefused;
      return;
    }
    std::vector<int32_t> marked{edge};
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0) marked.push_back(vertex);
    for (int32_t entity : marked) {
      std::vector<Reference*> references;
      Reference::FindInteractionReferences(session, entity, references, false);
      if (!references.empty()) {
        result = kRefused;
        return;
      }
    }
    if (session->EntityHasLaminarEdgeControl(edge)) {
      result = kRefused;
      return;
    }
    const ZEM::Array<int>& entities = records[i].GetEntities();
    if (entities.GetSize() != 1 || !lx.EntityIsFace(entities[0])) {
      result = kRefused;
      return;
    }
    if (!(Resolved(*session, entities[0]) == body)) {
      result = ZEM::ResultTypeEntityOfOtherBody;
      return;
    }
    if (session->TopolHasNonVariationalComplexFeature(entities[0])) result = kRefused;
  }
}

void ImplementationFeatureChecks::ValidateLaminarEdgeControls(
    ZEM::Interface* iface, const ZEM::Array<ZEM::LaminarEdgeControlData>& records,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateLaminarEdgeControls", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      ValidateLaminarEdgeControlArray(iface, records, code);
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateLaminarEntity(ZEM::Interface* iface, int tag,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ValidateLaminarEntity", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      LXUtils lx;
      if (!lx.EntityIsEdge(tag) && !lx.EntityIsFace(tag)) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateLaminarEntityArray(ZEM::Interface* iface,
                                                             const ZEM::Array<int>& tags,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateLaminarEntityArray", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (tags.GetSize() == 0) code = kRefused;
      for (int i = 0; i < tags.GetSize() && code == kAccepted; ++i)
        ValidateLaminarEntity(iface, tags[i], &code);
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateMakeBlends(ZEM::Interface* iface,
                                                     const ZEM::Array<ZEM::BlendData>& blends,
                                                     int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateMakeBlends", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils lx;
      if (blends.GetSize() == 0 || !lx.EntityIsFace(blends[0].GetBlendFace())) {
        code = kRefused;
        return;
      }
      const ZEMBody callBody = Resolved(session, blends[0].GetBlendFace());
      for (int i = 0; i < blends.GetSize() && code == kAccepted; ++i)
        CheckBlend(session, lx, blends[i], callBody, code);
      if (code == kAccepted && trailing != 0) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFeatureChecks::ValidateManyFacesOneBody(ZEM::Interface* iface,
                                                           const ZEM::Array<int>& faces,
                                                           int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateManyFacesOneBody", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    LXUtils lx;
    bool accepted = trailing == 0 && faces.GetSize() >= 2;
    ZEMBody body;
    for (int i = 0; accepted && i < faces.GetSize(); ++i) {
      const ZEMBody owner = ZEMBody::FromEntityResolvingConstructions(session->GetVersion(),
                                                                      faces[i], nullptr, nullptr);
      accepted = lx.EntityIsFace(faces[i]) && owner.IsValid() && (i == 0 || owner == body);
      body = owner;
    }
    if (!accepted) *result = kRefused;
    return 0;
  });
}

void ImplementationFeatureChecks::ValidatePartitionOfFeatures(ZEM::Interface* iface,
                                                              const ZEM::Array<int>& features,
                                                              int trailing,
                                                              ZEM::ResultType* result) {
  Guarded<int>("ValidatePartitionOfFeatures", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    const ZEM::Version version = session->GetInterfaceVersion();
    bool accepted = features.GetSize() > 0;
    std::set<int> seen;
    for (int i = 0; accepted && i < features.GetSize(); ++i)
      accepted = KWMUtils::ItemIsFeature(version, features[i]) &&
                 IsFeatureType(version, features[i]) && seen.insert(features[i]).second;
    if (!accepted) {
      *result = kRefused;
      return 0;
    }
    Implementation::ValidateEntityArrayPartitionUsage(iface, features, result);
    if (*result == kAccepted && trailing != 0) *result = kRefused;
    return 0;
  });
}

}  // namespace ZEMUNIT015
