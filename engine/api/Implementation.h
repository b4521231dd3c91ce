// The facade: one static entry point per filled slot of the front's tables, registered by
// RegisterImplementation through the shared slot list. Every entry point catches what the
// engine throws: one line on the standard error stream, 5 in the result, the neutral value;
// an exception must not cross the front's C function tables, where its passage is undefined.
// Every entry point keeps its completion flag, an assertion site at its scope end. The entry
// points are declared by family, one header each; this class gathers them.
#pragma once

#include "api/ImplementationConstruction.h"
#include "api/ImplementationBendConstructions.h"
#include "api/ImplementationBlendChamferChecks.h"
#include "api/ImplementationBodies.h"
#include "api/ImplementationBodyChecks.h"
#include "api/ImplementationDrags.h"
#include "api/ImplementationEntityQueries.h"
#include "api/ImplementationEdits.h"
#include "api/ImplementationEquivalenceClasses.h"
#include "api/ImplementationFaceEditChecks.h"
#include "api/ImplementationFeatureChecks.h"
#include "api/ImplementationFeatureFinders.h"
#include "api/ImplementationFeatureTopology.h"
#include "api/ImplementationGeometryChecks.h"
#include "api/ImplementationInstancesAndChecks.h"
#include "api/ImplementationObjectCreation.h"
#include "api/ImplementationOperation.h"
#include "api/ImplementationOptionObjects.h"
#include "api/ImplementationPartsAndPlates.h"
#include "api/ImplementationPatternChecks.h"
#include "api/ImplementationRPFInformation.h"
#include "api/ImplementationSections.h"
#include "api/ImplementationSession.h"
#include "api/ImplementationSessionQueries.h"
#include "api/ImplementationSessionSettings.h"
#include "api/ImplementationToolkitFeatures.h"
#include "api/ImplementationValueChecks.h"

namespace ZEMUNIT015 {

class Implementation : public ImplementationSession,
                       public ImplementationSessionQueries,
                       public ImplementationOperation,
                       public ImplementationSessionSettings,
                       public ImplementationOptionObjects,
                       public ImplementationEdits,
                       public ImplementationObjectCreation,
                       public ImplementationFeatureFinders,
                       public ImplementationSections,
                       public ImplementationToolkitFeatures,
                       public ImplementationFeatureTopology,
                       public ImplementationFeatureChecks,
                       public ImplementationValueChecks,
                       public ImplementationFaceEditChecks,
                       public ImplementationDrags,
                       public ImplementationPartsAndPlates,
                       public ImplementationConstruction,
                       public ImplementationEntityQueries,
                       public ImplementationEquivalenceClasses,
                       public ImplementationBendConstructions,
                       public ImplementationBodies,
                       public ImplementationBlendChamferChecks,
                       public ImplementationBodyChecks,
                       public ImplementationGeometryChecks,
                       public ImplementationPatternChecks,
                       public ImplementationInstancesAndChecks,
                       public ImplementationRPFInformation {
 public:
  Implementation() = delete;
};

}  // namespace ZEMUNIT015
