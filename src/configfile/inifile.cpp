#include "configfile/inifile.h"

#include "text/cp1254.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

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
char fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
QByteArray folded(QByteArrayView name) {
    QByteArray out(trimmed(name).toByteArray());
    for (char& c : out)
        c = fold(c);
    return out;
}

// The same span of the folded text as name is of the text.
QByteArrayView sameIn(const QByteArray& text, const QByteArray& other, QByteArrayView name) {
    return QByteArrayView(other.constData() + (name.data() - text.constData()), name.size());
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

// One line of text at pos, without its line end, and where the next one starts.
struct TextLine {
    QByteArrayView text;
    qsizetype textEnd;
    qsizetype next;
};
TextLine lineAt(const QByteArray& text, qsizetype pos) {
    const qsizetype nl = text.indexOf('\n', pos);
    const qsizetype end = nl < 0 ? text.size() : nl;
    const qsizetype textEnd = nl > pos && text[nl - 1] == '\r' ? nl - 1 : end;
    return {QByteArrayView(text).sliced(pos, textEnd - pos), textEnd, nl < 0 ? text.size() : nl + 1};
}

const QByteArray kCrLf("\r\n");
const QByteArray kUtf8Mark("\xEF\xBB\xBF");
const QByteArray kUtf16LEMark("\xFF\xFE");
const QByteArray kUtf16BEMark("\xFE\xFF");

} // namespace

void IniFile::parse(const QByteArray& raw) {
    m_own.clear();
    m_ownNames.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_keys.clear();
    m_replaced.clear();
    m_added.clear();
    m_sections.append(Section{});
    m_modified = false;
    m_notes = {};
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
    m_text = bytes;
    m_folded = QByteArray(m_text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < m_text.size(); ++i)
        m_folded[i] = fold(m_text[i]);
    if (m_encoding == Encoding::Windows1254) {
        m_notes.utf8WithoutMark =
            std::any_of(m_text.cbegin(), m_text.cend(), [](char c) { return c & 0x80; }) &&
            QByteArrayView(m_text).isValidUtf8();
        const qsizetype cr = m_text.indexOf('\r');
        m_notes.crOnly = cr >= 0 && cr + 1 < m_text.size() && !m_text.contains('\n');
    }

    qint32 current = 0; // the section the lines belong to; -1 for one that can never be found
    quint32 number = 0;
    qsizetype pos = 0;
    while (pos < m_text.size()) {
        const auto [line, textEnd, next] = lineAt(m_text, pos);
        if (line.contains('\0') && m_notes.nulLineCount++ < ReadingNotes::kNulLinesKept)
            m_notes.nulLines.append(int(number + 1));
        if (const auto name = headerName(line)) {
            const QByteArrayView key = sameIn(m_text, m_folded, trimmed(*name));
            // The first section of a name is the one that counts: the lines of a later one are only kept.
            current = -1;
            if (!m_sectionIndex.contains(key)) {
                current = qint32(m_sections.size());
                m_sectionIndex.insert(key, current);
                m_sections.append(Section{quint32(next), number + 1});
            }
        } else if (current > 0) {
            Section& s = m_sections[current];
            if (!trimmed(line).isEmpty()) {
                s.insertAt = quint32(next);
                s.insertLine = number + 1;
            }
            if (const auto key = keyName(line)) {
                const KeyName k{current, sameIn(m_text, m_folded, trimmed(*key))};
                if (!m_keys.contains(k))
                    m_keys.insert(k, KeyLine{{quint32(pos), quint32(textEnd - pos)}, number});
            }
        }
        pos = next;
        ++number;
    }
    m_lineCount = number;
    m_firstAdded = qint32(m_sections.size());
}

QByteArray IniFile::toBytes() const {
    if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE) {
        if (!m_modified) return m_original;
        const bool le = m_encoding == Encoding::Utf16LE;
        QStringEncoder encode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The held text may itself start with U+FEFF (a second mark is text): decoded as it is, not taken
        // for a mark and dropped, as QString::fromUtf8 would.
        QStringDecoder held(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return (le ? kUtf16LEMark : kUtf16BEMark) + QByteArray(encode(QString(held(heldBytes()))));
    }
    return m_encoding == Encoding::Utf8 ? kUtf8Mark + heldBytes() : heldBytes();
}

QByteArray IniFile::heldBytes() const {
    if (!m_modified) return m_text;
    QByteArray out;
    out.reserve(m_text.size() + 64 * m_own.size());
    quint32 pos = 0;
    auto copyTo = [&](quint32 end) {
        for (auto it = m_replaced.lowerBound(pos); it != m_replaced.cend() && it.key() < end; ++it) {
            out.append(QByteArrayView(m_text).sliced(pos, it.key() - pos));
            out.append(m_own[it.value().second]);
            pos = it.key() + it.value().first;
        }
        out.append(QByteArrayView(m_text).sliced(pos, end - pos));
        pos = end;
    };
    // Only the file's very last line can lack a line end; it gets one before anything is added after it.
    auto addLine = [&](const QByteArray& line) {
        if (!out.isEmpty() && !out.endsWith('\n')) out += kCrLf;
        out += line;
        out += kCrLf;
    };
    QList<qint32> withAdded = m_added.keys();
    std::sort(withAdded.begin(), withAdded.end());
    for (qint32 i : withAdded) {
        if (i >= m_firstAdded) break;
        copyTo(m_sections[i].insertAt);
        for (qint32 line : m_added[i])
            addLine(m_own[line]);
    }
    copyTo(quint32(m_text.size()));
    for (qint32 i = m_firstAdded; i < m_sections.size(); ++i) {
        addLine(m_own[m_sections[i].headerOwn]);
        for (qint32 line : m_added.value(i))
            addLine(m_own[line]);
    }
    return out;
}

qint32 IniFile::findSection(QByteArrayView foldedName) const {
    return m_sectionIndex.value(foldedName, -1);
}

const IniFile::KeyLine* IniFile::findKey(qint32 section, QByteArrayView foldedName) const {
    const auto it = m_keys.constFind(KeyName{section, foldedName});
    return it == m_keys.constEnd() ? nullptr : &*it;
}

QByteArrayView IniFile::lineText(const KeyLine& k) const {
    if (k.own >= 0) return m_own[k.own];
    return QByteArrayView(m_text).sliced(k.line.start, k.line.size);
}

QByteArrayView IniFile::keep(QByteArray foldedName) {
    m_ownNames.append(std::move(foldedName));
    return m_ownNames.last(); // the bytes stay where they are when the list grows or is copied
}

qint32 IniFile::own(QByteArray line) {
    m_own.append(std::move(line));
    return qint32(m_own.size() - 1);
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

QByteArray IniFile::value(QByteArrayView sectionName, QByteArrayView keyName, bool* cut) const {
    if (cut) *cut = false;
    const qint32 s = findSection(folded(held(sectionName)));
    if (s < 0) return {};
    const KeyLine* k = findKey(s, folded(held(keyName)));
    if (!k) return {};
    const QByteArrayView line = lineText(*k);
    QByteArrayView v = trimmed(line.sliced(line.indexOf('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    // At most 2,047 characters of the code page, whatever the file's encoding.
    QByteArray out = windows1254(v);
    if (out.size() > kMaxValueLength) {
        if (cut) *cut = true;
        out.truncate(kMaxValueLength);
    }
    return out;
}

void IniFile::setValue(QByteArrayView sectionName, QByteArrayView keyName, QByteArrayView valueText) {
    const QByteArray section = held(sectionName), key = held(keyName), text = held(valueText);
    qint32 s = findSection(folded(section));
    if (s < 0) {
        Section added;
        added.headerOwn = own('[' + section + ']');
        s = qint32(m_sections.size());
        m_sections.append(added);
        m_sectionIndex.insert(keep(folded(section)), s);
    }
    const QByteArray k = folded(key);
    if (const auto it = m_keys.find(KeyName{s, k}); it != m_keys.end()) {
        const QByteArrayView line = lineText(*it);
        const QByteArray replaced = line.first(line.indexOf('=') + 1).toByteArray() + text;
        if (replaced != line) {
            if (it->own >= 0) {
                m_own[it->own] = replaced;
            } else {
                it->own = own(replaced);
                m_replaced.insert(it->line.start, {it->line.size, it->own});
            }
            m_modified = true;
        }
        return;
    }
    // After the section's last line that is not blank, so blank lines before the next section stay there.
    QList<qint32>& lines = m_added[s];
    KeyLine added;
    added.own = own(key + '=' + text);
    added.addedAt = qint32(lines.size());
    lines.append(added.own);
    m_keys.insert(KeyName{s, keep(k)}, added);
    m_modified = true;
}

// Lines added to the file's own sections before section s.
int IniFile::addedBefore(qint32 s) const {
    int n = 0;
    for (auto it = m_added.cbegin(); it != m_added.cend(); ++it)
        if (it.key() < s && it.key() < m_firstAdded) n += int(it->size());
    return n;
}

int IniFile::lineAsRead(QByteArrayView section, QByteArrayView key) const {
    const qint32 s = findSection(folded(held(section)));
    const KeyLine* k = s < 0 ? nullptr : findKey(s, folded(held(key)));
    return k && k->addedAt < 0 ? int(k->number) + 1 : 0;
}

int IniFile::lineOf(QByteArrayView section, QByteArrayView key) const {
    const qint32 s = findSection(folded(held(section)));
    if (s < 0) return 0;
    const KeyLine* k = findKey(s, folded(held(key)));
    if (!k) return 0;
    if (k->addedAt < 0) return int(k->number) + 1 + addedBefore(s);
    if (s < m_firstAdded) return int(m_sections[s].insertLine) + addedBefore(s) + k->addedAt + 1;
    // A section a write added: after the whole file, its header first.
    int line = int(m_lineCount) + addedBefore(m_firstAdded);
    for (qint32 i = m_firstAdded; i < s; ++i)
        line += 1 + int(addedIn(i));
    return line + 1 + k->addedAt + 1;
}

QList<IniFile::Entry> IniFile::entries() const {
    QList<Entry> out, beforeFirst;
    qint32 current = 0; // as parse() counts them: 0 before the first header, -1 in a section never found
    QByteArray sectionName;
    quint32 number = 0;
    qsizetype pos = 0;
    while (pos < m_text.size()) {
        const TextLine l = lineAt(m_text, pos);
        const QByteArrayView line = l.text;
        pos = l.next;
        const int at = int(++number);
        if (const auto name = headerName(line)) {
            sectionName = trimmed(*name).toByteArray();
            // A later section of a name finds the first one's keys, never at its own lines: skipped below.
            current = findSection(folded(sectionName));
            continue;
        }
        const auto key = keyName(line);
        if (!key || current < 0) continue;
        const QByteArrayView k = trimmed(*key);
        if (k.startsWith(';') || k.startsWith('#') || trimmed(line).startsWith(';')) continue;
        if (current == 0) {
            beforeFirst.append({{}, windows1254(k), at});
            continue;
        }
        const KeyLine* found = findKey(current, folded(k));
        if (!found || found->addedAt >= 0 || int(found->number) + 1 != at) continue; // not the line reads see
        out.append({windows1254(sectionName), windows1254(k), at});
    }
    return out + beforeFirst;
}

QList<IniFile::Entry> IniFile::repeatedSections() const {
    QList<Entry> out;
    QSet<QByteArray> seen;
    quint32 number = 0;
    for (qsizetype pos = 0; pos < m_text.size();) {
        const TextLine l = lineAt(m_text, pos);
        pos = l.next;
        ++number;
        const auto name = headerName(l.text);
        if (!name) continue;
        const QByteArrayView n = trimmed(*name);
        if (!seen.contains(folded(n)))
            seen.insert(folded(n));
        else
            out.append({windows1254(n), {}, int(number)});
    }
    return out;
}

QString IniFile::text(QByteArrayView section, QByteArrayView key, bool* cut) const {
    return cp1254::decode(value(section, key, cut));
}

bool IniFile::setText(QByteArrayView section, QByteArrayView key, const QString& text) {
    // A value is one line: a line break would cut it and leave the rest as lines of their own.
    if (text.contains(u'\r') || text.contains(u'\n')) return false;
    const auto bytes = cp1254::encode(text);
    if (!bytes) return false;
    setValue(section, key, *bytes);
    return true;
}

} // namespace zn
