/*
 * Writes a behaviour graph to a numbered GML file in the temporary folder, so that it can be
 * looked at as a drawing. OutputGraph opens the file and writes the nodes first, which enters
 * their ids in a map; the objects follow and use that map to draw edges to their member nodes.
 * Blocks of both sorts take their ids from one counter, which restarts with each file. The open
 * file is a member that the write methods share, so they may run only while OutputGraph has it
 * open.
 */
#include "configure/behaviour/BehaviourGraphOutput.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphObject.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/BehaviourNode.h"
#include "foundation/Assertions.h"
#include "foundation/ProcessUtilities.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

namespace {

// Numbers the files of every output of the process.
int s_nextFileNumber = 1;

// Box sizes are estimated from the number of characters and lines, since no font is measured here.
constexpr unsigned kCharacterWidth = 9;
constexpr unsigned kLineHeight = 16;
constexpr unsigned kNodeHeight = 64;

// A prefix only names files: no folder, no way up, not empty.
bool IsPlainPrefix(const char* prefix) {
  if (prefix == nullptr || *prefix == '\0') return false;
  // The test for two dots looks anywhere in the prefix, so a name such as "a..b" is refused as
  // well.
  return std::strchr(prefix, '/') == nullptr && std::strchr(prefix, '\\') == nullptr &&
         std::strstr(prefix, "..") == nullptr;
}

}  // namespace

void BehaviourGraphTester::TestDebugGraphOutput(BehaviourGraph* graph, const char* prefix) {
  BehaviourGraphOutput output(graph);
  output.OutputGraph(prefix);
}

BehaviourGraphOutput::BehaviourGraphOutput(BehaviourGraph* graph) : m_graph(graph) {}

// Closes the file only if OutputGraph was left early, for example by an exception; on its normal
// way out it closes the file itself and sets the pointer to null, so nothing is closed twice.
BehaviourGraphOutput::~BehaviourGraphOutput() {
  if (m_file != nullptr) std::fclose(m_file);
}

void BehaviourGraphOutput::OutputGraph(const char* prefix) {
  // The number is used up before the prefix is checked and the file opened, so a failed output
  // leaves a gap in the numbering.
  m_fileNumber = s_nextFileNumber++;
  m_nextId = 1;
  if (!Assertions::Check(IsPlainPrefix(prefix), "a debug-graph prefix that names a folder",
                         prefix))
    return;
  std::string name;
  // Prefix "run" and number 7 give "run_0007.gml"; numbers above 9999 simply take more digits.
  if (!TryFormatString(name, "%s_%04d.gml", prefix, m_fileNumber)) return;
  const std::string path = GetTempFilePath(name);
  m_file = std::fopen(path.c_str(), "w");
  if (m_file == nullptr) return;

  std::fputs("graph [\n", m_file);
  std::fputs("\thierarchic  1\n", m_file);
  std::fputs("\tlabel   \"\"\n", m_file);
  std::fputs("\tdirected    1\n", m_file);
  IdMap ids;
  if (m_graph != nullptr) {
    std::vector<BehaviourNode*> nodes;
    m_graph->GetAllNodes(nodes);
    // All nodes must be written before the first object, because an edge is drawn only to a node
    // that already has an id in the map.
    for (BehaviourNode* node : nodes) WriteNode(ids, node);
    std::vector<BehaviourGraphObject*> objects;
    m_graph->GetAllObjects(objects);
    // Objects of the node type are passed over, as nodes get their blocks from the loop above.
    for (BehaviourGraphObject* object : objects)
      if (object->GetObjectType() != BehaviourGraphObject::BehaviourGraphObjectTypeNode)
        WriteObject(ids, object);
  }
  std::fputs("]\n", m_file);
  std::fclose(m_file);
  m_file = nullptr;
}

void BehaviourGraphOutput::WriteNode(IdMap& ids, BehaviourNode* node) {
  const RefDefPair& pair = node->GetOwningRefDefPair();
  std::string kind;
  std::string geometryName;
  int32_t identifier = 0;
  int32_t geometryTag = 0;
  DescribeEntityKind(pair.first, kind, identifier, geometryName, geometryTag);

  const unsigned instanceTag =
      pair.second != nullptr ? static_cast<unsigned>(pair.second->GetTag()) : 0u;
  // Kind "C" also shows the name of its geometry. Any other kind, say X, reads "(Node 5)
  // X(120)[33] I 0" for entity tag 120, identifier 33 and no instance.
  std::string first = kind == "C" ? FormatString("(Node %i) %s/%s(%d)[%d]", node->GetNodeId(),
                                                 kind.c_str(), geometryName.c_str(), pair.first,
                                                 identifier)
                                  : FormatString("(Node %i) %s(%d)[%d]", node->GetNodeId(),
                                                 kind.c_str(), pair.first, identifier);
  first += FormatString(" I %u\n", instanceTag);
  std::string status;
  BehaviourGraphObject::BFSStatusToString(node->GetBFSStatus(), status);
  const int depth = node->GetMinDepthFromSeed();
  const std::string second = FormatString("Depth: %i (%s %i)\n", depth, status.c_str(),
                                          node->DebugGetBFSExpansionOrder());
  // Both start as false, so without a graph the node reads "Not Configured" and "WillNotMove".
  bool configured = false;
  bool ableToMove = false;
  if (m_graph != nullptr) {
    m_graph->IsConfigured(pair, configured);
    m_graph->IsAbleToMove(pair, ableToMove);
  }
  const std::string third = std::string(configured ? "  Configured  " : "Not Configured") + "\n";
  const std::string fourth = ableToMove ? "  MayMove   " : " WillNotMove";

  const unsigned id = m_nextId++;
  ids[node] = id;
  const size_t longest =
      std::max({first.size(), second.size(), third.size(), fourth.size()});
  // The first three lines count their line break in the length. The third is always 15 characters
  // long, so longest is at least 15 and taking 2 away cannot wrap below zero. A longest line of 30
  // gives a width of 28 * 9 = 252.
  const unsigned width = static_cast<unsigned>(longest - 2) * kCharacterWidth;
  const char* fill = "#A3A3A3";
  const char* text = "#000000";
  // Depth 0 is tested before the status, so a node at the start of the search keeps its own colour
  // after it has been processed. Nodes not processed stay grey.
  if (depth == 0) {
    fill = "#6644FF";
    text = "#FFFFFF";
  } else if (node->GetBFSStatus() == BehaviourGraphObject::BFSStatusProcessed) {
    fill = kind == "C" ? "#CCFFF8" : "#CCCCFF";
  }
  WriteBlock(id, first + second + third + fourth, width, kNodeHeight, "rectangle", fill, text);
}

void BehaviourGraphOutput::WriteObject(IdMap& ids, BehaviourGraphObject* object) {
  const unsigned id = m_nextId++;
  ids[object] = id;
  std::string label;
  object->DebugGetString(label);
  const Style style = StyleOf(object->GetObjectType());

  // Measures the label line by line to size the box. For a plate labelled "Plate 7" with a second
  // line "Layer Faces: [12, ]" it finds 2 lines and a longest of 19 characters, so 171 wide and 32
  // high.
  size_t lines = 1;
  size_t longest = 0;
  size_t start = 0;
  for (size_t at = label.find('\n'); at != std::string::npos; at = label.find('\n', start)) {
    longest = std::max(longest, at - start);
    start = at + 1;
    ++lines;
  }
  // The loop measures only lines that end in a break, so the last line, or the whole of a one-line
  // label, is measured here.
  longest = std::max(longest, label.size() - start);
  const unsigned width = style.extraWidth + static_cast<unsigned>(longest) * kCharacterWidth;
  const unsigned height = kLineHeight * static_cast<unsigned>(lines) + style.extraHeight;
  WriteBlock(id, label, width, height, style.shape, style.fill, style.text);

  std::vector<BehaviourNode*> nodes;
  const int count = object->DebugGetAllConnectedNodes(nodes);
  // The loop stops at the smaller of the answered count and the list's size. An object that keeps
  // the default method answers 0 and is drawn without edges.
  for (int i = 0; i < count && i < static_cast<int>(nodes.size()); ++i) {
    // A node the graph does not hold has no id and gets no edge.
    const auto found = ids.find(nodes[i]);
    if (found == ids.end()) continue;
    // Edges run from the object to its member. The arrows are turned off because the file declares
    // a directed graph, while membership has no direction.
    std::fprintf(m_file, "    edge [ source %u target %u label \"%s\"\n", id, found->second, "");
    std::fputs("           graphics [ fill \"#000000\"\n", m_file);
    std::fputs("                      targetArrow \"none\"\n", m_file);
    std::fputs("                      sourceArrow \"none\"\n", m_file);
    std::fputs("                    ]\n", m_file);
    std::fputs("         ]\n", m_file);
  }
}

void BehaviourGraphOutput::WriteBlock(unsigned id, const std::string& label, unsigned width,
                                      unsigned height, const char* shape, const char* fill,
                                      const char* text) {
  std::fputs("    node [\n", m_file);
  std::fprintf(m_file, "        id %u\n", id);
  std::fputs("        label \"", m_file);
  // The label is written with fputs and not as a format string, so a percent sign in it comes out
  // unchanged.
  std::fputs(label.c_str(), m_file);
  std::fputs("\"\n", m_file);
  std::fputs("        graphics [\n", m_file);
  // The decimals are fixed text after a whole number; a width of 171 is written as 171.0000.
  std::fprintf(m_file, "            w %u.0000\n", width);
  std::fprintf(m_file, "            h %u.0000\n", height);
  std::fprintf(m_file, "            type \"%s\"\n", shape);
  std::fprintf(m_file, "            outline \"%s\"\n", "#000000");
  std::fprintf(m_file, "            fill \"%s\"\n", fill);
  std::fputs("        ]\n", m_file);
  std::fputs("        LabelGraphics [\n", m_file);
  std::fprintf(m_file, "            color \"%s\"\n", text);
  std::fputs("        ]\n", m_file);
  std::fputs("    ]\n", m_file);
}

// The topological kind alone asks for extra size, as its label is often just a letter or two.
// Kinds without a case, such as body coordinates, contour flanges and general corners, share the
// white default.
BehaviourGraphOutput::Style BehaviourGraphOutput::StyleOf(int objectType) {
  using Object = BehaviourGraphObject;
  switch (objectType) {
    case Object::BehaviourGraphObjectTypeRelation: return {"#EE1212", "trapezoid", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeInstance: return {"#12DD12", "ellipse", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeTopological:
      return {"#F0F000", "diamond", "#000000", 30, 20};
    case Object::BehaviourGraphObjectTypeBlend: return {"#00FFFF", "hexagon", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeOffsetCluster:
      return {"#00FF00", "roundrectangle", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeRule:
      return {"#8E9ACE", "parallelogram", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeConnector:
      return {"#0000FF", "roundrectangle", "#999999", 0, 0};
    case Object::BehaviourGraphObjectTypePlate:
      return {"#FFCCFF", "roundrectangle", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypePattern:
      return {"#FF7F27", "roundrectangle", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeSectionCluster:
      return {"#49E5FF", "roundrectangle", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeEquivalenceClass:
      return {"#FFAEC9", "roundrectangle", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeRPF: return {"#FFC90E", "hexagon", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeRPFCoordinateSystem:
      return {"#4E0AFA", "hexagon", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeRelationMostNormal:
      return {"#28D75C", "trapezoid", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeMirror: return {"#F3C30E", "hexagon", "#000000", 0, 0};
    case Object::BehaviourGraphObjectTypeSlotdog:
      return {"#FF00FF", "roundRectangle", "#000000", 0, 0};
    default: return {"#FFFFFF", "roundRectangle", "#000000", 0, 0};
  }
}

}  // namespace ZEMUNIT015
