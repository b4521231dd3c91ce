// The per-session cache of identification results. Declared ahead of its own subsystem:
// construction and destruction.
#pragma once

namespace ZEMUNIT015 {

class ModelDataCache {
 public:
  ModelDataCache() = default;
  ~ModelDataCache() = default;
  ModelDataCache(const ModelDataCache&) = delete;
  ModelDataCache& operator=(const ModelDataCache&) = delete;
};

}  // namespace ZEMUNIT015
