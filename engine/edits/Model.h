// The direct model edits. Each static operation runs inside a Model made on the stack, the
// guard: it marks the partitions the call touches, keeps the session's references on the
// entities the call splits, merges, copies or deletes, rolls back on failure and records what
// changed. Guards nest; the stack, the reference map and the tracked bodies are process-wide.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/FeatureDefinitionData.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "edits/FeatureBodyId.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class CutAndPaster;
class Interaction;
struct KernelReport;
class MappingData;
class Reference;
class ReferenceChangeRecord;
class Solver;
class SolverRigidFeature;

class Model {
 public:
  // The frame's own results.
  static constexpr int kTrackingFailed = 18018;
  static constexpr int kCutFailed = 18024;
  static constexpr int kPasteFailed = 18026;
  static constexpr int kKernelFailed = 900;
  // The partitions could not be marked, so the toolkit was not called; outside the toolkit's
  // table, so it reads as a plain failure.
  static constexpr int kNotMarked = 18019;

  Model(Interaction* session, bool ownsMarks, std::vector<FeatureBodyId>* features);
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Empties the guard stack, the tracked bodies and the reference map.
  static void ResetStaticData();
  // The facade's reset entries: the same as ResetStaticData.
  static void ClearStaticData() { ResetStaticData(); }
  // "OBN/ZEM_REFERENCE_TRACKING", found or made, with its kernel callbacks registered.
  static int CreateReferenceTrackingAttdef();

  // ---- Operations ----
  static int FaceChange(Interaction* session, std::vector<int>& faces,
                        std::vector<int>& changeIndices, std::set<ZEMBody>& bodies,
                        std::vector<KWM_FACE_change_s>& changes, double tolerance,
                        KWM_FACE_change_o_s* options, KWM_ENTITY_track_r_s* tracking,
                        bool ownsMarks, std::vector<int>* marksOut,
                        std::vector<MappingData*>* mappings, std::vector<FeatureBodyId>* features,
                        bool* changed, KernelReport* report, CutAndPaster* cutAndPaster);
  // ---- Body and face operations: one toolkit call each; the toolkit's code, 18018 when the
  // tracking or the references failed after it, or kNotMarked when nothing could be marked ----
  static int FaceCopy(Interaction* session, int count, int* faces, KWM_FACE_copy_o_s* options,
                      int* newBody, KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                      std::vector<int>* marksOut);
  static int FaceCut(Interaction* session, int count, int* faces, KWM_FACE_cut_o_s* options,
                     int* newBody, KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                     std::vector<int>* marksOut);
  static int FaceDelete(Interaction* session, int count, int* faces, KWM_FACE_delete_o_s* options,
                        KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                        std::vector<int>* marksOut);
  // The guarded building of the missing unders of blends.
  static int FaceMakeBlendUnders(Interaction* session, int count, int* faces,
                                 KWM_blend_data_s* data, KWM_FACE_make_blend_unders_o_s* options,
                                 int* underCount, int** unders, KWM_ENTITY_track_r_s* tracking,
                                 bool ownsMarks, std::vector<int>* marksOut);
  static int FaceReorderBlends(Interaction* session, int count, int* faces, int secondCount,
                               int* second, KWM_FACE_reorder_blends_o_s* options,
                               KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                               std::vector<int>* marksOut);
  // Writes the session's grow token and clash callback into the caller's record first.
  static int BodyHollow(Interaction* session, ZEMBody body, double outward, double inward,
                        double tolerance, KWM_BODY_hollow_o_s* options,
                        KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                        std::vector<int>* marksOut);
  static int BodyPaste(Interaction* session, ZEMBody target, ZEMBody tool, int transform,
                       KWM_BODY_paste_o_s* options, KWM_ENTITY_track_r_s* tracking,
                       bool ownsMarks, std::vector<int>* marksOut);
  // After a paste: the entities of the target carrying the tool's reference attributes go.
  static bool RemovePastedToolReferenceAttribs(Interaction* session, ZEMBody target,
                                               ZEMBody tool);
  // ---- Kernel sections and edge deletion ----
  // 0 or 900; the section bodies and the kernel's track record are the caller's.
  static int BodyMakeSection(Interaction* session, const std::vector<ZEMBody>& bodies,
                             const std::vector<int>& surfaces, std::vector<ZEMBody>& sections,
                             LX_TOPOL_track_r_s* tracking, bool ownsMarks,
                             std::vector<int>* marksOut);
  static int BodyMakeSectionOnFaceset(Interaction* session, const std::vector<int>& faces,
                                      const std::vector<int>& surfaces,
                                      std::vector<ZEMBody>& sections,
                                      LX_TOPOL_track_r_s* tracking, bool ownsMarks,
                                      std::vector<int>* marksOut);
  // Mode 1 wireframe edges, 0 the versioned deletion, 2 split and merge at the vertices; any
  // other mode deletes nothing. 0, 5 (arming, marks or a later step failed), 66 (kernel 525)
  // or 67 (any other kernel error).
  static int EdgeDelete(Interaction* session, const std::vector<int>& edges, int mode);
  // ---- Transforms of kernel geometry and of bodies, for the post-solve steps ----
  // 0 or 900.
  static int GeomTransform(Interaction* session, const std::vector<int>& geometries,
                           int transform, LX_GEOM_transform_o_s* options, bool ownsMarks,
                           std::vector<int>* marksOut);
  static bool BodyTransform(Interaction* session, ZEMBody body, int transform, double tolerance,
                            LX_BODY_transform_o_s* options, bool ownsMarks,
                            std::vector<int>* marksOut);
  // ---- end of the transforms.
  // ---- Procedural features, removed and recreated by the host's callbacks ----
  // 0; 5 tracking could not be armed; 38 no callback; 39 the host refused, or a feature tied
  // to the candidates is one to keep; 40 a feature is not pristine; 56 the features appended
  // to `added` must be removed first; 91 aborted. The host is called from the last feature to
  // the first, once for each.
  static ZEM::ResultType RemoveComplexProceduralFeatures(
      Interaction* session, const std::set<int>& keep, const std::vector<FeatureBodyId>& features,
      bool withMappings, std::multimap<int, int>* lateBindingLabels = nullptr,
      std::multimap<int, int>* changedTagLabels = nullptr, std::vector<int>* candidates = nullptr,
      std::vector<FeatureBodyId>* added = nullptr, std::set<int>* removed = nullptr,
      std::map<int, std::vector<int>>* mappedEntities = nullptr);
  // In list order; the labels receive the host's mapping. Codes as for the removal.
  static ZEM::ResultType RecreateComplexProceduralFeatures(
      Interaction* session, const std::vector<FeatureBodyId>& features,
      std::multimap<int, int>* labels);
  // One definition list per group, each from its last feature to its first; 0 without a
  // callback; 39 the host refused; 5 tracking failed.
  static ZEM::ResultType RemoveRigidFeatures(
      Interaction* session, const std::vector<std::vector<int>>& groups,
      const std::map<int, SolverRigidFeature*>& solverFeatures,
      ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& definitions);
  // The host gets the solved transforms of the features that moved; oldToNew pairs each old
  // feature with the single feature of its identifier the host made.
  static ZEM::ResultType RecreateRigidFeatures(
      Interaction* session, Solver* solver,
      ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& definitions,
      std::map<int, int>& oldToNew);
  // The edges of wire bodies; false when the change or its tracking failed.
  static bool EdgeChange(Interaction* session, const std::vector<int>& edges,
                         const std::vector<int>& changeIndices, const std::set<ZEMBody>& bodies,
                         const std::vector<KWM_FACE_change_s>& changes,
                         const std::map<int, Xform>& transforms, ZEM::ResultType& result);
  // The toolkit's clash callback: answers through the last argument, never fails.
  static void FaceClashCallback(int clashType, int n1, const int* group1, int n2,
                                const int* group2, int n3, const int* group3, void* data,
                                int* answer);

  // ---- The frame ----
  bool CreatePMarks(int count, const int* entities);
  static bool RemovePMarks(std::vector<int>& marks);
  static bool RollPartitions(std::vector<int>& marks);
  bool HandleLXError(int error);
  bool HandleKWMError(int error);
  bool RecordPartitionChanges(bool collectVertices, bool vertexTracking);
  bool RecordToolkitTracking(KWM_ENTITY_track_r_s* tracking);
  bool RecordKernelTracking(LX_TOPOL_track_r_s* tracking);
  bool PostModelChange();
  void SetChangedFlag(bool* changed) { m_changed = changed; }

  // ---- Reference tracking ----
  bool CollectReferences(int body);
  bool AttachReferenceTracking(int body);
  bool RemoveReferenceTrackingAttribs();
  bool GetEntityReferences(int tag, std::vector<Reference*>& out) const;
  bool UpdateReferencesFromTracking();
  bool UpdateReferencesFromCallbacks(const std::set<int>* deletedEdges,
                                     CutAndPaster* cutAndPaster);
  bool UpdateReferencesForVertices();
  bool ReplaceRecordsForMovedReferences(const std::map<Reference*, int>& moved);
  bool RecordReferenceUpdates();
  bool RecordCallbackChains();
  bool ChainCallbackRecord(ReferenceChangeRecord* record,
                           std::map<int, ReferenceChangeRecord*>& chains);
  bool PrepareRecordForTracking(ReferenceChangeRecord& record);
  bool RecordFaceChangeTracking(KWM_ENTITY_track_r_s* tracking, CutAndPaster* cutAndPaster);

  static void ReferenceCallbackSplit(int entity, int attrib, int attdef, int other, int otherAttrib,
                                     void* reserved);
  static void ReferenceCallbackMerge(int entity, int attrib, int attdef, int other, int otherAttrib,
                                     void* reserved);
  static void ReferenceCallbackDelete(int entity, int attrib, int attdef, int other,
                                      int otherAttrib, void* reserved);
  static void ReferenceCallbackCopy(int entity, int attrib, int attdef, int other, int otherAttrib,
                                    void* reserved);

  // The session's face-change settings written over a copy of the caller's option record.
  static void SetFaceChangeOptions(Interaction* session, int firstFace,
                                   KWM_FACE_change_o_s& options);

  // ---- Test hooks ----
  int TestCreatePMarks(int count, int* entities);
  bool TestHandleLXError(int error) { return HandleLXError(error); }
  bool TestHandleKWMError(int error) { return HandleKWMError(error); }
  bool TestRemovePMarks() { return RemovePMarks(m_marks); }
  bool TestRollPartitions() { return RollPartitions(m_marks); }
  static size_t TestGuardCount() { return s_guards.size(); }
  static bool TestCallbacksArmed() { return s_armed != 0; }
  const std::vector<int>& GetMarks() const { return m_marks; }
  const std::vector<std::unique_ptr<ReferenceChangeRecord>>& GetCallbackRecords() const {
    return m_callbackRecords;
  }
  const std::vector<std::unique_ptr<ReferenceChangeRecord>>& GetReferenceUpdates() const {
    return m_referenceUpdates;
  }
  Interaction* GetInteraction() const { return m_session; }

 private:
  static Model* Innermost() { return s_guards.empty() ? nullptr : s_guards.back(); }
  // The session's grow token for the GrowFaceType; other values keep the caller's token.
  static int GrowFaceToken(ZEM::GrowFaceType type, int callers);
  // The calling order of the toolkit operations around one call: references collected or
  // tracking armed, the first entity marked, the call, the partition changes recorded (with
  // vertices when asked), then the operation's own steps and the post step.
  struct ToolkitStep;
  static int RunToolkitOperation(Interaction* session, bool ownsMarks, std::vector<int>* marksOut,
                                 const ToolkitStep& step);
  // The reference steps of the operations that armed tracking, from the callbacks on.
  bool UpdateReferencesFromArmedCallbacks(const std::set<int>* deletedEdges);
  // After the host's feature callbacks: the references follow what the host did, the changes
  // are recorded, the tracking attributes go; true when all succeeded.
  bool CloseCallbackTracking();
  // The kernel sectioning calls under marks on the inputs: 0 or 900.
  template <class Call>
  static int RunSection(Interaction* session, bool ownsMarks, std::vector<int>* marksOut,
                        const std::vector<int>& marked, Call call);
  static void AppendCallbackRecord(int kind, std::vector<int> oldTags, std::vector<int> newTags,
                                   int stage);
  void ReportUpdates(size_t from);
  void FileReferencesUnderCurrentTags(const std::set<Reference*>& destroyed);
  void CollectClashFeatures(int count, const int* faces, std::set<int>& found) const;
  bool RecordKernelMapRecord(const ReferenceChangeRecord& record);

  Interaction* m_session;
  std::vector<int> m_marks;
  std::vector<std::pair<int, int>> m_partitionMarks;
  bool m_ownsMarks;
  std::vector<std::unique_ptr<ReferenceChangeRecord>> m_callbackRecords;
  std::vector<std::unique_ptr<ReferenceChangeRecord>> m_referenceUpdates;
  std::vector<int> m_deletedVertices;
  std::vector<int> m_createdVertices;
  std::vector<FeatureBodyId>* m_features;
  int m_attdef = 0;
  bool* m_changed = nullptr;
  size_t m_trackingStart = 0;

  static std::vector<Model*> s_guards;
  static std::map<int, std::vector<Reference*>> s_referenceMap;
  static std::set<int> s_trackedBodies;
  // The bodies whose references are in the map; the null body stands for all of them.
  static std::set<int> s_collectedBodies;
  // The definition whose callbacks are on, whichever guard switched them on; 0 when off.
  static int s_armed;

  friend class ReferenceChangeRecord;
};

}  // namespace ZEMUNIT015
