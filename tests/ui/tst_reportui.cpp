// The window's report, site templates and find field: "Rapor" builds its preview with the report's two
// choices and saves a PDF whose text holds the unit (and its passwords only when asked); "Şablon Uygula"
// reviews a template's changes, takes them as one step "Geri Al" undoes, refuses a faulty template with its
// keys named, and never writes into the file; "Bul" lists the matches of a label, a row's name, a parameter
// number or a value and goes to the editor or cell of the one chosen.
#include "config/defaults.h"
#include "configfile/profile.h"
#include "transfer/listing.h"
#include "transfer/sequences.h"
#include "ui/findfield.h"
#include "ui/formpage.h"
#include "ui/gridpage.h"
#include "ui/pagecontrol.h"
#include "ui/reportpreview.h"
#include "ui/tablemodel.h"
#include "ui/texts.h"
#include "uitest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

using namespace zn;
using namespace zn::ui;

namespace {

// The dotless ı makes each search for the name in a PDF's text also a check that Turkish letters
// come through the font and the text extraction unharmed.
const QString kUnitName = QStringLiteral("Depo Kapısı");
// It occurs nowhere else in the configuration the tests build, so finding it in a PDF can only
// mean that the password itself was printed. The ş checks the letters as above.
const QString kPassword = QStringLiteral("gizli9şifre");

// A window opened on a configuration with a few known values, which the expected lines, labels and
// PDF texts below are written against: changing a value here means changing the tests that quote
// it.
struct ReportUiFixture : UiFixture {
    ReportUiFixture() {
        virtualTime = true;
        open();
        ConfigDocument& c = window->document();
        c.setText(Setting::cxcihazisim, kUnitName);
        c.setText(Setting::cxemail_password, kPassword);
        // Table rows count from 0, so row 2 is input 3, the number that the alarm's giris field
        // below holds. Through that link the alarm's rows carry the input's name: row 6 of tgalarm
        // is listed as "No 7 (Arka Kapı)".
        c.setCell(Table::tinputs, 2, tinputs::isim, QStringLiteral("Arka Kapı"));
        c.setCell(Table::tgalarm, 6, tgalarm::giris, 3); // alarm 7 watches input 3
        c.setText(Setting::cxtel1, QStringLiteral("05321234567"));
        // The tests that expect "btngerial" to stay disabled after a rejected or refused template
        // count on the edits above leaving no undo step behind.
        c.resetHistory(); // the configuration the tests start from, as if just opened
    }
    FindField* field() const { return window->findField(); }
    QAbstractItemView* popup() const { return field()->matchList()->popup(); }
    // Reads the completer's model and not the popup on screen, so it also answers when nothing is
    // dropped down: no matches give an empty list.
    QStringList popupLines() const {
        QStringList lines;
        const QAbstractItemModel* m = field()->matchList()->completionModel();
        for (int i = 0; i < m->rowCount(); ++i)
            lines << m->index(i, 0).data().toString();
        return lines;
    }
    QString pageName() const { return window->pages()->activePage()->objectName(); }
    // The widget a match leads to: a setting's editor or the grid of a cell (its current cell checked apart).
    QWidget* target(const TransferItem& item) const {
        // Table::Count, one past the real tables, marks an item that is a single setting and not a
        // cell. Only then does item.setting say where to go; otherwise item.table picks the grid,
        // and row and field the cell in it.
        if (item.table == Table::Count) return window->formPage(item.setting)->editor(item.setting);
        return window->gridPage(item.table)->view();
    }
    bool pageHolds(QWidget* w) const {
        QWidget* page = window->pages()->activePage();
        // isAncestorOf() is false for the widget itself, so the comparison is needed for the case
        // where the page is itself the target.
        return page == w || page->isAncestorOf(w);
    }
    // Returns the full path, or an empty string when the file cannot be opened. An existing file
    // of that name is emptied first. QFile closes and flushes as it goes out of scope, so the
    // bytes are on disk before the caller has the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return f.fileName();
    }
};

// Types text into w as a keyboard would, Turkish letters included (QTest::keyClicks takes ASCII only).
void type(QWidget* w, const QString& text) {
    // Goes by UTF-16 units, one press and release for each, which suits Turkish letters because
    // each of them is a single unit.
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
            continue;
        }
        // A line edit inserts the text an event carries, not its key code, so Key_unknown does for
        // letters that have no handy code. sendEvent() delivers at once and takes no ownership,
        // which is why the events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// The text of a PDF as pdftotext reads it. If the tool is missing, the returned message takes the
// place of the text and shows up in the failure of the first contains() check. A test that some
// text is absent proves something only after another has found expected text, so callers look for
// the unit's name or the headline first.
QString pdfText(const QString& path) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return QStringLiteral("pdftotext is missing: scripts/deps.sh installs it");
    QProcess p;
    // "-layout" keeps what stands side by side on the page on one line, and the final "-" sends
    // the text to standard output, where readAllStandardOutput() picks it up. Each page ends with
    // a form feed, which the page count test uses.
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One string for each top-level row, its cells joined with '|', so a test can check two
// neighbouring cells at once, such as an old value and the new one next to it. Child items are not
// visited, and tree must not be null.
QStringList rowsOf(QTreeWidget* tree) {
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << tree->topLevelItem(i)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

class ReportUiTests : public QObject {
    Q_OBJECT
  private slots:
    // ---- Bul ----
    void findListsMatches_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("lines"); // the drop-down's first lines
        QTest::addColumn<int>("count");         // every match
        // The plain u has to match the ü of "Tüm", and "alarm" only the beginning of "Alarmları".
        QTest::newRow("a label without Turkish letters")
            << "tum alarm" << QStringList{"Cihaz Ayarları — Tüm Alarmları Kapat — Hayır"} << 1;
        // The capital İ has to match a small i, which plain case folding does not give. The two
        // lines also fix the order in which matches are listed.
        QTest::newRow("a label in capitals") << "SÜRESİ"
                                             << QStringList{"GSM Alarm — Bekleme Süresi — 1200 sn.",
                                                            "Modbus Hata Alarm — Bekleme Süresi — 600 sn."}
                                             << 2;
        // The two words are found in different parts of the line: "kapi" in the input's name,
        // which belongs to another table, and "tekrar" in the alarm's own label.
        QTest::newRow("an input's name finds the alarm that watches it")
            << "kapi tekrar" << QStringList{"Giriş Alarmları — No 7 (Arka Kapı) Tekrar Sayı — 5"} << 1;
        // The first seven digits of the number are enough: a value is found by a part of it.
        QTest::newRow("a value") << "0532123" << QStringList{"Telefon Listesi — Telefon 1 — 05321234567"}
                                 << 1;
        QTest::newRow("nothing") << "zzqq" << QStringList{} << 0;
    }
    void findListsMatches() {
        QFETCH(QString, query);
        QFETCH(QStringList, lines);
        QFETCH(int, count);
        ReportUiFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.click("btnbul");
        // type() sends its events straight to the widget it is given, focused or not, so this is
        // the check that the button really puts the cursor in the field.
        QCOMPARE(QApplication::focusWidget(), f.field());
        type(f.field(), query);
        QCOMPARE(f.field()->matches().size(), count);
        // Only as many lines are compared as the row lists. For "nothing" both sides are empty,
        // and the count above is what tests it.
        QCOMPARE(f.popupLines().mid(0, lines.size()), lines);
        QCOMPARE(f.popup()->isVisible(), count > 0);
    }

    void findByParameterNumber() {
        ReportUiFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // The number is looked up and not written out, so the test holds if the parameters are
        // renumbered.
        const int parameter = listedSetting(f.window->config(), Setting::cxtel1).item.parameter;
        QVERIFY(parameter >= 0);
        const QString query = QString::number(parameter);
        f.click("btnbul");
        type(f.field(), query);
        bool found = false;
        // A number finds parameters that begin with it: were the query 12, then 12 and 120 could
        // both be listed. So each match must start with the query, and the setting asked for must
        // be among them.
        for (const ListedValue& v : f.field()->matches()) {
            QVERIFY2(QString::number(v.item.parameter).startsWith(query), qPrintable(v.label));
            found = found || v.item.setting == Setting::cxtel1;
        }
        QVERIFY(found);
    }

    // Enter goes to the first match, a click to the line clicked, F3 to the next one and round again.
    void aMatchLeadsToItsEditorOrCell_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("how");
        // The index, from 0, of the match that the action must end on.
        QTest::addColumn<int>("match");
        QTest::newRow("Enter, a setting") << "tum alarm"
                                          << "Enter" << 0;
        QTest::newRow("Enter, a grid cell") << "kapi tekrar"
                                            << "Enter" << 0;
        QTest::newRow("a click on the second line") << "süresi"
                                                    << "click" << 1;
        // "süresi" has two matches. The first F3 goes to match 0, the second to match 1, and the
        // third in the next row comes round to match 0.
        QTest::newRow("F3 twice") << "süresi"
                                  << "F3F3" << 1;
        QTest::newRow("F3 three times: round to the first") << "süresi"
                                                            << "F3F3F3" << 0;
    }
    void aMatchLeadsToItsEditorOrCell() {
        QFETCH(QString, query);
        QFETCH(QString, how);
        QFETCH(int, match);
        ReportUiFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        const QString startPage = f.pageName();
        QTest::keySequence(f.window.get(), QKeySequence::Find);
        // Retried, because the focus may arrive only after the window has handled the shortcut's
        // events.
        QTRY_COMPARE(QApplication::focusWidget(), f.field());
        type(f.field(), query);
        QVERIFY(f.field()->matches().size() > match);
        // A copy, so that it stays valid whatever the field does with its list once a match is
        // chosen.
        const ListedValue expected = f.field()->matches()[match];
        // The window system's news of the drop-down (its activation) is taken in, as it is before a person
        // presses the next key.
        QApplication::processEvents();
        if (how == u"Enter") {
            QTest::keyClick(f.field(), Qt::Key_Return);
        } else if (how == u"click") {
            // The line's rectangle means something only once the popup is shown and scrolled to
            // it, and visualRect() is in the viewport's coordinates, so the click goes to the
            // viewport and not to the popup itself.
            QTRY_VERIFY(f.popup()->isVisible());
            const QModelIndex line = f.popup()->model()->index(match, 0);
            f.popup()->scrollTo(line);
            QTest::mouseClick(f.popup()->viewport(), Qt::LeftButton, {},
                              f.popup()->visualRect(line).center());
        } else {
            // "F3" is two characters, so half the length is the number of presses: "F3F3F3" has
            // six and gives three.
            for (qsizetype i = 0; i < how.size() / 2; ++i) {
                QTest::keySequence(f.window.get(), QKeySequence::FindNext);
                // Lets pending events run, so that the move of focus from one press is over before
                // the next.
                QTest::qWait(0);
            }
        }
        QWidget* target = f.target(expected.item);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QVERIFY2(f.pageHolds(target), qPrintable(f.pageName()));
        // For a cell, focus on the grid is not enough: the page must have changed from the one at
        // the start, and the current index must be the item's row and field, the field's number
        // serving as the column.
        if (expected.item.table != Table::Count) {
            QVERIFY(f.pageName() != startPage);
            auto* view = qobject_cast<QTableView*>(target);
            QCOMPARE(view->currentIndex().row(), expected.item.row);
            QCOMPARE(view->currentIndex().column(), expected.item.field);
        }
        QCOMPARE(f.field()->current(), match);
        QVERIFY(!f.popup()->isVisible());
    }

    // An edit after a search is found by the next one: the finder takes the configuration anew.
    void findSeesTheLatestEdit() {
        ReportUiFixture f;
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.click("btnbul");
        type(f.field(), QStringLiteral("9876"));
        QCOMPARE(f.field()->matches().size(), 0);
        f.window->document().setText(Setting::cxtel2, QStringLiteral("05559876543"));
        // The cursor is put at the end with nothing selected, so the 5 is added to the query and
        // does not replace it. The query becomes 98765, which 05559876543 contains.
        f.field()->setFocus();
        f.field()->end(false);
        QTest::keyClick(f.field(), '5');
        QCOMPARE(f.field()->matches().size(), 1);
        QCOMPARE(f.field()->matches()[0].item.setting, Setting::cxtel2);
    }

    // ---- Şablon Uygula ----
    void aTemplateIsReviewedAppliedAndUndone() {
        ReportUiFixture f;
        // The comment line and the CRLF line ends are there for the comparison at the end of the
        // test: a rewrite of the file that dropped or normalised either would show.
        const QByteArray bytes =
            "; the site's phones\r\n[telefon]\r\ntel1=05551112233\r\ntel2=05554445566\r\n";
        const QString file = f.writeFile(QStringLiteral("site.ini"), bytes);
        const Configuration before = f.window->config();
        QStringList rows;
        f.script.fileNames.push_back(file);
        // Plays the person at the dialog: it notes the rows, presses the button and hands back the
        // result that the dialog itself set. Without an "apply" button it rejects, so the test
        // fails on its checks instead of crashing.
        f.script.onDialog = [&](QDialog& d) {
            rows = rowsOf(d.findChild<QTreeWidget*>(QStringLiteral("differences")));
            auto* apply = d.findChild<QPushButton*>(QStringLiteral("apply"));
            if (!apply) return int(QDialog::Rejected);
            apply->click();
            return d.result();
        };
        f.click("btnsablon");
        QCOMPARE(f.script.dialogs, QStringList{"TemplateDialog"});
        QCOMPARE(rows.size(), 2);
        // The old value stands in the cell right before the new one.
        QVERIFY2(rows[0].contains(QStringLiteral("05321234567|05551112233")), qPrintable(rows[0]));
        QVERIFY2(rows[1].contains(QStringLiteral("05554445566")), qPrintable(rows[1]));
        QCOMPARE(f.window->config().text(Setting::cxtel1), QStringLiteral("05551112233"));
        QCOMPARE(f.window->config().text(Setting::cxtel2), QStringLiteral("05554445566"));
        QCOMPARE(f.window->config().text(Setting::cxcihazisim), kUnitName); // the rest as it was
        // The editor on the form must follow the document. Reading its "text" property avoids
        // depending on the widget's class.
        QCOMPARE(f.window->formPage(Setting::cxtel1)->editor(Setting::cxtel1)->property("text").toString(),
                 QStringLiteral("05551112233"));
        QVERIFY(f.action("btngerial")->isEnabled());
        f.click("btngerial");
        // A single undo takes back both phones, which shows that the template went in as one step.
        QVERIFY(f.window->config() == before);
        QCOMPARE(readAll(file), bytes);
    }

    void aTemplateLeftAloneChangesNothing() {
        ReportUiFixture f;
        const QByteArray bytes = "[telefon]\r\ntel1=05551112233\r\n";
        const QString file = f.writeFile(QStringLiteral("site.ini"), bytes);
        const Configuration before = f.window->config();
        f.script.fileNames.push_back(file);
        f.script.onDialog = [](QDialog&) { return int(QDialog::Rejected); }; // "Vazgeç"
        f.click("btnsablon");
        QCOMPARE(f.script.dialogs, QStringList{"TemplateDialog"});
        QVERIFY(f.window->config() == before);
        // A review that is turned down must not leave even an empty undo step.
        QVERIFY(!f.action("btngerial")->isEnabled());
        QCOMPARE(readAll(file), bytes);
    }

    void aRefusedTemplateNamesItsKeys() {
        ReportUiFixture f;
        QByteArray bytes = "[telefon]\r\ntel1=05551112233\r\ntel11=1\r\ntel2=1234567890123456\r\n";
        // With tel11 and tel2 these 22 unknown keys make 24 refused. The message names 20 of them
        // and sums up the other 24 - 20 = 4.
        for (int i = 0; i < 22; ++i)
            bytes += "yok" + QByteArray::number(i) + "=1\r\n";
        const QString file = f.writeFile(QStringLiteral("bad.ini"), bytes);
        const Configuration before = f.window->config();
        f.script.fileNames.push_back(file);
        f.click("btnsablon");
        QCOMPARE(f.script.dialogs, QStringList{}); // no review
        QCOMPARE(f.script.messages.size(), 1);
        const QString message = f.script.messages[0];
        QVERIFY2(message.contains(QStringLiteral("24 anahtar kabul edilmedi")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("[telefon] tel11, satır 3: bilinmeyen anahtar")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("[telefon] tel2, satır 4: ")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("… ve 4 anahtar daha")), qPrintable(message));
        QVERIFY(f.window->config() == before);
        QVERIFY(!f.action("btngerial")->isEnabled());
        QCOMPARE(readAll(file), bytes);
    }

    // ---- Rapor ----
    void theReportPreviewSavesAPdf() {
        ReportUiFixture f;
        const QString hidden = f.path(QStringLiteral("gizli.pdf"));
        const QString shown = f.path(QStringLiteral("acik"));
        // Taken in this order by the two saves: the first is made with passwords hidden, the
        // second after the box is ticked. The second name has no extension, to see ".pdf" added.
        f.script.fileNames = {hidden, shown};
        bool a4 = false, boxesOff = false, changedOnlyCounts = false;
        QString pdfCaption;
        f.script.onDialog = [&](QDialog& d) {
            auto* preview = qobject_cast<ReportPreview*>(&d);
            if (!preview) return int(QDialog::Rejected);
            a4 = preview->printer()->pageLayout().pageSize().id() == QPageSize::A4;
            // Read before any click, so these are the choices a new preview starts with.
            boxesOff = !preview->changedOnlyBox()->isChecked() && !preview->showPasswordsBox()->isChecked();
            pdfCaption = preview->pdfAction()->text();
            preview->pdfAction()->trigger();
            // The click must rebuild the report at once, because the next save follows without
            // anything in between.
            preview->showPasswordsBox()->click();
            preview->pdfAction()->trigger();
            preview->changedOnlyBox()->click();
            // The content must both carry the choice and have left settings out, so a box that
            // only changes its own tick would not pass.
            changedOnlyCounts = preview->content().changedOnly && preview->content().settingsLeftOut > 0;
            return int(QDialog::Rejected);
        };
        f.click("btnrapor");
        QCOMPARE(f.script.dialogs, QStringList{"ReportPreview"});
        QVERIFY(a4);
        QCOMPARE(pdfCaption, translated(texts::kSavePdf));
        QVERIFY(boxesOff);
        QVERIFY(changedOnlyCounts);
        QCOMPARE(f.script.fileDialogs, 2);
        const QString withoutPasswords = pdfText(hidden);
        QVERIFY2(withoutPasswords.contains(kUnitName), qPrintable(withoutPasswords));
        // Counts only because the unit's name was found just above; an empty or failed extraction
        // would pass this check alone.
        QVERIFY(!withoutPasswords.contains(kPassword));
        const QString withPasswords = pdfText(shown + QStringLiteral(".pdf")); // the default extension
        QVERIFY2(withPasswords.contains(kUnitName), qPrintable(withPasswords));
        QVERIFY(withPasswords.contains(kPassword));
        QVERIFY(f.window->statusLine()->text().contains(QStringLiteral("Rapor kaydedildi")));
    }

    // The report of a document from an incomplete read opens with what was read of what; the preview shows
    // the pages the PDF has; the header block's firm and technician are remembered for the next report.
    void theReportOfAnIncompleteDocumentSaysSoAndThePreviewShowsThePdfsPages() {
        ReportUiFixture f;
        ConfigDocument::Provenance p = f.window->document().provenance();
        // 435 of 1,301 parameters read, with the list of unread ones still empty. The loop fills
        // in the password's number, so the report has one known value that it must show as unread.
        IncompleteMark mark{435, 1301, {}};
        for (const TransferItem& item : readItems(f.window->config(), true))
            if (item.setting == Setting::cxemail_password) mark.unread << item.parameter;
        p.incomplete = QStringLiteral("Okuma yarıda kaldı: 435 / 1.301 parametre okundu");
        p.mark = mark;
        f.window->document().setProvenance(p);
        const QString pdf = f.path(QStringLiteral("eksik.pdf"));
        f.script.fileNames = {pdf};
        int previewPages = 0, laidOutPages = 0;
        QString headline;
        f.script.onDialog = [&](QDialog& d) {
            auto* preview = qobject_cast<ReportPreview*>(&d);
            if (!preview) return int(QDialog::Rejected);
            for (const auto& [name, text] :
                 {std::pair{"firma", "Işık Güvenlik"}, std::pair{"teknisyen", "Ayşe"}}) {
                auto* edit = preview->findChild<QLineEdit*>(QString::fromLatin1(name));
                if (!edit) return int(QDialog::Rejected);
                edit->setText(QString::fromUtf8(text));
                // setText() does not emit editingFinished, which a person leaving the field would
                // cause, so the test emits it to have the text taken up.
                emit edit->editingFinished();
            }
            headline = preview->content().incompleteHeadline;
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            // The pages are made anew first, so that pageCount() speaks of the report as it stands
            // after the edits.
            widget->updatePreview();
            previewPages = widget->pageCount();
            laidOutPages = preview->laidOut().pageCount();
            preview->pdfAction()->trigger();
            return int(QDialog::Rejected);
        };
        f.click("btnrapor");
        QCOMPARE(headline, QStringLiteral("EKSİK OKUMA: 435 / 1.301 parametre okundu"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(headline), qPrintable(text.left(300)));
        // The unread password is marked in this way and, as the check below shows, its value is
        // not printed.
        QVERIFY(text.contains(QStringLiteral("OKUNAMADI")));
        QVERIFY(text.contains(QStringLiteral("Işık Güvenlik")));
        QVERIFY(!text.contains(kPassword));
        // With a single page, the comparisons that follow would say little about the page breaks
        // agreeing.
        QVERIFY(laidOutPages > 1);
        QCOMPARE(previewPages, laidOutPages);
        // pdftotext ends each page with a form feed, so their number is the PDF's page count.
        QCOMPARE(int(text.count(u'\f')), laidOutPages);
        // Read back from the settings file itself, so the value is known to have been written and
        // not just kept in memory.
        QCOMPARE(peekINI(QStringLiteral("PENCERE"), QStringLiteral("firma"), f.settingsFile()),
                 QStringLiteral("Işık Güvenlik"));
        QCOMPARE(peekINI(QStringLiteral("PENCERE"), QStringLiteral("teknisyen"), f.settingsFile()),
                 QStringLiteral("Ayşe"));
        // The next report starts with them.
        QString company;
        // Replaces the first handler, which would type the values again. This one only looks at
        // what the new preview starts with.
        f.script.onDialog = [&](QDialog& d) {
            if (auto* preview = qobject_cast<ReportPreview*>(&d)) company = preview->options().company;
            return int(QDialog::Rejected);
        };
        f.click("btnrapor");
        QCOMPARE(company, QStringLiteral("Işık Güvenlik"));
    }

    // "PDF olarak kaydet" saves as "Kaydet" does: a link another user put in a folder where everyone may
    // create files is not followed (run as root, it would replace a file of root's), and the configuration's
    // own file is never replaced by its report.
    void thePdfSaveRefusesAPlantedLinkAndTheConfigurationsFile() {
        ReportUiFixture f;
        if (geteuid() != 0) QSKIP("needs root, to make a link as another user");
        // Others may pass through the directory but not list it, which is enough for nobody to
        // reach the shared folder inside.
        QVERIFY(chmod(QFile::encodeName(f.dir.path()).constData(), 0711) == 0);
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("shared")));
        const QString folder = f.path(QStringLiteral("shared"));
        // Open to all with the sticky bit, as /tmp is: anyone may create files there, but only the
        // owner of one, the folder's owner or root may remove it.
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        const QString target = f.path(QStringLiteral("roots.txt"));
        const QByteArray old("root's own\n");
        QVERIFY(!f.writeFile(QStringLiteral("roots.txt"), old).isEmpty());
        QVERIFY(chmod(QFile::encodeName(target).constData(), 0600) == 0);
        const QString link = folder + QStringLiteral("/rapor.pdf");
        QProcess ln;
        // Run as nobody, so the link belongs to another user than the one saving. It points at a
        // file that only root may read or write.
        ln.start(QStringLiteral("setpriv"),
                 {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "ln", "-s", target, link});
        if (!ln.waitForFinished(10000) || ln.exitStatus() != QProcess::NormalExit || ln.exitCode() != 0)
            QSKIP("cannot make a link as nobody with setpriv");
        ConfigDocument::Provenance p = f.window->document().provenance();
        // Makes site.ini the file the configuration came from, which is what the second save has
        // to recognise.
        p.origin = {ConfigDocument::Origin::File, f.path(QStringLiteral("site.ini")), {}};
        f.window->document().setProvenance(p);
        QVERIFY(!f.writeFile(QStringLiteral("site.ini"), "[cihaz]\r\n").isEmpty());
        f.script.fileNames = {link, f.path(QStringLiteral("site.ini"))};
        // The person agrees to overwriting, so it is the save that must refuse, not an answer of
        // no.
        f.script.answers = {QMessageBox::Yes, QMessageBox::Yes};
        f.script.onDialog = [&](QDialog& d) {
            if (auto* preview = qobject_cast<ReportPreview*>(&d)) {
                preview->pdfAction()->trigger();
                preview->pdfAction()->trigger();
            }
            return int(QDialog::Rejected);
        };
        f.click("btnrapor");
        // The question before writing over what the link names, the refusal; then, without a question, the
        // refusal of the configuration's own file.
        QCOMPARE(f.script.messages.size(), 3);
        QVERIFY2(f.script.messages[1].contains(QStringLiteral("böyle bir bağlantı izlenmez")),
                 qPrintable(f.script.messages[1]));
        // The file behind the link is unchanged, and the link is still a link: the save neither
        // wrote through it nor put a file in its place.
        QCOMPARE(readAll(target), old);
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY2(f.script.messages[2].contains(QStringLiteral("yapılandırmanın kendi dosyası")),
                 qPrintable(f.script.messages[2]));
        QCOMPARE(readAll(f.path(QStringLiteral("site.ini"))), QByteArray("[cihaz]\r\n"));
    }
};

// The test class is visible only in this file, so a runner gets it through this function, as a
// plain QObject that the caller owns.
std::unique_ptr<QObject> makeReportUiTests() {
    return std::make_unique<ReportUiTests>();
}

#include "tst_reportui.moc"
