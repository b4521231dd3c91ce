/*
 * Keeps one journal FILE pointer, null until a caller stores one through the returned reference.
 */
#include "foundation/NotBuilt.h"
#include "update/SolverJournal.h"

namespace ZEMUNIT015 {

FILE*& StaticSolverJournal() {
  static FILE* journal = nullptr;
  return journal;
}

void OpenStaticSolverJournal(FILE**) { ZEM_NOT_BUILT(); }
void CloseStaticSolverJournal(FILE**, Solver*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
