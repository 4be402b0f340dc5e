/*
 * Gives an object its run-time class record, by whose address IsKindOf matches the exact class,
 * not a base class.
 */
#include "framework/object.h"

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    static const CRuntimeClass s_class = { "CObject", sizeof(CObject) };
    return &s_class;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass() == cls;
}
