#pragma once
// The framework's synchronisation classes over the kernel-style objects of
// Sync.h: events, critical sections and a scoped lock.

#include <mutex>
#include <stdexcept>

#include "platform/threading/Sync.h"

// Raised when the system cannot make a synchronisation object.
class CResourceException : public std::runtime_error {
 public:
  CResourceException() : std::runtime_error("the system cannot make a synchronisation object") {}
};

class CSyncObject {
 public:
  virtual ~CSyncObject() = default;
  CSyncObject(const CSyncObject&) = delete;
  CSyncObject& operator=(const CSyncObject&) = delete;

  virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
  virtual BOOL Unlock() = 0;

 protected:
  CSyncObject() = default;
};

// An event, unnamed. The framework's default is auto-reset; the render
// worker's events are manual-reset (constructed with manualReset TRUE).
class CEvent : public CSyncObject {
 public:
  // name must be null and security is ignored. Raises CResourceException
  // when the event cannot be made.
  explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, const WCHAR* name = nullptr,
                  void* security = nullptr);
  ~CEvent() override;

  BOOL SetEvent();
  BOOL ResetEvent();
  // True when signalled now; for an auto-reset event this consumes the signal.
  BOOL IsSignalled();
  BOOL Lock(DWORD timeout = INFINITE) override;  // waits for the event
  BOOL Unlock() override { return TRUE; }

  operator HANDLE() const { return m_hObject; }  // for the wait functions
  HANDLE m_hObject = nullptr;
};

// A lock that one thread may take several times (it then releases it as many).
class CCriticalSection : public CSyncObject {
 public:
  CCriticalSection() = default;
  BOOL Lock(DWORD timeout = INFINITE) override;  // only INFINITE is supported
  BOOL Unlock() override;

 private:
  std::recursive_mutex mutex;
};

// Holds a sync object's lock for a scope.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
  ~CSingleLock();
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return locked; }

 private:
  CSyncObject* object;
  BOOL locked = FALSE;
};
