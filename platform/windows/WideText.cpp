/*
 * Converts text between UTF-8 and UTF-16, with a first call that measures the result and a second
 * that writes it.
 */
#include "platform/windows/WideText.h"

WidePath::WidePath(const std::string& utf8)
{
    const int length = static_cast<int>(utf8.size());
    inline_[0] = L'\0';
    if (length == 0) {
        ok_ = true;
        return;
    }
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (n <= 0) {
        return;
    }
    // Here n leaves out the NUL, so 1023 units still fit inline_ and 1024 go to the heap.
    if (n >= kInline) {
        heap_.resize(static_cast<size_t>(n) + 1);
        text_ = heap_.data();
    }
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, text_, n);
    text_[n] = L'\0';
    ok_ = true;
}

std::string Utf8(const wchar_t* wide)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // Given -1, the count includes the NUL: 1 means empty, 0 a failure.
    if (n <= 1) {
        return std::string();
    }
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}
