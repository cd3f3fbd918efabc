// Windows: the command line comes from its UTF-16 form; started with a console, the program
// plays in a copy of itself that has none.
#include "program.h"

#include "stderr_capture.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace zelhost::program {
namespace {

std::string utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
  out.pop_back();
  return out;
}

// Set in the copy's environment: the copy never starts another.
const wchar_t* const copy_mark = L"ZEL_PLAYS_WITHOUT_CONSOLE";

// What the plug-ins' console stream buffer opens.
bool has_console() {
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  CloseHandle(console);
  return true;
}

// A console handle, or another character device (NUL), which a pipe serves as well. A console
// handle handed to the copy would write nothing: the copy has no console.
bool is_console(HANDLE handle) {
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR;
}

HANDLE inheritable(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!handle || handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// Passes what the copy writes to a console handle of this process on to that console.
struct relay {
  HANDLE from = nullptr;  // the pipe's read end
  HANDLE to = nullptr;    // this process's console handle
  HANDLE thread = nullptr;
};

DWORD WINAPI pass_on(void* context) {
  const relay& r = *static_cast<relay*>(context);
  char chunk[4096];
  DWORD n = 0;
  while (ReadFile(r.from, chunk, sizeof chunk, &n, nullptr) && n > 0) {
    const char* text = chunk;
    DWORD written = 0;
    while (n > 0 && WriteFile(r.to, text, n, &written, nullptr) && written > 0) {
      text += written;
      n -= written;
    }
  }
  return 0;
}

}  // namespace

std::vector<std::string> arguments(int argc, char** argv) {
  int n = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!words) return {argv, argv + argc};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(utf8(words[i]));
  LocalFree(words);
  return out;
}

void plain_line_ends() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

bool played_without_console(int& status) {
  if (GetEnvironmentVariableW(copy_mark, nullptr, 0) > 0) {
    SetEnvironmentVariableW(copy_mark, nullptr);
    return false;
  }
  if (!has_console()) return false;

  // The copy writes into a pipe where this process writes to the console, and straight into
  // the file or pipe where it does not. Standard output and error share one pipe when both are
  // the console, so that their lines keep their order.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = static_cast<HANDLE>(stderr_capture::original_handle());
  relay relays[2];
  HANDLE child_out = nullptr, child_err = nullptr;
  auto pipe_to = [](relay& r, HANDLE console) -> HANDLE {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&r.from, &write, &inherit, 0)) return nullptr;
    SetHandleInformation(r.from, HANDLE_FLAG_INHERIT, 0);
    r.to = console;
    return write;
  };
  if (is_console(out)) child_out = pipe_to(relays[0], out);
  else child_out = inheritable(out);
  if (is_console(err))
    child_err = is_console(out) ? inheritable(child_out) : pipe_to(relays[1], err);
  else
    child_err = inheritable(err);
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE child_in = is_console(in) ? nullptr : inheritable(in);

  std::vector<wchar_t> self(32768);
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  std::vector<wchar_t> command_line(GetCommandLineW(),
                                    GetCommandLineW() + std::wcslen(GetCommandLineW()) + 1);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = child_in;
  start.hStdOutput = child_out;
  start.hStdError = child_err;
  PROCESS_INFORMATION copy{};
  SetEnvironmentVariableW(copy_mark, L"1");
  const bool started =
      length > 0 && length < self.size() &&
      CreateProcessW(self.data(), command_line.data(), nullptr, nullptr, TRUE,
                     DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &start, &copy);
  SetEnvironmentVariableW(copy_mark, nullptr);
  for (HANDLE h : {child_in, child_out, child_err})
    if (h) CloseHandle(h);
  if (!started) {
    // Then the lines go to the console as before, and the log lacks them.
    for (relay& r : relays)
      if (r.from) CloseHandle(r.from);
    return false;
  }
  // The copy ends with this process: closing the job's last handle ends it.
  if (HANDLE job = CreateJobObjectW(nullptr, nullptr)) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(job, copy.hProcess);
  }
  for (relay& r : relays)
    if (r.from) r.thread = CreateThread(nullptr, 0, pass_on, &r, 0, nullptr);
  ResumeThread(copy.hThread);
  CloseHandle(copy.hThread);
  WaitForSingleObject(copy.hProcess, INFINITE);
  // The pipes end when the copy's last handle to them closes: everything it wrote is passed on.
  for (relay& r : relays) {
    if (r.thread) {
      WaitForSingleObject(r.thread, INFINITE);
      CloseHandle(r.thread);
    }
    if (r.from) CloseHandle(r.from);
  }
  DWORD code = 1;
  GetExitCodeProcess(copy.hProcess, &code);
  CloseHandle(copy.hProcess);
  status = static_cast<int>(code);
  return true;
}

}  // namespace zelhost::program
