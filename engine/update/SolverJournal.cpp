/*
 * Names, opens and closes the solver's journal files through a FILE* that the caller holds, either
 * the process-wide one or one of its own. A null holder pointer is ignored, and null in the holder
 * means closed, which makes repeated opens and closes harmless.
 */
#include "update/SolverJournal.h"

#include <fcntl.h>
#include <unistd.h>
#include <zem/StaticData.h>

#include "foundation/ProcessUtilities.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

bool MakeSolverJournalName(std::string& path) {
  const int index = ZEM::StaticData::GetOrbantJournalIndex();
  std::string name;
  const char* prefix = ZEM::StaticData::GetOrbantJournalPrefix();
  // Prefix "run_" with index 7 gives "run_Orbant_0007.jou"; four digits is a minimum, so 12345
  // prints in full.
  const bool named =
      TryFormatString(name, "%sOrbant_%04d.jou", prefix != nullptr ? prefix : "", index);
  ZEM::StaticData::SetOrbantJournalIndex(ZEM::StaticData::GetOrbantJournalIndex() + 1);
  if (!named) return false;
  path = ZEM::StaticData::IsJournalling() ? name : GetTempFilePath(name);
  return true;
}

FILE* OpenSolverJournalFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  FILE* file = ::fdopen(fd, "w");
  // A failed fdopen does not take over the descriptor, so it is closed here or it would leak.
  if (file == nullptr) ::close(fd);
  return file;
}

FILE*& StaticSolverJournal() {
  static FILE* journal = nullptr;
  return journal;
}

void OpenStaticSolverJournal(FILE** journal) {
  if (journal == nullptr || *journal != nullptr) return;
  std::string path;
  if (MakeSolverJournalName(path)) *journal = OpenSolverJournalFile(path);
}

void CloseStaticSolverJournal(FILE** journal, Solver* solver) {
  if (journal == nullptr || *journal == nullptr) return;
  // Has to precede fclose, or the dimension system could write to a closed stream.
  if (solver != nullptr && solver->GetDimSys() != nullptr) solver->GetDimSys()->StopJournalling();
  std::fclose(*journal);
  *journal = nullptr;
}

}  // namespace ZEMUNIT015
