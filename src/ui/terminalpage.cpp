/*
 * Shows the terminal log as it grows. Each entry the log announces goes through queue(), which
 * evens out its line ends and starts a timer, and flush() then appends everything collected in one
 * go. Clearing runs the other way round: the menu clears the log, and the log's signal empties the
 * view. Saving reads the log's entries again and not the view, so lines still queued are saved
 * too.
 */
#include "ui/terminalpage.h"

#include "configfile/profile.h"
#include "protocol/terminallog.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"
#include "ui/texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zn::ui {
namespace {
constexpr int kBatchMs = 40; // short enough to read as live, long enough to gather a reply's lines

QFont terminalFont() {
    QFont font(installedFamily({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("DejaVu Sans Mono")}));
    // Lets Qt fall back to another monospaced font if the family cannot be had.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(9);
    return font;
}
} // namespace

// The log is kept by reference and has to outlive the page.
TerminalPage::TerminalPage(TerminalLog& log, QWidget* parent) : QWidget(parent), m_log(log) {
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setAccessibleName(translated(texts::kTbTerminal));
    m_memo->setReadOnly(true);
    // Otherwise every appended batch would also be kept as an undo step.
    m_memo->setUndoRedoEnabled(false);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setFont(terminalFont());
    // Has to follow setReadOnly(), which sets these flags itself.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, QColor(0x00, 0xff, 0x00)); // lime
    m_memo->setPalette(pal);
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this, &TerminalPage::showMenu);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PM1"));
    QAction* temizle = m_menu->addAction(translated(texts::kTemizle));
    temizle->setObjectName(QStringLiteral("emizle1"));
    connect(temizle, &QAction::triggered, this, [this] { m_log.clear(); });
    QAction* kaydet = m_menu->addAction(translated(texts::kKaydetEllipsis));
    kaydet->setObjectName(QStringLiteral("kaydetLog"));
    connect(kaydet, &QAction::triggered, this, &TerminalPage::saveLog);

    m_echo = new QCheckBox(translated(texts::kTerminalEcho), this);
    m_echo->setObjectName(QStringLiteral("chterminal"));
    // Checked before the connection, so the starting state is not announced through echoChanged.
    m_echo->setChecked(true);
    connect(m_echo, &QCheckBox::toggled, this, &TerminalPage::echoChanged);

    m_lines = new QLabel(this);
    m_lines->setObjectName(QStringLiteral("lineCount"));
    auto* save = new QPushButton(translated(texts::kKaydetEllipsis), this);
    save->setObjectName(QStringLiteral("saveLog"));
    save->setToolTip(tr("Terminal kaydını metin dosyası olarak kaydeder (şifreler gizli kalır)"));
    connect(save, &QPushButton::clicked, this, &TerminalPage::saveLog);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 4, 0);
    bottom->addWidget(m_echo);
    bottom->addStretch(1);
    bottom->addWidget(m_lines);
    bottom->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_memo, 1);
    layout->addLayout(bottom);

    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kBatchMs);
    connect(&m_flushTimer, &QTimer::timeout, this, &TerminalPage::flush);
    connect(&log, &TerminalLog::appended, this, &TerminalPage::queue);
    connect(&log, &TerminalLog::cleared, this, &TerminalPage::clearView);
    // Entries logged before the page existed take the same way as new ones and appear with the
    // first flush.
    for (const QString& entry : log.entries())
        queue(entry);
    showLineCount();
}

void TerminalPage::queue(const QString& entry) {
    QString line = entry;
    // The pair goes first: were single returns replaced before it, "a\r\nb" would gain an empty
    // line between a and b.
    line.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    line.replace(u'\r', u'\n');
    m_pending.append(line);
    // A running timer is not restarted, or a steady stream would keep putting the flush off.
    // Entries at 0 and 30 ms both appear at about 40 ms.
    if (!m_flushTimer.isActive()) m_flushTimer.start();
}

void TerminalPage::flush() {
    // flush() can also be called directly, and the timer would then fire for an empty queue.
    m_flushTimer.stop();
    if (m_pending.isEmpty()) return;
    QScrollBar* bar = m_memo->verticalScrollBar();
    // Read before appending, which raises the maximum. With a maximum of 100 a bar at 98 still
    // follows the end, while one at 97 stays where it is.
    const bool atEnd = bar->value() >= bar->maximum() - 2;
    const int keep = bar->value();
    m_memo->appendPlainText(m_pending.join(u'\n'));
    m_pending.clear();
    if (atEnd)
        bar->setValue(bar->maximum());
    else
        bar->setValue(keep);
    showLineCount();
}

void TerminalPage::clearView() {
    // Queued lines go as well, or the next flush would bring cleared entries back.
    m_pending.clear();
    m_flushTimer.stop();
    m_memo->clear();
    showLineCount();
}

// An empty document still has one block, hence the separate case for 0. Queued entries count only
// after their flush.
void TerminalPage::showLineCount() {
    // The lines the page shows (a reply's continuation lines count as lines of their own).
    const int lines = m_memo->document()->isEmpty() ? 0 : m_memo->blockCount();
    m_lines->setText(tr("%1 satır").arg(lines));
}

QString TerminalPage::logText() const {
    QString text;
    // Taken by value, so evening out the line ends leaves the log's own entry alone.
    for (QString entry : m_log.entries()) {
        entry.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
        entry.replace(u'\r', u'\n');
        text += entry + u'\n';
    }
    return text;
}

void TerminalPage::saveLog() {
    // Made at the first save and kept; the suggested name is set only then, and later the last
    // chosen path takes its place.
    if (!m_saveDialog) {
        m_saveDialog = fileDialog(this, "SaveLog", QFileDialog::AcceptSave, tr("Metin Dosyası (*.txt)"),
                                  QStringLiteral("txt"));
        m_saveDialog->selectFile(QStringLiteral("zn580-terminal.txt"));
    }
    const QString path = runFileDialog(*m_saveDialog);
    if (path.isEmpty()) return;
    m_saveDialog->selectFile(path);
    if (QFileInfo::exists(path) && askOverwrite(this) != QMessageBox::Yes) return;
    // QSaveFile writes to a temporary file and replaces the target only in commit().
    QSaveFile file(path);
    // The flush before commit() reports a failed final write (a full disk, the file-size limit), which
    // commit() alone would not: the old file stays.
    const QByteArray bytes = logText().toUtf8();
    // The first failing step ends the chain, so commit() is not reached after a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        showError(this,
                  tr("%1 dosyasına yazılamadı: %2").arg(QDir::toNativeSeparators(path), failureReason(file)));
}

void TerminalPage::showMenu(const QPoint& pos) {
    // popup() returns at once; the chosen action does its work through its triggered signal.
    m_menu->popup(m_memo->mapToGlobal(pos));
}

} // namespace zn::ui
