// A model equivalence class as the solver holds it: which member stands for the class, the
// geometry node (or construction) of each member, and the bonds that tie every further member
// to the first one. The solver owns it; the dimension system owns the nodes and bonds.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "model/objects/GeometrySubtype.h"

namespace ZEMUNIT015 {

class Bond;
class EquivalenceClass;
class GeometryBase;
class Instance;
class Object;
class Solver;

class SolverEquivalenceClass {
 public:
  // Built at once; null (the solver's result then 4 unless one is pending) when the build fails.
  static SolverEquivalenceClass* Create(Solver* solver, EquivalenceClass* equivalenceClass);
  SolverEquivalenceClass(const SolverEquivalenceClass&) = delete;
  SolverEquivalenceClass& operator=(const SolverEquivalenceClass&) = delete;
  // The lists only: the bonds stay in the dimension system.
  ~SolverEquivalenceClass() = default;

  // A full build, or with headReferenceOnly the bonds tying the class's head geometry to the
  // class's representative geometry.
  bool Add(bool headReferenceOnly);
  bool AddHeadReference() { return Add(true); }
  void AddMemberBond(Bond* bond, GeometryBase* geometry);
  // True when a member stands for the class.
  bool GetRepresentative(int32_t& tag, Instance*& instance, GeometrySubtype& subtype) const;
  bool IsConfigured(bool& configured);
  void ListBonds(std::vector<Bond*>& out);
  bool ComputeSolveStatus(ZEM::SolveStatus& status);
  bool HasBonds() const { return m_hasBonds; }

  EquivalenceClass* GetEquivalenceClass() const { return m_class; }
  const std::vector<GeometryBase*>& GetMemberGeometries() const { return m_memberGeometries; }
  const std::list<Bond*>& GetBonds() const { return m_bonds; }
  const std::list<Bond*>& TestGetBonds() const { return m_bonds; }

  // The steps of a full build.
  void FindMemberObjects(std::vector<Object*>& members);
  EquivalenceClass* FindFoundParentClass(Object* object, EquivalenceClass* equivalenceClass);
  void SelectRepresentative(std::vector<Object*>& members);
  void ConstructIdenticalMemberGeometries(const std::vector<Object*>& members,
                                          std::vector<GeometryBase*>& geometries, int& error);

 private:
  SolverEquivalenceClass(Solver* solver, EquivalenceClass* equivalenceClass)
      : m_solver(solver), m_class(equivalenceClass) {}
  EquivalenceClass* FindFoundParentClass(Object* object, EquivalenceClass* equivalenceClass,
                                         std::set<Object*>& visited);
  // Step 5 and 6 of a build: the bonds from the first geometry to each further one.
  bool AddBonds(const std::vector<GeometryBase*>& geometries);

  Solver* m_solver = nullptr;
  EquivalenceClass* m_class = nullptr;
  std::list<Bond*> m_bonds;
  std::vector<GeometryBase*> m_memberGeometries;
  bool m_hasBonds = false;
  int32_t m_representativeTag = 0;
  Instance* m_representativeInstance = nullptr;
  GeometrySubtype m_representativeSubtype = GeometrySubtypeNone;
};

}  // namespace ZEMUNIT015
