// A snapshot reader standing inside "Objects" of a document given as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "xml/SnapshotXMLIO.h"

struct ObjectsReader {
  explicit ObjectsReader(const std::string& text) {
    EXPECT_TRUE(io.LoadNodeFromString(text.c_str(), "ZEMXML"));
    EXPECT_TRUE(io.BeginElement("ZEMXML", -1));
    EXPECT_TRUE(io.BeginElement("Objects", -1));
  }
  ZEMUNIT015::SnapshotXMLIO io{"ZEMXML", false, false};
};
