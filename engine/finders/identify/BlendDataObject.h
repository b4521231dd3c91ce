// What the cache knows about one entity as a blend: whether it is one, its radius and unders,
// its dependent blends, its chains, and whether it is a ribbon or a labelled blend. Each answer
// is taken once; the setters refuse to overwrite a determined one except where noted.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class DataCacheObject;
class KWMIdentifyBlendsOptions;

class BlendDataObject {
 public:
  explicit BlendDataObject(DataCacheObject* owner) : m_owner(owner) {}

  bool IsBlend(KWMIdentifyBlendsOptions& options, double& radius, ZEM::ResultType* result);
  bool IsRibbonBlend(KWMIdentifyBlendsOptions& options, ZEM::ResultType* result);
  bool IsUnder(KWMIdentifyBlendsOptions& options, int32_t entity);
  bool IsLabelledBlend();
  bool GetDependentBlends(KWMIdentifyBlendsOptions& options, std::vector<int32_t>& out,
                          ZEM::ResultType* result);
  bool GetExcChain(std::vector<int32_t>& out) const;
  bool GetIncChain(std::vector<int32_t>& out) const;
  bool GetUnders(std::vector<std::vector<int32_t>>& out) const;

  bool HasBlendDataPopulated() const { return m_isBlend != BooleanDataUnset; }
  bool HasDependentBlendsDataPopulated() const {
    return m_hasDependentBlends != BooleanDataUnset;
  }
  bool HasExcChainDataPopulated() const { return m_excChainPopulated; }
  bool HasIncChainDataPopulated() const { return m_incChainPopulated; }
  bool IsBlendOrHasDependentBlends() const {
    return m_isBlend == BooleanDataTrue || m_hasDependentBlends == BooleanDataTrue;
  }

  bool SetBlendAndRadius(bool isBlend, double radius,
                         const std::vector<std::vector<int32_t>>& unders, bool isRibbon);
  bool SetDependentBlends(const std::vector<int32_t>& blends);
  // Unlike the other setters this one extends an answer already given.
  bool AddDependentBlends(const std::vector<int32_t>& blends);
  void SetExcChain(const std::vector<int32_t>& chain);
  void SetIncChain(const std::vector<int32_t>& chain);
  bool SetAsNonRibbonBlend();
  void SetIsLabelledBlend(bool labelled) { m_isLabelledBlend = ToBooleanData(labelled); }

  BooleanDataType TestGetIsBlendValue() const { return m_isBlend; }
  double TestGetBlendRadiusValue() const { return m_radius; }
  BooleanDataType TestGetHasDependentBlendsValue() const { return m_hasDependentBlends; }
  BooleanDataType TestGetIsLabelledBlendValue() const { return m_isLabelledBlend; }
  BooleanDataType TestGetIsRibbonBlendValue() const { return m_isRibbonBlend; }
  DataCacheObject* TestGetDataCacheObject() const { return m_owner; }

 private:
  bool PopulateBlendData(KWMIdentifyBlendsOptions& options);
  bool PopulateDependentBlends(KWMIdentifyBlendsOptions& options);
  void DetermineLabelledBlend();

  DataCacheObject* m_owner;
  BooleanDataType m_isBlend = BooleanDataUnset;
  double m_radius = -1.0;
  std::vector<std::vector<int32_t>> m_unders;
  BooleanDataType m_hasDependentBlends = BooleanDataUnset;
  std::vector<int32_t> m_dependentBlends;
  BooleanDataType m_isRibbonBlend = BooleanDataUnset;
  BooleanDataType m_isLabelledBlend = BooleanDataUnset;
  bool m_excChainPopulated = false;
  std::vector<int32_t> m_excChain;
  bool m_incChainPopulated = false;
  std::vector<int32_t> m_incChain;
};

}  // namespace ZEMUNIT015
