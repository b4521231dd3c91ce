// One datum configure found and hands to the solver: a kind and the payload of that kind. A
// plain value; the objects, lists and pointers it names are owned elsewhere.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/EquationData.h"
#include "configure/base/OffsetData.h"
#include "configure/base/PlateFoundData.h"
#include "configure/base/ReblendData.h"
#include "configure/base/SectionClusterData.h"
#include "configure/base/TippingPointData.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/patterns/Slotdog.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/PatternPosition.h"

namespace ZEMUNIT015 {

// Forward declarations are enough, since this header uses these classes only through pointers and
// references.
class CoincidentControlData;
class EquivalenceClass;
class Instance;
class Object;
class Pattern;
class Reference;
// A plate construction's heal plane is the reference to its face.
using HealPlane = Reference;
class Relation;
class Solver;
// The mirror manager's lists, read by the solver only.
class MirrorSymmetryPairList;
class MirrorRigidGroupList;
class MirrorRigidSymmetryPairList;

// The kind decides which payload fields of a datum carry meaning. IsEffectivelyInSolver and
// IsConfigured switch on it, so a new kind that is to be passed to them needs a case there as
// well.
enum ConfigureFoundDataType : int32_t {
  ConfigureFoundDataTypeFeature = 0,
  ConfigureFoundDataTypeRelation = 1,
  ConfigureFoundDataTypeShell = 2,
  ConfigureFoundDataTypeOffset = 3,
  ConfigureFoundDataTypePattern = 4,
  ConfigureFoundDataTypeSectionCluster = 5,
  ConfigureFoundDataTypeVirtualVertex = 6,
  ConfigureFoundDataTypeReblend = 7,
  ConfigureFoundDataTypeTopological = 8,
  ConfigureFoundDataTypeTippingPoint = 9,
  ConfigureFoundDataTypeRPFUnder = 10,
  ConfigureFoundDataTypePlate = 11,
  ConfigureFoundDataTypeRigidThicknessFace = 12,
  ConfigureFoundDataTypeConnector = 13,
  ConfigureFoundDataTypeEquation = 14,
  ConfigureFoundDataTypeCoincidentFeatureUnders = 15,
  ConfigureFoundDataTypeFixedEntity = 16,
  ConfigureFoundDataTypeSymmetricPlates = 17,
  ConfigureFoundDataTypeEquivalenceClass = 18,
  ConfigureFoundDataTypeBodyStarReference = 19,
  ConfigureFoundDataTypeCoplaxisPlane = 20,
  ConfigureFoundDataTypeCoincidentControl = 21,
  ConfigureFoundDataTypeBodyCoordinateSystem = 22,
  ConfigureFoundDataTypeContourFlangePosition = 23,
  ConfigureFoundDataTypeChamferChain = 24,
  ConfigureFoundDataTypeContourFlangeRigidPlates = 25,
  ConfigureFoundDataTypePatternPosition = 26,
  ConfigureFoundDataTypeHeightLockedBcurve = 27,
  ConfigureFoundDataTypeContourFlangeMasterDependency = 28,
  ConfigureFoundDataTypeScaledEdgeOrVertex = 29,
  ConfigureFoundDataTypeMirror = 30,
  // The value 31 is skipped, so the kinds do not form a gapless range and a table indexed by kind
  // needs 38 places, not 37.
  ConfigureFoundDataTypeRigidGroup = 32,
  ConfigureFoundDataTypeGeneralCornerRowConnectors = 33,
  ConfigureFoundDataTypeSlotdog = 34,
  ConfigureFoundDataTypeWrapCut = 35,
  ConfigureFoundDataTypeBendEndCapIntersectionEdge = 36,
  ConfigureFoundDataTypeCorner = 37
};

// The payloads of all kinds lie side by side as ordinary members. The getters do not check the
// kind: asking for a payload that was never set returns its default, for example a null object or
// row -1, and reports nothing.
class ConfigureFoundData {
 public:
  using RefDefSet = std::set<RefDefPair, RefDefPairLessThan>;
  using SymmetricEntityPair = std::pair<RefDefPair, RefDefPair>;

  // Stores the tag alone; m_object stays null, so code that needs an object cannot use a datum
  // built this way.
  ConfigureFoundData(ConfigureFoundDataType type, int entityTag, bool added, int foundLevel);
  ConfigureFoundData(ConfigureFoundDataType type, EquivalenceClass* equivalenceClass,
                     bool headReferenceOnly, bool added, int foundLevel);
  // The fifth argument keeps this apart from the constructor for a Reference. A reference passed
  // here is stored as a plain object, and its tag, instance and behaviour are not read.
  ConfigureFoundData(ConfigureFoundDataType type, Object* object, bool added, int foundLevel,
                     int callbackFeature);
  ConfigureFoundData(ConfigureFoundDataType type, Pattern* pattern, int patternIndex,
                     const std::vector<Reference*>& references, bool added, int foundLevel);
  ConfigureFoundData(std::pair<int, Instance*> refDef, ZEM::ReferenceBehaviour behaviour);
  ConfigureFoundData(ConfigureFoundDataType type, Reference* reference, bool added, int foundLevel);
  // Takes no kind, as the relation kind is implied. The rigid-group choice is stored for whoever
  // adds the relation to the solver.
  ConfigureFoundData(Relation* relation, bool added, int foundLevel, bool addAsRigidGroups,
                     int callbackFeature);
  ConfigureFoundData(ConfigureFoundDataType type, const std::vector<int>& entities, bool added,
                     int foundLevel);
  ConfigureFoundData(ConfigureFoundDataType type, Object* object, const std::vector<int>& entities,
                     bool added, int foundLevel);
  // A pattern whose star takes the entities.
  ConfigureFoundData(Object* pattern, const std::vector<int>& entities);
  ConfigureFoundData(ConfigureFoundDataType type, const std::vector<ChamferDataUnit>& chain,
                     bool added, int foundLevel, bool isPure, bool treatedAsInSolver);
  // Reads the faces out of the control during construction, so the control may be a temporary.
  ConfigureFoundData(ConfigureFoundDataType type, const CoincidentControlData& control, bool added,
                     int foundLevel, bool isPure);
  ConfigureFoundData(ConfigureFoundDataType type, const EquationDataForRelation& equation,
                     bool added, int foundLevel, int value);
  ConfigureFoundData(ConfigureFoundDataType type, const OffsetData& offset, bool added,
                     int foundLevel, bool isPure);
  // Always of the pattern-position kind, whatever kind is passed.
  ConfigureFoundData(ConfigureFoundDataType type, const PatternPosition& position);
  ConfigureFoundData(ConfigureFoundDataType type, const ReblendData& reblend, bool added,
                     int foundLevel);
  ConfigureFoundData(ConfigureFoundDataType type, const SectionClusterData& section, bool added,
                     int foundLevel);
  ConfigureFoundData(ConfigureFoundDataType type, const TippingPointData& tipping, bool added,
                     int foundLevel);
  // Has no added flag or found level: the datum starts as not added, at level 0. With a bool and
  // an int after the entities, the general object constructor is chosen instead.
  ConfigureFoundData(ConfigureFoundDataType type, Object* contourFlange,
                     const std::vector<int>& entities, int index);
  // An Object pointer followed by a bool and an int also lands here, because bool converts to int:
  // false and 3 would become index 0 and row 3.
  ConfigureFoundData(ConfigureFoundDataType type, Object* contourFlange, int index, int row);
  // A contour-flange bend-construction link between a and b.
  ConfigureFoundData(Object* object, int a, int b, int index);
  ConfigureFoundData(ConfigureFoundDataType type, std::pair<Object*, int> contourFlangeRow,
                     int connector0, int connector1);
  // Always of the slot-dog kind, whatever kind is passed.
  ConfigureFoundData(ConfigureFoundDataType type, const Slotdog& slotdog);
  // Sets the mirror kind itself. The three lists are borrowed, and their getters hand back the
  // same pointers.
  ConfigureFoundData(bool added, int foundLevel, const MirrorSymmetryPairList* symmetries,
                     const MirrorRigidGroupList* rigidGroups,
                     const MirrorRigidSymmetryPairList* groupSymmetries);
  ConfigureFoundData(Object* object, const std::vector<std::pair<int, int>>& pairs);
  ConfigureFoundData(const std::vector<HealPlane*>& planes, int entityTag);
  // Memberwise copy: vectors and sets are duplicated, while objects, instances, references and
  // mirror lists are shared between the copies.
  ConfigureFoundData(const ConfigureFoundData& other) = default;
  ConfigureFoundData& operator=(const ConfigureFoundData& other) = default;

  ConfigureFoundDataType GetType() const { return m_type; }
  Object* GetZEMObject() const { return m_object; }
  int32_t GetEntityTag() const { return m_entityTag; }
  Instance* GetInstance() const { return m_instance; }
  ZEM::ReferenceBehaviour GetBehaviour() const { return m_behaviour; }
  int GetFoundLevel() const { return m_foundLevel; }
  bool GetIsPure() const { return m_isPure; }
  void SetIsPure(bool pure) { m_isPure = pure; }
  // Set: the datum counts as configured without asking the solver.
  bool GetSkipSolverCheck() const { return m_skipSolverCheck; }
  // IsEffectivelyInSolver and IsConfigured do not look at this flag; it takes effect where a
  // caller reads it before asking.
  void SetSkipSolverCheck(bool skip) { m_skipSolverCheck = skip; }
  // The bare flag. For shells, offsets, coplaxis planes and chamfer chains it can differ from
  // IsEffectivelyInSolver, which searches the solver for those.
  bool WasAddedToSolver() const { return m_wasAddedToSolver; }
  // Has to be set once a feature, relation, virtual vertex, equivalence class, RPF under or scaled
  // edge is in the solver; until then IsConfigured reports it as unconfigured.
  void SetWasAddedToSolver(bool added) { m_wasAddedToSolver = added; }
  bool IsFixedEntity() const { return m_isFixedEntity; }
  void SetIsFixedEntity(bool fixed) { m_isFixedEntity = fixed; }
  bool GetDefineRPFUnderRigidity() const { return m_defineRPFUnderRigidity; }
  void SetDefineRPFUnderRigidity(bool define) { m_defineRPFUnderRigidity = define; }
  // For an equation datum this is the value given to its constructor.
  int GetCallbackFeature() const { return m_callbackFeature; }
  // Returns the set itself and not a copy, so a caller can fill it in place. IsConfigured passes
  // it on for the feature kind.
  RefDefSet& GetEntitiesUsedInFeatureCallback() { return m_entitiesUsedInFeatureCallback; }
  void SetEntitiesUsedInFeatureCallback(const RefDefSet& entities) {
    m_entitiesUsedInFeatureCallback = entities;
  }
  const std::vector<int32_t>& GetEntityData() const { return m_entityData; }
  // Replaces the whole list and does not append to it.
  void SetEntityData(const std::vector<int>& entities) { m_entityData = entities; }
  int GetPatternIndex() const { return m_patternIndex; }
  const std::vector<Reference*>& GetPatternReferences() const { return m_patternReferences; }
  bool IsHeadReferenceOnly() const { return m_isHeadReferenceOnly; }
  bool GetAddRelationAsRigidGroups() const { return m_addRelationAsRigidGroups; }
  const std::vector<SymmetricEntityPair>& GetAdditionalSymmetricEntityPairs() const {
    return m_additionalSymmetricEntityPairs;
  }
  // Appends without looking for duplicates: adding (a, b) and then (b, a) leaves two entries.
  void AddAdditionalSymmetricEntityPair(const RefDefPair& a, const RefDefPair& b) {
    m_additionalSymmetricEntityPairs.emplace_back(a, b);
  }
  // A connector datum carries its coordinate system.
  void SetZEMObject(Object* object) { m_object = object; }
  bool GetFoundSolverFlag() const { return m_foundSolverFlag; }
  void SetFoundSolverFlag(bool flag) { m_foundSolverFlag = flag; }
  int GetContourFlangeRow() const { return m_contourFlangeRow; }
  int GetContourFlangeIndex() const { return m_contourFlangeIndex; }
  bool IsTreatedAsInSolver() const { return m_isTreatedAsInSolver; }
  const std::set<int32_t>& GetEntitySet() const { return m_entitySet; }

  // Changes made through this reference alter the faces that IsEffectivelyInSolver looks up for
  // shells and offsets.
  OffsetData& GetOffsetData() { return m_offsetData; }
  const OffsetData& GetOffsetData() const { return m_offsetData; }
  const SectionClusterData& GetSectionClusterData() const { return m_sectionClusterData; }
  const std::vector<ChamferDataUnit>& GetChamferChainData() const { return m_chamferChainData; }
  const ReblendData& GetReblendData() const { return m_reblendData; }
  const TippingPointData& GetTippingPointData() const { return m_tippingPointData; }
  TippingPointData& GetTippingPointData() { return m_tippingPointData; }
  // Non-const: the solver takes the equation by pointer.
  EquationDataForRelation& GetEquationData() { return m_equationData; }
  const EquationDataForRelation& GetEquationData() const { return m_equationData; }
  // No constructor takes plate data, so a datum gets it by being built first and then filled
  // through this reference.
  PlateFoundData& GetPlateData() { return m_plateData; }
  const PlateFoundData& GetPlateData() const { return m_plateData; }
  const PatternPosition& GetPatternPosition() const { return m_patternPosition; }
  const Slotdog& GetSlotdog() const { return m_slotdog; }
  // Reads (-1, -1) unless the datum was built with row connectors.
  std::pair<int, int> GetConnectorPair() const { return m_rowConnectors; }
  const std::vector<HealPlane*>& GetIntersectionEdgeReferences() const { return m_healPlanes; }
  const std::vector<std::pair<int, int>>& GetCornerData() const { return m_contourFlangeFacePairs; }
  // Null for a datum that was not built by the mirror constructor, as are the other two mirror
  // lists.
  const MirrorSymmetryPairList* GetMirrorSymmetryPairs() const { return m_mirrorSymmetries; }
  const MirrorRigidSymmetryPairList* GetMirrorRigidSymmetryPairs() const {
    return m_mirrorGroupSymmetries;
  }
  const MirrorRigidGroupList* GetMirrorRigidGroups() const { return m_mirrorRigidGroups; }

  // Whether the solver already holds what the datum stands for.
  bool IsEffectivelyInSolver(Solver* solver) const;
  // True when the question could be answered; a datum not in the solver is answered unconfigured.
  bool IsConfigured(Solver& solver, bool& configured) const;

 private:
  // Private because it sets no payload; the public constructors call it and then add theirs.
  ConfigureFoundData(ConfigureFoundDataType type, bool added, int foundLevel);
  // A face of the datum counts when the solver holds it, without an instance.
  static bool SolverHoldsFace(Solver& solver, int32_t face);

  // Has no default and no setter: a constructor must supply it, and afterwards only assigning
  // another datum changes it.
  ConfigureFoundDataType m_type;
  // Held by base class, so the concrete type has to be recovered with a dynamic_cast, which gives
  // null when the kind and the object do not match.
  Object* m_object = nullptr;
  // This list and the next two belong to others and are never deleted here.
  const MirrorSymmetryPairList* m_mirrorSymmetries = nullptr;
  const MirrorRigidGroupList* m_mirrorRigidGroups = nullptr;
  const MirrorRigidSymmetryPairList* m_mirrorGroupSymmetries = nullptr;
  Slotdog m_slotdog;
  // Serves the shell kind as well as the offset kind.
  OffsetData m_offsetData;
  SectionClusterData m_sectionClusterData;
  std::vector<ChamferDataUnit> m_chamferChainData;
  // Shared by several kinds: the entities of a pattern, the faces of a coincident control, or the
  // two ends of a contour-flange link. What the numbers mean follows from m_type.
  std::vector<int32_t> m_entityData;
  ReblendData m_reblendData;
  TippingPointData m_tippingPointData;
  EquationDataForRelation m_equationData;
  // Decides IsEffectivelyInSolver for six kinds and is ignored by it for the others.
  bool m_wasAddedToSolver = false;
  int32_t m_foundLevel = 0;
  bool m_isPure = false;
  bool m_skipSolverCheck = false;
  // Filled from an explicit tag, from a pair or from a reference, and otherwise 0.
  int32_t m_entityTag = 0;
  PlateFoundData m_plateData;
  bool m_isFixedEntity = false;
  bool m_defineRPFUnderRigidity = false;
  // Holds a callback feature, or the extra value of an equation datum.
  int32_t m_callbackFeature = 0;
  RefDefSet m_entitiesUsedInFeatureCallback;
  // With -1 for a datum that has no pattern index, index 0 stays distinct from none.
  int32_t m_patternIndex = -1;
  std::vector<Reference*> m_patternReferences;
  bool m_isHeadReferenceOnly = false;
  Instance* m_instance = nullptr;
  // Also what a datum built from a null reference reports.
  ZEM::ReferenceBehaviour m_behaviour = ZEM::ReferenceBehaviourModelling;
  bool m_foundSolverFlag = false;
  // Row and index are set independently: depending on the constructor a datum may carry both, one
  // or neither, and -1 marks the one not given.
  int32_t m_contourFlangeRow = -1;
  int32_t m_contourFlangeIndex = -1;
  bool m_isTreatedAsInSolver = false;
  std::set<int32_t> m_entitySet;
  bool m_addRelationAsRigidGroups = false;
  std::vector<SymmetricEntityPair> m_additionalSymmetricEntityPairs;
  PatternPosition m_patternPosition;
  std::pair<int32_t, int32_t> m_rowConnectors{-1, -1};
  // Comes with the edge in m_entityTag; the vector holds borrowed pointers.
  std::vector<HealPlane*> m_healPlanes;
  // Face pairs of a corner datum, kept in the order given, with the object they belong to in
  // m_object.
  std::vector<std::pair<int32_t, int32_t>> m_contourFlangeFacePairs;
};

}  // namespace ZEMUNIT015
