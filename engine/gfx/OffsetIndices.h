#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rt {

// out[k] = base + in[k], for 32-bit `Index` (the batch's int or a list's uint32_t). Eight,
// then four at a time where the compiler has vector types: the release build's -O2 leaves the
// plain loop scalar, and every index of the frame passes here.
template <class Index>
void OffsetIndices(const uint32_t* in, size_t count, Index base, Index* out) {
    static_assert(sizeof(Index) == sizeof(uint32_t));
    size_t k = 0;
#if defined(__GNUC__)
    using Four = uint32_t __attribute__((vector_size(16)));
    const auto add = static_cast<uint32_t>(base);
    const Four adds = {add, add, add, add};
    auto four = [&](size_t at) {
        Four v;
        std::memcpy(&v, in + at, sizeof v);
        v += adds;
        std::memcpy(out + at, &v, sizeof v);
    };
    for (; k + 8 <= count; k += 8) {
        four(k);
        four(k + 4);
    }
    if (k + 4 <= count) {
        four(k);
        k += 4;
    }
#endif
    for (; k < count; ++k) out[k] = static_cast<Index>(static_cast<uint32_t>(base) + in[k]);
}

}  // namespace rt
