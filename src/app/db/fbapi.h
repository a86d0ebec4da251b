#pragma once

// The Firebird client interface, included in one place so that its macros stay out of
// the rest of the code base.
#include <firebird/Interface.h>

namespace kontavo::db {

Firebird::IMaster *fbMaster();
Firebird::IProvider *fbProvider();

// A status object with throwing semantics, disposed on scope exit.
class FbStatus
{
public:
    FbStatus() : m_raw(fbMaster()->getStatus()), m_wrapper(m_raw) {}
    ~FbStatus() { m_raw->dispose(); }
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    Firebird::IStatus *m_raw;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Releases a reference-counted Firebird interface on scope exit.
template <class T> class FbRef
{
public:
    FbRef() = default;
    explicit FbRef(T *p) : m_p(p) {}
    ~FbRef() { reset(); }
    FbRef(const FbRef &) = delete;
    FbRef &operator=(const FbRef &) = delete;
    FbRef(FbRef &&o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    FbRef &operator=(FbRef &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    void reset(T *p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }
    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T *take()
    {
        T *p = m_p;
        m_p = nullptr;
        return p;
    }

private:
    T *m_p = nullptr;
};

} // namespace kontavo::db
