// A small engine library for the front's tests: it registers a few recording entry points of
// the shared slot list and leaves the rest of the slots empty (D-5 and B-0 among them).
#include <zem/SessionHandle.h>
#include <zem/Slots.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "FakeEngineLog.h"

namespace {

FakeEngine::Log g_log;
int g_nextTag = 100;

FakeEngine::Call& Record(const char* entryPoint, ZEM::SessionHandle* handle,
                         ZEM::ResultType* result) {
  FakeEngine::Call call;
  call.entryPoint = entryPoint;
  if (handle != nullptr) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(handle);
    int32_t tag = 0;
    std::memcpy(&tag, bytes, sizeof tag);
    call.tag = tag;
    call.keep = bytes[16];
    call.track = bytes[17];
  }
  if (result != nullptr) call.resultOnEntry = *result;
  g_log.calls.push_back(call);
  return g_log.calls.back();
}

// Version 1 answers rollback off; version 2 answers no session and no code.
int CreateInteraction(ZEM::Version version, ZEM::ResultType* result) {
  Record("CreateInteraction", nullptr, result).version = version;
  if (version == ZEM::Version_01_02) {
    *result = ZEM::ResultTypeKernelRollbackOff;
    return 0;
  }
  return version == ZEM::Version_02_00 ? 0 : g_nextTag++;
}

void DestroyInteraction(ZEM::SessionHandle* handle) {
  Record("DestroyInteraction", handle, nullptr);
}

// The file "fail" cannot be written; the file "throw" makes the entry point throw.
void DebugSaveInteractionToFile(ZEM::SessionHandle* handle, const char* file,
                                ZEM::ResultType* result) {
  Record("DebugSaveInteractionToFile", handle, result).text = file;
  if (std::strcmp(file, "throw") == 0) throw std::runtime_error("fake engine");
  if (std::strcmp(file, "fail") == 0) *result = ZEM::ResultTypeObjectNotFound;
}

// Every file holds the two sessions 201 and 202.
int DebugLoadInteractionsFromFile(ZEM::Version version, const char* file, ZEM::Array<int>& tags,
                                  ZEM::ResultType* result) {
  FakeEngine::Call& call = Record("DebugLoadInteractionsFromFile", nullptr, result);
  call.version = version;
  call.text = file;
  call.arraySizeOnEntry = tags.GetSize();
  tags.Add(201);
  tags.Add(202);
  return 2;
}

// The text "<bad/>" yields no session; every text yields one body row.
int CreateInteractionFromXML(ZEM::Version version, ZEM::SnapshotRepresentation& text,
                             ZEM::ResultType* result) {
  FakeEngine::Call& call = Record("CreateInteractionFromXML", nullptr, result);
  call.version = version;
  call.text = text.GetCharRep();
  text.GetSnapshotEntityDataArray().Add(ZEM::SnapshotEntityData(7, 1, 2, false));
  return std::strcmp(text.GetCharRep(), "<bad/>") == 0 ? 0 : g_nextTag++;
}

int DebugGeneralInformation(ZEM::SessionHandle*, int kind, char* buffer) {
  static const char kName[] = "ZEMUNIT015";
  if (kind != 1) return -1;
  if (buffer != nullptr) std::memcpy(buffer, kName, sizeof kName);
  return static_cast<int>(sizeof kName);
}

void InteractionUpdateReferenceAttributes(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Record("InteractionUpdateReferenceAttributes", handle, result);
}

// Accepts only tags of options of the asked kind, which the fake numbers 500 + kind.
void ValidateTypedTag(ZEM::Interface*, ZEM::ObjectType kind, int tag, ZEM::ResultType* result) {
  Record("ValidateTypedTag", nullptr, result).text =
      std::to_string(kind) + " " + std::to_string(tag);
  *result = tag == 500 + kind ? ZEM::ResultTypeSuccess : ZEM::ResultTypeObjectNotFound;
}

int CutOptionsGetHealAction(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  Record("CutOptionsGetHealAction", handle, result).text = std::to_string(options);
  return 2;
}

}  // namespace

extern "C" FakeEngine::Log* FakeEngineLog() { return &g_log; }

extern "C" void RegisterImplementation(void** tableD) {
  ++g_log.registrations;
  g_log.tableA = static_cast<void**>(tableD[1]);
  g_log.tableB = static_cast<void**>(tableD[2]);
  g_log.tableC = static_cast<void**>(tableD[3]);
  ZEM::slots::Store<ZEM::slots::CreateInteraction>(tableD, &CreateInteraction);
  ZEM::slots::Store<ZEM::slots::DestroyInteraction>(tableD, &DestroyInteraction);
  ZEM::slots::Store<ZEM::slots::DebugSaveInteractionToFile>(tableD, &DebugSaveInteractionToFile);
  ZEM::slots::Store<ZEM::slots::DebugLoadInteractionsFromFile>(tableD,
                                                               &DebugLoadInteractionsFromFile);
  ZEM::slots::Store<ZEM::slots::CreateInteractionFromXML>(tableD, &CreateInteractionFromXML);
  ZEM::slots::Store<ZEM::slots::DebugGeneralInformation>(tableD, &DebugGeneralInformation);
  ZEM::slots::Store<ZEM::slots::InteractionUpdateReferenceAttributes>(
      tableD, &InteractionUpdateReferenceAttributes);
  ZEM::slots::Store<ZEM::slots::ValidateTypedTag>(tableD, &ValidateTypedTag);
  ZEM::slots::Store<ZEM::slots::CutOptionsGetHealAction>(tableD, &CutOptionsGetHealAction);
}
