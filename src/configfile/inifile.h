#pragma once
// An INI file held in memory under the private-profile rules, keeping every byte it does not change:
// section and key names match case-insensitively (ASCII folding only, whatever the locale); the first
// occurrence of a section or key wins; a read value is the text after the first "=", blanks trimmed, one
// pair of matching quotes removed, at most 2,047 characters; a write replaces the value on its own line,
// adds a missing key at the end of its section and a missing section at the end of the file, with CR LF.
// A file that starts with a byte-order mark is read as the Windows profile functions read it: UTF-8 or
// UTF-16 (either byte order), its values given in Windows-1254 like any other file's (a character the code
// page lacks reads as "?"), and written back in its own encoding behind its mark. Any other file is
// Windows-1254.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QIODevice;

namespace zn {

class IniFile {
  public:
    static constexpr qsizetype kMaxValueLength = 2047;

    enum class Encoding { Windows1254, Utf8, Utf16LE, Utf16BE };

    IniFile() { parse({}); } // an empty file: writes may follow at once
    explicit IniFile(const QByteArray& bytes) { parse(bytes); }

    void parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    // The encoding of the file, told by its byte-order mark.
    Encoding encoding() const { return m_encoding; }

    // Names and values are Windows-1254 bytes whatever the file's encoding.
    // The value as read, or an empty array when the section or key is missing.
    QByteArray value(QByteArrayView section, QByteArrayView key) const;
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // The same in Windows-1254 text. setText refuses (returns false) a text the code page cannot carry.
    QString text(QByteArrayView section, QByteArrayView key) const;
    bool setText(QByteArrayView section, QByteArrayView key, const QString& value);

    // The line that holds key in section, counted from 1 as an editor counts them; 0 when there is none.
    int lineOf(QByteArrayView section, QByteArrayView key) const;

    // A key as the reads see it: its section's and its own name as the file writes them (Windows-1254
    // bytes, blanks trimmed) and its line, counted from 1.
    struct Entry {
        QByteArray section; // empty for a key before the first section, which no read ever sees
        QByteArray key;
        int line;
    };
    // Every key in file order: the first section of each name and the first line of each key, as the reads
    // find them; then the keys that stand before the first section. Lines that start with ";" or "#" are
    // comments here.
    QList<Entry> entries() const;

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
    // Windows-1254 bytes in the encoding the lines are held in, and back.
    QByteArray held(QByteArrayView bytes) const;
    QByteArray windows1254(QByteArrayView bytes) const;
    QByteArray heldBytes() const; // the lines as held, joined

    QList<Section> m_sections; // m_sections[0] holds the lines before the first section header
    QHash<QByteArray, qsizetype> m_sectionIndex;
    bool m_modified = false;
    // Lines are held as the file has them, except UTF-16, which is held as UTF-8 (ASCII-compatible, so
    // the rules apply unchanged) and given back as read while nothing changes.
    Encoding m_encoding = Encoding::Windows1254;
    QByteArray m_original;
};

} // namespace zn
