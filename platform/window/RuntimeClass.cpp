#include "platform/window/RuntimeClass.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (base == nullptr) return FALSE;
  for (const CRuntimeClass* record = this; record != nullptr; record = record->m_pBaseClass)
    if (record == base) return TRUE;
  return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* classRecord) const {
  return GetRuntimeClass()->IsDerivedFrom(classRecord);
}
