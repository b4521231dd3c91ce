// Making a toolkit feature from topology, the setters of its options, and the checks of the faces
// and unders handed to a feature: unders must be faces; a rigid feature's entities lie on one
// body (or one part where multi-body rigid features are allowed); faces carrying features or
// structure that forbid it are refused.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/MakeFeatureOptions.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {
namespace {

// The geometry classes a made rigid feature's one under may have.
bool IsMakeFeatureSurfaceClass(int32_t geometryClass) {
  // Both ends of the range are taken, so 4010 passes and 4011 does not; 2003 passes by the second
  // test wherever LX_CLASS_plane lies.
  return (geometryClass >= LX_CLASS_plane && geometryClass <= 4010) || geometryClass == 2003;
}

// Owned by a corner feature that carries the host's filtering attribute (none while the host
// names no such attribute).
bool TopolHasCornerFeature(int32_t topol) {
  const int32_t corner = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  // Returning before the topology is asked means that, with no attribute named,
  // ValidateToolFeatureFaces finds no corner conflict on any face.
  if (corner == 0) return false;
  int count = 0;
  int* owning = nullptr;
  const bool asked = KWM_TOPOL_ask_feats(topol, &count, &owning) == 0;
  // The array is taken over before the outcome is looked at, so a failed call goes through the
  // same path; count and owning start at 0 and null for a call that writes neither.
  std::vector<int32_t> features = kwmdetail::TakeArray(count, owning);
  // A failed query counts as no owning feature, so the answer is then false and not an error.
  if (!asked) features.clear();
  LXUtils lx;
  for (int32_t feature : features) {
    std::vector<int32_t> attribs;
    lx.EntityAskAttribs(feature, corner, attribs);
    if (!attribs.empty()) return true;
  }
  return false;
}

// The references are gathered into a local list before the first is destroyed, so the walk does
// not run over a session container while Destroy is at work.
void DestroyReferencesOf(Interaction* session, int32_t entity) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(session, entity, references, false);
  for (Reference* reference : references) reference->Destroy();
}

}  // namespace

// True means refused, with the reason in result, and false means go on; the other three Validate
// methods below answer in the same sense. One entity that is not a face refuses the whole list.
bool ImplementationFeatureFinders::ValidateUnderFaces(Interaction*, const ZEM::Array<int>& unders,
                                                      ZEM::ResultType& result) {
  // An error already in result stays as it is and gives false, so false alone does not show that
  // the unders were looked at; the caller must hand in a success for the check to run.
  if (result != ZEM::ResultTypeSuccess || unders.GetSize() == 0) return false;
  LXUtils lx;
  for (int i = 0; i < unders.GetSize(); ++i)
    if (!lx.EntityIsFace(unders[i])) {
      result = ZEM::ResultTypeObjectNotFound;
      return true;
    }
  return false;
}

// Counts the distinct bodies of the entities. With entities on bodies 10, 10 and 12 the set grows
// to 1, 1 and 2, so the third entity is refused unless the session allows multi-body features. An
// empty set of entities passes.
bool ImplementationFeatureFinders::ValidateSharedBodyOrPart(Interaction* session,
                                                            const std::set<int>& entities,
                                                            ZEM::ResultType& result) {
  // Unlike ValidateUnderFaces, this check overwrites whatever result held before.
  result = ZEM::ResultTypeSuccess;
  std::set<int32_t> bodies;
  for (int entity : entities) {
    bodies.insert(GetOwningBodyTag(entity));
    if (bodies.size() >= 2 && !session->GetRPFFeaturesMultibodySupportFlag()) {
      result = ZEM::ResultTypeEntityOfOtherBody;
      return true;
    }
  }
  // Two or more bodies get this far only under the multi-body flag, since the loop above has
  // returned otherwise; they must then share one part.
  if (bodies.size() >= 2) {
    Part* shared = nullptr;
    for (int32_t body : bodies) {
      Part* part = session->GetPart(ZEMBody(body), false);
      // On the first body shared is still null, so just a missing part refuses; from the second
      // body on, a part that differs from the one before refuses too.
      if (part == nullptr || (shared != nullptr && part != shared)) {
        result = ZEM::ResultTypeEntityOfOtherPart;
        return true;
      }
      shared = part;
    }
  }
  return result != ZEM::ResultTypeSuccess;
}

// The checks depend on type: rigid and complex features have their own, and any other type passes
// unchecked. The allowed set matters to complex features alone, and null differs from empty: null
// skips the rigid-feature and plate checks for all faces, while an empty set applies them to each
// face.
bool ImplementationFeatureFinders::ValidateToolFeatureFaces(Interaction* session, int32_t type,
                                                            int32_t feature,
                                                            const std::vector<int32_t>& faces,
                                                            const std::set<int32_t>* allowed,
                                                            ZEM::ResultType& result) {
  if (type == MakeFeatureOptions::kRigidToken) {
    // This conflict check covers the whole list before parts are compared, so a face with a
    // complex feature is reported as a conflict even when the faces also lie on different parts.
    for (int32_t face : faces)
      if (session->TopolHasComplexFeature(face)) {
        result = ZEM::ResultTypeFeatureConflict;
        return true;
      }
    // The test for an empty list guards front() below. Without the multi-body flag no parts are
    // compared here; for a new rigid feature MakeFeature then calls ValidateSharedBodyOrPart,
    // which holds the entities to one body.
    if (session->GetRPFFeaturesMultibodySupportFlag() && !faces.empty()) {
      const ZEMPart part(session, faces.front());
      for (int32_t face : faces)
        if (!(ZEMPart(session, face) == part)) {
          result = ZEM::ResultTypeEntityOfOtherPart;
          return true;
        }
      // A feature of 0 stands for one that does not exist yet, as when MakeFeature calls, and has
      // no part to compare.
      if (feature != 0 && !(ZEMPart::FeatureGetZEMPart(session, feature) == part)) {
        result = ZEM::ResultTypeEntityOfOtherPart;
        return true;
      }
    }
    return false;
  }
  if (type != MakeFeatureOptions::kComplexToken) return false;
  for (int32_t face : faces) {
    // The corner test comes before the allowed set is consulted, so being allowed does not exempt
    // a face from it.
    if (TopolHasCornerFeature(face)) {
      result = ZEM::ResultTypeFeatureConflict;
      return true;
    }
    // With allowed holding face 7 and faces 7 and 9 given, 7 has to pass the corner test alone,
    // while 9 must also be free of dependent rigid features, of a plate and of both blend labels.
    const bool isAllowed = allowed != nullptr && allowed->count(face) != 0;
    if (allowed != nullptr && !isAllowed) {
      std::vector<int32_t> rigid;
      // A rigid feature that depends on the face blocks a complex one, unless the caller listed
      // the face as allowed.
      if (session->EntityGetDependentRigidFeatures(face, rigid) && !rigid.empty()) {
        result = ZEM::ResultTypeFeatureConflict;
        return true;
      }
      if (session->FaceGetPlate(face) != 0) {
        result = ZEM::ResultTypeFaceOfOtherStructure;
        return true;
      }
    }
    // These two tests also run when allowed is null, because isAllowed is then false for each
    // face.
    if (!isAllowed && (session->EntityIsBlendLabelledOnly(face) ||
                       session->EntityIsBlendUnderLabelledOnly(face))) {
      result = ZEM::ResultTypeFaceOfOtherStructure;
      return true;
    }
  }
  return false;
}

// Checks the under of a rigid feature and passes other types untouched. A count of 0 passes, a
// count of 1 needs a face of an accepted geometry class, and a count of 2 or more is refused
// whatever the entities are.
bool ImplementationFeatureFinders::ValidateUnderFeaturePart(Interaction* session, int32_t type,
                                                            int32_t feature, int32_t count,
                                                            const int32_t* face,
                                                            ZEM::ResultType& result) {
  if (type != MakeFeatureOptions::kRigidToken) return false;
  LXUtils lx;
  // The order of the tests matters: face is read only when count is 1 and the pointer is not null,
  // and the geometry class is asked only of an entity known to be a face.
  if (count > 1 || (count == 1 && (face == nullptr || !lx.EntityIsFace(*face) ||
                                   !IsMakeFeatureSurfaceClass(lx.TopolAskGeometryClass(*face))))) {
    result = ZEM::ResultTypeObjectNotFound;
    return true;
  }
  // Runs for an existing feature only; MakeFeature passes 0 and so skips it. The count test keeps
  // face from being read when there is no under.
  if (feature != 0 && count == 1 &&
      !(ZEMPart(session, *face) == ZEMPart::FeatureGetZEMPart(session, feature))) {
    result = ZEM::ResultTypeEntityOfOtherPart;
    return true;
  }
  return false;
}

// Destroys the session references to the faces and to their edges and vertices. MakeFeature calls
// it once a complex feature has been made, so a refused or failed call leaves the references
// standing.
void ImplementationFeatureFinders::DestroyTopologyReferences(Interaction* session,
                                                             const std::vector<int32_t>& faces) {
  LXUtils lx;
  for (int32_t face : faces) {
    DestroyReferencesOf(session, face);
    std::vector<int32_t> topols;
    lx.FaceAskEdgesAndVertices(face, topols);
    // An edge shared by two listed faces comes up twice; each visit asks the session afresh, so no
    // pointer kept from the first visit is used again.
    for (int32_t topol : topols) DestroyReferencesOf(session, topol);
  }
}

// Reads the options into a local record, runs the checks that fit the feature type, has the
// toolkit make the feature on the body of the first entity, and finally drops references that a
// complex feature makes stale. Every refusal returns 0, and the checks stand before the toolkit
// call, so a refused input never reaches it.
int ImplementationFeatureFinders::MakeFeature(ZEM::SessionHandle* handle,
                                              const ZEM::Array<int>& topologies,
                                              ZEM::Array<int>& labels, int canonicalCount,
                                              int identifier, int options,
                                              ZEM::ResultType* result) {
  return Guarded("MakeFeature", result, 0, [&] {
    // Overwrites an error that the caller's variable may still hold before the frame and the
    // checks look at the result.
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(topologies);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    const std::vector<int32_t> topols = FrontArrays::ToVector<int32_t>(topologies);
    MakeFeatureOptions* settings = frame.LookupAs<MakeFeatureOptions>(options);
    if (settings == nullptr) return 0;
    // The struct is copied by value, so the change of type below lasts for this call and the
    // options object keeps its own type.
    KWM_TOPOL_make_feat_o_s record = settings->GetOptions();
    const std::vector<int32_t> unders(record.unders, record.unders + record.n_unders);
    if (!unders.empty()) {
      // A simple feature with unders is handled as a complex one. Without this step
      // ValidateToolFeatureFaces would pass the faces unchecked and the references at the end
      // would be kept.
      if (record.type == MakeFeatureOptions::kSimpleToken)
        record.type = MakeFeatureOptions::kComplexToken;
      if (ValidateUnderFeaturePart(session, record.type, 0, static_cast<int32_t>(unders.size()),
                                   &unders[0], frame.Result()))
        return 0;
    }
    // By index: a topology whose label is variational, and the others.
    const std::vector<int32_t> variationalLabels(record.variational_labels,
                                                 record.variational_labels + record.n_variational);
    // Topologies and labels are matched by index. With topologies 11, 12, 13, labels 5, 6, 7 and
    // variational label 6, topology 12 becomes variational and 11 and 13 do not. If labels held
    // one entry, 12 and 13 would lie past its end and count as not variational.
    std::set<int32_t> variational;
    std::vector<int32_t> nonVariational;
    for (size_t i = 0; i < topols.size(); ++i) {
      const bool isVariational = !variationalLabels.empty() &&
                                 static_cast<int>(i) < labels.GetSize() &&
                                 std::find(variationalLabels.begin(), variationalLabels.end(),
                                           labels[static_cast<int>(i)]) != variationalLabels.end();
      if (isVariational)
        variational.insert(topols[i]);
      else
        nonVariational.push_back(topols[i]);
    }
    // The set is handed over even when empty, so the rigid-feature and plate checks do apply to
    // the topologies of a complex feature; the variational ones are exempt.
    if (ValidateToolFeatureFaces(session, record.type, 0, topols, &variational, frame.Result()))
      return 0;
    // A set, so an entity given both as topology and as under is looked at once.
    std::set<int> all(topols.begin(), topols.end());
    all.insert(unders.begin(), unders.end());
    if (record.type == MakeFeatureOptions::kRigidToken) {
      if (ValidateSharedBodyOrPart(session, all, frame.Result())) return 0;
      // Just the unders need this test, as ValidateToolFeatureFaces has already refused topologies
      // that carry a complex feature.
      for (int32_t under : unders)
        if (session->TopolHasNonVariationalComplexFeature(under)) {
          frame.Result() = ZEM::ResultTypeFeatureConflict;
          return 0;
        }
      // A rigid feature takes no variational labels, and their mere presence in the options
      // refuses the call.
      if (!variationalLabels.empty()) {
        frame.Result() = ZEM::ResultTypeFeatureConflict;
        return 0;
      }
    }
    // The body of the first entity, the topologies before the unders.
    const int32_t first = !topols.empty() ? topols.front() : unders.empty() ? 0 : unders.front();
    // With neither topologies nor unders first is 0, no parameters are asked for, made stays 0 and
    // the call ends as a failure.
    FeatureMultipleBodyParameters* params =
        first != 0 ? session->GetFeatureMultipleBodyParameters(first) : nullptr;
    const std::vector<int32_t> labelList = FrontArrays::ToVector<int32_t>(labels);
    const int32_t made = params != nullptr
                             ? KWMUtils::TopolMakeFeat(*params, topols, labelList, canonicalCount,
                                                       identifier, &record)
                             : 0;
    FrontArrays::Refill(labelList, labels);
    // Missing body parameters and a toolkit call that made nothing are reported alike.
    if (made == 0) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Variational topologies keep their references, and so does everything under a rigid or simple
    // feature. This must follow the test of made, or a failed call would cost the session its
    // references.
    if (record.type == MakeFeatureOptions::kComplexToken)
      DestroyTopologyReferences(session, nonVariational);
    return static_cast<int>(made);
  });
}

// The lambda's 0 is there for Guarded, which needs a value to return; this setter drops it, and
// the outcome travels through result alone.
void ImplementationFeatureFinders::MakeFeatureOptionsSetType(ZEM::SessionHandle* handle,
                                                             int options, ZEM::FeatureType type,
                                                             ZEM::ResultType* result) {
  Guarded("MakeFeatureOptionsSetType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (auto* settings = frame.LookupAs<MakeFeatureOptions>(options, ZEM::ResultTypeFailure))
      settings->SetType(type);
    return 0;
  });
}

void ImplementationFeatureFinders::MakeFeatureOptionsSetUnders(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& unders,
    const ZEM::Array<int>& labels, int canonicalCount, ZEM::ResultType* result) {
  Guarded("MakeFeatureOptionsSetUnders", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* settings = frame.LookupAs<MakeFeatureOptions>(options, ZEM::ResultTypeFailure);
    if (settings == nullptr) return 0;
    // The check stands before SetUnders, so a list with one entity that is not a face leaves the
    // earlier unders in the options.
    if (ValidateUnderFaces(frame.GetSession(), unders, frame.Result())) return 0;
    settings->SetUnders(FrontArrays::ToVector<int32_t>(unders),
                        FrontArrays::ToVector<int32_t>(labels), canonicalCount);
    return 0;
  });
}

void ImplementationFeatureFinders::MakeFeatureOptionsSetVariationalLabels(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& labels,
    const ZEM::Array<ZEM::FeatureLabelVariationalType>& types, ZEM::ResultType* result) {
  Guarded("MakeFeatureOptionsSetVariationalLabels", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* settings = frame.LookupAs<MakeFeatureOptions>(options, ZEM::ResultTypeFailure);
    if (settings == nullptr) return 0;
    // The two arrays are walked together; a label without its type is not taken.
    std::vector<int32_t> taken, partners;
    // For labels 4, 5, 6 and two types of which just the first is the remain-variational one, the
    // loop stops after 5 and takes label 4 with one token. Labels of another type are passed over
    // without an error, and taken and partners stay equal in length.
    for (int i = 0; i < labels.GetSize() && i < types.GetSize(); ++i)
      if (types[i] == ZEM::FeatureLabelVariationalTypeRemainVariational) {
        taken.push_back(labels[i]);
        partners.push_back(MakeFeatureOptions::kRemainVariationalToken);
      }
    // Runs even when no label was taken, handing over two empty lists.
    settings->SetVariationalLabels(taken, partners);
    return 0;
  });
}

}  // namespace ZEMUNIT015
