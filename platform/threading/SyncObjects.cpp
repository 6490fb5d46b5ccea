#include "platform/threading/SyncObjects.h"

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, const WCHAR* name, void* security) {
  if (name != nullptr) throw CResourceException();
  m_hObject = CreateEvent(security, manualReset, initiallyOwn, nullptr);
  if (m_hObject == nullptr) throw CResourceException();
}

CEvent::~CEvent() { CloseHandle(m_hObject); }

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }

BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }

BOOL CEvent::IsSignalled() { return WaitForSingleObject(m_hObject, 0) == WAIT_OBJECT_0; }

BOOL CEvent::Lock(DWORD timeout) { return WaitForSingleObject(m_hObject, timeout) == WAIT_OBJECT_0; }

BOOL CCriticalSection::Lock(DWORD timeout) {
  if (timeout != INFINITE) return FALSE;
  mutex.lock();
  return TRUE;
}

BOOL CCriticalSection::Unlock() {
  mutex.unlock();
  return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : object(object) {
  if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout) {
  if (object == nullptr || locked) return FALSE;
  locked = object->Lock(timeout);
  return locked;
}

BOOL CSingleLock::Unlock() {
  if (object == nullptr || !locked) return FALSE;
  locked = !object->Unlock();
  return !locked;
}
