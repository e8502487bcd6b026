/*
 * Ties an engine handle to a scope: the destructor closes it, copying is deleted because two
 * owners would close it twice, and the library must outlive it.
 */
#pragma once

#include "app/render/EngineLibrary.h"

// An engine instance, closed when it goes.
class EngineInstance {
public:
    EngineInstance(const EngineLibrary& engine, int32_t handle) : m_engine(engine), m_handle(handle) { }
    ~EngineInstance()
    {
        // A create call that failed leaves a code of 0 or less here, which is nothing to close.
        if (m_handle > 0)
            m_engine.close(m_handle);
    }
    EngineInstance(const EngineInstance&) = delete;
    EngineInstance& operator=(const EngineInstance&) = delete;
    int32_t handle() const { return m_handle; }

private:
    const EngineLibrary& m_engine;
    int32_t m_handle;
};
