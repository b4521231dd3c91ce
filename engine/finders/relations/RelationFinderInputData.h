// One entity array of the solver-based relation finder (vary, environment, processed or next
// vary): entity tags seen through an Instance, or directly with a null instance, in insertion
// order and none twice. The fill rules reach out from bodies to their parts' bodies and
// construction bodies, and from the selection or seeds to the whole environment.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/dimsys/DimSysRecords.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Reference;
class ZEMPart;

class RelationFinderInputData {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;

  // Representation codes of an array.
  enum InputRepresentation {
    InputRepresentationNone = 0,
    InputRepresentationMixed = 2,
    InputRepresentationPlain = 3,
    InputRepresentationInstanced = 4
  };

  RelationFinderInputData() = default;
  explicit RelationFinderInputData(Interaction* session) : m_interaction(session) {}
  RelationFinderInputData(const RelationFinderInputData&) = default;
  // A source without a session (a default-made empty array) keeps this array's session, so an
  // array emptied by assignment can still be filled.
  RelationFinderInputData& operator=(const RelationFinderInputData& other);

  Interaction* GetInteraction() const { return m_interaction; }
  void SetInteraction(Interaction* session) { m_interaction = session; }
  void ClearData();
  const std::vector<DimSysEntityPointerPair>& GetData() const { return m_entries; }
  bool Contains(int32_t tag, Instance* instance) const;
  bool IsEmpty() const { return m_entries.empty(); }

  void AddEntity(Instance* instance, int32_t tag);
  void AddBodyAndConstructions(Instance* instance, int32_t body);
  void AddEntities(Instance* instance, const std::vector<int32_t>& tags);
  void AddEntities(const ZEMBody& body, const std::vector<int32_t>& tags);
  void AddEntities(const ZEMPart& part, const std::vector<int32_t>& tags);
  void AddEntityInAllInstances(int32_t tag, const RelationFinderInputData& environment,
                               const RelationFinderInputData& exclusion);
  void AddPlainEntitiesExcept(const RelationFinderInputData& source,
                              const RefDefPairSet& exclusion);
  void AddEntitiesExceptFixed(const RelationFinderInputData& source, const RefDefPairSet& fixed);

  // The code of a set of kinds: both give 2, one its own code, none 0.
  static int RepresentationFrom(bool plain, bool instanced);
  // Or-s into bodies whether some reference lies directly on a body, into others whether some is
  // seen through an instance or lies on no body.
  static void AddReferenceKinds(Interaction* session, std::vector<Reference*> references,
                                bool& bodies, bool& others);

  int GetRepresentation() const;
  void SetRepresentation(int code);
  int GetSelectionRepresentation() const;

  ZEM::ResultType GenerateInitialBRLVaryArray(const std::vector<RefDefPair>& seeds);
  ZEM::ResultType GenerateInitialBRLVaryArray();
  // 5 when neither the vary array nor the selection has anything to relate to.
  ZEM::ResultType GenerateInitialBRLEnvironmentArray(const RelationFinderInputData* vary);

 private:
  static Instance* InstanceOf(const DimSysEntityPointerPair& entry) {
    return static_cast<Instance*>(entry.pointer);
  }
  bool IsInstancedEntry(const DimSysEntityPointerPair& entry) const;
  bool IsLeftOutAsBlend(int32_t tag) const;
  bool IsWanted(int32_t tag, Instance* instance) const;
  void Append(int32_t tag, Instance* instance);

  Interaction* m_interaction = nullptr;
  std::vector<DimSysEntityPointerPair> m_entries;
  RefDefPairSet m_pairs;
};

}  // namespace ZEMUNIT015
