/*
 * Gives out handles for instances and lends each instance to one call at a time. The table's own
 * lock guards the map and is held briefly; an entry's busy mutex is held for a whole call. enter()
 * finds the entry under the first, waits on the second, and the returned Call unlocks it. Since
 * entries are shared, remove() and endAll() can drop one from the map while a call or a waiting
 * thread still has it.
 */
#include "engine/instance/HandleTable.h"

#include "engine/include/mlreport.h"
#include "engine/instance/MlContext.h"

#include <QCoreApplication>

#include <limits>

namespace {

void endInstancesWithApplication()
{
    MlHandleTable::instance().endAll();
}

}  // namespace

MlHandleTable::Call::Call(std::shared_ptr<Entry> entry, int refusal) : m_entry(std::move(entry)), m_refusal(refusal)
{ }

MlHandleTable::Call::~Call()
{
    // The entry is released after this body, so the mutex is unlocked before it can be destroyed.
    // A moved-from Call has no entry and unlocks nothing.
    if (m_entry)
        m_entry->busy.unlock();
}

MlHandleTable& MlHandleTable::instance()
{
    static MlHandleTable* const table = new MlHandleTable;  // never destroyed, see the header
    return *table;
}

std::int32_t MlHandleTable::add(std::unique_ptr<MlContext> context)
{
    auto entry = std::make_shared<Entry>();
    entry->context = std::move(context);
    const std::lock_guard guard(m_lock);
    if (m_last == std::numeric_limits<std::int32_t>::max())
        return 0;
    const std::int32_t handle = ++m_last;
    m_live.emplace(handle, std::move(entry));
    if (!m_endsWithApplication) {
        qAddPostRoutine(&endInstancesWithApplication);
        m_endsWithApplication = true;
    }
    return handle;
}

MlHandleTable::Call MlHandleTable::enter(std::int32_t handle)
{
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard guard(m_lock);
        const auto it = m_live.find(handle);
        if (it == m_live.end())
            return Call(nullptr, ML_ERR_HANDLE);
        entry = it->second;
    }
    // Waited for outside the table's lock: calls on other instances go on meanwhile.
    if (!entry->busy.try_lock_for(kBusyWait))
        return Call(nullptr, ML_ERR_INSTANCE_BUSY);
    // The handle was found before the wait, and the call waited for may have closed it.
    if (entry->closed) {
        entry->busy.unlock();
        return Call(nullptr, ML_ERR_HANDLE);
    }
    return Call(std::move(entry), 0);
}

void MlHandleTable::remove(std::int32_t handle)
{
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard guard(m_lock);
        const auto it = m_live.find(handle);
        if (it == m_live.end())
            return;
        entry = std::move(it->second);
        m_live.erase(it);
    }
    entry->closed = true;
}

void MlHandleTable::endAll()
{
    std::map<std::int32_t, std::shared_ptr<Entry>> ending;
    {
        const std::lock_guard guard(m_lock);
        ending.swap(m_live);
        // The next add() registers with the application again.
        m_endsWithApplication = false;
    }
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) {
        Entry& entry = *it->second;
        if (!entry.busy.try_lock())
            continue;
        entry.closed = true;
        entry.context.reset();
        entry.busy.unlock();
    }
}
