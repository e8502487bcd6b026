#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class MlContext;

// The live instances by handle. Handles are positive and never handed out twice, so a closed
// handle stays unknown; an unknown handle is looked up in the table, never dereferenced.
//
// An instance is in one call at a time: a call takes the instance for its whole length, and a
// call from another thread meanwhile waits for it, at most kBusyWait, then is refused. The
// same thread may call again from inside a call (a dialog's event loop).
//
// How the engine ends with its process: the instances a host left open end with the application
// (its post routines, or the engine's own application), while Qt, the device context table and
// the CP932 converters all still stand, as mlClose would end them but writing no output. The
// table itself, like those it needs, is never destroyed, so no order of static destruction
// across the libraries can end it after them.
class MlHandleTable {
public:
    static constexpr std::chrono::seconds kBusyWait{30};

    struct Entry {
        std::recursive_timed_mutex busy;
        std::unique_ptr<MlContext> context;
        bool closed = false;
    };

    // One call's hold on an instance; empty when the handle is unknown, closed or stays busy.
    class Call {
    public:
        Call() = default;
        Call(std::shared_ptr<Entry> entry, int refusal);
        Call(Call&&) noexcept = default;
        Call& operator=(Call&&) noexcept = default;
        ~Call();

        explicit operator bool() const { return m_entry != nullptr; }
        MlContext* operator->() const { return m_entry->context.get(); }
        MlContext& operator*() const { return *m_entry->context; }
        // Why the call has no instance: ML_ERR_HANDLE, or ML_ERR_INSTANCE_BUSY.
        int refusal() const { return m_refusal; }

    private:
        std::shared_ptr<Entry> m_entry;
        int m_refusal = 0;
    };

    static MlHandleTable& instance();

    // The new handle, or 0 when no handle is free.
    std::int32_t add(std::unique_ptr<MlContext> context);
    // Takes the instance for a call, waiting while another thread is in one.
    Call enter(std::int32_t handle);
    // Ends the instance a call holds: later calls find its handle unknown. The instance itself
    // goes when the last call that holds it ends.
    void remove(std::int32_t handle);
    // Ends every live instance, the newest first, as the process ends; their handles stay
    // unknown. An instance in a call on another thread is left to the system.
    void endAll();

private:
    std::mutex m_lock;
    std::map<std::int32_t, std::shared_ptr<Entry>> m_live;
    std::int32_t m_last = 0;
    bool m_endsWithApplication = false;
};
