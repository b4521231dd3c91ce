// What every behaviour-graph object tells a human reader of the graph: its label and the list of
// its member nodes, as the debug file draws them.
#include <zem/Enums.h>

#include <string>
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphBlend.h"
#include "configure/behaviour/BehaviourGraphBodyCoordinate.h"
#include "configure/behaviour/BehaviourGraphConnector.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphECObject.h"
#include "configure/behaviour/BehaviourGraphGeneralCorner.h"
#include "configure/behaviour/BehaviourGraphInstance.h"
#include "configure/behaviour/BehaviourGraphMirror.h"
#include "configure/behaviour/BehaviourGraphObject.h"
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourGraphRPF.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphRelationMostNormal.h"
#include "configure/behaviour/BehaviourGraphRule.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphSlotdog.h"
#include "configure/behaviour/BehaviourGraphTestObject.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "configure/behaviour/BehaviourNode.h"
#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kPointClass = 2501;

unsigned Identifier(int32_t tag) {
  LXUtils lx;
  return static_cast<unsigned>(lx.EntityAskIdentifier(tag));
}

// A null node gives tag 0, so the label methods need no null test of their own before they ask for
// an identifier.
int32_t EntityOf(const BehaviourNode* node) {
  return node != nullptr ? node->GetOwningRefDefPair().first : 0;
}

// A null reference answers 0 directly, without a question to the kernel.
unsigned ReferenceIdentifier(const Reference* reference) {
  return reference != nullptr ? Identifier(reference->GetRefDefPair().first) : 0;
}

// "E", "V" or "VV" by the entity's kind; empty for any other entity.
std::string TopologyLetters(int32_t entity) {
  // The geometry class is asked for only when the entity is neither an edge nor a vertex, so the
  // order of the tests decides the letters.
  LXUtils lx;
  if (lx.EntityIsEdge(entity)) return "E";
  if (lx.EntityIsVertex(entity)) return "V";
  if (lx.EntityAskGeometryClass(entity) == kPointClass) return "VV";
  return "";
}

// A missing relation reads "Test". A type without a name leaves the second line empty, because a
// null pointer must not reach the %s.
std::string RelationLabel(const char* words, Relation* relation) {
  const char* type = relation != nullptr ? ZEM::RelationTypeToString(relation->GetType()) : "Test";
  return FormatString("%s\n%s", words, type != nullptr ? type : "");
}

// Works for vectors and node sets alike. Entries are copied as they stand: nulls are not filtered
// and a node already in out is added again.
template <typename Nodes>
void AppendNodes(const Nodes& nodes, std::vector<BehaviourNode*>& out) {
  out.insert(out.end(), nodes.begin(), nodes.end());
}

// Skipping null here keeps optional members out of the list and so out of the count that the
// callers answer.
void AppendNode(BehaviourNode* node, std::vector<BehaviourNode*>& out) {
  if (node != nullptr) out.push_back(node);
}

// The heading must bring the opening bracket, as only the closing one is added here. Identifiers
// 12 and 15 under "Layer Faces: [" give "Layer Faces: [12, 15, ]", with a comma after the last one
// too. An empty list adds nothing, not even its heading.
template <typename Nodes>
void AppendIdentifierList(const char* heading, const Nodes& nodes, std::string& out) {
  if (nodes.empty()) return;
  out += heading;
  for (BehaviourNode* node : nodes) out += FormatString("%u, ", Identifier(EntityOf(node)));
  out += "]";
}

}  // namespace

// Appends to out instead of replacing it, so a caller can build a longer text around the word.
void BehaviourGraphObject::BFSStatusToString(BFSStatus status, std::string& out) {
  switch (status) {
    case BFSStatusBad: out += "Bad"; break;
    case BFSStatusUnvisited: out += "Unvisited"; break;
    case BFSStatusFound: out += "Found"; break;
    case BFSStatusProcessed: out += "Processed"; break;
    case BFSStatusInactive: out += "Inactive"; break;
    default: break;
  }
}

// ---- Labels ----

void BehaviourGraphRelation::DebugGetString(std::string& out) {
  out += RelationLabel("Relation ", m_relation);
}

void BehaviourGraphRelationMostNormal::DebugGetString(std::string& out) {
  out += RelationLabel("Most Normal Relation ", GetRelation());
}

void BehaviourGraphInstance::DebugGetString(std::string& out) {
  // The instance is the second half of the instanced node's pair. Either a missing node or a pair
  // without an instance ends up as "Inst 0".
  const Instance* instance = m_instanced != nullptr ? m_instanced->GetOwningRefDefPair().second
                                                    : nullptr;
  out += FormatString("Inst %u", instance != nullptr ? static_cast<unsigned>(instance->GetTag())
                                                     : 0u);
}

void BehaviourGraphTopological::DebugGetString(std::string& out) {
  const std::string letters = TopologyLetters(EntityOf(m_entity));
  // "Badness" stands for an entity that is neither an edge, a vertex nor of the point class, and
  // also shows up in the drawing as a mark of that.
  out += letters.empty() ? "Badness" : letters;
}

void BehaviourGraphSectionCluster::DebugGetString(std::string& out) {
  const std::string letters = TopologyLetters(EntityOf(m_entity));
  // The sum belongs to the last branch only, so "Badness" appears without "Section" before it,
  // while an edge reads "Section E".
  out += letters.empty() ? "Badness" : "Section " + letters;
}

void BehaviourGraphBlend::DebugGetString(std::string& out) {
  out += FormatString("Blend %u", Identifier(EntityOf(m_blend)));
}

// The two sides are not taken from m_nodes, which holds them in one list, but asked of the session
// for the face of the first node. Sides with identifiers 7, 8 and 9 read "[7,8,],[9,]". Without
// nodes or a session the second line stays empty.
void BehaviourGraphOffsetCluster::DebugGetString(std::string& out) {
  std::string sides;
  Interaction* session = m_graph != nullptr ? m_graph->GetInteraction() : nullptr;
  if (!m_nodes.empty() && session != nullptr) {
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    session->FaceGetOffsetFaces(EntityOf(m_nodes.front()), first, second);
    sides = "[";
    for (int32_t face : first) sides += FormatString("%u,", Identifier(face));
    sides += "],[";
    for (int32_t face : second) sides += FormatString("%u,", Identifier(face));
    sides += "]";
  }
  out += FormatString("OffsetCluster\n%s", sides.c_str());
}

void BehaviourGraphRule::DebugGetString(std::string& out) {
  // The object holds only the rule's id; the text comes from the graph, so without a graph the
  // label is empty.
  if (m_graph != nullptr) out += m_graph->DebugGetRuleString(m_ruleId);
}

// Builds the label in stages, each adding a line only when its data is there: the connector with
// its two plates, the coordinate system, the bend construction and the heal planes. The plate tags
// found first are used again for the heal planes at the end.
void BehaviourGraphConnector::DebugGetString(std::string& out) {
  Interaction* session = m_graph != nullptr ? m_graph->GetInteraction() : nullptr;
  int32_t plate1 = 0;
  int32_t plate2 = 0;
  if (session != nullptr) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::JointAskPlates(session->GetVersion(), m_connectorTag, plate1, &plate2, &result);
    // A failed query clears both tags, so that a half-filled answer reaches neither the label nor
    // the heal-plane lookup below.
    if (result != ZEM::ResultTypeSuccess) plate1 = plate2 = 0;
  }
  out += FormatString("Connector %u [%u, %u]", static_cast<unsigned>(m_connectorTag),
                      static_cast<unsigned>(plate1), static_cast<unsigned>(plate2));
  if (m_system != nullptr)
    out += FormatString("\nCsys %u [%u,%u,%u]", Identifier(m_system->GetOriginPoint()),
                        ReferenceIdentifier(m_system->GetXAxis()),
                        ReferenceIdentifier(m_system->GetYAxis()),
                        ReferenceIdentifier(m_system->GetZAxis()));
  // The bend and heal-plane lines need lookups in the session, so without one the label ends here,
  // with "[0, 0]" for the plates.
  if (session == nullptr) return;
  // Having bend nodes is not enough: the line is written only if the session also finds a
  // construction for this connector.
  if (!m_bendGeoms.empty())
    if (BendConstruction* bend = session->FindBendConstruction(m_connectorTag))
      out += FormatString("\nBendConstruction [%u,%u]", ReferenceIdentifier(bend->GetInnerGeometry()),
                          ReferenceIdentifier(bend->GetOuterGeometry()));
  if (!m_healPlanes.empty()) {
    // A plate without a construction gives 0 instead of dropping out, so the brackets always hold
    // two numbers, the first for plate1 and the second for plate2.
    auto healPlane = [&](int32_t plate) {
      PlateConstruction* construction = session->FindPlateConstruction(plate);
      return construction != nullptr ? ReferenceIdentifier(construction->GetHealPlane(m_connectorTag))
                                     : 0u;
    };
    out += FormatString("\nHeal Planes [%u,%u]", healPlane(plate1), healPlane(plate2));
  }
}

// The first line is always written; each face list then adds a line of its own only when it has
// nodes, so the box drawn for the plate grows with the lists in use.
void BehaviourGraphPlate::DebugGetString(std::string& out) {
  out += FormatString("Plate %u", Identifier(m_plateTag));
  AppendIdentifierList("\nLayer Faces: [", m_layerFaces, out);
  AppendIdentifierList("\nRigid TFs: [", m_rigidThicknessFaces, out);
  AppendIdentifierList("\nNonRigid TFs: [", m_nonRigidThicknessFaces, out);
  AppendIdentifierList("\nUnknownRigid TFs: [", m_unknownThicknessFaces, out);
  AppendIdentifierList("\nHeal Planes: [", m_healPlanes, out);
}

void BehaviourGraphPattern::DebugGetString(std::string& out) {
  out += "Pattern";
  // Without a pattern the label is the bare word, since everything after it is read from the
  // pattern.
  if (m_pattern == nullptr) return;
  // The spacing behaviour is shown for rigid occurrences only; others read " (Fixed)". A spacing
  // value without a name leaves its place empty.
  if (m_pattern->GetRigidOccurrences()) {
    const char* spacing =
        ZEM::FacePatternSpacingBehaviourTypeToString(m_pattern->GetSpacingBehaviour(nullptr));
    out += FormatString("(Rigid, %s)", spacing != nullptr ? spacing : "");
  } else {
    out += " (Fixed)";
  }
  out += FormatString("\n%u occurrences", static_cast<unsigned>(m_pattern->GetOccurrenceCount()));
}

void BehaviourGraphBodyCoordinate::DebugGetString(std::string& out) {
  // The text ends in a line break with nothing after it, which the graph output counts as a second
  // line when it sizes the box.
  out += FormatString("Body Coordinate System\n%s", "");
}

void BehaviourGraphECObject::DebugGetString(std::string& out) {
  // The name is held in a local string so that the pointer from c_str stays valid while the label
  // is formatted. A null class reads "Test".
  const std::string name = m_class != nullptr ? EquivalenceClass::ToString(m_class) : "Test";
  out += FormatString("EC\n%s", name.c_str());
}

void BehaviourGraphRPF::DebugGetString(std::string& out) {
  // The closing line break makes the drawn box two lines high, though only the first holds text.
  out += FormatString("RPF %u\n", static_cast<unsigned>(m_feature));
}

void BehaviourGraphRPFCsys::DebugGetString(std::string& out) {
  // With no feature or no coordinate system nothing is appended, and the object is drawn with an
  // empty label.
  if (m_feature == 0 || m_system == nullptr) return;
  const char* type = "";
  switch (m_system->GetConstrainingType()) {
    case ZEM::CoordinateSystemConstrainingTypeFree: type = "(free)"; break;
    case ZEM::CoordinateSystemConstrainingTypeAxisLocking: type = "(axis locking)"; break;
    case ZEM::CoordinateSystemConstrainingTypeRigidToNCS: type = "(rigid)"; break;
    // Any other constraining type keeps the empty word set above, so the second line of the label
    // is blank.
    default: break;
  }
  out += FormatString("Feature %i csys %i\n%s", m_feature, m_system->GetTag(), type);
}

void BehaviourGraphContourFlange::DebugGetString(std::string& out) { out += "ContourFlange"; }

void BehaviourGraphGeneralCorner::DebugGetString(std::string& out) { out += "GeneralCorner"; }

void BehaviourGraphMirror::DebugGetString(std::string& out) {
  if (m_mirror == nullptr) return;
  // The mirror writes into a string of its own, so text already in out is kept whatever
  // GetDebugString does with its argument.
  std::string text;
  m_mirror->GetDebugString(text);
  out += text;
}

void BehaviourGraphSlotdog::DebugGetString(std::string& out) {
  out += FormatString("Slotdog %d", m_slotdogId);
}

void BehaviourGraphTestObject::DebugGetString(std::string& out) { out += "** Test Object **"; }

// ---- Member nodes ----

int BehaviourGraphRelation::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The answer here and in the methods below is the size of out, not the number added, so it
  // counts this object's members only when out is given empty, as the graph output does.
  AppendNodes(m_nodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphOffsetCluster::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_nodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphRule::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_nodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphECObject::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_nodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphBodyCoordinate::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_nodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphContourFlange::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // Only face nodes are listed for a contour flange, so only they are joined to it in the drawing.
  AppendNodes(m_faceNodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphInstance::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // Either node may be missing, so the answer for an empty out runs from 0 to 2.
  AppendNode(m_definition, out);
  AppendNode(m_instanced, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphTopological::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The neighbours come first and the entity they belong to last; the graph output writes its
  // edges in this same order.
  AppendNodes(m_neighbours, out);
  AppendNode(m_entity, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphBlend::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_faces, out);
  AppendNode(m_blend, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphSectionCluster::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The source nodes come first, then the section's own entity and the plane, each of the last two
  // only when set.
  AppendNodes(m_sources, out);
  AppendNode(m_entity, out);
  AppendNode(m_plane, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphConnector::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The four lists are joined without a check for repeats. A node held in two of them appears
  // twice and gets two edges in the drawing.
  AppendNodes(m_plateFaces, out);
  AppendNodes(m_csysGeoms, out);
  AppendNodes(m_bendGeoms, out);
  AppendNodes(m_healPlanes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphPlate::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The lists follow the order in which the label names them, so edges and label can be read side
  // by side.
  AppendNodes(m_layerFaces, out);
  AppendNodes(m_rigidThicknessFaces, out);
  AppendNodes(m_nonRigidThicknessFaces, out);
  AppendNodes(m_unknownThicknessFaces, out);
  AppendNodes(m_healPlanes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphGeneralCorner::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // Faces of the first plate come before those of the second, but nothing in the result marks
  // where one ends and the other begins.
  AppendNodes(m_firstPlateFaces, out);
  AppendNodes(m_secondPlateFaces, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphPattern::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // Faces, defining nodes and vertices end up in one flat list, so the drawing does not tell these
  // roles apart.
  AppendNodes(m_faceNodes, out);
  AppendNodes(m_definingNodes, out);
  AppendNodes(m_vertexNodes, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphMirror::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // With a plane, both sides and the plane itself are members: one pair of groups with two nodes
  // on each side gives 2 + 2 + 1 = 5. Without a plane the object is a single symmetric group, held
  // as the first group of side A, and side B is not read.
  if (m_plane != nullptr) {
    for (const std::vector<BehaviourNode*>& group : m_sideA) AppendNodes(group, out);
    for (const std::vector<BehaviourNode*>& group : m_sideB) AppendNodes(group, out);
    out.push_back(m_plane);
  } else if (!m_sideA.empty()) {
    AppendNodes(m_sideA.front(), out);
  }
  return static_cast<int>(out.size());
}

int BehaviourGraphSlotdog::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // Axial ends are listed before the two sides, each in its stored order.
  AppendNodes(m_axialEnds, out);
  AppendNodes(m_firstSide, out);
  AppendNodes(m_secondSide, out);
  return static_cast<int>(out.size());
}

int BehaviourGraphRPF::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  AppendNodes(m_featureFaces, out);
  AppendNodes(m_underFaces, out);
  // The feature is held as a tag, not as a node, so its node is looked up in the graph on each
  // call, under a pair without an instance. A null answer is left out.
  if (m_graph != nullptr) AppendNode(m_graph->FindBehaviourNode(RefDefPair(m_feature, nullptr)), out);
  return static_cast<int>(out.size());
}

int BehaviourGraphRPFCsys::DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) {
  // The origin may be missing and is then skipped, while the axes are copied as stored.
  AppendNode(m_origin, out);
  AppendNodes(m_axes, out);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
