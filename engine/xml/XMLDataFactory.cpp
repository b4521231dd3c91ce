#include "xml/XMLDataFactory.h"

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
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/IdentifyBlendsOptions.h"
#include "finders/identify/IdentifyChamfersOptions.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/apply/DeleteProfileEdgesOptions.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

struct FactoryRow {
  const char* element;
  SerializableObject* (*create)(Interaction*, SnapshotXMLIO&);
};

// Each class after the ones it refers to; the row without an element is the check that no
// forward reference waits any more.
const FactoryRow kFactory[] = {
    {"Profile", &Profile::CreateFromXML},
    {"ThreeDSketch", &ThreeDSketch::CreateFromXML},
    {"InteractionPart", &Part::CreateFromXML},
    {"Instance", &Instance::CreateFromXML},
    {"Reference", &Reference::CreateFromXML},
    {"VirtualVertex", &VirtualVertex::CreateFromXML},
    {"Relation", &Relation::CreateFromXML},
    {"UserDefinedFacePattern", &UserDefinedPattern::CreateFromXML},
    {"RectangularFacePattern", &RectangularPattern::CreateFromXML},
    {"CircularFacePattern", &CircularPattern::CreateFromXML},
    {"Section", &Section::CreateFromXML},
    {"SectionGenerateGeometryOptions", &SectionGenerateGeometryOptions::CreateFromXML},
    {"ShellOptions", &ShellOptions::CreateFromXML},
    {"OffsetFacesOptions", &OffsetFacesOptions::CreateFromXML},
    {"ReorderBlendsOptions", &ReorderBlendsOptions::CreateFromXML},
    {"ReplaceFacesWithSheetOptions", &ReplaceFacesWithSheetOptions::CreateFromXML},
    {"ExtractBodyPersistentDataOptions", &ExtractBodyPersistentDataOptions::CreateFromXML},
    {"RestoreBodyPersistentDataOptions", &RestoreBodyPersistentDataOptions::CreateFromXML},
    {"RemoveFaceShellPersistentDataOptions", &RemoveFaceShellPersistentDataOptions::CreateFromXML},
    {"BodyIsPasteToolOptions", &BodyIsPasteToolOptions::CreateFromXML},
    {"CopyOptions", &CopyOptions::CreateFromXML},
    {"CutOptions", &CutOptions::CreateFromXML},
    {"PasteOptions", &PasteOptions::CreateFromXML},
    {"DeleteFacesOptions", &DeleteFacesOptions::CreateFromXML},
    {"Mirror", &Mirror::CreateFromXML},
    {"Rule", &Rule::CreateFromXML},
    {"EquivalenceClass", &EquivalenceClass::CreateFromXML},
    {"EquivalenceClassReference", &EquivalenceClassReference::CreateFromXML},
    {nullptr, nullptr},  // no forward reference may be left here
    {"CoplaxisPlane", &CoplaxisPlane::CreateFromXML},
    {"FoundData", &FoundData::CreateFromXML},
    {"FoundDataMember", &FoundDataMember::CreateFromXML},
    {"ReplaceOptions", &ReplaceOptions::CreateFromXML},
    {"TaperOptions", &TaperOptions::CreateFromXML},
    {"MakeOffsetOptions", &MakeOffsetOptions::CreateFromXML},
    {"PlateOptions", &PlateOptions::CreateFromXML},
    {"ConnectorOptions", &ConnectorOptions::CreateFromXML},
    {"MakeFeatureOptions", &MakeFeatureOptions::CreateFromXML},
    {"IdentifyChamfersOptions", &IdentifyChamfersOptions::CreateFromXML},
    {"EditChamfersOptions", &EditChamfersOptions::CreateFromXML},
    {"CoordinateSystem", &CoordinateSystem::CreateFromXML},
    {"FeatureSetUndersOptions", &FeatureSetUndersOptions::CreateFromXML},
    {"FeatureRestoreTopolsOptions", &FeatureRestoreTopolsOptions::CreateFromXML},
    {"FeatureRemoveTopolsOptions", &FeatureRemoveTopolsOptions::CreateFromXML},
    {"CreateOffsetOptions", &CreateOffsetOptions::CreateFromXML},
    {"IdentifyBlendsOptions", &IdentifyBlendsOptions::CreateFromXML},
    {"BodyExpandConstructionBodiesOptions", &BodyExpandConstructionBodiesOptions::CreateFromXML},
    {"MissedRelationshipsOptions", &MissedRelationshipsOptions::CreateFromXML},
    {"BendConstruction", &BendConstruction::CreateFromXML},
    {"FindGeometricHoleFeaturesOptions", &FindGeometricHoleFeaturesOptions::CreateFromXML},
    {"FindGeometricCloneFeaturesOptions", &FindGeometricCloneFeaturesOptions::CreateFromXML},
    {"FindGeometricChamfersOptions", &FindGeometricChamfersOptions::CreateFromXML},
    {"FindGeometricFeaturePatternsOptions", &FindGeometricFeaturePatternsOptions::CreateFromXML},
    {"PlateConstruction", &PlateConstruction::CreateFromXML},
    {"DeleteProfileEdgesOptions", &DeleteProfileEdgesOptions::CreateFromXML},
    {"ContourFlange", &ContourFlange::CreateFromXML},
    {"Corner", &Corner::CreateFromXML},
    {"WrapCut", &WrapCut::CreateFromXML},
};

}  // namespace

bool CreateObjectsFromXML(Interaction* session, SnapshotXMLIO& io) {
  for (const FactoryRow& row : kFactory) {
    if (row.element == nullptr) {
      if (io.HasPendingReferences() || io.HasPendingNamedReferences()) return false;
      continue;
    }
    const int count = io.GetChildElementCount(row.element);
    for (int i = 0; i < count; ++i) {
      if (row.create(session, io) == nullptr) return false;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
