#pragma once
// An INI file held in memory under the private-profile rules, keeping every byte it does not change:
// section and key names match case-insensitively (ASCII folding only, whatever the locale); the first
// occurrence of a section or key wins; a read value is the text after the first "=", blanks trimmed, one
// pair of matching quotes removed, at most 2,047 characters; a write replaces the value on its own line,
// adds a missing key at the end of its section and a missing section at the end of the file, with CR LF.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QIODevice;

namespace zn {

class IniFile {
  public:
    static constexpr qsizetype kMaxValueLength = 2047;

    IniFile() { parse({}); } // an empty file: writes may follow at once
    explicit IniFile(const QByteArray& bytes) { parse(bytes); }

    void parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    // The value as read, or an empty array when the section or key is missing.
    QByteArray value(QByteArrayView section, QByteArrayView key) const;
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // The same in Windows-1254 text. setText refuses (returns false) a text the code page cannot carry.
    QString text(QByteArrayView section, QByteArrayView key) const;
    bool setText(QByteArrayView section, QByteArrayView key, const QString& value);

    // The line that holds key in section, counted from 1 as an editor counts them; 0 when there is none.
    int lineOf(QByteArrayView section, QByteArrayView key) const;

    // True once a write has changed the bytes.
    bool isModified() const { return m_modified; }

  private:
    struct Line {
        QByteArray text; // without its line end
        QByteArray eol;  // "\r\n", "\n" or empty for a last line without one
    };
    struct Section {
        Line header; // empty text for the lines before the first section
        QList<Line> lines;
        QHash<QByteArray, qsizetype> keys; // folded key -> first line holding it
    };

    Section* findSection(QByteArrayView section);
    const Section* findSection(QByteArrayView section) const;
    void endLastLine();

    QList<Section> m_sections; // m_sections[0] holds the lines before the first section header
    QHash<QByteArray, qsizetype> m_sectionIndex;
    bool m_modified = false;
};

} // namespace zn
