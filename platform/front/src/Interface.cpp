#include <zem/Interface.h>
#include <zem/InterfaceManager.h>
#include <zem/Slots.h>
#include <zem/StaticData.h>

#include "SlotCall.h"

namespace ZEM {
namespace {

using detail::CallSlot;
using detail::IfMissing;

// The interface of a session the engine answered; null when it answered none.
Interface* Adopt(int tag, Version version, ResultType& result) {
  if (tag == 0) {
    if (result == ResultTypeSuccess) result = ResultTypeFailure;
    return nullptr;
  }
  Interface* iface = InterfaceManager::CreateInterface(tag, version);
  // An engine without this entry point still gives a usable session.
  ResultType installed = ResultTypeSuccess;
  CallSlot<slots::InteractionUpdateReferenceAttributes, IfMissing::Skip>(
      &installed, iface->GetHandle(), &installed);
  if (result == ResultTypeSuccess) result = installed;
  return iface;
}

}  // namespace

Interface::Interface(int tag, Version version)
    : m_version(version), m_checkArguments(StaticData::GetCheckArgumentsDefault()) {
  m_handle.tag = tag;
  m_handle.owner = this;
}

Interface* Interface::CreateInteraction(Version version, ResultType& result) {
  result = ResultTypeSuccess;
  const int tag = CallSlot<slots::CreateInteraction>(&result, version, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

Interface* Interface::CreateInteractionFromXML(Version version, SnapshotRepresentation& text,
                                               ResultType& result) {
  result = ResultTypeSuccess;
  const int tag = CallSlot<slots::CreateInteractionFromXML>(&result, version, text, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

Interface* Interface::DebugLoadInteractionFromFile(Version version, const char* file,
                                                   ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeFailure;
  if (file == nullptr) return nullptr;
  const int tag = CallSlot<slots::DebugLoadInteractionFromFile>(&result, version, file, &result);
  if (result == ResultTypeEntryPointNotAvailable) return nullptr;
  return Adopt(tag, version, result);
}

int Interface::DebugLoadInteractionsFromFile(Version version, const char* file,
                                             Array<Interface*>& sessions, ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeFailure;
  if (file == nullptr) return 0;
  Array<int> tags;
  CallSlot<slots::DebugLoadInteractionsFromFile>(&result, version, file, tags, &result);
  int added = 0;
  for (int i = 0; i < tags.GetSize(); ++i) {
    if (tags[i] == 0) continue;
    ResultType installed = ResultTypeSuccess;
    sessions.Add(Adopt(tags[i], version, installed));
    ++added;
    if (result == ResultTypeSuccess) result = installed;
  }
  return added;
}

void Interface::DebugSaveInteractionToFile(const char* file, ResultType& result) {
  result = file != nullptr ? ResultTypeSuccess : ResultTypeObjectNotFound;
  if (file == nullptr) return;
  CallSlot<slots::DebugSaveInteractionToFile>(&result, &m_handle, file, &result);
}

void Interface::DestroyInteraction() {
  if (Engine::Find<slots::DestroyInteraction>() == nullptr) return;
  CallSlot<slots::DestroyInteraction>(nullptr, &m_handle);
  InterfaceManager::DestroyInterface(this);
}

void Interface::ClearInteractions() {
  CallSlot<slots::ClearInteractions>(nullptr);
  InterfaceManager::ClearInterfaces();
}

int Interface::DebugGeneralInformation(int kind, char* buffer, int bufferSize) {
  // The engine is not told the buffer's size, so the length is asked first.
  const int length = CallSlot<slots::DebugGeneralInformation>(nullptr, nullptr, kind, nullptr);
  if (length <= 0 || buffer == nullptr || bufferSize < length) return length;
  return CallSlot<slots::DebugGeneralInformation>(nullptr, nullptr, kind, buffer);
}

void Interface::InteractionUpdateReferenceAttributes(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::InteractionUpdateReferenceAttributes>(&result, &m_handle, &result);
}

bool Interface::OperationConfigure(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationConfigure>(&result, &m_handle, &result);
}

void Interface::OperationStart(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationStart>(&result, &m_handle, &result);
}

UpdateStatus Interface::OperationUpdate(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationUpdate>(&result, &m_handle, &result);
}

void Interface::OperationEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationEnd>(&result, &m_handle, &result);
}

void Interface::OperationAbort(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationAbort>(&result, &m_handle, &result);
}

void Interface::OperationClear(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationClear>(&result, &m_handle, &result);
}

void Interface::OperationResetConfigure(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationResetConfigure>(&result, &m_handle, &result);
}

bool Interface::OperationPreviewConfigure(const OperationPreviewConfigureInputData& input,
                                          ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationPreviewConfigure>(&result, &m_handle, input, nullptr, &result);
}

bool Interface::OperationProcessRules(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationProcessRules>(&result, &m_handle, &result);
}

void Interface::OperationPropagate(Array<int>* references, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OperationPropagate>(&result, &m_handle, references, &result);
}

UpdateStatus Interface::OperationSnapUpdate(const Array<Array<int>>& conditions,
                                            Array<SnappingConditionStatus>* statuses,
                                            ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OperationSnapUpdate>(&result, &m_handle, conditions, nullptr, statuses,
                                              &result);
}

}  // namespace ZEM
