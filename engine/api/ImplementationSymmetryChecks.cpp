// Shared static checks of symmetric structures: whether two references, or two mirrors, may be
// symmetric about a plane reference, and whether rectangular patterns used as the occurrences of
// a new pattern are congruent.
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/ReferenceAnalyser.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

bool IsReferenceOrMirror(const Object* object) {
  return dynamic_cast<const Reference*>(object) != nullptr ||
         dynamic_cast<const Mirror*>(object) != nullptr;
}

// The two references and the plane reference would make a symmetric relation.
bool SymmetricAbout(Interaction& session, Reference* a, Reference* b, Reference* plane) {
  std::vector<Reference*> references{a, b, plane};
  return ReferenceAnalyser(&session, references)
      .WouldReferenceCombinationBeValid(ZEM::RelationTypeSymmetric, false, nullptr);
}

bool ReferencesMayPair(Interaction& session, Reference* a, Reference* b, Reference* plane) {
  LXUtils& lx = session.GetLXUtils();
  const auto usable = [&](int32_t entity) {
    return entity != 0 && !session.IsProfileWireEntity(entity, nullptr) &&
           (lx.EntityIsVertexEdgeOrFace(entity) || lx.EntityIsGeom(entity));
  };
  const auto geometryClass = [&](int32_t entity) {
    return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
  };
  const int32_t ea = a->GetEntityTag(), eb = b->GetEntityTag();
  return usable(ea) && usable(eb) && geometryClass(ea) == geometryClass(eb) &&
         SymmetricAbout(session, a, b, plane);
}

bool MirrorsMayPair(Interaction& session, Mirror* a, Mirror* b, Reference* plane) {
  const int count = a->GetPairCount();
  if (count != b->GetPairCount()) return false;
  const std::vector<Object*>& first = a->GetSide1Objects();
  const std::vector<Object*>& second = b->GetSide1Objects();
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const uint32_t ka = first[i] != nullptr ? first[i]->GetObjectType() : 0;
    const uint32_t kb = second[i] != nullptr ? second[i]->GetObjectType() : 0;
    if (ka != kb) return false;
  }
  std::vector<Object*> partners;
  if (Implementation::GetPartnerMirrorReferences(a, b, partners) == 0 || partners.size() < 2)
    return false;
  Reference* ra = dynamic_cast<Reference*>(partners[0]);
  Reference* rb = dynamic_cast<Reference*>(partners[1]);
  return ra != nullptr && rb != nullptr && SymmetricAbout(session, ra, rb, plane);
}

}  // namespace

bool ImplementationObjectCreation::ValidateMirrorPair(Interaction& session, Reference* plane,
                                                      int first, int second) {
  Object* a = tablea::Find<Object>(session, first);
  Object* b = tablea::Find<Object>(session, second);
  if (a == nullptr || b == nullptr) {
    if (first == 0 && second == 0) return true;
    if ((first == 0) == (second == 0)) return false;
    return IsReferenceOrMirror(first != 0 ? a : b);
  }
  if (Reference* ra = dynamic_cast<Reference*>(a))
    if (Reference* rb = dynamic_cast<Reference*>(b)) return ReferencesMayPair(session, ra, rb, plane);
  if (Mirror* ma = dynamic_cast<Mirror*>(a))
    if (Mirror* mb = dynamic_cast<Mirror*>(b)) return MirrorsMayPair(session, ma, mb, plane);
  return false;
}

void ImplementationObjectCreation::ValidateSiblingRectangularPatterns(
    Interaction& session, const ZEM::Array<ZEM::Array<int>>& occurrences, int axisReference,
    double angle, int& body, ZEM::ResultType& result) {
  const ZEM::Version version = session.GetVersion();
  RectangularPattern* first = nullptr;
  int firstPosition = 0;
  Dir directions[2];
  bool has[2] = {false, false};
  ZEMPart runningPart;
  for (int i = 0; i < occurrences.GetSize() && result == ZEM::ResultTypeSuccess; ++i) {
    const int tag = occurrences[i].GetSize() > 0 ? occurrences[i][0] : 0;
    if (tag == 0) continue;
    RectangularPattern* pattern = tablea::Find<RectangularPattern>(session, tag);
    if (pattern == nullptr) continue;
    if (pattern->GetMemberObjectType() == 1) {
      result = ZEM::ResultTypeObjectNotFound;
      return;
    }
    const ZEMBody patternBody = pattern->GetBody(version);
    if (first == nullptr) {
      first = pattern;
      firstPosition = i;
      has[0] = pattern->GetXCount() > 1;
      has[1] = pattern->GetYCount() > 1;
      if ((!has[0] && !has[1]) || (has[0] && !pattern->GetXDir(directions[0])) ||
          (has[1] && !pattern->GetYDir(directions[1]))) {
        result = ZEM::ResultTypeObjectNotFound;
        return;
      }
      if (body == 0) {
        body = patternBody.GetTag();
      } else if (body != patternBody.GetTag()) {
        const ZEMPart own(&session, patternBody, false), held(&session, ZEMBody(body), false);
        if (own.GetPart() == nullptr || held.GetPart() == nullptr || !(own == held)) {
          result = ZEM::ResultTypeObjectNotFound;
          return;
        }
      }
      runningPart = ZEMPart(&session, ZEMBody(body), false);
      continue;
    }
    if (!(ZEMPart(&session, patternBody, false) == runningPart) ||
        pattern->GetXCount() != first->GetXCount() || pattern->GetYCount() != first->GetYCount() ||
        !DoubleEqual(pattern->GetXSpacing(), first->GetXSpacing(), 1e-8) ||
        !DoubleEqual(pattern->GetYSpacing(), first->GetYSpacing(), 1e-8)) {
      result = ZEM::ResultTypeObjectNotFound;
      return;
    }
    Xform rotation;
    bool turned = false;
    if (axisReference != 0) {
      const Reference* axis = tablea::Find<Reference>(session, axisReference);
      Vec point;
      Dir line;
      if (axis == nullptr ||
          session.GetLXUtils().GetAnalyticData(axis->GetEntityTag(), nullptr, nullptr, &point,
                                               &line, nullptr, nullptr, nullptr, nullptr,
                                               nullptr) != LX_CLASS_line) {
        result = ZEM::ResultTypeObjectNotFound;
        return;
      }
      const double turn = (i - firstPosition) * angle;
      Xform::SetRotationSinCos(rotation, line, std::sin(turn), std::cos(turn));
      turned = true;
    }
    for (int d = 0; d < 2; ++d) {
      if (!has[d]) continue;
      Dir own;
      const bool found = d == 0 ? pattern->GetXDir(own) : pattern->GetYDir(own);
      const Vec expected = turned ? Xform::TransformedPoint(rotation, directions[d]) : directions[d];
      if (!found || !Vec::IsCoincident(own, expected)) {
        result = ZEM::ResultTypeObjectNotFound;
        return;
      }
    }
  }
}

}  // namespace ZEMUNIT015
