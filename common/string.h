#pragma once

#include "platform/code_page.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

template <class T>
concept TextLike = std::convertible_to<const T&, std::u16string_view>;

// The text of every module: UTF-16 with an explicit length, always terminated, copied deeply.
// Any number of threads may read one string at once.
class CRyvString {
public:
    CRyvString() = default;
    CRyvString(const char16_t* text) : m_text(text ? text : u"") {}
    CRyvString(const char16_t* text, int count) : m_text(text ? text : u"", text ? count : 0) {}
    CRyvString(std::u16string_view text) : m_text(text) {}
    CRyvString(std::u16string text) : m_text(std::move(text)) {}
    CRyvString(std::string_view bytes, CodePage codePage) : m_text(platform::Decode(bytes, codePage)) {}
    CRyvString(std::span<const uint8_t> bytes, CodePage codePage);
    explicit CRyvString(int value) : CRyvString(FromNumber(value)) {}

    static CRyvString FromUtf8(std::string_view bytes) { return {bytes, CodePage::Utf8}; }
    static CRyvString FromUtf8(std::span<const uint8_t> bytes) { return {bytes, CodePage::Utf8}; }
    static CRyvString FromNumber(int64_t value);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    std::u16string_view View() const { return m_text; }
    operator std::u16string_view() const { return m_text; }
    const char16_t* CStr() const { return m_text.c_str(); }
    auto begin() const { return m_text.begin(); }
    auto end() const { return m_text.end(); }

    // Outside the text, these give an empty string and a zero.
    CRyvString operator[](int index) const { return Substring(index, 1); }
    char16_t At(int index) const { return index >= 0 && index < GetLength() ? m_text[index] : u'\0'; }

    // A count that reaches past the end is cut there.
    CRyvString Substring(int index, int count = INT32_MAX) const;
    // The first `count` units, or one fewer where that would split a surrogate pair.
    CRyvString Left(int count) const;
    // -1 when the pattern does not occur at or after `start`.
    int Find(int start, std::u16string_view pattern) const;
    bool StartsWith(std::u16string_view prefix) const { return m_text.starts_with(prefix); }
    bool EndsWith(std::u16string_view suffix) const { return m_text.ends_with(suffix); }

    // Deletes every occurrence.
    void Remove(std::u16string_view pattern);
    // Replaces every occurrence; what was put in is not searched again.
    void Replace(std::u16string_view pattern, std::u16string_view replacement);
    void ToLower();
    [[nodiscard]] CRyvString Lowered() const;

    std::string GetBuffer(CodePage codePage) const { return platform::Encode(m_text, codePage); }
    std::string ToUtf8() const { return GetBuffer(CodePage::Utf8); }

    // The decimal number that the text begins with, after blanks and a sign; 0 without one. It stops at 0xFFFFFFFF.
    uint32_t Uint() const;

    // The member form takes each unit as one byte.
    CRyvString GetBase64EncodedString() const;
    static CRyvString GetBase64EncodedString(std::span<const uint8_t> bytes);
    // The decoded bytes, read in the system's code page; empty when this is not Base64.
    CRyvString GetBase64DecodedString() const;

    CRyvString& operator+=(std::u16string_view other)
    {
        m_text += other;
        return *this;
    }
    CRyvString& operator+=(char16_t unit)
    {
        m_text += unit;
        return *this;
    }
    friend CRyvString operator+(CRyvString left, std::u16string_view right) { return std::move(left += right); }
    friend CRyvString operator+(CRyvString left, char16_t right) { return std::move(left += right); }

    // Ordinal: unit by unit, and the shorter first.
    bool operator==(const CRyvString&) const = default;
    std::strong_ordering operator<=>(const CRyvString&) const = default;
    template <TextLike T>
    bool operator==(const T& other) const
    {
        return View() == std::u16string_view(other);
    }
    template <TextLike T>
    std::strong_ordering operator<=>(const T& other) const
    {
        return View() <=> std::u16string_view(other);
    }

private:
    std::u16string m_text;
};

template <>
struct std::hash<CRyvString> : std::hash<std::u16string_view> {
};
