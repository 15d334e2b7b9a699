// Message library stand-in: the internal-error report, which never returns, and the local
// debug print. Both keep what they were given so that tests and the demo can read it back.
#pragma once

#include <cstdarg>
#include <exception>
#include <string>
#include <vector>

// Format checking of printf-style calls. The formatting is the C99 one on every target (the
// MinGW runtime provides it in C++), so the check follows that one, not the Microsoft format.
#if defined(__MINGW_PRINTF_FORMAT)
#  define MSG_PRINTF_FORMAT(fmt, first) __attribute__((format(__MINGW_PRINTF_FORMAT, fmt, first)))
#elif defined(__GNUC__)
#  define MSG_PRINTF_FORMAT(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#  define MSG_PRINTF_FORMAT(fmt, first)
#endif

// What an internal-error report carries; thrown by MSG_INTERNAL_ERROR::report.
class MSG_INTERNAL_ERROR_EXCEPTION : public std::exception {
 public:
  MSG_INTERNAL_ERROR_EXCEPTION(std::string text, std::string module, std::string file, int line);
  const char* what() const noexcept override { return m_text.c_str(); }
  const std::string& text() const { return m_text; }
  const std::string& module() const { return m_module; }
  const std::string& file() const { return m_file; }
  int line() const { return m_line; }

 private:
  std::string m_text;
  std::string m_module;
  std::string m_file;
  int m_line;
};

class MSG_INTERNAL_ERROR {
 public:
  // Records the report and throws MSG_INTERNAL_ERROR_EXCEPTION. The text is data, never a
  // format: a '%' in it is kept as it is.
  [[noreturn]] static void report(const char* text, const char* module, const char* file, int line);
};

struct MSG_INTERNAL_ERROR_RECORD {
  std::string text;
  std::string module;
  std::string file;
  int line;
};

// Every report of the process, oldest first.
const std::vector<MSG_INTERNAL_ERROR_RECORD>& msg_internal_error_reports();
void msg_clear_internal_error_reports();

// The local debug print: formats the text and keeps it as one captured line (while capture is
// on) and echoes it (while echo is on). With both off it returns before formatting.
void msg_local_vdebug(const char* module, int level, const char* format, va_list args);
void msg_local_debug(const char* module, int level, const char* format, ...) MSG_PRINTF_FORMAT(3, 4);
// Whether a debug line goes anywhere (capture or echo is on): a caller may skip working out the
// arguments of a line that nothing reads.
bool msg_local_debug_is_wanted();

struct MSG_DEBUG_LINE {
  std::string module;
  int level;
  std::string text;
};

const std::vector<MSG_DEBUG_LINE>& msg_debug_lines();
void msg_clear_debug_lines();
// Echo every debug line to standard error (the demo's --debug).
void msg_set_debug_echo(bool on);
// Keep the debug lines for msg_debug_lines() (on from the start); a host that never reads them,
// such as a benchmark, turns this off.
void msg_set_debug_capture(bool on);
