#pragma once
// Private to the toolkit: drawing-layer objects made or cloned on the heap, or null.

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace GaugeV3 {

// A new T, or null when memory runs out. new (std::nothrow) covers only the
// object itself; the layer's constructors allocate their insides too, and
// those failures throw.
template <class T, class... Args>
std::unique_ptr<T> MakeOrNull(Args&&... args) noexcept {
  try {
    return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// A clone of object (a drawing-layer object), or null when memory runs out.
template <class T>
auto CloneOrNull(const T& object) noexcept -> std::unique_ptr<std::remove_pointer_t<decltype(object.Clone())>> {
  try {
    return std::unique_ptr<std::remove_pointer_t<decltype(object.Clone())>>(object.Clone());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace GaugeV3
