// Base of the engine's session-text reader and writer.
#pragma once

namespace ZEM {

class XMLIOBase {
 public:
  // The arguments (root element name and two flags) are not kept.
  XMLIOBase(const char* rootName, bool, bool);
  virtual ~XMLIOBase() = default;

  // The body table of the derived reader or writer; none here.
  virtual void* GetBodyTable();
  // StaticData::UseNextBodyId.
  int UseNextBodyId();
};

}  // namespace ZEM
