#include "model/structure/Corner.h"

#include <vector>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

int32_t Corner::GetInteractionTagFromAttribute(int32_t attDef, int32_t attribute) {
  LXUtils lx;
  if (attribute == 0 || lx.AttribAskAttdef(attribute) != attDef) return 0;
  // Field 0 holds the layout version, at least 2; field 1 the corner's integers, the second
  // being the session's tag.
  std::vector<int32_t> version, integers;
  if (!lx.AttribAskInts(attribute, 0, version) || version.size() != 1 || version[0] < 2) return 0;
  if (!lx.AttribAskInts(attribute, 1, integers) || integers.size() < 2) return 0;
  return integers[1];
}

}  // namespace ZEMUNIT015
