// The settings of one toolkit face change that belong to no single face: explicit geometry for
// edges, new positions of vertices and help points, turned into the toolkit's option record.
// The record is built once; it points only into arrays copied for it at that moment, so later
// additions neither reach it nor move what it points at, and every list it hands over has
// exactly as many entries as its count says.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class ChangedGeomData;
class Xform;

static_assert(sizeof(Vec) == 24, "a Vec is handed to the toolkit as three doubles");
static_assert(sizeof(double[4][4]) == 16 * sizeof(double), "a matrix is 16 doubles");

class FaceChangeOptions {
 public:
  struct Matrix {
    double m[4][4];
  };
  // One edge-data entry given field by field; the tokens as the toolkit takes them.
  struct EdgeData {
    std::vector<int32_t> edges;
    int32_t method = KWM_edge_method_curve_c;
    Vec direction;
    int32_t curve = 0;
    bool reversal = false;
    double offset = 0.0;
    Matrix transform;
    double tolerance = 0.0;
    int32_t useType = KWM_edge_use_2_c;
  };

  FaceChangeOptions();
  ~FaceChangeOptions();
  FaceChangeOptions(const FaceChangeOptions&) = delete;
  FaceChangeOptions& operator=(const FaceChangeOptions&) = delete;

  // Built on the first call, the same record on every later one.
  KWM_FACE_change_o_s* GetKWMOptions();

  void AddEdgeSet(const EdgeData& entry);
  void AddEdgeChange(int32_t edge, const ChangedGeomData& change, double tolerance);
  // orientation 2 reverses the curve; transform 0 is the identity.
  void AddEdgeCurve(int32_t edge, int32_t curve, double offset, double tolerance, int32_t transform,
                    int32_t orientation);
  void AddVertexPosition(int32_t vertex, const Vec& position, double tolerance);
  bool HasVertexData(int32_t vertex) const { return verticesWithData.count(vertex) != 0; }
  void SetEdgeCurves(const std::vector<int32_t>& edges, const std::vector<int32_t>& curves,
                     const std::vector<double>& tolerances, int32_t useType);
  void SetEdgeGeometryData(const std::vector<std::vector<int32_t>>& edgeSets,
                           const std::vector<int32_t>& methods, const std::vector<Vec>& directions,
                           const std::vector<int32_t>& curves, const std::vector<bool>& reversals,
                           const std::vector<double>& offsets, const std::vector<Xform>& transforms,
                           const std::vector<double>& tolerances,
                           const std::vector<int32_t>& useTypes);
  void SetVertexPositions(const std::vector<int32_t>& vertices, const std::vector<Vec>& positions,
                          const std::vector<double>& tolerances);
  void SetEdgeHelpPoints(const std::vector<int32_t>& edges, const std::vector<Vec>& points);
  void SetVertexHelpPoints(const std::vector<int32_t>& vertices, const std::vector<Vec>& points);
  void Merge(const FaceChangeOptions& other);

  int32_t GetDefaultToken() const { return defaultToken; }
  void SetDefaultToken(int32_t token) { defaultToken = token; }
  size_t GetNumberOfEdgeSets() const { return edgeSets.size(); }
  const std::vector<std::vector<int32_t>>& GetEdgeSets() const { return edgeSets; }
  const std::vector<int32_t>& GetCurves() const { return curves; }
  const std::vector<int32_t>& GetVertexIds() const { return vertexIds; }

  // Toolkit tokens of a method (0 to 3) and of a use type (1 to 3).
  static int32_t MethodToken(int32_t method);
  static int32_t UseTypeToken(int32_t useType);

 private:
  // The entity's single alternate when the host has registered alternates, else the entity.
  static int32_t MapEntity(int32_t entity, int32_t kernelClass);
  void AppendEdgeEntry(const EdgeData& entry);

  int32_t defaultToken = 50081;
  std::set<int32_t> edgesWithData;
  std::vector<std::vector<int32_t>> edgeSets;
  std::vector<int32_t> methods;
  std::vector<Vec> directions;
  std::vector<int32_t> curves;
  std::vector<KWM_logical_t> reversals;
  std::vector<double> offsets;
  std::vector<Matrix> transforms;
  std::vector<double> tolerances;
  std::vector<int32_t> useTypes;
  std::set<int32_t> verticesWithData;
  std::vector<int32_t> vertexIds;
  std::vector<Vec> vertexPositions;
  std::vector<double> vertexTolerances;
  std::vector<int32_t> edgeHelpIds;
  std::vector<Vec> edgeHelpPoints;
  std::vector<int32_t> vertexHelpIds;
  std::vector<Vec> vertexHelpPoints;

  KWM_FACE_change_o_s record;
  bool recordBuilt = false;
  // What the record points at, copied when it was built.
  std::vector<std::vector<int32_t>> edgeSetArrays;
  std::vector<KWM_edge_entry_s> builtEdgeEntries;
  std::vector<int32_t> builtMethods;
  std::vector<Vec> builtDirections;
  std::vector<int32_t> builtCurves;
  std::vector<KWM_logical_t> builtReversals;
  std::vector<double> builtOffsets;
  std::vector<double> builtTolerances;
  std::vector<int32_t> builtUseTypes;
  std::vector<int32_t> transformTags;
  std::vector<int32_t> builtVertexIds;
  std::vector<Vec> builtVertexPositions;
  std::vector<double> builtVertexTolerances;
  std::vector<int32_t> builtEdgeHelpIds;
  std::vector<Vec> builtEdgeHelpPoints;
  std::vector<int32_t> builtVertexHelpIds;
  std::vector<Vec> builtVertexHelpPoints;
};

}  // namespace ZEMUNIT015
