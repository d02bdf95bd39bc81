#pragma once
// Site templates: an INI file in the configuration file's sections and keys that holds only some of them
// (the six phones and the e-mail server of a site, say). A template is read whole and judged before any
// of it is used: a key the configuration file does not have, or a value its setting cannot hold, refuses
// the template, and every such key is named. Reading a template never writes into it.
#include "config/configuration.h"
#include "configfile/inifile.h"

#include <QList>
#include <QStringList>

namespace zn {

// One key of a template with its value, converted for its setting or table cell.
struct TemplateValue {
    QString section; // as the file writes it
    QString key;
    int line = 0;
    Setting setting = Setting::None; // or a cell:
    Table table = Table::Count;
    int row = -1; // the row's index
    int field = -1;
    QVariant value; // QString, int or double, as Configuration holds it
};

// A key that refuses the template, and why.
struct TemplateProblem {
    QString section; // empty for a key before the first section
    QString key;
    int line = 0;
    QString reason;
};

struct SiteTemplate {
    QList<TemplateValue> values; // in file order
    QList<TemplateProblem> problems;
    bool isValid() const { return problems.isEmpty(); }
};

struct TemplateOptions {
    // Lookup values of the phone choices: the ten-phone list while on, the six-phone list while off.
    bool tenPhones = true;
};

// Reads a template from the bytes of its file. Its keys are matched as the configuration file's reader
// matches them (section and key names without regard to ASCII case; the first of a repeated key counts).
// An empty value is an empty text for a text setting and refused for any other.
SiteTemplate parseTemplate(const QByteArray& bytes, const TemplateOptions& options = {});

// Reads the template file at path without changing it. Empty text on success, else the error (a missing
// or unreadable file); the template's own problems are in t.problems.
QString readTemplateFile(const QString& path, SiteTemplate& t, const TemplateOptions& options = {});

// Lays a valid template's values over config (the other values stay as they are).
void applyTemplate(const SiteTemplate& t, Configuration& config);

// A problem in one line: "[telefon] tel11, satır 3: bilinmeyen anahtar". The names and the value come from
// the file: their control characters are written escaped ("\x1b"), so the line cannot drive a terminal or
// hide in a box.
QString problemLine(const TemplateProblem& p);

// The first kNamedFirst problems, one line each (problemLine), then "… ve N anahtar daha" for the rest: a
// template of any size is refused in a few lines.
QStringList problemLines(const SiteTemplate& t);

// The sections of the configuration file, in file order: the names a template is cut by.
QStringList templateSections();
// The names among sections that are no section of the configuration file, as cutTemplate matches them
// (without regard to ASCII case only: "ſenaryo" or "K" for a Kelvin sign are no section).
QStringList unknownTemplateSections(const QStringList& sections);

// Cuts a template out of a configuration: every key of the named sections (names as the file writes
// them, without regard to ASCII case), written in the file's form. Returns the template's bytes, or
// nothing and the names that are no section in *unknown.
std::optional<QByteArray> cutTemplate(const Configuration& config, const QStringList& sections,
                                      QStringList* unknown = nullptr);

} // namespace zn
