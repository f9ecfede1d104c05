#pragma once

// Text between Lumivex's UTF-8 and the UTF-16 of the wide Win32 calls, the
// only ones that take every file name (the ANSI ones know only their code
// page); and a handle that closes itself.

#include "platform/windows/WindowsHeaders.h"

#include <string>
#include <vector>

// A UTF-8 path as the NUL-terminated UTF-16 the wide calls take; Ok() is
// false when it is not valid UTF-8 (no Windows name is). Paths of up to
// 1023 UTF-16 units are converted on the stack, so that a file's stamp, taken
// every few frames, allocates nothing.
class WidePath {
public:
    explicit WidePath(const std::string& utf8);
    WidePath(const WidePath&) = delete;
    WidePath& operator=(const WidePath&) = delete;
    bool Ok() const { return ok_; }
    const wchar_t* Get() const { return text_; }

private:
    static constexpr int kInline = 1024;
    wchar_t inline_[kInline];
    std::vector<wchar_t> heap_;
    wchar_t* text_ = inline_;
    bool ok_ = false;
};

// The UTF-8 of the NUL-terminated `wide`; "" when it is empty.
std::string Utf8(const wchar_t* wide);

// A handle that closes itself.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Ok() const { return h != INVALID_HANDLE_VALUE; }
};

// Every share mode: an editor that has the file open for writing, or is
// about to rename a new file over it, is never in the way of a look or a read.
const DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
