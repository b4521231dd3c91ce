// The behaviour graph's GML debug file over the faces and a vertex of a block with two holes:
// file names and numbering, the whole text of a small graph, the labels, sizes and edges of
// objects, and the prefixes and folders that write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../xml/SnapshotTestSupport.h"
#include "BehaviourGraphTestSupport.h"
#include "configure/behaviour/BehaviourGraphBlend.h"
#include "configure/behaviour/BehaviourGraphBodyCoordinate.h"
#include "configure/behaviour/BehaviourGraphConnector.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphECObject.h"
#include "configure/behaviour/BehaviourGraphGeneralCorner.h"
#include "configure/behaviour/BehaviourGraphInstance.h"
#include "configure/behaviour/BehaviourGraphMirror.h"
#include "configure/behaviour/BehaviourGraphOffsetCluster.h"
#include "configure/behaviour/BehaviourGraphOutput.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourGraphRPF.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphRelationMostNormal.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphSlotdog.h"
#include "configure/behaviour/BehaviourGraphTestObject.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "configure/behaviour/BehaviourNode.h"
#include "kernel/LXUtils.h"

namespace behaviourtest {
namespace {

// The fixed opening that each expected text starts with. Tabs and the double spaces count, because
// the whole file is compared character by character.
const char* const kHeader = "graph [\n\thierarchic  1\n\tlabel   \"\"\n\tdirected    1\n";

// Builds the expected text of one node block, used for graph nodes and for objects alike, since
// both are written as GML nodes. Sizes are whole numbers with a fixed ".0000" after them, which
// avoids formatting a floating-point value here.
std::string Block(unsigned id, const std::string& label, unsigned w, unsigned h,
                  const std::string& shape, const std::string& fill, const std::string& text) {
  return "    node [\n        id " + std::to_string(id) + "\n        label \"" + label +
         "\"\n        graphics [\n            w " + std::to_string(w) + ".0000\n            h " +
         std::to_string(h) + ".0000\n            type \"" + shape +
         "\"\n            outline \"#000000\"\n            fill \"" + fill +
         "\"\n        ]\n        LabelGraphics [\n            color \"" + text +
         "\"\n        ]\n    ]\n";
}

// Builds the expected text of one edge. Tests join several of these and look for the result as one
// piece, which checks that the edges follow one another directly and in that order.
std::string Edge(unsigned source, unsigned target) {
  return "    edge [ source " + std::to_string(source) + " target " + std::to_string(target) +
         " label \"\"\n           graphics [ fill \"#000000\"\n"
         "                      targetArrow \"none\"\n"
         "                      sourceArrow \"none\"\n"
         "                    ]\n         ]\n";
}

// Sends the writer's files to a temporary folder through the ZEM_TEMP environment variable. That
// variable belongs to the whole process, so the fixture saves it and puts it back around each
// test.
class BehaviourGraphOutputTest : public BehaviourGraphTest {
 protected:
  void SetUp() override {
    BehaviourGraphTest::SetUp();
    m_folder = std::make_unique<snapshottest::TempFolder>();
    const char* old = std::getenv("ZEM_TEMP");
    // The old value is copied before setenv runs, because the pointer from getenv need not stay
    // valid once the variable changes.
    if (old != nullptr) m_oldTemp = old;
    m_hadTemp = old != nullptr;
    setenv("ZEM_TEMP", m_folder->File("").c_str(), 1);
  }
  void TearDown() override {
    // A variable that was unset before must be removed again, not set to an empty string, which is
    // why a flag is kept beside the saved text. It is restored before the folder goes, so the
    // variable never names a deleted folder.
    if (m_hadTemp)
      setenv("ZEM_TEMP", m_oldTemp.c_str(), 1);
    else
      unsetenv("ZEM_TEMP");
    m_folder.reset();
    BehaviourGraphTest::TearDown();
  }
  // Writes the graph and answers the file's text; the number is that of the file written.
  std::string Output(const char* prefix, int& number) {
    BehaviourGraphOutput output(m_graph);
    output.OutputGraph(prefix);
    number = output.GetFileNumber();
    return snapshottest::TempFolder::Read(FileOf(prefix, number));
  }
  // The number is padded to four digits: prefix "bg" and number 7 give "bg_0007.gml". The buffer
  // holds up to seven digits and the terminator.
  std::string FileOf(const std::string& prefix, int number) const {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return m_folder->File(prefix + "_" + digits + ".gml");
  }
  // Counts regular files directly in the folder, so a file under an unexpected name or number is
  // noticed too.
  size_t FilesWritten() const {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder->File("")))
      n += entry.is_regular_file() ? 1 : 0;
    return n;
  }
  // The first line of a node block as the writer makes it for a face node.
  static std::string FaceLine(BehaviourNode* node) {
    LXUtils lx;
    const int32_t tag = node->GetOwningRefDefPair().first;
    return "(Node " + std::to_string(node->GetNodeId()) + ") F(" + std::to_string(tag) + ")[" +
           std::to_string(lx.EntityAskIdentifier(tag)) + "] I 0\n";
  }
  // The block of one object written alone in a graph of the given nodes.
  std::string ObjectBlockOf(const std::string& text, unsigned id) {
    const std::string marker = "        id " + std::to_string(id) + "\n";
    const size_t at = text.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = text.rfind("    node [\n", at);
    // The closing bracket of a block is indented by four spaces and those inside it by eight, so
    // this finds the end of the whole block. The 7 added below is the length of this search text,
    // which keeps the bracket and its newline in the result.
    const size_t end = text.find("\n    ]\n", at);
    return text.substr(start, end + 7 - start);
  }

  std::unique_ptr<snapshottest::TempFolder> m_folder;
  std::string m_oldTemp;
  bool m_hadTemp = false;
};

// Files are numbered across every output of the process; an empty graph has the header alone.
TEST_F(BehaviourGraphOutputTest, FilesAreNumberedAcrossOutputs) {
  BehaviourGraph empty;
  BehaviourGraphOutput first(&empty);
  // Before its first output an object reports 0, so 0 can never be taken for the number of a file.
  EXPECT_EQ(first.GetFileNumber(), 0);
  first.OutputGraph("bg");
  const int number = first.GetFileNumber();
  ASSERT_GT(number, 0);
  EXPECT_EQ(snapshottest::TempFolder::Read(FileOf("bg", number)), std::string(kHeader) + "]\n");
  first.OutputGraph("bg");
  EXPECT_EQ(first.GetFileNumber(), number + 1);
  BehaviourGraphOutput second(&empty);
  second.OutputGraph("bg");
  EXPECT_EQ(second.GetFileNumber(), number + 2) << "a second output continues the numbering";
  EXPECT_TRUE(std::filesystem::exists(FileOf("bg", number + 1)));
  EXPECT_TRUE(std::filesystem::exists(FileOf("bg", number + 2)));
  // Three outputs to one folder leave three files: a later one does not overwrite an earlier one.
  EXPECT_EQ(FilesWritten(), 3u);
}

// The whole file of three nodes and three objects: ids run over the nodes in pair order and then
// over the objects in creation order; a seed is blue with white text, a processed face light
// blue, an unvisited node grey; a test object has no edges.
TEST_F(BehaviourGraphOutputTest, TheWholeFileOfASmallGraph) {
  std::vector<BehaviourNode*> faces = FaceNodes(2);
  BehaviourNode* vertex = m_graph->FindOrCreateBehaviourNode(RefDefPair(m_vertices[0], nullptr));
  faces[0]->SetMinDepthFromSeed(0);
  faces[0]->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
  faces[0]->DebugSetBFSExpansionOrder(0);
  faces[1]->SetMinDepthFromSeed(1);
  faces[1]->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
  faces[1]->DebugSetBFSExpansionOrder(1);
  vertex->SetMinDepthFromSeed(-1);
  BehaviourGraphTester::TestCreateBehaviourGraphRelation(m_graph, faces[0], faces[1]);
  BehaviourGraphTester::TestCreateBehaviourGraphTopological(m_graph, vertex, faces);
  BehaviourGraphTester::TestCreateTestGraphObject(m_graph, {faces[0], vertex});

  // The test asks the graph for its node order instead of assuming one, because ids are given out
  // in that order and it depends on the entities' tags.
  std::vector<BehaviourNode*> inOrder;
  m_graph->GetAllNodes(inOrder);
  ASSERT_EQ(inOrder.size(), 3u);
  std::string expected = kHeader;
  unsigned id = 1;
  // Keeps the id each node received: slot 0 for the seed face, slot 1 for the other face and slot
  // 2 for the vertex. The edges further down are built from these slots.
  std::vector<unsigned> ids(3);
  for (BehaviourNode* node : inOrder) {
    std::string first;
    std::string second;
    if (node == vertex) {
      LXUtils lx;
      first = "(Node " + std::to_string(node->GetNodeId()) + ") V(" +
              std::to_string(m_vertices[0]) + ")[" +
              std::to_string(lx.EntityAskIdentifier(m_vertices[0])) + "] I 0\n";
      second = "Depth: -1 (Unvisited -1)\n";
    } else {
      first = FaceLine(node);
      second = node == faces[0] ? "Depth: 0 (Processed 0)\n" : "Depth: 1 (Processed 1)\n";
    }
    const std::string third = "Not Configured\n";
    const std::string fourth = " WillNotMove";
    // The width is nine units per character of the longest line less two. If the longest part has
    // 25 characters with its newline, the width is 23 * 9 = 207. The height of 64 is 16 for each
    // of the four lines.
    const size_t longest = std::max({first.size(), second.size(), third.size(), fourth.size()});
    const bool seed = node == faces[0];
    const std::string fill = seed ? "#6644FF" : node == vertex ? "#A3A3A3" : "#CCCCFF";
    ids[node == faces[0] ? 0 : node == faces[1] ? 1 : 2] = id;
    expected += Block(id++, first + second + third + fourth,
                      static_cast<unsigned>(longest - 2) * 9, 64, "rectangle", fill,
                      seed ? "#FFFFFF" : "#000000");
  }
  // The three nodes take ids 1 to 3, so the objects start at 4. The longest line is "Relation "
  // with its trailing space, 9 characters, which gives 81; two lines give 32.
  expected += Block(4, "Relation \nTest", 81, 32, "trapezoid", "#EE1212", "#000000");
  expected += Edge(4, ids[0]) + Edge(4, ids[1]);
  // The vertex's diamond does not follow the character rule, which would give 9 by 16 for a single
  // letter.
  expected += Block(5, "V", 39, 36, "diamond", "#F0F000", "#000000");
  // The neighbours are linked first and the vertex itself last.
  expected += Edge(5, ids[0]) + Edge(5, ids[1]) + Edge(5, ids[2]);
  // The label has 17 characters, so the width is 17 * 9 = 153. No edge text follows, although the
  // object was given two nodes.
  expected += Block(6, "** Test Object **", 153, 16, "roundRectangle", "#FFFFFF", "#000000");
  expected += "]\n";
  int number = 0;
  EXPECT_EQ(Output("small", number), expected);
}

// Labels, sizes and edges of objects the sheet-metal kinds give without a session: a plate of
// layer faces only, and a connector whose plate-face and coordinate-system lists share a node.
TEST_F(BehaviourGraphOutputTest, PlateAndConnectorObjects) {
  std::vector<BehaviourNode*> faces = FaceNodes(2);
  LXUtils lx;
  BehaviourGraphTester::TestCreateBehaviourGraphPlate(m_graph, m_faces[4], faces, {}, {});
  // The connector's tag 77 appears in the label as it stands, whereas the plate's label shows the
  // identifier asked for its entity. The face is passed in two lists on purpose, for the edge
  // check at the end.
  BehaviourGraphTester::TestCreateBehaviourGraphConnector(m_graph, 77, {faces[0]}, {faces[0]}, {},
                                                          {}, false, nullptr);
  std::vector<BehaviourGraphObject*> objects;
  m_graph->GetAllObjects(objects);
  int number = 0;
  const std::string text = Output("sheet", number);

  // Each identifier is followed by a comma and a space, the last one included, and this counts
  // towards the width.
  const std::string plateLabel =
      "Plate " + std::to_string(lx.EntityAskIdentifier(m_faces[4])) + "\nLayer Faces: [" +
      std::to_string(lx.EntityAskIdentifier(m_faces[0])) + ", " +
      std::to_string(lx.EntityAskIdentifier(m_faces[1])) + ", ]";
  // Length of the second line: what is left after the line break, without the break itself. The
  // position of the break is in turn the length of the first line, so the longer of the two sets
  // the width.
  const size_t plateLine = plateLabel.size() - plateLabel.find('\n') - 1;
  const size_t longest = std::max(plateLabel.find('\n'), plateLine);
  // Two face nodes take ids 1 and 2, so the plate is 3 and the connector, created after it, is 4.
  EXPECT_EQ(ObjectBlockOf(text, 3), Block(3, plateLabel, static_cast<unsigned>(longest) * 9, 32,
                                          "roundrectangle", "#FFCCFF", "#000000"));
  const std::string connectorLabel = "Connector 77 [0, 0]";
  // The label has 19 characters, so the block is 19 * 9 = 171 wide and one line, 16, high.
  EXPECT_EQ(ObjectBlockOf(text, 4),
            Block(4, connectorLabel, static_cast<unsigned>(connectorLabel.size()) * 9, 16,
                  "roundrectangle", "#0000FF", "#999999"))
      << "one line without coordinate system, bend construction or heal planes";
  const size_t connectorEdges = text.find(Edge(4, 1) + Edge(4, 1));
  EXPECT_NE(connectorEdges, std::string::npos) << "a node listed twice is drawn twice";
}

// A node an object lists but the graph does not hold gets no edge.
TEST_F(BehaviourGraphOutputTest, ANodeOutsideTheGraphGetsNoEdge) {
  std::vector<BehaviourNode*> faces = FaceNodes(1);
  // This node is created without being entered in the graph, so it gets no id in the file and does
  // not shift the relation's id, which stays 2 after the single face.
  BehaviourNode* outside = BehaviourGraphTester::TestCreateBehaviourNode(m_graph);
  BehaviourGraphTester::TestCreateBehaviourGraphRelation(m_graph, faces[0], outside);
  int number = 0;
  const std::string text = Output("outside", number);
  EXPECT_NE(text.find(Edge(2, 1)), std::string::npos);
  // An edge to id 0 would be the sign of a node that was looked up, not found and drawn all the
  // same.
  EXPECT_EQ(text.find("target 0"), std::string::npos);
  // The first and the last match are at the same place, so there is a single edge; the check
  // before it has already shown that there is one at all.
  EXPECT_EQ(text.find("    edge ["), text.rfind("    edge [")) << "one edge only";
  delete outside;
}

// A prefix that is empty or names a folder, or a folder that does not exist, writes nothing; the
// number is used up all the same.
TEST_F(BehaviourGraphOutputTest, RefusedPrefixesAndMissingFoldersWriteNothing) {
  const char* const refused[] = {"", "../up", "sub/name", "a\\b", ".."};
  BehaviourGraphOutput output(m_graph);
  output.OutputGraph("ok");
  // The count starts from the number of the accepted file, and each refused prefix must then raise
  // it by exactly one.
  int last = output.GetFileNumber();
  for (const char* prefix : refused) {
    output.OutputGraph(prefix);
    EXPECT_EQ(output.GetFileNumber(), ++last) << prefix;
  }
  // The variable changes while the same output object stays in use, so this also shows that the
  // folder is read at each output and not once at construction.
  setenv("ZEM_TEMP", m_folder->File("missing").c_str(), 1);
  output.OutputGraph("gone");
  EXPECT_EQ(output.GetFileNumber(), ++last);
  EXPECT_EQ(FilesWritten(), 1u) << "only the first file";
  // The writer must not create a folder that is missing.
  EXPECT_FALSE(std::filesystem::exists(m_folder->File("missing")));
}

// Each kind's label and member nodes, over nodes of real entities kept outside the graph.
TEST_F(BehaviourGraphOutputTest, LabelsAndMemberNodesByKind) {
  LXUtils lx;
  const std::vector<int32_t> edges = Topols(&LX_BODY_ask_edges);
  ASSERT_FALSE(edges.empty());
  // These nodes live on the stack and have no graph. They are declared before the objects that
  // point to them, so they are destroyed after those objects.
  BehaviourNode f0(nullptr, {m_faces[0], nullptr});
  BehaviourNode f1(nullptr, {m_faces[1], nullptr});
  BehaviourNode f2(nullptr, {m_faces[2], nullptr});
  BehaviourNode edge(nullptr, {edges[0], nullptr});
  BehaviourNode vertex(nullptr, {m_vertices[0], nullptr});
  const std::string blendId = std::to_string(lx.EntityAskIdentifier(m_faces[2]));
  using Nodes = std::vector<BehaviourNode*>;

  BehaviourGraphBlend blend(nullptr, &f2, {&f0, &f1});
  // The kind of entity behind the first node decides the label: an edge gives "E", a vertex "V"
  // and a face "Badness". The same holds for the section clusters below, where the vertex gives
  // "Section V".
  BehaviourGraphTopological onEdge(nullptr, &edge, {&f0, &f1}, {});
  BehaviourGraphTopological onVertex(nullptr, &vertex, {&edge}, {});
  BehaviourGraphTopological onFace(nullptr, &f0, {}, {});
  BehaviourGraphSectionCluster section(nullptr, &vertex, {&f0, &f1}, &f2);
  BehaviourGraphSectionCluster sectionOfFace(nullptr, &f0, {}, &f2);
  BehaviourGraphRPF rpf(m_graph, 5, {&f0}, {&f1});
  // With no coordinate system the label stays empty, yet the one node that was given is still
  // listed.
  BehaviourGraphRPFCsys csysWithoutSystem(nullptr, 5, nullptr, &vertex, nullptr, nullptr, nullptr);
  BehaviourGraphSlotdog slotdog(nullptr, {&f0, &f1}, {&f2}, {&edge}, nullptr);
  BehaviourGraphInstance instance(nullptr, &f0, &f1);
  BehaviourGraphOffsetCluster emptyCluster(nullptr, {}, 1);
  BehaviourGraphECObject ec(nullptr, {&f0, &f1}, nullptr);
  // The nodes are given in reverse, but the row below expects f0 first: the order comes from the
  // set and not from the order of insertion.
  BehaviourGraphBodyCoordinate body(nullptr, BehaviourNodeSet{&f1, &f0});
  BehaviourGraphContourFlange flange(nullptr, nullptr, {}, 0);
  BehaviourGraphGeneralCorner corner(nullptr, {nullptr, 0}, {&f0}, {&f1, &f2});
  BehaviourGraphPattern pattern(nullptr, {}, {}, {}, nullptr);
  BehaviourGraphRelationMostNormal mostNormal(nullptr, {&f0, &f1}, nullptr);
  BehaviourGraphMirror mirror(nullptr, &f2, nullptr);
  // Two calls add two pairs. The row below expects the first sides together, f0 and edge, then the
  // second sides, f1 and vertex, and the mirror plane f2 last.
  mirror.AddSymmetricNodePairs({&f0}, {&f1});
  mirror.AddSymmetricNodePairs({&edge}, {&vertex});
  BehaviourGraphMirror mirrorGroup(nullptr, {&f0, &f1}, nullptr);
  BehaviourGraphTestObject test(nullptr, {&f0});

  struct Row {
    const char* what;
    BehaviourGraphObject* object;
    std::string label;
    Nodes nodes;
  };
  const Row rows[] = {
      {"blend", &blend, "Blend " + blendId, {&f0, &f1, &f2}},
      {"edge", &onEdge, "E", {&f0, &f1, &edge}},
      {"vertex", &onVertex, "V", {&edge, &vertex}},
      {"topological face", &onFace, "Badness", {&f0}},
      {"section", &section, "Section V", {&f0, &f1, &vertex, &f2}},
      {"section of a face", &sectionOfFace, "Badness", {&f0, &f2}},
      {"rigid feature", &rpf, "RPF 5\n", {&f0, &f1}},
      {"feature csys without a system", &csysWithoutSystem, "", {&vertex}},
      {"slotdog", &slotdog, "Slotdog -1", {&f0, &f1, &f2, &edge}},
      {"instance", &instance, "Inst 0", {&f0, &f1}},
      {"empty offset cluster", &emptyCluster, "OffsetCluster\n", {}},
      {"class", &ec, "EC\nTest", {&f0, &f1}},
      {"body coordinate", &body, "Body Coordinate System\n", {&f0, &f1}},
      {"contour flange", &flange, "ContourFlange", {}},
      {"general corner", &corner, "GeneralCorner", {&f0, &f1, &f2}},
      {"pattern", &pattern, "Pattern", {}},
      {"most normal", &mostNormal, "Most Normal Relation \nTest", {&f0, &f1}},
      {"mirror plane", &mirror, "", {&f0, &edge, &f1, &vertex, &f2}},
      {"mirror group", &mirrorGroup, "", {&f0, &f1}},
      {"test object", &test, "** Test Object **", {}},
  };
  for (const Row& row : rows) {
    // The label starts as "#" to show that the text is appended and that what the caller already
    // had is kept. For the kinds with an empty label the string must come back as "#" alone.
    std::string label = "#";
    row.object->DebugGetString(label);
    EXPECT_EQ(label, "#" + row.label) << row.what;
    Nodes nodes;
    EXPECT_EQ(row.object->DebugGetAllConnectedNodes(nodes), static_cast<int>(row.nodes.size()))
        << row.what;
    // Order matters here, because it is the order in which the edges of an object are drawn: for a
    // blend the faces come before the blend face itself.
    EXPECT_EQ(nodes, row.nodes) << row.what;
  }
}

// Object sizes follow the lines of the label: the one-line "Badness" of a section cluster on a
// face is 63 x 16, and its edges go to the sources, the entity and the plane in that order.
TEST_F(BehaviourGraphOutputTest, ObjectSizesFollowTheLabelLines) {
  std::vector<BehaviourNode*> faces = FaceNodes(3);
  BehaviourGraphTester::TestCreateBehaviourGraphSectionCluster(m_graph, faces[0], {faces[1]},
                                                               faces[2]);
  int number = 0;
  const std::string text = Output("sizes", number);
  EXPECT_EQ(ObjectBlockOf(text, 4),
            Block(4, "Badness", 63, 16, "roundrectangle", "#49E5FF", "#000000"));
  // With ids 1 to 3 for the faces, the source is 2, the entity 1 and the plane 3; joining the
  // edges makes the search fail on any other order.
  EXPECT_NE(text.find(Edge(4, 2) + Edge(4, 1) + Edge(4, 3)), std::string::npos);
}

// Needs no fixture, since the conversion is a static function that uses neither graph nor session.
TEST(BehaviourGraphStatusWords, EachStatusAndNoneForAnotherValue) {
  struct Row {
    int status;
    const char* word;
  };
  const Row rows[] = {{-99, "Bad"},      {0, "Unvisited"}, {1, "Found"}, {2, "Processed"},
                      {3, "Inactive"},   {7, ""},          {-1, ""}};
  for (const Row& row : rows) {
    // Starting from "x" shows that the word is appended. A number that names no status, such as 7
    // or -1, must leave the string as it was.
    std::string out = "x";
    BehaviourGraphObject::BFSStatusToString(
        static_cast<BehaviourGraphObject::BFSStatus>(row.status), out);
    EXPECT_EQ(out, std::string("x") + row.word) << row.status;
  }
}

}  // namespace
}  // namespace behaviourtest
