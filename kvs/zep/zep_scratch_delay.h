// ZEP_SCRATCH_DELAY: the owner of one delay object that a handler makes to compare candidate
// delays before it writes the chosen one to an edge. The owner destroys the object when it ends.
#pragma once

#include "jov_mem/jov_mem.h"
#include "kvs_rbq/rbq_delay.h"

class ZEP_SCRATCH_DELAY {
 public:
  ZEP_SCRATCH_DELAY() = default;
  explicit ZEP_SCRATCH_DELAY(RBQ_DELAY* delay) : m_delay(delay) {}
  ZEP_SCRATCH_DELAY(const ZEP_SCRATCH_DELAY&) = delete;
  ZEP_SCRATCH_DELAY& operator=(const ZEP_SCRATCH_DELAY&) = delete;
  ~ZEP_SCRATCH_DELAY() { reset(); }

  // A fresh delay object in the memory manager's default segment, owned from now on (a delay
  // held before is destroyed first).
  RBQ_DELAY* create() {
    reset();
    m_delay = RBQ_DELAY::create_delay(MEM_MANAGER::get_default_segment(), 0, 0, RBQ_DELAY::MAXMIN_RF_UNATE);
    return m_delay;
  }
  RBQ_DELAY* get() const { return m_delay; }
  RBQ_DELAY* operator->() const { return m_delay; }
  explicit operator bool() const { return m_delay != nullptr; }

  // Destroys a held delay object (its destructor, then the tracked delete) and holds none; an
  // empty owner only stays empty.
  void reset() {
    if (m_delay) RBQ_DELAY::destroy_delay(m_delay);
    m_delay = nullptr;
  }

 private:
  RBQ_DELAY* m_delay = nullptr;
};
