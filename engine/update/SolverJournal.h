// The process-wide solver journal: the file temporary and journal-less solvers write to when
// the front asks for solver journals.
#pragma once

#include <cstdio>

namespace ZEMUNIT015 {

class Solver;

// The process-wide journal pointer; null while none is open.
FILE*& StaticSolverJournal();
// Opens the journal when it is closed.
void OpenStaticSolverJournal(FILE** journal);
// Closes it when open, stopping the solver's dimension system from writing to it first.
void CloseStaticSolverJournal(FILE** journal, Solver* solver);

}  // namespace ZEMUNIT015
