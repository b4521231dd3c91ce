// One change that the face changer asks the toolkit to make to one face: the toolkit's own
// record (kind token, kind data, the kind's option record), the engine's classification, the
// record of the change for the solution report and the face's control entries. The face
// changer owns every operation made through the static creators and deletes them with itself;
// an operation owns its option record and the arrays hanging off it, and frees them by its
// kind token.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "solver/apply/EntityChangeData.h"

namespace ZEMUNIT015 {

class BlendDataUnit;
class ChamferDataUnit;
class ConfigureConnection;
class Dir;
class FaceChanger;
class GeometryData;
class Vec;

// The engine's classification of a change; a smaller value sorts first.
enum KWMFaceChangeType : int32_t {
  KWMFaceChangeTypePatch = 0,
  // The request of a new value of an offset relation.
  KWMFaceChangeTypeOffsetValue = 1,
  KWMFaceChangeTypeConnection2 = 2,
  KWMFaceChangeTypeDragScaleValue = 3,
  KWMFaceChangeTypeFromOperationLimit = 4,
  KWMFaceChangeTypeConvertedOffset = 5,
  KWMFaceChangeTypeConnection6 = 6,
  KWMFaceChangeTypeDependentOffset = 7,
  KWMFaceChangeTypeChamferEdit = 8,
  KWMFaceChangeTypeDependentChamfer = 9,
  KWMFaceChangeTypeBlend = 10,
  KWMFaceChangeTypeTransform = 11,
  KWMFaceChangeTypeTaper = 12,
  KWMFaceChangeTypeReplace = 13,
  KWMFaceChangeTypeBlendFlagged = 14,
  KWMFaceChangeTypeUnset = 15
};

// Toolkit kind tokens of a face change.
enum KWMFaceChangeKind : int32_t {
  KWMFaceChangeKindNone = 50040,
  KWMFaceChangeKindOffset = 50041,
  KWMFaceChangeKindTaper = 50042,
  KWMFaceChangeKindTransform = 50043,
  KWMFaceChangeKindReplace = 50044,
  KWMFaceChangeKindBlend = KWM_change_blend_c,
  KWMFaceChangeKindBend = 50046,
  KWMFaceChangeKindPatch = 50047,
  KWMFaceChangeKindDeform = 50048
};

// A per-face control entry that goes with a change.
struct FaceControlEntry {
  FaceControlEntry(int32_t face, int32_t argument, double tolerance);

  std::vector<int32_t> entities;
  int32_t code = KWM_edge_method_curve_c;
  int32_t first = 0;
  int32_t second = 0;
  void* pointer = nullptr;
  double value = 0.0;
  int32_t argument = 0;
  uint8_t flag = 0;
  uint64_t reserved = 0;
  double matrix[4][4];
  double tolerance = 0.0;
  int32_t secondCode = KWM_edge_use_2_c;
};

class KWMFaceChangeData {
 public:
  // A new operation owned by the face changer, appended to its operation list.
  static KWMFaceChangeData* Create(FaceChanger& faceChanger);
  // A deep copy that owns its own option record and kernel transform; registered with no face
  // changer.
  KWMFaceChangeData(const KWMFaceChangeData& other);
  KWMFaceChangeData& operator=(const KWMFaceChangeData&) = delete;
  ~KWMFaceChangeData();

  // A new operation of the face changer copying the source, unmarked, sharing its kernel
  // transform; null for a null source.
  static KWMFaceChangeData* DuplicateOperation(FaceChanger& faceChanger, KWMFaceChangeData* source);
  // A new operation of the face changer repeating the source's change on the host's alternate
  // entities: an offset's reference face and a taper's reference faces and edges, tapered and
  // normal edges become their first alternates (0 for an edge without one), a transform gets a
  // kernel transform of its own, a patch its entities mapped. The two edge lists of a taper are
  // allocated here: its option record is appended to copiedTapers for the caller to free them.
  static KWMFaceChangeData* CreateAlternateOperation(
      FaceChanger& faceChanger, const KWMFaceChangeData& source,
      std::vector<KWM_FACE_change_taper_o_s*>& copiedTapers);
  // Frees the two edge lists CreateAlternateOperation gave each record and clears them.
  static void FreeAlternateTaperLists(std::vector<KWM_FACE_change_taper_o_s*>& copiedTapers);

  FaceChanger& GetFaceChanger() const { return faceChanger; }
  // Sticky: once set it stays set.
  void SetIsFromZEMOperation(bool fromOperation);
  bool GetIsFromZEMOperation() const { return isFromZEMOperation; }
  KWM_FACE_change_s& GetFaceChange() { return faceChange; }
  const KWM_FACE_change_s& GetFaceChange() const { return faceChange; }
  int32_t GetKind() const { return faceChange.kind; }
  KWMFaceChangeType GetType() const { return type; }
  void SetType(KWMFaceChangeType value) { type = value; }
  EntityChangeData& GetEntityChange() { return entityChange; }
  const EntityChangeData& GetEntityChange() const { return entityChange; }
  const ConfigureConnection* GetSourceConnection() const { return sourceConnection; }
  void SetSourceConnection(const ConfigureConnection* connection) { sourceConnection = connection; }
  std::vector<FaceControlEntry>& GetControlEntries() { return controlEntries; }
  const std::vector<FaceControlEntry>& GetControlEntries() const { return controlEntries; }
  // The surface of a replace change, else 0.
  int32_t GetReplacementSurface() const;
  // The reference face and the side code of an offset change's options; 0 for any other change
  // and for an offset without options.
  int32_t GetOffsetReferenceFace() const;
  int32_t GetOffsetSide() const;
  // Frees whatever the operation owns under its kind and makes it a no-change record; every
  // filler starts with it, so a record is never freed by another kind's layout.
  void ResetToNoChange();

  static bool OperationTypeLessThan(const KWMFaceChangeData* a, const KWMFaceChangeData* b);

  // ---- Creators and fillers ----
  static KWMFaceChangeData* CreateChamferEditOperation(FaceChanger& faceChanger,
                                                       bool useChamferOptions,
                                                       const ChamferDataUnit* chamfer);
  static KWMFaceChangeData* CreateDependentChamferOperation(FaceChanger& faceChanger,
                                                            bool useChamferOptions,
                                                            const ChamferDataUnit* chamfer);
  static void CreateDependentOffsetChamferOperation(
      FaceChanger& faceChanger, int32_t unused, const ChamferDataUnit* chamfer,
      std::vector<int32_t>& faces, std::vector<KWMFaceChangeData*>& operations,
      std::map<int32_t, std::set<int32_t>>& dependentFaces);
  static void GenerateBlendDataOperation(KWMFaceChangeData* operation, BlendDataUnit* blend,
                                         double oldRadius, double newRadius, bool flag);
  static void GenerateDependentOffsetDataOperation(KWMFaceChangeData* operation, double distance,
                                                   int32_t side, int32_t referenceFace,
                                                   KWMFaceChangeType type);
  static bool GenerateDragScaleValueOperation(KWMFaceChangeData* operation, double scale,
                                              const Vec& point);
  static bool GenerateMirrorSymmetryReplaceOperation(KWMFaceChangeData* operation, int32_t surface,
                                                     unsigned char flag, const Vec& planePoint,
                                                     const Dir& planeNormal);
  static bool GenerateMirrorSymmetryTransformOperation(KWMFaceChangeData* operation,
                                                       int32_t transform, const Vec& planePoint,
                                                       const Dir& planeNormal);

  // ---- Option records at the toolkit's defaults, allocated with new ----
  static KWM_FACE_change_offset_o_s* NewOffsetOptions();
  static KWM_FACE_change_taper_o_s* NewTaperOptions();
  // Version 3 with the toolkit's default method, laminar-edge and step-face tokens.
  static KWM_FACE_change_taper_o_s DefaultTaperOptions();
  static KWM_FACE_change_transform_o_s* NewTransformOptions();
  static KWM_FACE_change_replace_o_s* NewReplaceOptions();
  static KWM_FACE_change_blend_o_s* NewBlendOptions();
  static KWM_FACE_change_patch_o_s* NewPatchOptions();
  // Copies the record and its two arrays, entities mapped to their single alternates; on a
  // failed allocation the destination keeps no arrays and its token is 50320.
  static void CopyPatchOptions(KWM_FACE_change_patch_o_s& destination,
                               const KWM_FACE_change_patch_o_s& source);

 private:
  explicit KWMFaceChangeData(FaceChanger& faceChanger);
  void CopyFrom(const KWMFaceChangeData& other);
  // The option record (and taper data's array) of the copied record replaced by deep copies.
  void DeepCopyOptions();
  static void CleanupOperation(KWMFaceChangeData* operation);
  static KWMFaceChangeData* CreateChamferOperation(FaceChanger& faceChanger, KWMFaceChangeType type,
                                                   bool useChamferOptions,
                                                   const ChamferDataUnit* chamfer);

  FaceChanger& faceChanger;
  bool isFromZEMOperation = false;
  std::vector<FaceControlEntry> controlEntries;
  KWM_FACE_change_s faceChange;
  KWMFaceChangeType type = KWMFaceChangeTypeUnset;
  EntityChangeData entityChange;
  const ConfigureConnection* sourceConnection = nullptr;
  // A kernel transform this operation made for itself (a copy's), deleted with it.
  int32_t ownedTransform = 0;
};

// Every face of the group changes with every other: each face's set gains the whole group.
void AddEquivalentFaceGroup(std::map<int32_t, std::set<int32_t>>& equivalentFaces,
                            const std::vector<int32_t>& group);
// The signed angle about a cylinder's axis between its contact lines with two neighbours
// (planes or cylinders tangent to it); false when a neighbour is of another kind or not
// tangent.
bool ComputeTangentContactAngle(const GeometryData& cylinder, const GeometryData& first,
                                const GeometryData& second, double& angle);

}  // namespace ZEMUNIT015
