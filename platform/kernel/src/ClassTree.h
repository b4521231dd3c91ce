// The class tree of kernel entities: parent of each class code, subclass test.
#pragma once

namespace lxk {

class ClassTree {
 public:
  // The parent class, 0 for the root (1000) and for unknown codes.
  static int Parent(int cls);
  static bool IsKnown(int cls);
  // A class is a subclass of itself; unknown codes are subclasses of nothing.
  static bool IsSubclass(int cls, int super);
};

}  // namespace lxk
