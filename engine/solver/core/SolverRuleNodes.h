// Small readings of rule geometry shared by the rule builders.
#pragma once

#include "model/objects/Instance.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/GNode.h"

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

}  // namespace ZEMUNIT015
