// One save or load of a session snapshot, made on the caller's stack: the order of the document
// around each object's own element, the kernel bodies, and the factory that rebuilds objects.
// Call journals are read through the same class.
#pragma once

#include <zem/Enums.h>
#include <zem/ReplayPartitionPairArray.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;
class SnapshotPartRecord;

class XMLData {
 public:
  XMLData() = default;

  // False for a null session, a failed write of the document or of the file.
  bool SaveToFile(Interaction* session, const char* fileName);
  // Writes the session into a document the caller owns.
  bool SaveToXML(Interaction* session, SnapshotXMLIO& io);
  // A snapshot file, or a call journal; null on failure.
  Interaction* CreateInteractionFromFile(ZEM::Version version, const char* fileName);
  // Appends every session the file holds.
  void CreateInteractionsFromFile(ZEM::Version version, const char* fileName,
                                  std::vector<Interaction*>& sessions);
  // A new session from a loaded document; null on failure, with nothing of the load left in
  // the kernel.
  Interaction* CreateInteractionFromXML(ZEM::Version version, SnapshotXMLIO& io,
                                        bool enterInteraction,
                                        ZEM::ReplayPartitionPairArray* partitionPairs,
                                        int* storedTag);

  bool ErrorsExist() const { return !m_errors.empty(); }
  const std::map<int, int>& GetErrors() const { return m_errors; }
  // The folder part-file names are resolved in, with its trailing separator.
  void SetSnapshotDirectory(const std::string& directory) { m_snapshotDirectory = directory; }
  // Receives the record's part file into its bodies. Names from a document are outside input:
  // only plain relative names are taken, resolved under the snapshot directory; a name
  // starting with the kernel's memory key goes to the kernel as it is.
  bool LoadPart(ZEM::Version version, SnapshotPartRecord& record);

 private:
  // Loads the file as a snapshot; true when it turned out to be a journal and `io` now holds it.
  bool LoadSnapshotOrJournal(const char* fileName, SnapshotXMLIO& io, bool& isJournal);
  void AddErrors(const SnapshotXMLIO& io);
  // The inline bodies of the current element, up to the first that cannot be read; false when
  // one could not.
  static bool ReadJournalBodies(ZEM::Version version, SnapshotXMLIO& io,
                                std::vector<ZEMBody>& bodies,
                                ZEM::ReplayPartitionPairArray* partitionPairs);
  static bool FindInteractionTagArgument(SnapshotXMLIO& io, int& tag);
  // The bodies of the current "Function" and of each of its "Argument"s; false when a body
  // could not be read.
  static bool ReadCallBodies(ZEM::Version version, SnapshotXMLIO& io,
                             std::vector<ZEMBody>& bodies,
                             ZEM::ReplayPartitionPairArray* partitionPairs, int* sessionTag);
  // A journal that gave no session says why: a body that could not be read, or nothing to
  // read at all.
  void NoSessionFromJournal(bool bodiesRead);

  // Problem codes by object id; 0 stands for the document, a part record's id for its bodies.
  std::map<int, int> m_errors;
  std::string m_snapshotDirectory;
};

}  // namespace ZEMUNIT015
