// One cut-and-paste application of the solution to one body. When the toolkit cannot change the
// faces of a body in one face change, groups of faces that move rigidly together (lumps) are cut
// out into bodies of their own, the remaining faces are changed, and every lump is pasted back
// with its rigid transform. Holds the lumps, the tracking records of every toolkit and kernel
// step until they are released, and the references re-bound after the paste.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/apply/CutAndPasteLump.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class Xform;
class Interaction;
class Reference;
class RigidGroup;

class CutAndPaster {
 public:
  using RigidGroupMap = std::map<RefDefPair, std::list<RigidGroup*>, RefDefPairLessThan>;
  using FaceGroups = std::vector<std::pair<std::vector<int32_t>, int32_t>>;

  explicit CutAndPaster(Interaction* interaction) : interaction(interaction) {}
  ~CutAndPaster();
  CutAndPaster(const CutAndPaster&) = delete;
  CutAndPaster& operator=(const CutAndPaster&) = delete;

  // ---- Forming the lumps ----
  // Drops the faces that must not be cut and records, by toolkit feature identifier, the unders
  // and coordinate systems of the solver's rigid features on the body.
  void PrepareCutAndPasteFaces(ZEMBody& body, std::vector<int32_t>& candidates,
                               std::map<int32_t, std::vector<int32_t>>& firstUnders,
                               std::map<int32_t, std::vector<int32_t>>& secondUnders,
                               std::map<int32_t, CoordinateSystem*>& coordinateSystems);
  // The number of lumps to cut; 0 at once, nothing changed, without candidates.
  int FormCutAndPasteLumps(std::vector<int32_t>& candidates, RigidGroupMap& rigidGroups);
  void FormRigidLumps(std::vector<int32_t> candidates, RigidGroupMap& rigidGroups,
                      FaceGroups& faceGroups);
  void SplitLumpsIntoConnectedSets(FaceGroups& faceGroups);
  bool AnalyseBoundaryFacesOfLump(std::set<int32_t>& lumpFaces, std::set<int32_t>& boundaryFaces);
  bool AnalyseBoundaryEdgesOfLump(std::set<int32_t>& boundaryEdges, int* convexityClass);
  bool ComponentCutsFeature(std::set<int32_t>& faces);
  void AddDependentBlendAndChamferFaces(int32_t face, std::vector<int32_t>& lumpFaces);
  int GetSymmetricRelationPartners(const std::set<int32_t>& lumpFaces, const RefDefPair& face,
                                   std::set<int32_t>& usedRelations,
                                   std::vector<int32_t>& partners, std::vector<int32_t>& planes,
                                   std::set<int32_t>& partnersSoFar);
  int GetFoundSymmetryPartners(const std::set<int32_t>& lumpFaces, const RefDefPair& face,
                               std::set<int32_t>& usedRelationships,
                               std::vector<int32_t>& partners, std::vector<int32_t>& planes,
                               std::set<int32_t>& partnersSoFar);
  int GetFacesToCut(std::set<int32_t>& faces);
  int GetNumberOfLumpsToCut() const;
  void TestSetChamfersAndBlends(std::set<int32_t>& chamfers, std::set<int32_t>& blends);

  // ---- Cutting and pasting ----
  bool CutFaces(std::set<int32_t>& cutFaces, int& toolkitError);
  bool PasteFaces();
  // Releases the tracking records and the cut bodies; true when every release succeeded.
  bool ClearKWMData(bool includeFaceChangeTracking);
  void ResetLumps();
  void ClearCutFlags();
  void MarkLumpsNotCut(int outcome);
  void SetFaceChangeTracking(const KWM_ENTITY_track_r_s& tracking);
  static void RemoveCutFacesFromChangeRequest(const std::set<int32_t>& cutFaces,
                                              std::vector<int>& faces,
                                              std::vector<int>& recordIndices,
                                              std::vector<KWM_FACE_change_s>& records);
  void UseAlternateEntities();
  void GetReboundEntities(std::set<int32_t>& out) const;
  bool CheckBlendStatusOfLump(std::map<int32_t, int32_t>& oldToNew);
  void ProcessReferenceAttributesForPaste(int32_t toolBody, int32_t targetBody,
                                          std::map<int32_t, int32_t>& oldToNew);

  // ---- What the model and the update pipeline read ----
  Interaction* GetInteraction() const { return interaction; }
  bool GetAlternateEntitiesApplied() const { return alternateEntitiesApplied; }
  const std::vector<KWM_ENTITY_track_r_s>& GetCutTracking() const { return cutTracking; }
  const std::vector<KWM_ENTITY_track_r_s>& GetFaceChangeTracking() const {
    return faceChangeTracking;
  }
  const std::vector<KWM_ENTITY_track_r_s>& GetPasteTracking() const { return pasteTracking; }
  std::vector<LX_TOPOL_track_r_s>& GetTopologyTracking() { return topologyTracking; }
  const std::map<Reference*, int32_t>& GetReboundReferences() const { return reboundReferences; }
  const std::map<int32_t, int32_t>& GetReboundTags() const { return reboundTags; }
  const std::vector<CutAndPasteLump>& GetLumps() const { return lumps; }
  std::vector<CutAndPasteLump>& TestGetLumps() { return lumps; }
  const std::set<int32_t>& GetEditFaces() const { return editFaces; }
  const std::set<int32_t>& GetChamfersAndBlends() const { return chamfersAndBlends; }
  const std::map<int32_t, int32_t>& GetBlendNeighbourCounts() const { return blendNeighbourCounts; }

 private:
  // A kernel transform made here (a rigid feature's or a mirrored one); deleted with the
  // cut-and-paster, unlike the update manager's cached transforms.
  int32_t CreateTransform(const Xform& transform);
  void AddSymmetricPartnerGroups(FaceGroups& faceGroups, std::set<int32_t>& processed);

  Interaction* interaction;
  std::vector<KWM_ENTITY_track_r_s> cutTracking;
  std::vector<KWM_ENTITY_track_r_s> faceChangeTracking;
  std::vector<KWM_ENTITY_track_r_s> pasteTracking;
  std::vector<LX_TOPOL_track_r_s> topologyTracking;
  bool alternateEntitiesApplied = false;
  std::set<int32_t> chamfersAndBlends;
  std::map<int32_t, int32_t> blendNeighbourCounts;
  std::set<int32_t> reboundEntities;
  std::map<Reference*, int32_t> reboundReferences;
  std::map<int32_t, int32_t> reboundTags;
  std::set<RefDefPair, RefDefPairLessThan> reboundRefDefPairs;
  std::vector<CutAndPasteLump> lumps;
  std::set<int32_t> editFaces;
  std::vector<int32_t> createdTransforms;
};

}  // namespace ZEMUNIT015
