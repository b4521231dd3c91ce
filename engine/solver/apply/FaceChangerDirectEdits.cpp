// The face changer's set-ups for edits made without the solver: each names the faces to change
// and their changes, the dependent offsets of every face going in before its own change, and
// leaves the toolkit call to CallFaceChange.
#include <kwm/kwm.h>

#include <algorithm>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/TaperOptions.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

namespace {

// Turns lists of faces, values and options into operations in the packet, or into deferred ones.
// The usual path adds the primary operations in a loop of their own, then the dependent chamfers
// and blends, and last the owning body through AddBodyOfFirstFace, which reads the packet and so
// must follow the additions. Several set-ups raise markNewOperationsAsFromOperation around the
// primary loop alone and lower it before dependents are added. Where options name faces to reblend
// or rechamfer, those lists take the place of the automatic search. The deferred set-ups go
// through StoreOperation instead, and the replacing one propagates at once.
constexpr int32_t kReplaceFormat = 2;

// The shortest of the per-face lists: no set-up reads past one.
template <class... Lists>
std::size_t Covered(const std::vector<int32_t>& faces, const Lists&... lists) {
  // With three faces and two sheets this gives 2: the third face gets no operation of its own, and
  // nothing is read past the second sheet.
  return std::min({faces.size(), lists.size()...});
}

}  // namespace

void FaceChanger::AddBodyOfFirstFace() {
  // An empty packet adds no body. Only the front face is asked, which covers the packet when its
  // faces share one body.
  if (!operationPacket.faces.empty())
    bodies.insert(ZEMBody::FromEntity(operationPacket.faces.front()));
}

KWMFaceChangeData* FaceChanger::NewPatchOperation(int32_t sheet) {
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  // The reset comes first, so that the type, kind and data set below are not wiped again.
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypePatch);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindPatch;
  change.data.patch.sheet_face = sheet;
  KWM_FACE_change_patch_o_s* options = KWMFaceChangeData::NewPatchOptions();
  // Whole is the starting token; SetupPatchFaces switches it to match for a face that has a pair.
  options->token = KWM_patch_whole_c;
  change.options = options;
  return operation;
}

void FaceChanger::SetupBlends(const std::vector<BlendDataUnit>& blends) {
  // The offsets of all blends go in before the flag is raised, so that only the blend operations
  // themselves are created under it. A single loop would mix the two.
  for (const BlendDataUnit& blend : blends)
    AddDependentOffsetOperations(blend.GetBlendFace(), nullptr);
  markNewOperationsAsFromOperation = true;
  for (const BlendDataUnit& blend : blends) {
    // A copy, because AddBlendOperation takes a pointer to non-const and the caller's units are
    // const.
    BlendDataUnit record = blend;
    AddBlendOperation(record.GetBlendFace(), 0.0, 0.0, &record);
  }
  markNewOperationsAsFromOperation = false;
  AddDependentChamferAndReblendOperations();
  AddLaminarEdgeControls();
  AddBodyOfFirstFace();
}

void FaceChanger::SetupLaminarEdgeControls() {
  // Rebuilt from scratch, so no index of an earlier set-up lingers: three controls give {0, 1, 2}.
  operationPacket.laminarEdgeControlIndices.clear();
  const int count = laminarEdgeControls.GetSize();
  for (int i = 0; i < count; ++i) operationPacket.laminarEdgeControlIndices.insert(i);
  // This set-up adds no face to the packet, so the body comes from the edge of the first control.
  if (count > 0) bodies.insert(ZEMBody::FromEntity(laminarEdgeControls[0].GetEdge()));
}

bool FaceChanger::SetupOffsetSheet(const std::vector<int32_t>& faces,
                                   const std::vector<double>& distances,
                                   const std::vector<int32_t>& sides) {
  // Checked before anything is added, so a refused call leaves the packet as it was.
  if (faces.size() != distances.size()) return false;
  for (int32_t face : faces) AddDependentOffsetOperations(face, nullptr);
  markNewOperationsAsFromOperation = true;
  // The sides may be fewer than the faces: with three faces and one side, the second and third
  // face take the opposed alignment.
  for (std::size_t i = 0; i < faces.size(); ++i)
    AddOffsetOperation(faces[i], distances[i],
                       i < sides.size() ? sides[i] : KWM_alignment_opposed_c, nullptr);
  markNewOperationsAsFromOperation = false;
  AddDependentChamferAndReblendOperations();
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupPatchFaces(const std::vector<int32_t>& faces,
                                  const std::vector<int32_t>& sheetFaces, bool addDependents,
                                  bool reportFaces, const std::map<int32_t, int32_t>* matches) {
  // FilterOperations moves the faces listed here to the front of the packet, so reporting them
  // affects the order of the final entries.
  if (reportFaces) operationFaceLists.push_back(faces);
  for (int32_t face : faces) AddDependentOffsetOperations(face, nullptr);
  for (std::size_t i = 0; i < Covered(faces, sheetFaces); ++i) {
    const int32_t face = faces[i];
    // The first sheet given for a face wins. The test comes before the operation is created, so a
    // repeated face allocates nothing, and a face already patched by an earlier call on the same
    // packet is passed over too.
    if (!operationPacket.patchFaces.insert(face).second) continue;
    KWMFaceChangeData* operation = NewPatchOperation(sheetFaces[i]);
    // The cast holds because NewPatchOperation has just attached options of this type.
    auto* options = static_cast<KWM_FACE_change_patch_o_s*>(operation->GetFaceChange().options);
    const std::map<int32_t, int32_t>* match = matches;
    auto entry =
        match != nullptr ? match->find(face) : std::map<int32_t, int32_t>::const_iterator();
    // Without a map, entry is an iterator into nothing and must not be compared, so the null test
    // has to stay in front.
    if (match != nullptr && entry != match->end()) {
      // The operation owns its match lists: they are released with it.
      options->token = KWM_patch_match_c;
      // One pair, the model side first: a match from 12 to 40 gives model_entities {12} and
      // sheet_entities {40}. The count has to agree with the length of both arrays.
      options->n_matches = 1;
      options->model_entities = new int[1]{entry->first};
      options->sheet_entities = new int[1]{entry->second};
    }
    AddOperation(face, operation, false);
  }
  if (addDependents) AddDependentChamferAndReblendOperations();
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupDeferredPatchFaces(const std::vector<int32_t>& faces, int32_t sheet) {
  // Each face gets an operation object of its own although the sheet is the same for all, so no
  // two faces share one options record.
  for (int32_t face : faces) {
    StoreOperation(face, NewPatchOperation(sheet), true);
  }
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupReplaceFaces(const std::vector<int32_t>& faces,
                                    const std::vector<int32_t>& surfaces,
                                    const std::vector<int32_t>& senses,
                                    const std::vector<bool>& alternateTokens) {
  for (int32_t face : faces) AddDependentOffsetOperations(face, nullptr);
  for (std::size_t i = 0;
       i < std::min({faces.size(), surfaces.size(), senses.size(), alternateTokens.size()}); ++i) {
    // Format, merge token and flag token, in that order; only the flag varies from face to face.
    const int32_t triple[3] = {
        kReplaceFormat, KWM_replace_merge_c,
        alternateTokens[i] ? KWM_replace_flag_alternate_c : KWM_replace_flag_c};
    AddReplaceOperation(faces[i], surfaces[i], senses[i] != 0, triple);
  }
  AddDependentChamferAndReblendOperations();
  AddLaminarEdgeControls();
  AddBodyOfFirstFace();
  return true;
}

namespace {

// {2, 50160, 50700}, or the options' triple with their token for the face.
void ReplaceTriple(const ReplaceOptions* options, std::size_t face, int32_t (&triple)[3]) {
  // Filled in three layers, the later one winning: the defaults, the triple of the options, then
  // the face's own token. With two face flags, faces 0 and 1 take theirs while face 2 keeps the
  // flag of the shared triple.
  triple[0] = kReplaceFormat;
  triple[1] = KWM_replace_merge_c;
  triple[2] = KWM_replace_flag_c;
  if (options == nullptr) return;
  options->FillReplaceOptions(triple);
  if (face < options->GetNumberOfFaceFlags()) triple[2] = options->GetReplaceToken(face);
}

}  // namespace

bool FaceChanger::SetupReplaceFacesWithOptions(const std::vector<int32_t>& faces,
                                               const std::vector<int32_t>& surfaces,
                                               const std::vector<int32_t>& senses,
                                               ReplaceOptions* options) {
  for (int32_t face : faces) AddDependentOffsetOperations(face, nullptr);
  for (std::size_t i = 0; i < Covered(faces, surfaces, senses); ++i) {
    int32_t triple[3];
    ReplaceTriple(options, i, triple);
    AddReplaceOperation(faces[i], surfaces[i], senses[i] != 0, triple);
  }
  // Null options mean that dependents are searched for from the packet. Options, even with empty
  // lists, mean that only the faces they name are reblended or rechamfered.
  if (options == nullptr) {
    AddDependentChamferAndReblendOperations();
  } else {
    for (int32_t face : options->GetReblendFaces())
      AddReblendChainOperations(face, ChangedGeomData());
    for (int32_t face : options->GetRechamferFaces()) {
      // Unlike AddRechamferOperations, this branch uses only chamfers the connections know: a face
      // without one gets its dependent offsets but no chamfer operation.
      AddDependentOffsetOperations(face, nullptr);
      ConfigureConnectionArray::ConnectionList chamfers;
      connections->GetDependentObjectsOfType(face, ConfigureConnectionTypeDependentChamfer,
                                             &chamfers);
      for (const ConfigureConnection* connection : chamfers)
        AddDependentChamferOperation(
            face, static_cast<const DependentChamferConnection*>(connection)->GetChamferData());
    }
  }
  AddLaminarEdgeControls();
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupDeferredReplaceFaces(const std::vector<int32_t>& faces,
                                            const std::vector<int32_t>& surfaces,
                                            const std::vector<int32_t>& senses,
                                            ReplaceOptions* options) {
  for (std::size_t i = 0; i < Covered(faces, surfaces, senses); ++i) {
    int32_t triple[3];
    ReplaceTriple(options, i, triple);
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    // The triple is handed over as merge token, flag token and then format, not in its stored
    // order.
    FillReplaceOperation(operation, surfaces[i], senses[i] != 0, triple[1], triple[2], triple[0]);
    StoreOperation(faces[i], operation, true);
  }
  // The order matters. The first call moves the deferred operations into the packet and the second
  // derives further ones from the packet's entries, so the other way round it would not see these
  // replacements.
  PropagateDeferredOperations();
  PropagatePacketOperations();
  AddLaminarEdgeControls();
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupChamferChains(const std::vector<std::vector<ChamferDataUnit>>& chains,
                                     EditChamfersOptions& options) {
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain)
      AddDependentOffsetOperations(chamfer.GetChamferEntity(), nullptr);
  markNewOperationsAsFromOperation = true;
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& chamfer : chain) AddChamferEditOperation(chamfer);
  markNewOperationsAsFromOperation = false;
  // The flag is down again by now, so rechamfers and reblends are not marked like the edits they
  // follow.
  for (int32_t face : options.GetRechamferFaces()) AddRechamferOperations(face);
  for (int32_t face : options.GetReblendFaces()) AddReblendChainOperations(face, ChangedGeomData());
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupTaperFaces(const std::vector<int32_t>& faces, const Dir& direction,
                                  const std::vector<double>& angles,
                                  const std::vector<std::vector<int32_t>>& referenceSets,
                                  TaperOptions& options, bool skipDependents) {
  // Listed without a condition, unlike in SetupPatchFaces, so tapered faces always take part in
  // the reordering of the filter.
  operationFaceLists.push_back(faces);
  for (int32_t face : faces) AddDependentOffsetOperations(face, nullptr);
  // The defaults have to be in place before the options write over them, so that a field the
  // options leave alone still has a value.
  KWM_FACE_change_taper_o_s record = KWMFaceChangeData::DefaultTaperOptions();
  options.GetKWMTaperData(record);
  const Vec axis(direction.x, direction.y, direction.z);
  markNewOperationsAsFromOperation = true;
  for (std::size_t i = 0; i < Covered(faces, angles, referenceSets); ++i)
    AddTaperOperation(faces[i], axis, angles[i], referenceSets[i], &record);
  markNewOperationsAsFromOperation = false;
  // Skipping leaves out the named reblends and rechamfers only; the dependent offsets above are in
  // either way.
  if (!skipDependents) {
    for (int32_t face : options.GetReblendFaces())
      AddReblendChainOperations(face, ChangedGeomData());
    for (int32_t face : options.GetRechamferFaces()) AddRechamferOperations(face);
  }
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupTaperFacesWithAngle(const std::vector<int32_t>& faces,
                                           const std::vector<std::vector<int32_t>>& referenceSets,
                                           double angle, const Dir& direction,
                                           TaperOptions& options) {
  // Angles in the options win as a whole list and are not mixed with the single angle. For four
  // faces, an empty list becomes four copies of angle, while a list of two tapers just the first
  // two faces, since SetupTaperFaces stops at the shortest list.
  std::vector<double> angles = options.GetTaperFaceAngles();
  if (angles.empty()) angles.assign(faces.size(), angle);
  return SetupTaperFaces(faces, direction, angles, referenceSets, options, false);
}

// The bare form of SetupTaperFaces: no dependent offsets, no flag, no list for the reordering and
// no reblends or rechamfers. The caller's record is passed on as it is.
bool FaceChanger::SetupTaperFacesForSheet(const std::vector<int32_t>& faces, const Dir& direction,
                                          const std::vector<double>& angles,
                                          const std::vector<std::vector<int32_t>>& referenceSets,
                                          const KWM_FACE_change_taper_o_s* record) {
  const Vec axis(direction.x, direction.y, direction.z);
  for (std::size_t i = 0; i < std::min({faces.size(), angles.size(), referenceSets.size()}); ++i)
    AddTaperOperation(faces[i], axis, angles[i], referenceSets[i], record);
  AddBodyOfFirstFace();
  return true;
}

bool FaceChanger::SetupCreateOffsetFaces(const std::vector<std::vector<int32_t>>& faceSets,
                                         const std::vector<std::vector<int32_t>>& referenceSets,
                                         const std::vector<double>& distances,
                                         CreateOffsetOptions& options, bool skipDependents) {
  std::vector<int32_t> alignments;
  options.GetAlignments(&alignments);
  for (const std::vector<int32_t>& set : faceSets)
    for (int32_t face : set) AddDependentOffsetOperations(face, nullptr);
  markNewOperationsAsFromOperation = true;
  for (std::size_t i = 0; i < std::min({faceSets.size(), referenceSets.size(), distances.size()});
       ++i) {
    // A set without a reference face has nothing to be offset from.
    if (referenceSets[i].empty()) continue;
    // A set past the end of the alignments falls back to opposed. This has to be settled first,
    // because the sign of the distance depends on it.
    const int32_t side = i < alignments.size() ? alignments[i] : KWM_alignment_opposed_c;
    // Opposed alignment flips the sign: a distance of 5 goes in as -5, whereas with another side
    // it stays 5.
    const double distance = side == KWM_alignment_opposed_c ? -distances[i] : distances[i];
    // The faces of a set are all offset from the set's first reference face; further references
    // are not read.
    for (int32_t face : faceSets[i])
      AddDependentOffsetOperation(face, referenceSets[i].front(), distance, side);
  }
  markNewOperationsAsFromOperation = false;
  if (!skipDependents) {
    std::vector<int32_t> reblend;
    options.GetReblendFaces(&reblend);
    for (int32_t face : reblend) AddReblendChainOperations(face, ChangedGeomData());
    std::vector<int32_t> rechamfer;
    options.GetRechamferFaces(&rechamfer);
    for (int32_t face : rechamfer) AddRechamferOperations(face);
  }
  AddBodyOfFirstFace();
  return true;
}

// Prefers the chamfers the connections already know and identifies the face afresh only when there
// are none. If that finds nothing either, it returns before the offsets, so a face that is no
// chamfer leaves the packet unchanged.
void FaceChanger::AddRechamferOperations(int32_t face) {
  std::vector<ChamferDataUnit> chamfers;
  ConfigureConnectionArray::ConnectionList known;
  connections->GetDependentObjectsOfType(face, ConfigureConnectionTypeDependentChamfer, &known);
  for (const ConfigureConnection* connection : known)
    chamfers.push_back(
        static_cast<const DependentChamferConnection*>(connection)->GetChamferData());
  if (chamfers.empty()) {
    // A chamfer no configure met: identified where it stands.
    EntityIdentifyChamfersOptions identify = interaction->GetDefaultEntityIdentifyChamfersOptions();
    std::vector<std::vector<ChamferDataUnit>> chains;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    interaction->EntityIdentifyChamfers({face}, ZEM::ChamferIdentifyTypeWithinEntities, identify,
                                        nullptr, &chains, &result);
    // The chains may name other entities as well, so only the units of this face are kept.
    for (const std::vector<ChamferDataUnit>& chain : chains)
      for (const ChamferDataUnit& chamfer : chain)
        if (chamfer.GetChamferEntity() == face) chamfers.push_back(chamfer);
  }
  if (chamfers.empty()) return;
  AddDependentOffsetOperations(face, nullptr);
  for (const ChamferDataUnit& chamfer : chamfers) AddDependentChamferOperation(face, chamfer);
}

}  // namespace ZEMUNIT015
