// Table-A checks of direct face and body edits and of body searches. Each finds the session of
// its interface object (none: 1 and nothing else); the cleared ones set 0 and let the first
// refusal store its code, the kept one writes only a refusal. The partition- and entity-usage
// checks they run are the shared table-A ones, with the same interface object and result.
#include <lithocore/lx.h>
#include <zem/Interface.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/EntityHandle.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/TaperOptions.h"
#include "finders/identify/OffsetDirectionDataUnit.h"
#include "foundation/Predicates.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::kAccepted;
using tablea::kRefused;

// A face carrying no feature.
bool IsPlainFace(Interaction& session, int32_t tag) {
  return session.GetLXUtils().EntityIsFace(tag) && !session.TopolHasFeature(tag);
}

bool IsIn(const ZEM::Array<int>& tags, int32_t tag) {
  for (int i = 0; i < tags.GetSize(); ++i)
    if (tags[i] == tag) return true;
  return false;
}

// Whether every tag of the array differs from the others.
bool AllDistinct(const ZEM::Array<int>& tags) {
  std::set<int32_t> seen;
  for (int i = 0; i < tags.GetSize(); ++i)
    if (!seen.insert(tags[i]).second) return false;
  return true;
}

// The partition-usage check of the shared table-A entry point over one array, then over an
// array of arrays when one is given, each while the result holds 0.
void PartitionUsage(ZEM::Interface* iface, const ZEM::Array<int>& entities,
                    const ZEM::Array<ZEM::Array<int>>* nested, ZEM::ResultType& code) {
  if (code != kAccepted) return;
  ImplementationSessionQueries::ValidateEntityArrayPartitionUsage(iface, entities, &code);
  if (code == kAccepted && nested != nullptr)
    ImplementationSessionQueries::ValidateEntityArrayArrayPartitionUsage(iface, *nested, &code);
}

// The per-face flag list of a replace options object; 0 when the tag names none.
int FaceFlagCount(const Interaction& session, int options) {
  const ReplaceOptions* replace = Find<ReplaceOptions>(session, options);
  return replace != nullptr ? replace->GetFaceFlagCount() : 0;
}

// One kind of a find input entity: a body, a face, a profile wire edge, or none of them.
enum class FindKind { Body, Face, ProfileEdge, Other };

FindKind FindKindOf(Interaction& session, int32_t tag) {
  LXUtils& lx = session.GetLXUtils();
  if (lx.EntityIsBody(tag)) return FindKind::Body;
  if (lx.EntityIsFace(tag)) return FindKind::Face;
  Profile* profile = nullptr;
  if (lx.EntityIsEdge(tag) && session.IsProfileWireEntity(tag, &profile))
    return FindKind::ProfileEdge;
  return FindKind::Other;
}

// One side of an offset face pair: its faces on one body, none repeated, each passing the
// side's own test. The body of the side goes out; false at the first refusal.
template <class FaceTest>
bool IsOffsetSide(Interaction& session, const ZEM::Array<int>& side, FaceTest test,
                  ZEMBody& body) {
  if (side.GetSize() == 0 || !test(side[0])) return false;
  body = ZEMBody::FromEntity(side[0]);
  if (!body.IsValid()) return false;
  std::set<int32_t> seen;
  for (int i = 0; i < side.GetSize(); ++i)
    if (!session.GetLXUtils().EntityIsFace(side[i]) || !test(side[i]) ||
        !(ZEMBody::FromEntity(side[i]) == body) || !seen.insert(side[i]).second)
      return false;
  return true;
}

// One replace tool: a surface with its flag, or a sheet body or a face of a bare body.
bool IsReplaceTool(Interaction& session, int32_t tool, int flag) {
  LXUtils& lx = session.GetLXUtils();
  if (lx.EntityIs(tool) && lx.EntityIsSurf(tool)) {
    if (flag != 0 && flag != 1) return false;
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(&session, tool, references, true);
    if (!references.empty()) return false;
    std::vector<int32_t> faces;
    if (lx.SurfAskFaces(tool, &faces) > 0 && !faces.empty() &&
        !session.IsBareBody(ZEMBody::FromEntity(faces[0])))
      return false;
    return true;
  }
  ZEMBody body;
  if (IsBodyOfType5602(tool))
    body = ZEMBody(tool);
  else if (lx.FaceHasFaceData(tool))
    body = ZEMBody::FromEntity(tool);
  return body.IsValid() && session.IsBareBody(body);
}

// One face to taper and its reference entities; the faces among them join the set.
bool IsTaperFace(Interaction& session, int32_t face, const ZEM::Array<int>& references,
                 std::set<int32_t>& referenceFaces) {
  LXUtils& lx = session.GetLXUtils();
  if (!IsPlainFace(session, face) || references.GetSize() == 0) return false;
  const ZEMBody body = ZEMBody::FromEntity(face);
  std::set<int32_t> seen;
  for (int j = 0; j < references.GetSize(); ++j) {
    const int32_t entity = references[j];
    if (!seen.insert(entity).second) return false;
    const bool isFace = lx.EntityIsFace(entity);
    const bool isEdge = lx.EntityIsEdge(entity);
    if (isFace) referenceFaces.insert(entity);
    if (!isFace && !isEdge) {
      if (!lx.EntityIsSurf(entity)) return false;
      continue;
    }
    if (!(ZEMBody::FromEntity(entity) == body)) return false;
    if (isEdge) {
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(entity, faces);
      if (std::find(faces.begin(), faces.end(), face) == faces.end()) return false;
    }
  }
  return true;
}

}  // namespace

void ImplementationFaceEditChecks::ValidateFindAssemblyCloneFeatures(
    ZEM::Interface* iface, const ZEM::Array<int>& bodies,
    const ZEM::Array<ZEM::Double4x4>& transforms, const ZEM::Array<ZEM::TagIndexPair>& seeds,
    const ZEM::Array<int>& bodyIndices, int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateFindAssemblyCloneFeatures", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      const int count = bodies.GetSize();
      bool accepted = (options == 0 || Find<Object>(session, options) != nullptr) && count > 0 &&
                      transforms.GetSize() == count;
      for (int i = 0; i < count && accepted; ++i)
        accepted = lx.EntityIs(bodies[i]) && lx.EntityAskClass(bodies[i]) == LX_CLASS_body;
      std::set<std::pair<int, int>> seenSeeds;
      for (int i = 0; i < seeds.GetSize() && accepted; ++i) {
        const int index = seeds[i].GetIndex();
        accepted = lx.EntityIsFace(seeds[i].GetTag()) && index >= 0 && index < count &&
                   seenSeeds.insert({seeds[i].GetTag(), index}).second;
      }
      std::set<int> seenIndices;
      for (int i = 0; i < bodyIndices.GetSize() && accepted; ++i)
        accepted = bodyIndices[i] >= 0 && bodyIndices[i] < count &&
                   seenIndices.insert(bodyIndices[i]).second;
      if (!accepted) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateFindInputEntities(ZEM::Interface* iface,
                                                             const ZEM::Array<int>& entities, int,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateFindInputEntities", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (entities.GetSize() == 0) {
        code = kRefused;
        return;
      }
      if (!AllDistinct(entities)) {
        code = ZEM::ResultTypeAlreadyMapped;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      // A live kernel entity of a kind not accepted, or no kernel entity at all.
      const auto stranger = [&](int32_t tag) {
        return lx.EntityIs(tag) ? ZEM::ResultTypeEntityNotAllowed : kRefused;
      };
      const FindKind kind = FindKindOf(session, entities[0]);
      if (kind == FindKind::Other) {
        code = stranger(entities[0]);
        return;
      }
      for (int i = 0; i < entities.GetSize() && code == kAccepted; ++i) {
        const FindKind each = FindKindOf(session, entities[i]);
        if (each == FindKind::Other)
          code = stranger(entities[i]);
        else if (each != kind)
          code = kRefused;
      }
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateFindWithinBody(ZEM::Interface* iface,
                                                          const ZEM::Array<int>& faces,
                                                          const ZEM::Array<int>& bodies,
                                                          int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateFindWithinBody", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      bool accepted = (options == 0 || Find<Object>(session, options) != nullptr) &&
                      faces.GetSize() > 0 && AllDistinct(faces);
      for (int i = 0; i < faces.GetSize() && accepted; ++i)
        accepted = session.GetLXUtils().EntityIsFace(faces[i]);
      if (!accepted || bodies.GetSize() != 1 || !ZEMBody(bodies[0]).IsBody()) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateGeometryForBody(ZEM::Interface* iface, int geometry,
                                                           int body, int,
                                                           ZEM::ResultType* result) {
  Guarded<int>("ValidateGeometryForBody", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      const int32_t partition = lx.EntityAskPartition(geometry);
      if (partition == 0 || partition != lx.EntityAskPartition(body)) {
        code = ZEM::ResultTypeSessionPartitionCurrent;
        return;
      }
      const ZEMBody owner = ZEMBody::FromEntity(geometry);
      if (!owner.IsValid()) return;
      if (owner.GetTag() == body || lx.GeomAskUsers(geometry, nullptr))
        code = ZEM::ResultTypeGeometryNotComputed;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateMapEntityHandle(ZEM::Interface* iface,
                                                           const ZEM::Array<int>& entities,
                                                           int type, int identifier, int trailing,
                                                           ZEM::ResultType* result) {
  Guarded<int>("ValidateMapEntityHandle", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    bool accepted = trailing == 0 && EntityHandle::IsValidCustomerIdentifier(identifier) &&
                    EntityHandle::IsValidCustomerType(type) && entities.GetSize() > 0;
    ZEMBody first;
    for (int i = 0; i < entities.GetSize() && accepted; ++i) {
      accepted = session->GetLXUtils().EntityIs(entities[i]);
      if (!accepted) break;
      const ZEMBody body = ZEMBody::FromEntityResolvingConstructions(
          session->GetInterfaceVersion(), entities[i], nullptr, nullptr);
      if (i == 0) first = body;
      accepted = body.IsValid() && body == first;
    }
    if (!accepted) *result = kRefused;
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateOffsetFacePairs(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& firstSides,
    const ZEM::Array<ZEM::Array<int>>& secondSides, const ZEM::Array<double>& values, int options,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateOffsetFacePairs", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const int pairs = firstSides.GetSize();
      if (pairs == 0 || secondSides.GetSize() != pairs || values.GetSize() != pairs)
        code = kRefused;
      const auto plain = [&](int32_t face) { return IsPlainFace(session, face); };
      const auto variational = [&](int32_t face) {
        return session.GetLXUtils().EntityIsFace(face) &&
               !session.TopolHasNonVariationalComplexFeature(face);
      };
      for (int i = 0; i < pairs && code == kAccepted; ++i) {
        ZEMBody first;
        ZEMBody second;
        if (!IsOffsetSide(session, firstSides[i], plain, first) ||
            !IsOffsetSide(session, secondSides[i], variational, second)) {
          code = kRefused;
          break;
        }
        ImplementationSessionQueries::ValidateEntityForInteraction(iface, first.GetTag(), &code);
      }
      if (code == kAccepted && Find<CreateOffsetOptions>(session, options) == nullptr)
        code = kRefused;
      // The alignment list is tested whatever came before.
      const CreateOffsetOptions* offsets = Find<CreateOffsetOptions>(session, options);
      const int alignments = offsets != nullptr ? offsets->GetAlignments(nullptr) : 0;
      if (alignments != 0 && alignments != pairs) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateReplaceFaces(ZEM::Interface* iface,
                                                        const ZEM::Array<int>& faces,
                                                        const ZEM::Array<int>& tools,
                                                        const ZEM::Array<int>& flags, int options,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ValidateReplaceFaces", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      if (faces.GetSize() == 0 || tools.GetSize() != faces.GetSize() ||
          flags.GetSize() != faces.GetSize()) {
        code = kRefused;
        return;
      }
      std::set<int32_t> seen;
      for (int i = 0; i < faces.GetSize() && code == kAccepted; ++i) {
        if (!IsPlainFace(session, faces[i]) || !IsReplaceTool(session, tools[i], flags[i]) ||
            !seen.insert(faces[i]).second)
          code = kRefused;
        else if (lx.EntityAskPartition(tools[i]) != lx.EntityAskPartition(faces[i]))
          code = ZEM::ResultTypeToolInOtherPartition;
      }
      PartitionUsage(iface, faces, nullptr, code);
      if (code == kAccepted && Find<ReplaceOptions>(session, options) == nullptr) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateRequestedOffsetEntities(
    ZEM::Interface* iface, const ZEM::Array<int>& entities, int options,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateRequestedOffsetEntities", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      std::vector<int32_t> faces;
      std::vector<int32_t> wires;
      for (int i = 0; i < entities.GetSize(); ++i) {
        Profile* profile = nullptr;
        if (lx.EntityIsFace(entities[i]))
          faces.push_back(entities[i]);
        else if (session.IsProfileWireEntity(entities[i], &profile))
          wires.push_back(entities[i]);
        else {
          code = kRefused;
          return;
        }
      }
      if (faces.empty() == wires.empty()) {
        code = kRefused;
        return;
      }
      if (Find<Object>(session, options) == nullptr) {
        code = ZEM::ResultTypeFailure;
        return;
      }
      const OffsetFacesOptions* offsets = Find<OffsetFacesOptions>(session, options);
      static const std::vector<OffsetDirectionDataUnit> kNone;
      const std::vector<OffsetDirectionDataUnit>& records =
          offsets != nullptr ? offsets->GetOffsetDirectionData() : kNone;
      if (!faces.empty()) {
        if (!records.empty()) code = kRefused;
        return;
      }
      if (records.empty()) {
        code = ZEM::ResultTypeNoOffsetDirectionRecord;
        return;
      }
      for (int32_t wire : wires) {
        const bool matched =
            std::any_of(records.begin(), records.end(), [&](const OffsetDirectionDataUnit& r) {
              return lx.EdgeAskCommonShell(wire, r.GetEntityTag()) != 0;
            });
        if (!matched) {
          code = ZEM::ResultTypeNoOffsetDirectionRecord;
          return;
        }
      }
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateRequestedProfilePoint(ZEM::Interface* iface,
                                                                 const ZEM::Array<int>& entities,
                                                                 const double* point,
                                                                 int trailing,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateRequestedProfilePoint", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || entities.GetSize() == 0 || point == nullptr) {
        code = kRefused;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      std::vector<Profile*> profiles;
      for (int i = 0; i < entities.GetSize(); ++i) {
        Profile* profile = nullptr;
        if (!session.IsProfileWireEntity(entities[i], &profile) ||
            !lx.EntityIsEdge(entities[i]) || profile == nullptr) {
          code = kRefused;
          return;
        }
        if (std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
          profiles.push_back(profile);
      }
      if (profiles.size() >= 2) {
        const ZEMPart part = ZEMPart::EntityGetZEMPart(&session, entities[0]);
        for (int i = 1; i < entities.GetSize(); ++i)
          if (!(ZEMPart::EntityGetZEMPart(&session, entities[i]) == part)) {
            code = kRefused;
            return;
          }
      }
      const Vec p(point[0], point[1], point[2]);
      for (const Profile* profile : profiles) {
        Vec planePoint;
        Dir normal;
        Dir xDirection;
        profile->GetPlaneDefinition(planePoint, normal, xDirection);
        if (!IsPointOnPlane(p, planePoint, normal)) {
          code = kRefused;
          return;
        }
      }
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateRequestedTaperFaces(
    ZEM::Interface* iface, const ZEM::Array<int>& faces,
    const ZEM::Array<ZEM::Array<int>>& references, const ZEM::Array<double>& angles, int,
    int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateRequestedTaperFaces", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (faces.GetSize() == 0 || references.GetSize() != faces.GetSize() ||
          angles.GetSize() != faces.GetSize()) {
        code = kRefused;
        return;
      }
      std::set<int32_t> seen;
      std::set<int32_t> referenceFaces;
      for (int i = 0; i < faces.GetSize() && code == kAccepted; ++i)
        if (!seen.insert(faces[i]).second ||
            !IsTaperFace(session, faces[i], references[i], referenceFaces))
          code = kRefused;
      for (int32_t face : referenceFaces)
        if (code == kAccepted && !IsIn(faces, face)) code = kRefused;
      PartitionUsage(iface, faces, &references, code);
      if (code != kAccepted) return;
      const TaperOptions* taper = Find<TaperOptions>(session, options);
      if (taper == nullptr) {
        code = kRefused;
        return;
      }
      if (taper->GetPartingBody() == 0) return;
      const ZEMBody body = ZEMBody::FromEntity(faces[0]);
      for (int32_t edge : taper->GetPartingEdges())
        if (!(session.EntityGetParentBody(edge) == body)) {
          code = ZEM::ResultTypeInconsistentOptions;
          return;
        }
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateSpecifiedReplaceArrays(
    ZEM::Interface* iface, const ZEM::Array<int>& faces, const ZEM::Array<int>& tools,
    const ZEM::Array<int>& flags, int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateSpecifiedReplaceArrays", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (tools.GetSize() != faces.GetSize() || flags.GetSize() != faces.GetSize()) {
        code = kRefused;
        return;
      }
      PartitionUsage(iface, faces, nullptr, code);
      PartitionUsage(iface, tools, nullptr, code);
      if (code != kAccepted) return;
      const int perFace = FaceFlagCount(session, options);
      if (perFace != 0 && perFace != tools.GetSize()) code = kRefused;
    });
    return 0;
  });
}

void ImplementationFaceEditChecks::ValidateTiedFaceArrays(
    ZEM::Interface* iface, const ZEM::Array<int>& faces, double, double,
    const ZEM::Array<ZEM::Array<int>>& entities, int options, ZEM::ResultType* result) {
  Guarded<int>("ValidateTiedFaceArrays", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (entities.GetSize() != faces.GetSize()) {
        code = kRefused;
        return;
      }
      PartitionUsage(iface, faces, nullptr, code);
      for (int i = 0; i < entities.GetSize() && code == kAccepted; ++i)
        for (int j = 0; j < entities[i].GetSize() && code == kAccepted; ++j)
          if (!session.GetLXUtils().EntityIs(entities[i][j])) code = kRefused;
      if (code == kAccepted)
        ImplementationSessionQueries::ValidateEntityArrayArrayPartitionUsage(iface, entities,
                                                                             &code);
      if (code != kAccepted) return;
      const int perFace = FaceFlagCount(session, options);
      if (perFace != 0 && perFace != faces.GetSize()) code = kRefused;
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
