#pragma once
// "Yedekler": the backups that complete reads left, in a list (unit name, date and time, size; newest
// first), with "Aç" (into the window, undoable like any "Aç"), "Karşılaştır" (against the window's
// configuration) and "Klasörü Göster" (the folder in the file manager, where there is one).
#include <QDateTime>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zn::ui {

struct BackupEntry {
    QString path;
    QString unit;   // the unit's name as the file name carries it
    QDateTime when; // from the file name; the file's time when the name has none
    qint64 size = 0;
};

// The configuration files in folder, newest first: a backup's name is "<unit>_<yyyyMMdd-HHmmss>[-n].ini";
// any other .ini there is listed by its name and the time it was written.
QList<BackupEntry> listBackups(const QString& folder);

class BackupsDialog : public QDialog {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(const QString& path)> open;    // "Aç": the dialog closes after it
        std::function<void(const QString& path)> compare; // "Karşılaştır": the dialog stays
    };
    BackupsDialog(const QString& folder, Actions actions, QWidget* parent = nullptr);

    QTreeWidget* rows() const { return m_rows; }
    const QList<BackupEntry>& entries() const { return m_entries; }
    // The backup of the current row, empty when there is none.
    QString currentPath() const;

  private:
    void updateButtons();
    void showFolder();

    QString m_folder;
    Actions m_actions;
    QList<BackupEntry> m_entries;
    QTreeWidget* m_rows = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_compare = nullptr;
    QPushButton* m_showFolder = nullptr;
};

} // namespace zn::ui
