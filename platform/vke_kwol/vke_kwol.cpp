// Device-manager utility stand-in: the process-wide current device.
#include "vke_kwol/vke_kwol.h"

#include "vke_dev/vke_dev.h"

namespace {

// Holds the current device as a non-owning pointer, returned by reference so that the getter and
// both setters share it; setting a family first creates a device when none is current.
DEV_DEVICE*& current_device() {
  static DEV_DEVICE* device = nullptr;
  return device;
}

}  // namespace

DEV_DEVICE* KWOL_UTILITY::get_current_device() { return current_device(); }

void kwol_set_current_device(DEV_DEVICE* device) { current_device() = device; }

void kwol_set_current_device_family(int32_t family) {
  if (!current_device()) current_device() = dev_create_device(DEV_DEVICE_INVALID);
  current_device()->create_basic_info()->set_family_enum(family);
}
