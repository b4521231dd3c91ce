/*
 * Rebuilds a session's objects from a loaded document by walking a fixed table that pairs an
 * element name with a creating function. CreateObjectsFromXML takes the rows from top to bottom,
 * counts the matching children of the current element and calls the row's creator once for each,
 * so objects come into being grouped by class and not in document order. Forward references still
 * waiting are kept by the SnapshotXMLIO that is handed to each creator, and one row without an
 * element ends the load if some are left there. A new persistent class needs its header, a row and
 * a fitting place in the order.
 */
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

// Classes answer their own type; the table holds one function type.
template <class T>
SerializableObject* Create(Interaction* session, SnapshotXMLIO& io) {
  // The result converts here from a T pointer to a SerializableObject pointer, which needs the
  // full definition of T; that is why the header of each class in the table is included above.
  return T::CreateFromXML(session, io);
}

// A row holds either both pointers or neither. The loop tests only the element, so a row with a
// name but no creator would call through a null pointer.
struct FactoryRow {
  // The name as it stands in documents, not tied to the class name: "InteractionPart" makes a Part
  // and "CircularFacePattern" a CircularPattern. Renaming a class must leave this text alone, or
  // snapshots already saved lose those objects on load.
  const char* element;
  SerializableObject* (*create)(Interaction*, SnapshotXMLIO&);
};

// Each class after the ones it refers to; the row without an element is the check that no
// forward reference waits any more.
const FactoryRow kFactory[] = {
    {"Profile", &Create<Profile>},
    {"ThreeDSketch", &Create<ThreeDSketch>},
    {"InteractionPart", &Create<Part>},
    {"Instance", &Create<Instance>},
    {"Reference", &Create<Reference>},
    {"VirtualVertex", &Create<VirtualVertex>},
    {"Relation", &Create<Relation>},
    {"UserDefinedFacePattern", &Create<UserDefinedPattern>},
    {"RectangularFacePattern", &Create<RectangularPattern>},
    {"CircularFacePattern", &Create<CircularPattern>},
    {"Section", &Create<Section>},
    {"SectionGenerateGeometryOptions", &Create<SectionGenerateGeometryOptions>},
    {"ShellOptions", &Create<ShellOptions>},
    {"OffsetFacesOptions", &Create<OffsetFacesOptions>},
    {"ReorderBlendsOptions", &Create<ReorderBlendsOptions>},
    {"ReplaceFacesWithSheetOptions", &Create<ReplaceFacesWithSheetOptions>},
    {"ExtractBodyPersistentDataOptions", &Create<ExtractBodyPersistentDataOptions>},
    {"RestoreBodyPersistentDataOptions", &Create<RestoreBodyPersistentDataOptions>},
    {"RemoveFaceShellPersistentDataOptions", &Create<RemoveFaceShellPersistentDataOptions>},
    {"BodyIsPasteToolOptions", &Create<BodyIsPasteToolOptions>},
    {"CopyOptions", &Create<CopyOptions>},
    {"CutOptions", &Create<CutOptions>},
    {"PasteOptions", &Create<PasteOptions>},
    {"DeleteFacesOptions", &Create<DeleteFacesOptions>},
    {"Mirror", &Create<Mirror>},
    {"Rule", &Create<Rule>},
    {"EquivalenceClass", &Create<EquivalenceClass>},
    {"EquivalenceClassReference", &Create<EquivalenceClassReference>},
    {nullptr, nullptr},  // no forward reference may be left here
    {"CoplaxisPlane", &Create<CoplaxisPlane>},
    {"FoundData", &Create<FoundData>},
    {"FoundDataMember", &Create<FoundDataMember>},
    {"ReplaceOptions", &Create<ReplaceOptions>},
    {"TaperOptions", &Create<TaperOptions>},
    {"MakeOffsetOptions", &Create<MakeOffsetOptions>},
    {"PlateOptions", &Create<PlateOptions>},
    {"ConnectorOptions", &Create<ConnectorOptions>},
    {"MakeFeatureOptions", &Create<MakeFeatureOptions>},
    {"IdentifyChamfersOptions", &Create<IdentifyChamfersOptions>},
    {"EditChamfersOptions", &Create<EditChamfersOptions>},
    {"CoordinateSystem", &Create<CoordinateSystem>},
    {"FeatureSetUndersOptions", &Create<FeatureSetUndersOptions>},
    {"FeatureRestoreTopolsOptions", &Create<FeatureRestoreTopolsOptions>},
    {"FeatureRemoveTopolsOptions", &Create<FeatureRemoveTopolsOptions>},
    {"CreateOffsetOptions", &Create<CreateOffsetOptions>},
    {"IdentifyBlendsOptions", &Create<IdentifyBlendsOptions>},
    {"BodyExpandConstructionBodiesOptions", &Create<BodyExpandConstructionBodiesOptions>},
    {"MissedRelationshipsOptions", &Create<MissedRelationshipsOptions>},
    {"BendConstruction", &Create<BendConstruction>},
    {"FindGeometricHoleFeaturesOptions", &Create<FindGeometricHoleFeaturesOptions>},
    {"FindGeometricCloneFeaturesOptions", &Create<FindGeometricCloneFeaturesOptions>},
    {"FindGeometricChamfersOptions", &Create<FindGeometricChamfersOptions>},
    {"FindGeometricFeaturePatternsOptions", &Create<FindGeometricFeaturePatternsOptions>},
    {"PlateConstruction", &Create<PlateConstruction>},
    {"DeleteProfileEdgesOptions", &Create<DeleteProfileEdgesOptions>},
    {"ContourFlange", &Create<ContourFlange>},
    {"Corner", &Create<Corner>},
    {"WrapCut", &Create<WrapCut>},
};

}  // namespace

// Nothing is undone here on failure: objects made before the failing one stay, and clearing them
// away is left to the caller. An element whose name has no row is neither visited nor reported.
bool CreateObjectsFromXML(Interaction* session, SnapshotXMLIO& io) {
  for (const FactoryRow& row : kFactory) {
    if (row.element == nullptr) {
      // The rows above have all run by now, so a reference still pending points to something the
      // document lacks or to an object made further down. A class that others refer to ahead of
      // its creation must therefore keep its row above this one.
      if (io.HasPendingReferences() || io.HasPendingNamedReferences() ||
          io.HasPendingTrueMembers())
        return false;
      // The row has no name to count and no creator to call, so the steps below must not see it.
      continue;
    }
    // A class without elements gives 0 and is passed over, which is no error. With two "Mirror"
    // children and one "Rule", both mirrors are made before the rule.
    const int count = io.GetChildElementCount(row.element);
    for (int i = 0; i < count; ++i) {
      // The index is not passed on: the creator has to find its own element through the position
      // that io keeps.
      if (row.create(session, io) == nullptr) return false;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
