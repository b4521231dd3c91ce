// Builds the sheet bodies whose faces stand for the replacement surfaces of the create-offset
// and taper operations: copies of model faces, their free inner loops and toolkit relations
// stripped, changed by one face change. The model bodies are never changed here.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class TaperOptions;

class ReplacementGenerator {
 public:
  explicit ReplacementGenerator(Interaction* session) : m_session(session) {}

  // A one-face sheet offset by the distance, its face in sheetFace; the null body and 0 on
  // failure, with nothing left behind.
  ZEMBody CreateOffsetSheetBody(int32_t face, double offset, int32_t offsetKind,
                                int32_t& sheetFace);
  // One sheet of copies of the faces, every face and edge mapped to its copy.
  ZEMBody CreateSheetBodyAndMapping(const std::vector<int32_t>& faces,
                                    std::map<int32_t, int32_t>& mapping);
  // The sheet of the tapered faces; sheet face i stands for face i, 0 where none came back.
  ZEMBody CreateTaperFacesSheetBody(const std::vector<int32_t>& faces,
                                    const std::vector<std::vector<int32_t>>& edgeSets,
                                    const std::vector<double>& angles, const double direction[3],
                                    TaperOptions* options, std::vector<int32_t>& sheetFaces);
  // Deletes the inner loops whose edges are all free and none kept.
  bool RemoveInnerLoopsFromSheetBody(const ZEMBody& sheet, const std::set<int32_t>& keepEdges);
  bool ExtractSheetRelations(const ZEMBody& sheet);

  // Every entry of the edge sets that is one of the options' tapered or normal edges goes, the
  // rest keeping their order; nothing without options.
  static void RemoveOptionsReferenceEdges(std::vector<std::vector<int32_t>>& edgeSets,
                                          const TaperOptions* options);

  static void TestRemoveOptionsReferenceEdges(std::vector<std::vector<int32_t>>& edgeSets,
                                              const TaperOptions* options) {
    RemoveOptionsReferenceEdges(edgeSets, options);
  }
  bool TestRemoveInnerLoopsFromSheetBodyForTaper(const ZEMBody& sheet,
                                                 const std::vector<std::vector<int32_t>>& edgeSets,
                                                 const std::map<int32_t, int32_t>& mapping) {
    return RemoveInnerLoopsFromSheetBodyForTaper(sheet, edgeSets, mapping);
  }
  bool TestMapTaperFaceInputToSheetBody(const std::vector<int32_t>& faces,
                                        const std::vector<std::vector<int32_t>>& edgeSets,
                                        const std::map<int32_t, int32_t>& mapping,
                                        std::vector<int32_t>& sheetFaces,
                                        std::vector<std::vector<int32_t>>& sheetEdgeSets) {
    return MapTaperFaceInputToSheetBody(faces, edgeSets, mapping, sheetFaces, sheetEdgeSets);
  }

 private:
  ZEM::Version Version() const;
  bool MapTaperFaceInputToSheetBody(const std::vector<int32_t>& faces,
                                    const std::vector<std::vector<int32_t>>& edgeSets,
                                    const std::map<int32_t, int32_t>& mapping,
                                    std::vector<int32_t>& sheetFaces,
                                    std::vector<std::vector<int32_t>>& sheetEdgeSets);
  bool RemoveInnerLoopsFromSheetBodyForTaper(const ZEMBody& sheet,
                                             const std::vector<std::vector<int32_t>>& edgeSets,
                                             const std::map<int32_t, int32_t>& mapping);
  void CollectRemovableInnerLoops(const std::vector<int32_t>& faces,
                                  const std::set<int32_t>& keepEdges,
                                  std::vector<int32_t>& loops);
  // One kernel group per sheet face, so that a face the toolkit replaces is found again.
  void TrackSheetFaces(const ZEMBody& sheet, const std::vector<int32_t>& sheetFaces,
                       std::map<int32_t, int32_t>& groups);

  Interaction* m_session;
};

}  // namespace ZEMUNIT015
