/*
 * Holds the edges of one face loop in order and steps, measures, splits and compares along them.
 * The edge tags are read from the kernel on first use and the edge elements are then fetched from
 * the face's graph. The cursor and the zero position are both indices into that list, so they
 * depend on its current length. Boundary edges have to be marked before a split; the split moves
 * the runs between them into new sub-chains and leaves this chain with the remaining edges.
 */
#include "finders/clones/EdgeChainElement.h"

#include <set>

#include "finders/clones/EdgeElement.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceElement.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// Every chain takes the next value; shared by all graphs of the process and not locked.
int s_nextLoopID = 0;

}  // namespace

// Sub-chains cut from a loop share its loop tag, but each gets its own loop ID.
EdgeChainElement::EdgeChainElement(FaceElement* face, int loopTag)
    : m_face(face), m_loopTag(loopTag), m_loopID(s_nextLoopID++) {}

int EdgeChainElement::GetNumEdges() {
  // -1 means not asked yet. Splitting sets the count itself, so the kernel's full list does not
  // replace a shortened one.
  if (m_numEdges == -1) {
    LXUtils lx;
    std::vector<int32_t> fins;
    lx.LoopAskFins(m_loopTag, &fins);
    m_edgeTags.clear();
    for (int32_t fin : fins) m_edgeTags.push_back(lx.FinAskEdge(fin));
    m_numEdges = static_cast<int>(m_edgeTags.size());
  }
  return m_numEdges;
}

int EdgeChainElement::GetNumVertices() {
  if (m_numVertices == -1) m_numVertices = LXUtils().LoopAskVertices(m_loopTag, nullptr);
  return m_numVertices;
}

const std::vector<int>& EdgeChainElement::GetEdgeTags() {
  GetNumEdges();
  return m_edgeTags;
}

void EdgeChainElement::EnsureEdges() {
  GetNumEdges();
  // Equal sizes mean the elements are already built. Clearing m_edges while tags remain therefore
  // forces a rebuild of both the elements and the positions.
  if (m_edges.size() == m_edgeTags.size()) return;
  FaceEdgeGraph* graph = m_face != nullptr ? m_face->GetGraph() : nullptr;
  m_edges.clear();
  m_positions.clear();
  for (size_t i = 0; i < m_edgeTags.size(); ++i) {
    // Without a face or graph a null is stored, which keeps the indices in line with the tags.
    m_edges.push_back(graph != nullptr ? graph->GetOrCreateEdgeElement(m_edgeTags[i]) : nullptr);
    // A seam edge that the loop passes twice keeps its first position.
    m_positions.emplace(m_edgeTags[i], static_cast<int>(i));
  }
}

const std::vector<EdgeElement*>& EdgeChainElement::GetEdges() {
  EnsureEdges();
  return m_edges;
}

int EdgeChainElement::GetPosition(int edgeTag) {
  EnsureEdges();
  const auto it = m_positions.find(edgeTag);
  return it == m_positions.end() ? -1 : it->second;
}

// Corrects by one lap at most. With 5 edges, 5 becomes 0 and -1 becomes 4, but 12 becomes 7, still
// out of range, so steps must stay within one loop length.
int EdgeChainElement::Wrap(int position) const {
  const int count = static_cast<int>(m_edges.size());
  if (position >= count) return position - count;
  if (position < 0) return position + count;
  return position;
}

void EdgeChainElement::SetEdgeIndex(int edgeTag) {
  EnsureEdges();
  m_cursor = edgeTag == 0 ? m_zeroPosition : GetPosition(edgeTag);
}

void EdgeChainElement::MoveCurrentEdge(int step) {
  EnsureEdges();
  m_cursor += step;
  const int count = static_cast<int>(m_edges.size());
  if (m_isSubChain) {
    // From -1, a step of 1 enters the sub-chain again at its first edge.
    if (m_cursor < 0 || m_cursor >= count) m_cursor = -1;
  } else if (count > 0) {
    m_cursor = Wrap(m_cursor);
  }
}

EdgeElement* EdgeChainElement::GetCurrentEdge(int step) {
  // The cursor really moves; a step of 0 reads the edge without moving it.
  MoveCurrentEdge(step);
  if (m_cursor < 0 || m_cursor >= static_cast<int>(m_edges.size())) return nullptr;
  return m_edges[m_cursor];
}

EdgeElement* EdgeChainElement::GetThisEdge(int edgeTag) {
  const int position = GetPosition(edgeTag);
  return position < 0 ? nullptr : m_edges[position];
}

EdgeElement* EdgeChainElement::GetZeroEdge() {
  EnsureEdges();
  if (m_zeroPosition < 0 || m_zeroPosition >= static_cast<int>(m_edges.size())) return nullptr;
  return m_edges[m_zeroPosition];
}

EdgeElement* EdgeChainElement::GetFirstEdge() {
  EnsureEdges();
  if (!m_isSubChain) return GetZeroEdge();
  return m_edges.empty() ? nullptr : m_edges.front();
}

EdgeElement* EdgeChainElement::GetLastEdge() {
  EnsureEdges();
  if (m_edges.empty()) return nullptr;
  if (m_isSubChain) return m_edges.back();
  return m_edges[Wrap(m_zeroPosition - 1)];
}

// Both edges must be in the chain. With 5 edges, going from position 3 to position 1 gives -2, so
// the result is 5 - 3 + 1 = 3. The same edge gives 0.
int EdgeChainElement::GetCyclicDistance(int fromEdgeTag, int toEdgeTag) {
  const int from = GetPosition(fromEdgeTag), to = GetPosition(toEdgeTag);
  const int distance = to - from;
  if (distance >= 0) return distance;
  return static_cast<int>(m_edges.size()) - from + to;
}

void EdgeChainElement::MakeThisEdgeZero(int edgeTag) {
  const int position = GetPosition(edgeTag);
  // An edge that is not in the chain leaves the zero position as it was.
  if (position >= 0) m_zeroPosition = position;
}

void EdgeChainElement::MarkBoundaryEdge(EdgeElement* edge) {
  m_hasBoundaryEdges = true;
  edge->SetIsBoundary(true);
  if (m_isSubChain) return;
  const int position = GetPosition(edge->GetTag());
  if (position < 0) return;
  // In a loop of two edges both neighbours are the same edge; in a loop of one, the edge is its
  // own neighbour. EdgeElement reads these flags when it chooses its properties, so marking has to
  // come before that.
  m_edges[Wrap(position - 1)]->SetIsNextToBoundary(true);
  m_edges[Wrap(position + 1)]->SetIsNextToBoundary(true);
}

// The new sub-chains are allocated here and handed over through newList; this chain is not
// deleted. The self-connecting flag of an edge is set only once its faces have been asked, so that
// must have happened for the edges before the split.
bool EdgeChainElement::SplitAtBoundaryEdges(std::vector<EdgeChainElement*>& newList,
                                            std::map<int, EdgeChainElement*>& edgeToChain) {
  if (m_isSubChain || !m_hasBoundaryEdges) return false;
  EnsureEdges();
  const int count = static_cast<int>(m_edges.size());
  if (count < 2) {
    m_entirelyBoundary = true;
    return false;
  }
  // Starts: a non-boundary edge after a boundary edge, self-connecting edges passed over.
  std::vector<int> starts;
  // Starting one past the zero edge, count steps visit each position once and end on the zero
  // edge. With 6 edges, the zero position at 0, and boundary edges at 0 and 3, the starts are 1
  // and 4 and the runs become 1 to 2 and 4 to 5.
  int previous = m_zeroPosition;
  int current = Wrap(m_zeroPosition + 1);
  for (int i = 0; i < count; ++i) {
    if (!m_edges[current]->IsSelfConnecting()) {
      if (!m_edges[current]->GetIsBoundary() && m_edges[previous]->GetIsBoundary())
        starts.push_back(current);
      previous = current;
    }
    current = Wrap(current + 1);
  }
  if (starts.empty()) {
    m_entirelyBoundary = true;
    return false;
  }
  // Ends: the last edge before the next boundary edge that is not self-connecting.
  std::vector<std::pair<int, int>> runs;
  for (int start : starts) {
    int end = start;
    int position = start;
    for (int i = 0; i < count; ++i) {
      const int next = Wrap(position + 1);
      if (m_edges[next]->GetIsBoundary()) break;
      // A self-connecting edge inside a run is kept, but one at its tail is left out because end
      // does not move onto it.
      if (!m_edges[next]->IsSelfConnecting()) end = next;
      position = next;
    }
    runs.emplace_back(start, end);
  }
  std::vector<EdgeChainElement*> made;
  // Sub-chains are copied by position, so they must be made before this chain's lists are cut
  // down.
  for (const auto& [start, end] : runs) made.push_back(MakeSubChain(start, end));
  // The parent keeps the edges no run took.
  std::set<int> taken;
  for (EdgeChainElement* sub : made)
    for (int tag : sub->m_edgeTags) taken.insert(tag);
  std::vector<int> keptTags;
  for (int tag : m_edgeTags)
    if (taken.count(tag) == 0) keptTags.push_back(tag);
  m_edgeTags = keptTags;
  m_numEdges = static_cast<int>(m_edgeTags.size());
  m_edges.clear();
  EnsureEdges();
  // The old index could lie beyond the shortened list.
  m_zeroPosition = 0;

  const size_t n = made.size();
  for (size_t i = 0; i < n; ++i) {
    // With three runs, the first gets the third as previous and the second as next. A single run
    // is linked to itself.
    made[i]->m_previousChain = made[(i + n - 1) % n];
    made[i]->m_nextChain = made[(i + 1) % n];
    newList.push_back(made[i]);
    for (int tag : made[i]->m_edgeTags) edgeToChain[tag] = made[i];
  }
  // The boundary and self-connecting edges left between the runs belong to no chain once this
  // one is deleted.
  for (auto it = edgeToChain.begin(); it != edgeToChain.end();)
    it = it->second == this ? edgeToChain.erase(it) : std::next(it);
  return true;
}

EdgeChainElement* EdgeChainElement::MakeSubChain(int start, int end) {
  auto* sub = new EdgeChainElement(m_face, m_loopTag);
  sub->m_hasBoundaryEdges = true;
  sub->m_isSubChain = true;
  const int count = static_cast<int>(m_edges.size());
  // The run may pass the end of the list: from 4 to 1 in a loop of 6 it takes 4, 5, 0 and 1,
  // renumbered 0 to 3.
  for (int position = start, i = 0; i < count; ++i, position = Wrap(position + 1)) {
    sub->m_edgeTags.push_back(m_edgeTags[position]);
    sub->m_edges.push_back(m_edges[position]);
    sub->m_positions.emplace(m_edgeTags[position], i);
    if (position == end) break;
  }
  sub->m_numEdges = static_cast<int>(sub->m_edgeTags.size());
  return sub;
}

void EdgeChainElement::AddComparisonProperties(int level) {
  if (level != 1 || m_isSubChain) return;
  AddProperty(EdgeChainElementPropertyNumberOfEdges);
  AddProperty(EdgeChainElementPropertyNumberOfVertices);
}

// The value is computed now because Compare reads this chain's stored counts directly.
void EdgeChainElement::AddProperty(EdgeChainElementPropertyType type) {
  if (m_isSubChain) return;
  if (type == EdgeChainElementPropertyNumberOfEdges) GetNumEdges();
  if (type == EdgeChainElementPropertyNumberOfVertices) GetNumVertices();
  m_properties.push_back(type);
}

// Only this chain's properties count, so a chain without any, such as a sub-chain, matches every
// other.
bool EdgeChainElement::Compare(EdgeChainElement& other) {
  for (int property : m_properties) {
    if (property == EdgeChainElementPropertyNumberOfEdges && other.GetNumEdges() != m_numEdges)
      return false;
    if (property == EdgeChainElementPropertyNumberOfVertices &&
        other.GetNumVertices() != m_numVertices)
      return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
