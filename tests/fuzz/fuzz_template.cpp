// Site templates on arbitrary bytes. Every key the file's reads see is either taken or refused, never both
// and never left out, and every repeated section is refused; a refused template names keys that are in it. A
// template's values can be held: laid over "Yeni" and cut again by all sections, the result is a valid
// template that gives back the same configuration. Reading a template never changes its bytes. What a refusal
// prints (zn580ctl's lines, the window's box) is a few lines, none with a raw control character.
#include "config/defaults.h"
#include "configfile/sitetemplate.h"
#include "ctl/transferjobs.h"
#include "fuzzcheck.h"
#include "text/namefirst.h"
#include "transfer/compare.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool tenPhones = size % 2 == 0;
    const QByteArray copy = bytes;
    const zn::SiteTemplate t = zn::parseTemplate(bytes, {tenPhones});
    FUZZ_CHECK(bytes == copy, {});
    // Each key once, and each repeated section (whose keys the reads never see) once more.
    const zn::IniFile ini(bytes);
    const qsizetype keys = ini.entries().size() + ini.repeatedSections().size();
    FUZZ_CHECK(t.values.size() + t.problems.size() == keys, QByteArray::number(t.values.size()) + " + " +
                                                                QByteArray::number(t.problems.size()) +
                                                                " != " + QByteArray::number(keys));
    for (const zn::TemplateProblem& p : t.problems)
        FUZZ_CHECK(!p.key.isEmpty() || p.line > 0, fuzz::shown(zn::problemLine(p)));
    const QStringList printed =
        zn::ctl::templateProblemLines(QStringLiteral("t.ini"), t) + zn::problemLines(t);
    FUZZ_CHECK(printed.size() <= 2 * (1 + zn::kNamedFirst + 1), QByteArray::number(printed.size()));
    for (const QString& line : printed)
        FUZZ_CHECK(fuzz::printable(line), fuzz::shown(line));

    zn::Configuration laid;
    zn::Yeni(laid, QStringLiteral("5830926"));
    zn::applyTemplate(t, laid);
    // Cut again by the sections the template touched (all of them would make every run a long one).
    QStringList sections;
    for (const zn::TemplateValue& v : t.values)
        if (!sections.contains(v.section.toLower())) sections << v.section.toLower();
    const auto cut = zn::cutTemplate(laid, sections);
    FUZZ_CHECK(cut.has_value(), {});
    const zn::SiteTemplate again = zn::parseTemplate(*cut, {tenPhones});
    if (t.isValid()) {
        FUZZ_CHECK(again.isValid(), fuzz::shown(zn::problemLine(again.problems.front())));
        zn::Configuration back;
        zn::Yeni(back, QStringLiteral("5830926"));
        zn::applyTemplate(again, back);
        const QList<zn::Difference> d = zn::compareConfigurations(laid, back, {tenPhones});
        FUZZ_CHECK(d.isEmpty(), fuzz::shown(zn::differenceLine(d.front())));
    }
    return 0;
}
