// References equivalent under one relation type (coplanar faces, coaxial axes, axes in one plane
// along a defining reference), chained by as few relations as the options and filters allow.
// Members lie either all on one plain body or all detached (seen through an instance, or on no
// body); the two never mix in a class.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationDataArray;
class Instance;
class Interaction;
class RelationFinderInfo;

class RelationClass {
 public:
  // A coplanar or concentric class; null for any other type.
  static RelationClass* Create(Interaction* session, ZEM::RelationType type, int level);
  // A coplaxis class along the defining reference; null for any other type.
  static RelationClass* Create(Interaction* session, ZEM::RelationType type, int level,
                               const RefDefPair& defining);

  RelationClass(Interaction* session, int level, ZEM::RelationType type,
                const RefDefPair& defining);
  virtual ~RelationClass() = default;
  RelationClass(const RelationClass&) = delete;
  RelationClass& operator=(const RelationClass&) = delete;

  virtual bool CanAddReference(const RefDefPair& reference, bool detached, const ZEMBody& body,
                               int behaviour) = 0;
  virtual void AddReference(const RefDefPair& reference) = 0;
  virtual int GetFindGeometryType(int entity) = 0;

  bool ContainsReference(const RefDefPair& reference) const {
    return m_referenceSet.count(reference) != 0;
  }
  int GetReferenceCount() const { return static_cast<int>(m_references.size()); }
  int GetReferences(std::vector<RefDefPair>& out) const;
  ZEM::RelationType GetRelationType() const { return m_type; }
  void GetPlane(Vec& position, Dir& direction) const;
  const RefDefPair& GetDefiningReference() const { return m_defining; }
  int GetLevel() const { return m_level; }
  // The records added to out.
  int GenerateMinimalRelationSet(RelationFinderInfo& run, FoundRelationDataArray& out);

  // The reference's geometry in model space; its geometry class.
  static int32_t AskGeometry(Interaction* session, const RefDefPair& reference, Vec* position,
                             Dir* direction);
  // Seen through an instance or on no body; a dead entity is neither, with the null body.
  static bool IsDetached(Interaction* session, const RefDefPair& reference, ZEMBody& body);

 protected:
  // The class finder asks a coplaxis class it has just made whether it may take its first axis.
  friend class RelationClassFinder;

  bool CanAddReferenceCommon(const RefDefPair& reference, bool detached, const ZEMBody& body,
                             int behaviour) const;
  bool RecordReferenceOwner(const RefDefPair& reference);
  // The common part of adding: live, new and of the class's kind of membership.
  void AddReferenceCommon(const RefDefPair& reference);
  // A class without members takes anything; otherwise the common admission, then the class's
  // own test of the reference's model-space position and direction.
  template <typename Fits>
  bool AdmitsGeometry(const RefDefPair& reference, bool detached, const ZEMBody& body,
                      int behaviour, Fits fits) {
    if (!HasMembers()) return true;
    if (!CanAddReferenceCommon(reference, detached, body, behaviour)) return false;
    Vec position;
    Dir direction;
    AskGeometry(m_interaction, reference, &position, &direction);
    return fits(position, direction);
  }
  // Coplanar and concentric: the first member gives the class its geometry.
  void AddReferenceTakingGeometry(const RefDefPair& reference);
  bool HasMembers() const { return !m_references.empty(); }
  bool HasDefiningReference() const { return m_defining.first != 0; }
  // The axial table of concentric and coplaxis classes.
  int AxialFindGeometryType(int entity);
  ZEM::FindRelationType FindRelationTypeOf() const;

  ZEM::RelationType m_type;
  Dir m_direction;
  Vec m_position;
  RefDefPair m_defining{0, nullptr};
  std::vector<RefDefPair> m_references;
  Interaction* m_interaction;
  int m_level;
  std::set<RefDefPair, RefDefPairLessThan> m_referenceSet;
  std::set<int32_t> m_bodylessEntities;
  std::set<Instance*, TaggedEntityPtrLessThan> m_instances;
  ZEMBody m_classBody;
};

}  // namespace ZEMUNIT015
