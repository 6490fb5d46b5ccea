#pragma once
// Kernel-style synchronisation objects and waits, on the C++ standard library:
// events (manual- or auto-reset), threads, and waits for one or for any of
// several objects with a time-out. Nothing here polls: every wait blocks on a
// condition variable until an object it waits for is signalled or time is up.
//
// Handles are reference counted: an object lives until its creator and every
// handle to it are closed, and a thread object also until its thread ends.

#include "platform/base/WinTypes.h"

class KernelObject;
using HANDLE = KernelObject*;
using DWORD_PTR = std::uintptr_t;

inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x80;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
inline constexpr DWORD STILL_ACTIVE = 259;

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

// A new event, signalled or not, manual- or auto-reset. Names and security
// attributes are not supported: a name gives null.
HANDLE CreateEvent(void* security, BOOL manualReset, BOOL initialState, const WCHAR* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

inline constexpr DWORD CREATE_SUSPENDED = 0x4;

// Starts routine(parameter) on a new thread and returns a handle to it,
// signalled when the thread ends. With CREATE_SUSPENDED the routine waits for
// ResumeThread. stackSize must be 0 and flags 0 or CREATE_SUSPENDED; the
// thread id is written when asked for. Null when no thread can be started.
HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE routine,
                    LPVOID parameter, DWORD flags, DWORD* threadId);
// Lets a thread created suspended run: the previous suspend count (1, or 0
// when it was running already), or (DWORD)-1 for a handle that is no thread.
DWORD ResumeThread(HANDLE thread);
// STILL_ACTIVE while the thread runs, then the routine's result.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);

// Closes a handle; the object goes when its last handle does (a thread
// object also waits for its thread to end). FALSE for a null handle.
BOOL CloseHandle(HANDLE object);

// WAIT_OBJECT_0 when the object is signalled within the time-out (INFINITE:
// no limit), WAIT_TIMEOUT when it is not, WAIT_FAILED for a null handle.
// Waiting consumes an auto-reset event, never a manual-reset one.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);

// Waits until any of the objects is signalled: WAIT_OBJECT_0 + i for the
// lowest signalled index i, WAIT_TIMEOUT when none is within the time-out,
// WAIT_FAILED for a count of 0 or above MAXIMUM_WAIT_OBJECTS, a null array or
// handle, or waitAll (waiting for all at once is not supported).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);
