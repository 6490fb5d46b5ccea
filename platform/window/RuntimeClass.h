#pragma once
// Run-time class information: each class that declares it has one record
// naming the class and its base, so that an object can say what it is and
// whether it is a kind of another class. Records are constant and static;
// classes are not created from their records.

#include "platform/base/WinTypes.h"

struct CRuntimeClass {
  const char* m_lpszClassName;       // the class's own name, e.g. "CWnd"
  const CRuntimeClass* m_pBaseClass; // null for the root class

  // TRUE when this class is base or derives from it; FALSE for null.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

// The root of classes with run-time class information.
class CObject {
 public:
  virtual ~CObject() = default;
  // This object's class record: the most derived class that declares one.
  virtual const CRuntimeClass* GetRuntimeClass() const;
  // TRUE when this object's class is classRecord or derives from it.
  BOOL IsKindOf(const CRuntimeClass* classRecord) const;

  static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In a class body: the class's record and its GetRuntimeClass.
#define DECLARE_DYNAMIC(class_name)               \
 public:                                          \
  static const CRuntimeClass class##class_name;   \
  const CRuntimeClass* GetRuntimeClass() const override;

// In one source file: the record names the class and points at its base's.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                               \
  const CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_class_name)}; \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
