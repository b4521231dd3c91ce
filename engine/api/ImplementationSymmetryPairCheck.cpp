// Whether two references, or two mirrors, may be symmetric about a plane reference: the shared
// static check of the checks that pair entities about a plane.
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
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

}  // namespace ZEMUNIT015
