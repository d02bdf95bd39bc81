// What a user types or pastes into the editors and the grid cells, taken through the conversions the widgets
// use (the editor's maximum length, the Windows-1254 validator, Configuration::setText and setCell, the
// number parsers), then saved and opened again: the file gives back exactly what was accepted, up to what
// the INI form itself cannot carry (blanks at a value's ends and one pair of enclosing quotes go, an empty
// text comes back as the key's default, reals keep 15 significant digits). A text with a line break is
// never accepted.
//
// The input is a list of edits. Each starts with a byte choosing the target (a setting or a cell) and how
// the text is made: Windows-1254 bytes, raw UTF-16 units (most of them outside the code page), or lines of
// Windows-1254 text joined by line breaks as a paste of several lines gives them.
#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/values.h"
#include "configfile/configfile.h"
#include "fuzzcheck.h"
#include "roundtrip.h"
#include "text/cp1254.h"

#include <cstdint>
#include <limits>

namespace {

using fuzz::fresh;
using fuzz::kPassword;

class Input {
  public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return empty() ? 0 : m_data[m_pos++]; }
    QByteArray bytes(size_t n) {
        n = std::min(n, m_size - m_pos);
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return out;
    }
    qint64 number() {
        qint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        // Mostly small numbers and the ones about the 16- and 32-bit limits, sometimes anything.
        switch (byte() % 4) {
        case 0:
            return v % 1000;
        case 1:
            return (v % 8) + (v & 8 ? 32767 : -32768) - 4;
        case 2:
            return (v % 8) +
                   (v & 8 ? std::numeric_limits<qint32>::max() : std::numeric_limits<qint32>::min()) - 4;
        default:
            return v;
        }
    }

    // A text as a user types or pastes it.
    QString text() {
        const uint8_t how = byte();
        const size_t length = byte() % 48;
        switch (how % 3) {
        case 0:
            return cp1254::decode(bytes(length));
        case 1: {
            const QByteArray raw = bytes(2 * length);
            QString out;
            for (qsizetype i = 0; i + 1 < raw.size(); i += 2)
                out += QChar(char16_t(uchar(raw[i]) | uchar(raw[i + 1]) << 8));
            return out;
        }
        default: {
            static const char* const kBreaks[] = {"\r\n", "\n", "\r", "\r\r\n"};
            QString out = cp1254::decode(bytes(length));
            const int lines = byte() % 4;
            for (int i = 0; i < lines; ++i)
                out += QLatin1StringView(kBreaks[byte() % 4]) + cp1254::decode(bytes(byte() % 24));
            return out;
        }
        }
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool hasLineBreak(QStringView t) {
    return t.contains(u'\r') || t.contains(u'\n');
}

// Blanks at the ends of a value as the file reader sees them.
bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\v' || u == '\f' || u == 0x1A;
}

// What opening the file gives for a text that was saved.
QString textAfterFile(const QString& text, const zn::FileDefault& def, int rowId) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    QString v = text.mid(b, e - b);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.isEmpty() ? zn::defaultText(def, rowId, kPassword) : v;
}

// A setting's editor: a line editor with its maximum length and the validator, a password mask of digits,
// a spin box, or a lookup list.
void editSetting(zn::Configuration& c, Input& in) {
    const auto all = zn::settings();
    const zn::SettingDef& def = all[in.byte() % all.size()];
    switch (def.kind) {
    case zn::Kind::Text: {
        const QString typed = in.text().left(def.maxLength);
        const QVariant before = c.value(def.id);
        const bool accepted = c.setText(def.id, typed);
        FUZZ_CHECK(accepted == zn::Configuration::acceptsText(typed), fuzz::shown(typed));
        FUZZ_CHECK(!accepted || !hasLineBreak(typed), fuzz::shown(typed));
        FUZZ_CHECK(accepted ? c.value(def.id) == typed : c.value(def.id) == before, fuzz::shown(typed));
        return;
    }
    case zn::Kind::Code7: {
        QString digits;
        for (QChar ch : in.text())
            if (ch >= u'0' && ch <= u'9' && digits.size() < 7) digits += ch;
        FUZZ_CHECK(c.setText(def.id, digits), digits.toUtf8());
        return;
    }
    case zn::Kind::Integer:
    case zn::Kind::Lookup: {
        // Typed as text, or a number from anywhere (a unit's value beyond the editor's range is kept).
        if (in.byte() & 1) {
            if (const auto v = zn::parseInteger(in.text())) c.setInteger(def.id, *v);
        } else {
            c.setInteger(def.id, qint32(in.number()));
        }
        return;
    }
    case zn::Kind::Real:
        return;
    }
}

// A grid cell: a line editor of 16 characters with the validator, a real typed with "." or ",", or a
// number for a 16- or 32-bit field (refused beyond the field's range).
void editCell(zn::Configuration& c, Input& in) {
    static const zn::Table kTables[] = {zn::Table::tinputs, zn::Table::tregister, zn::Table::tgalarm,
                                        zn::Table::tmalarm, zn::Table::tsenaryo};
    const zn::Table t = kTables[in.byte() % 5];
    const zn::TableDef& def = zn::table(t);
    if (c.rowCount(t) == 0 || def.fields.size() < 2) return;
    const int row = in.byte() % c.rowCount(t);
    const int field = 1 + in.byte() % (def.fields.size() - 1); // the id is never edited
    const zn::FieldDef& f = def.fields[field];
    const QVariant before = c.cell(t, row, field);
    switch (f.type) {
    case zn::FieldType::Text16: {
        const QString typed = in.text().left(zn::kTableTextLength);
        const QString error = c.setCell(t, row, field, typed);
        FUZZ_CHECK(error.isEmpty() == zn::Configuration::acceptsText(typed), fuzz::shown(typed));
        FUZZ_CHECK(error.isEmpty() ? c.cell(t, row, field) == typed : c.cell(t, row, field) == before,
                   fuzz::shown(typed));
        return;
    }
    case zn::FieldType::Real: {
        const QString typed = in.text();
        if (const auto d = zn::parseReal(typed.trimmed(), zn::DecimalSeparator::PointOrComma))
            FUZZ_CHECK(c.setCell(t, row, field, *d).isEmpty(), fuzz::shown(typed));
        return;
    }
    case zn::FieldType::Int16:
    case zn::FieldType::Int32: {
        const qint64 n = in.number();
        const bool fits = f.type == zn::FieldType::Int16 ? n >= -32768 && n <= 32767
                                                         : n >= std::numeric_limits<qint32>::min() &&
                                                               n <= std::numeric_limits<qint32>::max();
        const QString error = c.setCell(t, row, field, QVariant(qlonglong(n)));
        FUZZ_CHECK(error.isEmpty() == fits, QByteArray::number(n) + ": " + error.toUtf8());
        FUZZ_CHECK(fits ? c.cell(t, row, field).toLongLong() == n : c.cell(t, row, field) == before,
                   QByteArray::number(n));
        return;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const QChar separator = in.byte() & 1 ? u',' : u'.';
    zn::Configuration accepted = fresh();
    for (int edits = 0; !in.empty() && edits < 64; ++edits) {
        if (in.byte() & 1)
            editSetting(accepted, in);
        else
            editCell(accepted, in);
    }

    // "Kaydet" into a new file, then "Aç" of its bytes.
    zn::IniFile saved;
    FUZZ_CHECK(zn::writeConfiguration(accepted, saved, separator), {});
    zn::IniFile file(saved.toBytes());
    zn::Configuration opened = fresh();
    const QString error = zn::readConfiguration(file, opened, kPassword).error();
    FUZZ_CHECK(error.isEmpty(), error.toUtf8());

    fuzz::checkRoundTrip(accepted, opened, {}, fuzz::Whole::SameNumber, textAfterFile);
    return 0;
}
