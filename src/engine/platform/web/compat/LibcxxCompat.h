/*
 * Fills gaps in namespace std, where the compiler and the game's code look these names up. For a
 * coroutine, the compiler asks coroutine_traits for the promise type, and coroutine_handle wraps
 * the frame pointer that clang's builtins resume, destroy or convert to a promise. The range
 * algorithms are plain loops over std::begin and std::end with an optional projection. Both
 * from_chars overloads share FromChars, which checks the input and then leaves the conversion to
 * strtof or strtod.
 */
#pragma once

// What the web toolchain's C++ library (libc++ 13) lacks of C++20 and the game uses: the
// coroutine types (over clang's own builtins), three range algorithms and floating-point
// from_chars. Included ahead of every file of the web build; nothing else depends on it.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace std {

namespace tumbleroost_compat {
// Chosen when R names no promise_type. Being empty, it lets coroutine_traits<int> exist without a
// compile error; the error comes only if such a function is used as a coroutine.
template <class R, class = void>
struct PromiseOf {};
template <class R>
struct PromiseOf<R, void_t<typename R::promise_type>> {
    using promise_type = typename R::promise_type;
};
}  // namespace tumbleroost_compat

template <class R, class... Args>
struct coroutine_traits : tumbleroost_compat::PromiseOf<R> {};

template <class Promise = void>
struct coroutine_handle;

// The type-erased handle, a bare pointer to the frame. Copies refer to the same frame and none
// owns it: destroy() must run at most once, and every copy dangles afterwards.
template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    coroutine_handle& operator=(nullptr_t) noexcept {
        m_frame = nullptr;
        return *this;
    }
    constexpr void* address() const noexcept { return m_frame; }
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle.m_frame = frame;
        return handle;
    }
    constexpr explicit operator bool() const noexcept { return m_frame != nullptr; }
    // Like resume() and destroy(), this needs a non-null handle to a suspended coroutine.
    bool done() const { return __builtin_coro_done(m_frame); }
    void operator()() const { resume(); }
    void resume() const { __builtin_coro_resume(m_frame); }
    void destroy() const { __builtin_coro_destroy(m_frame); }

protected:
    void* m_frame = nullptr;
};

// Adds no data of its own, so converting to coroutine_handle<> keeps the whole handle.
template <class Promise>
struct coroutine_handle : coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* frame) noexcept {
        coroutine_handle handle;
        handle.m_frame = frame;
        return handle;
    }
    static coroutine_handle from_promise(Promise& promise) noexcept {
        // The last argument picks the direction: true goes from promise to frame, false in
        // promise() from frame to promise. Both must pass the same alignment, as it decides the
        // offset between the two.
        return from_address(__builtin_coro_promise(addressof(promise), alignof(Promise), true));
    }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(m_frame, alignof(Promise), false));
    }
};

// Typed handles convert to the base here, so handles of different promise types can be compared.
constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}
constexpr strong_ordering operator<=>(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() <=> b.address();
}

template <class Promise>
struct hash<coroutine_handle<Promise>> {
    size_t operator()(const coroutine_handle<Promise>& handle) const noexcept {
        return hash<void*>()(handle.address());
    }
};

// A true await_ready makes co_await carry on at once, so await_suspend is never called but must
// still exist.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

// The void await_suspend leaves the coroutine suspended and returns control to whoever called or
// resumed it.
struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

namespace ranges {

// Gives the end iterator when nothing matches. The result points into the range, which must
// outlive it. std::invoke lets the projection be a member pointer as well as a callable.
template <class Range, class T, class Projection = identity>
constexpr auto find(Range&& range, const T& value, Projection projection = {}) {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it) {
        if (std::invoke(projection, *it) == value) {
            break;
        }
    }
    return it;
}

template <class Range, class Predicate, class Projection = identity>
constexpr auto count_if(Range&& range, Predicate predicate, Projection projection = {}) {
    typename iterator_traits<decltype(std::begin(range))>::difference_type count = 0;
    for (auto&& each : range) {
        count += std::invoke(predicate, std::invoke(projection, each)) ? 1 : 0;
    }
    return count;
}

// Stops at the first match; an empty range gives false.
template <class Range, class Predicate, class Projection = identity>
constexpr bool any_of(Range&& range, Predicate predicate, Projection projection = {}) {
    for (auto&& each : range) {
        if (std::invoke(predicate, std::invoke(projection, each))) {
            return true;
        }
    }
    return false;
}

}  // namespace ranges

namespace tumbleroost_compat {
// from_chars in its general format: an optional '-', then a decimal number, "inf" or "nan";
// no leading space or '+', and a hexadecimal prefix reads as the 0 before it, as std says.
template <class T, class Convert>
from_chars_result FromChars(const char* first, const char* last, T& value, Convert convert) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // strtod itself would skip leading spaces and take a '+', so " 5", "+5" and "-+5" are turned
    // away here, as is a lone "-".
    if (digits == last || !(*digits == '.' || (*digits >= '0' && *digits <= '9') ||
                            *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N')) {
        return {first, errc::invalid_argument};
    }
    // For "0x1F" the copy is cut to "0", giving 0 with ptr at the 'x'; otherwise strtod would read
    // 31.
    const bool hexPrefix =
        last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    // The input need not end in a null character, which strtod requires, hence the copy.
    const string text(first, hexPrefix ? digits + 1 : last);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // be mistaken for this call's.
    errno = 0;
    const T parsed = convert(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    // Maps the stop in the copy back to the input: "1.5abc" stops at offset 3, so ptr is at the
    // 'a'.
    const char* ptr = first + (end - text.c_str());
    // value stays untouched, yet ptr is past the number: "1e999" as a double returns first + 5.
    if (errno == ERANGE) {
        return {ptr, errc::result_out_of_range};
    }
    value = parsed;
    return {ptr, errc()};
}
}  // namespace tumbleroost_compat

// strtof rather than a narrowed strtod, so the range check fits float: "1e39" is out of range here
// but fine as a double.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return tumbleroost_compat::FromChars(first, last, value, strtof);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return tumbleroost_compat::FromChars(first, last, value, strtod);
}

}  // namespace std
