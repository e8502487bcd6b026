#include "platform/gdi/contexts/DeviceContextTable.h"

#include <limits>
#include <map>
#include <mutex>

namespace gdi::contexts {
namespace {

struct Table {
    std::mutex lock;
    std::map<Handle, Owned> live;
    Handle last = 0;
};

// Never destroyed: the engine's instances and the bridge release their contexts here as the
// process ends, in whatever order the libraries' statics go. Contexts still in it then are left
// to the system.
Table& table()
{
    static Table* const instance = new Table;
    return *instance;
}

}  // namespace

Handle adoptOwned(Owned dc)
{
    Table& t = table();
    const std::lock_guard guard(t.lock);
    if (!dc || t.last == std::numeric_limits<Handle>::max())
        return 0;
    t.live.emplace(++t.last, std::move(dc));
    return t.last;
}

DeviceContext* find(Handle handle)
{
    Table& t = table();
    const std::lock_guard guard(t.lock);
    const auto found = t.live.find(handle);
    return found == t.live.end() ? nullptr : found->second.get();
}

bool release(Handle handle)
{
    Owned dc(nullptr, nullptr);
    Table& t = table();
    {
        const std::lock_guard guard(t.lock);
        const auto found = t.live.find(handle);
        if (found == t.live.end())
            return false;
        dc = std::move(found->second);
        t.live.erase(found);
    }
    // Destroyed outside the lock: a printer context ending its document talks to the print server.
    return true;
}

}  // namespace gdi::contexts
