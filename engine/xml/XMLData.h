// One save or load of a session snapshot, made on the caller's stack. Declared ahead of its own
// Part with the calls the session's file entries make.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class Interaction;

class XMLData {
 public:
  XMLData() = default;

  bool SaveToFile(Interaction* session, const char* fileName);
  // Null on failure.
  Interaction* CreateInteractionFromFile(ZEM::Version version, const char* fileName);
  // Appends every session the file holds.
  void CreateInteractionsFromFile(ZEM::Version version, const char* fileName,
                                  std::vector<Interaction*>& sessions);
};

}  // namespace ZEMUNIT015
