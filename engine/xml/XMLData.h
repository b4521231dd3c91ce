// One save or load of a session snapshot, made on the caller's stack. Declared ahead of its own
// Part with the calls the session's file entries make.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEM {
class SnapshotRepresentation;
}

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;

class XMLData {
 public:
  XMLData() = default;

  bool SaveToFile(Interaction* session, const char* fileName);
  // Null on failure.
  Interaction* CreateInteractionFromFile(ZEM::Version version, const char* fileName);
  // Appends every session the file holds.
  void CreateInteractionsFromFile(ZEM::Version version, const char* fileName,
                                  std::vector<Interaction*>& sessions);
  // Writes the session into the document: versions, settings, parts with bodies, objects.
  bool SaveToXML(Interaction* session, SnapshotXMLIO& io);
};

// Adds the document's body table to the representation's entity data; always true.
bool ExportBodyTable(SnapshotXMLIO& io, ZEM::SnapshotRepresentation& representation);

}  // namespace ZEMUNIT015
