#include "edits/ReplaceOptions.h"

#include <kwm/kwm.h>

#include <algorithm>

#include "finders/identify/RepeatedElementsXML.h"
#include "kernel/LXUtils.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "solver/apply/FaceChangeOptions.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kReplaceRecordVersion = 2;
constexpr int kNewEntryUseType = ZEM::ReplaceEdgesUseTypeExisting;

int32_t MergeToken(int type) {
  if (type == ZEM::ReplaceMergeTypeIn) return 50161;
  if (type == ZEM::ReplaceMergeTypeOut) return 50162;
  return 50160;
}

// The curve already lies on the edge: the edge has no curve of its own and one of its fins
// carries exactly this curve.
bool CurveIsOnEdge(LXUtils& lx, int32_t edge, int32_t curve) {
  if (edge == 0 || curve == 0) return false;
  int32_t geometry = 0;
  if (lx.GetAnalyticData(edge, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != 0)
    return false;
  std::vector<int32_t> fins;
  lx.EdgeAskFins(edge, fins);
  return std::any_of(fins.begin(), fins.end(),
                     [&](int32_t fin) { return lx.TopolAskGeometry(fin) == curve; });
}

template <class T>
int SizeDifference(const std::vector<T>& a, const std::vector<T>& b) {
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace

SerializableObject* ReplaceOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void ReplaceOptions::CopyFields(ReplaceOptions& other) const {
  other.m_edges = m_edges;
  other.m_edgeArray = m_edgeArray;
  other.m_curves = m_curves;
  other.m_attachedCurves = m_attachedCurves;
  other.m_tolerances = m_tolerances;
  other.m_vertices = m_vertices;
  other.m_vertexPoints = m_vertexPoints;
  other.m_directions = m_directions;
  other.m_methods = m_methods;
  other.m_reversals = m_reversals;
  other.m_offsets = m_offsets;
  other.m_transforms = m_transforms;
  other.m_vertexTolerances = m_vertexTolerances;
  other.m_edgeHelpEntities = m_edgeHelpEntities;
  other.m_edgeHelpPoints = m_edgeHelpPoints;
  other.m_vertexHelpEntities = m_vertexHelpEntities;
  other.m_vertexHelpPoints = m_vertexHelpPoints;
  other.m_reblendFaces = m_reblendFaces;
  other.m_mergeType = m_mergeType;
  other.m_edgeUseType = m_edgeUseType;
  other.m_useTypes = m_useTypes;
  other.m_maintainShell = m_maintainShell;
  other.m_faceFlags = m_faceFlags;
  other.m_rechamferFaces = m_rechamferFaces;
  other.m_useEdgeGeomData = m_useEdgeGeomData;
}

// ---- Setters ----

void ReplaceOptions::SetMaintainShell(bool maintain) {
  StoreReported(m_maintainShell, maintain, [this] { ObjectModified(); });
}
void ReplaceOptions::SetReblendFaces(const std::vector<int32_t>& faces) {
  StoreReported(m_reblendFaces, faces, [this] { ObjectModified(); });
}
void ReplaceOptions::SetRechamferFaces(const std::vector<int32_t>& faces) {
  StoreReported(m_rechamferFaces, faces, [this] { ObjectModified(); });
}
void ReplaceOptions::SetMergeType(int type) {
  StoreReported(m_mergeType, type, [this] { ObjectModified(); });
}
void ReplaceOptions::SetFaceFlags(const std::vector<int32_t>& flags) {
  StoreReported(m_faceFlags, flags, [this] { ObjectModified(); });
}

void ReplaceOptions::RebuildAttachedCurves() {
  LXUtils lx;
  m_attachedCurves.assign(m_curves.size(), 0);
  for (std::size_t i = 0; i < m_curves.size(); ++i) {
    const int32_t curve = m_curves[i];
    bool onEdges = false;
    if (m_useEdgeGeomData) {
      const std::vector<int32_t>* group = i < m_edgeArray.size() ? &m_edgeArray[i] : nullptr;
      onEdges = group != nullptr && !group->empty() &&
                std::all_of(group->begin(), group->end(),
                            [&](int32_t edge) { return CurveIsOnEdge(lx, edge, curve); });
    } else {
      onEdges = i < m_edges.size() && CurveIsOnEdge(lx, m_edges[i], curve);
    }
    m_attachedCurves[i] = onEdges ? 0 : curve;
  }
}

void ReplaceOptions::ResizeEntries(std::size_t n) {
  m_edges.resize(n, 0);
  m_edgeArray.resize(n);
  m_curves.resize(n, 0);
  m_attachedCurves.resize(n, 0);
  m_tolerances.resize(n, 0.0);
  m_directions.resize(n, Vec());
  m_methods.resize(n, ZEM::EdgeChangeMethodTypeEntity);
  m_reversals.resize(n, false);
  m_offsets.resize(n, 0.0);
  m_transforms.resize(n, Xform::Identity());
  m_useTypes.resize(n, kNewEntryUseType);
}

void ReplaceOptions::SetEdges(const std::vector<int32_t>& edges, const std::vector<int32_t>& curves,
                              const std::vector<double>& tolerances, int edgeUseType) {
  if (m_useEdgeGeomData) return;
  ObjectModified();
  m_edges = edges;
  m_curves = curves;
  m_tolerances = tolerances;
  m_edgeUseType = edgeUseType;
  const std::size_t n = edges.size();
  // The caller gives parallel lists; held to one value per entry all the same.
  m_curves.resize(n, 0);
  m_tolerances.resize(n, 0.0);
  RebuildAttachedCurves();
  m_edgeArray.assign(n, {});
  m_methods.assign(n, ZEM::EdgeChangeMethodTypeEntity);
  m_directions.assign(n, Vec());
  m_reversals.assign(n, false);
  m_offsets.assign(n, 0.0);
  m_transforms.assign(n, Xform::Identity());
  m_useTypes.assign(n, kNewEntryUseType);
}

void ReplaceOptions::SetEdgeChangeData(
    const std::vector<std::vector<int32_t>>& edgeArray, const std::vector<int>& methods,
    const std::vector<Vec>& directions, const std::vector<int32_t>& curves,
    const std::vector<bool>& reversals, const std::vector<double>& offsets,
    const std::vector<Xform>& transforms, const std::vector<double>& tolerances,
    const std::vector<int>& useTypes) {
  ObjectModified();
  m_useEdgeGeomData = true;
  m_edgeArray = edgeArray;
  m_methods = methods;
  m_directions = directions;
  m_curves = curves;
  m_reversals = reversals;
  m_offsets = offsets;
  m_transforms = transforms;
  m_tolerances = tolerances;
  m_useTypes = useTypes;
  m_edges.clear();
  // A group without edges has no first edge.
  for (const std::vector<int32_t>& group : edgeArray)
    m_edges.push_back(group.empty() ? 0 : group[0]);
  // The caller gives parallel lists; held to one value per entry all the same.
  ResizeEntries(edgeArray.size());
  RebuildAttachedCurves();
}

void ReplaceOptions::GetEdgeChangeData(std::vector<std::vector<int32_t>>& edgeArray,
                                       std::vector<int>& methods, std::vector<Vec>& directions,
                                       std::vector<int32_t>& curves, std::vector<bool>& reversals,
                                       std::vector<double>& offsets, std::vector<Xform>& transforms,
                                       std::vector<double>& tolerances,
                                       std::vector<int>& useTypes) const {
  edgeArray = m_edgeArray;
  methods = m_methods;
  directions = m_directions;
  curves = m_curves;
  reversals = m_reversals;
  offsets = m_offsets;
  transforms = m_transforms;
  tolerances = m_tolerances;
  useTypes = m_useTypes;
}

void ReplaceOptions::SetVertices(const std::vector<int32_t>& vertices,
                                 const std::vector<Vec>& points,
                                 const std::vector<double>& tolerances) {
  ObjectModified();
  m_vertices = vertices;
  m_vertexPoints = points;
  m_vertexTolerances = tolerances;
}

void ReplaceOptions::SetEdgeHelpPoints(const std::vector<int32_t>& entities,
                                       const std::vector<Vec>& points) {
  ObjectModified();
  m_edgeHelpEntities = entities;
  m_edgeHelpPoints = points;
}

void ReplaceOptions::SetVertexHelpPoints(const std::vector<int32_t>& entities,
                                         const std::vector<Vec>& points) {
  ObjectModified();
  m_vertexHelpEntities = entities;
  m_vertexHelpPoints = points;
}

// ---- Into the face change ----

void ReplaceOptions::SetUpKWMFaceChangeOptions(FaceChangeOptions& options) const {
  if (m_useEdgeGeomData) {
    std::vector<int32_t> methods(m_methods.begin(), m_methods.end());
    std::vector<int32_t> useTypes(m_useTypes.begin(), m_useTypes.end());
    options.SetEdgeGeometryData(m_edgeArray, methods, m_directions, m_attachedCurves, m_reversals,
                                m_offsets, m_transforms, m_tolerances, useTypes);
  } else {
    options.SetEdgeCurves(m_edges, m_attachedCurves, m_tolerances, m_edgeUseType);
  }
  options.SetVertexPositions(m_vertices, m_vertexPoints, m_vertexTolerances);
  options.SetEdgeHelpPoints(m_edgeHelpEntities, m_edgeHelpPoints);
  options.SetVertexHelpPoints(m_vertexHelpEntities, m_vertexHelpPoints);
}

void ReplaceOptions::FillReplaceOptions(int32_t (&triple)[3]) const {
  triple[0] = kReplaceRecordVersion;
  triple[1] = MergeToken(m_mergeType);
  triple[2] = KWM_replace_flag_c;
}

int32_t ReplaceOptions::GetReplaceToken(std::size_t face) const {
  return face < m_faceFlags.size() && m_faceFlags[face] == 1 ? KWM_replace_flag_alternate_c
                                                             : KWM_replace_flag_c;
}

// ---- Snapshot and comparison ----

bool ReplaceOptions::SerializeEdgeData(SnapshotXMLIO& io) {
  std::size_t count = m_useEdgeGeomData ? m_edgeArray.size() : m_edges.size();
  if (io.IsReading()) {
    count = static_cast<std::size_t>(io.GetChildElementCount("EdgeData"));
    m_edges.clear();
    m_edgeArray.clear();
    m_curves.clear();
    m_attachedCurves.clear();
    m_tolerances.clear();
    m_directions.clear();
    m_methods.clear();
    m_reversals.clear();
    m_offsets.clear();
    m_transforms.clear();
    m_useTypes.clear();
    ResizeEntries(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!io.BeginElement("EdgeData", -1)) return false;
    bool ok = DoIOEntityArray(io, "edgeArray", m_edgeArray[i], false);
    if (ok) ok = DoIOEntity(io, m_edges[i], nullptr, "edgeId", "edgeClass", "edgeBodyId", true);
    if (ok) ok = DoIOEntity(io, m_curves[i], nullptr, "curveId", "curveClass", "curveBodyId", true);
    if (ok)
      ok = DoIOEntity(io, m_attachedCurves[i], nullptr, "curveAttachedId", "curveAttachedClass",
                      "curveBodyId", true);
    if (ok) ok = io.DoIO("tolerance", m_tolerances[i], 16);
    if (ok)
      ok = io.DoIO("directionX", m_directions[i].x, 16) &&
           io.DoIO("directionY", m_directions[i].y, 16) &&
           io.DoIO("directionZ", m_directions[i].z, 16);
    auto method = static_cast<ZEM::EdgeChangeMethodType>(m_methods[i]);
    if (ok) ok = DoIOEnumAttribute(io, "method", method);
    m_methods[i] = static_cast<int>(method);
    bool reversal = m_reversals[i];
    if (ok) ok = io.DoIO("reversal", reversal, false);
    m_reversals[i] = reversal;
    if (ok) ok = io.DoIO("offset", m_offsets[i], 0.0, 16);
    if (ok) ok = io.DoIO(m_transforms[i], true);
    auto use = static_cast<ZEM::ReplaceEdgesUseType>(m_useTypes[i]);
    if (ok) ok = DoIOEnumAttribute(io, "useType", use);
    m_useTypes[i] = static_cast<int>(use);
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool ReplaceOptions::SerializePoints(SnapshotXMLIO& io, const char* element, const char* prefix,
                                     std::vector<int32_t>& entities, std::vector<Vec>& points,
                                     std::vector<double>* tolerances) {
  if (io.IsReading()) {
    const std::size_t n = static_cast<std::size_t>(io.GetChildElementCount(element));
    entities.assign(n, 0);
    points.assign(n, Vec());
    if (tolerances != nullptr) tolerances->assign(n, 0.0);
  }
  const std::string x = std::string(prefix) + "X";
  const std::string y = std::string(prefix) + "Y";
  const std::string z = std::string(prefix) + "Z";
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!io.BeginElement(element, -1)) return false;
    if (i >= points.size()) points.resize(i + 1);
    bool ok = DoIOEntity(io, entities[i], nullptr, "id", "class", "bodyId", false);
    if (ok)
      ok = io.DoIO(x.c_str(), points[i].x, 16) && io.DoIO(y.c_str(), points[i].y, 16) &&
           io.DoIO(z.c_str(), points[i].z, 16);
    if (ok && tolerances != nullptr) {
      if (i >= tolerances->size()) tolerances->resize(i + 1, 0.0);
      ok = io.DoIO("tolerance", (*tolerances)[i], 16);
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

bool ReplaceOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ReplaceOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  auto merge = static_cast<ZEM::ReplaceMergeType>(m_mergeType);
  if (ok) ok = DoIOEnumAttribute(io, "mergeType", merge);
  m_mergeType = static_cast<int>(merge);
  auto use = static_cast<ZEM::ReplaceEdgesUseType>(m_edgeUseType);
  if (ok) ok = DoIOEnumAttribute(io, "edgeUseType", use);
  m_edgeUseType = static_cast<int>(use);
  if (ok) ok = io.DoIO("maintainShell", m_maintainShell, true);
  if (ok) ok = io.DoIO("useEdgeGeomData", m_useEdgeGeomData, false);
  if (ok) ok = SerializeEdgeData(io);
  if (ok)
    ok = SerializePoints(io, "VertexData", "replace", m_vertices, m_vertexPoints,
                         &m_vertexTolerances);
  if (ok)
    ok = SerializePoints(io, "EdgeHelp", "help", m_edgeHelpEntities, m_edgeHelpPoints, nullptr);
  if (ok)
    ok = SerializePoints(io, "VertexHelp", "help", m_vertexHelpEntities, m_vertexHelpPoints,
                         nullptr);
  if (ok) ok = DoIOEntityArray(io, "ReblendFace", m_reblendFaces, false);
  if (ok) ok = DoIOEntityArray(io, "RechamferFace", m_rechamferFaces, false);
  io.EndElement(true, true);
  return ok;
}

int ReplaceOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  ReplaceOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = m_mergeType - o->m_mergeType;
  if (r == 0) r = m_edgeUseType - o->m_edgeUseType;
  if (r == 0) r = CompareBools(m_maintainShell, o->m_maintainShell);
  if (r == 0) r = CompareBools(m_useEdgeGeomData, o->m_useEdgeGeomData);
  if (r == 0) r = SizeDifference(m_reblendFaces, o->m_reblendFaces);
  if (r == 0) r = SizeDifference(m_edges, o->m_edges);
  if (r == 0) r = SizeDifference(m_edgeArray, o->m_edgeArray);
  if (r == 0) r = SizeDifference(m_directions, o->m_directions);
  if (r == 0) r = SizeDifference(m_methods, o->m_methods);
  if (r == 0) r = SizeDifference(m_reversals, o->m_reversals);
  if (r == 0) r = SizeDifference(m_offsets, o->m_offsets);
  if (r == 0) r = SizeDifference(m_transforms, o->m_transforms);
  if (r == 0) r = SizeDifference(m_rechamferFaces, o->m_rechamferFaces);
  if (r == 0) r = SizeDifference(m_curves, o->m_curves);
  if (r == 0) r = SizeDifference(m_attachedCurves, o->m_attachedCurves);
  return r;
}

}  // namespace ZEMUNIT015
