#pragma once
// TfMain: the tool's one main window. It owns the toolbar, the page control with the eleven settings pages
// and the terminal, the status bar with PB1, the connection to the unit and the document (ConfigDocument)
// whose configuration the pages edit and follow. Its handlers carry the tool's Turkish names (btnokuClick,
// Bilgi, Yeni) and are short: the work is done by the core, to which the window reports as a TransferHost.
// What its actions allow follows from one state (WindowState, actionstate.h).
#include "app/connection.h"
#include "app/programsettings.h"
#include "config/configuration.h"
#include "transfer/compare.h"
#include "transfer/host.h"
#include "ui/actionstate.h"
#include "ui/document.h"
#include "ui/imagecombo.h"
#include "ui/transfercontroller.h"
#include "ui/windowstate.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace zn {
class EventLoopWaiter;
class JobRunner;
class PortWatcher;
} // namespace zn

namespace zn::ui {

class ComboPage;
class ConfigTableModel;
class FormPage;
class GridPage;
class PageControl;
class FindField;
class ProgressInfo;
class TerminalPage;

// The name the save dialog offers for a configuration read from the unit: the unit's name with "_" for its
// blanks and without characters a file name should not hold, and the day ("Depo_Kuzey_7_2026-12-17.ini").
QString unitFileName(const QString& unitName, const QDate& day);

// A USB serial adapter's port (ttyUSB*, ttyACM*, a /dev/serial/by-id/usb-… name), and the first of them.
bool isUsbSerialPort(const QString& port);
QString firstUsbSerialPort(const QStringList& ports);

class TfMain : public QMainWindow, public TransferHost {
    Q_OBJECT
  public:
    struct Options {
        QString settingsFile; // the program-settings file; empty for the one beside the executable
        // The machine's serial ports, for "Refresh".
        std::function<QStringList()> portList;
        // A stand-in for the serial port and the waiter it is driven on (tests on a virtual clock); both
        // or neither.
        PortStandIn* port = nullptr;
        Waiter* waiter = nullptr;
        // "Yeni", "Aç", "Oku", a template or backup applied and closing ask first when the configuration
        // has unsaved changes (off for zn580 --no-save-question and for tests that are not about it).
        bool askToSave = true;
        // "Bağlan" reads the unit's name as the program settings say ("baglantidaoku"); off, never (tests
        // that are not about it, so that their exchanges count from the first of their own).
        bool identifyOnConnect = true;
    };
    explicit TfMain(QWidget* parent = nullptr);
    explicit TfMain(Options options, QWidget* parent = nullptr);
    ~TfMain() override;

    // TransferHost: what the long operations report to.
    void showStatus(const QString& text) override;
    void setProgress(int position, int maximum) override;
    // Nothing: a job's waits give the event loop back, so the window never runs pending messages itself.
    void processEvents() override {}
    void setReadWriteEnabled(bool enabled) override;
    void suspendTables(bool suspended) override;
    bool PortAcik() const override { return m_conn.PortAcik(); }
    void itemFailed(const TransferItem& item) override { m_transfer->itemFailed(item); }
    // During a job the bar and the text beside it count settings.
    void settingsMoved(int done, int total) override;

    // The status line and a line of the terminal log.
    void Bilgi(const QString& text);

    // ---- The commands on the configuration (documentcommands.cpp) ----
    void btnyeniClick();
    void btnacClick();
    void btnkaydetClick();
    // "Geri Al" and "Yinele": the document's last step undone or redone.
    void btngerialClick();
    void btnyineleClick();
    // "Karşılaştır": the window's configuration against a chosen file, or against a given one.
    void compareWithFile();
    void compareWithFile(const QString& path);
    // "Yedekler": the backups in a dialog, to open or compare.
    void btnyedeklerClick();
    // Opens path as "Aç" does once its dialog has chosen it (zn580 FILE, "Son Dosyalar", a dropped file,
    // "Yedekler"); a file that is not there is named in an error box.
    void openFile(const QString& path);
    // "Rapor": the configuration's report in a print preview, to print or save as PDF.
    void btnraporClick();
    // "Şablon Uygula": a template file chosen, its changes reviewed and taken as one undoable step.
    void btnsablonClick();
    void applyTemplateFile(const QString& path);
    // Where the backups of complete reads go (the user's data folder unless a test says otherwise).
    QString backupFolder() const;
    void setBackupFolder(const QString& folder) { m_backupFolder = folder; }

    // ---- The commands with the unit (unitcommands.cpp) ----
    void btnrefreshClick();
    void btnbaglanClick();
    void btnkesClick();
    void btnokuClick();
    void btnyazClick();
    void btniptalClick();
    // "Değişenleri Yaz": the review, then only the differing values and the EEPROM store.
    void btndegisenleriyazClick();
    // "Cihaz ile Karşılaştır": the unit read into a configuration of its own, then compared.
    void compareWithUnit();
    // "Yazdıktan sonra doğrula" was clicked: the option is kept in the program settings.
    void btndogrulaClick();
    // The verify option of "Yaz" and "Değişenleri Yaz".
    bool verifyWrites() const;
    // The unit's name as it last answered in this connection (on connecting, or a whole read or write);
    // empty while it is not known.
    const QString& unitName() const { return m_unitName; }
    // The port list after a plug or pull: the box's items follow, its text stays.
    void portsPlugged(const QStringList& ports);
    // What the unit holds, known after a complete read or write in this connection.
    const std::optional<Configuration>& unitHolds() const { return m_unitHolds; }
    // The job with the unit that runs, if any: "Oku", "Yaz", "Değişenleri Yaz", the comparison's read or the
    // sign-off of "Kes".
    TransferController& transfer() const { return *m_transfer; }
    bool transferRunning() const { return m_transfer->running(); }
    static constexpr int kGiveUpAfter = TransferController::kGiveUpAfter;
    static constexpr int kGoOnSeconds = TransferController::kGoOnSeconds;

    // ---- The actions (actions.cpp) ----
    QAction* action(Action a) const;
    // The window's state, and whether it allows the action.
    WindowState state() const;
    bool allowed(Action a) const;

    // ---- The window ----
    // The ten-phone option was clicked.
    void chv20Click(bool on);
    const Configuration& config() const { return m_doc.config(); }
    ConfigDocument& document() { return m_doc; }
    Connection& connection() { return m_conn; }
    bool tenPhones() const;
    // Where the window's configuration came from, as the question before "Yaz" names it.
    using Origin = ConfigDocument::Origin;
    const Origin& origin() const { return m_doc.origin(); }
    // Set while the window holds a read that broke off or had failures, until a whole read, "Aç" or "Yeni"
    // (or "Geri Al" back to before it): the status that said so. Kaydet and Yaz of it ask first.
    const QString& incompleteRead() const { return m_doc.incomplete(); }

    PageControl* pages() const { return PC1; }
    FormPage* formPage(Setting s) const;
    GridPage* gridPage(Table t) const;
    ConfigTableModel* model(Table t) const;
    TerminalPage* terminal() const { return tbterminal; }
    QLabel* statusLine() const { return m_status; }
    QProgressBar* progressBar() const { return PB1; }
    QComboBox* portBox() const { return cxport; }
    // "Bul" on the second toolbar.
    FindField* findField() const { return m_findField; }
    // Opens the page of a setting or cell and puts the focus on its editor or grid cell.
    void showItem(const TransferItem& item);
    // What the window remembers between runs, as it stands now.
    const WindowMemory& memory() const { return m_memory; }
    QMenu* recentMenu() const { return m_recentMenu; }

    // Writes what is still being typed in an editor or a cell into the configuration.
    void commitPending();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; } // the toolbar cannot be hidden or customised

  private:
    // actions.cpp
    QToolBar* addFixedToolBar(const QString& title, const QString& name);
    // A button of bar: its action named name, with the caption, the picture (none for -1) and the caption as
    // hint; the button reached with Tab and named for screen readers by its caption.
    QAction* addButton(QToolBar* bar, const char* name, const QString& caption, int pic);
    QComboBox* makePortBox();
    // Both toolbars from the action table, with the port box and the find field among them.
    void buildActions();
    void buildFindField();
    // Every action's enabled and visible state, from state(), and the hints that say more.
    void updateActions();
    void updateHints();

    // documentcommands.cpp
    void Yeni();
    void Ac();
    void Kaydet();
    // Before what would drop unsaved changes (what: "Yeni", "Aç", ...): Kaydet, Kaydetme or İptal. True
    // goes on (saved, or dropped on purpose); false leaves everything as it was. A read nobody changed is
    // still in the unit: only closing asks for it.
    bool maySpoilEdits(const QString& what, bool closing = false);
    // The question before keeping or sending an incomplete read (Kaydet, Değişenleri Yaz): true goes on.
    bool confirmIncomplete(const QString& title, const QString& action);
    void loadFile(const QString& path); // "Aç" on an existing file, undoable, remembered
    void fileSaved(const QString& path);
    void useLastFolder(QFileDialog& dialog, const QString& folder);
    void offerFileName(QFileDialog& dialog);
    void fillRecentMenu();
    void showBackups();
    void showComparison(const QList<Difference>& differences, const QString& oldTitle,
                        const QString& newTitle);

    // unitcommands.cpp
    TransferController::Setup transferSetup() const;
    void transferStarted();
    void transferEnded();
    void readEnded(TransferController::Kind kind, const ReadResult& r, const Configuration& read);
    void writeEnded(TransferController::Kind kind, const WriteResult& r, const Configuration& written);
    // What the identification on connecting found: the unit named, or a box about a line without it.
    void identified(const TransferController::Identity& identity);
    void setUnitName(const std::optional<QString>& name);
    // Editors and grids take no edits while a job runs.
    void setPagesReadOnly(bool readOnly);
    // The question before closing while a job runs: true stops it and closes once it has ended.
    bool askStopToClose();
    void afterRead(const ReadResult& r, const Configuration& read);
    void afterWrite(const WriteResult& r, const Configuration& written);
    // The read that ended, as what is known of the configuration it left: from the unit, and the status of
    // a read that broke off or had failures.
    ConfigDocument::Provenance readProvenance(const ReadResult& r) const;
    void showIncomplete();
    // The question before "Yaz" writes the whole unit: true writes.
    bool confirmWrite();
    QString originText() const;
    // The words of the mark of a configuration whose file lacked filled settings.
    static QString defaultsText(int filled);
    // Keeps the verify option in the program settings.
    void storeVerifyOption(bool on);

    // tfmain.cpp
    void buildStatusBar();
    void buildPages();
    void FormCreate();
    void buildComforts();
    void applyTenPhones(bool on);
    void copyList(QLatin1StringView target, const ComboItems& items, bool pictures);
    void CP1PortState(bool open);
    // The caption: the program's name and version, the file's name and the modified mark.
    void updateCaption();
    // Runs a handler: an error that escapes it is shown in a message box and the window goes on.
    void guarded(const std::function<void()>& handler);
    // After a question: true when the command may still go on (no job started meanwhile and, for one that
    // talks to the unit, the port still open); otherwise the status line says why not.
    bool stillFree(bool needsPort);
    void rememberWindow();
    void storeMemory();

    Options m_options;
    ConfigDocument m_doc;
    // The real clock when no test gives a virtual one; the jobs wait on it through the runner.
    std::unique_ptr<EventLoopWaiter> m_ownClock;
    std::unique_ptr<JobRunner> m_jobs;
    std::unique_ptr<Connection> m_connection;
    Connection& m_conn;
    TransferController* m_transfer = nullptr;
    bool m_closeAfterTransfer = false; // "Durdur ve Kapat": the window closes once the job has ended
    ProgramSettings m_settings;

    QToolBar* m_bar = nullptr;
    QToolBar* m_extraBar = nullptr;
    std::array<QAction*, kActionCount> m_actions{}; // by the action table's enumeration
    QComboBox* cxport = nullptr;
    FindField* m_findField = nullptr;
    QProgressBar* PB1 = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_incompleteMark = nullptr;
    QLabel* m_defaultsMark = nullptr;
    ProgressInfo* m_progressInfo = nullptr;
    PageControl* PC1 = nullptr;
    ComboPage* tbCombo = nullptr;
    TerminalPage* tbterminal = nullptr;
    QCheckBox* chv20 = nullptr;
    QList<FormPage*> m_forms;
    QList<GridPage*> m_grids;
    ConfigTableModel* m_models[kTableCount] = {};
    QFileDialog* OD1 = nullptr;
    QFileDialog* SD1 = nullptr;
    QFileDialog* m_compareDialog = nullptr;
    QFileDialog* m_templateDialog = nullptr;
    PortWatcher* m_portWatcher = nullptr;
    std::optional<Configuration> m_unitHolds;
    QString m_unitName;
    QLabel* m_unitLabel = nullptr; // "Cihaz: Depo Kuzey 7" in the status bar
    QString m_backupFolder;
    WindowMemory m_memory;
    QMenu* m_recentMenu = nullptr;

    QString m_caption; // the program's name and version
    bool m_minimumSet = false;
    // During a transfer the progress bar and its text show what was last given to them at most once a
    // frame: the line never waits on painting or accessibility notices.
    QTimer* m_frame = nullptr;
    int m_pendingPosition = -1, m_pendingMaximum = 0;
    void showProgress();
};

} // namespace zn::ui
