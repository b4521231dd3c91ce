// Bodies inside snapshots: the kernel's binary transmit as base64 text of a "Body" element.
#include <lithocore/lx.h>

#include <string>
#include <vector>

#include "foundation/PartTransmit.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XmlBase64Buffer.h"

namespace ZEMUNIT015 {

// Shorthand for callers that keep no body ids: with id 0 and no partition pairs, nothing is
// written to or looked up in the id mapping unless the document itself supplies an id, and a read
// goes into the partition that is current.
bool SnapshotXMLIO::DoIOBody(ZEM::Version version, ZEMBody* body, bool isVirtualGeomPart) {
  int id = 0;
  return DoIOBody(version, body, id, isVirtualGeomPart, nullptr, nullptr);
}

// Returns false before opening an element when the body is null. Once "Body" is entered, both
// directions run on to EndElement even after a failure, so the cursor is back on the parent. When
// reading, id is filled from the document; when writing, 0 means the body gets no id. The last
// parameter is unused.
bool SnapshotXMLIO::DoIOBody(ZEM::Version version, ZEMBody* body, int& id,
                             bool isVirtualGeomPart, ZEM::ReplayPartitionPairArray* partitionPairs,
                             ZEM::ReplayPartitionPairArray*) {
  if (body == nullptr || !BeginElement("Body")) return false;
  LXUtils lx;
  bool ok = false;
  if (!m_reading) {
    const int32_t tag = body->GetTag();
    const int32_t partition = GetEntityPartition(tag);
    // Set before the first change to the body, because stamping, contraction and the carrier are
    // all rolled back to it. Without a mark nothing is transmitted and the write fails.
    const int32_t mark = partition != 0 ? lx.PartitionMakePmark(partition, nullptr, nullptr,
                                                                nullptr, false, false, false)
                                        : 0;
    int32_t transmitted = 0;
    bool isVirtual = false;
    if (mark != 0 && body->IsBody()) {
      RemoveMarkedEntities(version, *body);
      XMLObjectStampConstructionIds(*this, version, *body);
      XMLObjectRemoveSingleStamps(*this, version, *body);
      if (XMLObjectRecordConstructionIds(*this, version, *body) && id != 0)
        XMLObjectAddMappedBody(*this, version, tag, id, 0, isVirtualGeomPart);
      body->ContractConstructions(version);
      transmitted = tag;
    } else if (mark != 0 && lx.EntityIsGeom(tag)) {
      // Loose geometry travels inside a minimum body that carries it.
      transmitted = ZEMBody::MakeMinimumBodyWithGeom(tag).GetTag();
      isVirtual = true;
      if (id != 0) XMLObjectAddMappedBody(*this, version, tag, id, 0, true);
    }
    std::string bytes;
    // The bytes have to be taken before the rollback below, which undoes the contracted or carrier
    // state they describe.
    ok = transmitted != 0 && TransmitBodyToBuffer(transmitted, bytes);
    // Writing leaves the kernel as it was: stamps, carrier and contraction are undone.
    if (mark != 0) {
      lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
      lx.PmarkDelete(mark);
    }
    if (ok) {
      XmlBase64Buffer buffer;
      const char* text = Base64Encode(buffer, reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), true);
      ok = text != nullptr;
      if (ok) AddText(text);
      if (ok && id != 0) {
        // The flag is written only next to an id, which is the one case where the reader looks for
        // it.
        ok = DoIO("id", id);
        if (ok && isVirtual) ok = DoIO("isVirtualGeomPart", isVirtual, false);
      }
      int partitionTag = partition;
      if (ok) ok = DoIO("partitionTag", partitionTag);
    }
    EndElement(true, true);
    return ok;
  }

  // Without an id the caller's flag decides; with one the document does. For id 12 and no
  // attribute the result is false, even if the caller passed true.
  bool isVirtual = isVirtualGeomPart;
  if (DoIO("id", id) && id != 0) {
    isVirtual = false;
    if (!DoIO("isVirtualGeomPart", isVirtual, false)) isVirtual = false;
  }
  // Done ahead of decoding, so a bad text or a failed receive returns a reset body and not its
  // earlier contents.
  body->Reset();
  std::string text;
  DoIO(nullptr, text);
  XmlBase64Buffer buffer;
  size_t length = 0;
  int error = 0;
  const unsigned char* bytes =
      text.empty() ? nullptr : Base64Decode(buffer, text.c_str(), &length, &error);
  ok = bytes != nullptr && length > 0;
  int partitionTag = 0;
  if (ok) DoIO("partitionTag", partitionTag);
  const int32_t previous = lx.GetCurrentPartition();
  // The current partition stands unless the document names one and the caller gave pairs to
  // translate it; a failed translation fails the read.
  int32_t partition = previous;
  if (ok && partitionTag != 0 && partitionPairs != nullptr)
    ok = partitionPairs->GetPartitionToUse(partitionTag, partition);
  const bool switched = ok && partition != 0 && partition != previous;
  if (switched) lx.PartitionSetCurrent(partition);
  if (ok) {
    const int32_t current = lx.GetCurrentPartition();
    // Taken after the switch, so that the rollback covers the partition the parts arrive in.
    const int32_t mark = current != 0 ? lx.PartitionMakePmark(current, nullptr, nullptr, nullptr,
                                                              false, false, false)
                                      : 0;
    LX_MEMORY_block_s block{};
    block.n_bytes = static_cast<int>(length);
    block.bytes = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    std::vector<int32_t> parts;
    ReceivePartsFromBuffer(block, parts);
    // Anything but exactly one part is a failed read and leaves nothing behind.
    ok = parts.size() == 1;
    if (!ok && mark != 0) lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
    if (mark != 0) lx.PmarkDelete(mark);
    if (ok) {
      std::vector<int32_t> geometries;
      // Unpacks the carrier made when writing: the body takes over the single geometry, which is
      // removed from the part before the part is deleted.
      if (isVirtual && lx.PartAskGeoms(parts.front(), geometries) && geometries.size() == 1) {
        *body = ZEMBody(geometries.front());
        lx.PartRemoveGeoms(version, parts.front());
        lx.EntityDelete(parts.front());
      } else {
        *body = ZEMBody(parts.front());
        XMLObjectRecordConstructionIds(*this, version, *body);
        XMLObjectRestoreConstructionStamps(*this, version, *body);
        RemoveMarkedEntities(version, *body);
      }
      // Maps the id to the tag the received body has now, not to the tag it had when written.
      if (id != 0) ok = XMLObjectAddMappedBody(*this, version, body->GetTag(), id, 0, isVirtual);
    }
  }
  if (switched) lx.PartitionSetCurrent(previous);
  EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
