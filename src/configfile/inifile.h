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
//
// The file's text is held once, as it is, with a folded copy that names are matched in; only sections
// that can be found (the first of each name) and the lines that hold their keys are indexed, and what a
// write changes or adds is kept beside the text. So memory grows with the file's bytes and its keys, not
// with its lines: a file of millions of blank lines or of 200,000 one-key sections stays a few times its
// own size.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class QIODevice;

namespace zn {

class IniFile {
  public:
    static constexpr qsizetype kMaxValueLength = 2047;

    enum class Encoding { Windows1254, Utf8, Utf16LE, Utf16BE };

    // What reading the file's bytes loses or changes without a word from the rules themselves, for the
    // callers that tell the user.
    struct ReadingNotes {
        static constexpr int kNulLinesKept = 5;
        QList<int> nulLines;          // the first lines (from 1) that hold a NUL byte
        int nulLineCount = 0;         // how many lines hold one
        bool utf8WithoutMark = false; // no byte-order mark, but the bytes are UTF-8 beyond ASCII
        bool crOnly = false;          // lines end in CR alone: the whole file is one line
    };

    IniFile() { parse({}); } // an empty file: writes may follow at once
    explicit IniFile(const QByteArray& bytes) { parse(bytes); }

    void parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    // The encoding of the file, told by its byte-order mark.
    Encoding encoding() const { return m_encoding; }
    const ReadingNotes& readingNotes() const { return m_notes; }

    // Names and values are Windows-1254 bytes whatever the file's encoding.
    // The value as read, or an empty array when the section or key is missing. *cut (when given) tells
    // whether the value was longer than kMaxValueLength and was cut to it.
    QByteArray value(QByteArrayView section, QByteArrayView key, bool* cut = nullptr) const;
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    // The same in Windows-1254 text. setText refuses (returns false) a text the code page cannot carry, and
    // one with a line break, which a value's one line cannot hold.
    QString text(QByteArrayView section, QByteArrayView key, bool* cut = nullptr) const;
    bool setText(QByteArrayView section, QByteArrayView key, const QString& value);

    // The line that holds key in section, counted from 1 as an editor counts them; 0 when there is none.
    int lineOf(QByteArrayView section, QByteArrayView key) const;
    // The same in the file as it was read, before any write: 0 for a key that a write added.
    int lineAsRead(QByteArrayView section, QByteArrayView key) const;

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
    // The headers of sections whose name an earlier header already gave (the reads never look into them),
    // in file order: the name as that header writes it and its line; key empty.
    QList<Entry> repeatedSections() const;

    // True once a write has changed the bytes.
    bool isModified() const { return m_modified; }

  private:
    struct Span {
        quint32 start = 0; // in m_text
        quint32 size = 0;  // without the line end
    };
    // Twelve bytes a section: a file of one-line sections holds hundreds of thousands of them.
    struct Section {
        quint32 insertAt = 0;   // where added keys go: after the last line that is not blank
        quint32 insertLine = 0; // the line (from 0) that starts there
        qint32 headerOwn = -1;  // an added section's header line, in m_own
    };
    struct KeyName {
        qint32 section;
        QByteArrayView name; // folded, in m_folded or m_ownNames
        friend bool operator==(const KeyName& a, const KeyName& b) {
            return a.section == b.section && a.name == b.name;
        }
        friend size_t qHash(const KeyName& k, size_t seed) { return qHashMulti(seed, k.section, k.name); }
    };
    struct KeyLine {
        Span line;           // the file's own line; size 0 and addedAt >= 0 for an added one
        quint32 number = 0;  // its line (from 0) in the file as read
        qint32 own = -1;     // the line's text in m_own once written
        qint32 addedAt = -1; // its place among its section's added lines
    };

    qint32 findSection(QByteArrayView folded) const;
    const KeyLine* findKey(qint32 section, QByteArrayView folded) const;
    QByteArrayView lineText(const KeyLine& k) const;
    QByteArrayView keep(QByteArray folded); // stores an added name, returns a stable view of it
    qint32 own(QByteArray line);
    int addedBefore(qint32 section) const;
    qsizetype addedIn(qint32 section) const { return m_added.value(section).size(); }
    // Windows-1254 bytes in the encoding the lines are held in, and back.
    QByteArray held(QByteArrayView bytes) const;
    QByteArray windows1254(QByteArrayView bytes) const;
    QByteArray heldBytes() const; // the lines as held, with every write, joined

    QByteArray m_text;       // the lines as read
    QByteArray m_folded;     // m_text with ASCII capitals folded: the names of the index are views into it
    QList<QByteArray> m_own; // lines written: changed values, added keys and section headers
    QList<QByteArray> m_ownNames; // folded names that writes added
    QList<Section> m_sections;    // [0]: the lines before the first header; then the findable sections
    QHash<qint32, QList<qint32>> m_added; // section -> the key lines writes added to it, in m_own
    qint32 m_firstAdded = 0;              // the first section added by a write (no header in m_text)
    QHash<QByteArrayView, qint32> m_sectionIndex;
    QHash<KeyName, KeyLine> m_keys;
    QMap<quint32, QPair<quint32, qint32>> m_replaced; // line start -> (line size, text in m_own)
    quint32 m_lineCount = 0;
    bool m_modified = false;
    ReadingNotes m_notes;
    // Lines are held as the file has them, except UTF-16, which is held as UTF-8 (ASCII-compatible, so
    // the rules apply unchanged) and given back as read while nothing changes.
    Encoding m_encoding = Encoding::Windows1254;
    QByteArray m_original;
};

} // namespace zn
