#include "qvell/osutil/win32/system_info.h"

#include "qvell/osutil/win32/win32_error.h"

#include <windows.h>
#include <shellapi.h>

#include <iomanip>
#include <sstream>
#include <vector>

namespace qvell {
namespace osutil {
namespace win32 {

namespace {
const wchar_t elevate_verb[] = L"runas";
const DWORD initial_path_capacity = MAX_PATH;
}  // namespace

std::string os_version_text() {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return "[win32]";
  std::ostringstream mask;
  mask << "0x" << std::hex << std::setw(8) << std::setfill('0') << info.wSuiteMask;
  std::ostringstream text;
  text << info.dwMajorVersion << "." << info.dwMinorVersion << "." << info.dwBuildNumber << "sp"
       << info.wServicePackMajor << "." << info.wServicePackMinor << "(" << mask.str() << ","
       << static_cast<unsigned>(info.wProductType) << ")";
  return text.str();
}

module_info get_module_info() {
  module_info result;
  result.module = GetModuleHandleA(nullptr);
  // A path longer than the classic limit is truncated silently by the call; grow until it fits.
  std::vector<wchar_t> path(initial_path_capacity);
  DWORD length = 0;
  for (;;) {
    length = GetModuleFileNameW(result.module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw win32_error("GetModuleFileName", GetLastError());
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  const std::wstring full(path.data(), length);
  const std::wstring::size_type slash = full.rfind(L'\\');
  if (slash == std::wstring::npos) {
    result.file_name = full;
  } else {
    result.file_name = full.substr(slash + 1);
    result.directory = full.substr(0, slash);
  }
  return result;
}

unsigned long run_elevated(std::wstring file, std::wstring directory, std::wstring parameters) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = nullptr;
  info.lpVerb = elevate_verb;
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = directory.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExW(&info)) throw win32_error("ShellExecuteEx", GetLastError());
  if (!info.hProcess) return 0;  // handed to an already running program: nothing to wait for
  // An endless wait only returns once the process has ended, unless the wait itself fails,
  // which must not turn into a busy loop.
  if (WaitForSingleObject(info.hProcess, INFINITE) == WAIT_FAILED) {
    const DWORD error = GetLastError();
    CloseHandle(info.hProcess);
    throw win32_error("WaitForSingleObject", error);
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(info.hProcess, &code)) {
    const DWORD error = GetLastError();
    CloseHandle(info.hProcess);
    throw win32_error("GetExitCodeProcess", error);
  }
  CloseHandle(info.hProcess);
  return code;
}

bool is_vista_or_later() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
  return GetVersionExA(&info) && info.dwMajorVersion > 5;
}

bool is_safe_mode() { return GetSystemMetrics(SM_CLEANBOOT) > 0; }

}  // namespace win32
}  // namespace osutil
}  // namespace qvell
