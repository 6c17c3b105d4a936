// The locks on Windows: byte-range locks (LockFileEx) on a companion file "<file>.lock" in the tournament's
// folder, whose bytes mean what they mean on POSIX systems: byte 0 is the writer's lock, byte 1 marks a file
// kept open by a window. The tournament file itself is never held open, since Windows refuses to replace a file
// that has an open handle and every save renames a new file over the old one; so the lock guards the name and
// lasts through a save. Windows locks belong to the handle: two FileLock objects of one process exclude each
// other, and every lock vanishes with its process.
//
// The companion file is removed by its holder on release: the holder has the writer's byte, so no other holder
// exists, and the file is marked to go when its last handle closes. Somebody who opened it meanwhile and then
// won the lock finds it marked (or no longer under its name) and starts again on a new one. A companion file
// left behind by a program that ended abruptly is just a file: only a held lock blocks.
#ifdef _WIN32

#include <windows.h>

#include <cstdint>

#include "platform/file_lock.h"
#include "platform/wide_text.h"

namespace talvoren {

namespace {

constexpr DWORD WriterByte = 0;
constexpr DWORD KeeperByte = 1;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
/// How often one attempt opens the companion file again while a holder is removing it (about a millisecond
/// apart).
constexpr int Reopens = 50;

std::wstring companionOf(const std::string& path) { return utf16FromUtf8(path + ".lock"); }

HANDLE asHandle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

/// One attempt at a lock of `length` bytes from `start`; false when another handle holds part of it.
bool lockBytes(HANDLE h, DWORD flags, DWORD start, DWORD length, DWORD& error) {
  OVERLAPPED at{};
  at.Offset = start;
  if (LockFileEx(h, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, length, 0, &at)) return true;
  error = GetLastError();
  return false;
}

void unlockBytes(HANDLE h, DWORD start, DWORD length) {
  OVERLAPPED at{};
  at.Offset = start;
  UnlockFileEx(h, 0, length, 0, &at);
}

bool refusedByAnotherLock(DWORD error) { return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING; }

/// Whether `h` is the file that `companion` names now, and not one its last holder has marked for removal.
bool stillNamed(HANDLE h, const std::wstring& companion) {
  FILE_STANDARD_INFO standard{};
  if (!GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) || standard.DeletePending)
    return false;
  HANDLE named = CreateFileW(companion.c_str(), 0, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION mine{};
  BY_HANDLE_FILE_INFORMATION now{};
  const bool same = GetFileInformationByHandle(h, &mine) && GetFileInformationByHandle(named, &now) &&
                    mine.dwVolumeSerialNumber == now.dwVolumeSerialNumber &&
                    mine.nFileIndexHigh == now.nFileIndexHigh && mine.nFileIndexLow == now.nFileIndexLow;
  CloseHandle(named);
  return same;
}

/// Whether `path` is a file that could be written (as the POSIX side opens it for writing to lock it).
bool writableFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(utf16FromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

/// Whether opening the companion file failed only for the moment: its last holder is removing it (Windows
/// then refuses every open until the last handle on it is closed), or a scanner has it open without sharing.
bool mayPass(DWORD error, const std::wstring& companion) {
  if (error == ERROR_SHARING_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  // A folder that refuses new files says so as well, but then there is no companion file.
  return GetFileAttributesW(companion.c_str()) != INVALID_FILE_ATTRIBUTES || GetLastError() != ERROR_FILE_NOT_FOUND;
}

}  // namespace

void FileLock::release() {
  if (m_handle < 0) return;
  HANDLE h = asHandle(m_handle);
  m_handle = -1;
  // The writer's byte is ours, so nobody else holds the companion file: it goes once the last handle closes.
  FILE_DISPOSITION_INFO remove{TRUE};
  SetFileInformationByHandle(h, FileDispositionInfo, &remove, sizeof remove);
  unlockBytes(h, KeeperByte, 1);  // refused, and harmless, when the lock was taken for one change
  unlockBytes(h, WriterByte, 1);
  CloseHandle(h);
}

LockOutcome FileLock::tryLock(const std::string& path, LockHold hold) {
  release();
  if (!writableFile(path)) return LockOutcome::Failed;
  const std::wstring companion = companionOf(path);
  // What the last round of the loop met: a companion file that cannot be opened never blocks anybody.
  LockOutcome met = LockOutcome::Failed;
  for (int attempt = 0; attempt < Reopens; ++attempt) {
    if (attempt > 0) Sleep(1);
    // Reading is all a lock needs; nothing is ever written to the file, so a read-only one serves as well.
    HANDLE h = CreateFileW(companion.c_str(), GENERIC_READ | DELETE, ShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (!mayPass(GetLastError(), companion)) return LockOutcome::Failed;
      met = LockOutcome::Failed;
      continue;
    }
    DWORD error = 0;
    if (!lockBytes(h, LOCKFILE_EXCLUSIVE_LOCK, WriterByte, 1, error)) {
      CloseHandle(h);
      return refusedByAnotherLock(error) ? LockOutcome::Busy : LockOutcome::Failed;
    }
    met = LockOutcome::Busy;
    if (hold == LockHold::Keep && !lockBytes(h, LOCKFILE_EXCLUSIVE_LOCK, KeeperByte, 1, error)) {
      // Somebody is looking whether a window keeps the file; they let go at once.
      unlockBytes(h, WriterByte, 1);
      CloseHandle(h);
      if (!refusedByAnotherLock(error)) return LockOutcome::Failed;
      continue;
    }
    if (stillNamed(h, companion)) {
      m_handle = reinterpret_cast<std::intptr_t>(h);
      return LockOutcome::Locked;
    }
    // Its holder removed it while we waited for the lock: the lock guards nothing, and a new file is made.
    if (hold == LockHold::Keep) unlockBytes(h, KeeperByte, 1);
    unlockBytes(h, WriterByte, 1);
    CloseHandle(h);
  }
  return met;
}

bool keptByAnotherHolder(const std::string& path) {
  const std::wstring companion = companionOf(path);
  HANDLE h =
      CreateFileW(companion.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // Windows cannot tell who holds a range without trying for it: a shared lock on the keeper's byte is refused
  // exactly while a window holds that byte, and is given up at once.
  DWORD error = 0;
  bool kept = false;
  if (lockBytes(h, 0, KeeperByte, 1, error))
    unlockBytes(h, KeeperByte, 1);
  else
    kept = refusedByAnotherLock(error);
  CloseHandle(h);
  return kept;
}

}  // namespace talvoren

#endif
