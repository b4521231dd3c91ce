#include "ClassTree.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace lxk {

namespace {

const std::unordered_map<int, int>& Parents() {
  static const std::unordered_map<int, int> table = [] {
    std::unordered_map<int, int> t;
    t[LX_CLASS_entity] = 0;
    for (int c : std::initializer_list<int>{
             LX_CLASS_geom, LX_CLASS_topol, LX_CLASS_attrib, LX_CLASS_mark, LX_CLASS_pmark,
             LX_CLASS_partition, LX_CLASS_ki_list, LX_CLASS_attdef, LX_CLASS_group, LX_CLASS_mesh,
             LX_CLASS_pline, LX_CLASS_mtopol, 6010, 6011})
      t[c] = LX_CLASS_entity;
    for (int c :
         std::initializer_list<int>{LX_CLASS_point, LX_CLASS_curve, LX_CLASS_surf, LX_CLASS_transf})
      t[c] = LX_CLASS_geom;
    for (int c = LX_CLASS_line; c <= LX_CLASS_trcurve; ++c) t[c] = LX_CLASS_curve;
    for (int c = LX_CLASS_plane; c <= LX_CLASS_fsurf; ++c) t[c] = LX_CLASS_surf;
    for (int c : std::initializer_list<int>{LX_CLASS_vertex, LX_CLASS_edge, LX_CLASS_loop,
                                            LX_CLASS_face, LX_CLASS_shell, LX_CLASS_fin,
                                            LX_CLASS_region, LX_CLASS_part, LX_CLASS_instance})
      t[c] = LX_CLASS_topol;
    t[LX_CLASS_body] = LX_CLASS_part;
    t[LX_CLASS_assembly] = LX_CLASS_part;
    for (int c : std::initializer_list<int>{LX_CLASS_mfacet, LX_CLASS_mfin, LX_CLASS_mvertex,
                                            LX_CLASS_mfin_index})
      t[c] = LX_CLASS_mtopol;
    // Toolkit items are searched as groups; its attribute definitions as definitions.
    for (int c : std::initializer_list<int>{50540, 50541, 50542, 50545}) t[c] = LX_CLASS_group;
    t[50544] = LX_CLASS_attdef;
    return t;
  }();
  return table;
}

// Each known class with itself and its ancestors, nearest first (a few each).
const std::unordered_map<int, std::vector<int>>& Lines() {
  static const std::unordered_map<int, std::vector<int>> table = [] {
    std::unordered_map<int, std::vector<int>> t;
    for (const auto& [cls, parent] : Parents()) {
      std::vector<int>& line = t[cls];
      for (int c = cls; c != 0;) {
        line.push_back(c);
        auto it = Parents().find(c);
        c = it == Parents().end() ? 0 : it->second;
      }
    }
    return t;
  }();
  return table;
}

// The lines of the codes below kDenseCodes, indexed by code (none for an unknown one; a
// count of -1 for a line too long to hold, looked up instead).
constexpr int kDenseCodes = 8192;
struct DenseLine {
  int count = 0;
  int classes[6] = {};
};

const std::vector<DenseLine>& DenseLines() {
  static const std::vector<DenseLine> table = [] {
    std::vector<DenseLine> t(kDenseCodes);
    for (const auto& [cls, line] : Lines()) {
      if (cls < 0 || cls >= kDenseCodes) continue;
      DenseLine& d = t[cls];
      if (line.size() > std::size(d.classes)) {
        d.count = -1;
        continue;
      }
      for (int c : line) d.classes[d.count++] = c;
    }
    return t;
  }();
  return table;
}

}  // namespace

int ClassTree::Parent(int cls) {
  auto it = Parents().find(cls);
  return it == Parents().end() ? 0 : it->second;
}

bool ClassTree::IsKnown(int cls) { return Parents().count(cls) != 0; }

bool ClassTree::IsSubclass(int cls, int super) {
  // The kernel's own codes by index (asked for every change a step makes); the toolkit's
  // high codes by one look-up: every class on the line is known.
  if (const DenseLine* line = cls >= 0 && cls < kDenseCodes ? &DenseLines()[cls] : nullptr;
      line && line->count >= 0)
    return std::find(line->classes, line->classes + line->count, super) !=
           line->classes + line->count;
  auto it = Lines().find(cls);
  return it != Lines().end() &&
         std::find(it->second.begin(), it->second.end(), super) != it->second.end();
}

}  // namespace lxk
