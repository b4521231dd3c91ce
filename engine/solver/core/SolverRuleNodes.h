// Small readings of rule geometry shared by the rule builders.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>

#include "model/objects/Instance.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/GeometryBase.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

inline bool IsSet(GNode* node) {
  DimSysGType type = DimSysGTypePoint;
  return node != nullptr && node->GetGType(type) && type == DimSysGTypeSet;
}

// Null for a set, which is no geometry of its own.
inline GeometryBase* AsGeometry(GNode* node) {
  return IsSet(node) ? nullptr : static_cast<GeometryBase*>(node);
}

inline const Xform* InstanceXform(Instance* instance) {
  return instance != nullptr ? &instance->GetXform() : nullptr;
}

// A toolkit feature of the procedural kind, which the solver holds as a rigid feature.
inline bool IsRigidProceduralFeature(ZEM::Version version, int32_t tag) {
  return KWMUtils::ItemIsFeature(version, tag) &&
         KWMUtils::FeatAskType(version, tag) == KWM_feat_rigid_c;
}

}  // namespace ZEMUNIT015
