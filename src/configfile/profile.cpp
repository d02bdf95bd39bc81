#include "configfile/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

QString settingsFileFor(const QString& executablePath) {
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const QString stem = dot > slash ? executablePath.left(dot) : executablePath;
    return stem + QStringLiteral(".ini");
}

QString settingsFileIn(const QString& besidePath, const QString& fallbackFolder) {
    const QFileInfo beside(besidePath);
    const QDir folder = beside.absoluteDir();
    const bool keptBeside = QFileInfo::exists(folder.filePath(QLatin1StringView(kBuildTreeMarker))) ||
                            QFileInfo::exists(folder.filePath(QLatin1StringView(kPortableMarker)));
    // access() also says no on a read-only file system, where even root cannot write. A file is saved by
    // writing a new one beside it and renaming it, so the folder must be writable, not only the file.
    const QByteArray path = QFile::encodeName(folder.absolutePath());
    if (keptBeside && ::access(path.constData(), W_OK | X_OK) == 0) return beside.absoluteFilePath();
    if (fallbackFolder.isEmpty()) return {};
    QDir().mkpath(fallbackFolder);
    return QDir(fallbackFolder).filePath(beside.fileName());
}

QString userHome(const QString& homeVariable, const QString& passwordHome) {
    auto usable = [](const QString& home) {
        return QDir::isAbsolutePath(home) && QDir::cleanPath(home) != u"/";
    };
    if (usable(homeVariable)) return QDir::cleanPath(homeVariable);
    if (usable(passwordHome) && QFileInfo(passwordHome).isDir()) return QDir::cleanPath(passwordHome);
    return {};
}

QString xdgBaseFolder(const QString& xdgVariable, const QString& home, const QString& underHome) {
    if (QDir::isAbsolutePath(xdgVariable)) return QDir::cleanPath(xdgVariable);
    if (home.isEmpty()) return {};
    return home + u'/' + underHome;
}

namespace {
QString processHome() {
    const passwd* pw = ::getpwuid(::geteuid());
    return userHome(qEnvironmentVariable("HOME"),
                    pw && pw->pw_dir ? QFile::decodeName(QByteArray(pw->pw_dir)) : QString());
}
} // namespace

QString userConfigHome() {
    return xdgBaseFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), processHome(), QStringLiteral(".config"));
}

QString userDataHome() {
    return xdgBaseFolder(qEnvironmentVariable("XDG_DATA_HOME"), processHome(),
                         QStringLiteral(".local/share"));
}

QString userSettingsFolder() {
    // Worked out here rather than asked of QStandardPaths: zn580ctl runs under its own application name
    // and must find the window's file all the same, and Qt takes a relative XDG_CONFIG_HOME as it is and
    // an unset HOME for the root of the file system.
    const QString base = userConfigHome();
    return base.isEmpty() ? QString() : base + QStringLiteral("/zn580");
}

QString noSettingsFolderText() {
    return QStringLiteral(
        "program ayarları için klasör yok: kullanıcının ev klasörü bulunamadı (HOME tanımsız "
        "ya da tam bir yol değil, parola veritabanında da yok), ayarlar kaydedilmiyor");
}

QString settingsFilePath() {
    return settingsFileIn(settingsFileFor(QCoreApplication::applicationFilePath()), userSettingsFolder());
}

QString settingsFilePath(const QString& name) {
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    return settingsFileIn(folder + u'/' + name, userSettingsFolder());
}

QString failureReason(const QFileDevice& f) {
    const QString text = f.errorString();
    return text.isEmpty() || text == u"Unknown error" ? QString::fromLocal8Bit(strerror(errno)) : text;
}

QString unableToWriteText(const QString& path) {
    return QStringLiteral("Unable to write to %1").arg(path);
}
QString unableToReadText(const QString& path) {
    return QStringLiteral("Unable to read %1").arg(path);
}

namespace {

QString notRegularText(const QString& unable) {
    return unable + QStringLiteral(": not a regular file");
}
QString tooLargeText(const QString& unable) {
    return unable + QStringLiteral(": larger than %1 MiB").arg(kMaxIniFileSize >> 20);
}

// Why a file of this kind and size is not taken for a configuration; empty when it is.
QString refusal(const struct stat& st, const QString& unable) {
    if (!S_ISREG(st.st_mode)) return notRegularText(unable);
    if (st.st_size > kMaxIniFileSize) return tooLargeText(unable);
    return {};
}

Result<> load(const QString& path, IniFile& ini, const QString& unable) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before it is opened: opening a serial port or a tape drive already does something.
    if (::stat(name.constData(), &st) != 0) {
        ini.parse({});
        return {};
    }
    if (QString err = refusal(st, unable); !err.isEmpty()) return Failure{err};
    // Without blocking, should it have been swapped for a FIFO meanwhile; checked again once open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Failure{unableToReadText(path)};
    QByteArray bytes;
    QString err;
    if (::fstat(fd, &st) != 0)
        err = unableToReadText(path);
    else
        err = refusal(st, unable);
    if (err.isEmpty()) {
        // One byte more than allowed tells a file that grew since fstat.
        bytes.resize(qsizetype(std::min<qint64>(st.st_size, kMaxIniFileSize)) + 1);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                err = unableToReadText(path);
                break;
            }
            if (n == 0) break;
            got += n;
            if (got == bytes.size() && got <= kMaxIniFileSize)
                bytes.resize(std::min(got * 2, kMaxIniFileSize + 1));
        }
        if (err.isEmpty() && got > kMaxIniFileSize) err = tooLargeText(unable);
        bytes.truncate(got);
    }
    ::close(fd);
    if (!err.isEmpty()) return Failure{err};
    ini.parse(bytes);
    return {};
}

// While it lives, a write past a file-size limit (RLIMIT_FSIZE) only fails with EFBIG: the SIGXFSZ it
// raises, which would end the program, is held back in this thread and dropped, and nothing else about
// the process's signals changes.
class FileSizeSignalHeld {
  public:
    FileSizeSignalHeld() {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &only, &m_previous);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGXFSZ) == 1;
    }
    ~FileSizeSignalHeld() {
        if (!m_wasPending) {
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, SIGXFSZ);
            const timespec now{0, 0};
            for (;;) {
                const int r = sigtimedwait(&only, nullptr, &now);
                if (r == SIGXFSZ || (r < 0 && errno == EINTR)) continue;
                break;
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  private:
    sigset_t m_previous;
    bool m_wasPending = false;
};

// Gives the new file (fd) the owner, group and mode of the one it replaces (old). Only root can give a
// file away: when another user's file that this user may write cannot stay theirs, it becomes this user's
// only if it keeps its group, so its mode opens it to nobody new; otherwise the save is refused.
bool keepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM) return false;
        if (now.st_gid != old.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0) return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

QString userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid)) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

// A link that another user put in a folder where everyone may create files (/tmp and the like, sticky or
// not) can point anywhere, and a save through it would write where that user chose, with this user's
// rights. Such a link is never followed; a link of the user's own, or one in a folder only its owner
// writes, is. Empty when link (whose lstat is st) may be followed.
QString plantedLink(const QString& path, const QString& link, const struct stat& st) {
    if (st.st_uid == ::geteuid()) return {};
    struct stat folder {};
    const QByteArray dir = QFile::encodeName(QFileInfo(link).absolutePath());
    if (::stat(dir.constData(), &folder) != 0) return {};
    if (!(folder.st_mode & (S_ISVTX | S_IWOTH))) return {};
    return QStringLiteral("%1 kaydedilmedi: %2, herkesin dosya koyabildiği bir klasörde başka bir "
                          "kullanıcının (%3) bağlantısı; böyle bir bağlantı izlenmez")
        .arg(path, link, userName(st.st_uid));
}

// Follows the links at path, one at a time, to the file a save writes; refuses a link planted by another
// user (see plantedLink). Gives the path the links lead to (path itself when it is no link).
Result<QString> followLinks(const QString& path) {
    QString at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (QString err = plantedLink(path, at, st); !err.isEmpty()) return Failure{err};
        QByteArray buf(4096, Qt::Uninitialized);
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), buf.data(), size_t(buf.size()));
        if (n <= 0 || n >= buf.size()) break;
        const QString next = QFile::decodeName(buf.left(n));
        at = QDir::isAbsolutePath(next) ? next : QFileInfo(at).absolutePath() + u'/' + next;
    }
    return at;
}

} // namespace

Result<> loadIni(const QString& path, IniFile& ini) {
    return load(path, ini, unableToReadText(path));
}

Result<> loadIniForSave(const QString& path, IniFile& ini) {
    return load(path, ini, unableToWriteText(path));
}

Result<> checkSaveTarget(const QString& path) {
    if (const Result<QString> target = followLinks(path); !target) return Failure{target.error()};
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return Failure{notRegularText(unableToWriteText(path))};
        return {};
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        ::access(folder.constData(), W_OK | X_OK) != 0)
        return Failure{unableToWriteText(path)};
    return {};
}

Result<> saveIni(const QString& path, const IniFile& ini) {
    return saveFileBytes(path, ini.toBytes(), FileAccess::PrivateWhenNew);
}

Result<> saveFileBytes(const QString& path, const QByteArray& bytes, FileAccess access) {
    // The links are followed here, not by QSaveFile, so that one planted by another user is refused.
    const Result<QString> followed = followLinks(path);
    if (!followed) return Failure{followed.error()};
    const QString& target = followed.value();
    const QString unable = unableToWriteText(path);
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return Failure{notRegularText(unable)};
    const FileSizeSignalHeld held;
    QSaveFile f(target);
    auto failed = [&](const QString& reason) {
        f.cancelWriting();
        return Failure{QStringLiteral("%1: %2").arg(unable, reason)};
    };
    if (!f.open(QIODevice::WriteOnly)) return failed(failureReason(f));
    bool modeSet = true;
    if (exists) {
        struct stat kept = old;
        if (access == FileAccess::Private) kept.st_mode &= ~mode_t(077);
        modeSet = keepOwnerAndMode(f.handle(), kept);
    } else if (access != FileAccess::Shared) {
        // A file that holds passwords in clear text is for its owner's eyes only.
        modeSet = ::fchmod(f.handle(), 0600) == 0;
    }
    if (!modeSet) return failed(QString::fromLocal8Bit(strerror(errno)));
    // A small file sits in the write buffer until the end, and commit() alone does not report a failed
    // final flush (disk full, size limit): it would put a cut file in place of the old one.
    if (f.write(bytes) != bytes.size() || !f.flush()) return failed(failureReason(f));
    // The rename replaces whatever stands at the path by then: never a FIFO or device put there meanwhile.
    if (struct stat now{}; ::stat(name.constData(), &now) == 0 && !S_ISREG(now.st_mode)) {
        f.cancelWriting();
        return Failure{notRegularText(unable)};
    }
    if (!f.commit()) return Failure{QStringLiteral("%1: %2").arg(unable, failureReason(f))};
    return {};
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {
QString resolve(const QString& fileName) {
    return fileName.isEmpty() ? settingsFilePath() : fileName;
}
} // namespace

QString ReadINI(const QString& section, const QString& key, const QString& def, const QString& fileName,
                QString* error) {
    const QString path = resolve(fileName);
    if (path.isEmpty()) {
        if (error) error->clear();
        return def;
    }
    IniFile ini;
    QString err = loadIni(path, ini).error();
    QString value = err.isEmpty() ? ini.text(section.toLatin1(), key.toLatin1()) : QString();
    if (value.isEmpty()) {
        value = def;
        if (err.isEmpty()) {
            ini.setText(section.toLatin1(), key.toLatin1(), def);
            if (ini.isModified()) err = saveIni(path, ini).error();
        }
    }
    if (error) *error = err;
    return value;
}

QString peekINI(const QString& section, const QString& key, const QString& fileName) {
    const QString path = resolve(fileName);
    IniFile ini;
    return !path.isEmpty() && loadIni(path, ini) ? ini.text(section.toLatin1(), key.toLatin1()) : QString();
}

Result<> WriteINI(const QString& section, const QString& key, const QString& value, const QString& fileName) {
    const QString path = resolve(fileName);
    if (path.isEmpty()) return {};
    IniFile ini;
    if (Result<> loaded = loadIniForSave(path, ini); !loaded) return loaded;
    if (!ini.setText(section.toLatin1(), key.toLatin1(), value)) return Failure{unableToWriteText(path)};
    return saveIni(path, ini);
}

} // namespace zn
