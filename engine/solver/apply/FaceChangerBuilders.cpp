// The builders that put face changes into the face changer's packet: one operation per face,
// filed under its kind, and one change for every face of a coincident-control group.
#include <kwm/kwm.h>

#include <algorithm>
#include <cstring>

#include "configure/base/CoincidentControlData.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "foundation/Vec.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The mapping crosses over for the first two types: 1 gives 50302 and 2 gives 50301, so the token
// cannot be worked out by adding the type to 50300. A type outside 1 to 4 falls back to 50300
// instead of failing.
int32_t TransformStepToken(ZEM::StepFaceType type) {
  switch (static_cast<int>(type)) {
    case 1:
      return 50302;
    case 2:
      return 50301;
    case 3:
      return 50303;
    case 4:
      return 50304;
    default:
      return 50300;
  }
}

}  // namespace

// The face goes into two sets, but the result speaks for the kind set alone: true means the face
// is new to that kind, even if another kind already put it into KindSetAll. AddGroupOperations
// relies on this to skip members it has already handled.
bool FaceChanger::InsertIntoKindSet(int32_t face, KindSet set) {
  operationPacket.kindFaces[KindSetAll].insert(face);
  return operationPacket.kindFaces[set].insert(face).second;
}

// The Register methods file a face without adding an operation. A builder guarded by the same set
// then returns at once for that face, and AddUnchangedFaceOperation skips it too, because the face
// is now in KindSetAll.
bool FaceChanger::RegisterBlendFace(int32_t face) { return InsertIntoKindSet(face, KindSetBlend); }
bool FaceChanger::RegisterUnchangedFace(int32_t face) {
  return InsertIntoKindSet(face, KindSetNoChange);
}
bool FaceChanger::RegisterReplaceFace(int32_t face) {
  return InsertIntoKindSet(face, KindSetReplace);
}
bool FaceChanger::RegisterTaperFace(int32_t face) { return InsertIntoKindSet(face, KindSetTaper); }
bool FaceChanger::RegisterTransformFace(int32_t face) {
  return InsertIntoKindSet(face, KindSetTransform);
}

// Appends one entry to the packet's parallel lists, files the face under the operation's kind,
// then settles its origin mark and type. The operation must be filled beforehand, since its kind
// and offset side are read here. A null operation leaves the packet untouched.
void FaceChanger::AddOperation(int32_t face, KWMFaceChangeData* operation, bool keepMark) {
  if (operation == nullptr) return;
  OperationPacket& packet = operationPacket;
  // The index is taken before the face is pushed, so it equals the position the operation is about
  // to get: the third operation gets index 2. This holds while faces and operations grow together,
  // so a new entry must extend both.
  packet.entryIndices.push_back(static_cast<int32_t>(packet.faces.size()));
  packet.faces.push_back(face);
  packet.operations.push_back(operation);
  packet.parentBodies.insert(interaction->EntityGetParentBody(face));

  switch (operation->GetKind()) {
    case KWMFaceChangeKindNone:
      InsertIntoKindSet(face, KindSetNoChange);
      break;
    case KWMFaceChangeKindOffset: {
      // The side picks between two offset sets. Any other value fails the check and leaves the
      // face in neither set, although its entry is already in the packet.
      const int32_t side = operation->GetOffsetSide();
      if (side == KWM_alignment_opposed_c)
        InsertIntoKindSet(face, KindSetOffsetOpposed);
      else if (side == KWM_alignment_aligned_c)
        InsertIntoKindSet(face, KindSetOffsetAligned);
      else
        Assertions::Check(false, "an offset change carries side 51120 or 51121");
      break;
    }
    case KWMFaceChangeKindTaper:
      InsertIntoKindSet(face, KindSetTaper);
      break;
    case KWMFaceChangeKindTransform:
      InsertIntoKindSet(face, KindSetTransform);
      break;
    case KWMFaceChangeKindReplace:
      InsertIntoKindSet(face, KindSetReplace);
      break;
    case KWMFaceChangeKindBlend:
      InsertIntoKindSet(face, KindSetBlend);
      break;
    case KWMFaceChangeKindPatch:
      // A patch face goes into a set of its own and not through InsertIntoKindSet, so this step
      // does not put it into KindSetAll.
      packet.patchFaces.insert(face);
      break;
    default:
      Assertions::Check(false, "a face change of a kind the builders make");
      break;
  }

  // With keepMark the operation's own origin mark stands; otherwise the changer's current setting
  // replaces it. This has to come before the branches below, which read the mark to choose the
  // type.
  if (!keepMark) operation->SetIsFromZEMOperation(markNewOperationsAsFromOperation);
  if (!operation->GetIsFromZEMOperation()) {
    if (operation->GetKind() == KWMFaceChangeKindPatch)
      operation->SetType(KWMFaceChangeTypePatch);
    else if (operation->GetKind() == KWMFaceChangeKindOffset)
      operation->GetEntityChange().SetOffsetChanged();
  } else if (operation->GetType() > KWMFaceChangeTypeFromOperationLimit) {
    // Types above the limit are lowered to it for operations marked as coming from a ZEM
    // operation; types at or below it stay as the fill method set them.
    operation->SetType(KWMFaceChangeTypeFromOperationLimit);
  }
}

// The result has at least one entry: a face without a control, or with an empty one, forms a group
// of its own. Callers can therefore loop over it without treating a lone face separately.
std::vector<int32_t> FaceChanger::CoincidentGroup(int32_t face) const {
  CoincidentControlData control;
  if (connections->CoincidentControlContainsFace(face, &control) &&
      !control.GetCoincidentFaces().empty())
    return control.GetCoincidentFaces();
  return {face};
}

// Shared path of the guarded builders. It walks the coincident group, first letting offsets that
// hang on the other members follow, then adding one operation from make per member. Since make
// runs once for a member, no two packet entries share a record.
template <class Make>
void FaceChanger::AddGroupOperations(int32_t face, KindSet guard, bool needsLiveTopology,
                                     Make make) {
  // A face already filed under the guard ends the call for its whole group, so asking for the same
  // change on a second member of a handled group adds nothing.
  if (operationPacket.kindFaces[guard].count(face) != 0) return;
  for (int32_t member : CoincidentGroup(face)) {
    if (member != face) AddDependentOffsetOperations(member, nullptr);
    // The member is marked before the topology test, so one that is not live still counts as
    // handled and is not tried again under this guard.
    if (!InsertIntoKindSet(member, guard)) continue;
    if (needsLiveTopology && !connections->IsLiveTopology(member)) continue;
    AddOperation(member, make(member), false);
  }
}

void FaceChanger::FillTransformOperation(KWMFaceChangeData* operation, int32_t transform,
                                         ZEM::StepFaceType stepType) {
  if (operation == nullptr) return;
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeTransform);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindTransform;
  change.data.transform.transform = transform;
  KWM_FACE_change_transform_o_s* options = KWMFaceChangeData::NewTransformOptions();
  // The step token comes from the stepType argument, whereas FillOffsetOperation takes its token
  // from the changer's stepFaceType member.
  options->step_token = TransformStepToken(stepType);
  change.options = options;
}

// If offsetOptions is given it must hold at least four values, and side is then ignored because
// the caller's values stand in for it. AddOperation later reads the side back to choose the kind
// set, so it has to be one of the two alignment tokens.
void FaceChanger::FillOffsetOperation(KWMFaceChangeData* operation, double distance, int32_t side,
                                      const int32_t* offsetOptions) {
  if (operation == nullptr) return;
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeDependentOffset);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindOffset;
  change.data.offset.distance = distance;
  KWM_FACE_change_offset_o_s* options = KWMFaceChangeData::NewOffsetOptions();
  if (offsetOptions != nullptr) {
    *options = {offsetOptions[0], offsetOptions[1], offsetOptions[2], offsetOptions[3]};
  } else {
    *options = {3, 0, KWM_offset_step_c, side};
  }
  // Set after both branches, so it overrides a step token from the caller's options as well. A
  // stepFaceType of 4 selects the smooth token and other values select the plain one.
  options->step_token =
      static_cast<int>(stepFaceType) == 4 ? KWM_offset_step_smooth_non_site_c : KWM_offset_step_c;
  change.options = options;
}

void FaceChanger::FillTaperOperation(KWMFaceChangeData* operation, const Vec& direction,
                                     double angle, const std::vector<int32_t>& references,
                                     const KWM_FACE_change_taper_o_s* taperOptions) {
  if (operation == nullptr) return;
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeTaper);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindTaper;
  KWM_FACE_change_data_taper_s& taper = change.data.taper;
  taper.direction[0] = direction.x;
  taper.direction[1] = direction.y;
  taper.direction[2] = direction.z;
  taper.angle = angle;
  taper.n_references = static_cast<int>(references.size());
  taper.references = nullptr;
  if (!references.empty()) {
    // The references are copied into an array belonging to this record, so the caller's vector may
    // go away before the toolkit call. With no references the pointer stays null and the count is
    // 0.
    taper.references = new int[references.size()];
    std::memcpy(taper.references, references.data(), sizeof(int) * references.size());
  }
  KWM_FACE_change_taper_o_s* options = KWMFaceChangeData::NewTaperOptions();
  if (taperOptions != nullptr) *options = *taperOptions;
  change.options = options;
}

void FaceChanger::AddTransformOperation(int32_t face, int32_t transform,
                                        ZEM::StepFaceType stepType) {
  AddGroupOperations(face, KindSetTransform, false, [&](int32_t) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillTransformOperation(operation, transform, stepType);
    return operation;
  });
}

// The caller's array is ordered format, merge token, flag token, while FillReplaceOperation takes
// the format last; hence the indices 1, 2, 0. Without an array, 50160 and 50700 are used and the
// format is left to the default argument.
void FaceChanger::AddReplaceOperation(int32_t face, int32_t surface, bool sense,
                                      const int32_t* replaceOptions) {
  AddGroupOperations(face, KindSetReplace, false, [&](int32_t) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    if (replaceOptions != nullptr)
      FillReplaceOperation(operation, surface, sense, replaceOptions[1], replaceOptions[2],
                           replaceOptions[0]);
    else
      FillReplaceOperation(operation, surface, sense, 50160, 50700);
    return operation;
  });
}

void FaceChanger::FillReplaceOperation(KWMFaceChangeData* operation, int32_t surface, bool sense,
                                       int32_t mergeToken, int32_t flagToken, int32_t format) {
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeReplace);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindReplace;
  change.data.replace.surface = surface;
  change.data.replace.sense = sense ? 1 : 0;
  KWM_FACE_change_replace_o_s* options = KWMFaceChangeData::NewReplaceOptions();
  *options = {format, mergeToken, flagToken};
  change.options = options;
}

void FaceChanger::AddTaperOperation(int32_t face, const Vec& direction, double angle,
                                    const std::vector<int32_t>& references,
                                    const KWM_FACE_change_taper_o_s* taperOptions) {
  AddGroupOperations(face, KindSetTaper, false, [&](int32_t) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillTaperOperation(operation, direction, angle, references, taperOptions);
    return operation;
  });
}

void FaceChanger::AddOffsetOperation(int32_t face, double distance, int32_t side,
                                     const int32_t* offsetOptions) {
  // The guard is separate from the aligned and opposed sets that AddOperation fills. A face that
  // has merely followed another one as a dependent offset is in one of those but not in this one,
  // so it can still receive an offset of its own here.
  AddGroupOperations(face, KindSetOffsetBuilder, false, [&](int32_t) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillOffsetOperation(operation, distance, side, offsetOptions);
    return operation;
  });
}

// Makes the group of face follow referenceFace at the given thickness. No kind set guards it;
// repeats are held off by the caller, which passes through each offset once. Members are skipped
// unless both they and the reference are live, and the result is true even if nothing was added.
bool FaceChanger::AddDependentOffsetOperation(int32_t face, int32_t referenceFace, double thickness,
                                              int32_t side) {
  for (int32_t member : CoincidentGroup(face)) {
    if (member != face) AddDependentOffsetOperations(member, nullptr);
    if (!connections->IsLiveTopology(member) || !connections->IsLiveTopology(referenceFace))
      continue;
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    KWMFaceChangeData::GenerateDependentOffsetDataOperation(
        operation, thickness, side, referenceFace, KWMFaceChangeTypeDependentOffset);
    AddOperation(member, operation, false);
  }
  return true;
}

void FaceChanger::AddBlendOperation(int32_t face, double radius, double radiusChange,
                                    BlendDataUnit* blend) {
  // Live topology is required here, so a group member that has gone is marked as blended but gets
  // no operation.
  AddGroupOperations(face, KindSetBlend, true, [&](int32_t) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    KWMFaceChangeData::GenerateBlendDataOperation(operation, blend, radius, radiusChange, false);
    return operation;
  });
}

void FaceChanger::AddChamferEditOperation(const ChamferDataUnit& chamfer) {
  // The guard is shared with AddDependentChamferOperation, so a face gets either an edit or a
  // dependent chamfer operation, whichever is asked for first.
  AddGroupOperations(chamfer.GetChamferEntity(), KindSetChamfer, false, [&](int32_t) {
    KWMFaceChangeData* operation =
        KWMFaceChangeData::CreateChamferEditOperation(*this, true, &chamfer);
    if (recordSolutionData) operation->GetEntityChange().SetChamferEdited();
    return operation;
  });
}

void FaceChanger::AddDependentChamferOperation(int32_t face, const ChamferDataUnit& chamfer) {
  AddGroupOperations(face, KindSetChamfer, true, [&](int32_t) {
    return KWMFaceChangeData::CreateDependentChamferOperation(*this, false, &chamfer);
  });
}

// Adds a no-change entry for a face that must be held in place. A face found in KindSetAll is left
// alone, so a real change filed earlier is not joined by a contradicting one.
void FaceChanger::AddUnchangedFaceOperation(int32_t face) {
  if (operationPacket.kindFaces[KindSetAll].count(face) != 0) return;
  InsertIntoKindSet(face, KindSetNoChange);
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeUnset);
  AddOperation(face, operation, false);
}

// Records which laminar edge controls concern the packet's faces. The lookup by face comes first,
// and adjacency is tried when it finds nothing. Indices go into a set, so a control reached from
// two faces is stored once. AddLaminarEdgeControlOptions reads these indices, so this has to run
// before it.
void FaceChanger::AddLaminarEdgeControls() {
  if (laminarEdgeControls.GetSize() == 0) return;
  const std::vector<int32_t> faces = operationPacket.faces;
  for (int32_t face : faces) {
    std::vector<int> positions;
    laminarEdgeControls.GetLaminarEdgeControlDataUnitIndexByFace(face, positions);
    if (!positions.empty()) {
      operationPacket.laminarEdgeControlIndices.insert(positions.begin(), positions.end());
      continue;
    }
    for (int i = 0; i < laminarEdgeControls.GetSize(); ++i)
      if (laminarEdgeControls[i].IsAdjacentFace(face))
        operationPacket.laminarEdgeControlIndices.insert(i);
  }
}

// The first entry for the face decides: if a face is listed twice, first with an offset and then
// with a patch, the answer is false. An index outside the operations, or a null operation, also
// gives false.
bool FaceChanger::IsPatchFace(int32_t face) const {
  const OperationPacket& packet = operationPacket;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    if (packet.faces[i] != face) continue;
    const size_t entry = i < packet.entryIndices.size()
                             ? static_cast<size_t>(packet.entryIndices[i])
                             : packet.operations.size();
    return entry < packet.operations.size() && packet.operations[entry] != nullptr &&
           packet.operations[entry]->GetKind() == KWMFaceChangeKindPatch;
  }
  return false;
}

void FaceChanger::AddTemporaryChamferLabel(const ChamferDataUnit& nextChain) {
  TemporaryChamferLabelData* label =
      TemporaryChamferLabelData::CreateFromChamferDataUnit(*interaction, nextChain);
  if (label == nullptr) return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  label->SetChamferLabels(result);
  // The changer keeps the pointer, and DeleteTemporaryChamferLabels later takes the label off the
  // model and deletes it.
  temporaryChamferLabels.push_back(label);
}

// Appends to out and shares handled with the caller, so seeds from earlier calls are skipped. If
// seed 7 is a profile edge that sweeps to entity 40, out gets 40 and both ids are marked; a later
// seed 40 is then passed over.
void FaceChanger::CollectSeedEntities(const std::vector<std::pair<int32_t, Instance*>>& seeds,
                                      std::set<int32_t>& handled, std::vector<int32_t>& out) {
  for (const auto& seed : seeds) {
    if (!handled.insert(seed.first).second) continue;
    int32_t swept = 0;
    if (updateManager != nullptr &&
        updateManager->EntityIsProfileEdgeOrVertex(seed.first, &swept)) {
      out.push_back(swept);
      handled.insert(swept);
    } else {
      out.push_back(seed.first);
    }
  }
}

// Carries a change of face across the offsets it belongs to, then on to other faces of those
// offsets. With a change given, the live faces on the same side are changed first. It calls
// itself, directly and through AddDependentOffsetOperation, and so can walk a chain of offsets.
void FaceChanger::AddDependentOffsetOperations(int32_t face, const ChangedGeomData* change) {
  if (operationPacket.kindFaces[KindSetOffsetBuilder].count(face) != 0) return;
  std::vector<OffsetData*> offsets;
  if (!connections->GetOffsetDataOfFace(face, offsets) || offsets.empty()) return;
  bool followed = false;
  for (const OffsetData* offset : offsets) {
    // Marking the offset before working on it is what stops the recursion: when the walk returns
    // to it from the opposite side, the insert fails and the offset is skipped.
    if (offset == nullptr || !operationPacket.processedOffsets.insert(*offset).second) continue;
    const std::vector<int32_t>& side1 = offset->GetSide1Faces();
    const bool onSide1 = std::find(side1.begin(), side1.end(), face) != side1.end();
    const std::vector<int32_t>& own = onSide1 ? side1 : offset->GetSide2Faces();
    const std::vector<int32_t>& other = onSide1 ? offset->GetSide2Faces() : side1;
    double thickness = offset->GetThickness();
    // Thickness is taken as measured from side 1. For an aligned offset of thickness 2, a face on
    // side 1 passes on 2 and a face on side 2 passes on -2; with opposed alignment both directions
    // pass on 2.
    if (!onSide1 && offset->GetAlignment() == KWM_alignment_aligned_c) thickness = -thickness;
    if (change != nullptr) {
      bool ok = true;
      for (int32_t member : own)
        if (connections->IsLiveTopology(member)) AddOperationForChangedFace(member, *change, ok);
    }
    // The first live face on this side serves as reference for the whole other side, and it need
    // not be the face passed in. With no live face there is nothing to follow, so the offset is
    // left.
    auto followedFace = std::find_if(own.begin(), own.end(), [&](int32_t member) {
      return connections->IsLiveTopology(member);
    });
    if (followedFace == own.end()) continue;
    for (int32_t member : other) {
      if (!connections->IsLiveTopology(member)) continue;
      AddDependentOffsetOperation(member, *followedFace, thickness, offset->GetAlignment());
      followed = true;
    }
  }
  // The walk goes further just when a live face on another side was reached in this call;
  // otherwise the neighbours have nothing new to follow.
  if (!followed) return;
  std::vector<int32_t> offsetFaces;
  connections->GetOffsetsFaces(face, offsetFaces);
  for (int32_t other : offsetFaces)
    if (other != face) AddDependentOffsetOperations(other, nullptr);
}

}  // namespace ZEMUNIT015
