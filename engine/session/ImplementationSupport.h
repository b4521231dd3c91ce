// Made on a facade function's stack: tells the session of every live kernel entity among the
// call's inputs, so that the session knows their bodies and rolls their partitions with its
// marks. Changes no tag; a null session makes every overload do nothing.
#pragma once

#include <zem/Array.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/ChamferData.h>
#include <zem/FeatureData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/TagIndexPair.h>

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class ImplementationSupport {
 public:
  explicit ImplementationSupport(Interaction* session) : m_session(session) {}

  void ProcessInputLithocoreTags(int32_t tag);
  void ProcessInputLithocoreTags(const ZEM::Array<int>& tags);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::Array<int>>& tags);
  void ProcessInputLithocoreTags(const ZEM::BlendData& blend);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::BlendData>& blends);
  void ProcessInputLithocoreTags(const ZEM::ChamferData& chamfer);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::ChamferData>& chamfers);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chamfers);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::BlendCapData>& caps);
  void ProcessInputLithocoreTags(const ZEM::FeatureData& feature);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::FeatureData>& features);
  void ProcessInputLithocoreTags(const ZEM::LaminarEdgeControlData& control);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::LaminarEdgeControlData>& controls);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::OffsetDirectionData>& directions);
  void ProcessInputLithocoreTags(const ZEM::Array<ZEM::TagIndexPair>& pairs);

 private:
  template <class T>
  void EachOf(const ZEM::Array<T>& items) {
    for (int i = 0; i < items.GetSize(); ++i) ProcessInputLithocoreTags(items.GetAt(i));
  }

  Interaction* m_session;
};

}  // namespace ZEMUNIT015
