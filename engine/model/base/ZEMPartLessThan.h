// The order of ZEMPart values in the session's maps: by Part tag, then profile, then the parent
// bodies (their number, then their tags in stored order). A missing Part or profile sorts first.
#pragma once

namespace ZEMUNIT015 {

class ZEMPart;

class ZEMPartLessThan {
 public:
  bool operator()(const ZEMPart& a, const ZEMPart& b) const;
};

}  // namespace ZEMUNIT015
