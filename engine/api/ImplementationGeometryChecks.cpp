// Table-A checks of geometry records and reference sets. Each finds the session of its interface
// object (none: 1 and nothing else); the first refusal stores its code and ends the check.
#include "api/ImplementationGeometryChecks.h"

#include <lithocore/lx.h>
#include <zem/Interface.h>

#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "configure/base/ConnectorProperties.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TagManager.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/Instance.h"
#include "model/objects/WrapCut.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::kAccepted;
using tablea::kRefused;

// The code of a frame whose axes have no length or are not square to each other; the front's
// list leaves it unnamed.
constexpr double kSmallestRadius = 1e-8;

Vec ToVec(const ZEM::Direction& d) { return Vec(d.GetX(), d.GetY(), d.GetZ()); }

// An axis and an x axis of some length, square to each other.
bool AxesFit(const ZEM::Direction& axis, const ZEM::Direction& xAxis) {
  const Vec a = ToVec(axis), x = ToVec(xAxis);
  if (Vec::LengthSquared(a) == 0.0 || Vec::LengthSquared(x) == 0.0) return false;
  return Dir::IsPerpendicular(Dir::FromVec(a), Dir::FromVec(x));
}

// The references of the tags in order; false at the first tag that names none.
bool ReferencesOf(Interaction& session, const ZEM::Array<int>& tags,
                  std::vector<Reference*>& references) {
  for (int i = 0; i < tags.GetSize(); ++i) {
    Reference* reference = Find<Reference>(session, tags[i]);
    if (reference == nullptr) return false;
    references.push_back(reference);
  }
  return true;
}

// The references lie on one part or off bodies altogether.
bool OnOnePartOrOffBodies(const ReferenceAnalyser& analyser) {
  return analyser.allInOnePart || analyser.noDirectBodyReference;
}

bool CheckEdgeRecord(LXUtils& lx, const ZEM::EdgeChangeData& record) {
  const ZEM::Array<int>& edges = record.GetEdges();
  if (edges.GetSize() == 0) return false;
  for (int i = 0; i < edges.GetSize(); ++i)
    if (!lx.EntityIsEdge(edges[i])) return false;
  if (record.GetMethod() > ZEM::EdgeChangeMethodTypeProjected) return false;
  if (record.GetMethod() == ZEM::EdgeChangeMethodTypeSwept &&
      Vec::IsZero(ToVec(record.GetDirection())))
    return false;
  const int32_t entity = record.GetEntity();
  if (entity != 0 && (!lx.EntityIs(entity) || !lx.EntityIsGeom(entity))) return false;
  const ZEM::ReplaceEdgesUseType use = record.GetUseType();
  return use == ZEM::ReplaceEdgesUseTypeAttempt || use == ZEM::ReplaceEdgesUseTypeYes ||
         use == ZEM::ReplaceEdgesUseTypeExisting;
}

}  // namespace

void ImplementationGeometryChecks::ValidateChangedConnectorNeutralFactors(
    ZEM::Interface* iface, const ZEM::Array<int>& connectors, const ZEM::Array<double>& factors,
    int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateChangedConnectorNeutralFactors", result, 0, [&] {
    if (result != nullptr) *result = kAccepted;
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || connectors.GetSize() == 0 || factors.GetSize() == 0 ||
          connectors.GetSize() != factors.GetSize()) {
        code = kRefused;
        return;
      }
      for (int i = 0; i < connectors.GetSize(); ++i) {
        if (!KWMUtils::ItemIsConnector(session.GetInterfaceVersion(), connectors[i])) {
          code = kRefused;
          return;
        }
        double factor = 0.0;
        if (!ConnectorProperties(&session, connectors[i]).GetConnectorNeutralFactor(factor)) {
          code = ZEM::ResultTypeNeutralFactorNotSet;
          return;
        }
      }
      for (int i = 0; i < factors.GetSize(); ++i)
        if (!Connector::IsNeutralFactorValid(factors[i])) {
          code = kRefused;
          return;
        }
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateCircleData(ZEM::Interface* iface,
                                                      const ZEM::CircleData& circle,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ValidateCircleData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (circle.GetRadius() < kSmallestRadius)
        code = ZEM::ResultTypeNoPartition;
      else if (!AxesFit(circle.GetAxis(), circle.GetXAxis()))
        code = ZEM::ResultTypeAxesNotPerpendicular;
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateEllipseData(ZEM::Interface* iface,
                                                       const ZEM::EllipseData& ellipse,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ValidateEllipseData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (ellipse.GetMajorRadius() < kSmallestRadius || ellipse.GetMinorRadius() < kSmallestRadius)
        code = ZEM::ResultTypeNoPartition;
      else if (!AxesFit(ellipse.GetAxis(), ellipse.GetXAxis()))
        code = ZEM::ResultTypeAxesNotPerpendicular;
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateConnectorNeutralFactor(ZEM::Interface* iface,
                                                                  double factor,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateConnectorNeutralFactor", result, 0, [&] {
    if (InterfaceSession(iface, result) == nullptr) return 0;
    if (!Connector::IsNeutralFactorValid(factor)) *result = kRefused;
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateCoplaxisReferenceGeometry(
    ZEM::Interface* iface, const ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded<int>("ValidateCoplaxisReferenceGeometry", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      for (int i = 0; i < references.GetSize(); ++i) {
        const Reference* reference = Find<Reference>(session, references[i]);
        const int32_t geometryClass =
            reference != nullptr ? session.GetLXUtils().EntityAskClass(reference->GetEntityTag())
                                 : 0;
        if (geometryClass != LX_CLASS_plane && geometryClass != LX_CLASS_line) {
          code = kRefused;
          return;
        }
      }
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateCoplaxisPlaneReferences(
    ZEM::Interface* iface, const ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded<int>("ValidateCoplaxisPlaneReferences", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    ValidateCoplaxisReferenceGeometry(iface, references, result);
    if (*result != kAccepted) return 0;
    std::vector<Reference*> found;
    ReferencesOf(*session, references, found);
    int code = kAccepted;
    CoplaxisPlane::ValidateDirectionReferences(session, found, &code);
    *result = static_cast<ZEM::ResultType>(code);
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateCorrespondingReferences(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& first,
    const ZEM::Array<ZEM::Array<int>>& second, int firstReference, int secondReference, int,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateCorrespondingReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (first.GetSize() != second.GetSize() || Find<Reference>(session, firstReference) == nullptr ||
          Find<Reference>(session, secondReference) == nullptr)
        code = kRefused;
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateDefinedClassMembers(ZEM::Interface* iface,
                                                               ZEM::EquivalenceClassType type,
                                                               const ZEM::Array<int>& members,
                                                               const ZEM::Array<int>* instances,
                                                               ZEM::ResultType* result) {
  Guarded<int>("ValidateDefinedClassMembers", result, 0, [&] {
    if (result != nullptr) *result = kAccepted;
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (members.GetSize() == 0 ||
          (instances != nullptr && instances->GetSize() != members.GetSize())) {
        code = kRefused;
        return;
      }
      EquivalenceClassMemberAnalyser analyser(type);
      analyser.SetIgnoreSameTypeParent(false);
      for (int i = 0; i < members.GetSize() && code == kAccepted; ++i) {
        Object* member = Find<Object>(session, members[i]);
        if (member == nullptr) {
          code = kRefused;
          return;
        }
        Instance* instance = nullptr;
        if (instances != nullptr && (*instances)[i] != 0) {
          instance = Find<Instance>(session, (*instances)[i]);
          if (instance == nullptr) {
            code = kRefused;
            return;
          }
        }
        analyser.AddMember(member, instance, &code);
      }
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateDividingPlanePairs(ZEM::Interface* iface, int plane,
                                                              const ZEM::Array<int>& first,
                                                              const ZEM::Array<int>& second,
                                                              ZEM::ResultType* result) {
  Guarded<int>("ValidateDividingPlanePairs", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    Implementation::ValidateTypedTag(iface, ZEM::ObjectTypeReference, plane, result);
    if (*result != kAccepted) return 0;
    Reference* reference = Find<Reference>(*session, plane);
    LXUtils& lx = session->GetLXUtils();
    const int32_t entity = reference->GetEntityTag();
    if (!lx.EntityIsGeom(entity) || !lx.EntityIsOfClass(entity, LX_CLASS_plane) ||
        first.GetSize() == 0 || first.GetSize() != second.GetSize()) {
      *result = kRefused;
      return 0;
    }
    for (int i = 0; i < first.GetSize(); ++i)
      if (!Implementation::ValidateMirrorPair(*session, reference, first[i], second[i])) {
        *result = kRefused;
        return 0;
      }
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateDrawnCurveRanges(
    ZEM::Interface* iface, const ZEM::Array<int>& curves,
    const ZEM::Array<ZEM::DoubleDoublePair>& ranges, int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateDrawnCurveRanges", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || curves.GetSize() == 0 || curves.GetSize() != ranges.GetSize()) {
        code = kRefused;
        return;
      }
      const std::set<int32_t>& created = session.GetCreatedGeometries();
      if (created.empty()) {
        code = ZEM::ResultTypeEntityNotAllowed;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      std::set<int32_t> seen;
      for (int i = 0; i < curves.GetSize() && code == kAccepted; ++i) {
        const int32_t curve = curves[i];
        std::vector<Reference*> users;
        if (!seen.insert(curve).second)
          code = ZEM::ResultTypeAlreadyMapped;
        else if (!(ranges[i].GetValue1() < ranges[i].GetValue2()))
          code = ZEM::ResultTypeNoPartition;
        else if (!lx.EntityIs(curve))
          code = kRefused;
        else if (!lx.EntityIsCurve(curve) || created.count(curve) == 0 ||
                 !lx.CurveFindDiscontinuities(curve, nullptr, nullptr))
          code = ZEM::ResultTypeEntityNotAllowed;
        else {
          Reference::FindInteractionReferences(&session, curve, users, true);
          if (!users.empty()) code = ZEM::ResultTypeEntityNotAllowed;
        }
      }
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateDrawnWrapCutReferences(
    ZEM::Interface* iface, const ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded<int>("ValidateDrawnWrapCutReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      std::vector<Reference*> found;
      if (!ReferencesOf(session, references, found)) {
        code = kRefused;
        return;
      }
      code = WrapCut::CheckReferencesForInvalidities(&session, found, nullptr, nullptr, nullptr,
                                                     nullptr);
    });
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateEdgeAxisReference(ZEM::Interface* iface, int reference,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ValidateEdgeAxisReference", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    Implementation::ValidateTypedTag(iface, ZEM::ObjectTypeReference, reference, result);
    if (*result != kAccepted) return 0;
    Reference* found = Find<Reference>(*session, reference);
    const int32_t geometryClass = session->GetLXUtils().GetAnalyticData(
        found->GetEntityTag(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr);
    if (geometryClass != LX_CLASS_line && geometryClass != LX_CLASS_circle &&
        geometryClass != LX_CLASS_cyl) {
      *result = kRefused;
      return 0;
    }
    std::vector<Reference*> selected = session->GetSelectionManager().GetSelectedReferences();
    if (selected.empty()) return 0;
    if (!OnOnePartOrOffBodies(ReferenceAnalyser(session, selected, found))) *result = kRefused;
    return 0;
  });
}

void ImplementationGeometryChecks::ValidateEdgeChangeData(
    ZEM::Interface* iface, const ZEM::Array<ZEM::EdgeChangeData>& records,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateEdgeChangeData", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (records.GetSize() == 0) {
        code = kRefused;
        return;
      }
      for (int i = 0; i < records.GetSize(); ++i)
        if (!CheckEdgeRecord(session.GetLXUtils(), records[i])) {
          code = kRefused;
          return;
        }
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
