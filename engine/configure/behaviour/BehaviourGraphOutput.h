// Writes a behaviour graph as a GML file for a graph editor: every node and every object a box,
// each object joined by an undirected line to each of its member nodes, coloured and shaped by
// kind and by the state of the last search.
#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace ZEMUNIT015 {

class BehaviourGraph;
class BehaviourGraphObject;
class BehaviourNode;

class BehaviourGraphOutput {
 public:
  // Nodes and objects share one id sequence within a file.
  using IdMap = std::map<const BehaviourGraphObject*, unsigned>;

  explicit BehaviourGraphOutput(BehaviourGraph* graph);
  ~BehaviourGraphOutput();
  BehaviourGraphOutput(const BehaviourGraphOutput&) = delete;
  BehaviourGraphOutput& operator=(const BehaviourGraphOutput&) = delete;

  // Writes prefix_NNNN.gml in the temporary folder, NNNN counting the files of the process. A
  // prefix that is empty or names a folder writes nothing; so does a file that cannot be opened.
  // Either way the number is used up.
  void OutputGraph(const char* prefix);
  void WriteNode(IdMap& ids, BehaviourNode* node);
  void WriteObject(IdMap& ids, BehaviourGraphObject* object);

  int GetFileNumber() const { return m_fileNumber; }

 private:
  struct Style {
    const char* fill;
    const char* shape;
    const char* text;
    unsigned extraWidth;
    unsigned extraHeight;
  };
  static Style StyleOf(int objectType);
  void WriteBlock(unsigned id, const std::string& label, unsigned width, unsigned height,
                  const char* shape, const char* fill, const char* text);

  BehaviourGraph* m_graph = nullptr;
  int m_fileNumber = 0;
  unsigned m_nextId = 0;
  std::FILE* m_file = nullptr;
};

}  // namespace ZEMUNIT015
