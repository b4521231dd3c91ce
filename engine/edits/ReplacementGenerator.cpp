#include "edits/ReplacementGenerator.h"

#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/Model.h"
#include "edits/TaperOptions.h"
#include "finders/identify/ChamferChainArray.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

namespace {

// A face changer of no arrays, for a sheet that nothing else refers to.
struct SheetFaceChanger {
  explicit SheetFaceChanger(Interaction* session)
      : changer(session, false, nullptr, reblends, offsets, chamfers, controls, coincident,
                ZEM::StepFaceOff, ZEM::StepFaceOff, false) {}
  ReblendChainArray reblends;
  OffsetDataArray offsets;
  ChamferChainArray chamfers;
  LaminarEdgeControlDataUnitArray controls;
  CoincidentControlDataArray coincident;
  FaceChanger changer;
};

bool IsLiveSheet(LXUtils& lx, const ZEMBody& sheet) {
  return sheet.IsValid() && lx.EntityIs(sheet.GetTag()) &&
         sheet.GetType() == LX_BODY_type_sheet_c && lx.EntityAskPartition(sheet.GetTag()) != 0;
}

}  // namespace

ZEM::Version ReplacementGenerator::Version() const {
  return m_session != nullptr ? m_session->GetVersion()
                              : ZEM::InterfaceManager::GetCurrentVersion();
}

ZEMBody ReplacementGenerator::CreateOffsetSheetBody(int32_t face, double offset,
                                                    int32_t offsetKind, int32_t& sheetFace) {
  sheetFace = 0;
  ZEMBody sheet = MakeSheetBodyFromFace(face);
  if (!sheet.IsValid()) return ZEMBody();
  RemoveInnerLoopsFromSheetBody(sheet, {});
  std::vector<int32_t> faces;
  sheet.GetFaces(Version(), &faces);
  if (faces.size() != 1) {
    sheet.Delete(Version());
    return ZEMBody();
  }
  ExtractSheetRelations(sheet);
  LXUtils lx;
  int code = -1;
  {
    SheetFaceChanger sheetChanger(m_session);
    sheetChanger.changer.SetupOffsetSheet(faces, {offset}, {offsetKind});
    code = sheetChanger.changer.CallFaceChange(nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  if (code == 0 && lx.EntityIs(faces.front())) {
    sheetFace = faces.front();
    return sheet;
  }
  sheet.Delete(Version());
  return ZEMBody();
}

ZEMBody ReplacementGenerator::CreateSheetBodyAndMapping(const std::vector<int32_t>& faces,
                                                        std::map<int32_t, int32_t>& mapping) {
  // The stand-in kernel's option record has no words beyond its version.
  LX_FACE_make_sheet_bodies_o_t options;
  LX_TOPOL_track_r_s tracking{};
  std::vector<ZEMBody> made;
  if (!MakeSheetBodiesFromFaces(faces, &options, &tracking, made)) {
    LX_TOPOL_track_r_f(&tracking);
    return ZEMBody();
  }
  if (made.size() != 1) {
    LX_TOPOL_track_r_f(&tracking);
    for (ZEMBody& body : made) body.Delete(Version());
    return ZEMBody();
  }
  LXUtils lx;
  std::set<int32_t> unmapped(faces.begin(), faces.end());
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    unmapped.insert(edges.begin(), edges.end());
  }
  for (int i = 0; i < tracking.n_track_records; ++i) {
    const LX_TOPOL_track_record_r_s& record = tracking.track_records[i];
    if (record.track != LX_TOPOL_track_create_c || record.n_originals != 1 ||
        record.n_products != 1 || unmapped.count(record.originals[0]) == 0)
      continue;
    mapping[record.originals[0]] = record.products[0];
    unmapped.erase(record.originals[0]);
  }
  LX_TOPOL_track_r_f(&tracking);
  ZEMBody sheet = made.front();
  if (!unmapped.empty()) {
    sheet.Delete(Version());
    mapping.clear();
    return ZEMBody();
  }
  return sheet;
}

ZEMBody ReplacementGenerator::CreateTaperFacesSheetBody(
    const std::vector<int32_t>& faces, const std::vector<std::vector<int32_t>>& edgeSets,
    const std::vector<double>& angles, const double direction[3], TaperOptions* options,
    std::vector<int32_t>& sheetFaces) {
  sheetFaces.assign(faces.size(), 0);
  if (edgeSets.size() != faces.size() || angles.size() != faces.size()) return ZEMBody();
  std::vector<std::vector<int32_t>> sets = edgeSets;
  RemoveOptionsReferenceEdges(sets, options);
  if (std::any_of(sets.begin(), sets.end(), [](const auto& set) { return set.empty(); }))
    return ZEMBody();
  std::map<int32_t, int32_t> mapping;
  ZEMBody sheet = CreateSheetBodyAndMapping(faces, mapping);
  if (!sheet.IsValid()) return sheet;
  ExtractSheetRelations(sheet);
  RemoveInnerLoopsFromSheetBodyForTaper(sheet, sets, mapping);
  std::vector<int32_t> onSheet;
  std::vector<std::vector<int32_t>> onSheetSets;
  if (!MapTaperFaceInputToSheetBody(faces, sets, mapping, onSheet, onSheetSets)) {
    sheet.Delete(Version());
    return ZEMBody();
  }
  KWM_FACE_change_taper_o_s record = KWMFaceChangeData::DefaultTaperOptions();
  if (options != nullptr) options->GetKWMTaperData(record);
  // The reference edges are the model's, not the sheet's.
  record.laminar = 50140;
  record.tapered_edges = nullptr;
  record.n_tapered_edges = 0;
  record.normal_edges = nullptr;
  record.n_normal_edges = 0;
  std::map<int32_t, int32_t> groups;
  LXUtils lx;
  int code = -1;
  KWM_ENTITY_track_r_s tracking{};
  {
    SheetFaceChanger sheetChanger(m_session);
    sheetChanger.changer.SetupTaperFacesForSheet(onSheet, Dir(direction[0], direction[1], direction[2]),
                                                 angles, onSheetSets, &record);
    TrackSheetFaces(sheet, onSheet, groups);
    code = sheetChanger.changer.CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
  }
  if (code != 0) {
    KWM_ENTITY_track_r_f(&tracking);
    sheet.Delete(Version());
    return ZEMBody();
  }
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (lx.EntityIs(onSheet[i])) {
      sheetFaces[i] = onSheet[i];
      continue;
    }
    auto group = groups.find(onSheet[i]);
    const int32_t found = group != groups.end() ? lx.GroupAskFirstEntityOfClass(group->second) : 0;
    if (found != 0 && lx.EntityIs(found)) sheetFaces[i] = found;
  }
  KWM_ENTITY_track_r_f(&tracking);
  return sheet;
}

void ReplacementGenerator::RemoveOptionsReferenceEdges(std::vector<std::vector<int32_t>>& edgeSets,
                                                       const TaperOptions* options) {
  if (options == nullptr) return;
  const std::set<int32_t> reference = [&] {
    std::set<int32_t> edges(options->GetTaperEdges().begin(), options->GetTaperEdges().end());
    edges.insert(options->GetNormalEdges().begin(), options->GetNormalEdges().end());
    return edges;
  }();
  for (std::vector<int32_t>& set : edgeSets)
    std::erase_if(set, [&](int32_t entity) { return reference.count(entity) != 0; });
}

bool ReplacementGenerator::MapTaperFaceInputToSheetBody(
    const std::vector<int32_t>& faces, const std::vector<std::vector<int32_t>>& edgeSets,
    const std::map<int32_t, int32_t>& mapping, std::vector<int32_t>& sheetFaces,
    std::vector<std::vector<int32_t>>& sheetEdgeSets) {
  LXUtils lx;
  auto live = [&](int32_t entity, int32_t& out) {
    auto found = mapping.find(entity);
    if (found == mapping.end() || !lx.EntityIs(found->second)) return false;
    out = found->second;
    return true;
  };
  for (std::size_t i = 0; i < faces.size(); ++i) {
    int32_t sheetFace = 0;
    if (!live(faces[i], sheetFace)) return false;
    sheetFaces.push_back(sheetFace);
    std::vector<int32_t>& set = sheetEdgeSets.emplace_back();
    if (i >= edgeSets.size()) continue;
    for (int32_t entity : edgeSets[i]) {
      if (!lx.EntityIsFace(entity) && !lx.EntityIsEdge(entity)) {
        set.push_back(entity);
        continue;
      }
      int32_t counterpart = 0;
      if (!live(entity, counterpart)) return false;
      set.push_back(counterpart);
    }
  }
  return true;
}

bool ReplacementGenerator::RemoveInnerLoopsFromSheetBodyForTaper(
    const ZEMBody& sheet, const std::vector<std::vector<int32_t>>& edgeSets,
    const std::map<int32_t, int32_t>& mapping) {
  LXUtils lx;
  std::set<int32_t> keep;
  for (const std::vector<int32_t>& set : edgeSets)
    for (int32_t entity : set) {
      auto found = mapping.find(entity);
      if (lx.EntityIsEdge(entity) && found != mapping.end()) keep.insert(found->second);
    }
  return RemoveInnerLoopsFromSheetBody(sheet, keep);
}

bool ReplacementGenerator::RemoveInnerLoopsFromSheetBody(const ZEMBody& sheet,
                                                         const std::set<int32_t>& keepEdges) {
  LXUtils lx;
  if (!IsLiveSheet(lx, sheet)) return false;
  const int32_t partition = lx.EntityAskPartition(sheet.GetTag());
  const int32_t mark =
      lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
  if (mark == 0) return true;
  std::vector<int32_t> marks{mark};
  std::vector<int32_t> faces;
  sheet.GetFaces(Version(), &faces);
  std::vector<int32_t> loops;
  CollectRemovableInnerLoops(faces, keepEdges, loops);
  bool result = true;
  if (!loops.empty() && !lx.LoopDeleteFromSheetBody(loops)) {
    Model::RollPartitions(marks);
    result = false;
  }
  Model::RemovePMarks(marks);
  return result;
}

void ReplacementGenerator::CollectRemovableInnerLoops(const std::vector<int32_t>& faces,
                                                      const std::set<int32_t>& keepEdges,
                                                      std::vector<int32_t>& loops) {
  LXUtils lx;
  for (int32_t face : faces) {
    std::vector<int32_t> faceLoops;
    lx.FaceAskLoops(face, &faceLoops);
    for (int32_t loop : faceLoops) {
      const int32_t type = lx.LoopAskType(loop);
      if (type != LX_LOOP_type_inner_c && type != LX_LOOP_type_inner_sing_c) continue;
      std::vector<int32_t> edges;
      lx.LoopAskEdges(loop, &edges);
      const bool free = std::all_of(edges.begin(), edges.end(), [&](int32_t edge) {
        std::vector<int32_t> bounded;
        return keepEdges.count(edge) == 0 && lx.EdgeAskFaces(edge, bounded) == 1;
      });
      if (free) loops.push_back(loop);
    }
  }
}

bool ReplacementGenerator::ExtractSheetRelations(const ZEMBody& sheet) {
  LXUtils lx;
  if (!IsLiveSheet(lx, sheet)) return false;
  const int32_t mark = lx.PartitionMakePmark(lx.EntityAskPartition(sheet.GetTag()), nullptr,
                                             nullptr, nullptr, false, false, false);
  if (mark == 0) return false;
  std::vector<int32_t> marks{mark};
  KWM_BODY_extract_relations_o_s record{4, 0, 0, 0, nullptr};
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  const bool extracted = sheet.ExtractRelations(Version(), &record, &error) == 2 &&
                         error == ZEM::ResultTypeSuccess;
  if (!extracted) Model::RollPartitions(marks);
  Model::RemovePMarks(marks);
  return extracted;
}

void ReplacementGenerator::TrackSheetFaces(const ZEMBody& sheet,
                                           const std::vector<int32_t>& sheetFaces,
                                           std::map<int32_t, int32_t>& groups) {
  LXUtils lx;
  for (int32_t face : sheetFaces) {
    const int32_t group = lx.GroupCreateFromEntities(sheet.GetTag(), {face});
    if (group != 0) groups[face] = group;
  }
}

}  // namespace ZEMUNIT015
