// The settings that shape a face replacement besides the faces and surfaces: how the new faces
// merge, whether the shell is kept, the blends and chamfers rebuilt afterwards, per-face flags,
// and replacement data for edges and vertices. Edge entries come in two modes: simple (edges,
// curves, tolerances and one use type) or edge-geometry (groups of edges with a method,
// direction, reversal, offset, transform and use type each); every per-entry list has one value
// per entry after either setter.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class FaceChangeOptions;

class ReplaceOptions : public OptionObject<ReplaceOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReplaceOptions;

  explicit ReplaceOptions(Interaction* session) : ReplaceOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // Scalars, then only the numbers of entries of the lists.
  int Compare(TaggedEntity* other, CompareMode mode) override;

  void SetMaintainShell(bool maintain);
  bool GetMaintainShell() const { return m_maintainShell; }
  void SetReblendFaces(const std::vector<int32_t>& faces);
  const std::vector<int32_t>& GetReblendFaces() const { return m_reblendFaces; }
  void SetRechamferFaces(const std::vector<int32_t>& faces);
  const std::vector<int32_t>& GetRechamferFaces() const { return m_rechamferFaces; }
  // No range check.
  void SetMergeType(int type);
  int GetMergeType() const { return m_mergeType; }
  void SetFaceFlags(const std::vector<int32_t>& flags);
  void GetFaceFlags(std::vector<int32_t>& flags) const { flags = m_faceFlags; }
  int GetFaceFlagCount() const { return static_cast<int>(m_faceFlags.size()); }
  std::size_t GetNumberOfFaceFlags() const { return m_faceFlags.size(); }
  bool GetUseEdgeGeomData() const { return m_useEdgeGeomData; }

  // Simple-mode entries; refused without a report once edge-geometry mode is on.
  void SetEdges(const std::vector<int32_t>& edges, const std::vector<int32_t>& curves,
                const std::vector<double>& tolerances, int edgeUseType);
  // Edge-geometry-mode entries; the entry's edge is the first of its group (0 for an empty one).
  void SetEdgeChangeData(const std::vector<std::vector<int32_t>>& edgeArray,
                         const std::vector<int>& methods, const std::vector<Vec>& directions,
                         const std::vector<int32_t>& curves, const std::vector<bool>& reversals,
                         const std::vector<double>& offsets, const std::vector<Xform>& transforms,
                         const std::vector<double>& tolerances, const std::vector<int>& useTypes);
  void GetEdgeChangeData(std::vector<std::vector<int32_t>>& edgeArray, std::vector<int>& methods,
                         std::vector<Vec>& directions, std::vector<int32_t>& curves,
                         std::vector<bool>& reversals, std::vector<double>& offsets,
                         std::vector<Xform>& transforms, std::vector<double>& tolerances,
                         std::vector<int>& useTypes) const;
  const std::vector<int32_t>& GetEdges() const { return m_edges; }
  const std::vector<int32_t>& GetAttachedCurves() const { return m_attachedCurves; }
  void SetVertices(const std::vector<int32_t>& vertices, const std::vector<Vec>& points,
                   const std::vector<double>& tolerances);
  void SetEdgeHelpPoints(const std::vector<int32_t>& entities, const std::vector<Vec>& points);
  void SetVertexHelpPoints(const std::vector<int32_t>& entities, const std::vector<Vec>& points);

  // The edge, vertex and help data of the replacement into the face change's options.
  void SetUpKWMFaceChangeOptions(FaceChangeOptions& options) const;
  // The per-face record {2, merge token, 50700}; the flag token goes in per face.
  void FillReplaceOptions(int32_t (&triple)[3]) const;
  // 50701 for a face whose flag is 1, 50700 otherwise (no flag included).
  int32_t GetReplaceToken(std::size_t face) const;

 private:
  friend class OptionObject<ReplaceOptions>;
  ReplaceOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(ReplaceOptions& other) const;
  void RebuildAttachedCurves();
  // Every per-entry list sized to n; new entries empty, zero, false, identity, method 0, use 3.
  void ResizeEntries(std::size_t n);
  bool SerializeEdgeData(SnapshotXMLIO& io);
  bool SerializePoints(SnapshotXMLIO& io, const char* element, const char* prefix,
                       std::vector<int32_t>& entities, std::vector<Vec>& points,
                       std::vector<double>* tolerances);

  std::vector<int32_t> m_edges;
  std::vector<std::vector<int32_t>> m_edgeArray;
  std::vector<int32_t> m_curves;
  std::vector<int32_t> m_attachedCurves;
  std::vector<double> m_tolerances;
  std::vector<int32_t> m_vertices;
  std::vector<Vec> m_vertexPoints;
  std::vector<Vec> m_directions;
  std::vector<int> m_methods;
  std::vector<bool> m_reversals;
  std::vector<double> m_offsets;
  std::vector<Xform> m_transforms;
  std::vector<double> m_vertexTolerances;
  std::vector<int32_t> m_edgeHelpEntities;
  std::vector<Vec> m_edgeHelpPoints;
  std::vector<int32_t> m_vertexHelpEntities;
  std::vector<Vec> m_vertexHelpPoints;
  std::vector<int32_t> m_reblendFaces;
  int m_mergeType = ZEM::ReplaceMergeTypeNo;
  int m_edgeUseType = ZEM::ReplaceEdgesUseTypeAttempt;
  std::vector<int> m_useTypes;
  bool m_maintainShell = true;
  std::vector<int32_t> m_faceFlags;
  std::vector<int32_t> m_rechamferFaces;
  bool m_useEdgeGeomData = false;
};

}  // namespace ZEMUNIT015
