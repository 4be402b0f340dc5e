#pragma once
// Root object class: run-time class information, a virtual destructor and a
// serialisation slot.
#include <cstddef>

struct CRuntimeClass {
    const char* m_lpszClassName;
    std::size_t m_nObjectSize;
};

class CArchive;

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const;
};

#define DECLARE_DYNAMIC(cls) \
public: \
    static const CRuntimeClass class##cls; \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }
#define IMPLEMENT_DYNAMIC(cls) const CRuntimeClass cls::class##cls = { #cls, sizeof(cls) };
