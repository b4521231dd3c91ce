// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "edits/BodyExpandConstructionBodiesOptions.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/ConnectorOptions.h"
#include "edits/CopyOptions.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/CutOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/FeatureRemoveTopolsOptions.h"
#include "edits/FeatureRestoreTopolsOptions.h"
#include "edits/FeatureSetUndersOptions.h"
#include "edits/MakeFeatureOptions.h"
#include "edits/MakeOffsetOptions.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/PasteOptions.h"
#include "edits/PlateOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "edits/ReplaceFacesWithSheetOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"
#include "edits/Section.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "edits/ShellOptions.h"
#include "edits/TaperOptions.h"

namespace ZEMUNIT015 {

SerializableObject* BodyExpandConstructionBodiesOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* BodyIsPasteToolOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ConnectorOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* CopyOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* CreateOffsetOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
int CreateOffsetOptions::GetAlignments(std::vector<int32_t>*) const { ZEM_NOT_BUILT(); }
void CreateOffsetOptions::SetAlignments(const std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
int CreateOffsetOptions::GetReblendFaces(std::vector<int32_t>*) const { ZEM_NOT_BUILT(); }
int CreateOffsetOptions::GetRechamferFaces(std::vector<int32_t>*) const { ZEM_NOT_BUILT(); }
void CreateOffsetOptions::SetReblendFaces(const std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
void CreateOffsetOptions::SetRechamferFaces(const std::vector<int32_t>&) { ZEM_NOT_BUILT(); }

SerializableObject* CutOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
ZEM::CutOptionsHealAction CutOptions::GetHealAction() const { ZEM_NOT_BUILT(); }
void CutOptions::SetHealAction(ZEM::CutOptionsHealAction) { ZEM_NOT_BUILT(); }
bool CutOptions::GetReportMethods() const { ZEM_NOT_BUILT(); }
void CutOptions::SetReportMethods(bool) { ZEM_NOT_BUILT(); }
bool CutOptions::GetIncludeDependentBlends() const { ZEM_NOT_BUILT(); }
void CutOptions::SetIncludeDependentBlends(bool) { ZEM_NOT_BUILT(); }
void CutOptions::GetMappings(std::vector<int>&, std::vector<int>&) const { ZEM_NOT_BUILT(); }
int CutOptions::SetMappings(const std::vector<int>&, const std::vector<int>&) { ZEM_NOT_BUILT(); }

SerializableObject* DeleteFacesOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ExtractBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureRemoveTopolsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureRestoreTopolsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureSetUndersOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* MakeFeatureOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* MakeOffsetOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* OffsetFacesOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
const std::vector<OffsetDirectionDataUnit>& OffsetFacesOptions::GetOffsetDirectionData() const {
  ZEM_NOT_BUILT();
}
std::array<int32_t, 4> OffsetFacesOptions::GetKWMOffsetOptions() const { ZEM_NOT_BUILT(); }

SerializableObject* PasteOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* PlateOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RemoveFaceShellPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ReorderBlendsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ReplaceFacesWithSheetOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ReplaceOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
void ReplaceOptions::SetUpKWMFaceChangeOptions(FaceChangeOptions&) const { ZEM_NOT_BUILT(); }
void ReplaceOptions::FillReplaceOptions(int32_t (&)[3]) const { ZEM_NOT_BUILT(); }
int32_t ReplaceOptions::GetReplaceToken(std::size_t) const { ZEM_NOT_BUILT(); }
std::size_t ReplaceOptions::GetNumberOfFaceFlags() const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& ReplaceOptions::GetReblendFaces() const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& ReplaceOptions::GetRechamferFaces() const { ZEM_NOT_BUILT(); }

SerializableObject* RestoreBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* Section::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* SectionGenerateGeometryOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ShellOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* TaperOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
void TaperOptions::FillKWMTaperOptions(KWM_FACE_change_taper_o_s&) const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& TaperOptions::GetTaperedEdges() const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& TaperOptions::GetNormalEdges() const { ZEM_NOT_BUILT(); }
const std::vector<double>& TaperOptions::GetTaperFaceAngles() const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& TaperOptions::GetReblendFaces() const { ZEM_NOT_BUILT(); }
const std::vector<int32_t>& TaperOptions::GetRechamferFaces() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
