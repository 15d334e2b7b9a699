// The library's one internal check: ZEP_CHECK (condition, text) reports the internal error with
// the exact text, the module tag "ZEP" and the caller's file and line when the condition fails.
// The text is data (a '%' stays as it is); the condition's spelling never becomes the text.
#pragma once

#include <source_location>

#include "jov_msg/jov_msg.h"

#define ZEP_CHECK(condition, text)                                                  \
  do {                                                                              \
    if (!(condition)) MSG_INTERNAL_ERROR::report(text, "ZEP", __FILE__, __LINE__); \
  } while (0)

// An internal error at the caller's place with no condition to test (a branch that must not be
// reached, a text built at run time).
#define ZEP_INTERNAL_ERROR(text) MSG_INTERNAL_ERROR::report(text, "ZEP", __FILE__, __LINE__)

// The check of a shared step that reports at its caller's place: the step takes
// `std::source_location where = std::source_location::current()` and checks with it.
inline void zep_check_at(bool condition, const char* text, const std::source_location& where) {
  if (!condition) MSG_INTERNAL_ERROR::report(text, "ZEP", where.file_name(), static_cast<int>(where.line()));
}
