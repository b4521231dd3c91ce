// The cache's body records, one per body it was asked about, and the entity-level questions
// that go through the entity's parent body.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "finders/identify/BodyInformation.h"

namespace ZEMUNIT015 {

class ModelDataCache;

class BodyInformationMap {
 public:
  explicit BodyInformationMap(ModelDataCache* cache) : m_cache(cache) {}

  BodyInformation* GetOrMakeBodyInformation(ZEMBody body);
  bool IsEntityInCoiControlBody(int32_t entity);
  bool IsEntityInFeatureBody(int32_t entity);
  bool IsEntityInLabelledBlendBody(int32_t entity);
  bool IsEntityInLaminarEdgeControlBody(int32_t entity);
  bool IsEntityInOffsetBody(int32_t entity);
  bool IsEntityInRigidBody(int32_t entity);
  bool IsEntityInSheetMetalBody(int32_t entity);
  bool IsFeatureBody(ZEMBody body) { return GetOrMakeBodyInformation(body)->IsFeatureBody(); }
  bool IsSheetMetalBody(ZEMBody body) {
    return GetOrMakeBodyInformation(body)->IsSheetMetalBody();
  }
  // Only bodies already held are counted.
  int CountSheetMetalBodies();
  void SetLabelledBlendBody(int32_t entity, bool labelled);
  BodyInformation* TestGetBodyInformation(ZEMBody body) { return GetOrMakeBodyInformation(body); }
  void Clear() { m_bodies.clear(); }
  std::size_t GetSize() const { return m_bodies.size(); }

 private:
  BodyInformation* OfEntity(int32_t entity);

  std::map<ZEMBody, std::unique_ptr<BodyInformation>> m_bodies;
  ModelDataCache* m_cache;
};

}  // namespace ZEMUNIT015
