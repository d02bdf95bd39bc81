// The window with text out to mislead it: names, values and paths from files shown as typed, never as
// formatting; recent files that survive the settings file or are not remembered; a history of bounded size.
#include "config/defaults.h"
#include "configfile/configfile.h"
#include "configfile/profile.h"
#include "testhelpers.h"
#include "transfer/backup.h"
#include "ui/document.h"
#include "ui/texts.h"
#include "ui/windowstate.h"
#include "uitest.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace zn;
using namespace zn::ui;
using testhelpers::readFile;
using testhelpers::writeFile;

namespace {

// Gives the window file names, paths and values that hold tags, line breaks or unusual letters,
// and checks that they are shown as plain text, or left out where they can't be kept.
// HostileFixture opens the window in its constructor, so a test that must prepare files before
// start-up takes UiFixture itself. Boxes and dialogs go through f.script, which hands out prepared
// answers and records what was shown. The history test stands apart: it fills the undo stack past
// its limit through the document.
struct HostileFixture : UiFixture {
    HostileFixture() {
        virtualTime = true;
        open();
    }
    // A whole configuration file whose line `from` reads `to` instead.
    QString configFile(const QString& name, const QByteArray& from, const QByteArray& to) const {
        // Starts from complete defaults, so that the replaced line is the only thing the reading
        // can object to.
        Configuration c;
        Yeni(c, QStringLiteral("5830926"));
        const QString p = path(name);
        // An empty path stands for a failed save. Given to the file dialog it counts as cancelled,
        // so no box appears and the caller's message count fails.
        if (!saveConfigurationFile(p, c).error().isEmpty()) return {};
        // The line breaks on both sides make only a whole line match: smslimit=0 isn't found
        // inside smslimit=05. If no line matches, the file stays as saved, opens without a box,
        // and the test fails.
        writeFile(p, readFile(p).replace("\r\n" + from + "\r\n", "\r\n" + to + "\r\n"));
        return p;
    }
};

} // namespace

// Qt Test calls a slot once for each row of its _data partner. Each call builds its own fixture or
// folder, so rows share no state.
class TestHostile : public QObject {
    Q_OBJECT
  private slots:
    void boxesShowFileTextAsTyped_data();
    void boxesShowFileTextAsTyped();
    void dialogLabelsShowFileTextAsTyped_data();
    void dialogLabelsShowFileTextAsTyped();
    void historyKeepsTheLastStepsAndSaysWhenTheOldestGoes();
    void recentFileSurvivesTheSettingsFileOrIsNotRemembered_data();
    void recentFileSurvivesTheSettingsFileOrIsNotRemembered();
    void recentFilesThatCannotBeOpenedAreDroppedWithoutABox();
    void statusLineShowsTextAsTyped();
};

// Checks the label's format and not its words: under Qt::PlainText tags are drawn as characters,
// while Qt's default, AutoText, decides by the content.
void TestHostile::statusLineShowsTextAsTyped() {
    HostileFixture f;
    f.window->openFile(f.path(QStringLiteral("<u>gone.ini")));
    QCOMPARE(f.window->statusLine()->textFormat(), Qt::PlainText);
}

void TestHostile::boxesShowFileTextAsTyped_data() {
    QTest::addColumn<QString>(
        "command"); // "ac": "Aç" of a configuration, "sablon": "Şablon Uygula", "son": a gone file
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("shown"); // in the box as it is; %1 the file
    // The setting must be a whole number, so the tagged value stops the reading and comes back
    // quoted in the error.
    QTest::newRow("a value in bold tags")
        << "ac" << QByteArray("smslimit=0") << QByteArray("smslimit=<b>12</b>")
        << "'<b>12</b>' is not a valid integer value";
    QTest::newRow("a template key that is a picture")
        << "sablon" << QByteArray() << QByteArray("[cihaz]\r\n<img src=x.png>\r\ntel99=1\r\n")
        << "[cihaz] <img src, satır 2: bilinmeyen anahtar\n[cihaz] tel99, satır 3: bilinmeyen anahtar";
    QTest::newRow("a file name that underlines")
        << "son" << QByteArray() << QByteArray() << "Dosya bulunamadı: %1";
}

// Takes three ways to a message box: a configuration that can't be read, a template with unknown
// keys, and a file that doesn't exist.
void TestHostile::boxesShowFileTextAsTyped() {
    QFETCH(QString, command);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, shown);
    HostileFixture f;
    QString file;
    if (command == u"ac") {
        file = f.configFile(QStringLiteral("site.ini"), from, to);
        // Must be queued before the click, since the file dialog takes its answer from here.
        f.script.fileNames = {file};
        f.click("btnac");
    } else if (command == u"sablon") {
        file = f.path(QStringLiteral("site.ini"));
        writeFile(file, to);
        f.window->applyTemplateFile(file);
    } else {
        file = f.path(QStringLiteral("<u>gone.ini"));
        f.window->openFile(file);
    }
    QCOMPARE(f.script.messages.size(), 1);
    QVERIFY2(f.script.messages[0].contains(shown.arg(file)), qPrintable(f.script.messages[0]));
    // The words alone prove nothing, as a formatted box holds the same string. The list also shows
    // that there was one box only.
    QCOMPARE(f.script.textFormats, QList<Qt::TextFormat>{Qt::PlainText});
}

void TestHostile::dialogLabelsShowFileTextAsTyped_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("label"); // the label's object name
    QTest::newRow("Şablon Uygula") << "TemplateDialog"
                                   << "what";
    QTest::newRow("Yedekler") << "BackupsDialog"
                              << "folder";
}

void TestHostile::dialogLabelsShowFileTextAsTyped() {
    QFETCH(QString, dialog);
    QFETCH(QString, label);
    HostileFixture f;
    const QString tagged = f.path(QStringLiteral("<b>site"));
    QVERIFY(QDir().mkpath(tagged));
    QString text;
    // Starts as a format the last check refuses, so a label that isn't found under its name fails
    // the test.
    Qt::TextFormat format = Qt::AutoText;
    QStringList hints;
    // Runs while the dialog is open. The texts are copied out for the checks below, and Rejected
    // closes the dialog without applying a template or restoring a backup.
    f.script.onDialog = [&](QDialog& d) {
        if (auto* l = d.findChild<QLabel*>(label)) {
            text = l->text();
            format = l->textFormat();
        }
        if (auto* tree = d.findChild<QTreeWidget*>(QStringLiteral("backups")))
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                hints << tree->topLevelItem(i)->toolTip(0);
        return int(QDialog::Rejected);
    };
    if (dialog == u"TemplateDialog") {
        const QString file = tagged + QStringLiteral("/<u>t.ini");
        // tel1 is a key that templates know. Unknown keys end in a message box, as the picture row
        // of boxesShowFileTextAsTyped shows.
        writeFile(file, "[telefon]\r\ntel1=0555\r\n");
        f.window->applyTemplateFile(file);
        QVERIFY2(text.contains(file), qPrintable(text));
    } else {
        Configuration c;
        Yeni(c, QStringLiteral("5830926"));
        // Saved before the dialog opens, so that its list has exactly one entry to take a hint
        // from.
        QVERIFY(saveBackup(c, tagged).ok());
        f.window->setBackupFolder(tagged);
        f.click("btnyedekler");
        QVERIFY2(text.contains(tagged), qPrintable(text));
        // The backup's hint is its path, which holds the tags: seen as written.
        QCOMPARE(hints.size(), 1);
        // Qt tool tips have no text format to set and guess it from the content, so the path
        // itself must arrive escaped to be seen as written.
        QVERIFY2(hints[0].contains(QStringLiteral("&lt;b&gt;site/")), qPrintable(hints[0]));
    }
    QCOMPARE(f.script.dialogs, QStringList{dialog});
    QCOMPARE(format, Qt::PlainText);
}

void TestHostile::historyKeepsTheLastStepsAndSaysWhenTheOldestGoes() {
    HostileFixture f;
    ConfigDocument& doc = f.window->document();
    const QString before = doc.config().text(Setting::cxcihazisim);
    // endTyping closes each step, so that the next edit of the same setting makes a new one.
    // kUndoLimit edits must give kUndoLimit steps, which fills the stack without dropping
    // anything.
    for (int i = 1; i <= kUndoLimit; ++i) {
        doc.setText(Setting::cxcihazisim, QStringLiteral("N%1").arg(i));
        doc.endTyping();
    }
    QCOMPARE(doc.undoStack()->count(), kUndoLimit);
    QVERIFY(!doc.oldestStepsDropped());
    QCOMPARE(undoHint(doc),
             translated(texts::kGeriAlStep).arg(setting(Setting::cxcihazisim).label.toString()));
    // One step more: the oldest goes, and the hint says so under the step.
    doc.setText(Setting::cxcihazisim, QStringLiteral("N%1").arg(kUndoLimit + 1));
    QCOMPARE(doc.undoStack()->count(), kUndoLimit);
    QVERIFY(doc.oldestStepsDropped());
    // The limit stands on the hint's second line. value(1) gives an empty string when there is no
    // such line, so the comparison fails without reading past the list.
    QCOMPARE(undoHint(doc).split(u'\n').value(1), translated(texts::kGeriAlLimit).arg(kUndoLimit));
    // A whole replacement is a step like any other.
    f.click("btnyeni");
    QCOMPARE(doc.undoStack()->count(), kUndoLimit);
    // Undone to the end, the history gives back the first value it still has, not the one before it.
    while (doc.canUndo())
        doc.undo();
    // Two steps more than the limit were made, so two are gone: from the first name to N1, and
    // from N1 to N2. The oldest step left starts at N2.
    QCOMPARE(doc.config().text(Setting::cxcihazisim), QStringLiteral("N2"));
    QVERIFY(doc.config().text(Setting::cxcihazisim) != before);
    QVERIFY(doc.isModified()); // the saved state went with the oldest steps
    doc.resetHistory();
    QVERIFY(!doc.oldestStepsDropped());
    QCOMPARE(undoHint(doc), translated(texts::kGeriAlNone));
}

void TestHostile::recentFileSurvivesTheSettingsFileOrIsNotRemembered_data() {
    QTest::addColumn<QString>("name"); // a file in the test's folder
    QTest::addColumn<bool>("remembered");
    // These characters have a meaning in settings files, yet inside a value they must neither cut
    // it short nor turn it into a comment.
    QTest::newRow("blanks, =, ; and Turkish letters") << "a = b; #şİ ç.ini" << true;
    QTest::newRow("brackets") << "[AYAR] son1=x.ini" << true;
    // Written as it is, this name would put a section and a port key of its own into the settings
    // file.
    QTest::newRow("a line break") << "a\n[AYAR]\nport=x.ini" << false;
    QTest::newRow("a carriage return") << "a\rb.ini" << false;
    QTest::newRow("a blank at the end") << "a.ini " << false;
    QTest::newRow("a letter Windows-1254 lacks") << QStringLiteral("\u65E5.ini") << false;
}

void TestHostile::recentFileSurvivesTheSettingsFileOrIsNotRemembered() {
    QFETCH(QString, name);
    QFETCH(bool, remembered);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    writeFile(file, "");
    const QString settings = dir.filePath(QStringLiteral("zn580.ini"));
    // The port is there beforehand, so the last check can tell whether writing the recent files
    // disturbed it.
    writeFile(settings, "[AYAR]\r\nport=ttyUSB0\r\n");
    WindowMemory m;
    QCOMPARE(m.addRecentFile(file), remembered);
    // Written even when the name was refused, to show that nothing of it reaches the file.
    QVERIFY(writeWindowMemory(m, settings));
    QCOMPARE(readWindowMemory(settings).recentFiles, remembered ? QStringList{file} : QStringList{});
    // Every line of the settings file is still a section or a key of its own.
    const QList<QByteArray> lines = readFile(settings).split('\n');
    // Splitting at the line feed leaves the carriage return on each line, so only the piece after
    // the last break is empty.
    for (const QByteArray& line : lines)
        QVERIFY2(line.isEmpty() || line.startsWith('[') || line.startsWith("port=") ||
                     line.startsWith("son1=") || line.startsWith("buyutulmus="),
                 line.constData());
    QCOMPARE(peekINI(QStringLiteral("AYAR"), QStringLiteral("port"), settings), QStringLiteral("ttyUSB0"));
}

// Four entries are prepared: a relative path, a missing file, a folder and an existing file. Only
// the last may stay. They must be on disk before open(), because the window reads them at
// start-up.
void TestHostile::recentFilesThatCannotBeOpenedAreDroppedWithoutABox() {
    UiFixture f;
    f.virtualTime = true;
    const QString kept = f.path(QStringLiteral("kept.ini"));
    writeFile(kept, "");
    writeFile(f.settingsFile(),
              "[PENCERE]\r\nson1=relative.ini\r\nson2=" + f.path(QStringLiteral("gone.ini")).toUtf8() +
                  "\r\nson3=" + f.path(QStringLiteral("folder")).toUtf8() + "\r\nson4=" + kept.toUtf8() +
                  "\r\n");
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("folder"))));
    f.open();
    QCOMPARE(f.window->memory().recentFiles, QStringList{kept});
    QCoreApplication::processEvents(); // the start-up box, if any, comes once the loop runs
    QCOMPARE(f.script.messages, QStringList{});
    // Gone from the file at the next write.
    QVERIFY(f.window->close());
    QVERIFY(!readFile(f.settingsFile()).contains("relative.ini"));
}

// The class is known only in this file, so the caller gets it as a QObject and owns it.
std::unique_ptr<QObject> makeHostileTests() {
    return std::make_unique<TestHostile>();
}

#include "tst_hostile.moc"
