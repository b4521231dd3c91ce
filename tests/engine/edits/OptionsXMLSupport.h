// An options object written into a document of its own and read back as a new object of the
// session, for the snapshot tests of the edit options. A body the options name goes into the
// document first, so that their entity references resolve to its copy on reading.
#pragma once

#include <gtest/gtest.h>
#include <zem/InterfaceManager.h>

#include <string>

#include "foundation/ZEMBody.h"
#include "xml/SnapshotXMLIO.h"

namespace editstest {

template <class T>
std::string WriteOptions(T& options, ZEMUNIT015::ZEMBody* body = nullptr) {
  ZEMUNIT015::SnapshotXMLIO writer;
  int id = 3;
  if (body != nullptr) {
    EXPECT_TRUE(writer.DoIOBody(ZEM::InterfaceManager::GetCurrentVersion(), body, id, false,
                                nullptr, nullptr));
  }
  EXPECT_TRUE(options.Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  return text;
}

// Null when the text does not read back; a body written with the options comes back in read.
template <class T>
T* ReadOptions(ZEMUNIT015::Interaction* session, const std::string& text,
               ZEMUNIT015::ZEMBody* read = nullptr) {
  ZEMUNIT015::SnapshotXMLIO reader;
  if (!reader.LoadNodeFromString(text.c_str(), "ZEMXML") || !reader.BeginElement("ZEMXML"))
    return nullptr;
  int id = 0;
  if (read != nullptr &&
      !reader.DoIOBody(ZEM::InterfaceManager::GetCurrentVersion(), read, id, false, nullptr,
                       nullptr))
    return nullptr;
  return static_cast<T*>(T::CreateFromXML(session, reader));
}

}  // namespace editstest
