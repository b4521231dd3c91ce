/*
 * Replaces faces by surfaces, or by copies of a sheet, through a FaceChanger. Without a caller's
 * changer a driver builds its own, loads it and runs the change at once; with one it only loads
 * that changer, and success then means set up, not changed. The sheet driver works on copies of
 * the sheet's parent body, one for each body that owns a replaced face, and redirects the caller's
 * face map and mapping object to the copies before the changer sees them. The Add functions only
 * put deferred work on the given changer.
 */
#include "edits/ReplaceFaceDrivers.h"

#include <kwm/kwm.h>

#include <set>

#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/MappingData.h"
#include "edits/ReplaceFacesWithSheetOptions.h"
#include "edits/ReplaceOptions.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"

namespace ZEMUNIT015 {

namespace {

// The arrays a face changer of a direct replacement starts from, filled by the caller.
struct ChangerArrays {
  ReblendChainArray reblendChains;
  OffsetDataArray offsets;
  ChamferChainArray chamferChains;
  LaminarEdgeControlDataUnitArray laminarControls;
  CoincidentControlDataArray coincidentControls;

  std::unique_ptr<FaceChanger> MakeChanger(Interaction* session) {
    return std::make_unique<FaceChanger>(session, false, nullptr, reblendChains, offsets,
                                         chamferChains, laminarControls, coincidentControls,
                                         ZEM::StepFaceOff, ZEM::StepFaceOff, false);
  }
};

// The faces of a body by kernel identifier.
std::map<int32_t, int32_t> FacesByIdentifier(Interaction* session, const ZEMBody& body) {
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> faces;
  body.GetFaces(session->GetVersion(), &faces);
  std::map<int32_t, int32_t> byIdentifier;
  // Originals and copies are paired by this identifier, so it must be unique within a body; for a
  // repeated one the map would keep the later face.
  for (int32_t face : faces) byIdentifier[lx.EntityAskIdentifier(face)] = face;
  return byIdentifier;
}

// A copy of the sheet's parent in the parent's own partition; the null body when it fails.
ZEMBody CopyIntoPartition(Interaction* session, const ZEMBody& parent) {
  ZEMBody copy = parent.Copy(session->GetVersion());
  if (!copy.IsValid()) return copy;
  const int32_t partition = session->GetLXUtils().EntityAskPartition(parent.GetTag());
  if (partition != 0) copy.ChangePartition(session->GetVersion(), partition);
  return copy;
}

// The mapping's entries whose value is the sheet face go over to the copy's face.
void MoveMappingValues(MappingData* mapping, int32_t sheetFace, int32_t copyFace) {
  if (mapping == nullptr) return;
  std::vector<int> keys;
  // Going backwards, a removal does not shift the entries still to be visited, and the new entries
  // are added only after the loop. Moving 40 to 90 in (1,40), (2,41), (3,40) removes indices 2 and
  // 0, then adds (3,90) and (1,90).
  for (int i = mapping->GetCount() - 1; i >= 0; --i) {
    int key = 0;
    int value = 0;
    if (mapping->GetEntry(i, &key, &value) && value == sheetFace) {
      mapping->RemoveEntry(i);
      keys.push_back(key);
    }
  }
  for (int key : keys) mapping->AddEntry(key, copyFace, true);
}

}  // namespace

int ReplaceFaces(Interaction* session, const std::vector<int32_t>* faces,
                 const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                 ReplaceOptions* options, bool maintainShell, KWM_ENTITY_track_r_s* tracking,
                 FaceChanger* changer) {
  const bool given = faces != nullptr;
  // The three lists come together or not at all. With none, the change still runs, on the reblend
  // faces of the options alone.
  if (given != (surfaces != nullptr) || given != (senses != nullptr)) return 1;
  // Options, when given, override the maintainShell argument.
  const bool maintain = options != nullptr ? options->GetMaintainShell() : maintainShell;
  ChangerArrays arrays;
  if (options != nullptr)
    arrays.reblendChains.FindAndAddReblendChainData(session->GetVersion(),
                                                    options->GetReblendFaces());
  // Offset data is collected only when shells are maintained: for the reblend and rechamfer faces
  // of the options and for the replaced faces themselves.
  if (maintain) {
    if (options != nullptr) {
      arrays.offsets.FindAndAddOffsetData(session, options->GetReblendFaces());
      arrays.offsets.FindAndAddOffsetData(session, options->GetRechamferFaces());
    }
    if (given) arrays.offsets.FindAndAddOffsetData(session, *faces);
  }
  std::unique_ptr<FaceChanger> own = arrays.MakeChanger(session);
  FaceChanger& used = changer != nullptr ? *changer : *own;
  if (given) used.SetupReplaceFacesWithOptions(*faces, *surfaces, *senses, options);
  FaceChangeOptions changeOptions;
  if (options != nullptr) options->SetUpKWMFaceChangeOptions(changeOptions);
  // The null test comes first, so with a caller's changer nothing runs here and the tracking
  // record is left unfilled.
  if (changer == nullptr &&
      own->CallFaceChange(&changeOptions, tracking, nullptr, nullptr, nullptr) != 0)
    return ZEM::ResultTypeFaceChangeFailed;
  return ZEM::ResultTypeSuccess;
}

int DoReplaceFaces(Interaction* session, const std::vector<int32_t>* faces,
                   const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                   ReplaceOptions* options, KWM_ENTITY_track_r_s* tracking) {
  // Without options, shells are maintained. With options, ReplaceFaces reads the same setting from
  // them again.
  const bool maintain = options == nullptr || options->GetMaintainShell();
  return ReplaceFaces(session, faces, surfaces, senses, options, maintain, tracking, nullptr);
}

int AddReplaceFaceChanges(Interaction*, const std::vector<int32_t>* faces,
                          const std::vector<int32_t>* surfaces, const std::vector<int32_t>* senses,
                          ReplaceOptions* options, FaceChanger& changer) {
  // Counts the lists present: 0 is an empty request and succeeds, 1 or 2 is refused, 3 is passed
  // on.
  const int given = (faces != nullptr) + (surfaces != nullptr) + (senses != nullptr);
  if (given == 0) return ZEM::ResultTypeSuccess;
  if (given != 3) return ZEM::ResultTypeObjectNotFound;
  changer.SetupDeferredReplaceFaces(*faces, *surfaces, *senses, options);
  return ZEM::ResultTypeSuccess;
}

int AddReplaceWithSheetChanges(Interaction*, const std::vector<int32_t>& faces, int32_t sheetBody,
                               FaceChanger& changer) {
  // Refused only when both are absent; faces without a sheet, or a sheet without faces, are passed
  // on.
  if (faces.empty() && sheetBody == 0) return ZEM::ResultTypeObjectNotFound;
  changer.SetupDeferredPatchFaces(faces, sheetBody);
  return ZEM::ResultTypeSuccess;
}

int DoReplaceFacesWithSheet(Interaction* session, const std::vector<int32_t>& faces,
                            int32_t sheetBody, ReplaceFacesWithSheetOptions* options) {
  if (!session->IsBareBody(ZEMBody(sheetBody))) return ZEM::ResultTypeBodyNotBare;
  // The record is a local copy because its token is passed by address and must live until the call
  // returns.
  const ReplaceFacesWithSheetOptions::Record record =
      options != nullptr ? options->GetOptions() : ReplaceFacesWithSheetOptions::Record();
  return ReplaceFacesWithSheet(session, faces, sheetBody, {}, false, true, nullptr, nullptr,
                               &record.sheetReplaceToken, nullptr, 0);
}

int ReplaceFacesWithSheet(Interaction* session, const std::vector<int32_t>& faces,
                          int32_t sheetBody, const std::vector<int32_t>& sheetShells,
                          bool finishFaceSets, bool recordFaceSet, KWM_ENTITY_track_r_s* tracking,
                          FaceChanger* changer, const int32_t* sheetReplaceToken,
                          std::map<int32_t, int32_t>* faceMap, int32_t mappingDataTag) {
  // Arguments.
  if (faces.empty()) {
    // Without faces, only a sheet body alone is accepted. With faces, exactly one of sheet body
    // and sheet shells must be given; both or neither is refused.
    if (sheetBody == 0 || !sheetShells.empty()) return ZEM::ResultTypeObjectNotFound;
  } else if (sheetBody == 0 ? sheetShells.empty() : !sheetShells.empty()) {
    return ZEM::ResultTypeObjectNotFound;
  }
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> copies;
  std::vector<int32_t> paired;
  // Captures the list by reference, so a failure at a later body also deletes the copies made for
  // earlier ones.
  auto dropCopies = [&] {
    for (int32_t copy : copies)
      if (lx.EntityIs(copy)) ZEMBody(copy).Delete(version);
  };
  TagManager* tags = session->GetTagManager();
  // Stays null for tag 0, without a tag manager or for an object of another type;
  // MoveMappingValues then does nothing.
  MappingData* mapping =
      mappingDataTag != 0 && tags != nullptr
          ? dynamic_cast<MappingData*>(tags->FindTaggedEntityFromTag(mappingDataTag))
          : nullptr;
  if (sheetBody != 0) {
    // Sheet-body form: one copy of the sheet's parent per body changed.
    const ZEMBody parent = session->EntityGetParentBody(sheetBody);
    std::map<int32_t, int32_t> copyOfBody;
    for (int32_t face : faces) {
      // Faces of one body share a copy. With faces 11 and 12 on body 5 and 21 on body 6, two
      // copies A and B are made and paired becomes {A, A, B}.
      const int32_t body = GetOwningBodyTag(face);
      auto known = copyOfBody.find(body);
      if (known == copyOfBody.end()) {
        const ZEMBody copy = CopyIntoPartition(session, parent);
        if (!copy.IsValid()) {
          dropCopies();
          return ZEM::ResultTypeFailure;
        }
        copies.push_back(copy.GetTag());
        known = copyOfBody.emplace(body, copy.GetTag()).first;
        if (faceMap != nullptr) {
          // The map's faces of this body name faces of the copy from now on.
          const std::map<int32_t, int32_t> onCopy = FacesByIdentifier(session, copy);
          for (auto& [key, value] : *faceMap) {
            // Entries whose key lies on another body wait for that body's own copy.
            if (GetOwningBodyTag(key) != body) continue;
            auto twin = onCopy.find(lx.EntityAskIdentifier(value));
            if (twin == onCopy.end()) continue;
            // The mapping is searched by the old sheet face, so this must come before value is
            // overwritten.
            MoveMappingValues(mapping, value, twin->second);
            value = twin->second;
          }
        }
      }
      paired.push_back(known->second);
    }
  } else {
    // Sheet-shells form: the shells of one sheet, one per face.
    const ZEMBody parent = session->EntityGetParentBody(sheetShells.front());
    // For each body, the sheet's shells against those of its copy. If shell 30 of the sheet and
    // shell 70 of the copy share an identifier, the entry is 30 to 70.
    std::map<int32_t, std::map<int32_t, int32_t>> shellsOfBody;
    for (size_t i = 0; i < faces.size(); ++i) {
      const int32_t body = GetOwningBodyTag(faces[i]);
      auto known = shellsOfBody.find(body);
      if (known == shellsOfBody.end()) {
        const ZEMBody copy = CopyIntoPartition(session, parent);
        if (!copy.IsValid()) {
          dropCopies();
          return ZEM::ResultTypeFailure;
        }
        copies.push_back(copy.GetTag());
        std::vector<int32_t> ownShells, copyShells;
        parent.GetShells(version, &ownShells);
        copy.GetShells(version, &copyShells);
        std::map<int32_t, int32_t> shellByIdentifier;
        for (int32_t shell : ownShells) shellByIdentifier[lx.EntityAskIdentifier(shell)] = shell;
        std::map<int32_t, int32_t> shellMap;
        for (int32_t shell : copyShells) {
          auto twin = shellByIdentifier.find(lx.EntityAskIdentifier(shell));
          // A copy's shell without a counterpart would leave the pairing incomplete, so the whole
          // call fails and the copies go.
          if (twin == shellByIdentifier.end()) {
            dropCopies();
            return ZEM::ResultTypeFailure;
          }
          shellMap[twin->second] = shell;
        }
        const std::map<int32_t, int32_t> ownFaces = FacesByIdentifier(session, parent);
        const std::map<int32_t, int32_t> copyFaces = FacesByIdentifier(session, copy);
        std::map<int32_t, int32_t> faceTwins;
        for (const auto& [identifier, face] : copyFaces) {
          auto twin = ownFaces.find(identifier);
          // Each face of the copy must have its twin too, even when the caller gave no face map.
          if (twin == ownFaces.end()) {
            dropCopies();
            return ZEM::ResultTypeFailure;
          }
          faceTwins[twin->second] = face;
        }
        if (faceMap != nullptr)
          for (auto& [key, value] : *faceMap) {
            auto twin = faceTwins.find(value);
            if (twin == faceTwins.end()) continue;
            MoveMappingValues(mapping, value, twin->second);
            value = twin->second;
          }
        known = shellsOfBody.emplace(body, std::move(shellMap)).first;
      }
      // Shell i belongs to face i. A face beyond the end of the shell list, or one whose shell is
      // not on the first shell's parent body, is paired with 0, which keeps paired as long as
      // faces.
      auto shell = i < sheetShells.size() ? known->second.find(sheetShells[i]) : known->second.end();
      paired.push_back(shell != known->second.end() ? shell->second : 0);
    }
  }
  // Left empty: a replacement by sheet starts without reblend, offset or chamfer data.
  ChangerArrays arrays;
  std::unique_ptr<FaceChanger> own = changer == nullptr ? arrays.MakeChanger(session) : nullptr;
  FaceChanger& used = changer != nullptr ? *changer : *own;
  // The caller's map outlives the face change: the records point into it.
  used.SetupPatchFaces(faces, paired, finishFaceSets, recordFaceSet, faceMap);
  FaceChangeOptions changeOptions;
  // Without a token the change options keep their own default.
  if (sheetReplaceToken != nullptr) changeOptions.SetDefaultToken(*sheetReplaceToken);
  int result = ZEM::ResultTypeSuccess;
  if (own != nullptr) {
    if (own->CallFaceChange(&changeOptions, tracking, nullptr, nullptr, nullptr) != 0)
      result = ZEM::ResultTypeFaceChangeFailed;
    // The copies are handed over after a failed change as well; from here on dropCopies plays no
    // part.
    own->SetTemporaryBodies(copies);
    // The reference used names this object when no changer was given, so it must not be touched
    // after the reset.
    own.reset();
  } else {
    // The caller's changer has yet to run and needs the copies, so they go with it instead of
    // being deleted here.
    used.SetTemporaryBodies(copies);
  }
  return result;
}

}  // namespace ZEMUNIT015
