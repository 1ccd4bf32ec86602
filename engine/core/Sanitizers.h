#pragma once
// Which sanitizer the build runs under (GCC says so by a macro, clang by a feature test):
//   NW_ASAN       AddressSanitizer (its fake stacks need telling when a routine switches stacks)
//   NW_SANITIZED  AddressSanitizer or ThreadSanitizer: their allocators replace the C library's,
//                 and their checks run at the usual exit

#if defined(__SANITIZE_ADDRESS__)
#define NW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NW_ASAN 1
#endif
#endif

#if defined(NW_ASAN) || defined(__SANITIZE_THREAD__)
#define NW_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define NW_SANITIZED 1
#endif
#endif
