// The one place that names the standard coroutine library. libstdc++ and recent libc++ have
// <coroutine>; libc++ 13 (the browser toolchain) has only <experimental/coroutine>. Everything
// in engine/async uses the names below. No symmetric transfer: schedulers resume coroutines.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "engine/async needs <coroutine> or <experimental/coroutine>"
#endif
