// What a referenced thing knows about its users: the objects bound to it, in binding order
// (repeats allowed, null tolerated), the toolkit identifiers of the features that use it, the
// found-data member that stands for it and the instance through which it is seen. It owns none.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class BendConstruction;
class CoordinateSystem;
class CoplaxisPlane;
class EquivalenceClass;
class FoundDataMember;
class Instance;
class Mirror;
class Pattern;
class PlateConstruction;
class Relation;
class Rule;
class Section;
class VirtualVertex;

class ReferenceBase : public SerializableObject {
 public:
  ReferenceBase(Interaction* session, Instance* instance = nullptr);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity*, CompareMode) override { return 0; }

  void AddObject(Object* object);
  // The first entry equal to the object; nothing, not even a journal report, when absent.
  void RemoveObject(Object* object);
  void GetObjects(std::vector<Object*>& out) const;
  int GetObjectCount() const;
  Instance* GetInstance() const { return m_instance; }
  FoundDataMember* GetFoundDataMember() const { return m_foundDataMember; }
  void SetFoundDataMember(FoundDataMember* member);
  const std::vector<int32_t>& GetUsingFeaturesKWMIdentifiers() const { return m_usingFeatures; }
  void SetUsingFeaturesKWMIdentifiers(const std::vector<int32_t>& identifiers);

  // Collectors append without clearing; counts skip nulls and other kinds.
  void GetRelations(std::vector<Relation*>& out) const;
  int GetRelationCount() const;
  // Clears the output first.
  int GetRelationsOfType(ZEM::RelationType type, std::vector<Relation*>& out) const;
  void GetRules(std::vector<Rule*>& out) const;
  int GetRuleCount() const;
  void GetUnfilteredFacePatterns(std::vector<Pattern*>& out) const;
  int GetPatternCount() const;
  void GetEquivalenceClasses(std::vector<EquivalenceClass*>& out) const;
  // Counting equivalence classes only; null out of range.
  EquivalenceClass* GetEquivalenceClass(int index) const;
  void GetVirtualVertices(std::vector<VirtualVertex*>& out) const;
  void GetBendConstructions(std::vector<BendConstruction*>& out) const;
  int GetBendConstructionCount() const;
  void GetPlateConstructions(std::vector<PlateConstruction*>& out) const;
  void GetCoplaxisPlanes(std::vector<CoplaxisPlane*>& out) const;
  int GetCoplaxisPlaneCount() const;
  void GetCoordinateSystems(std::vector<CoordinateSystem*>& out) const;
  void GetMirrors(std::vector<Mirror*>& out) const;
  void GetSections(std::vector<Section*>& out) const;

  // "UsingObjects" with one "Object" per bound object (entity id and type text); reading
  // resolves each id in the session, a null entry for one that names nothing.
  bool SerializeBoundObjects(Interaction* session, SnapshotXMLIO& io);

 protected:
  const std::vector<Object*>& GetBoundObjects() const { return m_objects; }
  // Set once, while the object is read.
  void SetInstance(Instance* instance) { m_instance = instance; }
  // Test hook of the breakage modes: appends without a report.
  void AppendBoundObjectUnrecorded(Object* object) { m_objects.push_back(object); }

 private:
  template <class T>
  void Collect(std::vector<T*>& out) const;
  template <class T>
  int CountOf() const;

  Instance* m_instance = nullptr;
  std::vector<Object*> m_objects;
  std::vector<int32_t> m_usingFeatures;
  FoundDataMember* m_foundDataMember = nullptr;
};

}  // namespace ZEMUNIT015
