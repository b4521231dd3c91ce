// Section clusters in the solver: a section entity held on its section plane and on the source
// entities it was cut from, with the analytic sources' centres, axes and spine planes held to
// the plane; a cluster on general geometry moves as one rigid group.
#include <lithocore/lx.h>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/SectionClusterData.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Builds section clusters in the solver. AddSectionCluster sends an edge on general geometry to
// AddRigidSectionCluster, which joins the section plane to a rigid group's set, and other entities
// to AddSectionConstraints, which bonds the section entity to the plane and its sources and then
// binds the analytic sources' centres and axes. Geometry that cannot be made goes through
// Unsupported, so the interaction's options decide whether that fails the call. Added clusters are
// recorded in m_sectionClusterData, where GetSectionClusterData looks them up by section, cut
// instance and entity.
bool ChecksUnsupportedGeometry(Interaction* interaction) {
  const ConfigureOptions* options =
      interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
  return options != nullptr && options->GetUnsupportedGeometryChecking();
}

// Geometry that cannot be represented: false with the code when the options ask for it.
bool Unsupported(Interaction* interaction, ZEM::ResultType* result) {
  // With checking off the answer is true and the result is left untouched, so callers carry on
  // without the geometry.
  if (!ChecksUnsupportedGeometry(interaction)) return true;
  if (result != nullptr) *result = ZEM::ResultTypeUnsupportedGeometry;
  return false;
}

const Xform& FrameOf(Instance* instance) {
  return instance != nullptr ? instance->GetXform() : Xform::Identity();
}

}  // namespace

// One general source is enough to make the whole cluster general. The entity's own curve is tested
// first, so that case needs no section.
bool Solver::IsGeneralSectionCluster(int32_t entity, Section* section) {
  if (Geometry::IsGeneralCurveClassEntity(entity)) return true;
  if (section == nullptr) return false;
  std::vector<int32_t> sources;
  section->GetSourceEntities(entity, sources);
  for (int32_t source : sources)
    if (Geometry::IsGeneralGeomClassEntity(source)) return true;
  return false;
}

bool Solver::GetRigidClusterReferences(
    Interaction* interaction, int32_t entity, Instance* cutInstance, Section* section,
    std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>>& references,
    std::vector<RefDefPair>* list) {
  // The section entity, its sources and their blends' unders move as one; the plane is listed.
  SectionEntityMap collected;
  // Gathering into locals keeps the caller's vectors unchanged when the lookup fails; on success
  // both are appended to, not replaced.
  std::vector<RefDefPair> planes;
  if (section == nullptr ||
      !GetRefDefPairsForSectionEdge(interaction, entity, cutInstance, section, &collected, &planes))
    return false;
  references.insert(references.end(), collected.begin(), collected.end());
  if (list != nullptr) list->insert(list->end(), planes.begin(), planes.end());
  return true;
}

bool Solver::AddSectionCluster(Interaction* interaction, const SectionClusterData& data,
                               ZEM::ResultType* result) {
  Section* section = data.GetSection();
  if (interaction == nullptr || section == nullptr) return true;
  const int32_t entity = data.GetEntity();
  Instance* cut = data.GetCutInstance();
  bool added = false;
  // The section entity stands under the section's instance, while its sources stand under the cut
  // instance. In the constraint branch, sources 7 and 9 therefore give three pairs.
  std::vector<RefDefPair> pairs{RefDefPair(entity, section->GetSectionInstance(cut))};
  // Both tests must hold: a section entity that is not an edge takes the constraint path even with
  // general sources, which AddSectionConstraints handles one by one.
  if (interaction->GetLXUtils().EntityIsEdge(entity) && IsGeneralSectionCluster(entity, section)) {
    added = AddRigidSectionCluster(interaction, data, result);
    std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> references;
    // The rigid path keeps its references to itself, so they are gathered again here for the
    // record.
    if (added && GetRigidClusterReferences(interaction, entity, cut, section, references, nullptr))
      for (const auto& [pair, behaviour] : references) pairs.push_back(pair);
  } else {
    // This exit records nothing, even when it answers true.
    if (!AddToBodyStarMap(interaction, entity)) return Unsupported(interaction, result);
    added = AddSectionConstraints(interaction, data, result);
    std::vector<int32_t> sources;
    section->GetSourceEntities(cut, entity, sources);
    for (int32_t source : sources) pairs.emplace_back(source, cut);
  }
  // Adding the same cluster again replaces its earlier list.
  if (added) m_sectionClusterData[{section, cut, entity}] = pairs;
  return added;
}

// The pointer leads into the map, so adding the same cluster again changes what it shows. Null
// means the cluster was not recorded.
const std::vector<RefDefPair>* Solver::GetSectionClusterData(
    const SectionClusterData& cluster) const {
  auto found = m_sectionClusterData.find(
      {cluster.GetSection(), cluster.GetCutInstance(), cluster.GetEntity()});
  return found != m_sectionClusterData.end() ? &found->second : nullptr;
}

bool Solver::AddRigidSectionCluster(Interaction* interaction, const SectionClusterData& data,
                                    ZEM::ResultType* result) {
  Section* section = data.GetSection();
  if (interaction == nullptr || section == nullptr) return true;
  if (!IsGeneralSectionCluster(data.GetEntity(), section)) return true;
  std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> references;
  // A failed lookup leaves the group null, which then fails the shared check below along with a
  // missing plane or set.
  RigidGroup* group = nullptr;
  if (GetRigidClusterReferences(interaction, data.GetEntity(), data.GetCutInstance(), section,
                                references, nullptr))
    group = MakeRigidGroupFromRefDefPairs(interaction, references, nullptr);
  Reference* plane = section->GetSectionPlane();
  Geometry* planeGeometry = plane != nullptr ? GetOrMakeGeometry(plane) : nullptr;
  Set* set = group != nullptr ? group->GetGlobalSet() : nullptr;
  // The order matters: the plane is put into the QSM only once both it and the group's set are
  // known to exist.
  if (planeGeometry == nullptr || set == nullptr || !planeGeometry->AddToQSM())
    return Unsupported(interaction, result);
  // Sharing the group's global set ties the plane to the cluster without a bond between them.
  UnionGeometryWithSet(set, planeGeometry);
  return true;
}

bool Solver::AddSectionConstraints(Interaction* interaction, const SectionClusterData& data,
                                   ZEM::ResultType* result) {
  Section* section = data.GetSection();
  Instance* cut = data.GetCutInstance();
  if (interaction == nullptr || section == nullptr) return true;
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t entity = data.GetEntity();
  const bool entityIsEdge = lx.EntityIsEdge(entity);
  Geometry* sectionGeometry =
      GetOrMakeGeometry(RefDefPair(entity, section->GetSectionInstance(cut)), true, false);
  // The same entity under the cut instance is the bonding end for general sources. It may be null
  // here, as only those sources need it, and the loop checks it for them.
  Geometry* cutGeometry = GetOrMakeGeometry(RefDefPair(entity, cut), true, false);
  Reference* planeReference = section->GetSectionPlane();
  Geometry* plane = planeReference != nullptr ? GetOrMakeGeometry(planeReference) : nullptr;
  if (sectionGeometry == nullptr || plane == nullptr) return Unsupported(interaction, result);
  // Looking for an existing bond first lets the cluster be added again without doubling the
  // coincidence.
  if (!AlreadyHasBondBetween(sectionGeometry, plane, DimSysDTypeCoincident)) {
    if (TypedBond* bond = TypedBond::Create(GetDimSys(), DimSysDTypeCoincident, sectionGeometry,
                                            plane, 0.0, nullptr)) {
      bond->SetInfoString("section entity to section plane coincidence");
      AddBondToQSM(bond);
    }
  }

  std::vector<int32_t> sources;
  section->GetSourceEntities(cut, entity, sources);
  // The face stays first and the matching wires follow it: a face with four wire edges, one of
  // them on the entity's geometry, gives two sources.
  if (sources.size() == 1 && lx.EntityAskClass(sources.front()) == LX_CLASS_face) {
    // A single face source: its wire edges on the section entity's geometry are sources too.
    const int32_t face = sources.front();
    std::vector<int32_t> wires;
    lx.FaceAskWireEdges(face, wires);
    for (int32_t wire : wires)
      if (lx.EntityGeometryIsCoincident(wire, entity)) sources.push_back(wire);
  }

  bool answer = true;
  // A failure ends the loop at its condition. When Unsupported answers true, only the current
  // source is skipped and the next one is tried.
  for (size_t i = 0; i < sources.size() && answer; ++i) {
    const int32_t source = sources[i];
    const RefDefPair sourcePair(source, cut);
    // The around-spine type needs all three: an edge, a torus source, and the torus axis on the
    // section plane. Other cases use plain coincidence.
    const bool aroundSpine = entityIsEdge && lx.EntityAskGeometryClass(source) == LX_CLASS_torus &&
                             section->IsTheAxisOnSectionPlane(source, FrameOf(cut));
    const DimSysDType type = aroundSpine ? DimSysDTypeCoincidentAroundSpine : DimSysDTypeCoincident;
    // Modelling is the fallback, the entity's own behaviour comes next, and a reference already in
    // the interaction's map overrides both.
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    if (!Reference::FindBehaviourForEntity(interaction, source, behaviour))
      behaviour = ZEM::ReferenceBehaviourModelling;
    if (Reference* kept = interaction->FindInReferenceMap(source, cut))
      behaviour = kept->GetBehaviour();
    const bool general = Geometry::IsGeneralGeomClassEntity(source);
    Geometry* sourceGeometry = GetOrMakeGeometry(sourcePair, true, false);
    // A general source with no geometry under the cut instance is tried once more without an
    // instance.
    if (general && sourceGeometry == nullptr)
      sourceGeometry = GetOrMakeGeometry(RefDefPair(source, nullptr), true, false);
    // A general source is bonded from the cut geometry, the others from the section geometry.
    GeometryBase* from = general ? static_cast<GeometryBase*>(cutGeometry) : sectionGeometry;
    if (sourceGeometry == nullptr || from == nullptr) {
      answer = Unsupported(interaction, result);
      continue;
    }
    if (!AlreadyHasBondBetween(from, sourceGeometry, type)) {
      Vec help;
      // For a general source the check above has already proved the cut geometry non-null, so its
      // location can be asked for as the help point.
      const bool hasHelp = general && cutGeometry->GetLocation(help, true);
      TypedBond* bond = TypedBond::Create(GetDimSys(), type, from, sourceGeometry, 0.0,
                                          hasHelp ? &help : nullptr);
      if (bond != nullptr) {
        bond->SetInfoString("section entity to source entity coincidence");
        AddBondToQSM(bond);
      }
      // A bond counts only once it has a QSM node, so this test must follow AddBondToQSM.
      if (bond == nullptr || bond->GetQSMNode() == nullptr) {
        answer = Unsupported(interaction, result);
        continue;
      }
    }
    if (general) {
      // What moves with a general source moves as one, the cut geometry with it.
      std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> references;
      if (!GetRigidClusterReferences(interaction, entity, cut, section, references, nullptr)) {
        answer = Unsupported(interaction, result);
        continue;
      }
      // No group here is not a failure; the source keeps its bond and the loop goes on.
      if (RigidGroup* group = MakeRigidGroupFromRefDefPairs(interaction, references, nullptr)) {
        Set* bodySet = group->GetBodyLevelSet(cut);
        // If the cut geometry is already in another set, that whole set is merged so its other
        // members come along; otherwise the geometry alone is joined.
        Set* earlier = cutGeometry->GetSet();
        if (bodySet != nullptr && earlier != nullptr && earlier != bodySet)
          UnionSets(bodySet, earlier);
        else if (bodySet != nullptr)
          UnionGeometryWithSet(bodySet, cutGeometry);
      }
    }
    const ZEMBody body = interaction->GetParentBody(ZEMBody::FromEntity(source), nullptr);
    // The body star gets the source under the cut instance, even when its geometry was found
    // without one.
    if (BodyStar* star = GetBodyStar(body))
      star->AddReference(sourcePair, behaviour, GeometrySubtypeNone);
  }
  // The centre and axis bonds are added only when no source has failed, and they cannot change the
  // answer.
  if (answer) AddAnalyticSectionConstraints(data);
  return answer;
}

// Nothing is reported from here: a missing plane or construction just leaves its bond out.
void Solver::AddAnalyticSectionConstraints(const SectionClusterData& data) {
  Section* section = data.GetSection();
  Reference* planeReference = section != nullptr ? section->GetSectionPlane() : nullptr;
  Geometry* plane = planeReference != nullptr ? GetOrMakeGeometry(planeReference) : nullptr;
  if (plane == nullptr) return;
  Instance* cut = data.GetCutInstance();
  const Xform frame = FrameOf(cut);
  LXUtils lx;
  // The source's construction geometry of the subtype bound to the plane, once per type.
  auto bind = [&](int32_t source, GeometrySubtype subtype, DimSysDType type, const char* label) {
    std::vector<GeometryBase*> made;
    const RefDefPair pair(source, cut);
    if (!GetOrMakeConstructionGeometry(subtype, pair, made)) return;
    GeometryBase* construction = GetConstructionGeometry(pair, subtype);
    // The check is by type, so a construction bonded to the plane in one way can still get a bond
    // of another type.
    if (construction == nullptr || AlreadyHasBondBetween(construction, plane, type)) return;
    if (TypedBond* bond = TypedBond::Create(GetDimSys(), type, construction, plane, 0.0, nullptr)) {
      bond->SetInfoString(label);
      AddBondToQSM(bond);
    }
  };
  std::vector<int32_t> sources;
  section->GetSourceEntities(cut, data.GetEntity(), sources);
  for (int32_t source : sources) {
    const int32_t geometryClass = lx.EntityAskGeometryClass(source);
    // A sphere has a centre to hold but no axis, so it is finished here.
    if (geometryClass == LX_CLASS_sphere) {
      if (section->IsCentreOnSectionPlane(source, frame))
        bind(source, GeometrySubtypeCentre, DimSysDTypeCoincident,
             "source entity centre to section plane constraint");
      continue;
    }
    if (geometryClass != LX_CLASS_cyl && geometryClass != LX_CLASS_cone &&
        geometryClass != LX_CLASS_torus)
      continue;
    // An axis lying on the plane is also parallel to it, so the stronger coincident case must be
    // tested first.
    if (section->IsTheAxisOnSectionPlane(source, frame))
      bind(source, GeometrySubtypeAxis, DimSysDTypeCoincident,
           "source entity axis to section plane constraint");
    else if (section->IsTheAxisParallelToSectionPlane(source, frame))
      bind(source, GeometrySubtypeAxis, DimSysDTypeParallel,
           "source entity axis to section plane constraint");
    // Tested apart from the axis: a torus whose spine plane is the section plane has its axis at
    // right angles to it, so its centre is held instead.
    if (geometryClass == LX_CLASS_torus &&
        section->IsTorusSpinePlaneCoincidentToSectionPlane(source, frame))
      bind(source, GeometrySubtypeCentre, DimSysDTypeCoincident,
           "source entity(torus) spine plane to section plane constraint");
  }
}

}  // namespace ZEMUNIT015
