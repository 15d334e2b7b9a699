// Message library stand-in: internal-error reports and captured debug lines.
#include "jov_msg/jov_msg.h"

#include "jov_mem/jov_mem.h"

#include <cstdio>
#include <utility>

namespace {

// Collects internal-error reports and debug lines in one process-wide state that the functions
// below share. A report is stored first and then thrown as an exception, so it can be read back
// even after a caller has caught it. A debug line is formatted once, then echoed, captured or
// both, as the two switches say. Clearing either list leaves the switches as they are.
struct MSG_STATE {
  std::vector<MSG_INTERNAL_ERROR_RECORD> reports;
  std::vector<MSG_DEBUG_LINE> debug_lines;
  bool echo = false;
  bool capture = true;
};

MSG_STATE& msg_state() {
  static MSG_STATE state;
  return state;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
const char* or_empty(const char* text) { return text ? text : ""; }

}  // namespace

MSG_INTERNAL_ERROR_EXCEPTION::MSG_INTERNAL_ERROR_EXCEPTION(std::string text, std::string module,
                                                           std::string file, int line)
    : m_text(std::move(text)), m_module(std::move(module)), m_file(std::move(file)), m_line(line) {}

void MSG_INTERNAL_ERROR::report(const char* text, const char* module, const char* file, int line) {
  msg_state().reports.push_back({or_empty(text), or_empty(module), or_empty(file), line});
  throw MSG_INTERNAL_ERROR_EXCEPTION(or_empty(text), or_empty(module), or_empty(file), line);
}

// The reference is to the live list: a later report or a clear changes what it shows and may
// invalidate references to its elements.
const std::vector<MSG_INTERNAL_ERROR_RECORD>& msg_internal_error_reports() { return msg_state().reports; }

void msg_clear_internal_error_reports() { msg_state().reports.clear(); }

void msg_local_vdebug(const char* module, int level, const char* format, va_list args) {
  MSG_STATE& state = msg_state();
  if (!state.capture && !state.echo) return;
  std::string text = mem_vformat(format, args);
  if (state.echo) std::fprintf(stderr, "%s(%d): %s\n", or_empty(module), level, text.c_str());
  // Comes after the echo, because the move takes the text away.
  if (state.capture) state.debug_lines.push_back({or_empty(module), level, std::move(text)});
}

bool msg_local_debug_is_wanted() {
  const MSG_STATE& state = msg_state();
  return state.capture || state.echo;
}

void msg_local_debug(const char* module, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  msg_local_vdebug(module, level, format, args);
  va_end(args);
}

const std::vector<MSG_DEBUG_LINE>& msg_debug_lines() { return msg_state().debug_lines; }

void msg_clear_debug_lines() { msg_state().debug_lines.clear(); }

void msg_set_debug_echo(bool on) { msg_state().echo = on; }

void msg_set_debug_capture(bool on) { msg_state().capture = on; }
