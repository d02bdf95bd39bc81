#include "configfile/inifile.h"

#include "text/cp1254.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace zn {
namespace {

// Blanks as the private-profile functions see them, including the old end-of-file mark 0x1A.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A;
}

QByteArrayView trimmed(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b);
}

// ASCII folding only: a Turkish locale must not change how "I" and "i" match.
QByteArray folded(QByteArrayView name) {
    QByteArray out(trimmed(name).toByteArray());
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The name of a section header line, or nothing.
std::optional<QByteArrayView> headerName(QByteArrayView line) {
    const QByteArrayView t = trimmed(line);
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.lastIndexOf(']');
    if (close < 1) return std::nullopt;
    return t.sliced(1, close - 1);
}

// The key of a value line (the text before the first "="), or nothing.
std::optional<QByteArrayView> keyName(QByteArrayView line) {
    const qsizetype eq = line.indexOf('=');
    if (eq < 0) return std::nullopt;
    return line.first(eq);
}

const QByteArray kCrLf("\r\n");
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

} // namespace

void IniFile::parse(const QByteArray& raw) {
    m_sections.clear();
    m_sectionIndex.clear();
    m_sections.append(Section{});
    m_modified = false;
    m_original.clear();
    m_encoding = Encoding::Windows1254;
    QByteArray bytes = raw;
    if (raw.startsWith(kUtf8Mark)) {
        m_encoding = Encoding::Utf8;
        bytes = raw.sliced(kUtf8Mark.size());
    } else if (raw.startsWith(kUtf16LEMark) || raw.startsWith(kUtf16BEMark)) {
        m_encoding = raw.startsWith(kUtf16LEMark) ? Encoding::Utf16LE : Encoding::Utf16BE;
        m_original = raw;
        // A second mark is text, not a mark; bytes that are no UTF-16 read as U+FFFD.
        QStringDecoder decode(m_encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE,
                              QStringConverter::Flag::ConvertInitialBom);
        bytes = QString(decode(raw.sliced(2))).toUtf8();
    }
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        Line line;
        if (nl < 0) {
            line.text = bytes.sliced(pos);
            pos = bytes.size();
        } else {
            const bool cr = nl > pos && bytes[nl - 1] == '\r';
            line.text = bytes.sliced(pos, nl - pos - (cr ? 1 : 0));
            line.eol = cr ? kCrLf : QByteArray("\n");
            pos = nl + 1;
        }
        if (const auto name = headerName(line.text)) {
            Section s;
            s.header = line;
            m_sections.append(s);
            continue;
        }
        Section& s = m_sections.last();
        if (const auto key = keyName(line.text); key && m_sections.size() > 1) {
            const QByteArray k = folded(*key);
            if (!s.keys.contains(k)) s.keys.insert(k, s.lines.size());
        }
        s.lines.append(line);
    }
    // The first section of a name is the one that counts.
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        const QByteArray k = folded(*headerName(m_sections[i].header.text));
        if (!m_sectionIndex.contains(k)) m_sectionIndex.insert(k, i);
    }
}

QByteArray IniFile::toBytes() const {
    if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE) {
        if (!m_modified) return m_original;
        const bool le = m_encoding == Encoding::Utf16LE;
        QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return (le ? kUtf16LEMark : kUtf16BEMark) + QByteArray(encode(QString::fromUtf8(heldBytes())));
    }
    return m_encoding == Encoding::Utf8 ? kUtf8Mark + heldBytes() : heldBytes();
}

QByteArray IniFile::heldBytes() const {
    QByteArray out;
    for (const Section& s : m_sections) {
        out += s.header.text;
        out += s.header.eol;
        for (const Line& l : s.lines) {
            out += l.text;
            out += l.eol;
        }
    }
    return out;
}

IniFile::Section* IniFile::findSection(QByteArrayView section) {
    const auto it = m_sectionIndex.constFind(folded(section));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

const IniFile::Section* IniFile::findSection(QByteArrayView section) const {
    return const_cast<IniFile*>(this)->findSection(section);
}

QByteArray IniFile::held(QByteArrayView bytes) const {
    if (m_encoding == Encoding::Windows1254) return bytes.toByteArray();
    return cp1254::decode(bytes).toUtf8();
}

QByteArray IniFile::windows1254(QByteArrayView bytes) const {
    if (m_encoding == Encoding::Windows1254) return bytes.toByteArray();
    const QString text = QString::fromUtf8(bytes);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One "?" for a character the code page lacks, also when it takes two UTF-16 units.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out += cp1254::canEncode(text[i]) ? text[i] : QChar(u'?');
    }
    return cp1254::encode(out).value_or(QByteArray());
}

QByteArray IniFile::value(QByteArrayView sectionName, QByteArrayView keyName) const {
    const Section* s = findSection(held(sectionName));
    if (!s) return {};
    const auto it = s->keys.constFind(folded(held(keyName)));
    if (it == s->keys.constEnd()) return {};
    const QByteArray& line = s->lines[*it].text;
    QByteArrayView v = trimmed(QByteArrayView(line).sliced(line.indexOf('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    // At most 2,047 characters of the code page, whatever the file's encoding.
    return windows1254(v).left(kMaxValueLength);
}

// Only the file's very last line can lack a line end; it gets one before anything is added after it.
void IniFile::endLastLine() {
    Section& s = m_sections.last();
    if (s.lines.isEmpty() && m_sections.size() == 1) return; // an empty file
    Line& last = s.lines.isEmpty() ? s.header : s.lines.last();
    if (last.eol.isEmpty()) last.eol = kCrLf;
}

void IniFile::setValue(QByteArrayView sectionName, QByteArrayView keyName, QByteArrayView valueText) {
    const QByteArray section = held(sectionName), key = held(keyName), text = held(valueText);
    Section* s = findSection(section);
    if (!s) {
        endLastLine();
        Section added;
        added.header = Line{'[' + section + ']', kCrLf};
        m_sections.append(added);
        m_sectionIndex.insert(folded(section), m_sections.size() - 1);
        s = &m_sections.last();
    }
    const QByteArray k = folded(key);
    if (const auto it = s->keys.constFind(k); it != s->keys.constEnd()) {
        QByteArray& line = s->lines[*it].text;
        const QByteArray replaced = line.left(line.indexOf('=') + 1) + text;
        if (replaced != line) {
            line = replaced;
            m_modified = true;
        }
        return;
    }
    // After the section's last line that is not blank, so blank lines before the next section stay there.
    qsizetype at = s->lines.size();
    while (at > 0 && trimmed(s->lines[at - 1].text).isEmpty())
        --at;
    if (at == s->lines.size() && s == &m_sections.last()) endLastLine();
    s->lines.insert(at, Line{key + '=' + text, kCrLf});
    s->keys.insert(k, at); // only blank lines, never keys, moved down
    m_modified = true;
}

int IniFile::lineOf(QByteArrayView section, QByteArrayView key) const {
    const Section* s = findSection(held(section));
    if (!s) return 0;
    const auto it = s->keys.constFind(folded(held(key)));
    if (it == s->keys.constEnd()) return 0;
    qsizetype line = 0;
    for (const Section& before : m_sections) {
        if (&before == s) break;
        line += (&before == &m_sections.front() ? 0 : 1) + before.lines.size();
    }
    return int(line + 1 + *it + 1); // the header line, then the key's line within the section
}

QList<IniFile::Entry> IniFile::entries() const {
    QList<Entry> out, beforeFirst;
    qsizetype line = 0; // lines before the section's header
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        const bool header = i > 0;
        const QByteArray name = header ? trimmed(*headerName(s.header.text)).toByteArray() : QByteArray();
        const bool counts = !header || m_sectionIndex.value(folded(name)) == i;
        for (qsizetype l = 0; counts && l < s.lines.size(); ++l) {
            const auto key = keyName(s.lines[l].text);
            if (!key) continue;
            const QByteArrayView k = trimmed(*key);
            if (k.startsWith(';') || k.startsWith('#') || trimmed(s.lines[l].text).startsWith(';')) continue;
            const int at = int(line + (header ? 1 : 0) + l + 1);
            if (!header) {
                beforeFirst.append({{}, windows1254(k), at});
                continue;
            }
            if (s.keys.value(folded(k), -1) != l) continue; // a later line of a key the reads never see
            out.append({windows1254(name), windows1254(k), at});
        }
        line += (header ? 1 : 0) + s.lines.size();
    }
    return out + beforeFirst;
}

QString IniFile::text(QByteArrayView section, QByteArrayView key) const {
    return cp1254::decode(value(section, key));
}

bool IniFile::setText(QByteArrayView section, QByteArrayView key, const QString& text) {
    const auto bytes = cp1254::encode(text);
    if (!bytes) return false;
    setValue(section, key, *bytes);
    return true;
}

} // namespace zn
