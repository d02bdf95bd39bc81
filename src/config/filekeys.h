#pragma once
// The configuration file's eleven sections and 1,300 keys, in the order they are written and read, with
// each key's form and the default the reader takes (and writes back) when a key is missing or empty.
#include "config/schema.h"

namespace zn {

enum class FileForm { Text, Code7, Whole, Lookup, Real };

struct FileDefault {
    enum Kind { Literal, LiteralThenId, DevicePassword } kind;
    QStringView text; // the literal, or the prefix that the row's id follows directly
};

struct ScalarKey {
    QLatin1StringView key;
    Setting setting;
    FileForm form;
    FileDefault def;
};

struct ScalarSection {
    QLatin1StringView name;
    std::span<const ScalarKey> keys;
};

struct TableKey {
    QLatin1StringView word; // the key is this word followed by the row's id
    int field;
    FileForm form;
    FileDefault def;
};

struct TableSection {
    QLatin1StringView name;
    Table table;
    std::span<const TableKey> keys;
};

// "cihaz", "modbus", "telefon", "email", "gsmalarm", "hataalarm", in this order, then the table sections
// "giris", "girisalarm", "modbusalarm", "register", "senaryo".
std::span<const ScalarSection> scalarSections();
std::span<const TableSection> tableSections();

// The default text for a key; password is the configured default device password.
QString defaultText(const FileDefault& d, int rowId, const QString& password);

} // namespace zn
