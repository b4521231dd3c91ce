// The snapshot factory: every element name of a persistent class, in the order the document's
// objects are rebuilt, each through its class's CreateFromXML.
#pragma once

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;

// Creates, reads and files one object per element found, classes in table order; false at the
// first object that cannot be read, or when a forward reference is still pending after the
// equivalence-class references.
bool CreateObjectsFromXML(Interaction* session, SnapshotXMLIO& io);

}  // namespace ZEMUNIT015
