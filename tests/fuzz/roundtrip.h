#pragma once
// What the file fuzz targets share: a configuration as "Yeni" makes it, and every key of the file compared
// between a configuration that was saved and the one opening the saved bytes gave, up to what the INI form
// cannot carry (the caller says what opening gives for a saved text; reals keep 15 significant digits).
#include "config/configuration.h"
#include "config/defaults.h"
#include "config/filekeys.h"
#include "config/values.h"
#include "fuzzcheck.h"

#include <QVariant>

namespace fuzz {

// The device password a new configuration and the file's empty password keys take.
inline const QString kPassword(zn::kFactoryDevicePassword);

inline zn::Configuration fresh() {
    zn::Configuration c;
    zn::Yeni(c, kPassword);
    return c;
}

inline QByteArray bytesOf(QLatin1StringView s) {
    return QByteArray(s.data(), s.size());
}

// How whole numbers and lookups must come back: as the same value of the same type, or as the same number
// (where the saved side holds what an editor produced, whose type the file need not keep).
enum class Whole { SameValue, SameNumber };

// textAfterFile(text, def, rowId) gives what opening the file yields for a text that was saved.
template <typename TextAfterFile>
void checkRoundTrip(const zn::Configuration& saved, const zn::Configuration& opened, const QByteArray& how,
                    Whole whole, TextAfterFile textAfterFile) {
    const auto same = [&](const QVariant& before, const QVariant& after, zn::FileForm form,
                          const zn::FileDefault& def, int rowId, const QByteArray& where) {
        switch (form) {
        case zn::FileForm::Text:
        case zn::FileForm::Code7: {
            const QString expected = textAfterFile(before.toString(), def, rowId);
            FUZZ_CHECK(after.toString() == expected,
                       where + ": " + shown(before.toString()) + " came back as " + shown(after.toString()));
            return;
        }
        case zn::FileForm::Whole:
        case zn::FileForm::Lookup:
            FUZZ_CHECK(
                whole == Whole::SameValue ? after == before : after.toLongLong() == before.toLongLong(),
                where + ": " + before.toString().toUtf8() + " came back as " + after.toString().toUtf8());
            return;
        case zn::FileForm::Real: {
            const QString a = zn::formatReal(before.toDouble(), u'.'),
                          b = zn::formatReal(after.toDouble(), u'.');
            FUZZ_CHECK(a == b, where + ": " + a.toUtf8() + " came back as " + b.toUtf8());
            return;
        }
        }
    };
    const QByteArray prefix = how.isEmpty() ? QByteArray() : how + ' ';
    for (const zn::ScalarSection& s : zn::scalarSections())
        for (const zn::ScalarKey& k : s.keys)
            same(saved.value(k.setting), opened.value(k.setting), k.form, k.def, 0,
                 prefix + "[" + bytesOf(s.name) + "] " + bytesOf(k.key));
    for (const zn::TableSection& s : zn::tableSections())
        for (int row = 0; row < saved.rowCount(s.table); ++row)
            for (const zn::TableKey& k : s.keys) {
                const int id = saved.rowId(s.table, row);
                same(saved.cell(s.table, row, k.field), opened.cell(s.table, row, k.field), k.form, k.def, id,
                     prefix + "[" + bytesOf(s.name) + "] " + bytesOf(k.word) + QByteArray::number(id));
            }
}

} // namespace fuzz
