// Device instances of the host's device library: a placed block of the device that atoms share,
// known by its instance number.
#pragma once

#include <cstdint>

class ZORF_INSTANCE {
 public:
  explicit ZORF_INSTANCE(uint32_t number) : m_number(number) {}
  uint32_t get_instance_number() const { return m_number; }

 private:
  uint32_t m_number;
};
