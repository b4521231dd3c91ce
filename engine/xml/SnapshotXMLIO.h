// The snapshot reader and writer: one routine per persistent class serves both directions.
// In write mode the typed calls create elements, attributes and texts; in read mode the very
// same calls find them and fill the fields. It owns one document tree, a cursor on the current
// element and, in read mode, one map of running child indexes per element level entered.
#pragma once

#include <zem/Enums.h>
#include <zem/ReplayPartitionPairArray.h>
#include <zem/XMLIOBase.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "xml/XmlNodeRef.h"

namespace ZEMUNIT015 {

class Dir;
class Instance;
class Interaction;
class TaggedEntity;
class Vec;
class Xform;
class ZEMBody;

// Result codes a load or save records per object id (0 for the document as a whole).
enum SnapshotXMLErrorCode : int {
  SnapshotXMLErrorBodyNotRead = 6,
  SnapshotXMLErrorFileNotRead = 14,
  SnapshotXMLErrorTextNotParsed = 15,
  SnapshotXMLErrorBadId = 19,
  SnapshotXMLErrorNoRootElement = 20,
};

class SnapshotXMLIO : public ZEM::XMLIOBase {
 public:
  // (target object id, target kind)
  using Target = std::pair<int, int>;

  // One body the document refers to by its two numbers instead of its kernel tag.
  struct BodyRecord {
    int32_t tag = 0;
    bool isVirtualGeomPart = false;
    int firstNumber = 0;
    int secondNumber = 0;
  };
  using BodyTable = std::vector<BodyRecord>;

  explicit SnapshotXMLIO(const char* rootName = "ZEMXML", bool journalling = false,
                         bool writeVersionInfo = true);
  ~SnapshotXMLIO() override;
  SnapshotXMLIO(const SnapshotXMLIO&) = delete;
  SnapshotXMLIO& operator=(const SnapshotXMLIO&) = delete;

  // The top body table, an empty one pushed first when there is none.
  void* GetBodyTable() override;
  void BeginBodyIdContext();
  void EndBodyIdContext();
  // One "Body" element: the kernel's binary transmit of the body (or of a carrier body for
  // loose geometry) as base64 text.
  bool DoIOBody(ZEM::Version version, ZEMBody* body, int& id, bool isVirtualGeomPart,
                ZEM::ReplayPartitionPairArray* partitionPairs, ZEM::ReplayPartitionPairArray*);
  bool DoIOBody(ZEM::Version version, ZEMBody* body, bool isVirtualGeomPart);

  // A new document holding only the root element, in write mode.
  void Clear();
  // Empties the ids seen, the result codes and the body-id contexts.
  void PrepareForLoadOrSave();
  bool IsReading() const { return m_reading; }
  bool IsJournalling() const { return m_journalling; }

  // Element stack. index -1 takes the next child of that name, 0 or more that occurrence.
  bool BeginElement(const char* name, int index = -1);
  void EndElement(bool indentClosingTag = true, bool newlineAfter = true);
  int GetChildElementCount(const char* name) const;
  // Whether the current element carries the attribute (reading treats a missing one as empty).
  bool HasAttribute(const char* name) const;
  bool Rewind(const char* name);
  bool DeleteElement(const char* name, int index = -1);
  bool DeleteChildNodes();
  void AddNewline();
  void AddText(std::string text);
  void GetXMLString(std::string& out) const;
  // Attaches `node` at the end of the current element's children with the writer's layout.
  bool AppendNode(const XmlNodeRef& node, bool indentClosingTag);

  // Typed values; a null name stands for the text of the current element.
  bool DoIO(const char* name, std::string& value);
  bool DoIO(const char* name, const char* value);
  bool DoIO(const char* text);
  bool DoIOName(std::string& value);
  bool DoIOName(const char* value);
  bool DoIO(const char* name, int& value);
  bool DoIO(const char* name, double& value, int digits);
  bool DoIO(const char* name, double& value, double defaultValue, int digits);
  bool DoIO(const char* name, bool& value, bool defaultValue);
  bool DoIO(int& value);
  bool DoIO(double& value);
  bool DoIO(std::string& value);
  bool DoIO(bool& value);
  bool DoIO(double* values, int count, const char* name, bool asElement);
  bool DoIO(Vec& v, const char* name, bool asElement);
  bool DoIO(Dir& d, const char* name, bool asElement);
  bool DoIO(Xform& x, bool asElement);

  // Object ids and references by id ("id12", "null" for none).
  bool DoIOID(int& id, bool checkUnique);
  bool DoIOIDReference(const char* name, int& id);
  bool DoIOObjectReferences(const char* itemName, const char* attributeName,
                            std::vector<int>& ids);
  // The live object of the session with that entity id, or null.
  static TaggedEntity* FindEntityById(Interaction* interaction, int id);

  // Forward references to objects read later in the document.
  void AddPendingClassMember(int referrerId, const Target& target, int slotIndex);
  void AddPendingNamedReference(int referrerId, const Target& target, const std::string& key);
  void GetPendingClassMembers(const Target& target, std::vector<int>& referrerIds,
                              std::vector<int>& slotIndexes) const;
  void GetPendingNamedReferences(const Target& target, std::vector<int>& referrerIds,
                                 std::vector<std::string>& keys) const;
  int RemovePendingClassMember(int referrerId, const Target& target);
  void RemovePendingNamedReference(int referrerId, const Target& target);
  bool HasPendingReferences() const { return !m_pendingByIndex.empty(); }
  bool HasPendingNamedReferences() const { return !m_pendingByName.empty(); }
  // Redundant groups waiting for their true member, under the same keys.
  using PendingGroup = std::vector<std::pair<int32_t, Instance*>>;
  void AddPendingTrueMember(int referrerId, const Target& target, const PendingGroup& group);
  void GetPendingTrueMembers(const Target& target, std::vector<int>& referrerIds,
                             std::vector<PendingGroup>& groups) const;
  void RemovePendingTrueMember(int referrerId, const Target& target);
  bool HasPendingTrueMembers() const { return !m_pendingGroups.empty(); }

  void SetIdMapEntry(int id, int code) { m_idMap[id] = code; }
  // Result codes by object id; a load or save that leaves any entry has failed.
  const std::map<int, int>& GetIdMap() const { return m_idMap; }

  // Files and texts.
  bool Load(const char* path, const char* rootName);
  bool LoadNodeFromString(const char* text, const char* rootName);
  bool SaveToFile(const char* path, bool append);
  // Whether Load refuses a path whose file name differs in letter case from the stored one.
  static bool s_getCheckFilenameCaseOnWin32();
  static void s_setCheckFilenameCaseOnWin32(bool on);

  // Version and machine information under the current element.
  void DoVersionInfo();

  // The root and the current element, for the document's own users and tests.
  const XmlNodeRef& GetRoot() const;
  const XmlNodeRef& GetCurrent() const;

 private:
  using PendingKey = std::tuple<int, int, int>;
  struct Cursor;

  bool SetValue(const char* name, const std::string& text);
  bool ReadText(const char* name, std::string& value);
  void IndentBeforeChild();
  void CloseWrittenElement(bool indentClosingTag, bool newlineAfter);
  void SetTree(const XmlNodeRef& root);

  std::map<PendingKey, int> m_pendingByIndex;
  std::map<PendingKey, std::string> m_pendingByName;
  std::map<PendingKey, PendingGroup> m_pendingGroups;
  std::unique_ptr<Cursor> m_cursor;
  bool m_reading = false;
  bool m_journalling = false;
  std::string m_rootName;
  std::deque<BodyTable> m_bodyIdContexts;
  std::set<int> m_idsSeen;
  std::map<int, int> m_idMap;
};

// The "ModuleInfo" element of `moduleName` followed by `number` when that is not 0 (the
// executable when there is no name); nothing when the module carries no version information.
void DoIOModuleInfo(SnapshotXMLIO& io, const char* moduleName, int number);

}  // namespace ZEMUNIT015
