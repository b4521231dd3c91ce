// Host callbacks: those the front holds (read through StaticData) and those a session holds
// (handed over through the session's setters and the find options).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/FeatureDefinitionData.h>
#include <zem/IntegerDoublePair.h>
#include <zem/SurfaceChangeData.h>

namespace ZEM {

// ---- Held by the front ----
// The body the host keeps as the alternate of a body; 0 for none.
using AlternateBodyCallback = void (*)(int body, int& alternateBody);
// Element i of the answer holds the alternates of entity i of the given kernel class.
using AlternateEntitiesCallback = void (*)(Array<int>& entities, int kernelClass,
                                           Array<Array<int>>& alternates);
using TargetEntitiesCallback = void (*)(Array<int>& entities, int kernelClass, Array<int>& targets);
// Told before (after false) and after (after true) a removal of procedural features; a true
// answer before means the host replays the removal itself.
using JournalFeatureRemoveCallback2 = bool (*)(int sessionTag, bool after);
using PreConfigureFindingEndCallback = void (*)();
// A function of a library by library and symbol name; null when there is none.
using LoadLibraryCallback = void* (*)(const char* library, const char* symbol);
// The tag of a rigid feature on the original of its body, from the toolkit feature identifier.
using RigidFeatureTagOnOriginalBodyFunction = int (*)(int featureIdentifier, int body);

// ---- Held by a session ----
using ClashCallback = void (*)(int sessionTag, ClashType type, Array<int>& first,
                               Array<int>& second, Array<int>& third, void* userData,
                               ClashCallbackBehaviour* behaviour);
using ComplexFeatureProcedureRemoveCallback = FeatureProcedureCallbackStatus (*)(int, int, int, int,
                                                                                 int, int);
using ComplexFeatureProcedureRecreateCallback = FeatureProcedureCallbackStatus (*)(int, int, int,
                                                                                   int, int);
using ComplexFeaturePriorityCallback = FeaturePriority (*)(int, int, int);
using ComplexFeatureConstructionCallback = FeatureProcedureCallbackStatus (*)(
    int sessionTag, int feature, int body, int featureIdentifier, Array<int>& constructionEntities,
    Array<Array<IntegerDoublePair>>& equations);
using FeaturePostApplyCallback = void (*)(int, int, int, const double transform[4][4], bool,
                                          ResultType& result);
using FeatureProcedureCallback = void (*)(int sessionTag, int feature, int partition, int& body,
                                          int& mapping, ResultType& result);
using FeatureRemakeCallback = void (*)(int, int, int, int, int&, ResultType& result);
using FeatureTransformCallback = void (*)(int, int, double transform[4][4], ResultType& result);
using ReplaceToolBodyCallback = FeatureProcedureCallbackStatus (*)(int sessionTag, int feature,
                                                                   int targetBody,
                                                                   int featureIdentifier,
                                                                   int partition,
                                                                   int rpfInformation);
using RigidFeatureProcedureRemoveCallback = FeatureProcedureCallbackStatus (*)(
    int sessionTag, const Array<Array<FeatureDefinitionData>>& definitions, int);
using RigidFeatureProcedureRecreateCallback = FeatureProcedureCallbackStatus (*)(
    int sessionTag, const Array<Array<FeatureDefinitionData>>& definitions, int);
// The engine passes 0 as the third argument.
using SurfaceExtensionCallback = SurfaceExtensionCallbackStatus (*)(
    int sessionTag, Array<SurfaceChangeData>& changes, int, Array<int>& newSurfaces);
using FoundRelationshipCallback = void (*)(int sessionTag, int foundRelationshipInformation);
// Tag and instance tag of each of three entities.
using AcceptRelationCallback = bool (*)(int sessionTag, int part, RelationType type, int tag1,
                                        int instance1, int tag2, int instance2, int tag3,
                                        int instance3);

}  // namespace ZEM
