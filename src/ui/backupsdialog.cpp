/*
 * Lists the .ini files of one folder as backups, newest first, and lets the user act on the
 * selected one. The folder is scanned once, while the dialog is constructed, and files that appear
 * later are not picked up. The tree's rows are filled from that list in the same order, so a row's
 * index is also its index in the entries, and the selection is turned into a path that way.
 * Opening and comparing are callbacks supplied by the caller; the dialog itself only handles the
 * selection, the buttons and showing the folder.
 */
#include "ui/backupsdialog.h"

#include "ui/dialogs.h"
#include "ui/texts.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace zn::ui {
namespace {

// The serial is needed only for ordering, so it stays out of the entry handed to callers.
struct Sortable {
    BackupEntry entry;
    int serial = 0;
};

// The locale is fixed, so the text does not follow the system's settings. Units step by 1024: 1536
// bytes give 1.5 of the next unit, written with a decimal comma.
QString sizeText(qint64 bytes) {
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

QList<BackupEntry> listBackups(const QString& folder) {
    // "zn580_<unit>_<time>.ini", or without the prefix as earlier versions named them.
    static const QRegularExpression name(
        QStringLiteral("^(?:zn580_)?(.*)_(\\d{8}-\\d{6})(?:-(\\d+))?\\.ini$"));
    QList<Sortable> found;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files)) {
        // Starts with the fallback values, which stay when the name does not match or its digits
        // are no real date.
        Sortable s{{f.absoluteFilePath(), f.completeBaseName(), f.lastModified(), f.size()}};
        // The first group is greedy, so a unit name may itself contain underscores:
        // "zn580_Ev_1_20240105-101500-2.ini" gives unit "Ev_1", 10:15:00 on 5 January 2024 and
        // serial 2.
        if (const auto m = name.match(f.fileName()); m.hasMatch()) {
            const QDateTime when = QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMdd-HHmmss"));
            // The pattern checks only the number of digits; "20241305-101500" matches but has
            // month 13, so the file's own name and time are kept.
            if (when.isValid()) {
                s.entry.unit = m.captured(1);
                s.entry.when = when;
                // A missing suffix converts to 0, which places the plain name below "-1" and "-2"
                // of the same second.
                s.serial = m.captured(3).toInt();
            }
        }
        found.append(s);
    }
    // The path settles remaining ties, so the order does not depend on how the directory was
    // listed.
    std::sort(found.begin(), found.end(), [](const Sortable& a, const Sortable& b) {
        if (a.entry.when != b.entry.when) return a.entry.when > b.entry.when;
        if (a.serial != b.serial) return a.serial > b.serial;
        return a.entry.path < b.entry.path;
    });
    QList<BackupEntry> out;
    for (const Sortable& s : found)
        out.append(s.entry);
    return out;
}

BackupsDialog::BackupsDialog(const QString& folder, Actions actions, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_actions(std::move(actions)), m_entries(listBackups(folder)) {
    setObjectName(QStringLiteral("BackupsDialog"));
    setWindowTitle(translated(texts::kYedekler));
    setSizeGripEnabled(true);
    resize(620, 400);

    auto* where = new QLabel(this);
    where->setObjectName(QStringLiteral("folder"));
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setWordWrap(true);
    where->setTextFormat(Qt::PlainText);
    where->setText(m_entries.isEmpty()
                       ? tr("Henüz yedek yok: her tam \"Oku\" okunanı buraya yedekler.\n%1")
                             .arg(QDir::toNativeSeparators(folder))
                       : tr("Her tam \"Oku\" okunanı buraya yedekler (en yenisi en üstte):\n%1")
                             .arg(QDir::toNativeSeparators(folder)));

    m_rows = new QTreeWidget(this);
    m_rows->setObjectName(QStringLiteral("backups"));
    m_rows->setRootIsDecorated(false);
    m_rows->setUniformRowHeights(true);
    m_rows->setAlternatingRowColors(true);
    m_rows->setHeaderLabels({tr("Cihaz"), tr("Tarih ve Saat"), tr("Boyut")});
    // Rows must keep the order of m_entries: sorting the tree by a column would make currentPath()
    // return another file's path.
    for (const BackupEntry& e : m_entries) {
        auto* item = new QTreeWidgetItem(
            m_rows, {e.unit, e.when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), sizeText(e.size)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(0, plainToolTip(QDir::toNativeSeparators(e.path)));
    }
    m_rows->header()->setStretchLastSection(false);
    m_rows->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_rows->setColumnWidth(1, 160);
    m_rows->setColumnWidth(2, 90);
    // Selects the newest backup. The selection signal is not connected yet, hence the explicit
    // updateButtons() at the end of the constructor.
    if (!m_entries.isEmpty()) m_rows->setCurrentItem(m_rows->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(this);
    m_open = buttons->addButton(tr("&Aç"), QDialogButtonBox::ActionRole);
    m_open->setObjectName(QStringLiteral("open"));
    m_open->setToolTip(tr("Yedeği pencereye açar (\"Geri Al\" ile geri alınır)"));
    m_compare = buttons->addButton(tr("&Karşılaştır"), QDialogButtonBox::ActionRole);
    m_compare->setObjectName(QStringLiteral("compare"));
    m_compare->setToolTip(tr("Penceredeki yapılandırmayı yedekle karşılaştırır"));
    m_showFolder = buttons->addButton(tr("Klasörü &Göster"), QDialogButtonBox::ActionRole);
    m_showFolder->setObjectName(QStringLiteral("showFolder"));
    // Only where something can show a folder.
    const bool fileManager = !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
    m_showFolder->setEnabled(fileManager);
    m_showFolder->setToolTip(fileManager ? tr("Klasörü dosya yöneticisinde açar")
                                         : tr("Bu bilgisayarda klasör gösterecek dosya yöneticisi yok"));
    QPushButton* close = buttons->addButton(tr("Kapat"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The path is copied first, then the dialog is closed, so whatever the callback shows does not
    // appear beneath it.
    connect(m_open, &QPushButton::clicked, this, [this] {
        const QString path = currentPath();
        if (path.isEmpty() || !m_actions.open) return;
        accept();
        m_actions.open(path);
    });
    connect(m_compare, &QPushButton::clicked, this, [this] {
        if (const QString path = currentPath(); !path.isEmpty() && m_actions.compare) m_actions.compare(path);
    });
    connect(m_showFolder, &QPushButton::clicked, this, &BackupsDialog::showFolder);
    // Double-click or Enter goes through the button, so a disabled button also blocks this route.
    connect(m_rows, &QTreeWidget::itemActivated, m_open, &QPushButton::click);
    connect(m_rows, &QTreeWidget::currentItemChanged, this, &BackupsDialog::updateButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    updateButtons();
}

// With no current item the index is -1 and the result is empty, which the buttons and their
// handlers take as "nothing selected".
QString BackupsDialog::currentPath() const {
    const int row = m_rows->indexOfTopLevelItem(m_rows->currentItem());
    return row >= 0 && row < m_entries.size() ? m_entries[row].path : QString();
}

void BackupsDialog::updateButtons() {
    const bool any = !currentPath().isEmpty();
    m_open->setEnabled(any);
    m_compare->setEnabled(any);
}

void BackupsDialog::showFolder() {
    // The folder may not exist before the first backup, so it is created; if that fails, opening
    // it fails too and the error is shown.
    QDir().mkpath(m_folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(m_folder)))
        showError(this, tr("Klasör açılamadı: %1").arg(QDir::toNativeSeparators(m_folder)));
}

} // namespace zn::ui
