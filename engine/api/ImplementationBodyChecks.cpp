// Table-A checks of bodies, parts, profiles and entities. Each finds the session of its
// interface object (none: 1 and nothing else); the first refusal stores its code.
#include "api/ImplementationBodyChecks.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Interface.h>
#include <zem/InterfaceManager.h>

#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "edits/EntityHandle.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::Kept;
using tablea::kAccepted;
using tablea::kRefused;

// Minimum bodies are tested by their vertex, wire bodies by coincidence with a plane.
constexpr int32_t kMinimumBodyType = LX_BODY_type_minimum_c;
constexpr int32_t kWireBodyType = LX_BODY_type_wire_c;
constexpr int32_t kEntityHandleClass = KWM_CLASS_cref;

// A live kernel body that is its own parent, bare, and held by no part, profile or 3D sketch.
bool IsFreeBody(Interaction& session, int32_t tag) {
  if (!session.GetLXUtils().EntityIsBody(tag)) return false;
  const ZEMBody body(tag);
  return session.GetParentBody(body, nullptr) == body && session.IsBareBody(body) &&
         session.GetPart(body, true) == nullptr && session.GetProfile(body, true) == nullptr &&
         session.GetSketch(body, true) == nullptr;
}

// The first vertex of a minimum body lies on the plane.
bool FirstVertexOnPlane(Interaction& session, const ZEMBody& body, const Vec& position,
                        const Dir& normal) {
  std::vector<int32_t> vertices;
  body.GetVertices(session.GetVersion(), &vertices);
  return !vertices.empty() &&
         IsPointOnPlane(session.GetLXUtils().VertexAskPosition(vertices[0]), position, normal);
}

// The bodies lie on the plane: wire bodies coincide with it, minimum bodies have their vertex
// on it. 5 when the plane cannot be made, 124 for a body off it or of another type.
ZEM::ResultType CheckBodiesOnPlane(Interaction& session, const ZEM::Array<int>& bodies,
                                   const Vec& position, const Dir& normal) {
  LXUtils& lx = session.GetLXUtils();
  const int32_t plane = lx.CreatePlane(&position, &normal, nullptr, nullptr);
  if (plane == 0) return ZEM::ResultTypeFailure;
  ZEM::ResultType code = kAccepted;
  for (int i = 0; i < bodies.GetSize() && code == kAccepted; ++i) {
    const ZEMBody body(bodies[i]);
    const int32_t type = body.GetType();
    const bool on =
        (type == kWireBodyType &&
         lx.EntitiesCoincideByClass(session.GetInterfaceVersion(), bodies[i], plane)) ||
        (type == kMinimumBodyType && FirstVertexOnPlane(session, body, position, normal));
    if (!on) code = ZEM::ResultTypeBodyOffPlane;
  }
  lx.EntityDelete(plane);
  return code;
}

// Each tag a live kernel body (1), a free wire body (124); 1 for none.
void CheckBodiesForPart(Interaction& session, const ZEM::Array<int>& bodies,
                        ZEM::ResultType& code) {
  if (bodies.GetSize() == 0) {
    code = kRefused;
    return;
  }
  LXUtils& lx = session.GetLXUtils();
  for (int i = 0; i < bodies.GetSize(); ++i) {
    if (!lx.EntityIsBody(bodies[i])) {
      code = kRefused;
      return;
    }
    if (ZEMBody(bodies[i]).GetType() != kWireBodyType || !IsFreeBody(session, bodies[i])) {
      code = ZEM::ResultTypeBodyOffPlane;
      return;
    }
  }
}

}  // namespace

void ImplementationBodyChecks::ValidateBodiesAndProfiles(ZEM::Interface* iface,
                                                         const ZEM::Array<int>& tags,
                                                         ZEM::ResultType* result) {
  Guarded<int>("ValidateBodiesAndProfiles", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (tags.GetSize() == 0) {
        code = kRefused;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      std::vector<ZEMBody> bodies;
      std::vector<const Profile*> profiles;
      for (int i = 0; i < tags.GetSize() && code == kAccepted; ++i) {
        if (lx.EntityIsBody(tags[i])) {
          if (!IsFreeBody(session, tags[i])) code = kRefused;
          bodies.emplace_back(tags[i]);
        } else if (const Profile* profile = Find<Profile>(session, tags[i])) {
          if (profile->GetPart() != nullptr) code = kRefused;
          profiles.push_back(profile);
        } else {
          const ThreeDSketch* sketch = Find<ThreeDSketch>(session, tags[i]);
          if (sketch == nullptr || sketch->GetPart() != nullptr) code = kRefused;
        }
      }
      if (code != kAccepted) return;
      for (std::size_t i = 0; i < profiles.size(); ++i)
        for (std::size_t j = i + 1; j < profiles.size(); ++j)
          if (!ArePlanesCoincident(profiles[i]->GetPlanePosition(), profiles[i]->GetPlaneNormal(),
                                   profiles[j]->GetPlanePosition(),
                                   profiles[j]->GetPlaneNormal())) {
            code = kRefused;
            return;
          }
      // Bodies without a profile have no plane to lie on: refused like bodies off the plane.
      for (const ZEMBody& body : bodies)
        if (profiles.empty() || body.GetType() != kMinimumBodyType ||
            !FirstVertexOnPlane(session, body, profiles[0]->GetPlanePosition(),
                                profiles[0]->GetPlaneNormal()))
          code = ZEM::ResultTypeBodyOffPlane;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBodiesForPart(ZEM::Interface* iface,
                                                     const ZEM::Array<int>& bodies,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateBodiesForPart", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      CheckBodiesForPart(session, bodies, code);
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBodiesForParts(ZEM::Interface* iface,
                                                      const ZEM::Array<int>& bodies,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateBodiesForParts", result, 0, [&] {
    ValidateBodiesForPart(iface, bodies, result);
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBodyAndObject(ZEM::Interface* iface, int body, int object,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateBodyAndObject", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const TagManager* tags = session.GetTagManager();
      if (ZEMBody(body).IsConstruction(session.GetVersion()) || object == 0 || tags == nullptr ||
          tags->FindTaggedEntityFromTag(object) == nullptr)
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBodyIdentifier(ZEM::Interface* iface, int body,
                                                      int identifier, int trailing,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateBodyIdentifier", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (trailing != 0 || identifier < 0 || !ZEMBody(body).IsBody()) code = kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBodyOrPartWithoutSketches(ZEM::Interface* iface, int tag,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateBodyOrPartWithoutSketches", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (session.GetLXUtils().EntityIsBody(tag)) {
        const ZEMBody parent = session.GetParentBody(ZEMBody(tag), nullptr);
        if (session.GetProfile(parent, true) != nullptr ||
            session.GetSketch(parent, true) != nullptr)
          code = kRefused;
        return;
      }
      // A tag of any other kind than a part is refused.
      const Part* part = Find<Part>(session, tag);
      if (part == nullptr || !part->GetProfiles().empty() || !part->GetSketches().empty())
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateBooleanFlags(ZEM::Interface* iface,
                                                    const ZEM::Array<int>& flags, int count,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ValidateBooleanFlags", result, 0, [&] {
    if (result != nullptr) *result = kAccepted;
    if (InterfaceSession(iface, result) == nullptr) return 0;
    if (count < 0 || count != flags.GetSize()) {
      *result = kRefused;
      return 0;
    }
    for (int i = 0; i < flags.GetSize(); ++i)
      if (flags[i] != 0 && flags[i] != 1) {
        *result = kRefused;
        return 0;
      }
    return 0;
  });
}

void ImplementationBodyChecks::ValidateCleanBody(ZEM::Interface* iface, int body, int trailing,
                                                 ZEM::ResultType* result) {
  Guarded<int>("ValidateCleanBody", result, 0, [&] {
    if (InterfaceSession(iface, result) == nullptr) return 0;
    *result = !ZEM::InterfaceManager::IsSeenBody(body) && trailing == 0 ? kAccepted : kRefused;
    return 0;
  });
}

void ImplementationBodyChecks::ValidateDrawingPlaneBodies(
    ZEM::Interface* iface, const ZEM::Array<int>& bodies, const double* position,
    const double* normal, const double* xDirection, ZEM::ResultType* result) {
  Guarded<int>("ValidateDrawingPlaneBodies", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (position == nullptr || normal == nullptr || xDirection == nullptr) {
        code = ZEM::ResultTypeAxesUnusable;
        return;
      }
      const Vec point(position[0], position[1], position[2]);
      const Vec up(normal[0], normal[1], normal[2]);
      const Vec across(xDirection[0], xDirection[1], xDirection[2]);
      if (Vec::LengthSquared(up) == 0.0 || Vec::LengthSquared(across) == 0.0 ||
          !Vec::IsPerpendicularTo(up, across)) {
        code = ZEM::ResultTypeAxesUnusable;
        return;
      }
      const Dir unit = Dir::FromVec(up);
      if (session.GetProfileSolverType() == 0 &&
          !ArePlanesCoincident(point, unit, Vec::Zero(), Dir::ZAxis())) {
        code = ZEM::ResultTypeNotApplicable;
        return;
      }
      if (bodies.GetSize() == 0) {
        code = kRefused;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < bodies.GetSize(); ++i) {
        if (!lx.EntityIsBody(bodies[i])) {
          code = kRefused;
          return;
        }
        const int32_t type = ZEMBody(bodies[i]).GetType();
        if ((type != kWireBodyType && type != kMinimumBodyType) || !IsFreeBody(session, bodies[i])) {
          code = ZEM::ResultTypeBodyOffPlane;
          return;
        }
      }
      code = CheckBodiesOnPlane(session, bodies, point, unit);
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateEachFace(ZEM::Interface* iface, const ZEM::Array<int>& tags,
                                                int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateEachFace", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0) {
        code = kRefused;
        return;
      }
      for (int i = 0; i < tags.GetSize() && code == kAccepted; ++i)
        if (!session.GetLXUtils().EntityIsFace(tags[i])) code = kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateEdgeAndProfile(ZEM::Interface* iface,
                                                      const ZEM::Array<int>& edges,
                                                      const ZEM::Array<int>&,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateEdgeAndProfile", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      std::set<int32_t> seen;
      ZEMBody body;
      for (int i = 0; i < edges.GetSize(); ++i) {
        const int32_t edge = edges[i];
        if (!lx.EntityIs(edge)) {
          code = kRefused;
          return;
        }
        if (!lx.EntityIsEdge(edge)) {
          code = ZEM::ResultTypeNotAnEdge;
          return;
        }
        if (!seen.insert(edge).second) {
          code = ZEM::ResultTypeRepeatedEntity;
          return;
        }
        const ZEMBody owner = ZEMBody::FromEntity(edge);
        if (i == 0) body = owner;
        if (!(owner == body)) {
          code = ZEM::ResultTypeEntityOfOtherBody;
          return;
        }
      }
      if (edges.GetSize() == 0) {
        code = ZEM::ResultTypeFailure;
        return;
      }
      const int32_t all = body.GetEdges(session.GetVersion(), nullptr);
      if (static_cast<int32_t>(seen.size()) >= all)
        code = ZEM::ResultTypeNoEdgeLeft;
      else if (body.GetType() != kWireBodyType || session.GetProfile(body, false) == nullptr)
        code = ZEM::ResultTypeBodyOffPlane;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateEntityAsFace(ZEM::Interface* iface, int tag, int trailing,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityAsFace", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || !session.GetLXUtils().EntityIsFace(tag)) code = kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateEntityBodyOrPart(ZEM::Interface* iface, int entity,
                                                        int owner, ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityBodyOrPart", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const bool ownerIsBody = session.GetLXUtils().EntityIsBody(owner);
      ZEMPart part;
      if (!ownerIsBody) {
        if (const Instance* instance = Find<Instance>(session, owner))
          part = instance->GetZEMPart();
        else if (Part* found = Find<Part>(session, owner))
          part = ZEMPart(found);
        else {
          code = kRefused;
          return;
        }
      }
      if (code != kAccepted) return;
      const bool belongs =
          ownerIsBody ? ZEMBody::FromEntityResolvingConstructions(session.GetInterfaceVersion(),
                                                                 entity, nullptr, nullptr) ==
                            ZEMBody(owner)
                      : ZEMPart::EntityGetZEMPart(&session, entity) == part;
      code = belongs ? kAccepted : kRefused;
    });
    return 0;
  });
}

void ImplementationBodyChecks::ValidateEntityHandle(ZEM::Interface* iface, int item,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityHandle", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const ZEM::Version version = session.GetVersion();
      if (!KWMUtils::ItemIs(version, item) ||
          !KWMUtils::ItemIsOfClass(version, item, kEntityHandleClass)) {
        code = kRefused;
        return;
      }
      ZEM::ResultType asked = kAccepted;
      const int32_t identifier = EntityHandle::DoEntityHandleGetIdentifier(version, item, &asked);
      const int32_t type = EntityHandle::DoEntityHandleGetType(version, item, &asked);
      if (asked != kAccepted || identifier < 1 || type < 1001) code = kRefused;
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
