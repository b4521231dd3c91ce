/*
 * Collects edge geometry, vertex positions and help points in parallel lists, then freezes them
 * into the option record of one toolkit face change. Callers fill the lists through the Add and
 * Set methods or by Merge, and the first GetKWMOptions call copies them, evens out their lengths
 * and points the record at the copies. Two sets remember which edges and vertices have data, so
 * that the single-entity Add methods and Merge keep the first data given. Everything must be added
 * before that first call, and the record is usable only while this object lives, since the object
 * owns the arrays and the transforms behind it.
 */
#include "solver/apply/FaceChangeOptions.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cstring>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"
#include "solver/apply/ChangedGeomData.h"

namespace ZEMUNIT015 {

namespace {

// Spelled out element by element because Matrix is a plain struct whose members have no initial
// values.
FaceChangeOptions::Matrix Identity() {
  FaceChangeOptions::Matrix matrix;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix.m[row][column] = row == column ? 1.0 : 0.0;
  return matrix;
}

// A copy of exactly count entries, the missing ones filled with the fallback, so that the
// toolkit never reads past a list that a caller gave too short.
template <class T>
std::vector<T> Fitted(const std::vector<T>& values, size_t count, const T& fallback) {
  // The smaller of the two sizes ends the copy, so a long list loses its tail and a short one is
  // never read past its end. With count 3, {0.1} and fallback 0.0 become {0.1, 0.0, 0.0}.
  std::vector<T> out(values.begin(), values.begin() + std::min(values.size(), count));
  out.resize(count, fallback);
  return out;
}

// An empty list is handed over as null, which goes with a count of zero, instead of whatever
// data() returns for an empty vector.
template <class T>
const T* DataOrNull(const std::vector<T>& values) {
  return values.empty() ? nullptr : values.data();
}

// The cast treats each Vec as three consecutive doubles; the size assertion in the header guards
// this, so a Vec that gains a member stops the build.
const double (*PointsOrNull(const std::vector<Vec>& points))[3] {
  return points.empty() ? nullptr : reinterpret_cast<const double(*)[3]>(points.data());
}

}  // namespace

FaceChangeOptions::FaceChangeOptions() { std::memset(&record, 0, sizeof record); }

// Deletes the transforms that GetKWMOptions created. A zero tag stands for an identity that was
// never created, and a tag that is no longer an entity is passed over.
FaceChangeOptions::~FaceChangeOptions() {
  LXUtils lx;
  for (int32_t tag : transformTags)
    if (tag != 0 && lx.EntityIs(tag)) lx.EntityDelete(tag);
}

// Counts up from the curve token, so method 2 gives KWM_edge_method_curve_c + 2. This relies on
// the four method tokens being consecutive; a value outside 0 to 3 falls back to the curve method.
int32_t FaceChangeOptions::MethodToken(int32_t method) {
  return method >= 0 && method <= 3 ? KWM_edge_method_curve_c + method : KWM_edge_method_curve_c;
}

// Use types start at 1, hence the subtraction: 1 gives the default token and 3 gives the default
// token plus 2. Zero, which callers pass for a missing entry, also ends at the default.
int32_t FaceChangeOptions::UseTypeToken(int32_t useType) {
  return useType >= 1 && useType <= 3 ? KWM_edge_use_default_c + useType - 1
                                      : KWM_edge_use_default_c;
}

// Only an unambiguous answer replaces the entity: with no alternate, or with two or more, the
// original tag is returned.
int32_t FaceChangeOptions::MapEntity(int32_t entity, int32_t kernelClass) {
  if (ZEM::StaticData::GetGetAlternateBodyCallback() == nullptr) return entity;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, kernelClass, alternates);
  return alternates.size() == 1 ? alternates.front() : entity;
}

// Grows all nine edge lists by one, so that the same index describes the same entry in each. A new
// per-edge field has to be appended here as well, and fitted in GetKWMOptions.
void FaceChangeOptions::AppendEdgeEntry(const EdgeData& entry) {
  edgeSets.push_back(entry.edges);
  methods.push_back(entry.method);
  directions.push_back(entry.direction);
  curves.push_back(entry.curve);
  reversals.push_back(entry.reversal ? 1 : 0);
  offsets.push_back(entry.offset);
  transforms.push_back(entry.transform);
  tolerances.push_back(entry.tolerance);
  useTypes.push_back(entry.useType);
}

// Takes the entry as it stands: no alternates are looked up and the edges are not entered in
// edgesWithData, so tags and tokens must already be final.
void FaceChangeOptions::AddEdgeSet(const EdgeData& entry) { AppendEdgeEntry(entry); }

// Builds an entry from a solved change, starting from the edge's present curve and an identity
// transform. Transform and radius are tested separately, so one change can contribute both.
void FaceChangeOptions::AddEdgeChange(int32_t edge, const ChangedGeomData& change,
                                      double tolerance) {
  edge = MapEntity(edge, LX_CLASS_edge);
  // The test uses the mapped tag, so two edges with the same alternate count as one and the
  // earlier data stays.
  if (!edgesWithData.insert(edge).second) return;
  EdgeData entry;
  entry.edges = {edge};
  entry.transform = Identity();
  if (change.GetChange() & ChangedGeomData::kTransform)
    std::memcpy(entry.transform.m, change.GetTransform().matrix, sizeof entry.transform.m);
  LXUtils lx;
  entry.curve = lx.TopolAskGeometry(edge);
  if (change.GetChange() & ChangedGeomData::kRadius) {
    // The new circle lives where the edge does.
    const ScopedPartition partition(lx.EntityAskPartition(edge));
    Vec centre;
    Dir axis;
    Dir reference;
    double radius = 0.0;
    lx.GetAnalyticData(entry.curve, nullptr, nullptr, &centre, &axis, &radius, nullptr, nullptr,
                       &reference, nullptr);
    // The change holds a difference, not the new radius: a circle of radius 5 with a change of -2
    // is rebuilt with radius 3 on the same centre and axes.
    entry.curve = lx.CreateCircle(&centre, &axis, radius + change.GetRadius(), &reference, nullptr);
  }
  entry.tolerance = tolerance;
  entry.useType = KWM_edge_use_2_c;
  AppendEdgeEntry(entry);
}

// Files a curve chosen by the caller for one edge. As in AddEdgeChange, an edge that already has
// data keeps it and the call does nothing.
void FaceChangeOptions::AddEdgeCurve(int32_t edge, int32_t curve, double offset, double tolerance,
                                     int32_t transform, int32_t orientation) {
  edge = MapEntity(edge, LX_CLASS_edge);
  if (!edgesWithData.insert(edge).second) return;
  EdgeData entry;
  entry.edges = {edge};
  entry.curve = curve;
  entry.reversal = orientation == 2;
  entry.offset = offset;
  entry.transform = Identity();
  // The toolkit transform is read out into a matrix here, so the entry does not depend on the
  // caller's tag afterwards; GetKWMOptions creates a transform of its own from it.
  if (transform != 0) {
    LXUtils lx;
    LX_TRANSF_sf_t matrix;
    LXUtils::XformSetIdentity(matrix);
    lx.TransfAsk(transform, matrix);
    std::memcpy(entry.transform.m, matrix.matrix, sizeof entry.transform.m);
  }
  entry.tolerance = tolerance;
  entry.useType = KWM_edge_use_2_c;
  AppendEdgeEntry(entry);
}

// The first position given for a vertex wins. Verticeswithdata holds the mapped tag, and
// HasVertexData looks up exactly the tag it is given.
void FaceChangeOptions::AddVertexPosition(int32_t vertex, const Vec& position, double tolerance) {
  vertex = MapEntity(vertex, LX_CLASS_vertex);
  if (!verticesWithData.insert(vertex).second) return;
  vertexIds.push_back(vertex);
  vertexPositions.push_back(position);
  vertexTolerances.push_back(tolerance);
}

// Makes one single-edge entry per edge, with neutral values for whatever the caller cannot give.
// Call it while there are no edge entries: curves and tolerances are replaced whole, whereas the
// other lists are appended to.
void FaceChangeOptions::SetEdgeCurves(const std::vector<int32_t>& edges,
                                      const std::vector<int32_t>& curveList,
                                      const std::vector<double>& toleranceList, int32_t useType) {
  const int32_t token = UseTypeToken(useType);
  for (int32_t edge : edges) {
    edgeSets.push_back({MapEntity(edge, LX_CLASS_edge)});
    useTypes.push_back(token);
  }
  curves = curveList;
  tolerances = toleranceList;
  for (size_t i = 0; i < edges.size(); ++i) {
    methods.push_back(KWM_edge_method_curve_c);
    directions.push_back(Vec::Zero());
    reversals.push_back(0);
    offsets.push_back(0.0);
    transforms.push_back(Identity());
  }
  edgesWithData.insert(edges.begin(), edges.end());
}

// Takes whole lists in which index i describes set i. Methods, reversals and use types are
// converted one per method given; the remaining lists are taken at their own lengths, and any that
// is too short is filled when the record is built.
void FaceChangeOptions::SetEdgeGeometryData(
    const std::vector<std::vector<int32_t>>& sets, const std::vector<int32_t>& methodList,
    const std::vector<Vec>& directionList, const std::vector<int32_t>& curveList,
    const std::vector<bool>& reversalList, const std::vector<double>& offsetList,
    const std::vector<Xform>& transformList, const std::vector<double>& toleranceList,
    const std::vector<int32_t>& useTypeList) {
  for (size_t i = 0; i < methodList.size(); ++i) {
    methods.push_back(MethodToken(methodList[i]));
    reversals.push_back(i < reversalList.size() && reversalList[i] ? 1 : 0);
    useTypes.push_back(UseTypeToken(i < useTypeList.size() ? useTypeList[i] : 0));
  }
  if (ZEM::StaticData::GetGetAlternateBodyCallback() != nullptr) {
    // Inside a set only edges with exactly one alternate stay; the set itself stays.
    edgeSets.clear();
    for (const std::vector<int32_t>& set : sets) {
      std::vector<int32_t> mapped;
      for (int32_t edge : set) {
        std::vector<int> alternates;
        ZEM::StaticData::GetAlternateEntities(edge, LX_CLASS_edge, alternates);
        if (alternates.size() == 1) mapped.push_back(alternates.front());
      }
      // Pushed even when no edge was mapped, because dropping a set would shift the later ones
      // against their methods, curves and offsets.
      edgeSets.push_back(std::move(mapped));
    }
  } else {
    edgeSets = sets;
  }
  directions = directionList;
  curves = curveList;
  offsets = offsetList;
  for (const Xform& transform : transformList) {
    Matrix matrix;
    Xform::ToMatrix4x4(transform, &matrix.m[0][0]);
    transforms.push_back(matrix);
  }
  tolerances = toleranceList;
  // Reads the stored sets rather than the argument, so the mapped tags are the ones remembered.
  for (const std::vector<int32_t>& set : edgeSets) edgesWithData.insert(set.begin(), set.end());
}

// Replaces the vertex lists instead of adding to them. A vertex beyond the end of the positions is
// later given the zero vector.
void FaceChangeOptions::SetVertexPositions(const std::vector<int32_t>& vertices,
                                           const std::vector<Vec>& positions,
                                           const std::vector<double>& toleranceList) {
  vertexIds.clear();
  for (int32_t vertex : vertices) vertexIds.push_back(MapEntity(vertex, LX_CLASS_vertex));
  vertexPositions = positions;
  vertexTolerances = toleranceList;
  verticesWithData.insert(vertexIds.begin(), vertexIds.end());
}

// Help points are kept apart from edge data: they replace earlier ones and do not mark the edge as
// having data, so it can still be given a curve.
void FaceChangeOptions::SetEdgeHelpPoints(const std::vector<int32_t>& edges,
                                          const std::vector<Vec>& points) {
  edgeHelpIds.clear();
  for (int32_t edge : edges) edgeHelpIds.push_back(MapEntity(edge, LX_CLASS_edge));
  edgeHelpPoints = points;
}

void FaceChangeOptions::SetVertexHelpPoints(const std::vector<int32_t>& vertices,
                                            const std::vector<Vec>& points) {
  vertexHelpIds.clear();
  for (int32_t vertex : vertices) vertexHelpIds.push_back(MapEntity(vertex, LX_CLASS_vertex));
  vertexHelpPoints = points;
}

// Adds the other object's entries where this one has no data yet. One known edge is enough to
// leave out its whole set, and fields missing from the other's shorter lists get the same defaults
// as in the record.
void FaceChangeOptions::Merge(const FaceChangeOptions& other) {
  for (size_t i = 0; i < other.edgeSets.size(); ++i) {
    bool known = false;
    for (int32_t edge : other.edgeSets[i]) known = known || edgesWithData.count(edge) != 0;
    if (known) continue;
    EdgeData entry;
    entry.edges = other.edgeSets[i];
    entry.method = i < other.methods.size() ? other.methods[i] : KWM_edge_method_curve_c;
    entry.direction = i < other.directions.size() ? other.directions[i] : Vec::Zero();
    entry.curve = i < other.curves.size() ? other.curves[i] : 0;
    entry.reversal = i < other.reversals.size() && other.reversals[i] != 0;
    entry.offset = i < other.offsets.size() ? other.offsets[i] : 0.0;
    entry.transform = i < other.transforms.size() ? other.transforms[i] : Identity();
    entry.tolerance = i < other.tolerances.size() ? other.tolerances[i] : 0.0;
    entry.useType = i < other.useTypes.size() ? other.useTypes[i] : KWM_edge_use_default_c;
    AppendEdgeEntry(entry);
  }
  for (size_t i = 0; i < other.vertexIds.size(); ++i) {
    if (verticesWithData.count(other.vertexIds[i]) != 0) continue;
    vertexIds.push_back(other.vertexIds[i]);
    vertexPositions.push_back(i < other.vertexPositions.size() ? other.vertexPositions[i]
                                                               : Vec::Zero());
    vertexTolerances.push_back(i < other.vertexTolerances.size() ? other.vertexTolerances[i] : 0.0);
  }
  // Help entries are joined without a duplicate check. Tags and points are appended separately, so
  // they stay paired only if both lists here had equal lengths.
  edgeHelpIds.insert(edgeHelpIds.end(), other.edgeHelpIds.begin(), other.edgeHelpIds.end());
  edgeHelpPoints.insert(edgeHelpPoints.end(), other.edgeHelpPoints.begin(),
                        other.edgeHelpPoints.end());
  vertexHelpIds.insert(vertexHelpIds.end(), other.vertexHelpIds.begin(), other.vertexHelpIds.end());
  vertexHelpPoints.insert(vertexHelpPoints.end(), other.vertexHelpPoints.begin(),
                          other.vertexHelpPoints.end());
  edgesWithData.insert(other.edgesWithData.begin(), other.edgesWithData.end());
}

KWM_FACE_change_o_s* FaceChangeOptions::GetKWMOptions() {
  // Later calls return here, so neither added entries nor a new default token reach a record that
  // is already built.
  if (recordBuilt) return &record;
  recordBuilt = true;
  std::memset(&record, 0, sizeof record);
  record.format = 8;
  record.version = 0;
  record.merge_faces = 1;
  record.flag = 1;
  record.clash_check = defaultToken;
  record.word_1 = KWM_edge_use_default_c;
  record.grow_token = 50440;
  record.repair_token = 50770;
  record.profile_token = 51140;

  if (!edgeSets.empty()) {
    const size_t count = edgeSets.size();
    record.n_edge_entries = static_cast<int>(count);
    // The copy comes first because each entry built below stores a pointer into its inner arrays;
    // resizing or reassigning it afterwards would leave those pointers dangling.
    edgeSetArrays = edgeSets;
    builtEdgeEntries.resize(count);
    for (size_t i = 0; i < count; ++i)
      builtEdgeEntries[i] = {DataOrNull(edgeSetArrays[i]),
                             static_cast<int>(edgeSetArrays[i].size())};
    builtMethods = Fitted(methods, count, int{KWM_edge_method_curve_c});
    builtDirections = Fitted(directions, count, Vec::Zero());
    builtCurves = Fitted(curves, count, 0);
    builtReversals = Fitted(reversals, count, KWM_logical_t{0});
    builtOffsets = Fitted(offsets, count, 0.0);
    builtTolerances = Fitted(tolerances, count, 0.0);
    builtUseTypes = Fitted(useTypes, count, int{KWM_edge_use_default_c});
    const std::vector<Matrix> matrices = Fitted(transforms, count, Identity());
    LXUtils lx;
    transformTags.clear();
    for (const Matrix& matrix : matrices) {
      LX_TRANSF_sf_t sf;
      std::memcpy(sf.matrix, matrix.m, sizeof sf.matrix);
      // An identity is passed as tag 0, so a toolkit transform is created only for entries that
      // really move something.
      transformTags.push_back(LXUtils::XformIsIdentity(sf) ? 0 : lx.TransfCreate(sf));
    }
    record.edge_entries = builtEdgeEntries.data();
    record.edge_methods = builtMethods.data();
    record.edge_directions = PointsOrNull(builtDirections);
    record.edge_curves = builtCurves.data();
    record.edge_reversals = builtReversals.data();
    record.edge_offsets = builtOffsets.data();
    record.edge_transforms = transformTags.data();
    record.edge_tolerances = builtTolerances.data();
    record.edge_use_types = builtUseTypes.data();
  }
  // Each remaining section is skipped when it has no entries, leaving the zero count and null
  // pointers set by the memset.
  if (!vertexIds.empty()) {
    builtVertexIds = vertexIds;
    builtVertexPositions = Fitted(vertexPositions, vertexIds.size(), Vec::Zero());
    builtVertexTolerances = Fitted(vertexTolerances, vertexIds.size(), 0.0);
    record.n_vertex_entries = static_cast<int>(builtVertexIds.size());
    record.vertices = builtVertexIds.data();
    record.vertex_positions = PointsOrNull(builtVertexPositions);
    record.vertex_tolerances = builtVertexTolerances.data();
  }
  if (!edgeHelpIds.empty()) {
    builtEdgeHelpIds = edgeHelpIds;
    builtEdgeHelpPoints = Fitted(edgeHelpPoints, edgeHelpIds.size(), Vec::Zero());
    record.n_edge_help = static_cast<int>(builtEdgeHelpIds.size());
    record.help_edges = builtEdgeHelpIds.data();
    record.help_edge_points = PointsOrNull(builtEdgeHelpPoints);
  }
  if (!vertexHelpIds.empty()) {
    builtVertexHelpIds = vertexHelpIds;
    builtVertexHelpPoints = Fitted(vertexHelpPoints, vertexHelpIds.size(), Vec::Zero());
    record.n_vertex_help = static_cast<int>(builtVertexHelpIds.size());
    record.help_vertices = builtVertexHelpIds.data();
    record.help_vertex_points = PointsOrNull(builtVertexHelpPoints);
  }
  return &record;
}

}  // namespace ZEMUNIT015
