// Device-manager utility stand-in: the device the design was compiled for.
//
// Setter API:
//   kwol_set_current_device (device | null)  the device get_current_device answers (null: none)
//   kwol_set_current_device_family (family)  the family of the current device's basic information;
//       makes the current device (device number DEV_DEVICE_INVALID) and its basic information
//       when they do not exist yet. The design loader's family line calls it.
// Until a device is set, get_current_device answers null.
#pragma once

#include <cstdint>

class DEV_DEVICE;

class KWOL_UTILITY {
 public:
  static DEV_DEVICE* get_current_device();
};

void kwol_set_current_device(DEV_DEVICE* device);
void kwol_set_current_device_family(int32_t family);
