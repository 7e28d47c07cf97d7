#pragma once
// A reference to an instance by id. `none` (-1) by default; World::get gives nullptr once
// the instance has been destroyed, so objects never hold raw pointers to each other.
#include <cstdint>

namespace engine {

using InstanceId = int64_t;
inline constexpr InstanceId None = -1;

template <class T>
struct Ref {
    InstanceId id = None;
    Ref() = default;
    explicit Ref(InstanceId i) : id(i) {}
    bool isNone() const { return id == None; }
    void reset() { id = None; }
    bool operator==(const Ref&) const = default;
};

}  // namespace engine
