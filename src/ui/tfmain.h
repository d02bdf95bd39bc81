#pragma once
// TfMain: the tool's one main window. It owns the toolbar, the page control with the eleven settings pages
// and the terminal, the status bar with PB1, the connection to the unit and the configuration the pages
// edit. Its handlers carry the tool's Turkish names (btnokuClick, Bilgi, Yeni) and are short: the work is
// done by the core, to which the window reports as a TransferHost.
#include "app/connection.h"
#include "app/programsettings.h"
#include "config/configuration.h"
#include "transfer/compare.h"
#include "transfer/host.h"
#include "ui/imagecombo.h"
#include "ui/windowstate.h"

#include <QDateTime>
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
class QToolBar;

namespace zn {
class PortWatcher;
struct ReadResult;
struct WriteResult;
} // namespace zn

namespace zn {
struct TransferContext;
}

namespace zn::ui {

class ComboPage;
class ConfigTableModel;
class FormPage;
class GridPage;
class PageControl;
class FindField;
class ProgressInfo;
class TerminalPage;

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
    };
    explicit TfMain(QWidget* parent = nullptr);
    explicit TfMain(Options options, QWidget* parent = nullptr);
    ~TfMain() override;

    // TransferHost: what the long operations report to.
    void showStatus(const QString& text) override;
    void setProgress(int position, int maximum) override;
    void processEvents() override;
    void setReadWriteEnabled(bool enabled) override;
    void suspendTables(bool suspended) override;
    bool PortAcik() const override { return m_conn.PortAcik(); }
    void itemFailed(const TransferItem& item) override { m_failedItems.append(item); }

    // The status line, a line of the terminal log, then pending window messages.
    void Bilgi(const QString& text);

    // The toolbar's commands.
    void btnyeniClick();
    void btnacClick();
    void btnkaydetClick();
    void btnrefreshClick();
    void btnbaglanClick();
    void btnkesClick();
    void btnokuClick();
    void btnyazClick();
    void btniptalClick();
    // The ten-phone option was clicked.
    void chv20Click(bool on);

    Configuration& config() { return m_config; }
    Connection& connection() { return m_conn; }
    bool tenPhones() const;
    // True while a command runs (the window processes events inside it, so others may start).
    bool busy() const { return m_busy > 0; }

    PageControl* pages() const { return PC1; }
    FormPage* formPage(Setting s) const;
    GridPage* gridPage(Table t) const;
    ConfigTableModel* model(Table t) const;
    TerminalPage* terminal() const { return tbterminal; }
    QLabel* statusLine() const { return m_status; }
    QProgressBar* progressBar() const { return PB1; }
    QComboBox* portBox() const { return cxport; }

    // ---- Beyond the toolbar's first commands (tfmainextras.cpp) ----
    // "Karşılaştır": the window's configuration against a chosen file, or the connected unit against it.
    void compareWithFile();
    void compareWithUnit();
    // "Değişenleri Yaz": the review, then only the differing values and the EEPROM store.
    void btndegisenleriyazClick();
    // "Geri Al": the configuration that the last "Yeni", "Aç" or "Oku" replaced, once.
    void btngerialClick();
    // "Yedekler": the backups in a dialog, to open or compare.
    void btnyedeklerClick();
    // The verify option of "Yaz" and "Değişenleri Yaz", kept in the program settings.
    bool verifyWrites() const;
    // The port list after a plug or pull: the box's items follow, its text stays.
    void portsPlugged(const QStringList& ports);
    // What the unit holds, known after a complete read or write in this connection.
    const std::optional<Configuration>& unitHolds() const { return m_unitHolds; }
    // Where the backups of complete reads go (the user's data folder unless a test says otherwise).
    void setBackupFolder(const QString& folder) { m_backupFolder = folder; }

    // Where the window's configuration came from, as the question before "Yaz" names it.
    struct Origin {
        enum Kind { New, File, Unit } kind = New;
        QString file; // File: the file it was opened from or last saved to
        QDateTime at; // Unit: when it was read
    };
    const Origin& origin() const { return m_origin; }
    // Set while the window holds a read that broke off or had failures, until a whole read, "Aç" or "Yeni"
    // (or "Geri Al" back to before it): the status that said so. Kaydet and Yaz of it ask first.
    const QString& incompleteRead() const { return m_incomplete; }

    // After this many exchanges in a row without the unit's answer, a transfer asks whether to go on; left
    // unanswered for kGoOnSeconds, it stops.
    static constexpr int kGiveUpAfter = 5;
    static constexpr int kGoOnSeconds = 10;

    // ---- What a desktop program is expected to do (tfmaincomfort.cpp) ----
    // Opens path as "Aç" does once its dialog has chosen it (zn580 FILE, "Son Dosyalar", a dropped file,
    // "Yedekler"); a file that is not there is named in an error box.
    void openFile(const QString& path);
    // "Karşılaştır" with a given file: the window's configuration against it.
    void compareWithFile(const QString& path);
    // Opens the page of a setting or cell and puts the focus on its editor or grid cell.
    void showItem(const TransferItem& item);
    // What the window remembers between runs, as it stands now.
    const WindowMemory& memory() const { return m_memory; }
    QMenu* recentMenu() const { return m_recentMenu; }
    QString backupFolder() const;

    // ---- A report, site templates, finding a setting (tfmainbeyond.cpp) ----
    // "Rapor": the configuration's report in a print preview, to print or save as PDF.
    void btnraporClick();
    // "Şablon Uygula": a template file chosen, its changes reviewed and taken as one undoable step.
    void btnsablonClick();
    void applyTemplateFile(const QString& path);
    // "Bul" on the second toolbar.
    FindField* findField() const { return m_findField; }

    // Writes what is still being typed in an editor or a cell into the configuration.
    void commitPending();
    // Shows the configuration's values on every page.
    void refreshViews();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; } // the toolbar cannot be hidden or customised

  private:
    // Keeps the verify option, as "Doğrula" was just set, in the program settings.
    void storeVerifyOption(bool on);
    QToolBar* addFixedToolBar(const QString& title, const QString& name);
    // A button of bar: its action named name, with the caption, the picture and the caption as hint; the
    // button reached with Tab and named for screen readers by its caption.
    QAction* addButton(QToolBar* bar, const char* name, const QString& caption, int pic);
    void buildToolbar();
    void buildStatusBar();
    void buildPages();
    void FormCreate();
    void Yeni();
    void Ac();
    void Kaydet();
    void applyTenPhones(bool on);
    void copyList(QLatin1StringView target, const ComboItems& items, bool pictures);
    void CP1PortState(bool open);
    void updateActions();
    // Runs a handler: an error that escapes it is shown in a message box and the window goes on.
    void guarded(const std::function<void()>& handler);
    void runTransfer(bool write);
    // Runs job as the one transfer of the moment, on the window's configuration or on *into; false when
    // another transfer is running.
    bool asTransfer(const std::function<void(TransferContext&)>& job, Configuration* into = nullptr);
    // tfmainextras.cpp
    void buildExtraActions();
    void updateExtraActions();
    void rememberForUndo();
    void afterRead(const ReadResult& r, const Configuration& read);
    void afterWrite(const WriteResult& r);
    // A broken or incomplete run named in the status line, the log and a message box; nothing for a whole
    // one.
    void reportRead(const ReadResult& r);
    void reportWrite(const WriteResult& r);
    // Why the last transfer stopped early: no answer, the line gone, or "İptal".
    QString stopCause() const;
    // The first failed items by page and place, the rest counted.
    QString failedList() const;
    void setIncomplete(const QString& status);
    // The question after kGiveUpAfter exchanges without an answer: true stops the transfer.
    bool askStopOnNoAnswer(int exchanges);
    // The question before "Yaz" writes the whole unit: true writes.
    bool confirmWrite();
    // The question before keeping or sending an incomplete read (Kaydet, Değişenleri Yaz): true goes on.
    bool confirmIncomplete(const QString& title, const QString& action);
    QString originText() const;
    void showComparison(const QList<Difference>& differences, const QString& oldTitle,
                        const QString& newTitle);
    // tfmainbeyond.cpp
    void buildBeyond();
    // tfmaincomfort.cpp
    void buildComforts();
    void loadFile(const QString& path); // "Aç" on an existing file, undoable, remembered
    void fileSaved(const QString& path);
    void useLastFolder(QFileDialog& dialog, const QString& folder);
    void rememberWindow();
    void storeMemory();
    void fillRecentMenu();
    void showBackups();

    Options m_options;
    Configuration m_config;
    std::unique_ptr<Connection> m_connection;
    Connection& m_conn;
    ProgramSettings m_settings;

    QToolBar* m_bar = nullptr;
    QAction* btnyeni = nullptr;
    QAction* btnac = nullptr;
    QAction* btnkaydet = nullptr;
    QComboBox* cxport = nullptr;
    QAction* btnrefresh = nullptr;
    QAction* btnbaglan = nullptr;
    QAction* btnkes = nullptr;
    QAction* btnoku = nullptr;
    QAction* btnyaz = nullptr;
    QAction* btniptal = nullptr;
    QProgressBar* PB1 = nullptr;
    QLabel* m_status = nullptr;
    PageControl* PC1 = nullptr;
    ComboPage* tbCombo = nullptr;
    TerminalPage* tbterminal = nullptr;
    QCheckBox* chv20 = nullptr;
    QList<FormPage*> m_forms;
    QList<GridPage*> m_grids;
    ConfigTableModel* m_models[kTableCount] = {};
    QFileDialog* OD1 = nullptr;
    QFileDialog* SD1 = nullptr;

    // tfmainextras.cpp
    QToolBar* m_extraBar = nullptr;
    QAction* btnkarsilastir = nullptr;
    QAction* btnkarsilastirdosya = nullptr;
    QAction* btnkarsilastircihaz = nullptr;
    QAction* btndegisenleriyaz = nullptr;
    QAction* btndogrula = nullptr;
    QAction* btnyedekler = nullptr;
    QAction* btngerial = nullptr;
    QFileDialog* m_compareDialog = nullptr;
    PortWatcher* m_portWatcher = nullptr;
    std::optional<Configuration> m_unitHolds;
    // What "Geri Al" brings back: the configuration before the last replacement, with what was known of it.
    struct Snapshot {
        Configuration config;
        Origin origin;
        QString incomplete;
    };
    std::optional<Snapshot> m_undo;
    Origin m_origin;
    QString m_incomplete;
    QLabel* m_incompleteMark = nullptr;
    QList<TransferItem> m_failedItems; // of the last transfer
    bool m_gaveUp = false;             // the last transfer was stopped for want of an answer
    QString m_backupFolder;

    // tfmainbeyond.cpp
    QAction* btnrapor = nullptr;
    QAction* btnsablon = nullptr;
    QAction* btnbul = nullptr;
    QAction* btnsonraki = nullptr;
    FindField* m_findField = nullptr;
    QFileDialog* m_templateDialog = nullptr;

    // tfmaincomfort.cpp
    WindowMemory m_memory;
    QMenu* m_recentMenu = nullptr;
    ProgressInfo* m_progressInfo = nullptr;

    bool m_readWriteEnabled = false;
    bool m_transferRunning = false;
    int m_busy = 0;
    bool m_closeWhenIdle = false;
    bool m_minimumSet = false;
};

} // namespace zn::ui
