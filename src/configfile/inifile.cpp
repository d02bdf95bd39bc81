#include "configfile/inifile.h"

#include "text/cp1254.h"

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

} // namespace

void IniFile::parse(const QByteArray& bytes) {
    m_sections.clear();
    m_sectionIndex.clear();
    m_sections.append(Section{});
    m_modified = false;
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

QByteArray IniFile::value(QByteArrayView section, QByteArrayView key) const {
    const Section* s = findSection(section);
    if (!s) return {};
    const auto it = s->keys.constFind(folded(key));
    if (it == s->keys.constEnd()) return {};
    const QByteArray& line = s->lines[*it].text;
    QByteArrayView v = trimmed(QByteArrayView(line).sliced(line.indexOf('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.first(std::min(v.size(), kMaxValueLength)).toByteArray();
}

// Only the file's very last line can lack a line end; it gets one before anything is added after it.
void IniFile::endLastLine() {
    Section& s = m_sections.last();
    if (s.lines.isEmpty() && m_sections.size() == 1) return; // an empty file
    Line& last = s.lines.isEmpty() ? s.header : s.lines.last();
    if (last.eol.isEmpty()) last.eol = kCrLf;
}

void IniFile::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    Section* s = findSection(section);
    if (!s) {
        endLastLine();
        Section added;
        added.header = Line{'[' + section.toByteArray() + ']', kCrLf};
        m_sections.append(added);
        m_sectionIndex.insert(folded(section), m_sections.size() - 1);
        s = &m_sections.last();
    }
    const QByteArray k = folded(key);
    if (const auto it = s->keys.constFind(k); it != s->keys.constEnd()) {
        QByteArray& line = s->lines[*it].text;
        const QByteArray replaced = line.left(line.indexOf('=') + 1) + value.toByteArray();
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
    s->lines.insert(at, Line{key.toByteArray() + '=' + value.toByteArray(), kCrLf});
    s->keys.insert(k, at); // only blank lines, never keys, moved down
    m_modified = true;
}

int IniFile::lineOf(QByteArrayView section, QByteArrayView key) const {
    const Section* s = findSection(section);
    if (!s) return 0;
    const auto it = s->keys.constFind(folded(key));
    if (it == s->keys.constEnd()) return 0;
    qsizetype line = 0;
    for (const Section& before : m_sections) {
        if (&before == s) break;
        line += (&before == &m_sections.front() ? 0 : 1) + before.lines.size();
    }
    return int(line + 1 + *it + 1); // the header line, then the key's line within the section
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
