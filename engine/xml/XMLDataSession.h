// The session's options and the data it keeps about its objects, as a snapshot holds them: the
// options right after the kernel settings, the session data after the part records (on reading
// after all objects).
#pragma once

#include <zem/Enums.h>

#include <string>

#include "foundation/EnumTexts.h"

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;
class XMLData;

// "Options" and "TrackingManager"; the interface version is written always and read only with
// `withVersion`. A read never stops a load: a value that fails or is out of range keeps the
// session's current one. True only when every row and switch was handled.
bool SerializeSessionOptions(XMLData& data, Interaction* session, SnapshotXMLIO& io,
                             bool withVersion);
// The session-held objects and lists, each step only after the one before it succeeded.
bool SerializeSessionData(XMLData& data, Interaction* session, SnapshotXMLIO& io);

// One enumeration text parser for every table: with or without the enumeration's name in
// front, in any letter case; the table's end value for a text matching no row.
template <typename E>
E ParseEnumText(const std::string& text) {
  return TextToEnum<E>(text);
}

// One step-face-type attribute; `wasEmpty` tells whether the text read was empty.
bool DoIOStepFaceType(SnapshotXMLIO& io, const char* name, ZEM::StepFaceType& value,
                      bool* wasEmpty = nullptr);

}  // namespace ZEMUNIT015
