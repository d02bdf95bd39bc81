/*
 * Builds two reference configurations, compares configurations and guards the test process while
 * it tries risky file operations. Both configurations start from yeni() and are overwritten
 * through small setters that end the program when a text or cell is refused. Tests save and open
 * such a configuration and hand the result to firstDifference, which turns a mismatch into a
 * readable text. The other helpers work on processes: one runs an operation in a forked child and
 * collects its text through a pipe, the other lowers this process's file size limit while an
 * object lives.
 */
#include "fixtures.h"

#include "config/defaults.h"
#include "configfile/configfile.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zn;
using S = Setting;

namespace fixture {

// The configuration comes back even when the open failed, so a caller that passes no error pointer
// notices a failure only through the values.
Configuration openAfterYeni(const QString& path, QString* error) {
    Configuration c = yeni();
    const QString err = openConfigurationFile(path, c, kPassword).error();
    if (error) *error = err;
    return c;
}

namespace {
double real(const QString& decimal) {
    return decimal.toDouble();
}
void set(Configuration& c, S s, const QString& text) {
    if (!c.setText(s, text)) qFatal("fixture text refused");
}
// setCell answers with a text that is empty on success, unlike setText, which answers with a bool.
void cell(Configuration& c, Table t, int row, int field, const QVariant& v) {
    if (!c.setCell(t, row, field, v).isEmpty()) qFatal("fixture cell refused");
}
} // namespace

Configuration full() {
    Configuration c = yeni();
    set(c, S::cxcihazisim, QStringLiteral("Cihaz Ğüşİöç"));
    set(c, S::cxcihazsifre, QStringLiteral("1234567"));
    c.setInteger(S::cxcihazsmslimit, 59999);
    c.setInteger(S::cxcihazsmscevap, 0);
    set(c, S::cxcihazapn, QStringLiteral("apn.örnek"));
    set(c, S::cxcihazapnuser, QStringLiteral("kullanıcı"));
    set(c, S::cxcihazapnsifre, QStringLiteral("şifre=;#[x]"));
    c.setInteger(S::cxcihazpulsesure, 4321);
    c.setInteger(S::cxTumAlarmDurum, 1);
    const int modbus[] = {6, 2, 1, 777, 254, 17};
    // Adding to the first enumerator relies on these settings being declared one after another in
    // the array's order: 777, at index 3, goes to the third enumerator after cxmodbus_baud. The
    // gsm and hata loops rely on the same.
    for (int i = 0; i < 6; ++i)
        c.setInteger(S(int(S::cxmodbus_baud) + i), modbus[i]);
    for (int n = 1; n <= 10; ++n)
        set(c, S(int(S::cxtel1) + n - 1), QStringLiteral("+9053212345%1").arg(n));
    QString many;
    // Each piece carries the length reached so far, so the addresses differ: ali0 makes 18
    // characters, so ali18 follows. The last piece starts below 640 and has at most 20 characters,
    // so the text ends at 659 or less and left(660) cuts nothing.
    while (many.size() < 640)
        many += QStringLiteral("ali%1@örnek.com.tr,").arg(many.size());
    set(c, S::cxemail1, many.left(660));
    set(c, S::cxemail2, QStringLiteral("veli@example.com"));
    set(c, S::cxemail3, QStringLiteral("ayşe@example.org"));
    set(c, S::cxemail_server, QStringLiteral("smtp.example.com"));
    c.setInteger(S::cxemail_port, 465);
    set(c, S::cxemail_senderemail, QStringLiteral("zn580@example.com"));
    set(c, S::cxemail_sendername, QStringLiteral("ZN580 Ünitesi"));
    set(c, S::cxemail_username, QStringLiteral("user"));
    set(c, S::cxemail_password, QStringLiteral("p@ss=w0rd\""));
    set(c, S::cxEmailOtherSettings, QStringLiteral("3,1,0X0035,2"));
    const int gsm[] = {1, 59000, 3, 128, 0};
    for (int i = 0; i < 5; ++i)
        c.setInteger(S(int(S::cxgsmalarm_durum) + i), gsm[i]);
    const int hata[] = {1, 12, 13, -3, 0, 8, 11, 4};
    for (int i = 0; i < 8; ++i)
        c.setInteger(S(int(S::cxhataalarm_durum) + i), hata[i]);

    for (int r = 0; r < 24; ++r)
        cell(c, Table::tinputs, r, tinputs::isim, QStringLiteral("Giriş İsmi %1").arg(r + 1));
    for (int r = 0; r < 8; ++r) {
        const QVariantList v{QStringLiteral("Reg Ğ%1").arg(r + 1),
                             200 + r,
                             40000 + r,
                             1 + r % 7,
                             1,
                             real(QStringLiteral("%1.5").arg(r + 2)),
                             real(QStringLiteral("-%1.0625E-7").arg(r + 1))};
        // The list starts at field 1, hence f + 1; field 0 stays as yeni() made it. The other
        // table loops that use a list do the same.
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tregister, r, f + 1, v[f]);
    }
    for (int r = 0; r < 40; ++r) {
        const QVariantList v{100 + r,  2 + r % 23, 1000 + r,
                             2000 + r, 3000 + r,   8 + r % 4,
                             9,        3,          QStringLiteral("Alarm Ğ %1").arg(r + 1),
                             1};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tgalarm, r, f + 1, v[f]);
    }
    for (int r = 0; r < 20; ++r) {
        const QVariantList v{2 + r % 7,
                             1,
                             real(QStringLiteral("%1.25E20").arg(r + 1)),
                             1,
                             real(QStringLiteral("-%1.5E-9").arg(r + 1)),
                             4000 + r,
                             5000 + r,
                             6000 + r,
                             7,
                             10,
                             2,
                             QStringLiteral("MAlarm ş%1").arg(r + 1),
                             1};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tmalarm, r, f + 1, v[f]);
    }
    for (int r = 0; r < 128; ++r) {
        // The first value runs from 128 down to 1, against the row order, so a row read into the
        // wrong place shows up.
        const QVariantList v{128 - r % 128, 2 + r % 23, 1 + r % 3, 60000 - r};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tsenaryo, r, f + 1, v[f]);
    }
    return c;
}

Configuration readerDefaults() {
    Configuration c = yeni();
    const QString empty;
    set(c, S::cxcihazisim, QStringLiteral("Cihazim"));
    set(c, S::cxcihazsifre, kPassword);
    c.setInteger(S::cxcihazsmslimit, 0);
    c.setInteger(S::cxcihazsmscevap, 1);
    for (S s : {S::cxcihazapn, S::cxcihazapnuser, S::cxcihazapnsifre})
        set(c, s, empty);
    c.setInteger(S::cxcihazpulsesure, 1);
    c.setInteger(S::cxTumAlarmDurum, 0);
    const int modbus[] = {6, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        c.setInteger(S(int(S::cxmodbus_baud) + i), modbus[i]);
    for (int n = 0; n < 10; ++n)
        set(c, S(int(S::cxtel1) + n), empty);
    for (S s : {S::cxemail1, S::cxemail2, S::cxemail3, S::cxemail_server, S::cxemail_senderemail,
                S::cxemail_sendername, S::cxemail_username, S::cxemail_password})
        set(c, s, empty);
    c.setInteger(S::cxemail_port, 0);
    set(c, S::cxEmailOtherSettings, QStringLiteral("1,0,0xFFFF,1"));
    const int gsm[] = {0, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i)
        c.setInteger(S(int(S::cxgsmalarm_durum) + i), gsm[i]);
    const int hata[] = {0, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        c.setInteger(S(int(S::cxhataalarm_durum) + i), hata[i]);

    for (int r = 0; r < 24; ++r)
        cell(c, Table::tinputs, r, tinputs::isim, QStringLiteral("Giriş %1").arg(r + 1));
    for (int r = 0; r < 8; ++r) {
        // The reals are written 0.0 so that the QVariant holds a double, not an int.
        const QVariantList v{QStringLiteral("Register%1").arg(r + 1), 0, 0, 0, 0, 0.0, 0.0};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tregister, r, f + 1, v[f]);
    }
    for (int r = 0; r < 40; ++r) {
        const QVariantList v{0, 1, 1, 1, 0, 0, 0, 0, QStringLiteral("Giriş Alarm%1").arg(r + 1), 0};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tgalarm, r, f + 1, v[f]);
    }
    for (int r = 0; r < 20; ++r) {
        const QVariantList v{0, 0, 0.0, 0, 0.0, 1, 1, 0, 0, 0, 0, QStringLiteral("Alarm %1").arg(r + 1), 0};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tmalarm, r, f + 1, v[f]);
    }
    for (int r = 0; r < 128; ++r) {
        const QVariantList v{0, 1, 0, 1};
        for (int f = 0; f < v.size(); ++f)
            cell(c, Table::tsenaryo, r, f + 1, v[f]);
    }
    return c;
}

// Settings are compared before tables, and a table's row count before its cells, so the cell loops
// run over rows both sides have. A null value is shown as (null) to tell it from an empty text.
QString firstDifference(const Configuration& actual, const Configuration& expected) {
    auto show = [](const QVariant& v) { return v.isNull() ? QStringLiteral("(null)") : v.toString(); };
    for (const SettingDef& s : settings())
        if (actual.value(s.id) != expected.value(s.id))
            return QStringLiteral("setting %1: '%2' != '%3'")
                .arg(s.name, show(actual.value(s.id)), show(expected.value(s.id)));
    for (const TableDef& t : tables()) {
        if (actual.rowCount(t.id) != expected.rowCount(t.id))
            return QStringLiteral("%1: row count").arg(t.name);
        // Rows are reported from 1, like the numbers in the file's keys: r = 4 is row 5, the row
        // of isim5. The field name and both values go in with one arg call, so a value containing
        // %4 is not taken for a place marker.
        for (int r = 0; r < actual.rowCount(t.id); ++r)
            for (int f = 0; f < int(t.fields.size()); ++f)
                if (actual.cell(t.id, r, f) != expected.cell(t.id, r, f))
                    return QStringLiteral("%1 row %2 %3: '%4' != '%5'")
                        .arg(t.name)
                        .arg(r + 1)
                        .arg(t.fields[f].name, show(actual.cell(t.id, r, f)),
                             show(expected.cell(t.id, r, f)));
    }
    return {};
}

// Counts lines with an equals sign anywhere, including keys the program does not know. It compares
// single bytes, so UTF-16 text has to be converted first.
int keyLineCount(const QByteArray& file) {
    int n = 0;
    for (const QByteArray& line : file.split('\n'))
        if (line.contains('=') && !line.startsWith('[')) ++n;
    return n;
}

namespace {
#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro, Clang answers through __has_feature. The second test is nested because a
// preprocessor without __has_feature could not parse the call in the same condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
} // namespace

// The child works on a copy of this process's memory, so what op changes in variables is lost
// here; its text and its changes to files remain.
QString inChild(const std::function<QString()>& op, int seconds) {
    int fds[2];
    if (pipe(fds) != 0) qFatal("pipe");
    const pid_t pid = fork();
    if (pid < 0) qFatal("fork");
    if (pid == 0) {
        close(fds[0]);
        // AddressSanitizer reserves far more address space than the 2 GiB allowed here. The cast
        // to rlim_t matters, as 2 << 30 does not fit a 32-bit int.
        if (!kAddressSanitizer) {
            const rlimit cap{rlim_t(2) << 30, rlim_t(2) << 30};
            setrlimit(RLIMIT_AS, &cap);
        }
        const QByteArray result = op().toUtf8();
        qsizetype done = 0;
        // A pipe may take just part of a long text, so writing goes on from the bytes already
        // done.
        while (done < result.size()) {
            const ssize_t n = write(fds[1], result.constData() + done, size_t(result.size() - done));
            if (n <= 0) break;
            done += n;
        }
        // _exit skips the exit handlers and buffered output copied from the parent, which would
        // otherwise run or be printed twice.
        _exit(0);
    }
    // While the parent kept its own write end open, read would never report the end of the data.
    close(fds[1]);
    QByteArray out;
    bool hung = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // The child writes nothing until op has returned, so the first wait covers the whole run
        // of op.
        const int ready = poll(&p, 1, seconds * 1000);
        if (ready == 0) {
            hung = true;
            kill(pid, SIGKILL);
            break;
        }
        if (ready < 0) continue; // interrupted
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked before the signal, because a hung child was ended by SIGKILL and would otherwise be
    // reported as killed by signal 9.
    if (hung) return QStringLiteral("hung");
    if (WIFSIGNALED(status)) return QStringLiteral("killed by signal %1").arg(WTERMSIG(status));
    return QString::fromUtf8(out);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead of ending us
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    // Just the soft limit is lowered; with the hard limit untouched, the destructor may raise it
    // again without privileges.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes back first, while SIGXFSZ is still ignored, then the handler.
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace fixture
