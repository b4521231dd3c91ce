// Structural decisions that rest on the entity purity tests: thickness faces held rigid to their
// plate, dependent blends and chamfers, layer-side face lists, coordinate systems and features.
#include <set>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The found datum whose entity record holds the entity: the coincident-under record, else the
// coincident-control one; null when none.
const ConfigureFoundData* FoundDataOfEntity(const ConfigureFoundDataArray& array, int entity) {
  for (const std::map<int32_t, int>* index :
       {&array.GetCoincidentUnderIndex(), &array.GetCoincidentControlIndex()}) {
    const auto found = index->find(entity);
    // A position that is negative or past the end of the data counts as no hit, and the search
    // goes on to the second index. The returned pointer reaches into the array's vector, so it
    // holds only while that vector is unchanged.
    if (found != index->end() && found->second >= 0 &&
        found->second < static_cast<int>(array.GetDataVector().size()))
      return &array.GetDataVector()[found->second];
  }
  return nullptr;
}

}  // namespace

// Returns false when a test does not apply to some face, and rigidity is then left as the caller
// had it. An empty list passes both loops and gives ThicknessFacesRigid.
bool PurityManager::DetermineThicknessFacesRigidity(const std::vector<int>& faces, int plate,
                                                    ThicknessFacesRigidity& rigidity) {
  bool rigid = true;
  for (size_t i = 0; i < faces.size() && rigid; ++i)
    if (!IsThicknessFaceRigid(faces[i], plate, false, rigid)) return false;
  if (!rigid) {
    rigidity = ThicknessFacesNotRigid;
    return true;
  }
  // The second pass repeats the purity test with the strict flag on, where IsThicknessFaceRigid
  // used it off. A face can therefore pass the first loop and still be impure here.
  bool allPure = true;
  for (size_t i = 0; i < faces.size() && allPure; ++i) {
    bool impure = false;
    if (!EntityIsImpure(faces[i], impure, plate, true, true, true, false)) {
      Assertions::Check(false, "PurityManager::DetermineThicknessFacesRigidity",
                        "the purity test does not apply to a thickness face");
      return false;
    }
    allPure = !impure;
  }
  if (allPure) {
    rigidity = ThicknessFacesRigid;
    // One plate-width face is enough to defer the whole list: with three pure faces of which the
    // second is such a face, the result is deferred and the third is not asked about.
    for (size_t i = 0; i < faces.size() && rigidity == ThicknessFacesRigid; ++i)
      if (m_manager->IsPlateWidthThicknessFace(faces[i])) rigidity = ThicknessFacesRigidityDeferred;
    return true;
  }
  // Reached when some face failed the strict test, so plain rigid is no longer possible: the list
  // is either not rigid or deferred.
  rigidity = m_manager->ExcludeThicknessFacesBecauseCPFUnder(faces)
                 ? ThicknessFacesNotRigid
                 : ThicknessFacesRigidityDeferred;
  return true;
}

// The return value tells whether the question could be decided; the verdict is in rigid. That
// argument is read as well as written: it must be true on entry, since false skips the tests and
// stays false. With nested set, the coincident entities are not followed, which stops two faces in
// one record from calling each other without end.
bool PurityManager::IsThicknessFaceRigid(int face, int plate, bool nested, bool& rigid) {
  bool decided = true;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, face, references, true);
  // Only the first reference found is looked at; a positioning one rules out rigidity before any
  // purity test.
  if (!references.empty() && references.front() != nullptr &&
      references.front()->GetBehaviour() == ZEM::ReferenceBehaviourPositioning)
    rigid = false;
  if (rigid) {
    bool impure = false;
    // Passing the plate lets a face of that same plate through the plate rule in
    // IsPureZEMEntityFeatureCheck, which would otherwise reject it unless it is a corner face.
    decided = EntityIsImpure(face, impure, plate, true, true, false, false);
    rigid = !impure;
    if (decided) {
      rigid = rigid && !m_manager->IsInitialSeedEntity(face);
      rigid = rigid && CountFacePatternsOfEntity(m_interaction, face) == 0;
      rigid = rigid && CountMirrorsOfEntity(m_interaction, face) == 0;
      if (rigid && m_interaction->TopolGetComplexFeature(face) != 0 &&
          m_interaction->TopolIsRemainVariational(face))
        rigid = false;
    }
  }
  // When the purity test did not apply, impure is still false and rigid reads true, so decided has
  // to be checked as well.
  if (rigid && decided) {
    if (m_interaction->EntityIsBlend(face)) {
      rigid = false;
    } else {
      rigid = true;
      std::vector<int32_t> blends;
      if (m_interaction->EntityGetDependentBlends(face, blends)) {
        for (size_t i = 0; i < blends.size() && decided; ++i) {
          // The blend's impurity leaves the face's verdict alone.
          decided = EntityIsImpure(blends[i], rigid, plate, true, true, false, false);
          rigid = true;
        }
      }
    }
  } else {
    rigid = false;
  }
  if (decided && rigid && !nested) {
    if (const ConfigureFoundData* datum = FoundDataOfEntity(m_manager->GetFoundData(), face)) {
      // A local copy of the list, so the loop does not read the datum again while the recursive
      // tests run.
      const std::vector<int32_t> entities = datum->GetEntityData();
      for (size_t i = 0; i < entities.size() && decided && rigid; ++i) {
        const int32_t other = entities[i];
        if (other == face) continue;
        if (m_interaction->FaceIsThicknessFace(other)) {
          // Another thickness face is judged against its own plate, and its verdict becomes this
          // face's verdict. For example, with faces 5 and 8 in one record, testing 5 also tests 8
          // with nested set, and 8 does not turn back to 5.
          decided = IsThicknessFaceRigid(other, m_interaction->FaceGetPlate(other), true, rigid);
        } else {
          // For other entities only the return value counts: rigid merely receives the impurity
          // and is set back to true, so that the loop goes on.
          decided = EntityIsImpure(other, rigid, 0, true, true, false, false);
          rigid = true;
        }
      }
    }
  }
  return decided;
}

// IsReblend fills radius before the purity tests run, so a written radius does not mean that the
// blend is pure.
bool PurityManager::IsPureDependentBlend(int blend, double* radius) {
  std::vector<int> unders;
  if (!m_manager->IsReblend(blend, radius, &unders)) return false;
  if (!IsPureZEMEntity(blend, false, nullptr, true, 0, true, false, true)) return false;
  OperationsManager* operations = m_manager->GetOperationsManager();
  // With no operations manager there is no seed or offset change to check, and the purity verdict
  // stands.
  if (operations == nullptr) return true;
  if (operations->IsEntityASeedOfTypeTen(blend)) return false;
  // A blend in a changing offset relation is accepted only if each face under it is in one too.
  // With unders 12 and 15 and only 12 changing, the result is false.
  if (operations->IsEntityInOffsetRelationBeingChanged(blend))
    for (int under : unders)
      if (!operations->IsEntityInOffsetRelationBeingChanged(under)) return false;
  return true;
}

bool PurityManager::IsPureDependentChamfer(int chamfer) {
  if (!m_interaction->EntityIsChamfer(chamfer, nullptr) ||
      !IsPureZEMEntity(chamfer, true, nullptr, true, 0, true, true, true))
    return false;
  // Stays zero unless an offset configuration is found below; zero means that the chamfer's own
  // purity decides.
  int32_t reference = 0;
  if (m_interaction->IsSupportingOffsetChamferConstructions() &&
      m_interaction->IsProfileOrSketchEntity(chamfer)) {
    EntityIdentifyChamfersOptions options =
        m_interaction->GetDefaultEntityIdentifyChamfersOptions();
    std::vector<std::vector<ChamferDataUnit>> chains;
    const uint64_t found =
        m_interaction->EntityIdentifyChamfers({chamfer}, static_cast<ZEM::ChamferIdentifyType>(1),
                                              options, nullptr, &chains, nullptr);
    // The configuration is read only when the result is one chain holding one chamfer, so an
    // ambiguous identification adds no second entity to test.
    if (found == 1 && chains.size() == 1 && chains.front().size() == 1 &&
        chains.front().front().GetOffsetChamferConfiguration() !=
            ChamferDataUnit::OffsetChamferConfigurationNone) {
      ChamferDataUnit::OffsetChamferConfigurationType type =
          ChamferDataUnit::OffsetChamferConfigurationNone;
      chains.front().front().GetOffsetChamferConfigurationData(type, reference, nullptr);
    }
  }
  if (reference == 0) return true;
  return IsPureZEMEntity(reference, true, nullptr, true, 0, true, true, true);
}

bool PurityManager::ShouldAddDependentChamfer(ChamferDataUnit* chamfer) {
  if (chamfer == nullptr) return false;
  const int32_t face = chamfer->GetChamferEntity();
  const auto pure = [this](int32_t entity) {
    // The return value is ignored. EntityIsImpure clears impure before it can fail, so an entity
    // the test does not apply to counts as pure here.
    bool impure = false;
    EntityIsImpure(entity, impure, 0, true, true, true, true);
    return !impure;
  };
  const ChamferDataUnit::OffsetChamferConfigurationType kind =
      chamfer->GetOffsetChamferConfiguration();
  if (!m_interaction->IsSupportingOffsetChamferConstructions() ||
      kind == ChamferDataUnit::OffsetChamferConfigurationNone)
    return pure(face);
  // Configurations other than none, first and second are accepted without a purity test.
  if (kind != ChamferDataUnit::OffsetChamferConfigurationFirst &&
      kind != ChamferDataUnit::OffsetChamferConfigurationSecond)
    return true;
  ChamferDataUnit::OffsetChamferConfigurationType type = ChamferDataUnit::OffsetChamferConfigurationNone;
  int32_t other = 0;
  chamfer->GetOffsetChamferConfigurationData(type, other, nullptr);
  Assertions::Check(type == kind, "PurityManager::ShouldAddDependentChamfer",
                    "the offset-chamfer configuration does not read back");
  if (kind == ChamferDataUnit::OffsetChamferConfigurationFirst) return false;
  // Only the second configuration gets here, and it needs both the chamfer face and the entity it
  // is offset from to be pure.
  return pure(face) && pure(other);
}

bool PurityManager::AreFaceListsPure(int, const std::vector<int>* first,
                                     const std::vector<int>* second) {
  static const std::vector<int> none;
  if (AreFacesAndBoundariesPureOnSide(second != nullptr ? *second : none, 2)) return false;
  return AreFacesAndBoundariesPureOnSide(first != nullptr ? *first : none, 1);
}

// Uses the object check directly, so the feature, plate, profile and slot rules of IsPureZEMEntity
// are not applied. All faces are checked before any boundary is gathered; an empty list passes.
bool PurityManager::AreFacesAndBoundariesPureOnSide(const std::vector<int>& faces, int side) {
  for (int face : faces)
    if (!IsPureZEMEntityObjectCheck(face, false, nullptr, false, false, side)) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::set<int32_t> met;
  for (int face : faces) {
    std::vector<int32_t> boundary;
    lx.FaceAskEdgesAndVertices(face, boundary);
    // Neighbouring faces share edges and vertices, so met keeps each from being checked twice;
    // zero tags are skipped.
    for (int32_t entity : boundary)
      if (entity != 0 && met.insert(entity).second &&
          !IsPureZEMEntityObjectCheck(entity, false, nullptr, false, false, side))
        return false;
  }
  return true;
}

bool PurityManager::IsPureCoordinateSystem(CoordinateSystem* system) {
  if (system == nullptr) return true;
  std::vector<int32_t> entities;
  system->AppendReferenceEntities(entities);
  // The system is handed over as an owner to skip, so that its own hold on its reference entities
  // does not count against it.
  OwnerSet skip;
  skip.insert(system);
  for (int32_t entity : entities)
    if (m_manager->IsInitialSeedEntity(entity) ||
        !IsPureZEMEntityObjectCheck(entity, false, &skip, false, true, 0))
      return false;
  return true;
}

// Goes from the cheapest evidence to the widest: the coordinate system, then the faces, then their
// edges and vertices. A feature with neither parameters nor a coordinate system has no faces to
// test and is reported as not impure.
bool PurityManager::IsImpureFeature(int feature) {
  CoordinateSystem* system = m_interaction->FindCoordinateSystem(feature, nullptr);
  if (system != nullptr && !IsPureCoordinateSystem(system)) return true;
  std::vector<int32_t> faces;
  if (FeatureMultipleBodyParameters* params =
          m_interaction->GetFeatureMultipleBodyParameters(feature)) {
    std::vector<int32_t> values;
    KWMUtils::FeatAskTopols(feature, *params, faces, values);
  }
  if (system != nullptr) system->AppendAuxiliaryBodyFaces(faces);
  const auto impure = [this](int32_t entity) {
    return m_manager->IsInitialSeedEntity(entity) ||
           !IsPureZEMEntityObjectCheck(entity, false, nullptr, false, true, 0);
  };
  for (int32_t face : faces)
    if (impure(face)) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::set<int32_t> met;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    for (int32_t edge : edges)
      if (edge != 0 && met.insert(edge).second && impure(edge)) return true;
    std::vector<int32_t> vertices;
    lx.FaceAskVertices(face, vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0 && met.insert(vertex).second && impure(vertex)) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
