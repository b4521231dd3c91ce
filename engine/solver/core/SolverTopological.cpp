// Entities that share topology stay coincident with the first of them; features' coincident
// unders and control sets stay together; a single entity is held where it is.
#include "configure/base/ConfigureOptions.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Written when an entity's geometry cannot be represented and the options ask to be told.
constexpr ZEM::ResultType kResultTopologicalGeometryUnsupported =
    ZEM::ResultTypeUnrepresentedGeometry;
constexpr double kPerpendicularTolerance = 1e-11;

// Missing options count as checking switched off.
bool ChecksUnsupportedGeometry(Interaction* interaction) {
  const ConfigureOptions* options = interaction->GetConfigureOptions();
  return options != nullptr && options->GetUnsupportedGeometryChecking();
}

// The answer for an entity whose geometry cannot be represented: left out unless the options
// ask for the code.
bool UnsupportedGeometry(Interaction* interaction, ZEM::ResultType* result) {
  // True means carry on without this entity, and the result code is left as it was. Only the false
  // answer comes with a code, and only if the caller passed somewhere to put it.
  if (!ChecksUnsupportedGeometry(interaction)) return true;
  if (result != nullptr) *result = kResultTopologicalGeometryUnsupported;
  return false;
}

// A circle meeting a torus around its spine: the circle's axis is perpendicular to the torus's.
bool IsCircleAroundTorusSpine(LXUtils& lx, int32_t circle, int32_t torus) {
  Dir circleAxis;
  Dir torusAxis;
  // The axes are compared only after both class tests pass, since another class need not fill them
  // in. The order of the arguments matters: a torus given first and a circle second answers false.
  if (lx.GetAnalyticData(circle, nullptr, nullptr, nullptr, &circleAxis, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != LX_CLASS_circle)
    return false;
  if (lx.GetAnalyticData(torus, nullptr, nullptr, nullptr, &torusAxis, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_torus)
    return false;
  return Dir::IsPerpendicular(circleAxis, torusAxis, kPerpendicularTolerance);
}

}  // namespace

// Ties are made as a star around the first entity: for 5, 8 and 9 the pairs are 5-8 and 5-9, never
// 8-9. The loop stops at the first false answer, and bonds made before it stay in place. A list of
// one only gets its geometry looked up or added and answers true even when none could be had.
bool Solver::AddTopological(const std::vector<int>& entities, Interaction* interaction,
                            ZEM::ResultType* result, std::string label) {
  if (entities.empty()) return true;
  const int first = entities.front();
  const RefDefPair firstPair(first, nullptr);
  Geometry* firstGeometry = FindGeometry(firstPair, false);
  if (firstGeometry == nullptr) {
    // The lookup is repeated because adding to the body star map gives no geometry back here.
    AddToBodyStarMap(interaction, first);
    firstGeometry = FindGeometry(firstPair, false);
  }
  if (entities.size() < 2) return true;
  LXUtils& lx = interaction->GetLXUtils();
  bool answer = true;
  for (size_t i = 1; i < entities.size() && answer; ++i) {
    // Without a first geometry there is nothing to bond to. With checking off, every remaining
    // entity is passed over and the answer is true; with checking on, the first pass sets the code
    // and ends the loop.
    if (firstGeometry == nullptr) {
      answer = UnsupportedGeometry(interaction, result);
      continue;
    }
    const DimSysDType type = IsCircleAroundTorusSpine(lx, first, entities[i])
                                 ? DimSysDTypeCoincidentAroundSpine
                                 : DimSysDTypeCoincident;
    answer = AddTopologicalCoincidence(interaction, firstGeometry, entities[i], type, result,
                                       label);
  }
  return answer;
}

// Finds or makes the geometry of the entity, then bonds it to the first. True covers both a bond
// made and an entity left out, so callers can't read from it that a bond exists.
bool Solver::AddTopologicalCoincidence(Interaction* interaction, GeometryBase* first, int entity,
                                       DimSysDType type, ZEM::ResultType* result,
                                       std::string label) {
  GeometryBase* other = nullptr;
  if (IsHeightLockedBcurve(entity)) {
    SolverHeightLockedBcurve* curve = GetOrMakeSolverHeightLockedBcurve(entity);
    if (curve == nullptr) return true;
    auto* vertex = dynamic_cast<Geometry*>(first);
    // A height-locked curve takes part through a control point kept for the first geometry's
    // entity tag, not through the curve itself. If the first is not a Geometry it has no such tag,
    // other stays null, and the unsupported answer below applies.
    if (vertex != nullptr) other = curve->GetOrMakeVertexControlPointGeom(vertex->GetEntityTag());
  } else {
    const RefDefPair pair(entity, nullptr);
    other = FindGeometry(pair, false);
    if (other == nullptr) {
      auto* model = dynamic_cast<Geometry*>(first);
      const bool firstIsVertex =
          model != nullptr && interaction->GetLXUtils().EntityIsVertex(model->GetEntityTag());
      // Only a plain coincidence with a vertex takes this route for general geometry classes;
      // other combinations go through the body star map and may still end without geometry.
      if (firstIsVertex && type == DimSysDTypeCoincident &&
          Geometry::IsGeneralGeomClassEntity(entity)) {
        other = GetOrMakeGeometry(pair, true, true);
      } else {
        AddToBodyStarMap(interaction, entity);
        other = FindGeometry(pair, false);
      }
    }
  }
  if (other == nullptr) return UnsupportedGeometry(interaction, result);
  TypedBond* bond = TypedBond::Create(GetDimSys(), type, first, other, 0.0, nullptr);
  // A bond that could not be created is not reported as a failure, so the caller's loop goes on to
  // the next entity.
  if (bond == nullptr) return true;
  bond->SetInfoString(label);
  AddBondToQSM(bond);
  DimSysGType otherType = DimSysGTypePoint;
  // The order of the tests matters: otherType is compared only after GetGType has succeeded, so
  // its starting value never decides. The help parameter is fixed only for a spline curve.
  if (TypedBond::DoesGeometryRequireRequireHelpDataForBond(other, type, first) &&
      other->GetGType(otherType) && otherType == DimSysGTypeSplineCurve)
    bond->FixHelpParam(1);
  return true;
}

void Solver::AddCoincidentFaces(const std::vector<int>& faces, Interaction* interaction,
                                std::string label) {
  if (faces.empty()) return;
  // The first face alone decides for the whole list between coincidences and one rigid group. The
  // coincidence route gets no result pointer and its answer is dropped, so callers hear of no
  // failure.
  if (FindConstrainableGeomClassFromEntity(interaction, faces.front(), nullptr, nullptr))
    AddTopological(faces, interaction, nullptr, std::move(label));
  else
    MakeRigidGroup(interaction, faces, nullptr);
}

void Solver::AddFixedEntity(int entity, Interaction* interaction) {
  (void)interaction;
  Geometry* geometry = GetOrMakeGeometry(RefDefPair(entity, nullptr), true, false);
  if (geometry == nullptr) return;
  geometry->AddToQSM();
  // The node is put into the dimension system before it is fixed. An entity for which no geometry
  // can be made is left free without notice.
  geometry->Fix(true);
}

}  // namespace ZEMUNIT015
