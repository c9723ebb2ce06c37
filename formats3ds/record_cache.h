#pragma once
// Record caches of the reader's lists: sized on the first total, each slot read on first use.

#include <cstdint>
#include <memory>
#include <vector>

#include "formats3ds/errors.h"

// An empty cache stands for a count not taken yet.
template <class Record, class Counter>
int32_t CacheTotal(std::vector<std::unique_ptr<Record>>& cache, Counter count) {
  if (cache.empty()) cache.resize(static_cast<size_t>(count()));
  return static_cast<int32_t>(cache.size());
}

// The record of the slot, read by load when the slot is empty and stored only when complete;
// nil for an empty list.
template <class Record, class Counter, class Loader>
Record* CacheItem(std::vector<std::unique_ptr<Record>>& cache, int32_t index, Counter count,
                  Loader load) {
  int32_t total = CacheTotal(cache, count);
  if (total == 0) return nullptr;
  if (index < 0 || index >= total) throw EListError(index);
  std::unique_ptr<Record>& slot = cache[static_cast<size_t>(index)];
  if (!slot) {
    auto record = std::make_unique<Record>();
    load(*record);
    slot = std::move(record);
  }
  return slot.get();
}
