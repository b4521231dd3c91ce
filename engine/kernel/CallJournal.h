// Per-call journals: a modifying kernel or toolkit call can be recorded in a debug report file
// of its own, named "<prefix><call>_<number>.xml" from the front's journal settings. Wrappers
// bracket such a call with StartCallJournal and StopCallJournal. One report is open at a time in
// the whole process; the bracket is not nested (a second start overwrites the open report's
// flags and the next stop closes once).
#pragma once

#include <string>

namespace ZEMUNIT015 {

// The next journal file name; consumes one running number. Empty when the name would be too
// long to build whole.
std::string MakeJournalFileName(const std::string& callName);
// Opens a report around one call when the front asks for per-call journals: a kernel report for
// kernel calls (or when forced), a toolkit report otherwise. Failures are ignored.
void StartCallJournal(const std::string& callName, bool kernelReport);
// Closes the report StartCallJournal opened, if any.
void StopCallJournal();
std::string JournalPrefixText();

}  // namespace ZEMUNIT015
