// What the file layer does with paths that are not plain configuration files: FIFOs, devices, folders and
// links to them are refused and left alone; files far too large are refused; a save keeps the owner, group
// and mode of the file it replaces; a file-size limit is a write error, not the end of the program.
// Operations that could hang or read without end on a faulty build run in a child process.
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "filetestcase.h"
#include "fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zn;
using namespace fixture;

namespace {

enum Operation { SaveConfiguration, WriteOneKey, ReadMissingKey, OpenConfiguration };
const char* const kOperationNames[] = {"save", "write one key", "read a missing key", "open"};
bool writes(Operation op) {
    return op == SaveConfiguration || op == WriteOneKey;
}

// Runs one of the file operations on path and returns its error text (empty on success).
QString run(Operation op, const QString& path) {
    QString error;
    switch (op) {
    case SaveConfiguration:
        return saveConfigurationFile(path, full()).error();
    case WriteOneKey:
        return WriteINI(QStringLiteral("AYAR"), QStringLiteral("port"), QStringLiteral("/dev/ttyUSB0"), path)
            .error();
    case ReadMissingKey:
        ReadINI(QStringLiteral("AYAR"), QStringLiteral("chv20"), QStringLiteral("True"), path, &error);
        return error;
    case OpenConfiguration: {
        Configuration c = yeni();
        return openConfigurationFile(path, c, kPassword).error();
    }
    }
    return {};
}

// What stands at path, link and target: enough to tell whether anything there was replaced.
QString describe(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (lstat(p.constData(), &st) != 0) return QStringLiteral("nothing");
    auto kind = [](const struct stat& s) {
        if (S_ISFIFO(s.st_mode)) return QStringLiteral("fifo");
        if (S_ISCHR(s.st_mode))
            return QStringLiteral("character device %1:%2").arg(major(s.st_rdev)).arg(minor(s.st_rdev));
        if (S_ISDIR(s.st_mode)) return QStringLiteral("folder");
        if (S_ISREG(s.st_mode)) return QStringLiteral("file of %1 bytes").arg(s.st_size);
        return QStringLiteral("other");
    };
    if (!S_ISLNK(st.st_mode)) return kind(st) + QStringLiteral(" inode %1").arg(st.st_ino);
    struct stat target {};
    const QString to = QFile::symLinkTarget(path);
    if (stat(p.constData(), &target) != 0) return QStringLiteral("link to nothing");
    return QStringLiteral("link to %1, a %2 inode %3").arg(to, kind(target)).arg(target.st_ino);
}

bool makeDevice(const QString& path, unsigned majorNumber, unsigned minorNumber) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(majorNumber, minorNumber)) == 0;
}

struct stat statOf(const QString& path) {
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0) qFatal("stat");
    return st;
}

} // namespace

class TestFileKinds : public FileTestCase {
    Q_OBJECT
  private slots:
    void whatIsNotARegularFileIsRefusedAndLeftAlone_data();
    void whatIsNotARegularFileIsRefusedAndLeftAlone();
    void fileFarTooLargeIsRefused_data();
    void fileFarTooLargeIsRefused();
    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveByAUserWhoCannotGiveFilesAway_data();
    void saveByAUserWhoCannotGiveFilesAway();
    void saveThroughALinkWritesItsTarget_data();
    void saveThroughALinkWritesItsTarget();
    void linkPlantedByAnotherUserIsNotFollowed_data();
    void linkPlantedByAnotherUserIsNotFollowed();
    void fileSizeLimitIsAWriteError_data();
    void fileSizeLimitIsAWriteError();
};

void TestFileKinds::whatIsNotARegularFileIsRefusedAndLeftAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("operation");
    for (const char* kind : {"fifo", "link to a fifo", "character device", "link to a character device",
                             "endless character device", "folder", "link to a folder"})
        for (int op : {SaveConfiguration, WriteOneKey, ReadMissingKey, OpenConfiguration})
            QTest::addRow("%s, %s", kind, kOperationNames[op]) << QString::fromLatin1(kind) << op;
}

void TestFileKinds::whatIsNotARegularFileIsRefusedAndLeftAlone() {
    QFETCH(QString, kind);
    QFETCH(int, operation);
    // A link points into "things"; anything else stands at c.ini itself.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("things")));
    const bool link = kind.startsWith(QLatin1String("link to"));
    const QString target = path();
    const QString thing = link ? path("things/thing") : target;
    if (kind.endsWith(QLatin1String("fifo"))) {
        QVERIFY(mkfifo(QFile::encodeName(thing).constData(), 0666) == 0);
    } else if (kind.endsWith(QLatin1String("folder"))) {
        QVERIFY(QDir().mkdir(thing));
    } else {
        // A node of its own with the numbers of the null (1:3) or zero (1:5) device: a faulty save replaces
        // this node, never the system's device.
        if (!makeDevice(thing, 1, kind.startsWith(QLatin1String("endless")) ? 5 : 3))
            QSKIP("device nodes cannot be made here (needs CAP_MKNOD)");
    }
    if (link) QVERIFY(QFile::link(thing, target));
    const QString before = describe(target);

    const Operation op = Operation(operation);
    const QString error = inChild([&] { return run(op, target); });

    QCOMPARE(error, QStringLiteral("Unable to %1 %2: not a regular file")
                        .arg(writes(op) ? QStringLiteral("write to") : QStringLiteral("read"), target));
    QCOMPARE(describe(target), before);
    if (writes(op)) QCOMPARE(checkSaveTarget(target).error(), error); // known before anything is written
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(m_dir->path()).entryList(everything),
             QStringList({QStringLiteral("c.ini"), QStringLiteral("things")})); // no leftovers
}

void TestFileKinds::fileFarTooLargeIsRefused_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("refused");
    const qint64 limit = 4 << 20;
    for (int op : {SaveConfiguration, WriteOneKey, ReadMissingKey, OpenConfiguration}) {
        QTest::addRow("4 MiB and a byte, %s", kOperationNames[op]) << limit + 1 << op << true;
        QTest::addRow("a gigabyte, %s", kOperationNames[op]) << (qint64(1) << 30) << op << true;
    }
    QTest::addRow("4 MiB exactly, %s", kOperationNames[OpenConfiguration])
        << limit << int(OpenConfiguration) << false;
}

void TestFileKinds::fileFarTooLargeIsRefused() {
    QFETCH(qint64, size);
    QFETCH(int, operation);
    QFETCH(bool, refused);
    {
        // Holes: the file takes no room on the disk, but reads as that many zero bytes.
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("[cihaz]\r\nisim=Big\r\n") > 0 && f.resize(size));
    }
    const QString error = inChild([&] { return run(Operation(operation), path()); });
    if (!refused) {
        QCOMPARE(error, QString());
        return;
    }
    QCOMPARE(
        error,
        QStringLiteral("Unable to %1 %2: larger than 4 MiB")
            .arg(writes(Operation(operation)) ? QStringLiteral("write to") : QStringLiteral("read"), path()));
    QCOMPARE(QFileInfo(path()).size(), size);
}

void TestFileKinds::saveKeepsOwnerGroupAndMode_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<uint>("owner"); // -1: this process's
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    const uint self = uint(-1);
    struct Row {
        const char* name;
        uint owner, group, mode;
    };
    const Row rows[] = {
        {"own file, 0640", self, self, 0640},
        {"own file, 0604", self, self, 0604},
        {"own file, 0664", self, self, 0664},
        {"own file read-only, 0444", self, self, 0444},
        {"another user's file, 0600", 12345, 12345, 0600},
        {"another user's file for a group, 0660", 12345, 23456, 0660},
        {"another user's read-only file, 0400", 12345, 12345, 0400},
    };
    for (const Row& r : rows)
        for (int op : {SaveConfiguration, WriteOneKey, ReadMissingKey})
            QTest::addRow("%s, %s", r.name, kOperationNames[op]) << op << r.owner << r.group << r.mode;
}

void TestFileKinds::saveKeepsOwnerGroupAndMode() {
    QFETCH(int, operation);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    // Root writes where the mode forbids it; anyone else is refused by a read-only file or cannot give a
    // file away.
    if (geteuid() != 0 && (owner != uint(-1) || !(mode & 0200))) QSKIP("needs root");
    const QByteArray old("[AYAR]\r\nport=COM1\r\n");
    writeFile(path(), old);
    const QByteArray name = QFile::encodeName(path());
    QVERIFY(chown(name.constData(), owner, group) == 0);
    QVERIFY(chmod(name.constData(), mode) == 0);
    const struct stat before = statOf(path());

    QCOMPARE(run(Operation(operation), path()), QString());

    const struct stat after = statOf(path());
    QVERIFY(readFile(path()) != old); // the save happened
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode & 07777, before.st_mode & 07777);
}

void TestFileKinds::saveByAUserWhoCannotGiveFilesAway_data() {
    // The saving user is 12345 in group 12345 only; the file belongs to user 23456.
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("saved");
    // The group stays: the file becomes the saving user's, and its mode opens it to nobody new.
    QTest::newRow("file of the user's group") << 12345u << 0660u << true;
    // Its group could not stay: in the user's group it would be open to people it was closed to.
    QTest::newRow("file of another group, writable by all") << 23456u << 0666u << false;
}

void TestFileKinds::saveByAUserWhoCannotGiveFilesAway() {
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(bool, saved);
    if (geteuid() != 0) QSKIP("needs root to act as two other users");
    QVERIFY(chmod(QFile::encodeName(m_dir->path()).constData(), 0711) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("shared")));
    QVERIFY(chmod(QFile::encodeName(path("shared")).constData(), 0777) == 0);
    const QString file = path("shared/c.ini");
    const QByteArray old("[AYAR]\r\nport=COM1\r\n");
    writeFile(file, old);
    QVERIFY(chown(QFile::encodeName(file).constData(), 23456, group) == 0);
    QVERIFY(chmod(QFile::encodeName(file).constData(), mode) == 0);

    const QString error = inChild([&] {
        const gid_t groups[] = {12345};
        if (setgroups(1, groups) != 0 || setgid(12345) != 0 || setuid(12345) != 0)
            return QStringLiteral("cannot become user 12345");
        return run(WriteOneKey, file);
    });

    const struct stat after = statOf(file);
    if (!saved) {
        QCOMPARE(error, QStringLiteral("Unable to write to %1: Operation not permitted").arg(file));
        QCOMPARE(readFile(file), old);
        QCOMPARE(after.st_uid, uid_t(23456));
        QCOMPARE(after.st_gid, gid_t(group));
        QCOMPARE(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("c.ini")});
        return;
    }
    QCOMPARE(error, QString());
    QVERIFY(readFile(file).contains("port=/dev/ttyUSB0"));
    QCOMPARE(after.st_uid, uid_t(12345));
    QCOMPARE(after.st_gid, gid_t(group));
    QCOMPARE(after.st_mode & 07777, mode);
}

void TestFileKinds::saveThroughALinkWritesItsTarget_data() {
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute link") << false;
    // A relative link leads from the link's own folder, wherever the program was started.
    QTest::newRow("relative link") << true;
}

void TestFileKinds::saveThroughALinkWritesItsTarget() {
    QFETCH(bool, relative);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString target = path("real/unit.ini");
    writeFile(target, "[cihaz]\r\nisim=Eski\r\n");
    QVERIFY(chmod(QFile::encodeName(target).constData(), 0640) == 0);
    QVERIFY(!QFileInfo::exists(QStringLiteral("real"))); // not found from the working folder
    QVERIFY(QFile::link(relative ? QStringLiteral("real/unit.ini") : target, path()));
    const struct stat before = statOf(target);

    QCOMPARE(saveConfigurationFile(path(), full()).error(), QString());

    QCOMPARE(QFileInfo(path()).isSymLink(), true);
    QCOMPARE(QFile::symLinkTarget(path()), target);
    QCOMPARE(keyLineCount(readFile(target)), 1300);
    QVERIFY(readFile(target).contains("isim=Cihaz "));
    QCOMPARE(statOf(target).st_mode & 07777, before.st_mode & 07777);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("c.ini")});
}

void TestFileKinds::linkPlantedByAnotherUserIsNotFollowed_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("folderMode"); // of the folder the link is in
    QTest::addColumn<bool>("byNobody");      // the link is another user's, else this user's
    QTest::addColumn<bool>("dangling");      // the link leads to no file
    QTest::addColumn<bool>("followed");
    for (int op : {SaveConfiguration, WriteOneKey, ReadMissingKey}) {
        const char* name = kOperationNames[op];
        QTest::addRow("%s, another user's link in a sticky folder", name)
            << op << "1777" << true << false << false;
        QTest::addRow("%s, another user's dangling link", name) << op << "1777" << true << true << false;
        QTest::addRow("%s, another user's link in a folder all may write", name)
            << op << "0777" << true << false << false;
        QTest::addRow("%s, own link in a sticky folder", name) << op << "1777" << false << false << true;
    }
    QTest::newRow("another user's link in this user's own folder")
        << int(SaveConfiguration) << "0755" << true << false << true;
}

// Run as root, as the set-up invites: another user (nobody) puts a link where a save will go, to a file
// of root's outside that folder. The kernel's protection of sticky folders stops only the kernel's own
// following of links; the save must not follow it either.
void TestFileKinds::linkPlantedByAnotherUserIsNotFollowed() {
    QFETCH(int, operation);
    QFETCH(QString, folderMode);
    QFETCH(bool, byNobody);
    QFETCH(bool, dangling);
    QFETCH(bool, followed);
    if (geteuid() != 0) QSKIP("needs root, to make a link as another user");
    QVERIFY(chmod(QFile::encodeName(m_dir->path()).constData(), 0711) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("shared")));
    const QString folder = path("shared");
    QVERIFY(chmod(QFile::encodeName(folder).constData(), mode_t(folderMode.toUInt(nullptr, 8))) == 0);
    const QString target = path(dangling ? "nothing-yet.ini" : "roots.ini");
    const QByteArray old("[AYAR]\r\nport=COM1\r\n");
    if (!dangling) writeFile(target, old);
    const QString link = folder + QStringLiteral("/c.ini");
    if (byNobody) {
        QProcess ln;
        ln.start(QStringLiteral("setpriv"),
                 {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "ln", "-s", target, link});
        if (!ln.waitForFinished(10000) || ln.exitStatus() != QProcess::NormalExit || ln.exitCode() != 0)
            QSKIP(qPrintable(
                QStringLiteral("cannot make a link as nobody with setpriv: %1")
                    .arg(QString::fromLocal8Bit(ln.readAllStandardError() + ln.errorString().toUtf8()))));
    } else {
        QVERIFY(QFile::link(target, link));
    }
    const QString error = run(Operation(operation), link);
    if (followed) {
        QCOMPARE(error, QString());
        QVERIFY(readFile(target) != old);
        return;
    }
    QCOMPARE(error, QStringLiteral("%1 kaydedilmedi: %1, herkesin dosya koyabildiği bir klasörde başka bir "
                                   "kullanıcının (nobody) bağlantısı; böyle bir bağlantı izlenmez")
                        .arg(link));
    QCOMPARE(QFileInfo::exists(target), !dangling);
    if (!dangling) QCOMPARE(readFile(target), old);
    QCOMPARE(QFileInfo(link).isSymLink(), true);
    QCOMPARE(checkSaveTarget(link).error(), error); // told before anything is read from a unit
}

void TestFileKinds::fileSizeLimitIsAWriteError_data() {
    QTest::addColumn<int>("operation");
    for (int op : {SaveConfiguration, WriteOneKey, ReadMissingKey, OpenConfiguration})
        QTest::addRow("%s", kOperationNames[op]) << op;
}

void TestFileKinds::fileSizeLimitIsAWriteError() {
    QFETCH(int, operation);
    const QByteArray old("[AYAR]\r\nport=COM1\r\n[cihaz]\r\nisim=Eski\r\n");
    writeFile(path(), old);
    const QString error = inChild([&] {
        // The limit as a shell's ulimit -f sets it, with the signal at its default: it ends the process
        // unless the save is ready for it.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{rlim_t(old.size()), RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return QStringLiteral("cannot limit the file size");
        return run(Operation(operation), path());
    });
    QCOMPARE(error, QStringLiteral("Unable to write to %1: File too large").arg(path()));
    QCOMPARE(readFile(path()), old);
}

std::unique_ptr<QObject> makeFileKindsTests() {
    return std::make_unique<TestFileKinds>();
}
#include "tst_filekinds.moc"
