#pragma once

#include <cstdint>
#include <map>
#include <memory>

class MlContext;

// The live instances by handle. Handles are positive and never handed out twice, so a closed
// handle stays unknown; an unknown handle is looked up in the table, never dereferenced.
class MlHandleTable {
public:
    static MlHandleTable& instance();

    // The new handle, or 0 when no handle is free.
    std::int32_t add(std::unique_ptr<MlContext> context);
    MlContext* find(std::int32_t handle) const;
    // False for an unknown handle.
    bool remove(std::int32_t handle);

private:
    std::map<std::int32_t, std::unique_ptr<MlContext>> m_live;
    std::int32_t m_last = 0;
};
