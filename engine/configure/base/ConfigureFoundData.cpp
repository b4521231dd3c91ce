/*
 * Builds the datum that configure hands to the solver and answers two questions about it: whether
 * the solver already holds it, and whether it is configured there. The constructors pass kind,
 * added flag and found level to one private constructor and then store their own payload.
 * IsConfigured calls IsEffectivelyInSolver first and asks the solver for a state only after a yes.
 * Some kinds are judged by the stored added flag, others by looking up their faces or relations in
 * the solver, so for the first group the flag must be kept current through SetWasAddedToSolver.
 */
#include "configure/base/ConfigureFoundData.h"

#include "configure/base/CoincidentControlData.h"
#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// Payload fields keep the defaults of their declarations, so a relation datum, for instance, still
// reads pattern index -1 and a null instance. A constructor that delegates here cannot initialise
// members of its own as well, which is why the others assign in their bodies.
ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, bool added, int foundLevel)
    : m_type(type), m_wasAddedToSolver(added), m_foundLevel(foundLevel) {}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, int entityTag, bool added,
                                       int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_entityTag = entityTag;
}

// The class is stored as a plain Object pointer, and IsConfigured casts it back for the
// equivalence-class kind.
ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       EquivalenceClass* equivalenceClass, bool headReferenceOnly,
                                       bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_object = equivalenceClass;
  m_isHeadReferenceOnly = headReferenceOnly;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Object* object, bool added,
                                       int foundLevel, int callbackFeature)
    : ConfigureFoundData(type, added, foundLevel) {
  m_object = object;
  m_callbackFeature = callbackFeature;
}

// Copies the list of pointers but not the references themselves, which must stay alive as long as
// the datum is used.
ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Pattern* pattern,
                                       int patternIndex, const std::vector<Reference*>& references,
                                       bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_object = pattern;
  m_patternIndex = patternIndex;
  m_patternReferences = references;
}

// Splits the pair into tag and instance and leaves m_object null, unlike the constructor from a
// Reference, which keeps that pointer too.
ConfigureFoundData::ConfigureFoundData(std::pair<int, Instance*> refDef,
                                       ZEM::ReferenceBehaviour behaviour)
    : ConfigureFoundData(ConfigureFoundDataTypeBodyStarReference, false, 0) {
  m_entityTag = refDef.first;
  m_instance = refDef.second;
  m_behaviour = behaviour;
}

// Tag, instance and behaviour are taken as they stand now; a later change of the reference does
// not reach these copies.
ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Reference* reference,
                                       bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_object = reference;
  // A null reference is accepted and leaves tag 0, a null instance and the modelling behaviour.
  if (reference != nullptr) {
    m_entityTag = reference->GetEntityTag();
    m_instance = reference->GetInstance();
    m_behaviour = reference->GetBehaviour();
  }
}

ConfigureFoundData::ConfigureFoundData(Relation* relation, bool added, int foundLevel,
                                       bool addAsRigidGroups, int callbackFeature)
    : ConfigureFoundData(ConfigureFoundDataTypeRelation, added, foundLevel) {
  m_object = relation;
  m_addRelationAsRigidGroups = addAsRigidGroups;
  m_callbackFeature = callbackFeature;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       const std::vector<int>& entities, bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_entityData = entities;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Object* object,
                                       const std::vector<int>& entities, bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_object = object;
  m_entityData = entities;
}

// The kind is fixed to pattern, with the datum not yet added and at found level 0.
ConfigureFoundData::ConfigureFoundData(Object* pattern, const std::vector<int>& entities)
    : ConfigureFoundData(ConfigureFoundDataTypePattern, false, 0) {
  m_object = pattern;
  m_entityData = entities;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       const std::vector<ChamferDataUnit>& chain, bool added,
                                       int foundLevel, bool isPure, bool treatedAsInSolver)
    : ConfigureFoundData(type, added, foundLevel) {
  m_chamferChainData = chain;
  m_isPure = isPure;
  // Kept for callers to read; IsEffectivelyInSolver does not use it and goes by the flat unders of
  // the chamfers.
  m_isTreatedAsInSolver = treatedAsInSolver;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       const CoincidentControlData& control, bool added,
                                       int foundLevel, bool isPure)
    : ConfigureFoundData(type, added, foundLevel) {
  // The coincident faces are all that is kept of the control, so the datum does not refer to it
  // afterwards.
  m_entityData = control.GetCoincidentFaces();
  m_isPure = isPure;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, const OffsetData& offset,
                                       bool added, int foundLevel, bool isPure)
    : ConfigureFoundData(type, added, foundLevel) {
  m_offsetData = offset;
  m_isPure = isPure;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType, const PatternPosition& position)
    : ConfigureFoundData(ConfigureFoundDataTypePatternPosition, false, 0) {
  m_patternPosition = position;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       const EquationDataForRelation& equation, bool added,
                                       int foundLevel, int value)
    : ConfigureFoundData(type, added, foundLevel) {
  m_equationData = equation;
  // The value shares the field of the callback feature, so GetCallbackFeature returns it for an
  // equation datum.
  m_callbackFeature = value;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, const ReblendData& reblend,
                                       bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_reblendData = reblend;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       const SectionClusterData& section, bool added,
                                       int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_sectionClusterData = section;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, const TippingPointData& tipping,
                                       bool added, int foundLevel)
    : ConfigureFoundData(type, added, foundLevel) {
  m_tippingPointData = tipping;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Object* contourFlange,
                                       const std::vector<int>& entities, int index)
    : ConfigureFoundData(type, false, 0) {
  m_object = contourFlange;
  m_entityData = entities;
  // The row is not given here and stays -1.
  m_contourFlangeIndex = index;
}

// Index comes before row. Both are plain ints, so swapped arguments would compile unnoticed.
ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type, Object* contourFlange,
                                       int index, int row)
    : ConfigureFoundData(type, false, 0) {
  m_object = contourFlange;
  m_contourFlangeIndex = index;
  m_contourFlangeRow = row;
}

ConfigureFoundData::ConfigureFoundData(Object* object, int a, int b, int index)
    : ConfigureFoundData(ConfigureFoundDataTypeContourFlangeMasterDependency, false, 0) {
  m_object = object;
  // The order is kept: a = 12 and b = 40 give entity data {12, 40}.
  m_entityData = {a, b};
  m_contourFlangeIndex = index;
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType type,
                                       std::pair<Object*, int> contourFlangeRow, int connector0,
                                       int connector1)
    : ConfigureFoundData(type, false, 0) {
  // Here the row arrives paired with its object, and the contour-flange index stays -1.
  m_object = contourFlangeRow.first;
  m_contourFlangeRow = contourFlangeRow.second;
  m_rowConnectors = {connector0, connector1};
}

ConfigureFoundData::ConfigureFoundData(ConfigureFoundDataType, const Slotdog& slotdog)
    : ConfigureFoundData(ConfigureFoundDataTypeSlotdog, false, 0) {
  m_slotdog = slotdog;
}

ConfigureFoundData::ConfigureFoundData(bool added, int foundLevel,
                                       const MirrorSymmetryPairList* symmetries,
                                       const MirrorRigidGroupList* rigidGroups,
                                       const MirrorRigidSymmetryPairList* groupSymmetries)
    : ConfigureFoundData(ConfigureFoundDataTypeMirror, added, foundLevel) {
  // Pointers to the lists are stored, not copies, so the lists must outlive the datum and its
  // copies.
  m_mirrorSymmetries = symmetries;
  m_mirrorRigidGroups = rigidGroups;
  m_mirrorGroupSymmetries = groupSymmetries;
}

// The element type of the vector is what tells this corner constructor from the pattern one, which
// takes an object and a vector of ints.
ConfigureFoundData::ConfigureFoundData(Object* object,
                                       const std::vector<std::pair<int, int>>& pairs)
    : ConfigureFoundData(ConfigureFoundDataTypeCorner, false, 0) {
  m_object = object;
  m_contourFlangeFacePairs = pairs;
}

ConfigureFoundData::ConfigureFoundData(const std::vector<HealPlane*>& planes, int entityTag)
    : ConfigureFoundData(ConfigureFoundDataTypeBendEndCapIntersectionEdge, false, 0) {
  m_healPlanes = planes;
  m_entityTag = entityTag;
}

// A geometry of its own, or a place in one of the solver's rigid groups.
bool ConfigureFoundData::SolverHoldsFace(Solver& solver, int32_t face) {
  // The null instance asks for the face itself and not for an occurrence of it in an instance. The
  // second lookup is made only when the first finds no geometry.
  const RefDefPair pair(face, nullptr);
  return solver.FindGeometry(pair, false) != nullptr || solver.IsEffectivelyInSolver(pair);
}

// Works in two stages: kinds judged by the added flag are answered first, then the rest need a
// solver to look things up in.
bool ConfigureFoundData::IsEffectivelyInSolver(Solver* solver) const {
  switch (m_type) {
    case ConfigureFoundDataTypeFeature:
    case ConfigureFoundDataTypeRelation:
    case ConfigureFoundDataTypeVirtualVertex:
    case ConfigureFoundDataTypeRPFUnder:
    case ConfigureFoundDataTypeEquivalenceClass:
    case ConfigureFoundDataTypeScaledEdgeOrVertex:
      // Returned before the null test below, so a relation datum marked as added counts as held
      // even when no solver is passed.
      return m_wasAddedToSolver;
    default:
      break;
  }
  // From here on the answer depends on the solver's contents, so without a solver nothing can be
  // held.
  if (solver == nullptr) return false;
  switch (m_type) {
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset: {
      std::vector<int32_t> faces;
      m_offsetData.GetAllFaces(faces);
      // One held face is enough: with faces 5, 6 and 7 of which the solver holds 7, the third test
      // returns true. An empty face list gives false.
      for (int32_t face : faces)
        if (SolverHoldsFace(*solver, face)) return true;
      return false;
    }
    case ConfigureFoundDataTypeCoplaxisPlane: {
      // Whether or not the plane was ever added: its relations decide.
      auto* plane = dynamic_cast<CoplaxisPlane*>(m_object);
      // The cast yields null for a missing object or one of another class. Without a plane
      // reference there are no relations to go by, so the answer is no.
      if (plane == nullptr || plane->GetPlaneReference() == nullptr) return false;
      std::vector<Relation*> relations;
      plane->GetPlaneReference()->GetRelations(relations);
      // The first relation with bonds in the solver settles it; a plane without relations is not
      // held.
      for (Relation* relation : relations)
        if (solver->GetRelationBonds(relation) != nullptr) return true;
      return false;
    }
    case ConfigureFoundDataTypeChamferChain:
      // Goes chamfer by chamfer with a fresh list of flat unders, and a single under held by the
      // solver makes the whole chain count as held.
      for (const ChamferDataUnit& chamfer : m_chamferChainData) {
        std::vector<int32_t> unders;
        chamfer.GetFlatUnders(unders);
        for (int32_t under : unders)
          if (SolverHoldsFace(*solver, under)) return true;
      }
      return false;
    default:
      // Reached by kinds named in neither switch, such as pattern, and only with a solver: for a
      // null one the function has already returned false.
      Assertions::Check(false, "a found datum of a kind the solver holds no test for");
      return false;
  }
}

// The return value tells whether the question was answered and the out parameter holds the answer,
// so a caller has to look at both.
bool ConfigureFoundData::IsConfigured(Solver& solver, bool& configured) const {
  // Keeps the solver from being asked about something it does not hold. A feature datum whose
  // added flag is false gives configured = false and returns true.
  if (!IsEffectivelyInSolver(&solver)) {
    configured = false;
    return true;
  }
  switch (m_type) {
    case ConfigureFoundDataTypeFeature:
      // A feature is looked up by its tag, together with the entities recorded for its callback,
      // and not through m_object.
      return solver.IsFeatureConfigured(m_entityTag, configured, m_entitiesUsedInFeatureCallback);
    case ConfigureFoundDataTypeRelation:
      // The cast gives back the static type that selects the solver's overload for relations; the
      // virtual-vertex and equivalence-class cases do the same.
      return solver.IsConfigured(dynamic_cast<Relation*>(m_object), configured);
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset:
      // Shell and offset share this test because both keep their faces in m_offsetData.
      return solver.IsConfigured(m_offsetData, configured);
    case ConfigureFoundDataTypeVirtualVertex:
      return solver.IsConfigured(dynamic_cast<VirtualVertex*>(m_object), configured);
    case ConfigureFoundDataTypeEquivalenceClass:
      return solver.IsConfigured(dynamic_cast<EquivalenceClass*>(m_object), configured);
    case ConfigureFoundDataTypeChamferChain:
      return solver.IsConfigured(m_chamferChainData, configured);
    default:
      // Set before the check so that the caller's variable holds a definite value. Kinds that can
      // be held yet have no case above come here: RPF under, scaled edge or vertex, and coplaxis
      // plane.
      configured = false;
      Assertions::Check(false, "a found datum of a kind the solver has no configured test for");
      return false;
  }
}

}  // namespace ZEMUNIT015
