// Entry points that fill and read the options of a face replacement: faces to reblend and to
// rechamfer, the shell, the merge type, per-face flags, edge data (simple edge-to-curve entries or
// full edge-change records), vertex positions and help points. The options are found by tag and
// kind: a tag of nothing or of another kind answers 1 and is never read as the wrong class.
#include <zem/EdgeChangeData.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/WithOptions.h"
#include "edits/ReplaceOptions.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

std::vector<Vec> Points(const ZEM::Array<ZEM::Position>& positions) {
  std::vector<Vec> points;
  points.reserve(static_cast<size_t>(positions.GetSize()));
  for (int i = 0; i < positions.GetSize(); ++i) {
    const ZEM::Position& p = positions.GetAt(i);
    points.emplace_back(p.GetX(), p.GetY(), p.GetZ());
  }
  return points;
}

// True, with 1 stored, when the tags and their points do not pair up: the options would read
// a point past the end of its list.
bool Unpaired(ImplementationFrame& frame, const ZEM::Array<int>& tags,
              const ZEM::Array<ZEM::Position>& points) {
  if (tags.GetSize() == points.GetSize()) return false;
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return true;
}

// The help points of edges or of vertices: the tags registered as input and paired with the
// points, then written back.
void SetHelpPoints(ImplementationFrame& frame, ReplaceOptions& options, ZEM::Array<int>& tags,
                   const ZEM::Array<ZEM::Position>& points,
                   void (ReplaceOptions::*set)(const std::vector<int32_t>&,
                                               const std::vector<Vec>&)) {
  frame.Inputs().ProcessInputLithocoreTags(tags);
  if (Unpaired(frame, tags, points)) return;
  const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(tags);
  (options.*set)(list, Points(points));
  FrontArrays::Refill(list, tags);
}

}  // namespace

void ImplementationEdits::ReplaceOptionsGetEdgeData(ZEM::SessionHandle* handle, int options,
                                                    ZEM::Array<ZEM::EdgeChangeData>& data,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsGetEdgeData", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame&, ReplaceOptions& o) {
          std::vector<std::vector<int32_t>> edges;
          std::vector<int> methods, useTypes;
          std::vector<Vec> directions;
          std::vector<int32_t> curves;
          std::vector<bool> reversals;
          std::vector<double> offsets, tolerances;
          std::vector<Xform> transforms;
          o.GetEdgeChangeData(edges, methods, directions, curves, reversals, offsets, transforms,
                              tolerances, useTypes);
          // Appended after what the array holds.
          for (size_t i = 0; i < edges.size(); ++i) {
            ZEM::EdgeChangeData record;
            ZEM::Array<int> group;
            FrontArrays::Refill(edges[i], group);
            record.SetEdges(group);
            record.SetMethod(static_cast<ZEM::EdgeChangeMethodType>(methods.at(i)));
            record.SetDirection(
                ZEM::Direction(directions.at(i).x, directions.at(i).y, directions.at(i).z));
            record.SetEntity(curves.at(i));
            record.SetReversal(reversals.at(i));
            record.SetOffset(offsets.at(i));
            double m[16];
            Xform::ToMatrix4x4(transforms.at(i), m);
            ZEM::Double4x4 matrix;
            for (int r = 0; r < 4; ++r)
              for (int c = 0; c < 4; ++c) matrix.Set(r, c, m[4 * r + c]);
            record.SetTransform(matrix);
            record.SetTolerance(tolerances.at(i));
            record.SetUseType(static_cast<ZEM::ReplaceEdgesUseType>(useTypes.at(i)));
            data.Add(record);
          }
          return 0;
        });
  });
}

int ImplementationEdits::ReplaceOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                         ZEM::Array<int>* faces,
                                                         ZEM::ResultType* result) {
  return Guarded("ReplaceOptionsGetRechamferFaces", result, 0, [&] {
    return WithOptions<ReplaceOptions>(handle, options, result, 0,
                                       [&](ImplementationFrame&, ReplaceOptions& o) {
                                         return Hand(o.GetRechamferFaces(), faces);
                                       });
  });
}

int ImplementationEdits::ReplaceOptionsGetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                                       ZEM::Array<int>* values,
                                                       ZEM::ResultType* result) {
  return Guarded("ReplaceOptionsGetReplaceFlags", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    // A tag that names nothing leaves the result as it was; one of another kind answers 1.
    TagManager* tags = frame.GetSession()->GetTagManager();
    if (tags == nullptr || tags->FindTaggedEntityFromTag(options) == nullptr) return 0;
    const ReplaceOptions* found = frame.LookupAs<ReplaceOptions>(options);
    if (found == nullptr) return 0;
    std::vector<int32_t> flags;
    found->GetFaceFlags(flags);
    if (values != nullptr) FrontArrays::Refill(flags, *values);
    return found->GetFaceFlagCount();
  });
}

void ImplementationEdits::ReplaceOptionsSetEdgeData(ZEM::SessionHandle* handle, int options,
                                                    const ZEM::Array<ZEM::EdgeChangeData>& data,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetEdgeData", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          std::vector<std::vector<int32_t>> edges;
          std::vector<int> methods, useTypes;
          std::vector<Vec> directions;
          std::vector<int32_t> curves;
          std::vector<bool> reversals;
          std::vector<double> offsets, tolerances;
          std::vector<Xform> transforms;
          for (int i = 0; i < data.GetSize(); ++i) {
            const ZEM::EdgeChangeData& record = data.GetAt(i);
            frame.Inputs().ProcessInputLithocoreTags(record.GetEdges());
            frame.Inputs().ProcessInputLithocoreTags(record.GetEntity());
            edges.push_back(FrontArrays::ToVector<int32_t>(record.GetEdges()));
            methods.push_back(record.GetMethod());
            const ZEM::Direction& d = record.GetDirection();
            directions.emplace_back(d.GetX(), d.GetY(), d.GetZ());
            curves.push_back(record.GetEntity());
            reversals.push_back(record.GetReversal());
            offsets.push_back(record.GetOffset());
            transforms.push_back(Xform::FromMatrix4x4(record.GetTransform().GetData()));
            tolerances.push_back(record.GetTolerance());
            useTypes.push_back(record.GetUseType());
          }
          o.SetEdgeChangeData(edges, methods, directions, curves, reversals, offsets, transforms,
                              tolerances, useTypes);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetEdges(ZEM::SessionHandle* handle, int options,
                                                 const ZEM::Array<int>& edges,
                                                 const ZEM::Array<int>& curves,
                                                 ZEM::Array<double>& tolerances, int edgeUseType,
                                                 ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetEdges", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          frame.Inputs().ProcessInputLithocoreTags(edges);
          frame.Inputs().ProcessInputLithocoreTags(curves);
          std::vector<double> list = FrontArrays::ToVector<double>(tolerances);
          o.SetEdges(FrontArrays::ToVector<int32_t>(edges), FrontArrays::ToVector<int32_t>(curves),
                     list, edgeUseType);
          FrontArrays::Refill(list, tolerances);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetHelpEdges(ZEM::SessionHandle* handle, int options,
                                                     ZEM::Array<int>& edges,
                                                     const ZEM::Array<ZEM::Position>& points,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetHelpEdges", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          SetHelpPoints(frame, o, edges, points, &ReplaceOptions::SetEdgeHelpPoints);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                         bool value, ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetMaintainShell", result, 0, [&] {
    return WithOptions<ReplaceOptions>(handle, options, result, 0,
                                       [&](ImplementationFrame&, ReplaceOptions& o) {
                                         o.SetMaintainShell(value);
                                         return 0;
                                       });
  });
}

void ImplementationEdits::ReplaceOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                        ZEM::Array<int>& faces,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetReblendFaces", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          frame.Inputs().ProcessInputLithocoreTags(faces);
          const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
          o.SetReblendFaces(list);
          FrontArrays::Refill(list, faces);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                          const ZEM::Array<int>& faces,
                                                          ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetRechamferFaces", result, 0, [&] {
    return WithOptions<ReplaceOptions>(handle, options, result, 0,
                                       [&](ImplementationFrame& frame, ReplaceOptions& o) {
                                         frame.Inputs().ProcessInputLithocoreTags(faces);
                                         o.SetRechamferFaces(FrontArrays::ToVector<int32_t>(faces));
                                         return 0;
                                       });
  });
}

void ImplementationEdits::ReplaceOptionsSetReplaceFlags(ZEM::SessionHandle* handle, int options,
                                                        ZEM::Array<int>& values,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetReplaceFlags", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame&, ReplaceOptions& o) {
          const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(values);
          o.SetFaceFlags(list);
          FrontArrays::Refill(list, values);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetReplaceMergeType(ZEM::SessionHandle* handle, int options,
                                                            ZEM::ReplaceMergeType value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetReplaceMergeType", result, 0, [&] {
    return WithOptions<ReplaceOptions>(handle, options, result, 0,
                                       [&](ImplementationFrame&, ReplaceOptions& o) {
                                         o.SetMergeType(value);
                                         return 0;
                                       });
  });
}

void ImplementationEdits::ReplaceOptionsSetVertexData(ZEM::SessionHandle* handle, int options,
                                                      const ZEM::Array<int>& vertices,
                                                      const ZEM::Array<ZEM::Position>& positions,
                                                      ZEM::Array<double>& tolerances,
                                                      ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetVertexData", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          frame.Inputs().ProcessInputLithocoreTags(vertices);
          if (Unpaired(frame, vertices, positions)) return 0;
          std::vector<double> list = FrontArrays::ToVector<double>(tolerances);
          o.SetVertices(FrontArrays::ToVector<int32_t>(vertices), Points(positions), list);
          FrontArrays::Refill(list, tolerances);
          return 0;
        });
  });
}

void ImplementationEdits::ReplaceOptionsSetVertexHelpPoints(ZEM::SessionHandle* handle, int options,
                                                            ZEM::Array<int>& vertices,
                                                            const ZEM::Array<ZEM::Position>& points,
                                                            ZEM::ResultType* result) {
  Guarded<int>("ReplaceOptionsSetVertexHelpPoints", result, 0, [&] {
    return WithOptions<ReplaceOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, ReplaceOptions& o) {
          SetHelpPoints(frame, o, vertices, points, &ReplaceOptions::SetVertexHelpPoints);
          return 0;
        });
  });
}

}  // namespace ZEMUNIT015
