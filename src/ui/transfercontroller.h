#pragma once
// TransferController: the window's one job with the unit at a time ("Oku", "Yaz", "Değişenleri Yaz", the
// read of "Cihaz ile Karşılaştır", the sign-off of "Kes"), from its start to its end. A job works on a
// configuration of its own: a read fills a new one, a write sends the copy taken when the user said yes, so
// nothing done in the window meanwhile changes what the unit gets or what the read gives. The job runs on
// the JobRunner (its waits give the window's event loop back); the window hears of its start and end through
// signals and takes a read into its document only then. What a broken or incomplete run tells the user (the
// stop cause, the parameters that failed, the box with what to do next) is said here too.
#include "config/configuration.h"
#include "transfer/host.h"
#include "transfer/sequences.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

class QWidget;

namespace zn {
class Connection;
class JobRunner;
} // namespace zn

namespace zn::ui {

class TransferController : public QObject {
    Q_OBJECT
  public:
    enum class Kind {
        None,
        Read,         // "Oku"
        Write,        // "Yaz"
        WriteChanged, // "Değişenleri Yaz"
        CompareRead,  // "Cihaz ile Karşılaştır": the unit read for the comparison
        SignOff,      // "Kes": "<EXIT>", then the port closed
        Identify,     // "Bağlan": the unit's name read once, right after the port opened
    };
    // What the one exchange of the identification on connecting found.
    struct Identity {
        enum Outcome {
            Named,     // the unit answered with its name (which may be empty)
            Refused,   // the unit answered "[HATA]": it is there, but gave no name
            Silent,    // nothing came back
            Noise,     // only characters that are no answer of the unit (a wrong baud rate, most often)
            Cancelled, // "İptal", or the port closed meanwhile
        } outcome = Silent;
        QString name;
    };
    // The parameter that holds the unit's name ("Cihaz İsmi").
    static constexpr int kNameParameter = 822;
    // What every job is given besides its configuration.
    struct Setup {
        bool tenPhones = true;
        QString defaultPassword;
    };
    // After this many exchanges in a row without the unit's answer, a transfer asks whether to go on; left
    // unanswered for kGoOnSeconds, it stops.
    static constexpr int kGiveUpAfter = 5;
    static constexpr int kGoOnSeconds = 10;

    // host: where the jobs' status texts and progress go (the window); window: the parent of the boxes.
    TransferController(Connection& connection, JobRunner& jobs, TransferHost& host, QWidget* window);
    ~TransferController() override;

    bool running() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }

    // Each starts its job at the event loop's next turn and returns at once; false (nothing started) while
    // another job runs.
    bool startRead(Kind kind, const Setup& setup);
    // snapshot is what the unit gets; options.only is copied.
    bool startWrite(Kind kind, const Configuration& snapshot, const WriteOptions& options,
                    const Setup& setup);
    bool startSignOff();
    // The unit's name, read in one exchange as "Oku" reads it; identified tells what came back.
    bool startIdentify();
    // "İptal": the running job stops at its next step.
    void cancel();
    // A job still running is cancelled and ended at once, its results dropped (the window is going).
    void abandon();

    // A read that gave no usable value, or a write the unit did not acknowledge, in the running job.
    void itemFailed(const TransferItem& item) { m_failedItems.append(item); }

    // The box after a read or write that broke off or had failures; nothing for a whole one. Also the
    // status line and the log, which alone say it when box is false (the window is closing).
    void reportRead(const ReadResult& r, const QString& status, bool box = true);
    void reportWrite(const WriteResult& r, bool box = true);
    // The box when a verify found values the unit does not hold as written.
    void reportMismatches(const WriteResult& r);

  signals:
    void started(zn::ui::TransferController::Kind kind);
    // The job's last step is over, the controller still running: what it last showed can be shown whole.
    void finishing(zn::ui::TransferController::Kind kind);
    // A read ended with the configuration it filled (whole, broken off or with failures).
    void readEnded(zn::ui::TransferController::Kind kind, const zn::ReadResult& result,
                   const zn::Configuration& read);
    // A write ended; written is the configuration it sent.
    void writeEnded(zn::ui::TransferController::Kind kind, const zn::WriteResult& result,
                    const zn::Configuration& written);
    // The identification on connecting ended.
    void identified(const zn::ui::TransferController::Identity& identity);
    // The job is over and the controller idle again (after readEnded or writeEnded).
    void ended(zn::ui::TransferController::Kind kind);

  private:
    bool start(Kind kind, std::function<void()> job);
    bool startWalk(Kind kind, const Setup& setup, std::function<void(TransferContext&)> walk);
    // Why the last transfer stopped early: no answer, the line gone, or "İptal".
    QString stopCause() const;
    // The last transfer stopped because the user said so ("İptal", closing), not for its line.
    bool cancelledByUser() const;
    // The first failed items by page and place, the rest counted.
    QString failedList() const;
    // The question after kGiveUpAfter exchanges without an answer: true stops the transfer.
    bool askStopOnNoAnswer(int exchanges);
    void jobEnded();

    Connection& m_conn;
    JobRunner& m_jobs;
    TransferHost& m_host;
    QWidget* m_window;
    Kind m_kind = Kind::None;
    std::function<void()> m_announce; // sends the running job's result, once it has ended
    Configuration m_config;           // what the running or last job read or wrote
    QList<TransferItem> m_failedItems;
    bool m_gaveUp = false;
    bool m_abandoned = false;
};

} // namespace zn::ui
