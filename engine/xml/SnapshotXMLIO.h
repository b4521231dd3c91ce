// The snapshot reader and writer: one routine per persistent class serves both directions.
// Declared ahead of its own Part with the calls the persistent-object bases make.
#pragma once

#include <zem/XMLIOBase.h>

#include <string>

namespace ZEMUNIT015 {

class SnapshotXMLIO : public ZEM::XMLIOBase {
 public:
  bool IsReading() const;
  // The object's own id as attribute "id"; with checkUnique a repeated id is an error.
  bool DoIOID(int& id, bool checkUnique);
  // Reads the attribute (empty when missing); writes it from the string.
  bool DoIO(const char* name, std::string& value);
  bool DoIO(const char* name, const char* value);
};

}  // namespace ZEMUNIT015
