// Thickness faces and wrap cuts met by the second configure: whether a plate's thickness faces
// stay rigid to it, and the checks, found data and rules of a wrap cut across bends.
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

// Stands for no decision yet. It is compared against below to see whether an earlier step has
// answered, and a value still undecided at the end falls into the default branch of the switch.
constexpr ThicknessFacesRigidity kRigidityUndecided = static_cast<ThicknessFacesRigidity>(0);
// The cluster of a wrap cut's do-not-move connector rule; the class has no text.
constexpr auto kWrapCutConnectorClass = static_cast<ConfigureRuleCluster::ClusterBehaviourClass>(29);

}  // namespace

// Decides first and applies afterwards. The decision comes from the value recorded for the faces'
// contour flanges, else from the purity manager when there are no flanges, else from the flanges'
// edit types and columns.
bool ConfigureManager2::ProcessThicknessFacesRigidity(const std::vector<int>& faces, int plate) {
  Interaction* session = GetInteraction();
  std::vector<int> asked = faces;
  std::set<ContourFlange*, TaggedEntityPtrLessThan> flanges;
  ThicknessFacesRigidity rigidity = kRigidityUndecided;
  DetermineContourFlangesForTopRowThicknessRigidityDecision(asked, flanges, rigidity);
  bool result = true;

  // A recorded decision skips all the tests, so faces met later on the same flanges are treated
  // like the first ones.
  if (rigidity == kRigidityUndecided) {
    if (flanges.empty()) {
      result = m_purityManager.DetermineThicknessFacesRigidity(faces, plate, rigidity);
    } else {
      // The first flange with edit type 1, 2 or 3 decides: 1 and 2 give rigid, 3 gives not rigid.
      // Flanges after it are not consulted.
      for (ContourFlange* flange : flanges) {
        const ZEM::ContourFlangeEditType type = GetContourFlangeEditType(flange);
        if (type == ZEM::ContourFlangeEditType1 || type == ZEM::ContourFlangeEditType2) {
          rigidity = ThicknessFacesRigid;
          break;
        }
        if (type == ZEM::ContourFlangeEditType3) {
          rigidity = ThicknessFacesNotRigid;
          break;
        }
      }
      // Without a telling edit type the group starts as rigid, and the column tests below can only
      // weaken that.
      if (rigidity == kRigidityUndecided) rigidity = ThicknessFacesRigid;
      for (ContourFlange* flange : flanges) {
        if (rigidity == ThicknessFacesNotRigid) break;
        bool stepped = true;
        for (int column = 0; column < flange->GetNumColumns() && stepped &&
                             rigidity != ThicknessFacesNotRigid;
             ++column) {
          // Each column is tested against the plate in its last row, not against the plate passed
          // to this method.
          const int last = flange->GetPlate(column, flange->GetNumRows() - 1);
          ThicknessFacesRigidity columnRigidity = kRigidityUndecided;
          // A failed column ends the tests of its flange and makes the result false, yet the next
          // flange is still tried. Columns answering rigid, deferred, not rigid take the group
          // from rigid to deferred to not rigid, which then stops everything. A column that
          // answers rigid never undoes an earlier deferral.
          stepped = DetermineContourFlangeColumnThicknessFacesRigidity(flange, column, last,
                                                                       &columnRigidity);
          if (!stepped) {
            result = false;
          } else if (columnRigidity == ThicknessFacesNotRigid ||
                     columnRigidity == ThicknessFacesRigidityDeferred) {
            rigidity = columnRigidity;
          }
        }
      }
      // Recorded before the softening below, so the map keeps the plain decision and each later
      // call softens it, or not, for its own faces.
      for (ContourFlange* flange : flanges) m_contourFlangeThicknessFacesRigidity[flange] = rigidity;
    }
  }

  if (rigidity == ThicknessFacesNotRigid) {
    const ConfigureOptions* options = session->GetConfigureOptions();
    const bool behaviourOn =
        options != nullptr &&
        options->GetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity);
    // One face with a dependent complex feature, or one corner thickness face, keeps the whole
    // list not rigid. Otherwise the decision is deferred to rules that the solve may satisfy.
    bool plain = true;
    for (int face : faces)
      if (session->EntityHasDependentComplexFeature(face) || session->IsCornerThicknessFace(face))
        plain = false;
    if (behaviourOn && plain) rigidity = ThicknessFacesRigidityDeferred;
  }

  BehaviourGraph* graph = GetBehaviourGraph();
  switch (rigidity) {
    case ThicknessFacesRigid:
      for (int face : faces) {
        // The datum goes to the solver only when TestAddFoundData accepts it, and it is then read
        // back from the end of the found data.
        if (TestAddFoundData(ConfigureFoundData(ConfigureFoundDataTypeRigidThicknessFace, face,
                                                false, 0))) {
          ZEM::ResultType code = ZEM::ResultTypeSuccess;
          if (!m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code))
            SetConfigureResult(code);
        }
        // The graph and the interaction are told about each face even when its datum was not
        // accepted or the solver refused it.
        graph->AddThicknessFace(plate, face, BehaviourGraphPlate::BehaviourGraphThicknessFaceRigid);
        Interaction::AddRigidThicknessFace(session, face);
      }
      m_rigidThicknessFaces.insert(faces.begin(), faces.end());
      break;
    case ThicknessFacesNotRigid:
      for (int face : faces) {
        graph->AddThicknessFace(plate, face,
                                BehaviourGraphPlate::BehaviourGraphThicknessFaceNonRigid);
        Interaction::AddNonRigidThicknessFace(session, face);
      }
      break;
    case ThicknessFacesRigidityDeferred:
      // Deferred faces get rules instead of found data and stand in the graph as unknown;
      // StoreThicknessFaceRigidityResults later stores what the solve made of them.
      CreateThicknessFaceRigidityClusters(faces, plate);
      for (int face : faces)
        graph->AddThicknessFace(plate, face, BehaviourGraphPlate::BehaviourGraphThicknessFaceUnknown);
      break;
    default:
      result = false;
      break;
  }
  return result;
}

bool ConfigureManager2::ProcessWrapCut(WrapCut* wrapCut) {
  if (wrapCut == nullptr) return false;
  // Marks the wrap cut on first sight, so a repeated call returns true without running the checks
  // or adding anything again.
  if (!m_processedObjects.insert(wrapCut).second) return true;
  Interaction* session = GetInteraction();
  auto rejected = [this](ZEM::ResultType code) {
    SetConfigureResult(code);
    return false;
  };
  const std::vector<Reference*>& cutFaceRefs = wrapCut->GetCutFaceRefs();
  // These tests rely on the success code being zero: any other code enters the branch, is set as
  // the configure result and ends the method.
  if (ZEM::ResultType code = WrapCut::CheckNeutralFactorSetOnAllConnectors(cutFaceRefs))
    return rejected(code);
  if (ZEM::ResultType code = wrapCut->CheckConnectorAxisTypes()) return rejected(code);
  std::map<int, std::vector<int>> partners;
  ZEM::ResultType mapping = ZEM::ResultTypeSuccess;
  // The mapping must be built before the continuity check, which reads it, and it is used again
  // for the partner data.
  WrapCut::GetBendPartnerFaceMappings(cutFaceRefs, partners, mapping);
  if (mapping != ZEM::ResultTypeSuccess) return rejected(mapping);
  if (ZEM::ResultType code = WrapCut::CheckIsContinuousAcrossBend(session, partners, nullptr))
    return rejected(code);

  // From here on data is added, so a wrap cut rejected by the checks above leaves no partner data,
  // plates or connectors behind.
  AddWrapCutBendPartnerData(partners);
  std::vector<int32_t> plates;
  wrapCut->GetPlates(plates);
  for (int32_t plate : plates) ProcessPlateData(plate);
  std::vector<int32_t> connectors;
  wrapCut->GetConnectors(connectors);
  for (int32_t connector : connectors) ProcessConnectorData(connector);

  std::vector<int32_t> changed;
  session->GetOperationNeutralFactorConnectors(changed);
  ConfigureFoundData datum(ConfigureFoundDataTypeWrapCut, wrapCut,
                           std::vector<int>(changed.begin(), changed.end()), false, -1);
  datum.SetIsPure(false);
  if (TestAddFoundData(datum)) {
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    // A refusal that still carries the success code is not treated as an error; only a real error
    // code rejects the wrap cut.
    if (!m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code) &&
        code != ZEM::ResultTypeSuccess)
      return rejected(code);
  }

  std::vector<int32_t> cutFaces;
  wrapCut->GetCutFaces(cutFaces);
  CreateWrapCutRigidityClusters(std::vector<int>(cutFaces.begin(), cutFaces.end()));

  // Only the first connector is examined and, if the plate normals are opposite there, held in
  // place.
  if (!connectors.empty() && WrapCut::ConnectorPlateNormalsAreOpposite(session, connectors[0])) {
    ConfigureRule rule = ConfigureRule::CreateDoNotMoveConnectorRule(connectors[0]);
    if (AddRule(rule)) DefineRuleCluster(new ConfigureRuleCluster(kWrapCutConnectorClass, rule));
  }
  return true;
}

}  // namespace ZEMUNIT015
