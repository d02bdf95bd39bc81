/*
 * Converts an end-of-line marker between raw bytes and its "#" text, and reports text it cannot
 * convert by throwing.
 */
#include "terminator.h"

#include "comerror.h"

namespace zn {

QString formatTerminator(const QByteArray& bytes) {
    QString text;
    // The cast keeps codes positive where char is signed: 0xFF becomes 255, not -1.
    for (char c : bytes)
        text += u'#' + QString::number(static_cast<uchar>(c));
    return text;
}

QByteArray parseTerminator(const QString& text) {
    QByteArray bytes;
    QStringView rest = QStringView(text).mid(1);
    while (!rest.isEmpty()) {
        const qsizetype hash = rest.indexOf(u'#');
        const QStringView piece = hash < 0 ? rest : rest.left(hash);
        // A closing "#" leaves nothing to read, so "#13#" gives one byte, but "##13" throws on its
        // empty piece.
        rest = hash < 0 ? QStringView() : rest.mid(hash + 1);
        bool ok = false;
        const int code = piece.toInt(&ok, 10);
        if (!ok)
            throw EComError(
                QStringLiteral("Illegal terminator string.\rformat : #<asciicode>#<asciicode>#<...>\r"
                               "example: #13#10"));
        bytes += static_cast<char>(code & 0xFF);
    }
    if (bytes.isEmpty()) throw EComError(QStringLiteral("Terminator string cannot be empty!"));
    return bytes;
}

} // namespace zn
