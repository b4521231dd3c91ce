/*
 * Describes one face for matching: surface data and loop counts are fetched from the kernel on
 * first use and cached, and the loops are held as edge chains that can be cut into runs and
 * rebuilt. Choosing a comparison property also fills the cache behind it, and Compare then reads
 * this face's cached members directly while asking the other face through its getters. The
 * template face therefore decides what is compared, and its properties must be added before
 * Compare is called.
 */
#include "finders/clones/FaceElement.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/clones/EdgeChainElement.h"
#include "finders/clones/EdgeElement.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// Any loop type not listed here is counted as a boundary loop.
bool IsInteriorLoopType(int type) {
  return type == LX_LOOP_type_inner_c || type == LX_LOOP_type_inner_sing_c ||
         type == LX_LOOP_type_likely_inner_c;
}

// The classes whose sense and radius-like values are compared.
bool IsSensedClass(int type) { return type >= LX_CLASS_cyl && type <= LX_CLASS_torus; }

}  // namespace

FaceElement::FaceElement(FaceEdgeGraph* graph, int tag) : m_graph(graph), m_tag(tag) {}

FaceElement::FaceElement() = default;

FaceElement::~FaceElement() { DeleteLoops(); }

// A stored class of 0 means not asked yet.
int FaceElement::GetGeoType() {
  if (m_geoType == 0) m_geoType = LXUtils().TopolAskGeometryClass(m_tag);
  return m_geoType;
}

const std::vector<double>& FaceElement::GetGeoProps() {
  // A separate flag is needed because an empty list is a valid answer, for instance for a surface
  // class without properties here.
  if (m_geoPropsAsked) return m_geoProps;
  m_geoPropsAsked = true;
  LXUtils lx;
  double radius = 0.0, halfAngle = 0.0, minor = 0.0;
  switch (GetGeoType()) {
    case LX_CLASS_plane:
      m_geoProps.push_back(0.0);
      break;
    case LX_CLASS_cyl:
    case LX_CLASS_sphere:
      lx.GetAnalyticData(m_tag, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, nullptr,
                         nullptr, nullptr);
      m_geoProps.push_back(radius);
      break;
    case LX_CLASS_cone:
      lx.GetAnalyticData(m_tag, nullptr, nullptr, nullptr, nullptr, &radius, &halfAngle, nullptr,
                         nullptr, nullptr);
      // Only the half angle is kept, since a cone's radius varies along its axis.
      m_geoProps.push_back(halfAngle);
      break;
    case LX_CLASS_torus:
      lx.GetAnalyticData(m_tag, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, &minor,
                         nullptr, nullptr);
      m_geoProps.push_back(radius);
      m_geoProps.push_back(minor);
      break;
    case LX_CLASS_blendsf: {
      std::vector<double> radii;
      if (lx.BlendsfAsk(lx.TopolAskGeometry(m_tag), radii)) {
        // Putting the larger radius first makes the order in which the kernel gives them
        // irrelevant: 3 and 5 give {5, 3}, as do 5 and 3, while 4 and 4 give just {4}.
        m_geoProps.push_back(std::max(radii[0], radii[1]));
        if (!DoubleEqual(radii[0], radii[1])) m_geoProps.push_back(std::min(radii[0], radii[1]));
      }
      break;
    }
    default:
      break;
  }
  return m_geoProps;
}

int FaceElement::GetFaceSense() {
  if (m_faceSense == 0) {
    // The class test is a range check, so it relies on the kernel's codes from cylinder to torus
    // being consecutive.
    if (IsSensedClass(GetGeoType()))
      m_faceSense = LXUtils().TopolIsReversed(m_tag) ? kSenseReversed : kSenseForward;
    else
      m_faceSense = kSenseNotCompared;
  }
  return m_faceSense;
}

void FaceElement::CacheNumEdgeLoops() {
  // The interior count doubles as the marker, with -1 for not counted. A face without loops ends
  // at 0 and is not asked again.
  if (m_interiorLoopCount != -1) return;
  LXUtils lx;
  m_loopTags.clear();
  lx.FaceAskLoops(m_tag, &m_loopTags);
  m_interiorLoopCount = 0;
  m_boundaryLoopCount = 0;
  for (int loop : m_loopTags) {
    if (IsInteriorLoopType(lx.LoopAskType(loop)))
      ++m_interiorLoopCount;
    else
      ++m_boundaryLoopCount;
  }
}

// Makes one chain per kernel loop. An edge listed by two chains appears twice in the edge list and
// in the edge count, while emplace keeps the first chain for it in the map.
void FaceElement::BuildLoops() {
  CacheNumEdgeLoops();
  for (int loop : m_loopTags) {
    auto* chain = new EdgeChainElement(this, loop);
    chain->GetEdges();
    for (int edge : chain->GetEdgeTags()) {
      m_edgeTags.push_back(edge);
      m_edgeToChain.emplace(edge, chain);
    }
    m_loops.push_back(chain);
    m_loopToChain.emplace(loop, chain);
  }
  m_numEdges = static_cast<int>(m_edgeTags.size());
  m_loopZero = 0;
}

// Leaves both chain maps untouched, so a caller that goes on using the face has to clear them as
// well.
void FaceElement::DeleteLoops() {
  for (EdgeChainElement* chain : m_loops) delete chain;
  m_loops.clear();
}

const std::vector<int>& FaceElement::GetConnectedEdgeTags() {
  // An edge count of -1 means that the loops were never built; a built face without edges has 0.
  if (m_numEdges == -1) BuildLoops();
  return m_edgeTags;
}

int FaceElement::GetNumEdges() {
  GetConnectedEdgeTags();
  return m_numEdges;
}

int FaceElement::GetNumEdgeLoopsTypeBoundary() {
  CacheNumEdgeLoops();
  return m_boundaryLoopCount;
}

int FaceElement::GetNumEdgeLoopsTypeInterior() {
  CacheNumEdgeLoops();
  return m_interiorLoopCount;
}

const std::vector<int>& FaceElement::GetLoopTags() {
  CacheNumEdgeLoops();
  return m_loopTags;
}

const std::vector<EdgeChainElement*>& FaceElement::GetLoops() {
  GetConnectedEdgeTags();
  return m_loops;
}

EdgeChainElement* FaceElement::GetLoop(int edgeTag) {
  GetConnectedEdgeTags();
  const auto it = m_edgeToChain.find(edgeTag);
  return it == m_edgeToChain.end() ? nullptr : it->second;
}

EdgeElement* FaceElement::GetThisEdge(int edgeTag) {
  EdgeChainElement* chain = GetLoop(edgeTag);
  return chain == nullptr ? nullptr : chain->GetThisEdge(edgeTag);
}

EdgeChainElement* FaceElement::GetLoopZero() {
  GetConnectedEdgeTags();
  // A face without loops fails this range check and yields null.
  if (m_loopZero < 0 || m_loopZero >= static_cast<int>(m_loops.size())) return nullptr;
  return m_loops[m_loopZero];
}

EdgeElement* FaceElement::GetFirstEdge() {
  EdgeChainElement* chain = GetLoopZero();
  return chain == nullptr ? nullptr : chain->GetZeroEdge();
}

// The starting position has two parts: the index of the loop within the face and the first edge
// within that chain. An edge that is not on this face changes neither.
void FaceElement::MakeThisEdgeZero(int edgeTag) {
  EdgeChainElement* chain = GetLoop(edgeTag);
  if (chain == nullptr) return;
  chain->MakeThisEdgeZero(edgeTag);
  const auto it = std::find(m_loops.begin(), m_loops.end(), chain);
  m_loopZero = static_cast<int>(it - m_loops.begin());
}

EdgeChainElement* FaceElement::GetLoopChain(int loopTag) {
  GetConnectedEdgeTags();
  const auto it = m_loopToChain.find(loopTag);
  return it == m_loopToChain.end() ? nullptr : it->second;
}

void FaceElement::SetBoundaryEdge(EdgeElement* edge, bool isBoundary) {
  m_isBoundary = isBoundary;
  if (!isBoundary) return;
  if (EdgeChainElement* chain = GetLoop(edge->GetTag())) chain->MarkBoundaryEdge(edge);
}

// Looks only at chains that already exist; before the loops are built it returns false.
bool FaceElement::HasSeveralOpenBoundaryLoops() const {
  int open = 0;
  for (const EdgeChainElement* chain : m_loops)
    if (chain->HasBoundaryEdges() && !chain->IsEntirelyBoundary()) ++open;
  return open > 1;
}

void FaceElement::ProcessBoundaryLoops() {
  GetConnectedEdgeTags();
  std::vector<EdgeChainElement*> loops;
  for (EdgeChainElement* chain : m_loops) {
    // When the split reports true, its runs are already in the new list and the old chain can go.
    // The edge map is passed along because its entries would otherwise still point at the deleted
    // chain.
    if (chain->SplitAtBoundaryEdges(loops, m_edgeToChain))
      delete chain;
    else
      loops.push_back(chain);
  }
  m_loops = loops;
  // Runs of one loop share its loop tag, and emplace keeps the first of them. The loop counts are
  // not touched: a loop cut into three runs still counts as one in Compare.
  m_loopToChain.clear();
  for (EdgeChainElement* chain : m_loops) m_loopToChain.emplace(chain->GetLoopTag(), chain);
}

void FaceElement::UnProcessBoundaryLoops() {
  DeleteLoops();
  // The maps must be emptied before the rebuild, because emplace does not overwrite an entry and
  // would leave pointers to deleted chains. BuildLoops is called directly, as the edge count is no
  // longer -1 and the lazy getter would do nothing.
  m_edgeTags.clear();
  m_edgeToChain.clear();
  m_loopToChain.clear();
  BuildLoops();
}

// Below level 1 only loop counts are compared, and above level 1 the face itself gets no
// properties, so it matches any face. At level 1 the geometry type goes in first, so Compare
// rejects a different class before it asks for radii or sense.
void FaceElement::AddComparisonProperties(int level) {
  if (level < 1) {
    AddProperty(FaceElementPropertyBoundaryLoopCount);
    AddProperty(FaceElementPropertyInteriorLoopCount);
  } else if (level == 1) {
    AddProperty(FaceElementPropertyGeometryType);
    const int type = GetGeoType();
    if (IsSensedClass(type) || type == LX_CLASS_blendsf)
      AddProperty(FaceElementPropertyGeometricProperties);
    if (IsSensedClass(type)) AddProperty(FaceElementPropertyFaceSense);
    // A sphere is compared by the sum alone, so one interior and one boundary loop match two
    // boundary loops.
    if (type == LX_CLASS_sphere) {
      AddProperty(FaceElementPropertyTotalLoopCount);
    } else {
      AddProperty(FaceElementPropertyBoundaryLoopCount);
      AddProperty(FaceElementPropertyInteriorLoopCount);
    }
  }
  // Chains exist only if the loops were built, so a face whose loops were never asked for passes
  // nothing on here.
  for (EdgeChainElement* chain : m_loops) chain->AddComparisonProperties(level);
}

// Each case fills the cache that Compare reads without a getter; otherwise Compare would see the
// unasked markers, such as type 0 or count -1.
void FaceElement::AddProperty(FaceElementPropertyType type) {
  switch (type) {
    case FaceElementPropertyGeometryType:
      GetGeoType();
      break;
    case FaceElementPropertyNumberOfEdges:
      GetNumEdges();
      break;
    case FaceElementPropertyGeometricProperties:
      GetGeoProps();
      break;
    case FaceElementPropertyFaceSense:
      GetFaceSense();
      break;
    case FaceElementPropertyInteriorLoopCount:
    case FaceElementPropertyBoundaryLoopCount:
    case FaceElementPropertyTotalLoopCount:
      CacheNumEdgeLoops();
      break;
  }
  m_properties.push_back(type);
}

// The first differing property ends the comparison. It is one-sided: the other face's own property
// list is not consulted.
bool FaceElement::Compare(FaceElement& other) {
  for (int property : m_properties) {
    switch (property) {
      case FaceElementPropertyGeometryType:
        if (other.GetGeoType() != m_geoType) return false;
        break;
      case FaceElementPropertyNumberOfEdges:
        if (other.GetNumEdges() != m_numEdges) return false;
        break;
      case FaceElementPropertyGeometricProperties:
        if (!EdgeElement::GeometricPropertiesEqual(m_geoProps, other.GetGeoProps())) return false;
        break;
      case FaceElementPropertyFaceSense:
        if (other.GetFaceSense() != m_faceSense) return false;
        break;
      case FaceElementPropertyInteriorLoopCount:
        if (other.GetNumEdgeLoopsTypeInterior() != m_interiorLoopCount) return false;
        break;
      case FaceElementPropertyBoundaryLoopCount:
        if (other.GetNumEdgeLoopsTypeBoundary() != m_boundaryLoopCount) return false;
        break;
      case FaceElementPropertyTotalLoopCount:
        if (other.GetNumEdgeLoopsTypeInterior() + other.GetNumEdgeLoopsTypeBoundary() !=
            m_interiorLoopCount + m_boundaryLoopCount)
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
