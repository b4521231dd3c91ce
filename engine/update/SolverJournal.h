// Solver journals: the files the solver library writes its calls to when the front asks for
// solver journals. An update manager keeps one per operation; the process-wide one serves the
// solvers made without a journal of their own.
#pragma once

#include <cstdio>
#include <string>

namespace ZEMUNIT015 {

class Solver;

// The next journal's path: the front's prefix and running index (advanced here), in the
// temporary folder unless the front journals its own calls. False, with the index still
// advanced, when the name would be cut.
bool MakeSolverJournalName(std::string& path);
// Opens the path for writing, replacing an older file but never through a link; null on
// failure.
FILE* OpenSolverJournalFile(const std::string& path);

// The process-wide journal pointer; null while none is open.
FILE*& StaticSolverJournal();
// Opens the journal when it is closed.
void OpenStaticSolverJournal(FILE** journal);
// Closes it when open, stopping the solver's dimension system from writing to it first.
void CloseStaticSolverJournal(FILE** journal, Solver* solver);

}  // namespace ZEMUNIT015
