#include "finders/clones/CloneFeatureFinderUtils.h"

namespace ZEMUNIT015 {

void CloneFeatureFinderUtils::InvertTransform(const Xform& in, Xform& out) {
  out = Xform::GeneralInverse(in);
}

}  // namespace ZEMUNIT015
