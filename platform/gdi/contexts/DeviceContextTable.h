#pragma once

#include <cstdint>
#include <memory>

#if defined(PERTN_DEVICE_CONTEXTS_BUILD)
#define PERTN_DEVICE_CONTEXTS_API __attribute__((visibility("default")))
#else
#define PERTN_DEVICE_CONTEXTS_API
#endif

namespace gdi {

class DeviceContext;

// The device contexts of the whole process by handle. It lives in a shared library of its own so
// that a context one library creates (the print bridge's printer context) is the very context
// another library draws on (the engine): each of them links the drawing layer statically, and a
// table in each would know only its own contexts. Handles are positive and never handed out twice,
// so a released handle stays unknown.
namespace contexts {

using Handle = std::int32_t;
// A context with the function that destroys it, which comes from the library that made it: the
// table itself never needs the contexts' types (their type information stays in the libraries
// that draw, which a sanitizer's checks of a destructor call would otherwise look for here).
using Owned = std::unique_ptr<DeviceContext, void (*)(DeviceContext*)>;

// Takes a context into the table; 0 for a null context or when no handle is left.
PERTN_DEVICE_CONTEXTS_API Handle adoptOwned(Owned dc);
// The destroying function is made where the context's type is known.
template <typename Context> Handle adopt(std::unique_ptr<Context> dc)
{
    return adoptOwned(Owned(dc.release(), [](DeviceContext* context) { delete static_cast<Context*>(context); }));
}
// The context of a handle, or null.
PERTN_DEVICE_CONTEXTS_API DeviceContext* find(Handle handle);
// Destroys the context; false for an unknown handle.
PERTN_DEVICE_CONTEXTS_API bool release(Handle handle);

}  // namespace contexts
}  // namespace gdi
