/*
 * Runs one job at a time on the runner and turns its outcome into signals and message boxes. A
 * public start function wraps its work in a closure that start() hands over; the closure leaves
 * its result in m_announce, and jobEnded() sends it once the runner has finished. The
 * configuration, the failed items and the give-up flag outlive the job, because the report
 * functions read them afterwards. Reports therefore belong before the next start, which clears or
 * replaces that state.
 */
#include "ui/transfercontroller.h"

#include "app/connection.h"
#include "protocol/device.h"
#include "protocol/jobrunner.h"
#include "protocol/noanswer.h"
#include "protocol/replytext.h"
#include "text/namefirst.h"
#include "transfer/compare.h"
#include "ui/dialogs.h"
#include "ui/texts.h"

#include <QWidget>

namespace zn::ui {

TransferController::TransferController(Connection& connection, JobRunner& jobs, TransferHost& host,
                                       QWidget* window)
    : QObject(window), m_conn(connection), m_jobs(jobs), m_host(host), m_window(window) {
    connect(&m_jobs, &JobRunner::finished, this, &TransferController::jobEnded);
}

TransferController::~TransferController() {
    // The job's closure holds this, so it has to be over before the members go.
    abandon();
}

bool TransferController::start(Kind kind, std::function<void()> job) {
    // The runner can be busy while this controller is idle, so both are asked.
    if (running() || m_jobs.running()) return false;
    m_kind = kind;
    m_failedItems.clear();
    m_gaveUp = false;
    m_abandoned = false;
    m_announce = nullptr;
    m_jobs.start([this, job = std::move(job)] {
        try {
            job();
        } catch (const std::exception& e) {
            // The core throws only for faults of the program itself; the job ends and says so.
            const QString text = QString::fromLocal8Bit(e.what());
            // The text is captured by value because e is gone once the handler ends. It replaces
            // any result stored before, so no result signal is sent, though ended still follows.
            m_announce = [this, text] { showError(m_window, text); };
        }
    });
    emit started(kind);
    return true;
}

// A read or write: the walk on the job's configuration, given up after kGiveUpAfter exchanges without an
// answer unless the user says to go on.
bool TransferController::startWalk(Kind kind, const Setup& setup,
                                   std::function<void(TransferContext&)> walk) {
    // setup is copied, since the job may run after the caller's own object is gone.
    return start(kind, [this, setup, walk = std::move(walk)] {
        TransferContext ctx{m_config, m_conn.device, m_host, setup.tenPhones, setup.defaultPassword};
        NoAnswerGuard guard(m_conn.exchange, kGiveUpAfter, [this](int n) { return askStopOnNoAnswer(n); });
        walk(ctx);
        // Taken over while the guard still exists; stopCause() and cancelledByUser() need it after
        // the job.
        m_gaveUp = guard.gaveUp();
    });
}

bool TransferController::startRead(Kind kind, const Setup& setup) {
    return startWalk(kind, setup, [this, kind](TransferContext& ctx) {
        const ReadResult r = readAll(ctx);
        m_announce = [this, kind, r] { emit readEnded(kind, r, m_config); };
    });
}

bool TransferController::startWrite(Kind kind, const Configuration& snapshot, const WriteOptions& options,
                                    const Setup& setup) {
    // Asked here as well as in start(), whose refusal would come only after m_config, which a
    // running job is still using, had been overwritten.
    if (running()) return false;
    m_config = snapshot;
    // The job keeps its own copy of what it writes, as of the configuration.
    const std::optional<QSet<int>> only = options.only ? std::optional(*options.only) : std::nullopt;
    const bool verify = options.verify;
    return startWalk(kind, setup, [this, kind, only, verify](TransferContext& ctx) {
        // The pointer leads to the set held in the closure, which lives as long as the job. No set
        // gives nullptr, while an empty set is still passed on as a set.
        const WriteResult r = writeAll(ctx, WriteOptions{only ? &*only : nullptr, verify});
        m_announce = [this, kind, r] { emit writeEnded(kind, r, m_config); };
    });
}

bool TransferController::startSignOff() {
    return start(Kind::SignOff, [this] {
        // An "İptal" of the job before must not keep "<EXIT>" from the unit: the sign-off is a new command.
        m_conn.exchange.setIptal(false);
        m_conn.Kes();
    });
}

bool TransferController::startIdentify() {
    return start(Kind::Identify, [this] {
        Exchange& ex = m_conn.exchange;
        ex.setIptal(false);
        const QString reply = ex.Gonder(readCommand(kNameParameter));
        Identity id;
        // Tested before the reply is looked at: after a cancel or a closed port, an empty reply
        // would otherwise count as Silent.
        if (ex.Iptal() || !m_conn.PortAcik()) {
            id.outcome = Identity::Cancelled;
        } else if (reply.contains(u"[OK]")) {
            QStringList fields;
            Split(u'\r', reply, fields);
            id.outcome = Identity::Named;
            // A reply with too few fields still counts as Named, with an empty name.
            id.name = fields.size() > kValueField ? fields[kValueField] : QString();
        } else if (reply.contains(u"[HATA]")) {
            id.outcome = Identity::Refused;
        } else {
            // What the line carried, framed or not: characters at all mean a line that speaks, but not as
            // the unit does at this speed.
            id.outcome = ex.GelenVeri.trimmed().isEmpty() && reply.trimmed().isEmpty() ? Identity::Silent
                                                                                       : Identity::Noise;
        }
        m_announce = [this, id] { emit identified(id); };
    });
}

void TransferController::cancel() {
    // Only raises the flag. The controller stays running(), and refuses new jobs, until
    // jobEnded().
    m_conn.exchange.setIptal(true);
}

void TransferController::abandon() {
    if (!running()) return;
    // Set before windDown() so that a finished signal arriving during it makes jobEnded() return
    // without emitting anything. m_announce is cleared only afterwards, as the job may still store
    // a result on its way out.
    m_abandoned = true;
    m_conn.exchange.setIptal(true); // nothing more is sent while the job winds down
    m_jobs.windDown();
    m_kind = Kind::None;
    m_announce = nullptr;
}

void TransferController::jobEnded() {
    // The second test passes over jobs of the runner that were not started here.
    if (m_abandoned || !running()) return;
    const Kind kind = m_kind;
    emit finishing(kind);
    m_kind = Kind::None;
    // The controller is already idle here, so a slot may start the next job. Moving the function
    // out first keeps start(), which resets m_announce, from destroying it while it runs; the copy
    // in kind likewise lets ended name the job that is over.
    if (const auto announce = std::exchange(m_announce, nullptr)) announce();
    emit ended(kind);
}

// ---- What a run that did not go through tells -------------------------------------------------------

QString TransferController::stopCause() const {
    // The order sets which cause wins: giving up comes before a closed port, and what is left is
    // the user's cancel. cancelledByUser() must stay true for exactly that last case.
    if (m_gaveUp) return tr("Cihazdan yanıt gelmedi: port yanlış, hız yanlış ya da cihaz kapalı olabilir.");
    if (!m_conn.PortAcik()) return tr("Bağlantı koptu: kablo ya da cihaz çıkarılmış olabilir.");
    return tr("İptal edildi.");
}

bool TransferController::cancelledByUser() const {
    return !m_gaveUp && m_conn.PortAcik();
}

QString TransferController::failedList() const {
    return nameFirstCountRest(
               m_failedItems,
               [&](const TransferItem& item) { return QStringLiteral("  ") + itemPlace(item, m_config); },
               [](qsizetype rest) { return tr("  … ve %1 parametre daha").arg(countText(rest)); })
        .join(u'\n');
}

void TransferController::reportRead(const ReadResult& r, const QString& status, bool box) {
    // An empty status means there is nothing to tell, so neither the log nor a box gets anything.
    if (status.isEmpty()) return;
    // The sequence's own texts stay in the log as they were; the status line then says how it really ended.
    zn::Bilgi(m_host, m_conn.log, status);
    if (!box) return;
    QStringList text{status + u'.'};
    text << (r.cancelled ? stopCause() : tr("Cihaz bu parametrelere yanıt vermedi ya da hata bildirdi:"));
    if (!r.cancelled) text << failedList();
    text << QString()
         << (r.read == 0
                 ? tr("Cihazdan hiçbir değer okunamadı: pencerede \"Yeni\" değerleri var, cihazdakiler "
                      "değil.")
                 : tr("%1 / %2 parametre okundu; okunamayan ayarlar cihazdakileri göstermiyor. Bu "
                      "yapılandırma kaydedilmeden ya da cihaza yazılmadan önce sorulacak.")
                       .arg(countText(r.read), countText(r.total)))
         << tr("\"Geri Al\" (Ctrl+Z) okumadan önceki yapılandırmayı geri getirir. %1")
                .arg(r.cancelled && cancelledByUser() ? tr("Yeniden \"Oku\" (F7) ile baştan okunur.")
                                                      : tr("Bağlantıyı denetleyip yeniden \"Oku\"yun."));
    showWarning(m_window, r.cancelled ? translated(texts::kReadBrokeOff) : translated(texts::kReadIncomplete),
                text.join(u'\n'));
}

void TransferController::reportWrite(const WriteResult& r, bool box) {
    // A skipped store is told by its own box of mismatches; without a box nothing is added here.
    if (r.storeSkipped && box) {
        reportMismatches(r);
        return;
    }
    // What goes on from here was cancelled, had failures or could not be stored.
    if (r.storeSkipped || (!r.cancelled && r.failures == 0 && !r.storeFailed)) return;
    const QString stored = r.storeFailed ? tr("; EEPROM'a kaydedilmedi") : QString();
    QString status;
    // written includes the failed ones, so they are taken off: 30 written with 2 failures out of
    // 50 reads "28 / 50". Cancelling comes first and outranks failures; the last branch is left
    // with a failed store alone.
    if (r.cancelled)
        status = tr("Yazma yarıda kaldı: %1 / %2 parametre yazıldı%3")
                     .arg(countText(r.written - r.failures), countText(r.total), stored);
    else if (r.failures > 0 && !r.storeFailed)
        status = r.message; // the sequence's own words ("Bazı işlemler başarısız. ..."), already shown
    else if (r.failures > 0)
        status = tr("%1 parametre yazılamadı%2").arg(countText(r.failures), stored);
    else
        status = tr("Cihaz EEPROM'a kaydedemedi");
    // When status is the sequence's own message it has been shown already, and a second log line
    // would only repeat it.
    if (status != r.message) zn::Bilgi(m_host, m_conn.log, status);
    if (!box) return;
    QStringList text{status + u'.'};
    if (r.cancelled) text << stopCause();
    if (!m_failedItems.isEmpty()) text << tr("Cihazın almadığı parametreler:") << failedList();
    text << QString()
         << (r.storeFailed ? tr("Cihaz yeni ayarları EEPROM'a kaydetmedi: kalıcı ayarları değişmedi, "
                                "ancak şu an çalışan değerleri yazılanlarla karışık olabilir.")
                           : tr("Cihaz yazılabilen değerleri EEPROM'a kaydetti; yazılamayanlar "
                                "cihazda eski değerlerinde."))
         << (r.cancelled && cancelledByUser() ? tr("Yeniden \"Yaz\" (F8) ile baştan yazılır.")
                                              : tr("Bağlantıyı denetleyip yeniden \"Yaz\"ın."));
    showWarning(m_window,
                r.cancelled ? translated(texts::kWriteBrokeOff) : translated(texts::kWriteIncomplete),
                text.join(u'\n'));
}

void TransferController::reportMismatches(const WriteResult& r) {
    QStringList lines{tr("Cihaz bazı değerleri yazıldığı gibi tutmuyor; ayarlar EEPROM'a "
                         "kaydedilmedi, cihaz kayıtlı ayarlarını koruyor.")};
    lines << nameFirstCountRest(
        r.mismatches,
        [&](const Mismatch& m) {
            // One arg() call with three strings fills all the places in a single pass, so a value
            // that itself contains "%2" is shown as it is. Chained calls would replace it.
            return tr("%1: \"%2\" yazıldı, cihazda \"%3\"")
                .arg(itemPlace(m.item, m_config), m.expected, m.found);
        },
        [](qsizetype rest) { return tr("… ve %1 parametre daha").arg(rest); });
    showError(m_window, lines.join(u'\n'));
}

bool TransferController::askStopOnNoAnswer(int exchanges) {
    const QString text = tr("Art arda %1 komuta cihazın yanıtı ([OK] ya da [HATA]) gelmedi: port yanlış, hız "
                            "yanlış ya da cihaz kapalı olabilir.\n\nDevam edilsin mi? %2 saniye içinde yanıt "
                            "verilmezse işlem durdurulur.")
                             .arg(exchanges)
                             .arg(kGoOnSeconds);
    // The question stands while the job waits for its answer (the runner is the job's waiter): the window
    // goes on meanwhile, and nothing runs inside the job.
    return askInTime(m_window, translated(texts::kNoAnswer), text, tr("&Devam"), tr("D&urdur"), m_jobs,
                     kGoOnSeconds * 1000) != QMessageBox::Yes;
}

} // namespace zn::ui
