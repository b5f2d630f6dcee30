#pragma once

#include "common/array.h"
#include "common/bytes.h"
#include "common/string.h"

#include <optional>

class CNamedFieldList;

// A name and a value: the one record of the settings file, of its sections and of the lists nested in them.
// Stored as an 8-bit name length, the UTF-8 name, a 32-bit little-endian value length and the value. The reader
// knows the type: numbers are little-endian and texts UTF-8.
class CNamedField {
public:
    static constexpr size_t kLongestName = 255;

    CNamedField() = default;
    explicit CNamedField(CRyvString name, ByteSpan value = {}) : m_name(std::move(name)), m_value(ToBytes(value)) {}

    static CNamedField Int8(CRyvString name, uint8_t value);
    static CNamedField Int16(CRyvString name, uint16_t value);
    static CNamedField Int32(CRyvString name, uint32_t value);
    static CNamedField String(CRyvString name, const CRyvString& value);

    // One record as it is stored: its name read, and its value left in the bytes that it came from.
    struct Record {
        CRyvString name;
        ByteSpan value;
        // A name of other bytes is read with replacement characters, and would be saved changed: it is damage.
        bool nameIsUtf8 = false;
    };
    // Nothing when no whole record is left.
    static std::optional<Record> Parse(ByteReader& in);
    // False, with nothing written, when the name is too long for the format.
    bool Write(ByteWriter& out) const;

    const CRyvString& GetName() const { return m_name; }
    const Bytes& GetData() const { return m_value; }
    CRyvString GetString() const { return CRyvString::FromUtf8(m_value); }
    // 0 when the value is too short.
    uint8_t GetInt8() const { return ByteReader(m_value).U8(); }
    uint16_t GetInt16() const { return ByteReader(m_value).U16LE(); }
    uint32_t GetInt32() const { return ByteReader(m_value).U32LE(); }

    void SetData(ByteSpan value) { m_value = ToBytes(value); }

    bool operator==(const CNamedField&) const = default;

private:
    CRyvString m_name;
    Bytes m_value;
};

// Named fields in a row; a name may repeat. Stored as one record after another.
class CNamedFieldList {
public:
    CNamedFieldList() = default;
    CNamedFieldList(std::initializer_list<CNamedField> fields) : m_fields(fields) {}

    // Appends the records, and gives false for damage: reading stops at a record that is not whole, keeping those
    // before it, and a field whose name is not UTF-8 is left out.
    bool Parse(ByteSpan bytes);
    Bytes Serialize() const;

    void Add(CNamedField field) { m_fields.Add(std::move(field)); }
    // Replaces the value of the first of that name, or appends a field.
    void Set(std::u16string_view name, ByteSpan value);
    // Removes the first of that name and gives it.
    std::optional<CNamedField> Take(std::u16string_view name);
    // The first of that name, or null.
    const CNamedField* Find(std::u16string_view name) const;

    int GetCount() const { return m_fields.GetCount(); }
    const CNamedField& GetAt(int index) const { return m_fields[index]; }
    auto begin() const { return m_fields.begin(); }
    auto end() const { return m_fields.end(); }

private:
    CRyvArray<CNamedField> m_fields;
};
