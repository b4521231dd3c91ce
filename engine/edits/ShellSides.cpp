/*
 * Asks the toolkit for the faces on both sides of a shell wall and copies its arrays into the
 * caller's vectors, then frees the arrays on success and failure alike.
 */
#include "edits/ShellSides.h"

#include <kwm/kwm.h>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

int FindShellSides(Interaction* session, int32_t face, std::vector<int32_t>& side1,
                   std::vector<int32_t>& side2, double* thickness) {
  double found = -1.0;
  int count1 = 0;
  int count2 = 0;
  int* faces1 = nullptr;
  int* faces2 = nullptr;
  const ZEM::Version version = session != nullptr ? session->GetVersion() : ZEM::Version(0);
  const int32_t code = KWMUtils::FaceFindShellSides(version, face, nullptr, &count1, &faces1,
                                                    &count2, &faces2, &found);
  int result = 5;
  if (code == 0 && (count1 > 0 || count2 > 0)) {
    // A positive count with a null array gives an empty list rather than a read through null.
    side1.assign(faces1, faces1 + (count1 > 0 && faces1 != nullptr ? count1 : 0));
    side2.assign(faces2, faces2 + (count2 > 0 && faces2 != nullptr ? count2 : 0));
    result = 0;
  }
  // When the call succeeds with both sides empty the result is 5, yet the thickness found is still
  // passed on.
  if (thickness != nullptr) *thickness = code == 0 ? found : -1.0;
  LXUtils::MemoryFree(faces1);
  LXUtils::MemoryFree(faces2);
  return result;
}

}  // namespace ZEMUNIT015
