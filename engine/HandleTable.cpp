/*
 * Counts up to give each context a handle and owns it until the handle is removed.
 */
#include "engine/HandleTable.h"

#include "engine/MlContext.h"

#include <limits>

MlHandleTable& MlHandleTable::instance()
{
    static MlHandleTable table;
    return table;
}

std::int32_t MlHandleTable::add(std::unique_ptr<MlContext> context)
{
    // The count stops at the largest value instead of wrapping, and the refused context is
    // destroyed.
    if (m_last == std::numeric_limits<std::int32_t>::max())
        return 0;
    const std::int32_t handle = ++m_last;
    m_live.emplace(handle, std::move(context));
    return handle;
}

MlContext* MlHandleTable::find(std::int32_t handle) const
{
    const auto it = m_live.find(handle);
    return it == m_live.end() ? nullptr : it->second.get();
}

bool MlHandleTable::remove(std::int32_t handle)
{
    return m_live.erase(handle) == 1;
}
